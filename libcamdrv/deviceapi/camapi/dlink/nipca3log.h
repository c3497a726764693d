// The NIPCA generation 3 driver's log lines: the device API category under one source name.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define NIPCA3LOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-dlink-nipca-v3", level, __VA_ARGS__)
