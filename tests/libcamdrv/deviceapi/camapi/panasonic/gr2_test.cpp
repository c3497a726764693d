// The group-2 driver: settings page, lens, presets, motion window, JPEG quality and paths.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasonicgr2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using Gr2Rig = owtest::DriverRig<PanasonicGr2API>;
using Gr2Cap = std::map<std::string, std::string>;

void Gr2Serve(Gr2Rig& rig)
{
    rig.dev.On("GET", "/cgi-bin/getdata").Reply(FakeReply::Ok(rig.Fixture("panasonic/gr2_getdata.txt")));
    rig.dev.On("GET", "/cgi-bin/getuid").Reply(FakeReply::Ok("UID=a1b2c3\n"));
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
}

TEST(PanaGr2, ModelLensAndPresets)
{
    Gr2Rig rig(Gr2Cap{{"pan", "yes"}, {"tilt", "yes"}, {"preset", "16"}});
    Gr2Serve(rig);
    std::string model;
    EXPECT_EQ(0, rig.api.GetModel(model));
    EXPECT_EQ("BB-HCM381", model);
    std::string value;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.GetParam("EMPTY", value));
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.GetParam("NOPE", value));
    EXPECT_EQ(0, rig.api.TestConn());
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.LensPTZ(9, 3));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.LensPTZ(5, 3));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.LensPTZ(34, 3));
    EXPECT_EQ(0, rig.api.LensPreset(12, ""));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.LensPreset(17, ""));
    EXPECT_EQ(0, rig.api.DelPreset(1, ""));
    EXPECT_EQ(0, rig.api.SetPreset(3, "korv3 gate"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(3, "korv4"));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/camctrl?pan=0&tilt=-2", "GET /cgi-bin/camctrl?preset=12",
                                        "GET /cgi-bin/camposiset?presetdel=1", "GET /cgi-bin/camposiset?presetdel=3",
                                        "GET /cgi-bin/camposiset?presetset=3",
                                        "GET /cgi-bin/set_preposi?preno=3&preposiid_display=1&preposiid=korv3%20gate"}),
              rig.Targets());

    Gr2Rig none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.SetPreset(1, "korv1"));
    none.dev.OnPrefix("GET", "/cgi-bin/camposiset").Reply(FakeReply::Status(500, ""));
    Gr2Rig failed(Gr2Cap{{"preset", "4"}});
    failed.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Status(500, ""));
    EXPECT_NE(0, failed.api.SetPreset(2, "korv2"));
    EXPECT_EQ(1u, failed.Targets().size());
}

TEST(PanaGr2, MotionAndJpeg)
{
    const std::string window = "/cgi-bin/set_vmdarea?area1_ulx=0&area1_uly=56&area1_brx=638&area1_bry=438"
                               "&area1_state=enable";
    Gr2Rig rig;
    Gr2Serve(rig);
    EXPECT_EQ(0, rig.api.SetMotion(0));
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "50"}}));
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "80"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetMDParam({{3, "80"}}));
    EXPECT_EQ(0, rig.api.SetStream("VGA", "15", "4"));
    EXPECT_EQ(0, rig.api.SetLiveStream("QVGA", "5", "5"));
    EXPECT_EQ(0, rig.api.SetStream("", "10", ""));
    const std::string read = "GET /cgi-bin/getdata";
    EXPECT_EQ((std::vector<std::string>{"GET " + window + "&preno=1", read, read,
                                        "GET " + window + "&area_sens=high1&preno=1", read, read,
                                        "GET /cgi-bin/set_jpeg?jpeg_quality=0", read}),
              rig.Targets());

    rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    rig.dev.ClearRequests();
    std::string path;
    int port = 0;
    EXPECT_EQ(0, rig.api.GetPathPort(path, port));
    EXPECT_EQ("cgi-bin/jpeg?connect=start&framerate=10&resolution=640&UID=a1b2c3&ch=1", path);
    EXPECT_EQ(rig.dev.Port(), port);
    EXPECT_EQ(0, rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("cgi-bin/jpeg?connect=start&framerate=5&resolution=320&UID=a1b2c3&ch=1", path);
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/getuid?FILE=2&vcodec=jpeg&ch=1",
                                        "GET /cgi-bin/getuid?FILE=2&vcodec=jpeg&ch=1"}),
              rig.Targets());
    int method = 0;
    rig.api.SetShotReso("QVGA");
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, method, 0));
    EXPECT_EQ("/cgi-bin/camera?resolution=320", path);
    EXPECT_EQ(1, method);

    rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    path = "untouched";
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
    EXPECT_EQ("untouched", path);
}

}  // namespace
