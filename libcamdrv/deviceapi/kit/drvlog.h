// The drivers' one logging macro: the device API category of the device log, so that a driver
// file needs no macro of its own. DRVLOG(LOG_LEVEL_INFO, "Set [%s] failed. [%d]\n", key, ret);
#pragma once

#include "owdebuglog.h"

#define DRVLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

// The same under a source name of the driver's own (a driver spread over several files).
#define DRVLOG_AS(source, level, ...)                                                              \
    do {                                                                                           \
        if (ChkLogLevel(LOG_CATEG_DEVICE_API, (level))) {                                          \
            (void)OWPrintf(DEVICE_LOG, Enum2String<LOG_CATEG>(LOG_CATEG_DEVICE_API),               \
                           Enum2String<LOG_LEVEL>(level), (source), __LINE__, __func__, __VA_ARGS__); \
        }                                                                                          \
    } while (0)
