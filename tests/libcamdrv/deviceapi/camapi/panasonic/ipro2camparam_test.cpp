// The second-generation i-PRO driver's camera parameters, time and audio: one read, one write
// per step of only what differs; the clock set from this NAS with the camera's zone and
// daylight saving restored on every way out.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "deviceapi/devparamprofile.h"
#include "drivertest.h"
#include "netns.h"

namespace {

using owtest::FakeReply;
using IPro2ParamRig = owtest::DriverRig<PanasonicIPro2API>;
using IPro2ParamCap = std::map<std::string, std::string>;

const char* const kIPro2ParamRead = "GET /cgi-bin/setdata";

class IPro2NoNasApi : public IPro2ParamRig::Api {
public:
    using IPro2ParamRig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(PanaIPro2CamParam, StepsWriteOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        IPro2ParamCap cap;
        const char* channel;
        const char* setdata;
        void (*fill)(DevParamProfile&);
        std::vector<std::string> targets;
        int rotationAfter;
    };
    const Case cases[] = {
        {"no bits on a four-way device", {{"video_rotation", "0,90,180,270"}}, "1", "IMAGE_ROTATION,270\n",
         [](DevParamProfile& p) { p.Rotation = 0; }, {kIPro2ParamRead}, 3},
        {"rotation 90 on a four-way device", {{"video_rotation", "0,90,180,270"}}, "1", "IMAGE_ROTATION,0\n",
         [](DevParamProfile& p) { p.ParamMask = 0x08; p.Rotation = 1; },
         {kIPro2ParamRead, "GET /cgi-bin/set_basic?img_rotate=90"}, 1},
        {"rotation 90 on a two-way device", {}, "1", "UPSIDEDOWN,0\n",
         [](DevParamProfile& p) { p.ParamMask = 0x08; p.Rotation = 1; }, {kIPro2ParamRead, "GET /cgi-bin/set_basic"},
         1},
        {"rotation 90, upside-down never reported", {}, "1", "",
         [](DevParamProfile& p) { p.ParamMask = 0x08; p.Rotation = 1; }, {kIPro2ParamRead}, 1},
        {"mirror and NTP off", {}, "1", "MIRROR,0\nTIMEADJUST,1\n",
         [](DevParamProfile& p) { p.ParamMask = 0x03; p.Mirror = true; p.NtpServer = "disable"; },
         {kIPro2ParamRead, "GET /cgi-bin/time?time_adjust=0", "GET /cgi-bin/setdata?mirror=1"}, 0},
        {"OSD on a portrait picture", {{"video_rotation", "0,90,180,270"}}, "1",
         "IMAGE_ROTATION,90\nTIMEDISP,24\nOSDNAMEDISP,1\nOSDPOSI,uc\nCAMIDPOSI,uc\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = true; p.OsdItems = 7; p.OsdPosition = 5; },
         {kIPro2ParamRead, "GET /cgi-bin/set_basic?camid_display_place=bl&display_place=bl"}, 1},
        {"OSD off", {}, "1", "TIMEDISP,24\nOSDNAMEDISP,1\nOSDPOSI,uc\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = false; p.OsdItems = 7; },
         {kIPro2ParamRead, "GET /cgi-bin/set_basic?camid_display=0&time_display=off"}, 0},
        {"OSD on channel 1 of four", {{"channel_list", "1,2,3,4"}}, "1",
         "TIMEONOFFDISP_CH1,0\nOSDNAMEDISP,0\nOSDPOSI,bc\nCAMIDPOSI,bc\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = true; p.OsdItems = 5; p.OsdPosition = 0; },
         {kIPro2ParamRead,
          "GET /cgi-bin/set_basic?camid_display1=1&camid_place=uc&display_place1=uc&timeonoff_display1=1"}, 0},
        {"exposure on channel 2", {{"channel_list", "1,2"}, {"api_specific", "IR_LED"}}, "2",
         "ALCELC_CH2,elc\nBW_CH2,auto2\n",
         [](DevParamProfile& p) { p.ParamMask = 0x30; p.ExposureControl = 4; p.ExposureMode = 0; },
         {kIPro2ParamRead, "GET /cgi-bin/image_adjust?Ch=2&alc_elc=shutter"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPro2ParamRig rig([&c](const owtest::RigConn& conn) {
            return std::make_unique<IPro2ParamRig::Api>(conn.host, conn.port, conn.user, conn.password, c.channel,
                                                        DeviceCap(c.cap));
        });
        rig.dev.On("GET", "/cgi-bin/setdata").WithQueryString("").Reply(FakeReply::Ok(c.setdata));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        DevParamProfile p;
        c.fill(p);
        EXPECT_EQ(0, rig.api.SetCamParam(p));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.rotationAfter, p.Rotation);
    }
}

TEST(PanaIPro2CamParam, Audio)
{
    struct Case {
        const char* setdata;
        int codec;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"AUDIO,in\nAUDIOENC,1\n", 2, {kIPro2ParamRead}},
        {"AUDIO,off\nAUDIOENC,0\n", 2, {kIPro2ParamRead, "GET /cgi-bin/set_audio?audio=in&audio_encoder=g711"}},
        {"AUDIO,in\nAUDIOENC,0\n", 5, {kIPro2ParamRead, "GET /cgi-bin/set_audio"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setdata);
        IPro2ParamRig rig;
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok(c.setdata));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        EXPECT_EQ(0, rig.api.SetAudio(c.codec));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(PanaIPro2CamParam, ForceSyncTimeRestoresTheZone)
{
    IPro2ParamRig probe;
    const std::string nas = probe.api.GetCamParamNtpServer("Ostwatch Suite");
    if (nas.empty()) {
        GTEST_SKIP() << "no NAS address for the loopback camera here";
    }
    const std::string clockSet =
        "GET /cgi-bin/set_basic?set_day=5&set_hour=13&set_min=7&set_month=3&set_sec=9&set_time=1&set_year=2025"
        "&summer_time=0&timezone=26";
    const std::string restore = "GET /cgi-bin/set_basic?summer_time=1&timezone=13";
    struct Case {
        const char* name;
        int clockStatus;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"the whole sequence", 200, 0,
         {kIPro2ParamRead, "GET /cgi-bin/time?time_adjust=0", clockSet, restore,
          "GET /cgi-bin/time?ntp_addr=" + nas + "&time_adjust=1"}},
        {"the clock refused: the zone still restored", 500, RET_CAMAPI_FAIL,
         {kIPro2ParamRead, "GET /cgi-bin/time?time_adjust=0", clockSet, restore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPro2ParamRig rig;
        rig.clock.SetRealtimeSec(1741180029);  // 2025-03-05 13:07:09 UTC
        rig.dev.On("GET", "/cgi-bin/setdata")
            .Reply(FakeReply::Ok("TIMEADJUST,1\nNTPSVR,1\nNTPADD,10.0.0.9\nTIMEZONE,13\nSTIME,1\n"));
        rig.dev.On("GET", "/cgi-bin/set_basic").WithQuery("set_time", "1").Reply(
            c.clockStatus == 200 ? FakeReply::Ok("") : FakeReply::Status(c.clockStatus, ""));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        std::string when;
        const int ret = rig.api.ForceSyncTime(when);
        if (c.ret == 0) {
            EXPECT_EQ(0, ret);
            EXPECT_EQ(19u, when.size());
        } else {
            EXPECT_NE(0, ret);
            EXPECT_TRUE(when.empty());
        }
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(PanaIPro2CamParam, NasTimeWithoutAddressFails)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        IPro2ParamRig rig([](const owtest::RigConn& c) -> std::unique_ptr<IPro2ParamRig::Api> {
            return std::make_unique<IPro2NoNasApi>(c.host, c.port, c.user, c.password, "1", DeviceCap());
        });
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok("TIMEADJUST,0\nNTPADD,ntp.example.net\n"));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        DevParamProfile p;
        p.ParamMask = 0x01;
        p.NtpServer = "Ostwatch Suite";
        const int set = rig.api.SetCamParam(p);
        std::string when = "untouched";
        const int sync = rig.api.ForceSyncTime(when);
        std::string out = std::to_string(set) + " " + std::to_string(sync) + " " + when;
        for (const std::string& t : rig.Targets()) {
            out += " | " + t;
        }
        return out;
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 1 untouched | GET /cgi-bin/setdata", run.output);
}

}  // namespace
