// Small helpers of the driver tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"

// The recording stream's path and port, expecting success.
inline std::pair<std::string, int> PathPort(DeviceAPI& d)
{
    std::string path = "?";
    int port = -1;
    EXPECT_EQ(0, d.GetPathPort(path, port));
    return {path, port};
}
