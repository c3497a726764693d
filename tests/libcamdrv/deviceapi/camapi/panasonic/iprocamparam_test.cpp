// The i-PRO driver's camera parameters and time: one read of the keys the profile needs, one
// write per CGI of only the keys that differ; this NAS as time source only with its address.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/devparamprofile.h"
#include "drivertest.h"
#include "netns.h"

namespace {

using owtest::FakeReply;
using IProParamRig = owtest::DriverRig<PanasonicIProAPI>;
using IProParamCap = std::map<std::string, std::string>;

// A driver whose NAS address for the camera cannot be found.
class IProNoNasApi : public IProParamRig::Api {
public:
    using IProParamRig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(PanaIProCamParam, WritesOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        const char* quirks;
        const char* setdata;
        void (*fill)(DevParamProfile&);
        std::vector<std::string> targets;
        int rotationAfter;
    };
    const std::string read = "GET /cgi-bin/setdata";
    const Case cases[] = {
        {"NTP off, already off", "", "TIMEADJUST,0\n",
         [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "disable"; }, {read}, 0},
        {"NTP server, same server", "", "TIMEADJUST,1\nNTPADD,ntp.example.net\n",
         [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "ntp.example.net"; }, {read}, 0},
        {"NTP server encoded once", "", "TIMEADJUST,0\nNTPADD,\n",
         [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "ntp.example.net&x=1"; },
         {read, "GET /cgi-bin/time?ntp_addr=ntp.example.net%26x%3D1&ntp_addr_dhcp=1&time_adjust=1"}, 0},
        {"no bits on a ROTATE_V3 model: the rotation read back", "ROTATE_V3", "IMAGE_ROTATION,270\n",
         [](DevParamProfile& p) { p.ParamMask = 0; p.Rotation = 2; }, {read}, 3},
        {"rotation on a ROTATE_V3 model", "ROTATE_V3", "IMAGE_ROTATION,0\n",
         [](DevParamProfile& p) { p.ParamMask = 0x08; p.Rotation = 1; },
         {read, "GET /cgi-bin/set_basic?img_rotate=90"}, 1},
        {"rotation 90 without ROTATE_V3: the key left out", "", "UPSIDEDOWN,1\n",
         [](DevParamProfile& p) { p.ParamMask = 0x08; p.Rotation = 1; }, {read, "GET /cgi-bin/set_camfunc?"}, 1},
        {"exposure and black-and-white", "EXP_CTRL_V2", "ALCELC,flickeress50hz\nBW,off\n",
         [](DevParamProfile& p) { p.ParamMask = 0x30; p.ExposureControl = 2; p.ExposureMode = 2; },
         {read, "GET /cgi-bin/image_adjust?alc_elc=flickeress60hz&black_white=on"}, 0},
        {"OSD: top keeps the side", "", "TIMEDISP,12\nOSDNAMEDISP,0\nOSDPOSI,ul\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = true; p.OsdItems = 1; p.OsdPosition = 0; },
         {read}, 0},
        {"OSD: bottom, name and time shown", "", "TIMEDISP,off\nOSDNAMEDISP,0\nOSDPOSI,ul\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = true; p.OsdItems = 6; p.OsdPosition = 1; },
         {read, "GET /cgi-bin/set_basic?camid_display=1&display_place=bl&set_time=0&time_display=24"}, 0},
        {"OSD off", "OSD_TEXT_PARAM_V2", "TIMEDISP,24\nOSDNAMEDISP,1\nOSDPOSI,uc\nCAMIDPOSI,uc\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = false; },
         {read, "GET /cgi-bin/set_basic?camid_display=0&time_display=off"}, 0},
        {"OSD without date or time hides the time", "OSD_TEXT_PARAM_V2",
         "TIMEDISP,24\nOSDNAMEDISP,1\nOSDPOSI,uc\nCAMIDPOSI,ul\n",
         [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = true; p.OsdItems = 4; p.OsdPosition = 0; },
         {read, "GET /cgi-bin/set_basic?camid_display_place=uc&time_display=off"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProParamRig rig(IProParamCap{{"api_specific", c.quirks}});
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok(c.setdata));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        DevParamProfile p;
        c.fill(p);
        EXPECT_EQ(0, rig.api.SetCamParam(p));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.rotationAfter, p.Rotation);
    }
}

TEST(PanaIProCamParam, ReadOfOsdKeysAndFailures)
{
    IProParamRig rig(IProParamCap{{"api_specific", "OSD_TEXT_PARAM_V2"}});
    rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(401, ""));
    DevParamProfile p;
    p.ParamMask = 0x40;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetCamParam(p));
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/setdata"}, rig.Targets());

    IProParamRig none;
    DevParamProfile empty;
    EXPECT_EQ(0, none.api.SetCamParam(empty));
    EXPECT_TRUE(none.Targets().empty());
}

// This NAS as the time source without an address the camera could use: nothing changes on the
// camera and both operations fail.
TEST(PanaIProCamParam, NasTimeWithoutAddressFails)
{
    // A namespace without routes: no address of this NAS reaches the camera.
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        IProParamRig rig([](const owtest::RigConn& c) -> std::unique_ptr<IProParamRig::Api> {
            return std::make_unique<IProNoNasApi>(c.host, c.port, c.user, c.password, "1", DeviceCap());
        });
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok("TIMEADJUST,0\nNTPADD,ntp.example.net\n"));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        DevParamProfile p;
        p.ParamMask = 0x41;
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
    EXPECT_EQ("1 1 untouched | GET /cgi-bin/setdata | GET /cgi-bin/setdata", run.output);
}

TEST(PanaIProCamParam, ForceSyncTimePointsTheCameraAtThisNas)
{
    IProParamRig rig;
    const std::string nas = rig.api.GetCamParamNtpServer("Ostwatch Suite");
    if (nas.empty()) {
        GTEST_SKIP() << "no NAS address for the loopback camera here";
    }
    rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok("TIMEADJUST,1\nNTPADD,10.0.0.9\n"));
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
    std::string when;
    EXPECT_EQ(0, rig.api.ForceSyncTime(when));
    EXPECT_EQ(19u, when.size());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/setdata", "GET /cgi-bin/time?ntp_addr=" + nas + "&ntp_addr_dhcp=1"}),
              rig.Targets());
}

}  // namespace
