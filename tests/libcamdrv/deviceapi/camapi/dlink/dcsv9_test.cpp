// DCS interface 1 on the model's DCS mode: the video form, paths, pan/tilt steps, connection.
#include "deviceapi/camapi/dlink/dlinkdcsv9api.h"
#include "dlinktest.h"

namespace {

using Dcs1 = dlinktest::Camera<DLinkDCSV9API>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

const char kDcs1Pages[] = "dcsv9.pages";

TEST(DLinkDcsV9, VideoFormPostsTheWholeForm)
{
    struct Row {
        const char* reso;
        const char* fps;
        const char* quality;
        const char* body;  // "" for none
    } rows[] = {
        {"640x480", "15", "3",
         "/NULLCAM.HTM BrightnessControl=5&CompressionRate=2&ConfigVideo=Save&ContrastControl=5&FrameRate=15&"
         "FrameRateSel=15&LightFrequency=0&SaturationControl=5&VideoResolution=2&VideoResolutionSel=2"},
        {"320x240", "30", "3", ""},
        {"", "10", "", 
         "/NULLCAM.HTM BrightnessControl=5&CompressionRate=2&ConfigVideo=Save&ContrastControl=5&FrameRate=10&"
         "FrameRateSel=10&LightFrequency=0&SaturationControl=5&VideoResolution=1"},
        {"1280x720", "", "",
         "/NULLCAM.HTM BrightnessControl=5&CompressionRate=2&ConfigVideo=Save&ContrastControl=5&FrameRate=30&"
         "LightFrequency=0&SaturationControl=5&VideoResolution=&VideoResolutionSel="},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reso);
        Dcs1 c(kDcs1Pages, Cap(""));
        EXPECT_EQ(0, c.rig.api.SetStream(r.reso, r.fps, r.quality));
        EXPECT_EQ(r.body[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.body}, c.PostBodies());
        EXPECT_EQ(r.body[0] == '\0' ? 0u : 1u, c.rig.clock.Sleeps().size());
        if (r.body[0] != '\0' && r.reso != std::string("1280x720")) {
            EXPECT_EQ(0, c.rig.api.SetLiveStream(r.reso, r.fps, r.quality));
            EXPECT_EQ(1u, c.PostBodies().size());  // the camera holds the values now
        }
    }
    // A form answered with a page the client cannot read was taken all the same.
    Dcs1 u(kDcs1Pages, Cap(""));
    u.cam.Answer("/NULLCAM.HTM", owtest::FakeReply::Status(302).Header("Location", "/setup.htm"));
    EXPECT_EQ(0, u.rig.api.SetStream("640x480", "", ""));
    EXPECT_EQ((std::vector<int64_t>{3000000}), u.rig.clock.Sleeps());
    // A page without one of the keys: nothing posted.
    Dcs1 m(kDcs1Pages, Cap(""));
    m.cam.Remove("/image.cgi", "LightFrequency");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, m.rig.api.SetStream("640x480", "15", "3"));
    EXPECT_TRUE(m.PostBodies().empty());
    // A refused form: the failure, no wait.
    Dcs1 f(kDcs1Pages, Cap(""));
    f.cam.Answer("/NULLCAM.HTM", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.SetStream("640x480", "15", "3"));
    EXPECT_TRUE(f.rig.clock.Sleeps().empty());
}

TEST(DLinkDcsV9, PathsPanTiltConnection)
{
    Dcs1 c(kDcs1Pages, Cap("", {{"pan", "yes"}, {"tilt", "yes"}, {"home", "yes"}}));
    std::string path = "?";
    int port = 0;
    c.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));
    c.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/mjpeg.cgi", path);
    EXPECT_EQ(c.rig.conn.port, port);
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/image.jpg", path);
    EXPECT_EQ(0u, c.rig.dev.RequestCount());

    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(5, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(33, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(17, 0));
    EXPECT_EQ((std::vector<std::string>{"/pantiltcontrol.cgi PanTiltSingleMove=4",
                                        "/pantiltcontrol.cgi PanTiltSingleMove=3"}),
              c.PostBodies());
    Dcs1 n(kDcs1Pages, Cap(""));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, n.rig.api.LensPTZ(1, 0));

    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("DCS-900", model);
    c.cam.Remove("/common/info.cgi", "model");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.GetModel(model));
    EXPECT_EQ("GET /image.cgi?VideoResolution", c.rig.Targets().at(c.rig.Targets().size() - 3));
}

}  // namespace
