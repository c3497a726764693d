// Command-line helpers of the device test tools.
#pragma once

#include <cstring>

#include "devicetool/devicetest.h"
#include "devicetool/probelog.h"

// Blanks a command-line argument in place once it has been read (a password given with -u),
// so that it no longer shows in the process list.
inline void ScrubArg(char* arg)
{
    if (arg) {
        memset(arg, 'x', strlen(arg));
    }
}

// The plain arguments after the options: the first is the camera address, every later one the
// port (the last one wins). Each is logged under the tool's name.
inline void TakeAddressPort(int argc, char** argv, int first, DeviceTestConfig& config, const char* tool)
{
    for (int i = first; i < argc; ++i) {
        PROBE_LOG(tool, LOG_LEVEL_DEBUG2, "param count:%d %s\n\n", i - first, argv[i]);
        if (i == first) {
            config.strIP = argv[i];
        } else {
            config.strPort = argv[i];
        }
    }
}
