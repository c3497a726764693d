// The one source path the Edimax VP driver's log lines name, whichever of its files logs
// (with deviceapi/kit/drvlog.h included by the file).
#pragma once

#define EDIMAXVP_LOG(level, ...) DRVLOG_AS("deviceapi/camapi/edimax/edimaxvpapi.cpp", level, __VA_ARGS__)
