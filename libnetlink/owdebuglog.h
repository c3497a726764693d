// Logging front end, compiled into every library and program of the pack.
//
//   OWLOG(type, categ, level, fmt, ...)      written when ChkLogLevel(categ, level) passes; the
//                                            arguments are not evaluated otherwise.
//   OWLOG_ALWAYS(type, categ, level, fmt, ...) written without the level test.
//
// Both pass the source file's base name, the line and the enclosing function.
#pragma once

#include <unistd.h>

#include <cstdarg>

#include "owexport.h"
#include "owlogbase.h"

inline bool ChkLogLevel(LOG_CATEG categ, LOG_LEVEL level)
{
    OWDbgLogCfg* cfg = g_pDbgLogCfg;
    if (!cfg) {
        ReinitDbgLogCfg();
        cfg = g_pDbgLogCfg;
        if (!cfg) {
            return level <= LOG_LEVEL_NOTICE;
        }
    }
    if (cfg->m_PidCnt > 0) {
        int32_t pid = g_DbgLogPid;
        if (pid == 0) {
            pid = static_cast<int32_t>(getpid());
            g_DbgLogPid = pid;
            if (cfg->m_PidCnt < 1) {
                return level <= LOG_LEVEL_NOTICE;
            }
        }
        const int32_t cnt = cfg->m_PidCnt < 64 ? cfg->m_PidCnt : 64;
        bool listed = false;
        for (int32_t i = 0; i < cnt; ++i) {
            if (cfg->m_Pid[i] == pid) {
                listed = true;
                break;
            }
        }
        if (!listed) {
            return level <= LOG_LEVEL_NOTICE;
        }
    }
    if (static_cast<int>(categ) < 0 || static_cast<int>(categ) >= LOG_CATEG_MAX) {
        return level <= LOG_LEVEL_NOTICE;
    }
    return level <= cfg->m_LogLevels[categ];
}

// One map per process: default visibility makes the dynamic linker unify the function-local
// statics of every library that expands this template.
template <typename T>
OW_EXPORT inline const char* Enum2String(T value)
{
    static const OWEnum2StrMap<T> s_Map;
    const char* name = s_Map.Find(value);
    return name ? name : "unknown";
}

inline int OWPrintf(LOG_TYPE type, const char* categName, const char* levelName, const char* file,
                    int line, const char* func, const char* fmt, ...)
    __attribute__((format(printf, 7, 8)));

inline int OWPrintf(LOG_TYPE type, const char* categName, const char* levelName, const char* file,
                    int line, const char* func, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int ret = OWVPrintf(type, categName, levelName, file, line, func, fmt, ap);
    va_end(ap);
    return ret;
}

// Base name of a source path, computed at compile time.
constexpr const char* OWFileBaseName(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/') {
            base = p + 1;
        }
    }
    return base;
}

#define OWLOG_ALWAYS(type, categ, level, ...)                                                  \
    ((void)OWPrintf((type), Enum2String<LOG_CATEG>(categ), Enum2String<LOG_LEVEL>(level),       \
                    OWFileBaseName(__FILE__), __LINE__, __func__, __VA_ARGS__))

#define OWLOG(type, categ, level, ...)                                                         \
    do {                                                                                       \
        if (ChkLogLevel((categ), (level))) {                                                   \
            OWLOG_ALWAYS(type, categ, level, __VA_ARGS__);                                     \
        }                                                                                      \
    } while (0)
