// The JVC camera of the driver tests.
#include "jvcmodel.h"

#include <sstream>

#include "eventstreams.h"

using owtest::FakeReply;
using owtest::FakeRequest;

JvcModel::JvcModel(owtest::FakeDevice& dev, const std::string& table)
{
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos) {
            m_Params[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    dev.On("GET", "/api/param").Handle([this](const FakeRequest& r) { return Param(r); });
    // The push of "boundary=on" runs until the client closes it; a snapshot otherwise.
    const std::vector<std::string> parts(25, owtest::MjpegPushPart(owtest::TestJpeg(), "jvcboundary"));
    dev.On("GET", "/api/video")
        .WithQuery("boundary", "on")
        .Reply(FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(owtest::MjpegPushHead("jvcboundary"), parts, true));
    dev.On("GET", "/api/video").Reply(FakeReply::Ok(owtest::TestJpeg(), "image/jpeg"));
}

FakeReply JvcModel::Param(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    bool blSet = false;
    for (const auto& kv : req.queryList) {
        blSet = blSet || req.queryString.find(kv.first + "=") != std::string::npos;
    }
    std::string out;
    if (!blSet) {
        for (const auto& kv : req.queryList) {
            const auto it = m_Params.find(kv.first);
            if (it != m_Params.end()) {
                out += it->first + "=" + it->second + "\r\n";
            }
        }
        return FakeReply::Ok(out, "text/plain");
    }
    for (const auto& kv : req.queryList) {
        if (m_Params.count(kv.first) == 0) {
            return FakeReply::Status(400, "unknown parameter\r\n");
        }
    }
    for (const auto& kv : req.queryList) {
        m_Params[kv.first] = kv.second;
    }
    ++m_Sets;
    return FakeReply::Ok("OK\r\n", "text/plain");
}

std::string JvcModel::Value(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Params.find(name);
    return it == m_Params.end() ? "" : it->second;
}

void JvcModel::Set(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Params[name] = value;
}

void JvcModel::Remove(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Params.erase(name);
}

int JvcModel::Sets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sets;
}

