// Log lines of the device test library, under the device-tool category with the unit's name.
#pragma once

#include "owdebuglog.h"

// After the level test of the device-tool category.
#define PROBE_LOG(source, level, ...)                                                              \
    do {                                                                                           \
        if (ChkLogLevel(LOG_CATEG_DEVICE_TOOL, (level))) {                                         \
            (void)OWPrintf(OW_LOG, Enum2String<LOG_CATEG>(LOG_CATEG_DEVICE_TOOL),                  \
                           Enum2String<LOG_LEVEL>(level), (source), __LINE__, __func__, __VA_ARGS__); \
        }                                                                                          \
    } while (0)

// No category and no level, written without a level test.
#define PROBE_PLAIN_LOG(source, ...) \
    ((void)OWPrintf(OW_LOG, nullptr, nullptr, (source), __LINE__, __func__, __VA_ARGS__))
