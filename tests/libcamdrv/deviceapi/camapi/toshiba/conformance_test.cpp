// The Toshiba row of the conformance table: the connection test (the cameras stream MJPEG over
// HTTP only, so the row has no RTSP part).
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/toshiba/toshibaapi.h"

namespace {

owtest::ConformanceRow ToshibaRow()
{
    owtest::ConformanceRow row;
    row.maker = "Toshiba";
    row.connectionFiles = {{"GetData.cgi", "OK\r\n"}};
    row.protectedFolder = "/GetData.cgi";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        const std::map<std::string, std::string> cap{{"api", "toshiba"}, {"mjpeg", "http"}, {"api_specific", c.apiSpecific}};
        return std::make_unique<TOSHIBAAPI>("127.0.0.1", c.port, c.user, c.password, "1", DeviceCap(cap));
    };
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Toshiba, ToshibaRow());
