// The one source path of the Dahua driver's log lines.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define DAHUA_LOG_SOURCE "deviceapi/camapi/camapi-dahua.cpp"
#define DAHUALOG(level, ...) DRVLOG_AS(DAHUA_LOG_SOURCE, level, __VA_ARGS__)
