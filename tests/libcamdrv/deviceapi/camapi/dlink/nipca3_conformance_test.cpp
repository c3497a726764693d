// The NIPCA generation 3 driver's row of the conformance table: the profile page and the
// identity page as static files for the connection test, and the RTSP paths the camera model
// names for its three profiles with the RTSP server's port.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "conformance.h"
#include "nipca3rig.h"
#include "tempdir.h"

namespace {

// The camera model with the driver that talks to it.
struct Nipca3ConformanceCamera {
    owtest::Nipca3Cam c{"dlink/nipca3-plain.txt",
                        owtest::Nipca3Flags("MJPEG_SKIP_BITRATE,MJPEG_SKIP_QUALMODE,QUALITY_SET_TEXT")};
};

// A fixture's camera model on a device of its own.
struct Nipca3ReportCamera {
    explicit Nipca3ReportCamera(const std::string& fixture) : cam(dev, fixture) {}
    owtest::FakeDevice dev;
    owtest::Nipca3Model cam;
};

owtest::ConformanceRow Nipca3Row()
{
    owtest::ConformanceRow row;
    row.maker = "DLinkNipca3";
    row.connectionFiles = {{"config/video.cgi", "codec=H.264\nresolution=1280x720\n"},
                           {"common/info.cgi", "brand=D-Link\nmodel=DCS-2132L\n"}};
    row.protectedFolder = "/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<DLinkNIPCAAPI_V3>("127.0.0.1", c.port, c.user, c.password, "1",
                                                  DeviceCap(owtest::Nipca3Flags(c.apiSpecific)), false);
    };
    row.model = "DCS-2132L";
    row.mounts = {"/live1.sdp", "/live2.sdp", "/live3.sdp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<Nipca3ConformanceCamera>();
        owtest::Nipca3Cam& c = camera->c;
        c.cam.SetValue("/config/network.cgi", "rtspport", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1280x720", "30", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "640x360", "15", 2, 0, "3", 512, 0};
        p.MobileStm = {3, "640x360", "15", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, c.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &c.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/live1.sdp"}, {CAM_PROFILE_LIVE, "/live2.sdp"}, {CAM_PROFILE_MOBILE, "/live3.sdp"}};
    const struct {
        const char* fixture;
        const char* model;
        std::vector<std::string> flags;
    } reports[] = {
        {"dlink/nipca3-plain.txt", "DCS-2132L", {"QUALITY_SET_TEXT", "IO_PORT_STATE_V2"}},
        {"dlink/nipca3-challenge.txt", "DCS-2330L", {"LOGIN_BY_DLINK_AUTH", "GET_SNAPSHOT_WITH_AUTH"}},
        {"dlink/nipca3-dcs935l.txt", "DCS-935L", {"MJPEG_STM2", "QUALITY_V3", "AD_SEN_LIST"}},
        {"dlink/nipca3-stmrule.txt", "DCS-4705E", {"STM_RULE", "REBOOT_CMD_BY_WEB", "SET_GOP_BY_FPS"}},
    };
    for (const auto& r : reports) {
        owtest::ConformanceReport report;
        report.fixture = r.fixture;
        const std::string fixture = r.fixture;
        const std::string model = r.model;
        report.camera = [fixture, model](owtest::TempDir& dir, int& port) {
            dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/D-Link.conf",
                          "[D-Link*" + model + "]\n{BasicSettings}\n\tapi = dlinknipcav3\n\tvendor = D-Link\n"
                          "\tmodel = " + model + "\n\th264 = rtsp\n\tauto_generic = yes\n");
            auto camera = std::make_shared<Nipca3ReportCamera>(fixture);
            port = camera->dev.Port();
            return std::shared_ptr<void>(camera);
        };
        report.vendor = "D-Link";
        report.model = r.model;
        report.api = "dlinknipcav3";
        report.flags = r.flags;
        row.reports.push_back(report);
    }
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(DLinkNipca3, Nipca3Row());
