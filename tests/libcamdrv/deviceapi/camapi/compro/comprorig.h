// The Compro camera of the driver tests: its parameter groups ("Video" by stream, "Status",
// "RTSPPort") answered from fixtures at the list CGI, updates of a group recorded and applied.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "deviceapi/camapi/compro/comproapi.h"
#include "drivertest.h"

struct ComproRig {
    explicit ComproRig(const std::map<std::string, std::string>& cap = {{"api", "compro"}}) : rig(cap)
    {
        Load("Video&S1", "compro/video_s1.txt");
        Load("Video&S2", "compro/video_s2.txt");
        Load("Status", "compro/status.txt");
        Load("RTSPPort", "compro/rtspport.txt");
        rig.dev.On("GET", "/cgi-bin/view/list_param.cgi").Handle([this](const owtest::FakeRequest& r) {
            std::lock_guard<std::mutex> lock(mu);
            auto it = groups.find(GroupOf(r));
            return it == groups.end() ? owtest::FakeReply::Ok("") : owtest::FakeReply::Ok(Listing(it->second));
        });
        rig.dev.On("GET", "/cgi-bin/admin/param.cgi").Handle([this](const owtest::FakeRequest& r) {
            std::lock_guard<std::mutex> lock(mu);
            Group& g = groups[GroupOf(r)];
            const std::string stream = r.Query("Stream");
            const std::string prefix = stream.empty() ? "" : stream + "." + r.Query("Group") + ".";
            for (const auto& kv : r.queryList) {
                if (kv.first != "Action" && kv.first != "Group" && kv.first != "Stream") {
                    g[prefix + kv.first] = kv.second;
                    if (kv.first == "DualStreamMode") {
                        groups["Status"]["DualMode"] = kv.second;
                    }
                }
            }
            return owtest::FakeReply::Ok("OK\r\n");
        });
    }

    using Group = std::map<std::string, std::string>;

    static std::string GroupOf(const owtest::FakeRequest& r)
    {
        const std::string stream = r.Query("Stream");
        return stream.empty() ? r.Query("Group") : r.Query("Group") + "&" + stream;
    }

    static std::string Listing(const Group& g)
    {
        std::string out;
        for (const auto& kv : g) {
            out += kv.first + "=" + kv.second + "\n";
        }
        return out;
    }

    void Load(const std::string& group, const std::string& fixture)
    {
        Group g;
        const std::string text = owtest::DriverRig<COMPROAPI>::Fixture(fixture);
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                end = text.size();
            }
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const size_t eq = line.find('=');
            if (eq != std::string::npos) {
                g[line.substr(0, eq)] = line.substr(eq + 1);
            }
            at = end + 1;
        }
        std::lock_guard<std::mutex> lock(mu);
        groups[group] = g;
    }

    std::string Param(const std::string& group, const std::string& key)
    {
        std::lock_guard<std::mutex> lock(mu);
        return groups[group][key];
    }

    // The update requests the camera received, in order.
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("/cgi-bin/admin/") != std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }

    owtest::DriverRig<COMPROAPI> rig;
    std::mutex mu;
    std::map<std::string, Group> groups;
};
