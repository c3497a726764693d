// The VAPIX model: digital outputs and the two-way audio upload.
#include <cstdlib>

#include "vapixmodel.h"

namespace owtest {

void VapixModel::ServeOutputs(int count)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (int i = 1; i <= count; ++i) {
            m_Outputs[i] = 0;
        }
    }
    m_Dev.On("GET", "/axis-cgi/io/output.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!r.Query("check").empty()) {
            std::string out;
            for (const auto& kv : ParseQuery("x=" + r.Query("check"))) {
                size_t from = 0;
                const std::string list = kv.second;
                while (from <= list.size()) {
                    const size_t comma = list.find(',', from);
                    const int port = atoi(list.substr(from, comma - from).c_str());
                    if (m_Outputs.count(port)) {
                        out += "output" + std::to_string(port) + "=" + std::to_string(m_Outputs[port]) + "\r\n";
                    }
                    if (comma == std::string::npos) {
                        break;
                    }
                    from = comma + 1;
                }
            }
            return FakeReply::Ok(out, "text/plain");
        }
        const std::string action = r.Query("action");  // "<port>:/" or "<port>:\\"
        const size_t colon = action.find(':');
        const int port = atoi(action.c_str());
        if (colon == std::string::npos || !m_Outputs.count(port)) {
            return FakeReply::Status(400, "Error: bad port\r\n");
        }
        const std::string what = action.substr(colon + 1);
        m_Outputs[port] = what.empty() ? m_Outputs[port] : what.back() == '\\' ? 0 : 1;
        return FakeReply::Ok("OK\r\n", "text/plain");
    });
}

void VapixModel::ServePorts(const std::map<int, std::string>& check, const std::map<int, std::string>& active)
{
    m_Dev.On("GET", "/axis-cgi/io/port.cgi").Handle([check, active](const FakeRequest& r) {
        const bool blActive = !r.Query("checkactive").empty();
        const std::map<int, std::string>& texts = blActive ? active : check;
        const std::string list = blActive ? r.Query("checkactive") : r.Query("check");
        if (list.empty()) {
            return FakeReply::Status(400, "Error: no port\r\n");
        }
        std::string out;
        size_t from = 0;
        while (from <= list.size()) {
            const size_t comma = list.find(',', from);
            const int port = atoi(list.substr(from, comma - from).c_str());
            if (texts.count(port)) {
                out += "port" + std::to_string(port) + "=" + texts.at(port) + "\r\n";
            }
            if (comma == std::string::npos) {
                break;
            }
            from = comma + 1;
        }
        return FakeReply::Ok(out, "text/plain");
    });
}

std::map<int, int> VapixModel::OutputStates() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Outputs;
}

void VapixModel::ServeAudioOut(const std::string& user, const std::string& password)
{
    m_Dev.On("POST", "/axis-cgi/audio/transmit.cgi")
        .Auth(FakeAuth::Digest(user, password))
        .Reply(FakeReply::Ok())
        .TakeOver(FakeSession::Drain);
}

}  // namespace owtest
