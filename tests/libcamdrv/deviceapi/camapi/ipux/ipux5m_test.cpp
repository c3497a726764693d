// The IPUX 5-megapixel driver on the IPUX camera: resolution and rate control sent only when
// they differ, the frame-rate codes of the high-resolution models, one motion window however
// often it is asked for, time, image and IR cut.
#include <gtest/gtest.h>

#include "deviceapi/camapi/ipux/ipux5mapi.h"
#include "ipuxrig.h"
#include "netns.h"

namespace {

using FiveRig = IpuxRig<IPux5MAPI>;

STM_PROFILE FiveProfile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality,
                        int ctrl = 2, int cbr = 4096)
{
    STM_PROFILE p = owtest::DriverRig<IPux5MAPI>::Profile(vdoType, reso, fps, quality);
    p.StmType = vdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = ctrl;
    p.RecStm.Cbr = cbr;
    return p;
}

TEST(Ipux5mStream, ResolutionAndRateControlOnlyWhenTheyDiffer)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        STM_PROFILE profile;
        std::vector<std::string> sets;  // the requests after the reads
    };
    const Case cases[] = {
        {"the camera holds the profile", {}, FiveProfile(3, "1920x1080", "25", "3"), {}},
        {"a new bit rate", {}, FiveProfile(3, "1920x1080", "25", "3", 2, 2048),
         {"GET /cgi/admin/ratecontrol.cgi?action=set&mode=cbr&bitrate=2048"}},
        {"variable rate by quality", {}, FiveProfile(3, "1920x1080", "25", "5", 1),
         {"GET /cgi/admin/ratecontrol.cgi?action=set&mode=vbr&quality=0"}},
        {"2048x1536 at 25 without the high rates", {}, FiveProfile(3, "2048x1536", "25", "3"),
         {"GET /cgi/admin/resolution.cgi?action=set&mode=h264&resolution=0&framerate=1"}},
        {"2048x1536 at 25 with the high rates", {{"api_specific", "HIGH_RESO_FPS"}}, FiveProfile(3, "2048x1536", "25", "3"),
         {"GET /cgi/admin/resolution.cgi?action=set&mode=h264&resolution=0&framerate=0"}},
        {"MJPEG above 720 lines by the rate-control CGI", {}, FiveProfile(1, "1280x960", "15", "4"),
         {"GET /cgi/admin/ratecontrol.cgi?action=set&mode=vbr&quality=1"}},
        {"MJPEG at 720 lines by its group", {}, FiveProfile(1, "1280x720", "15", "3"),
         {"GET /cgi/admin/resolution.cgi?action=set&mode=mjpeg&resolution=4&framerate=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiveRig t("5m.params", c.cap);
        t.cam.SetHighRates(c.cap.count("api_specific") != 0);
        if (c.profile.VdoType == VDO_TYPE_MJPEG) {
            t.cam.SetRateGroup("Image.MJPEG");
        }
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        std::vector<std::string> sets;
        for (const std::string& target : t.rig.Targets()) {
            if (target.find("action=list") == std::string::npos) {
                sets.push_back(target);
            }
        }
        EXPECT_EQ(c.sets, sets);
        const int writes = t.cam.Writes();
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(writes, t.cam.Writes());
        EXPECT_TRUE(t.rig.clock.Sleeps().empty());
    }
}

TEST(Ipux5mStream, TimeOutsHardwareAndFrameRateTexts)
{
    FiveRig t("5m.params", {{"api_specific", "HIGH_RESO_FPS"}});
    t.cam.Set("Image.H264.Framerate", "25.0");
    STM_PROFILE p = FiveProfile(3, "2048x1536", "30", "3");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ("GET /cgi/admin/resolution.cgi?action=set&mode=h264&resolution=0&framerate=", t.rig.Targets()[1]);
    FiveRig off("5m.params", {});
    off.cam.Set("Hardware.H.264", "0");
    STM_PROFILE same = FiveProfile(3, "1920x1080", "25", "3");
    EXPECT_EQ(0, off.rig.api.SetStmProfile(same));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi/admin/param.cgi?action=list&group=Image.H264",
                                        "GET /cgi/admin/param.cgi?action=list&group=Hardware",
                                        "GET /cgi/admin/resolution.cgi?action=set&mode=h264&resolution=1&framerate=1"}),
              off.rig.Targets());
    STM_PROFILE bad = FiveProfile(5, "1920x1080", "25", "3");
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, off.rig.api.SetStmProfile(bad));
    EXPECT_EQ(std::make_pair(std::string("/mpeg4"), 8554), PathPort(off.rig.api));
}

TEST(Ipux5mDetect, OneMotionWindowHoweverOftenAsked)
{
    FiveRig t("5m.params", {});
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, t.rig.api.SetMDParam({{1, "90"}, {2, "50"}}));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(1, t.cam.WindowsAdded());
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "090"}, {2, "50"}}));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "07"}, {2, "20"}}));
    EXPECT_EQ("7", t.cam.Window()["sensitivity"]);
    EXPECT_EQ("20", t.cam.Window()["percentage"]);
    EXPECT_EQ(2, t.cam.Writes());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetMDParam({{1, "07"}}));
    EXPECT_EQ(0, t.rig.api.SetAudio(1));
    EXPECT_EQ(2, t.cam.Writes());
}

TEST(Ipux5mSettings, TimeImageAndIrCut)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        std::function<void(DevParamProfile&)> profile;
        int ret;
        std::vector<std::string> sets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"manual time, sent each time", {}, [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "disable"; }, 0,
         {"GET /cgi/admin/date.cgi?action=set&mode=manual", "GET /cgi/admin/date.cgi?action=set&mode=manual"}, {}},
        {"a time server", {}, [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "ntp.example.net"; }, 0,
         {"GET /cgi/admin/date.cgi?action=set&mode=ntp&ntpserver=ntp.example.net",
          "GET /cgi/admin/date.cgi?action=set&mode=ntp&ntpserver=ntp.example.net"}, {}},
        {"a server with &", {}, [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "a&mode=manual"; },
         RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"overlay off the camera lists", {},
         [](DevParamProfile& p) { p.ParamMask = 0x40 | 0x02; p.Mirror = true; p.OsdEnabled = true; p.OsdItems = 2; }, 0,
         {"GET /cgi/admin/param.cgi?action=update&group=ImageSource.IO.Sensor&Flip=off&Mirror=on&OverlayDate=on&"
          "OverlayText=off"},
         {}},
        {"image on a model that restarts for it", {{"api_specific", "FM_REBOOT"}},
         [](DevParamProfile& p) { p.ParamMask = 0x04; p.Flip = true; }, 0,
         {"GET /cgi/admin/param.cgi?action=update&group=ImageSource.IO.Sensor&Flip=on&Mirror=off&OverlayDate=off&"
          "OverlayText=off",
          "GET /cgi/admin/restart.cgi"},
         {50000000}},
        {"IR cut schedule", {{"api_specific", "FORCE_MINUTE_ZERO"}},
         [](DevParamProfile& p) { p.ParamMask = 0x20; p.ExposureMode = 3; p.ScheduleStartHour = 19; p.ScheduleEndHour = 6; },
         0, {"GET /cgi/admin/param.cgi?action=update&group=IRCUT&EndHr=6&EndMin=00&StartHr=19&Usage=schedule"}, {}},
        {"IR cut as it is", {}, [](DevParamProfile& p) { p.ParamMask = 0x20; p.ExposureMode = 0; }, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiveRig t("5m.params", c.cap);
        DevParamProfile p;
        c.profile(p);
        EXPECT_EQ(c.ret, t.rig.api.SetCamParam(p));
        EXPECT_EQ(c.ret, t.rig.api.SetCamParam(p));
        std::vector<std::string> sets;
        for (const std::string& target : t.rig.Targets()) {
            if (target.find("action=list") == std::string::npos) {
                sets.push_back(target);
            }
        }
        EXPECT_EQ(c.sets, sets);
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
    }
    FiveRig none("5m.params", {});
    none.cam.Remove("IRCUT.Usage");
    DevParamProfile p;
    p.ParamMask = 0x20;
    EXPECT_EQ(0, none.rig.api.SetCamParam(p));
    EXPECT_EQ(0, none.cam.Writes());
}

// A driver whose recorder has no address the camera reaches (the camera host is no address).
class FiveNoNas : public owtest::DriverRig<IPux5MAPI>::Api {
public:
    using owtest::DriverRig<IPux5MAPI>::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(Ipux5mSettings, WithoutTheRecorderAddressNoServerIsWritten)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        owtest::DriverRig<IPux5MAPI> rig([](const owtest::RigConn& c) {
            return std::unique_ptr<owtest::DriverRig<IPux5MAPI>::Api>(
                new FiveNoNas(c.host, c.port, c.user, c.password, c.channel, DeviceCap()));
        });
        IpuxModel cam(rig.dev);
        cam.Load(rig.Fixture("ipux/5m.params"));
        DevParamProfile p;
        p.ParamMask = 0x01;
        p.NtpServer = "Ostwatch Suite";
        return std::to_string(rig.api.SetCamParam(p)) + " " + std::to_string(rig.dev.Requests().size());
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0", run.output);
}

TEST(Ipux5mPaths, PathsZoomAndConnection)
{
    FiveRig t("5m.params", {{"zoom", "yes"}});
    std::string path = "kept";
    int port = -1;
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/mpeg4", path);
    EXPECT_EQ(8554, port);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
    EXPECT_EQ(std::make_pair(std::string("cgi/mjpg/mjpeg.cgi?md=1"), static_cast<int>(t.rig.dev.Port())),
              PathPort(t.rig.api));
    ASSERT_EQ(0, t.rig.api.SetDetVdoStmType(VDO_TYPE_H264, STM_TYPE_HTTP));
    EXPECT_EQ(0, t.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("cgi/h264/h264.cgi", path);
    int kind = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi/jpg/image.cgi", path);
    EXPECT_EQ(0, t.rig.api.TestConn());
    EXPECT_EQ(0, t.rig.api.LensPTZ(34, 1));
    EXPECT_EQ(0, t.rig.api.LensPTZ(35, 1));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.LensPTZ(1, 1));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.LensPTZ(38, 1));
    const std::vector<std::string> targets = t.rig.Targets();
    EXPECT_EQ((std::vector<std::string>{"GET /cgi/admin/param.cgi?action=list&group=System",
                                        "GET /cgi/admin/param.cgi?action=list&group=System.Info",
                                        "GET /cgi/admin/remotefocus.cgi?zoomtele=1",
                                        "GET /cgi/admin/remotefocus.cgi?zoomwide=1"}),
              targets);
}

}  // namespace
