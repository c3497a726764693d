// The Acumen row of the conformance table: the connection test over Digest. Its streams are
// on the fixed RTSP port 554, which the table's server cannot take.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/acumen/acumenapi.h"

namespace {

owtest::ConformanceRow AcumenRow()
{
    owtest::ConformanceRow row;
    row.maker = "Acumen";
    row.connectionFiles = {{"server", "server_name=Acumen\n"}};
    row.protectedFolder = "/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<AcumenAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                           DeviceCap({{"api", "acumen"}, {"api_specific", c.apiSpecific}}));
    };
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Acumen, AcumenRow());
