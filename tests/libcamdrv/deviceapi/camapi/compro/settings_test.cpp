// Compro motion, audio and camera settings: reads first, writes of what differs only, the
// waits, and recorder values outside the tables refused before any write.
#include <gtest/gtest.h>

#include "comprorig.h"

namespace {

using owtest::FakeReply;
using ComproPlainRig = owtest::DriverRig<COMPROAPI>;

const char* const kListHttp = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=HttpServer";
const char* const kListMotion = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=MotionDetect&Region=0";
const char* const kTrigger =
    "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Event&EventTrigger=motion_detection0&EventAction=httpNotify";

void ComproMotionCamera(ComproPlainRig& rig, const std::string& url, const std::string& motionFixture)
{
    rig.dev.On("GET", "/cgi-bin/view/list_param.cgi").WithQuery("Group", "HttpServer").Reply(FakeReply::Ok(url));
    rig.dev.On("GET", "/cgi-bin/view/list_param.cgi")
        .WithQuery("Group", "MotionDetect")
        .Reply(FakeReply::Ok(rig.Fixture(motionFixture)));
    rig.dev.On("GET", "/cgi-bin/admin/param.cgi").Reply(FakeReply::Ok("OK\r\n"));
}

TEST(ComproSettings, MotionSetsTheNotificationWindowAndTrigger)
{
    struct Case {
        const char* name;
        std::string url;
        const char* motion;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"a prepared camera", "HttpServer.URL=http://127.0.0.1\n", "compro/motion_window.txt",
         {kListHttp, kListMotion, kTrigger}, {3000000}},
        {"a fresh camera", "", "compro/motion_unset.txt",
         {kListHttp, "GET /cgi-bin/admin/param.cgi?Action=Update&Group=HttpServer&Url=http://127.0.0.1", kListMotion,
          "GET /cgi-bin/admin/param.cgi?Action=Update&Group=MotionDetect&Region=0&Sensitivity=5&x0=0&x1=100&y0=0&y1=100",
          kTrigger},
         {3000000, 3000000, 3000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproPlainRig rig;
        ComproMotionCamera(rig, c.url, c.motion);
        EXPECT_EQ(0, rig.api.SetMotion(0));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
}

TEST(ComproSettings, MotionSensitivityLevels)
{
    struct Case {
        const char* name;
        std::map<int, std::string> params;
        int ret;
        std::string write;
    };
    const std::string prefix = "GET /cgi-bin/admin/param.cgi?Action=Update&Group=MotionDetect&Region=0&Sensitivity=";
    const Case cases[] = {
        {"50 is level 3, as the camera holds", {{1, "50"}}, 0, ""},
        {"0 is level 1", {{1, "0"}}, 0, prefix + "1&x0=10&x1=60&y0=20&y1=70"},
        {"100 is level 5", {{1, "100"}}, 0, prefix + "5&x0=10&x1=60&y0=20&y1=70"},
        {"a negative level sends nothing", {{1, "-1"}}, 0, ""},
        {"no sensitivity", {{2, "50"}}, RET_CAMAPI_INVALID_PARAM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproPlainRig rig;
        ComproMotionCamera(rig, "", "compro/motion_window.txt");
        EXPECT_EQ(c.ret, rig.api.SetMDParam(c.params));
        std::vector<std::string> expected;
        if (c.ret == 0) {
            expected.push_back(kListMotion);
        }
        if (!c.write.empty()) {
            expected.push_back(c.write);
        }
        EXPECT_EQ(expected, rig.Targets());
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
}

TEST(ComproSettings, AudioIsSwitchedOnWithItsCodecOnTheProfilesStreams)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        int type;
        std::string listing;
        int ret;
        std::vector<std::string> writes;
    };
    const std::map<std::string, std::string> typed{
        {"api", "compro"}, {"audio_format", "G711,AAC"}, {"api_specific", "SET_AUDIO_TYPE"}};
    const std::string update = "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Audio&Stream=S1&";
    const Case cases[] = {
        {"no audio capability", {{"api", "compro"}}, 2, "S1.Audio.Enable=NO\n", 0, {}},
        {"codec and switch as wanted", typed, 2, "S1.Audio.Enable=YES\nS1.Audio.Codec=G.711\n", 0, {}},
        {"another codec", typed, 2, "S1.Audio.Enable=YES\nS1.Audio.Codec=AAC\n", 0, {update + "Codec=G.711"}},
        {"switched off", typed, 4, "S1.Audio.Enable=NO\nS1.Audio.Codec=AAC\n", 0, {update + "Enable=YES"}},
        {"a codec outside the table", typed, 1, "S1.Audio.Enable=NO\n", RET_CAMAPI_INVALID_PARAM, {}},
        {"without the codec quirk", {{"api", "compro"}, {"audio_format", "G711"}}, 1, "S1.Audio.Enable=NO\n", 0,
         {update + "Enable=YES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproPlainRig rig(c.cap);
        rig.dev.On("GET", "/cgi-bin/view/list_param.cgi").Reply(FakeReply::Ok(c.listing));
        rig.dev.On("GET", "/cgi-bin/admin/param.cgi").Reply(FakeReply::Ok("OK\r\n"));
        STM_PROFILE p = ComproPlainRig::Profile(VDO_TYPE_H264, "", "", "", 1);
        p.StmType = STM_TYPE_RTSP;
        p.LiveStm.StmNo = 1;
        p.MobileStm.StmNo = 1;
        rig.api.SaveStmProfileParams(p);
        EXPECT_EQ(c.ret, rig.api.SetAudio(c.type));
        std::vector<std::string> writes;
        for (const std::string& t : rig.Targets()) {
            if (t.find("/admin/") != std::string::npos) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(c.writes, writes);
        EXPECT_EQ(c.writes.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{25000000}, rig.clock.Sleeps());
    }
}

TEST(ComproSettings, RotationAndInfraredFollowTheMask)
{
    struct Case {
        const char* name;
        uint32_t mask;
        bool flip;
        int mode;
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"a flipped picture is rotation 0", CAM_PARAM_FLIP, true, 0, 0,
         {"GET /cgi-bin/view/cammove.cgi?imagerotation=0"}},
        {"an unflipped picture, as the camera holds", CAM_PARAM_FLIP, false, 0, 0, {}},
        {"night is IR on", CAM_PARAM_EXPOSURE_MODE, false, 2, 0, {"GET /cgi-bin/view/cammove.cgi?IR=on"}},
        {"auto, as the camera holds", CAM_PARAM_EXPOSURE_MODE, false, 0, 0, {}},
        {"a schedule is outside the table", CAM_PARAM_EXPOSURE_MODE, false, 3, RET_CAMAPI_INVALID_PARAM, {}},
        {"nothing asked", 0, true, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproPlainRig rig;
        rig.dev.On("GET", "/cgi-bin/view/cammove.cgi")
            .WithQuery("query", "currentStatus")
            .Reply(FakeReply::Ok(rig.Fixture("compro/currentstatus.txt")));
        rig.dev.On("GET", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Ok("OK\r\n"));
        DevParamProfile p;
        p.ParamMask = c.mask;
        p.Flip = c.flip;
        p.ExposureMode = c.mode;
        EXPECT_EQ(c.ret, rig.api.SetCamParam(p));
        std::vector<std::string> writes;
        for (const std::string& t : rig.Targets()) {
            if (t.find("currentStatus") == std::string::npos) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(c.writes, writes);
    }
    // A failed rotation write leaves the infrared mode alone.
    ComproPlainRig rig;
    rig.dev.On("GET", "/cgi-bin/view/cammove.cgi")
        .WithQuery("query", "currentStatus")
        .Reply(FakeReply::Ok(rig.Fixture("compro/currentstatus.txt")));
    rig.dev.On("GET", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Status(401));
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_FLIP | CAM_PARAM_EXPOSURE_MODE;
    p.Flip = true;
    p.ExposureMode = 2;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetCamParam(p));
    EXPECT_EQ(2u, rig.Targets().size());
}

}  // namespace
