// Logging back end of the stand-in base library.
//
// The configuration file "/var/packages/Ostwatch/target/@ostwatch/dbglog.conf" (through the
// path seam) holds lines of the form
//     default=<level>        level of every category not named
//     <category number>=<level>
//     pid=<process id>       adds a process to the filter list (at most 64)
// Blank lines and lines starting with '#' are ignored. Without the file no configuration is
// loaded and the front end applies its fixed threshold.
#include "owlogbase.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

#include "owclock.h"
#include "owpaths.h"

extern "C" {
OWDbgLogCfg* g_pDbgLogCfg = nullptr;
int32_t g_DbgLogPid = 0;
}

namespace {

std::mutex g_SinkMutex;
OWLogSink g_Sink;
OWDbgLogCfg g_LoadedCfg;

bool ParseInt(const std::string& text, int64_t& out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        return false;
    }
    out = v;
    return true;
}

LOG_LEVEL ClampLevel(int64_t v)
{
    if (v < LOG_LEVEL_ALARM) {
        return LOG_LEVEL_ALARM;
    }
    if (v > LOG_LEVEL_DEBUG3) {
        return LOG_LEVEL_DEBUG3;
    }
    return static_cast<LOG_LEVEL>(v);
}

}  // namespace

void ReinitDbgLogCfg()
{
    // A missing file is looked for again at most every ten seconds (or when the path moved), so
    // that log calls without a configuration cost no file system access. The answer "not
    // looked for again yet" is kept lock-free (the redirect generation stands for the path), so
    // a level test without a configuration costs a coarse clock read, not a lock and a path.
    // The coarse clock lags the precise one by at most a few milliseconds: the file is then
    // looked for that much later, never earlier.
    static std::mutex s_Mutex;
    static std::string s_LastPath;
    static int64_t s_LastTryUs = 0;
    static std::atomic<unsigned> s_QuietGeneration{0};
    static std::atomic<int64_t> s_QuietSinceUs{0};
    const unsigned generation = OWPaths::RedirectGeneration();
    const int64_t quietSince = s_QuietSinceUs.load(std::memory_order_acquire);
    if (quietSince != 0 && generation == s_QuietGeneration.load(std::memory_order_acquire) &&
        OWClock::CoarseMonotonicUs() - quietSince < 10000000) {
        return;
    }
    const std::string path =
        OWPaths::Resolve("/var/packages/Ostwatch/target/@ostwatch/dbglog.conf");
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        const int64_t now = OWClock::MonotonicUs();
        if (path == s_LastPath && now - s_LastTryUs < 10000000 && s_LastTryUs != 0) {
            return;
        }
        s_LastPath = path;
        s_LastTryUs = now == 0 ? 1 : now;
        s_QuietSinceUs.store(0, std::memory_order_release);
        s_QuietGeneration.store(generation, std::memory_order_release);
        s_QuietSinceUs.store(s_LastTryUs, std::memory_order_release);
    }
    std::ifstream in(path);
    if (!in) {
        return;
    }
    OWDbgLogCfg cfg{};
    for (auto& level : cfg.m_LogLevels) {
        level = LOG_LEVEL_NOTICE;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, eq);
        int64_t value = 0;
        if (!ParseInt(line.substr(eq + 1), value)) {
            continue;
        }
        int64_t categ = 0;
        if (key == "default") {
            for (auto& level : cfg.m_LogLevels) {
                level = ClampLevel(value);
            }
        } else if (key == "pid") {
            if (cfg.m_PidCnt < 64) {
                cfg.m_Pid[cfg.m_PidCnt++] = static_cast<int32_t>(value);
            }
        } else if (ParseInt(key, categ) && categ >= 0 && categ < LOG_CATEG_MAX) {
            cfg.m_LogLevels[categ] = ClampLevel(value);
        }
    }
    g_LoadedCfg = cfg;
    g_pDbgLogCfg = &g_LoadedCfg;
}

void OWSetDbgLogCfg(OWDbgLogCfg* cfg) { g_pDbgLogCfg = cfg; }

OWLogSink OWSetLogSink(OWLogSink sink)
{
    std::lock_guard<std::mutex> lock(g_SinkMutex);
    OWLogSink prev = std::move(g_Sink);
    g_Sink = std::move(sink);
    return prev;
}

int OWVPrintf(LOG_TYPE type, const char* categName, const char* levelName, const char* file,
              int line, const char* func, const char* fmt, va_list ap)
{
    if (!fmt) {
        return -1;
    }
    va_list copy;
    va_copy(copy, ap);
    const int need = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (need < 0) {
        return -1;
    }
    std::string message(static_cast<size_t>(need) + 1, '\0');
    std::vsnprintf(&message[0], message.size(), fmt, ap);
    message.resize(static_cast<size_t>(need));

    OWLogRecord rec{type, categName ? categName : "", levelName ? levelName : "",
                    file ? file : "", line, func ? func : "", message};
    {
        std::lock_guard<std::mutex> lock(g_SinkMutex);
        if (g_Sink) {
            g_Sink(rec);
            return need;
        }
    }

    const int64_t nowUs = OWClock::RealtimeUs();
    const time_t sec = static_cast<time_t>(nowUs / 1000000);
    struct tm tmv{};
    localtime_r(&sec, &tmv);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%S", &tmv);
    std::fprintf(stderr, "%s.%03d [%d] t%d %s/%s %s:%d %s: %s%s", stamp,
                 static_cast<int>((nowUs / 1000) % 1000), static_cast<int>(getpid()),
                 static_cast<int>(type), rec.categ.c_str(), rec.level.c_str(), rec.file.c_str(),
                 line, rec.func.c_str(), message.c_str(),
                 (!message.empty() && message.back() == '\n') ? "" : "\n");
    return need;
}

template <>
OWEnum2StrMap<LOG_LEVEL>::OWEnum2StrMap()
    : m_Map{{LOG_LEVEL_ALARM, "alarm"},   {LOG_LEVEL_ERROR, "error"}, {LOG_LEVEL_WARN, "warning"},
            {LOG_LEVEL_NOTICE, "notice"}, {LOG_LEVEL_INFO, "info"},   {LOG_LEVEL_DEBUG, "debug"},
            {LOG_LEVEL_DEBUG2, "debug2"}, {LOG_LEVEL_DEBUG3, "debug3"}}
{
}

template <>
OWEnum2StrMap<LOG_CATEG>::OWEnum2StrMap()
    : m_Map{{LOG_CATEG_DEVICE_API, "device_api"},
            {LOG_CATEG_DEVICE_DETECTOR, "device_detector"},
            {LOG_CATEG_DEVICE_TOOL, "device_tool"},
            {LOG_CATEG_HTTP, "http"},
            {LOG_CATEG_SOCKET, "socket"},
            {LOG_CATEG_OW_UTILS, "ow_utils"},
            {LOG_CATEG_UTILS, "utils"}}
{
}
