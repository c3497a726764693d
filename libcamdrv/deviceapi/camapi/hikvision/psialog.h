// The log lines of the Hikvision PSIA-era drivers: each generation names its one source,
// whichever of its files writes them.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define PSIA1LOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-hikvision.cpp", level, __VA_ARGS__)
#define PSIA2LOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-hikvision-v2.cpp", level, __VA_ARGS__)
