// The Dahua driver's row of the conformance table: the camera's Network table and device type
// as static files for the connection test on both transports, and the RTSP scheme of the
// channel's three streams with the port of the camera's RTSP table.
#include <gtest/gtest.h>
#include <json/json.h>

#include "conformance.h"
#include "encodetest.h"

namespace {

// The camera model of the stream settings with the driver that talks to it.
struct DahuaCamera {
    EncodeRig r;
};

owtest::ConformanceRow DahuaRow()
{
    owtest::ConformanceRow row;
    row.maker = "Dahua";
    std::string network;
    {
        owtest::FakeDevice dev;
        network = owtest::DahuaModel(dev, "dahua/single.json").CgiText("Network");
    }
    EXPECT_NE(std::string::npos, network.find("table.Network.Hostname=IPC\r\n"));
    row.connectionFiles = {{"cgi-bin/configManager.cgi", network},
                           {"cgi-bin/magicBox.cgi", "type=IPC-HDW2431T\r\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.transports = {"", "GET_BY_CURL"};
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<DAHUAAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                          DeviceCap({{"api", "dahua"}, {"api_specific", c.apiSpecific}}), false);
    };
    row.model = "IPC-HDW2431T";
    // Only these three queries play; another subtype or channel is "404 Not Found".
    row.mounts = {"/cam/realmonitor?channel=1&subtype=0", "/cam/realmonitor?channel=1&subtype=1",
                  "/cam/realmonitor?channel=1&subtype=2"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<DahuaCamera>();
        EncodeRig& r = camera->r;
        r.cam.ServeEncodeCaps();
        Json::Value rtsp = r.cam.Table("RTSP");
        rtsp["Port"] = rtspPort;
        r.cam.SetTable("RTSP", rtsp);
        // The streams the driver reports: main, sub and third.
        EXPECT_EQ(0, r.api.GetStmSettings());
        for (int stmNo = 1; stmNo <= 3; ++stmNo) {
            EXPECT_EQ(1u, r.api.Sections().count("stream_" + std::to_string(stmNo))) << stmNo;
        }
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.RecStm = ProfileStream(1, "1280x720", "20", 1024);
        p.LiveStm = ProfileStream(2, "704x480", "10", 512);
        p.MobileStm = ProfileStream(3, "1280x720", "10", 1024);
        EXPECT_EQ(0, r.api.SetStmProfile(p));
        // The path and port of a stream number are those of its profile.
        for (int stmNo = 1; stmNo <= 3; ++stmNo) {
            std::string path;
            int port = 0;
            EXPECT_EQ(0, r.api.GetStmPathPort(path, port, stmNo));
            EXPECT_EQ("/cam/realmonitor?channel=1&subtype=" + std::to_string(stmNo - 1), path);
            EXPECT_EQ(rtspPort, port);
        }
        return std::shared_ptr<DeviceAPI>(camera, &r.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/cam/realmonitor?channel=1&subtype=0"},
                 {CAM_PROFILE_LIVE, "/cam/realmonitor?channel=1&subtype=1"},
                 {CAM_PROFILE_MOBILE, "/cam/realmonitor?channel=1&subtype=2"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Dahua, DahuaRow());
