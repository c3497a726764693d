// The IPUX firmware-1 driver's presets, motion window, input triggers, microphone, lens steps,
// time and image settings on the IPUX camera: nothing written when the camera holds the
// values, foreign presets cleared from a whole listing, recorder texts checked before use.
#include <gtest/gtest.h>

#include "deviceapi/camapi/ipux/ipuxfw1api.h"
#include "ipuxrig.h"
#include "netns.h"

namespace {

using Fw1Rig = IpuxRig<IPuxFW1API>;
const std::map<std::string, std::string> kFw1PtzCap = {{"preset", "4"}, {"pan", "yes"},  {"tilt", "yes"},
                                                       {"zoom", "yes"}, {"home", "yes"}, {"digital_io", "2"}};

TEST(IpuxFw1Settings, PresetSlots)
{
    struct Case {
        const char* name;
        std::function<int(IPuxFW1API&)> call;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"set at 2", [](IPuxFW1API& a) { return a.SetPreset(2, "korv2"); }, 0,
         {"GET /cgi/admin/param.cgi?action=update&group=PanTilt&Position3=korv2"}},
        {"a name of 16 characters", [](IPuxFW1API& a) { return a.SetPreset(2, "korv2 abcdefghij"); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"the marker of another position", [](IPuxFW1API& a) { return a.SetPreset(2, "korv3"); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"a name with &", [](IPuxFW1API& a) { return a.SetPreset(1, "korv1&x=1"); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"position outside", [](IPuxFW1API& a) { return a.SetPreset(4, "korv4"); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"delete", [](IPuxFW1API& a) { return a.DelPreset(0, ""); }, 0,
         {"GET /cgi/admin/param.cgi?action=update&group=PanTilt&Position1="}},
        {"go to", [](IPuxFW1API& a) { return a.LensPreset(3, ""); }, 0,
         {"GET /cgi/admin/ptctrl.cgi?action=move&Cmd=Position4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fw1Rig t("fw1.params", kFw1PtzCap);
        EXPECT_EQ(c.ret, c.call(t.rig.api));
        EXPECT_EQ(c.targets, t.rig.Targets());
    }
    Fw1Rig none("fw1.params", {});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.SetPreset(0, "korv0"));
    std::map<int, std::string> presets;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.GetPresets(presets));
}

TEST(IpuxFw1Settings, PresetListingClearsForeignSlotsOnce)
{
    Fw1Rig t("fw1.params", kFw1PtzCap);
    std::map<int, std::string> presets{{2, "stale"}};
    EXPECT_EQ(0, t.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0 gate"}, {2, "stale"}}), presets);
    EXPECT_EQ("", t.cam.Param("PanTilt.Position3"));
    EXPECT_EQ("", t.cam.Param("PanTilt.Position4"));
    EXPECT_EQ(2, t.cam.Writes());
    std::map<int, std::string> again;
    EXPECT_EQ(0, t.rig.api.GetPresets(again));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0 gate"}}), again);
    EXPECT_EQ(2, t.cam.Writes());

    // A listing cut short clears nothing.
    owtest::DriverRig<IPuxFW1API> cut(kFw1PtzCap);
    cut.dev.On("GET", "/cgi/admin/param.cgi")
        .Reply(owtest::FakeReply::Truncated("PanTilt.Position1=korv0\nPanTilt.Position3=door\n", 30));
    std::map<int, std::string> none;
    EXPECT_NE(0, cut.api.GetPresets(none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(std::vector<std::string>{"GET /cgi/admin/param.cgi?action=list&group=PanTilt"}, cut.Targets());
}

TEST(IpuxFw1Settings, MotionWindowAndSensitivity)
{
    Fw1Rig t("fw1.params", {});
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, t.rig.api.SetMDParam({{3, "50"}}));
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, t.rig.api.SetMotion(0));
    t.cam.SetWindow({{"enable", "0"}, {"sensitivity", "128"}});
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(1, t.cam.WindowsAdded());
    EXPECT_EQ("1", t.cam.Window()["enable"]);
    const std::pair<const char*, const char*> scale[] = {{"50", "128"}, {"99", "255"}, {"0", "-1"}};
    int writes = t.cam.Writes();
    for (const auto& s : scale) {
        EXPECT_EQ(0, t.rig.api.SetMDParam({{3, s.first}}));
        EXPECT_EQ(s.second, t.cam.Window()["sensitivity"]);
    }
    EXPECT_EQ(writes + 2, t.cam.Writes());  // 50 is the camera's 128 already
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetMDParam({{1, "50"}}));
}

TEST(IpuxFw1Settings, InputTriggers)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        std::string target;
    };
    const Case cases[] = {
        {"the second input is off", {{"digital_io", "2"}},
         "GET /admin/gpiotrig.cgi?Button=Apply&enable_2=1&positionnum=1&profile_2=always"},
        {"every input with the output", {{"digital_io", "2"}, {"api_specific", "NEED_SET_DO"}},
         "GET /admin/gpiotrig.cgi?Button=Apply&enable=1&enable_2=1&positionnum=1&profile=always&profile_2=always&"
         "triggerout=1&triggerout_2=1"},
        {"no inputs", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fw1Rig t("fw1.params", c.cap);
        EXPECT_EQ(0, t.rig.api.SetAlarm());
        const std::vector<std::string> targets = t.rig.Targets();
        EXPECT_EQ(c.target, targets.empty() ? "" : targets.back());
    }
    Fw1Rig on("fw1.params", {{"digital_io", "1"}});
    EXPECT_EQ(0, on.rig.api.SetAlarm());
    EXPECT_EQ(0, on.cam.Writes());
}

TEST(IpuxFw1Settings, MicrophoneAndLensSteps)
{
    Fw1Rig t("fw1.params", kFw1PtzCap);
    EXPECT_EQ(0, t.rig.api.SetAudio(1));
    EXPECT_EQ(0, t.rig.api.SetAudio(1));
    EXPECT_EQ("yes", t.cam.Param("Audio.MicEnabled"));
    EXPECT_EQ(1, t.cam.Writes());
    const std::pair<int, const char*> steps[] = {
        {1, "action=move&Cmd=right"}, {9, "action=move&Cmd=up"},  {17, "action=move&Cmd=left"},
        {25, "action=move&Cmd=down"}, {33, "action=move&Cmd=home"}, {34, "action=zoom&Cmd=in"},
        {35, "action=zoom&Cmd=out"}};
    for (const auto& s : steps) {
        Fw1Rig lens("fw1.params", kFw1PtzCap);
        EXPECT_EQ(0, lens.rig.api.LensPTZ(s.first, 3));
        EXPECT_EQ(std::vector<std::string>{std::string("GET /cgi/admin/ptctrl.cgi?") + s.second}, lens.rig.Targets());
    }
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.LensPTZ(5, 1));
    Fw1Rig fixed("fw1.params", {});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, fixed.rig.api.LensPTZ(1, 1));
    EXPECT_TRUE(fixed.rig.Targets().empty());
}

TEST(IpuxFw1Settings, TimeAndImageWriteWhatDiffers)
{
    struct Case {
        const char* name;
        DevParamProfile profile;
        int ret;
        int writes;
        const char* source;
        const char* server;
    };
    DevParamProfile ntp;
    ntp.ParamMask = 0x01;
    ntp.NtpServer = "ntp.example.net";
    DevParamProfile off;
    off.ParamMask = 0x01;
    off.NtpServer = "disable";
    DevParamProfile amp;
    amp.ParamMask = 0x01 | 0x02;
    amp.NtpServer = "a&b=1";
    amp.Mirror = true;
    const Case cases[] = {
        {"ntp with a server", ntp, 0, 2, "ntp", "ntp.example.net"},
        {"off on a manual camera", off, 0, 0, "manually", "pool.example.org"},
        {"a server with & before any write", amp, RET_CAMAPI_INVALID_PARAM, 0, "manually", "pool.example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fw1Rig t("fw1.params", {});
        DevParamProfile p = c.profile;
        EXPECT_EQ(c.ret, t.rig.api.SetCamParam(p));
        EXPECT_EQ(c.ret, t.rig.api.SetCamParam(p));
        EXPECT_EQ(c.writes, t.cam.Writes());
        EXPECT_EQ(c.source, t.cam.Param("Time.SyncSource"));
        EXPECT_EQ(c.server, t.cam.Param("Time.NTP.Server"));
    }
    Fw1Rig t("fw1.params", {});
    DevParamProfile image;
    image.ParamMask = 0x02 | 0x04 | 0x10 | 0x40;
    image.Flip = true;
    image.ExposureControl = 1;
    image.OsdEnabled = true;
    image.OsdItems = 4;
    EXPECT_EQ(0, t.rig.api.SetCamParam(image));
    EXPECT_EQ(0, t.rig.api.SetCamParam(image));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi/admin/param.cgi?action=list&group=ImageSource.IO.Sensor",
                  "GET /cgi/admin/param.cgi?action=update&group=ImageSource.IO.Sensor&Exposure=flickerfree50&"
                  "Flip=on&OverlayText=on",
                  "GET /cgi/admin/param.cgi?action=list&group=ImageSource.IO.Sensor"}),
              t.rig.Targets());
}

TEST(IpuxFw1Settings, ForcedTimeSyncReportsTheTimeBeforeTheRequests)
{
    Fw1Rig t("fw1.params", {});
    t.rig.clock.SetRealtimeSec(1700000000);
    std::string when;
    EXPECT_EQ(0, t.rig.api.ForceSyncTime(when));
    const time_t at = 1700000000;
    struct tm local;
    char text[32] = "";
    ASSERT_NE(nullptr, localtime_r(&at, &local));
    strftime(text, sizeof(text), "%Y/%m/%d %T", &local);
    EXPECT_EQ(text, when);
    EXPECT_EQ("ntp", t.cam.Param("Time.SyncSource"));
    EXPECT_FALSE(t.cam.Param("Time.NTP.Server").empty());
}

// A driver whose recorder has no address the camera reaches (the camera host is no address).
class Fw1NoNas : public owtest::DriverRig<IPuxFW1API>::Api {
public:
    using owtest::DriverRig<IPuxFW1API>::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(IpuxFw1Settings, WithoutTheRecorderAddressTheTimeStaysAsItWas)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        owtest::DriverRig<IPuxFW1API> rig([](const owtest::RigConn& c) {
            return std::unique_ptr<owtest::DriverRig<IPuxFW1API>::Api>(
                new Fw1NoNas(c.host, c.port, c.user, c.password, c.channel, DeviceCap(), false));
        });
        IpuxModel cam(rig.dev);
        cam.Load(rig.Fixture("ipux/fw1.params"));
        DevParamProfile p;
        p.ParamMask = 0x01;
        p.NtpServer = "Ostwatch Suite";
        std::string when = "none";
        const int set = rig.api.SetCamParam(p);
        const int sync = rig.api.ForceSyncTime(when);
        return std::to_string(set) + " " + std::to_string(sync) + " " + std::to_string(cam.Writes()) + " " +
               cam.Param("Time.SyncSource") + " " + when;
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 1 0 manually none", run.output);
}

}  // namespace
