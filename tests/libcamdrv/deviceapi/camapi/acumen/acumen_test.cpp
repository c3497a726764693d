// The Acumen driver against its camera on the fake device: connection, stream and snapshot
// locations, lens commands by table, presets, motion and audio.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "acumencam.h"
#include "deviceapi/camapi/acumen/acumenapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using AcumenRig = owtest::DriverRig<AcumenAPI>;
using AcumenSection = std::map<std::string, std::string>;

void AcumenSaved(DeviceAPI& api, int vdoType, int stmType, const std::string& reso)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    p.RecStm.Reso = reso;
    p.LiveStm.Reso = "352x240";
    p.MobileStm.Reso = "1920x1080";
    api.SaveStmProfileParams(p);
}

TEST(Acumen, ConnectionAndLocations)
{
    AcumenRig rig;
    owtest::AcumenCam cam(rig.dev);
    EXPECT_EQ(0, rig.api.TestConn());
    struct Case {
        int vdoType;
        int stmType;
        std::string reso;
        int ret;
        std::string path;
    };
    const Case cases[] = {
        {VDO_TYPE_H264, STM_TYPE_RTSP, "720x480", 0, "rtsph264480p"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "1280x720", 0, "rtsph264720p"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "640x480", 0, "rtsph264"},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "352x240", 0, "rtspjpegcif"},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "720x480", RET_CAMAPI_NO_CAPABILITY, "keep"},
        {VDO_TYPE_H264, STM_TYPE_HTTP, "720x480", RET_CAMAPI_NO_CAPABILITY, "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reso);
        AcumenSaved(rig.api, c.vdoType, c.stmType, c.reso);
        std::string path = "keep";
        int port = 1;
        EXPECT_EQ(c.ret, rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.ret == 0 ? 554 : 1, port);
    }
    AcumenSaved(rig.api, VDO_TYPE_H264, STM_TYPE_RTSP, "720x480");
    std::string path;
    int port = 0;
    EXPECT_EQ(0, rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("rtsph264cif", path);
    EXPECT_EQ(0, rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("rtsph2641080p", path);

    struct ShotCase {
        const char* range;
        const char* no;
        std::string path;
    };
    const ShotCase shots[] = {{"0,1,2", "0", "snap480p"}, {"0,1,2", "1", "snapcif"},    {"0,1,2,3", "2", "snap720p"},
                              {"0,1,2,3", "3", "snap480p"}, {"0,1,2", "3", ""}};
    for (const ShotCase& s : shots) {
        SCOPED_TRACE(std::string(s.range) + "/" + s.no);
        cam.Set("profileno_range", s.range);
        cam.Set("profileno", s.no);
        int kind = 0;
        EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 0));
        EXPECT_EQ(s.path, path);
        EXPECT_EQ(int(rig.dev.Port()), port);
        EXPECT_EQ(1, kind);
    }
    EXPECT_EQ("GET /getprofile", rig.Targets().back()) << "keys not asked for in the query";
}

TEST(Acumen, LensCommandsByTable)
{
    struct Case {
        const char* name;
        std::function<int(AcumenAPI&)> call;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"start up-left at level 2", [](AcumenAPI& a) { return a.LensPTZSpeedStart(13, 2, 0); }, 0,
         {"GET /control?rpan=-3&rtilt=3"}},
        {"start without speed: level 3", [](AcumenAPI& a) { return a.LensPTZStart(25, 0); }, 0,
         {"GET /control?rtilt=-4"}},
        {"zoom in", [](AcumenAPI& a) { return a.LensPTZSpeedStart(34, 5, 0); }, 0, {"GET /control?rzoom=-6"}},
        {"focus far", [](AcumenAPI& a) { return a.LensPTZSpeedStart(39, 1, 0); }, 0, {"GET /camera?focus=1"}},
        {"id outside the table: refused", [](AcumenAPI& a) { return a.LensPTZSpeedStart(3, 1, 0); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"stop whatever the id", [](AcumenAPI& a) { return a.LensPTZStop(77, 0); }, 0, {"GET /control?stop=1"}},
        {"auto focus", [](AcumenAPI& a) { return a.LensPTZ(40, 0); }, 0, {"GET /camera?autofocus=1"}},
        {"any other step refused", [](AcumenAPI& a) { return a.LensPTZ(1, 0); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"preset 0 of 8", [](AcumenAPI& a) { return a.SetPreset(0, ""); }, 0, {"GET /ptzpreset?set_preset=1"}},
        {"preset 8 of 8", [](AcumenAPI& a) { return a.SetPreset(8, ""); }, RET_CAMAPI_NO_CAPABILITY, {}},
        {"go to preset without range check", [](AcumenAPI& a) { return a.LensPreset(8, ""); }, 0,
         {"GET /ptzpreset?goto_preset=9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcumenRig rig(AcumenSection{{"preset", "8"}});  // no PTZ capability: the camera is not asked
        owtest::AcumenCam cam(rig.dev);
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(Acumen, MotionAndAudio)
{
    std::string all;
    for (int i = 0; i < 240; ++i) {
        all += (i == 0 ? "" : "v") + std::to_string(i);
    }
    struct Case {
        const char* name;
        const char* ev;
        const char* blocks;
        FakeReply setReply;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"on with blocks: nothing", "1", "3v4", FakeReply::Ok(), 0, {"GET /motion?cmd=get"}, {}},
        {"off with blocks", "0", "3v4", FakeReply::Ok(), 0,
         {"GET /motion?cmd=get", "GET /motion?cmd=set&mdBlock=3v4&mdEv=1"}, {8000000}},
        {"no blocks: all 240", "1", "", FakeReply::Ok(), 0,
         {"GET /motion?cmd=get", "GET /motion?cmd=set&mdBlock=" + all + "&mdEv=1"}, {8000000}},
        {"failed write is returned, no wait", "0", "3v4", FakeReply::Status(500), RET_CAMAPI_RESPONSE_ERROR,
         {"GET /motion?cmd=get", "GET /motion?cmd=set&mdBlock=3v4&mdEv=1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcumenRig rig;
        rig.dev.On("GET", "/motion").WithQuery("cmd", "set").Reply(c.setReply);
        owtest::AcumenCam cam(rig.dev);
        cam.Set("mdEv", c.ev);
        cam.Set("mdBlock", c.blocks);
        EXPECT_EQ(c.ret, rig.api.SetMotion(0));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }

    AcumenRig rig(AcumenSection{{"activate_time", "4"}});
    owtest::AcumenCam cam(rig.dev);
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "0"}}));
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "80"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetMDParam({{3, "80"}}));
    EXPECT_EQ(0, rig.api.SetAudio(0));
    EXPECT_EQ(0, rig.api.SetAudio(0));
    EXPECT_EQ((std::vector<std::string>{"GET /motion?cmd=set&mdSen=100", "GET /motion?cmd=set&mdSen=20",
                                        "GET /getaudio", "GET /setaudio?audio_enable=1", "GET /getaudio"}),
              rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{4000000}, rig.clock.Sleeps());
}

}  // namespace
