// The VAPIX model: server presets of the PTZ configuration CGI and the PTZ CGI.
#include <cstdlib>

#include "vapixmodel.h"

namespace owtest {

void VapixModel::ServePresets()
{
    m_Dev.On("POST", "/axis-cgi/com/ptzconfig.cgi").Handle([this](const FakeRequest& r) {
        // The pairs come in the body or, from the parameter-CGI drivers, in the path's query.
        std::map<std::string, std::string> form;
        for (const auto& kv : r.queryList) {
            form.emplace(kv.first, kv.second);
        }
        for (const auto& kv : ParseQuery(r.body)) {
            form.emplace(kv.first, kv.second);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (form.count("removeserverpresetno")) {
            const int number = atoi(form["removeserverpresetno"].c_str());
            if (m_Presets.erase(number) == 0) {
                return FakeReply::Ok("Error: no such preset\r\n", "text/plain");
            }
            return FakeReply::Ok("", "text/plain");
        }
        if (form.count("setserverpresetname")) {
            const std::string name = form["setserverpresetname"];
            int number = 1;
            for (const auto& kv : m_Presets) {
                if (kv.second == name) {
                    number = kv.first;  // the preset of that name moves here
                }
            }
            if (m_Presets[number] != name) {
                while (m_Presets.count(number) && !m_Presets[number].empty()) {
                    ++number;
                }
            }
            m_Presets[number] = name;
            if (form["home"] == "yes") {
                m_Tree["root.PTZ.Preset.P0.HomePosition"].name = "root.PTZ.Preset.P0.HomePosition";
                m_Tree["root.PTZ.Preset.P0.HomePosition"].value = std::to_string(number);
            }
            return FakeReply::Ok("", "text/plain");
        }
        return FakeReply::Status(400, "Bad request");
    });
    m_Dev.On("GET", "/axis-cgi/com/ptz.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (r.Query("query") == "presetposall" || r.Query("query") == "presetposcamdata") {
            std::string out = "Preset Positions for camera " + r.Query("camera") + "\r\n";
            for (const auto& kv : m_Presets) {
                out += "presetposno" + std::to_string(kv.first) + "=" + kv.second + "\r\n";
            }
            return FakeReply::Ok(out, "text/plain");
        }
        if (!r.Query("gotoserverpresetno").empty()) {
            m_Recalls.push_back(atoi(r.Query("gotoserverpresetno").c_str()));
        }
        return FakeReply::Status(204);
    });
}

void VapixModel::SetPreset(int number, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Presets[number] = name;
}

std::map<int, std::string> VapixModel::Presets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Presets;
}

std::vector<int> VapixModel::Recalls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Recalls;
}

}  // namespace owtest
