// An Acumen camera on the fake device: its command words as routes. "getprofile",
// "getaudio" and "motion?cmd=get" answer key=value lines of the state; "setstreaming",
// "setaudio" and "motion?cmd=set" write their arguments into it ("changeprofile" switches
// `profileno` to the number - 1); "server", "control", "camera" and "ptzpreset" answer OK.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "fakedevice.h"

namespace owtest {

class AcumenCam {
public:
    explicit AcumenCam(FakeDevice& dev)
    {
        state = {{"profileno", "0"},        {"profileno_range", "0,1,2"}, {"profile_00_name", "stream 1"},
                 {"profile_00_fps", "30"},  {"profile_00_mode", "1"},     {"profile_00_bps", "5120"},
                 {"profile_00_gop", "30"},  {"profile_01_name", "stream 2"}, {"profile_01_fps", "15"},
                 {"profile_01_mode", "1"},  {"profile_01_bps", "1024"},   {"profile_01_gop", "15"},
                 {"mdEv", "0"},             {"mdBlock", ""},              {"audio_enable", "0"}};
        for (const char* read : {"/getprofile", "/getaudio"}) {
            dev.On("GET", read).Handle([this](const FakeRequest&) { return FakeReply::Ok(Listing()); });
        }
        dev.On("GET", "/motion").WithQuery("cmd", "get").Handle([this](const FakeRequest&) {
            return FakeReply::Ok(Listing());
        });
        for (const char* write : {"/setstreaming", "/setaudio", "/motion"}) {
            dev.On("GET", write).Handle([this](const FakeRequest& r) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                for (const auto& kv : r.query) {
                    if (kv.first == "changeprofile") {
                        state["profileno"] = std::to_string(std::stoi(kv.second) - 1);
                    } else if (kv.first == "outrate" || kv.first == "iframeperiod" || kv.first == "vbrcbr" ||
                               kv.first == "bitrate" || kv.first == "quality") {
                        static const std::map<std::string, std::string> kKeys{
                            {"outrate", "fps"}, {"iframeperiod", "gop"}, {"vbrcbr", "mode"},
                            {"bitrate", "bps"}, {"quality", "quality"}};
                        state[Prefix(r.query) + kKeys.at(kv.first)] = kv.second;
                    } else if (kv.first != "cmd" && kv.first != "profilename") {
                        state[kv.first] = kv.second;
                    }
                }
                return FakeReply::Ok("OK\n");
            });
        }
        for (const char* ok : {"/server", "/control", "/camera", "/ptzpreset"}) {
            dev.On("GET", ok).Reply(FakeReply::Ok("OK\n"));
        }
    }

    std::string Get(const std::string& key)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return state[key];
    }
    void Set(const std::string& key, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        state[key] = value;
    }

private:
    std::string Listing()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::string out;
        for (const auto& kv : state) {
            out += kv.first + "=" + kv.second + "\n";
        }
        return out;
    }
    // The stream a "setstreaming" names by its profilename.
    std::string Prefix(const std::map<std::string, std::string>& query)
    {
        const auto name = query.find("profilename");
        for (const auto& kv : state) {
            if (name != query.end() && kv.second == name->second && kv.first.size() > 5 &&
                kv.first.compare(kv.first.size() - 5, 5, "_name") == 0) {
                return kv.first.substr(0, kv.first.size() - 4);
            }
        }
        return "unnamed_";
    }

    std::mutex m_Mutex;
    std::map<std::string, std::string> state;
};

}  // namespace owtest
