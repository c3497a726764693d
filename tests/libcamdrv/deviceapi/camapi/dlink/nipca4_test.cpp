// NIPCA generation 4: connection, paths, fisheye moves, write results, stream profiles,
// detection, camera parameters and time on the kit's NIPCA camera model.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"
#include "dlinktest.h"

namespace {

using Cam4 = dlinktest::Camera<DLinkNIPCAAPI_V4>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

const char kFisheye[] = "nipca4-fisheye.pages";

TEST(DLinkNipca4, ConnectionModelAndSnapshot)
{
    Cam4 c(kFisheye);
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model = "old";
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("DCS-4622", model);
    c.cam.Remove("/common/info.cgi", "model");
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("DCS-4622", model);  // kept when the page lacks it
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/image/jpeg.cgi", path);
    EXPECT_EQ(c.rig.conn.port, port);
    EXPECT_EQ(1, type);
    EXPECT_EQ((std::vector<std::string>{"GET /config/video.cgi?profileid=1", "GET /common/info.cgi",
                                        "GET /common/info.cgi"}),
              c.rig.Targets());
    c.cam.Answer("/config/video.cgi", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.TestConn());
}

TEST(DLinkNipca4, PathsAnswerFromTheSavedProfileBeforeAnySetting)
{
    struct Row {
        int vdo;
        int stm;
        const char* multi;
        int ret;
        const char* recPath;
        const char* livePath;
        int requests;
    } rows[] = {
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "0", 0, "/video/mjpg.cgi?profileid=1", "/video/mjpg.cgi?profileid=2", 0},
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "3", 0, "/video/mjpg.cgi?profileid=3", "/video/mjpg.cgi?profileid=2", 0},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "0", 0, "/live1.sdp", "/live2.sdp", 4},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "0", RET_CAMAPI_NO_CAPABILITY, "?", "?", 0},
        {VDO_TYPE_H264, STM_TYPE_HTTP, "0", RET_CAMAPI_NO_CAPABILITY, "?", "?", 0},
        {VDO_TYPE_H265, STM_TYPE_RTSP, "0", RET_CAMAPI_NO_CAPABILITY, "?", "?", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.multi) + " " + std::to_string(r.vdo) + "/" + std::to_string(r.stm));
        Cam4 c(kFisheye, Cap("", {{"multi_streams", r.multi}}));
        c.cam.Set("/config/network.cgi", "rtspport", "8554");
        c.rig.api.SaveStmProfileParams(
            Profile(r.vdo, r.stm, Stm(3, "640x640", "10", 1, "3"), Stm(2, "1024x1024", "15", 1, "3")));
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(r.ret, c.rig.api.GetPathPortByProfile(CAM_PROFILE_REC, path, port));
        EXPECT_EQ(r.recPath, path);
        path = "?";
        EXPECT_EQ(r.ret, c.rig.api.GetPathPortByProfile(CAM_PROFILE_LIVE, path, port));
        EXPECT_EQ(r.livePath, path);
        if (r.ret == 0) {
            EXPECT_EQ(r.vdo == VDO_TYPE_MJPEG ? c.rig.conn.port : 8554, port);
        }
        EXPECT_EQ(static_cast<size_t>(r.requests), c.rig.dev.RequestCount());
    }
}

TEST(DLinkNipca4, RtspPathWithoutUrlEntryStillReadsThePort)
{
    Cam4 c(kFisheye, Cap(""));
    c.cam.Remove("/config/rtspurl.cgi?profileid=1", "urlentry");
    c.rig.api.SaveStmProfileParams(Profile(VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "", "", 1, "")));
    std::string path;
    int port = 0;
    EXPECT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/", path);
    EXPECT_EQ(554, port);
    EXPECT_EQ((std::vector<std::string>{"GET /config/rtspurl.cgi?profileid=1", "GET /config/network.cgi"}),
              c.rig.Targets());
}

TEST(DLinkNipca4, FisheyeMoves)
{
    struct Row {
        const char* flags;
        int cmd;
        bool blStop;
        std::vector<std::string> targets;
        int ret;
    } rows[] = {
        {"", 5, false, {"GET /cgi-bin/fisheye.cgi?direction=right_up"}, 0},
        {"CGI_PTZ_V1", 5, false,
         {"GET /cgi-bin/fisheye.cgi?action=pan&direction=right_up&fisheyepanspeed=5&fisheyetiltspeed=5&"
          "fisheyezoomspeed=5"},
         0},
        {"CGI_PTZ_V1", 34, false,
         {"GET /cgi-bin/fisheye.cgi?action=zoom&direction=zoom_in&fisheyepanspeed=5&fisheyetiltspeed=5&"
          "fisheyezoomspeed=5"},
         0},
        {"", 9, false, {"GET /cgi-bin/fisheye.cgi?action=tilt&direction=up"}, 0},
        {"", 2, false, {}, RET_CAMAPI_INVALID_PARAM},
        {"CGI_PTZ_V1", 13, true, {"GET /cgi-bin/fisheye.cgi?direction=stop"}, 0},
        {"", 17, true, {"GET /cgi-bin/fisheye.cgi?action=pan&direction=stop"}, 0},
        {"", 34, true,
         {"GET /cgi-bin/fisheye.cgi?action=zoom&direction=stop", "GET /cgi-bin/fisheye.cgi?getzoom=1"},
         0},
        {"", 33, true, {}, RET_CAMAPI_INVALID_PARAM},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.flags) + " " + std::to_string(r.cmd));
        Cam4 c(kFisheye, Cap(r.flags));
        EXPECT_EQ(r.ret, r.blStop ? c.rig.api.LensPTZStop(r.cmd, 0) : c.rig.api.LensPTZStart(r.cmd, 0));
        EXPECT_EQ(r.targets, c.rig.Targets());
    }
    Cam4 c(kFisheye);
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(33, 0));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/fisheye.cgi?action=gohome"}), c.rig.Targets());
    // A failed zoom stop does not change the result of the zoom read that follows.
    Cam4 f(kFisheye);
    f.cam.Answer("/cgi-bin/fisheye.cgi", owtest::FakeReply::Status(500), 1);
    EXPECT_EQ(0, f.rig.api.LensPTZStop(35, 0));
    EXPECT_EQ(2u, f.rig.dev.RequestCount());
}

TEST(DLinkNipca4, WriteResults)
{
    struct Row {
        const char* flags;
        owtest::FakeReply reply;
        int ret;
    } rows[] = {
        {"", owtest::FakeReply::Ok("Error: bad value"), 0},  // an unexpected reply counts as done
        {"", owtest::FakeReply::Abrupt(), RET_CAMAPI_CONNECT_FAIL},
        {"CGI_NO_RESPONSE", owtest::FakeReply::Abrupt(), 0},
        {"CGI_NO_RESPONSE", owtest::FakeReply::Status(401), RET_CAMAPI_UNAUTHORIZED},
    };
    for (const Row& r : rows) {
        Cam4 c(kFisheye, Cap(r.flags));
        c.cam.Answer("/config/sensor.cgi", r.reply);
        EXPECT_EQ(r.ret, c.rig.api.SetParam("/config/sensor.cgi", "flicker", ""));
        EXPECT_EQ("GET /config/sensor.cgi?flicker=", c.rig.Targets().at(0));
    }
    Cam4 c(kFisheye);
    EXPECT_EQ(0, c.rig.api.SetParams("/config/sensor.cgi", {{"flip", ""}, {"mirror", ""}}));
    EXPECT_EQ((std::vector<std::string>{"GET /config/sensor.cgi"}), c.rig.Targets());
}

}  // namespace
