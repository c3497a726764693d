// The own-camera driver's log lines: the device API category under the driver's source name.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define KORVLOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-korvanto", level, __VA_ARGS__)
