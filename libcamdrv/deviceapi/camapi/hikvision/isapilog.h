// The Hikvision ISAPI driver's log lines: the device API category under the driver's one
// source name, whichever of its files writes them.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define HIKLOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-hikvision-v3.cpp", level, __VA_ARGS__)
