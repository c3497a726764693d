// The one source path the Edimax VP driver's log lines name, whichever of its files logs.
#pragma once

#include "deviceapi/kit/drvlog.h"

#define EDIMAXVP_LOG(level, ...) DRVLOG_AS("deviceapi/camapi/edimax/edimaxvpapi.cpp", level, __VA_ARGS__)
