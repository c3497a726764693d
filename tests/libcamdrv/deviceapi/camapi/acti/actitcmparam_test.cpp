// ACTi TCM camera parameters and time synchronisation against the camera model: only the keys
// of the asked settings read, one write of the image keys, the first OSD region (written only
// when it changes), DATE_CONFIG in NTP and manual mode, and the forced synchronisation.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "actimodel.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "drivertest.h"
#include "netns.h"
#include "tempdir.h"

namespace {

using TcmParamRig = owtest::DriverRig<ACTiAPI_TCM>;

const char kTcmParamPattern[] = "%YYYY%X%MM%X%DD%W%hh%H%mm%H%ss";

DevParamProfile TcmParams(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    p.Mirror = true;
    p.Flip = true;
    p.ExposureControl = 1;
    p.ExposureMode = 2;
    p.OsdEnabled = true;
    p.OsdPosition = 0;
    return p;
}

std::string TcmParamLocal(int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm tmv {};
    localtime_r(&tt, &tmv);
    char text[32];
    strftime(text, sizeof text, "%Y/%m/%d %T", &tmv);
    return text;
}

TEST(ActiTcmParam, ImageKeysOfTheAskedSettingsOnly)
{
    struct Case {
        const char* name;
        std::function<void(DevParamProfile&, owtest::ActiModel&)> change;
        uint32_t mask;
        int ret;
        std::vector<std::string> targets;
        std::map<std::string, std::string> after;
    };
    const auto none = [](DevParamProfile&, owtest::ActiModel&) {};
    const Case cases[] = {
        {"rotation only: nothing", none, 0x08, 0, {}, {}},
        {"mirror: no system request", none, 0x02, 0,
         {"GET /cgi-bin/cmd/encoder?VIDEO_MIRROR_MODE", "GET /cgi-bin/cmd/encoder?VIDEO_MIRROR_MODE=1"},
         {{"VIDEO_MIRROR_MODE", "1"}}},
        {"mirror and OSD already as asked", none, 0x42, 0,
         {"GET /cgi-bin/cmd/encoder?OSD_FORMAT&VIDEO_MIRROR_MODE", "GET /cgi-bin/cmd/encoder?OSD_FORMAT",
          "GET /cgi-bin/cmd/encoder?OSD_FORMAT=1,1,000000,0,TOP,%25YYYY%25X%25MM%25X%25DD%25W%25hh%25H%25mm%25H%25ss,0&"
          "VIDEO_MIRROR_MODE=1"},
         {{"VIDEO_MIRROR_MODE", "1"}}},
        {"camera without a flip key ignores flip", [](DevParamProfile&, owtest::ActiModel& cam) {
             cam.Erase("encoder", "VIDEO_FLIP_MODE");
         },
         0x04, 0, {"GET /cgi-bin/cmd/encoder?VIDEO_FLIP_MODE"}, {}},
        {"line frequency and night", none, 0x30, 0,
         {"GET /cgi-bin/cmd/encoder?LINE_FREQ&VIDEO_DAYNIGHT_MODE",
          "GET /cgi-bin/cmd/encoder?LINE_FREQ=50HZ&VIDEO_DAYNIGHT_MODE=NIGHT"},
         {{"LINE_FREQ", "50HZ"}, {"VIDEO_DAYNIGHT_MODE", "NIGHT"}}},
        {"exposure mode without a camera value", [](DevParamProfile& p, owtest::ActiModel&) { p.ExposureMode = 3; },
         0x20, 0, {"GET /cgi-bin/cmd/encoder?VIDEO_DAYNIGHT_MODE"}, {}},
        {"OSD off and at the bottom", [](DevParamProfile& p, owtest::ActiModel&) {
             p.OsdEnabled = false;
             p.OsdPosition = 1;
         },
         0x40, 0, {"GET /cgi-bin/cmd/encoder?OSD_FORMAT", "GET /cgi-bin/cmd/encoder?OSD_FORMAT",
                   "GET /cgi-bin/cmd/encoder?OSD_FORMAT=1,0,000000,0,BOTTOM,%25YYYY%25X%25MM%25X%25DD%25W%25hh%25H%25mm%25H%25ss,0"},
         {{"OSD_FORMAT", std::string("1,0,000000,0,BOTTOM,") + kTcmParamPattern + ",0"}}},
        {"OSD position without a keyword leaves the camera's", [](DevParamProfile& p, owtest::ActiModel&) {
             p.OsdPosition = 2;
         },
         0x40, 0, {"GET /cgi-bin/cmd/encoder?OSD_FORMAT", "GET /cgi-bin/cmd/encoder?OSD_FORMAT"}, {}},
        {"OSD on with another text: the pattern written", [](DevParamProfile&, owtest::ActiModel& cam) {
             cam.SetList("encoder", "OSD_FORMAT", {"1,1,000000,0,TOP,Gate,0"});
         },
         0x40, 0, {"GET /cgi-bin/cmd/encoder?OSD_FORMAT", "GET /cgi-bin/cmd/encoder?OSD_FORMAT",
                   "GET /cgi-bin/cmd/encoder?OSD_FORMAT=1,1,000000,0,TOP,%25YYYY%25X%25MM%25X%25DD%25W%25hh%25H%25mm%25H%25ss,0"},
         {{"OSD_FORMAT", std::string("1,1,000000,0,TOP,") + kTcmParamPattern + ",0"}}},
        {"OSD of six fields fails the call, the mirror change unwritten", [](DevParamProfile&, owtest::ActiModel& cam) {
             cam.SetList("encoder", "OSD_FORMAT", {"1,1,000000,0,TOP,x"});
         },
         0x42, RET_CAMAPI_KEY_NOT_FOUND,
         {"GET /cgi-bin/cmd/encoder?OSD_FORMAT&VIDEO_MIRROR_MODE", "GET /cgi-bin/cmd/encoder?OSD_FORMAT"},
         {{"VIDEO_MIRROR_MODE", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcmParamRig rig;
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        DevParamProfile profile = TcmParams(c.mask);
        c.change(profile, cam);
        EXPECT_EQ(c.ret, rig.api.SetCamParam(profile));
        EXPECT_EQ(c.targets, rig.Targets());
        for (const auto& kv : c.after) {
            EXPECT_EQ(kv.second, cam.Value("encoder", kv.first)) << kv.first;
        }
        const bool wrote = c.targets.size() > 0 && c.targets.back().find('=') != std::string::npos;
        EXPECT_EQ(wrote ? std::vector<int64_t>{3000000} : std::vector<int64_t>{}, rig.clock.Sleeps());
    }
}

TEST(ActiTcmParam, NtpServerAndManualClock)
{
    const std::string read = "GET /cgi-bin/cmd/system?DATE_CONFIG&DATE_MANUAL_DATE&DATE_MANUAL_TIME";
    {
        SCOPED_TRACE("this NAS as the server");
        TcmParamRig rig;
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        DevParamProfile p = TcmParams(0x01);
        p.NtpServer = "Ostwatch Suite";
        const std::string nas = rig.api.GetCamParamNtpServer(p.NtpServer);
        ASSERT_FALSE(nas.empty());
        EXPECT_EQ(0, rig.api.SetCamParam(p));
        EXPECT_EQ("2," + nas + ",86400,+08", cam.Value("system", "DATE_CONFIG"));
        EXPECT_EQ((std::vector<std::string>{read, "GET /cgi-bin/cmd/system?DATE_CONFIG=2," + nas + ",86400,%2B08"}),
                  rig.Targets());
        EXPECT_EQ(std::vector<int64_t>{3000000}, rig.clock.Sleeps());
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetCamParam(p));
        EXPECT_EQ(std::vector<std::string>{read}, rig.Targets()) << "nothing changed";
    }
    {
        SCOPED_TRACE("manual clock from the camera's own date and time");
        TcmParamRig rig;
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        cam.SetValue("system", "DATE_MANUAL_DATE", "2024/01/02");
        cam.SetValue("system", "DATE_MANUAL_TIME", "03:04:05");
        DevParamProfile p = TcmParams(0x01);
        p.NtpServer = "disable";
        EXPECT_EQ(0, rig.api.SetCamParam(p));
        EXPECT_EQ("1,2024/01/02,03:04:05,+08", cam.Value("system", "DATE_CONFIG"));
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetCamParam(p));
        EXPECT_EQ(std::vector<std::string>{read}, rig.Targets());
    }
    {
        SCOPED_TRACE("a DATE_CONFIG of three fields");
        TcmParamRig rig;
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        cam.SetValue("system", "DATE_CONFIG", "2,pool.example,86400");
        DevParamProfile p = TcmParams(0x03);
        p.NtpServer = "pool.example";
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.SetCamParam(p));
        EXPECT_EQ(std::vector<std::string>{read}, rig.Targets()) << "the image step is not reached";
    }
}

TEST(ActiTcmParam, ForcedSynchronisationAlwaysWrites)
{
    TcmParamRig rig;
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    const std::string nas = rig.api.GetCamParamNtpServer("Ostwatch Suite");
    cam.SetValue("system", "DATE_CONFIG", "1,2024/01/02,03:04:05,+08");
    std::string result = "old";
    EXPECT_EQ(0, rig.api.ForceSyncTime(result));
    EXPECT_EQ("2," + nas + ",86400,+08", cam.Value("system", "DATE_CONFIG"));
    EXPECT_EQ(TcmParamLocal(1700000000), result);
    EXPECT_EQ(std::vector<int64_t>{3000000}, rig.clock.Sleeps());
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.ForceSyncTime(result));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/system?DATE_CONFIG",
                                        "GET /cgi-bin/cmd/system?DATE_CONFIG=2," + nas + ",86400,%2B08"}),
              rig.Targets());

    cam.SetWriteStatus("DATE_CONFIG", 500);
    result = "old";
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.ForceSyncTime(result));
    EXPECT_EQ("old", result);
    cam.SetValue("system", "DATE_CONFIG", "2,x");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.ForceSyncTime(result));
}

// A NAS that knows no address toward the camera (a namespace with loopback only, no route
// program): "Ostwatch Suite" changes nothing on the camera and both calls fail.
TEST(ActiTcmParam, NasAddressUnknownChangesNothing)
{
    owtest::TempDir root;
    const auto body = [] {
        TcmParamRig rig;
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        DevParamProfile p = TcmParams(0x01);
        p.NtpServer = "Ostwatch Suite";
        const int ntp = rig.api.SetCamParam(p);
        std::string result = "unchanged";
        const int sync = rig.api.ForceSyncTime(result);
        return "ntp=" + std::to_string(ntp) + " sync=" + std::to_string(sync) + " " + result +
               " requests=" + std::to_string(rig.dev.Requests().size()) + " " + cam.Value("system", "DATE_CONFIG");
    };
    RUN_OR_SKIP(run, {}, body);
    EXPECT_EQ("ntp=1 sync=1 unchanged requests=0 2,192.168.1.20,86400,+08", run.output);
}

}  // namespace
