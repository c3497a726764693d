// The JVC row of the conformance table: the connection test over Digest (the camera streams
// MJPEG by HTTP only, so the row has no RTSP paths).
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/jvc/jvcapi.h"

namespace {

owtest::ConformanceRow JvcRow()
{
    owtest::ConformanceRow row;
    row.maker = "Jvc";
    row.connectionFiles = {{"api/param", "encode(1).framesize=vga\r\nencode(1).quality=40k\r\n"}};
    row.protectedFolder = "/api/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<JVCAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                        DeviceCap({{"api", "jvc"}, {"api_specific", c.apiSpecific}}));
    };
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Jvc, JvcRow());
