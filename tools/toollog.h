// Log lines of the pack's command-line tools, with the tool's name as their source.
#pragma once

#include "owdebuglog.h"

// No category and no level, written without a level test.
#define TOOL_PLAIN_LOG(source, ...) ((void)OWPrintf(OW_LOG, nullptr, nullptr, (source), __LINE__, __func__, __VA_ARGS__))

// The device-tool category at notice level, after the level test.
#define TOOL_NOTICE_LOG(source, ...)                                                                     \
    do {                                                                                                 \
        if (ChkLogLevel(LOG_CATEG_DEVICE_TOOL, LOG_LEVEL_NOTICE)) {                                      \
            (void)OWPrintf(OW_LOG, Enum2String<LOG_CATEG>(LOG_CATEG_DEVICE_TOOL),                        \
                           Enum2String<LOG_LEVEL>(LOG_LEVEL_NOTICE), (source), __LINE__, __func__, __VA_ARGS__); \
        }                                                                                                \
    } while (0)
