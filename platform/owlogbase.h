// The recorder's logging back end: the shared debug-log configuration, the line writer and the
// enumeration name maps that the logging front end (owdebuglog.h) reads.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

enum LOG_TYPE {
    OW_LOG = 0,
    NOTIFICATION_LOG = 1,
    ROTATE_LOG = 2,
    DEVICE_LOG = 3,
    WEBHOOK_LOG = 4,
    ARCHIVE_LOG = 5,
};

enum LOG_LEVEL {
    LOG_LEVEL_ALARM = 0,
    LOG_LEVEL_ERROR = 1,
    LOG_LEVEL_WARN = 2,
    LOG_LEVEL_NOTICE = 3,
    LOG_LEVEL_INFO = 4,
    LOG_LEVEL_DEBUG = 5,
    LOG_LEVEL_DEBUG2 = 6,
    LOG_LEVEL_DEBUG3 = 7,
    LOG_LEVEL_TOTAL = 8,
};

// Categories of the recorder's log. Only the ones the pack writes under are named; the table of
// levels has LOG_CATEG_MAX entries so that any value up to LOG_CATEG_TOTAL can be configured.
enum LOG_CATEG {
    LOG_CATEG_DEVICE_API = 20,
    LOG_CATEG_DEVICE_DETECTOR = 21,
    LOG_CATEG_DEVICE_TOOL = 22,
    LOG_CATEG_HTTP = 26,
    LOG_CATEG_SOCKET = 57,
    LOG_CATEG_OW_UTILS = 61,
    LOG_CATEG_UTILS = 66,
    LOG_CATEG_TOTAL = 123,
    LOG_CATEG_MAX = 512,
};

struct OWDbgLogCfg {
    bool m_blLogInMs;
    LOG_LEVEL m_LogLevels[LOG_CATEG_MAX];
    int32_t m_PidCnt;
    int32_t m_Pid[64];
};

extern "C" {
// Null until the configuration has been loaded.
extern OWDbgLogCfg* g_pDbgLogCfg;
// Process id cached by the front end; 0 until first needed.
extern int32_t g_DbgLogPid;
}

// Loads the configuration when its file is present (see owlogbase.cpp for the format).
void ReinitDbgLogCfg();

// Writes one log line: time, pid, type, category, level, file:line, function and the message.
int OWVPrintf(LOG_TYPE type, const char* categName, const char* levelName, const char* file,
              int line, const char* func, const char* fmt, va_list ap);

// Ordered map from an enumerator to its name; filled by the specialised constructors.
template <typename T>
class OWEnum2StrMap {
public:
    OWEnum2StrMap();
    ~OWEnum2StrMap() = default;
    const char* Find(T value) const
    {
        auto it = m_Map.find(value);
        return it == m_Map.end() ? nullptr : it->second;
    }

private:
    std::map<T, const char*> m_Map;
};

template <> OWEnum2StrMap<LOG_CATEG>::OWEnum2StrMap();
template <> OWEnum2StrMap<LOG_LEVEL>::OWEnum2StrMap();

// ---- Pack-side hooks of the stand-in (not part of the recorder's interface) ----

// One written log line, as handed to a sink.
struct OWLogRecord {
    LOG_TYPE type;
    std::string categ;
    std::string level;
    std::string file;
    int line;
    std::string func;
    std::string message;
};

// Replaces where log lines go (stderr by default); an empty function restores stderr.
// Returns the previous sink.
using OWLogSink = std::function<void(const OWLogRecord&)>;
OWLogSink OWSetLogSink(OWLogSink sink);

// Installs a configuration directly (the caller keeps it alive); null goes back to the file.
void OWSetDbgLogCfg(OWDbgLogCfg* cfg);
