// The drivers' one logging macro: the device API category of the device log, so that a driver
// file needs no macro of its own. DRVLOG(LOG_LEVEL_INFO, "Set [%s] failed. [%d]\n", key, ret);
#pragma once

#include "owdebuglog.h"

#define DRVLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)
