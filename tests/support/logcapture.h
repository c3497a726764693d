// Captures every log line written while it lives, and lets a test assert on them.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "owlogbase.h"

namespace owtest {

class LogCapture {
public:
    // Installs a configuration that lets every level of every category pass, unless
    // `keepLevels` is set (then the configuration in force decides what is written).
    explicit LogCapture(bool keepLevels = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<OWLogRecord> Records() const;
    // All messages joined, one per line.
    std::string Text() const;
    bool Contains(const std::string& needle) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<OWLogRecord> m_Records;
    OWLogSink m_PrevSink;
    OWDbgLogCfg* m_PrevCfg;
    OWDbgLogCfg m_Cfg{};
    bool m_KeepLevels;
};

}  // namespace owtest
