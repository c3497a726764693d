// A Nexcom camera on the fake device: get_<group>.cgi answers the asked keys' lines,
// set_<group>.cgi stores the query's pairs; every write is recorded.
#pragma once

#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class NexcomCam {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    explicit NexcomCam(FakeDevice& dev)
    {
        for (const char* group : {"video", "rtspsvr", "firmware", "motiondetection", "tamperdetection", "digitalio",
                                  "audio_setting", "datetime", "camera", "overlay", "zoomctrl", "focusctrl"}) {
            const std::string g(group);
            dev.On("GET", "/cgi-bin/get_" + g + ".cgi").Handle([this](const FakeRequest& r) { return Read(r); });
            dev.On("GET", "/cgi-bin/set_" + g + ".cgi").Handle([this](const FakeRequest& r) { return Write(r); });
        }
        dev.On("GET", "/cgi-bin/get_snapshot.cgi").Reply(FakeReply::Ok("jpeg"));
    }
    void Load(const std::string& listing)
    {
        std::istringstream in(listing);
        std::string line;
        while (std::getline(in, line)) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos) {
                Set(line.substr(0, eq), line.substr(eq + 1));
            }
        }
    }
    void Set(const std::string& key, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Values[key] = value;
    }
    void Erase(const std::string& key)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Values.erase(key);
    }
    std::string Value(const std::string& key)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Values[key];
    }
    // Reads or writes answer this status from now on (0: they are served again).
    void FailReads(int status)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_ReadStatus = status;
    }
    void FailWrites(int status)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_WriteStatus = status;
    }
    std::vector<Pairs> Writes()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Writes;
    }

private:
    FakeReply Read(const FakeRequest& r)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_ReadStatus != 0) {
            return FakeReply::Status(m_ReadStatus);
        }
        std::string body;
        std::istringstream keys(r.queryString);
        std::string key;
        while (std::getline(keys, key, '&')) {
            const auto it = m_Values.find(key);
            if (it != m_Values.end()) {
                body += key + "=" + it->second + "\n";
            }
        }
        return FakeReply::Ok(body);
    }
    FakeReply Write(const FakeRequest& r)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_WriteStatus != 0) {
            return FakeReply::Status(m_WriteStatus);
        }
        Pairs pairs;
        std::istringstream items(r.queryString);
        std::string item;
        while (std::getline(items, item, '&')) {
            const size_t eq = item.find('=');
            const std::string key = PercentDecode(item.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : PercentDecode(item.substr(eq + 1));
            m_Values[key] = value;
            pairs.emplace_back(key, value);
        }
        m_Writes.push_back(pairs);
        return FakeReply::Ok("OK\n");
    }

    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Values;
    std::vector<Pairs> m_Writes;
    int m_ReadStatus = 0;
    int m_WriteStatus = 0;
};

}  // namespace owtest
