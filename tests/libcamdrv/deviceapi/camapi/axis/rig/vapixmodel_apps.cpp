// The VAPIX model: installed applications, their start, and the analytics configuration.
#include "vapixmodel.h"

namespace owtest {

void VapixModel::ServeApplications()
{
    m_Dev.On("GET", "/axis-cgi/applications/list.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::string out = "<reply result=\"ok\">";
        for (const auto& kv : m_Apps) {
            out += "<application Name=\"" + kv.first + "\" NiceName=\"" + kv.first + "\" Version=\"1.2\" Status=\"" +
                   kv.second + "\" ConfigurationPage=\"local/" + kv.first + "/config.html\"/>";
        }
        return FakeReply::Ok(out + "</reply>", "text/xml");
    });
    m_Dev.On("GET", "/axis-cgi/applications/control.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Apps.find(r.Query("package"));
        if (r.Query("action") != "start" || it == m_Apps.end()) {
            return FakeReply::Ok("Error: 6\r\n", "text/plain");
        }
        it->second = "Running";
        return FakeReply::Ok("OK\r\n", "text/plain");
    });
}

void VapixModel::SetApplication(const std::string& name, const std::string& status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Apps[name] = status;
}

std::string VapixModel::ApplicationStatus(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Apps.find(name);
    return it == m_Apps.end() ? "" : it->second;
}

void VapixModel::VaConfig(const std::string& name, const std::string& xml)
{
    m_Dev.On("GET", "/axis-cgi/vaconfig.cgi").WithQuery("name", name).Reply(FakeReply::Ok(xml, "text/xml"));
}

}  // namespace owtest
