// The generation-6 driver's log lines: the device API category under the driver's source name.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define SONY6LOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-sony-gen6", level, __VA_ARGS__)
