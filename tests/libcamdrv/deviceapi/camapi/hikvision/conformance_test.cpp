// The Hikvision ISAPI driver's row of the conformance table.
#include <gtest/gtest.h>

#include "conformance.h"
#include "hikrig.h"

namespace {

using hiktest::HikRig;

owtest::ConformanceRow HikvisionRow()
{
    owtest::ConformanceRow row;
    row.maker = "Hikvision";
    row.connectionFiles = {
        {"ISAPI/System/deviceInfo",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceInfo version=\"2.0\" "
         "xmlns=\"http://www.hikvision.com/ver20/XMLSchema\">\n<deviceName>Gate</deviceName>\n"
         "<model>DS-2CD2143G2-I</model>\n<firmwareVersion>V5.7.3</firmwareVersion>\n</DeviceInfo>\n"}};
    row.protectedFolder = "/ISAPI/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        DeviceCap cap({{"api", "hikvisionv3"}, {"api_specific", c.apiSpecific}});
        return std::make_unique<HIKVISIONV3API>("127.0.0.1", c.port, c.user, c.password, "1", cap, false);
    };
    row.model = "DS-2CD2143G2-I";
    row.mounts = {"/Streaming/channels/101", "/Streaming/channels/102"};
    row.camera = [](int rtspPort) {
        auto h = std::make_shared<HikRig>();
        // the camera names its RTSP port in the admin access list
        std::string access = h->cam.Doc("/ISAPI/Security/adminAccesses");
        access.replace(access.find("<portNo>554</portNo>"), 20, "<portNo>" + std::to_string(rtspPort) + "</portNo>");
        h->cam.SetDoc("/ISAPI/Security/adminAccesses", access);
        STM_PROFILE p = hiktest::Profile(1, 2, 2, "640x480", "10", 1024);
        EXPECT_EQ(0, h->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(h, &h->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/Streaming/channels/101"},
                 {CAM_PROFILE_LIVE, "/Streaming/channels/102"},
                 {CAM_PROFILE_MOBILE, "/Streaming/channels/102"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Hikvision, HikvisionRow());
