// The group-4 driver's log lines: the device API category under the driver's one source name.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define L1GR4LOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-levelone-gr4", level, __VA_ARGS__)
