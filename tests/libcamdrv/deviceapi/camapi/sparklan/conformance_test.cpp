// The SparkLAN row of the conformance table: the connection test against lighttpd over Digest.
// The camera streams JPEG over HTTP only, so the row has no RTSP part.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/sparklan/sparklanapi.h"
#include "drivertest.h"

namespace {

owtest::ConformanceRow SparkLANRow()
{
    owtest::ConformanceRow row;
    row.maker = "SparkLAN";
    row.connectionFiles = {{"image.cgi", owtest::DriverRig<SparkLANAPI>::Fixture("sparklan/image.txt")}};
    row.protectedFolder = "/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<SparkLANAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                             DeviceCap({{"api", "sparklan"}, {"api_specific", c.apiSpecific}}));
    };
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(SparkLAN, SparkLANRow());
