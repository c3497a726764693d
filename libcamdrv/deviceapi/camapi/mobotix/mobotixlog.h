// The MOBOTIX driver's log lines: the device API category under the driver's source name.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define MXLOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-mobotix", level, __VA_ARGS__)
