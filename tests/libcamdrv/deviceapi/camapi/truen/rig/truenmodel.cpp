#include "truenmodel.h"

#include <sstream>

namespace owtest {

TruenModel::TruenModel(FakeDevice& dev)
{
    dev.On("GET", "/httpapi/ReadParam").Handle([this](const FakeRequest& req) { return OnRead(req); });
    dev.On("GET", "/httpapi/WriteParam").Handle([this](const FakeRequest& req) { return OnWrite(req); });
    dev.On("GET", "/httpapi/SendPTZ").Handle([this](const FakeRequest& req) { return OnPtz(req); });
    dev.On("GET", "/httpapi/SetState").Reply(FakeReply::Ok("OK\r\n", "text/plain"));
}

void TruenModel::Load(const std::string& text)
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

void TruenModel::Set(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Params[key] = value;
}

std::string TruenModel::Get(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Params.find(key);
    return it == m_Params.end() ? std::string() : it->second;
}

bool TruenModel::Has(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Params.count(key) > 0;
}

std::vector<std::string> TruenModel::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

std::vector<std::string> TruenModel::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Commands;
}

void TruenModel::FailReads(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ReadFail = status;
}

void TruenModel::FailWrites(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WriteFail = status;
}

FakeReply TruenModel::OnRead(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_ReadFail != 0) {
        return FakeReply::Status(m_ReadFail);
    }
    std::string body;
    const auto action = req.query.find("action");
    if (action != req.query.end() && action->second == "readpage") {
        const std::string page = req.query.count("page") ? req.query.at("page") : "";
        // The system page lists the system keys; the preset page the preset names.
        const std::string prefix = page == "preset" ? "PTZ_" : page == "system" ? "SYS_" : "#";
        for (const auto& kv : m_Params) {
            if (kv.first.compare(0, prefix.size(), prefix) == 0) {
                body += kv.first + "=" + kv.second + "\r\n";
            }
        }
        return FakeReply::Ok(body, "text/plain");
    }
    for (const auto& kv : req.queryList) {
        if (kv.first == "action") {
            continue;
        }
        auto it = m_Params.find(kv.first);
        if (it != m_Params.end()) {
            body += kv.first + "=" + it->second + "\r\n";
        }
    }
    return FakeReply::Ok(body, "text/plain");
}

FakeReply TruenModel::OnWrite(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Writes.push_back(req.queryString.substr(req.queryString.find('&') + 1));
    if (m_WriteFail != 0) {
        return FakeReply::Status(m_WriteFail);
    }
    for (const auto& kv : req.queryList) {
        if (kv.first != "action" && m_Params.count(kv.first)) {
            m_Params[kv.first] = kv.second;
        }
    }
    return FakeReply::Ok("OK\r\n", "text/plain");
}

FakeReply TruenModel::OnPtz(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Commands.push_back(req.queryString);
    return FakeReply::Ok("OK\r\n", "text/plain");
}

}  // namespace owtest
