#include "logcapture.h"

namespace owtest {

LogCapture::LogCapture(bool keepLevels) : m_PrevCfg(g_pDbgLogCfg), m_KeepLevels(keepLevels)
{
    if (!m_KeepLevels) {
        for (auto& level : m_Cfg.m_LogLevels) {
            level = LOG_LEVEL_DEBUG3;
        }
        OWSetDbgLogCfg(&m_Cfg);
    }
    m_PrevSink = OWSetLogSink([this](const OWLogRecord& rec) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Records.push_back(rec);
    });
}

LogCapture::~LogCapture()
{
    OWSetLogSink(m_PrevSink);
    if (!m_KeepLevels) {
        OWSetDbgLogCfg(m_PrevCfg);
    }
}

std::vector<OWLogRecord> LogCapture::Records() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Records;
}

std::string LogCapture::Text() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string out;
    for (const auto& rec : m_Records) {
        out += rec.message;
        if (out.empty() || out.back() != '\n') {
            out += '\n';
        }
    }
    return out;
}

bool LogCapture::Contains(const std::string& needle) const
{
    return Text().find(needle) != std::string::npos;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Records.clear();
}

}  // namespace owtest
