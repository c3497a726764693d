// The AVIPC rows of the conformance table: the connection test over Digest and the stream paths
// of both generations played on the RTSP server.
#include <gtest/gtest.h>

#include "avipcrig.h"
#include "conformance.h"
#include "deviceapi/camapi/avipc/avipcapi.h"
#include "deviceapi/camapi/avipc/avipcv2api.h"

namespace {

template <typename Driver>
std::unique_ptr<DeviceAPI> AvipcDriverAt(const owtest::ConformanceConn& c, const std::string& api)
{
    return std::make_unique<Driver>("127.0.0.1", c.port, c.user, c.password, "1", DeviceCap({{"api", api}}));
}

owtest::ConformanceRow AvipcRow()
{
    owtest::ConformanceRow row;
    row.maker = "Avipc";
    row.connectionFiles = {{"cgi-bin/admin/param.cgi", "root.Brand.ProdNbr=IP7137\r\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) { return AvipcDriverAt<AVIPCAPI>(c, "avipc"); };
    row.mounts = {"/mpeg4/1/media.amp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<avipctest::AvipcCam<AVIPCAPI>>("avipc1.params");
        camera->cam.Set("Network.RTSP.Port", std::to_string(rtspPort));
        camera->rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
        EXPECT_EQ(0, camera->rig.api.SetStream("640x480", "15", "3"));
        EXPECT_EQ(0, camera->rig.api.SetLiveStream("320x240", "15", "3"));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/mpeg4/1/media.amp?resolution=640x480"},
                 {CAM_PROFILE_LIVE, "/mpeg4/1/media.amp?resolution=320x240"}};
    return row;
}

owtest::ConformanceRow AvipcV2Row()
{
    owtest::ConformanceRow row;
    row.maker = "AvipcV2";
    row.connectionFiles = {{"cgi-bin/admin/param.cgi", "root.Brand.ProdNbr=IP8161\r\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) { return AvipcDriverAt<AVIPCAPI_V2>(c, "avipcv2"); };
    row.mounts = {"/h264/1/media.amp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<avipctest::AvipcCam<AVIPCAPI_V2>>("avipc2.params");
        camera->cam.Set("Network.RTSP.Port", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1280x1024", "15", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "640x480", "10", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/h264/1/media.amp?resolution=sxga"},
                 {CAM_PROFILE_LIVE, "/h264/1/media.amp?resolution=vga"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Avipc, AvipcRow());
OW_CONFORMANCE_ROW(AvipcV2, AvipcV2Row());
