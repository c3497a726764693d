// The LevelOne rows of the conformance table: groups 1, 2 and 4.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/levelone/levelonegr1api.h"
#include "deviceapi/camapi/levelone/levelonegr2api.h"
#include "gr4rig.h"

namespace {

// A camera model with the driver that talks to it, kept alive together.
template <typename Driver, typename Model>
struct LevelOneConfCamera {
    explicit LevelOneConfCamera(const std::map<std::string, std::string>& section) : rig(section), cam(rig.dev) {}
    owtest::DriverRig<Driver> rig;
    Model cam;
};

std::map<std::string, std::string> LevelOneConfSection(const std::string& api, const std::string& flags)
{
    return {{"api", api}, {"vendor", "LevelOne"}, {"model", "FCS"}, {"api_specific", flags}};
}

owtest::ConformanceRow LevelOneGr1Row()
{
    owtest::ConformanceRow row;
    row.maker = "LevelOneGr1";
    row.connectionFiles = {{"adm/get_group.cgi", "model=FCS-1010\n"}};
    row.protectedFolder = "/adm/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<LevelOneGr1API>("127.0.0.1", c.port, c.user, c.password, "1",
                                                DeviceCap(LevelOneConfSection("level1gr1", c.apiSpecific)));
    };
    row.mounts = {"/img/media.sav"};
    row.camera = [](int rtspPort) {
        using Camera = LevelOneConfCamera<LevelOneGr1API, owtest::LevelOneGr1Model>;
        auto camera = std::make_shared<Camera>(LevelOneConfSection("level1gr1", ""));
        camera->cam.Load(camera->rig.Fixture("levelone/gr1.params"));
        camera->cam.Set("RTSP_RTP.rtsp_port", std::to_string(rtspPort));
        STM_PROFILE p = owtest::DriverRig<LevelOneGr1API>::Profile(VDO_TYPE_H264, "640x480", "30", "3");
        p.StmType = STM_TYPE_RTSP;
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/img/media.sav"}, {CAM_PROFILE_LIVE, "/img/media.sav"}};
    return row;
}

owtest::ConformanceRow LevelOneGr2Row()
{
    owtest::ConformanceRow row;
    row.maker = "LevelOneGr2";
    row.connectionFiles = {{"cgi-bin/admin/param", "root.Brand.ProdNbr=FCS-1040\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<LevelOneGr2API>("127.0.0.1", c.port, c.user, c.password, "1",
                                                DeviceCap(LevelOneConfSection("level1gr2", c.apiSpecific)));
    };
    row.model = "FCS-1040";
    row.mounts = {"/video.mp4"};
    row.camera = [](int rtspPort) {
        using Camera = LevelOneConfCamera<LevelOneGr2API, owtest::LevelOneGr2Model>;
        auto camera = std::make_shared<Camera>(LevelOneConfSection("level1gr2", ""));
        camera->cam.Load(camera->rig.Fixture("levelone/gr2.params"));
        camera->cam.Set("root.General.Network.RTSP.R0.Port", std::to_string(rtspPort));
        STM_PROFILE p = owtest::DriverRig<LevelOneGr2API>::Profile(VDO_TYPE_MPEG4, "D1", "30", "3");
        p.StmType = STM_TYPE_RTSP;
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/video.mp4"}, {CAM_PROFILE_LIVE, "/video.mp4"}};
    return row;
}

owtest::ConformanceRow LevelOneGr4Row()
{
    owtest::ConformanceRow row;
    row.maker = "LevelOneGr4";
    row.connectionFiles = {{"cgi-bin/admin/param.cgi", "root.Brand.ProdNbr=FCS-5051\nroot.Image.I0.Appearance.Resolution=disable,1080p,vga,disable,disable\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.transports = {"", "SET_WITHOUT_ROOT"};
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<LevelOneGr4API>("127.0.0.1", c.port, c.user, c.password, "1",
                                                DeviceCap(LevelOneConfSection("level1gr4", c.apiSpecific)));
    };
    row.model = "FCS-5051";
    row.mounts = {"/h264", "/h264_2"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<l1test::Gr4Cam>(l1test::Section{{"api_specific", "INDEPEDENT_FPS"}});
        camera->cam.Set("root.Network.RTSP.Port", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1920x1080", "30", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "640x480", "15", 1, 0, "3", 0, 0};
        p.MobileStm = p.LiveStm;
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/h264"}, {CAM_PROFILE_LIVE, "/h264_2"}, {CAM_PROFILE_MOBILE, "/h264_2"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(LevelOneGr1, LevelOneGr1Row());
OW_CONFORMANCE_ROW(LevelOneGr2, LevelOneGr2Row());
OW_CONFORMANCE_ROW(LevelOneGr4, LevelOneGr4Row());
