// The AirLive rows of the conformance table: the connection test over Digest and the stream
// paths played on the RTSP server, for the parameter-CGI generations and the GEN2 cameras.
#include <gtest/gtest.h>

#include "airliverig.h"
#include "conformance.h"
#include "deviceapi/camapi/airlive/airlivegen2api.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"
#include "deviceapi/camapi/airlive/airlivev3api.h"

namespace {

owtest::ConformanceRow AirliveV3Row()
{
    owtest::ConformanceRow row;
    row.maker = "AirliveV3";
    row.connectionFiles = {{"cgi-bin/admin/param.cgi", "root.Brand.ProdNbr=CamPro\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<AIRLIVEAPI_V3>("127.0.0.1", c.port, c.user, c.password, "1",
                                               DeviceCap(std::map<std::string, std::string>{{"api", "airlivev3"}}));
    };
    row.mounts = {"/media.amp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<airlivetest::AirliveCam<AIRLIVEAPI_V3>>("v3.params");
        camera->cam.Set("Network.RTSP.Port", std::to_string(rtspPort));
        STM_PROFILE p = airlivetest::AirliveProfile(VDO_TYPE_H264, "1280x1024", "15", "3", "640x480", "10", "3");
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/media.amp?videocodec=h264&resolution=sxga"},
                 {CAM_PROFILE_LIVE, "/media.amp?videocodec=h264&resolution=vga"}};
    return row;
}

owtest::ConformanceRow AirliveV2Row()
{
    owtest::ConformanceRow row;
    row.maker = "AirliveV2";
    row.connectionFiles = {{"cgi-bin/admin/param.cgi", "root.Brand.ProdNbr=WN-200HD\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<AIRLIVEAPI_V2>("127.0.0.1", c.port, c.user, c.password, "1",
                                               DeviceCap(std::map<std::string, std::string>{{"api", "airlivev2"}}));
    };
    row.mounts = {"/media.amp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<airlivetest::AirliveCam<AIRLIVEAPI_V2>>("v2plain.params",
                                                                             std::map<std::string, std::string>{{"model", "WN-200HD"}});
        camera->cam.Set("Network.RTSP.Port", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1280x720", "25", 1, 0, "3", 0, 0};
        p.LiveStm = {1, "640x352", "15", 1, 0, "3", 0, 0};
        p.MobileStm = {1, "320x176", "5", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/media.amp?streamprofile=Profile1"},
                 {CAM_PROFILE_LIVE, "/media.amp?streamprofile=Profile2"},
                 {CAM_PROFILE_MOBILE, "/media.amp?streamprofile=Profile3"}};
    return row;
}

owtest::ConformanceRow AirliveGen2Row()
{
    owtest::ConformanceRow row;
    row.maker = "AirliveGen2";
    row.connectionFiles = {{"cgi-bin/jpg/image.cgi", "JPEG"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<AIRLIVEAPI_GEN2>("127.0.0.1", c.port, c.user, c.password, "1",
                                                 DeviceCap(std::map<std::string, std::string>{{"api", "airlivegen2"}}));
    };
    row.mounts = {"/media/media.amp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<airlivetest::AirliveCam<AIRLIVEAPI_GEN2>>(
            "gen2mpeg4.params", std::map<std::string, std::string>{{"api_specific", "mpeg4_stm"}},
            airlivetest::AirliveGen2Dialect());
        camera->cam.Set("Network.RTSP.Port", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.VideoMode = "1.3Mega";
        p.RecStm = {1, "640x360", "15", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/media/media.amp?streamprofile=Profile6"},
                 {CAM_PROFILE_LIVE, "/media/media.amp?streamprofile=Profile6"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(AirliveV3, AirliveV3Row());
OW_CONFORMANCE_ROW(AirliveV2, AirliveV2Row());
OW_CONFORMANCE_ROW(AirliveGen2, AirliveGen2Row());
