// The AXIS parameter-CGI drivers (generation-3 cameras and video servers, generation-5 video
// servers): the four parameter members, the connection test, the model, the restart and the
// key-frame interval, on the VAPIX camera model.
#include "axispcrig.h"
#include "logcapture.h"

namespace {

using axistest::ParamCgiRig;
using axistest::V3Rig;
using axistest::V3SRig;
using axistest::V5SRig;

const char* const kList = "GET /axis-cgi/admin/param.cgi?action=list&group=";

template <typename Driver>
void CheckParamMembers(const char* fixture)
{
    SCOPED_TRACE(fixture);
    ParamCgiRig<Driver> a(fixture);
    std::string value = "kept";
    EXPECT_EQ(0, a.rig.api.GetParam("Brand.ProdNbr", value));
    EXPECT_EQ(a.cam.Param("root.Brand.ProdNbr"), value);
    value = "kept";
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, a.rig.api.GetParam("root.Brand.NoSuchKey", value));
    EXPECT_EQ("kept", value);

    // One update, pairs in ascending key order, whatever the caller's order of insertion.
    std::map<std::string, std::string> params;
    params["root.Image.I0.Stream.FPS"] = "12";
    params["root.Image.I0.Appearance.Resolution"] = "CIF";
    EXPECT_EQ(0, a.rig.api.SetParams(params));
    // A value with a blank reaches the camera whole.
    EXPECT_EQ(0, a.rig.api.SetParam("root.Time.NTP.Server", "a b"));
    EXPECT_EQ("a b", a.cam.Param("root.Time.NTP.Server"));
    // A name the camera refuses: its error line is not "OK".
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, a.rig.api.SetParam("root.Image.I0.NoSuchKey", "1"));

    std::map<std::string, std::string> group{{"root.Image.I0.Stream.FPS", ""},
                                             {"root.Image.I0.Appearance.Resolution", ""},
                                             {"root.Image.I0.Missing", "old"}};
    EXPECT_EQ(0, a.rig.api.GetParams("Image.I0", group));
    EXPECT_EQ("12", group["root.Image.I0.Stream.FPS"]);
    EXPECT_EQ("CIF", group["root.Image.I0.Appearance.Resolution"]);
    EXPECT_EQ("old", group["root.Image.I0.Missing"]);

    EXPECT_EQ((std::vector<std::string>{
                  std::string(kList) + "Brand.ProdNbr",
                  std::string(kList) + "root.Brand.NoSuchKey",
                  "GET /axis-cgi/admin/param.cgi?action=update&root.Image.I0.Appearance.Resolution=CIF"
                  "&root.Image.I0.Stream.FPS=12",
                  "GET /axis-cgi/admin/param.cgi?action=update&root.Time.NTP.Server=a%20b",
                  "GET /axis-cgi/admin/param.cgi?action=update&root.Image.I0.NoSuchKey=1",
                  std::string(kList) + "Image.I0",
              }),
              a.rig.Targets());
}

TEST(AxisParamCgi, FourParameterMembersOnEachClass)
{
    CheckParamMembers<AXISAPI_V3>("gen3camera.params");
    CheckParamMembers<AXISAPI_V3S>("gen3server.params");
    CheckParamMembers<AXISAPI_V5S>("gen5server.params");
}

TEST(AxisParamCgi, MissingGroupKeysAreLoggedByTheGeneration3ClassesOnly)
{
    for (int gen = 0; gen < 3; ++gen) {
        owtest::LogCapture log;
        std::map<std::string, std::string> group{{"root.Image.I0.Missing", ""}};
        if (gen == 0) {
            V3Rig a("gen3camera.params");
            EXPECT_EQ(0, a.rig.api.GetParams("Image.I0", group));
        } else if (gen == 1) {
            V3SRig a("gen3server.params");
            EXPECT_EQ(0, a.rig.api.GetParams("Image.I0", group));
        } else {
            V5SRig a("gen5server.params");
            EXPECT_EQ(0, a.rig.api.GetParams("Image.I0", group));
        }
        bool logged = false;
        for (const OWLogRecord& r : log.Records()) {
            if (r.message == "[root.Image.I0.Missing] not found.\n") {
                logged = true;
                EXPECT_EQ("GetParams", r.func);
                EXPECT_EQ(gen == 0 ? "camapi-axis-v3.cpp" : "camapi-axis-v3s.cpp", r.file.substr(r.file.rfind('/') + 1));
            }
        }
        EXPECT_EQ(gen != 2, logged) << gen;
    }
}

TEST(AxisParamCgi, ConnectionModelRestartAndKeyFrameInterval)
{
    V3Rig v3("gen3camera.params");
    EXPECT_EQ(0, v3.rig.api.TestConn());
    std::string model = "kept";
    EXPECT_EQ(0, v3.rig.api.GetModel(model));
    EXPECT_EQ("213 PTZ", model);
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, v3.rig.api.RestartCam());
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, v3.rig.api.SetKeyFrameInterval(50));
    EXPECT_EQ((std::vector<std::string>{"GET /axis-cgi/admin/param.cgi?action=list", std::string(kList) + "Brand.ProdNbr"}),
              v3.rig.Targets());

    V3SRig v3s("gen3server.params");
    v3s.cam.Remove("root.Brand.ProdNbr");
    model = "kept";
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, v3s.rig.api.GetModel(model));
    EXPECT_EQ("kept", model);
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, v3s.rig.api.RestartCam());
    EXPECT_EQ(0, v3s.rig.api.SetKeyFrameInterval(0));

    V5SRig v5s("gen5server.params");
    EXPECT_EQ(0, v5s.rig.api.RestartCam());
    EXPECT_EQ(1, v5s.cam.Restarts());
    EXPECT_EQ(std::vector<int64_t>{}, v5s.rig.clock.Sleeps());  // no wait for the camera
    v5s.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, v5s.rig.api.TestConn());
    v5s.rig.dev.Stop();
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, v5s.rig.api.TestConn());
}

// Per fixture: each setter once, then again with the same input; the second round sends no
// update, and no update ever names what the camera did not list (only added motion windows
// are new names).
template <typename Driver>
void CheckRepeatSendsNothing(const char* fixture, const std::map<std::string, std::string>& cap, const char* channel,
                             const STM_PROFILE& profile, uint32_t camMask)
{
    SCOPED_TRACE(fixture);
    ParamCgiRig<Driver> a(fixture, cap, channel);
    DevParamProfile cam;
    cam.ParamMask = camMask;
    cam.NtpServer = "ntp.example.net";
    cam.Mirror = true;
    cam.Rotation = 1;
    cam.OsdEnabled = true;
    cam.OsdItems = 0x3;
    cam.OsdPosition = 1;
    cam.ExposureControl = 2;
    cam.ExposureMode = 2;
    const std::map<int, std::string> md{{1, "60"}, {4, "25"}, {8, "70"}};
    for (int round = 0; round < 2; ++round) {
        a.rig.dev.ClearRequests();
        STM_PROFILE p = profile;
        EXPECT_EQ(0, a.rig.api.SetStmProfile(p)) << round;
        EXPECT_EQ(0, a.rig.api.SetCamParam(cam)) << round;
        EXPECT_EQ(0, a.rig.api.SetMotion(0)) << round;
        EXPECT_EQ(0, a.rig.api.SetMDParam(md)) << round;
        EXPECT_TRUE(a.cam.Refused().empty()) << round;
        for (const std::string& name : a.NewNames()) {
            EXPECT_EQ(0u, name.find("root.Motion.M")) << name;
        }
        if (round == 0) {
            EXPECT_FALSE(a.Writes().empty());
        } else {
            EXPECT_TRUE(a.Writes().empty()) << a.Writes().front();
        }
    }
}

STM_PROFILE PcProfile(int vdo, int stm, const char* reso, const char* fps, int ctrl, const char* quality, int cbr)
{
    STM_PROFILE p;
    p.VdoType = vdo;
    p.StmType = stm;
    p.RecStm.Reso = reso;
    p.RecStm.Fps = fps;
    p.RecStm.BitrateCtrl = ctrl;
    p.RecStm.Quality = quality;
    p.RecStm.Cbr = cbr;
    return p;
}

TEST(AxisParamCgi, PerFixtureARepeatedSetterSendsNoUpdate)
{
    CheckRepeatSendsNothing<AXISAPI_V3>("gen3camera.params", {{"pan", "yes"}, {"video_rotation", "0,90"}}, "1",
                                        PcProfile(2, 1, "640x480", "25", 2, "", 2000), 0x7f);
    CheckRepeatSendsNothing<AXISAPI_V3S>("gen3server.params", {{"pan", "yes"}, {"channel_list", "1,2,3,4"}}, "2",
                                         PcProfile(2, 1, "CIF", "12", 1, "4", 0), 0x01 | 0x02 | 0x20 | 0x40);
    CheckRepeatSendsNothing<AXISAPI_V5S>(
        "gen5server.params",
        {{"api_specific", "SET_MJPEG_STM_PROFILE"}, {"channel_list", "1,2,3,4"}, {"video_rotation", "0,90"}}, "3",
        PcProfile(1, 2, "CIF", "6", 1, "2", 0), 0x7f);
}

}  // namespace
