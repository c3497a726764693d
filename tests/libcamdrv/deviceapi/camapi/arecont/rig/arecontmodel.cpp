#include "arecontmodel.h"

#include <sstream>

namespace owtest {

ArecontModel::ArecontModel(FakeDevice& dev)
{
    dev.OnRegex("GET", "/?(get|set)[0-9]*").Handle([this](const FakeRequest& req) { return OnRequest(req); });
    dev.OnRegex("GET", "/?cgi-bin/(get|set)\\.cgi").Handle([this](const FakeRequest& req) { return OnRequest(req); });
}

void ArecontModel::Load(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            continue;
        }
        Set(line.substr(0, eq), line.substr(eq + 1));
    }
}

void ArecontModel::Set(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Params[key] = value;
}

std::string ArecontModel::Get(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Params.find(key);
    return it == m_Params.end() ? std::string() : it->second;
}

std::vector<std::string> ArecontModel::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

void ArecontModel::FailReads(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ReadFail = status;
}

FakeReply ArecontModel::OnRequest(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const bool blDotted = req.path.find("cgi-bin/") != std::string::npos;
    const bool blSet = req.path.find("set") != std::string::npos;
    if (blSet) {
        m_Writes.push_back(req.target.substr(req.target[0] == '/' ? 1 : 0));
        for (const auto& kv : req.queryList) {
            m_Params[kv.first] = kv.second;
        }
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (m_ReadFail != 0) {
        return FakeReply::Status(m_ReadFail);
    }
    std::string body;
    if (blDotted) {
        for (const auto& kv : req.queryList) {
            auto it = m_Params.find(kv.first);
            body += (body.empty() ? "{" : ",") + std::string("\"") + kv.first + "\":" +
                    (it == m_Params.end() ? std::string("null") : "[\"string\",\"" + it->second + "\"]");
        }
        return FakeReply::Ok((body.empty() ? "{" : body) + "}", "application/json");
    }
    for (const auto& kv : req.queryList) {
        auto it = m_Params.find(kv.first);
        if (it != m_Params.end()) {
            body += kv.first + "=" + it->second + "\r\n";
        }
    }
    return FakeReply::Ok(body, "text/plain");
}

}  // namespace owtest
