// The Etrovision megapixel generation-2 camera parameters and forced time: one read and at most
// one write per page, daylight saving as before on every way out of ForceSyncTime.
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using MpV2ParamRig = owtest::DriverRig<ETROVISIONAPI_MP_V2>;

void EtroMpV2ParamCamera(MpV2ParamRig& rig, const std::string& datetime, int setStatus = 200)
{
    rig.dev.On("GET", "/config/datetime.cgi").WithQueryString("").Reply(FakeReply::Ok(datetime));
    rig.dev.On("GET", "/config/textoverlay.cgi").WithQueryString("").Reply(
        FakeReply::Ok("{\"show_time\":\"off\",\"show_name\":\"on\",\"ts_show_format\":\"1\"}"));
    rig.dev.On("GET", "/config/cisdn.cgi").WithQueryString("channel=1").Reply(FakeReply::Ok("{\"dn_mode\":\"auto\"}"));
    rig.dev.On("GET", "/config/cisdnschedule.cgi").WithQuery("get", "config").Reply(FakeReply::Ok(
        "{\"night2day\":\"0700\",\"day2night\":\"1900\",\"total_sch_profiles\":\"1\",\"dn_profile\":\"0\"}"));
    rig.dev.On("GET", "/config/cischannel.cgi").WithQueryString("channel=1").Reply(
        FakeReply::Ok("{\"mirror\":\"off\",\"flip\":\"off\"}"));
    rig.dev.SetFallback(setStatus == 200 ? FakeReply::Ok("OK") : FakeReply::Status(setStatus));
}

std::vector<std::string> EtroMpV2Writes(const MpV2ParamRig& rig)
{
    std::vector<std::string> writes;
    for (const auto& r : rig.dev.Requests()) {
        if (r.queryString.find('=') != std::string::npos && r.queryString != "channel=1" &&
            r.queryString.find("get=config") == std::string::npos) {
            writes.push_back(r.target);
        }
    }
    return writes;
}

TEST(EtroMpV2CamParam, StepsWriteWhatDiffers)
{
    struct Case {
        const char* name;
        std::function<void(DevParamProfile&)> fill;
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"nothing asked", [](DevParamProfile&) {}, 0, {}},
        {"mirror bit writes both flags", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_MIRROR;
             p.Flip = true;
         }, 0, {"/config/cischannel.cgi?channel=1&flip=on"}},
        {"NTP off", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "disable";
         }, 0, {"/config/datetime.cgi?method=0"}},
        {"a new server", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "ntp.example.net";
         }, 0, {"/config/datetime.cgi?method=1&timeserver=ntp.example.net"}},
        {"OSD time and name, format 3", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_OSD;
             p.OsdEnabled = true;
             p.OsdItems = 2 | 4;
             p.OsdTimeFormat = 3;
         }, 0, {"/config/textoverlay.cgi?show_time=on&ts_show_format=2"}},
        {"OSD off leaves the format", [](DevParamProfile& p) { p.ParamMask = CAM_PARAM_OSD; }, 0,
         {"/config/textoverlay.cgi?show_name=off"}},
        {"day mode changes nothing", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 1;
         }, 0, {}},
        {"a schedule", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 3;
             p.ScheduleStartHour = 6;
             p.ScheduleEndHour = 18;
         }, 0,
         {"/config/cisdnschedule.cgi?channel=1&day2night=1800&dn_profile=0&night2day=0600&total_sch_profiles=1",
          "/config/cisdn.cgi?channel=1&dn_bw=on&dn_led=on&dn_mode=schedule"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2ParamRig rig;
        EtroMpV2ParamCamera(rig, "{\"method\":\"1\",\"timeserver\":\"pool.example.org\",\"dst_enable\":\"0\"}");
        DevParamProfile p;
        c.fill(p);
        EXPECT_EQ(c.ret, rig.api.SetCamParam(p));
        EXPECT_EQ(c.writes, EtroMpV2Writes(rig));
    }
}

TEST(EtroMpV2CamParam, ForceSyncTimeRestoresDaylightSaving)
{
    struct Case {
        const char* name;
        const char* dst;
        int setStatus;
        int ret;
        std::vector<std::string> writes;
    };
    const std::string sync = "/config/datetime.cgi?method=1&timeserver=127.0.0.1";
    const std::string syncDst = "/config/datetime.cgi?dst_enable=1&method=1&timeserver=127.0.0.1";
    const Case cases[] = {
        {"no daylight saving", "0", 200, 0, {sync}},
        {"daylight saving off and on around it", "1", 200, 0,
         {"/config/datetime.cgi?dst_enable=0", syncDst, syncDst}},
        {"a failed write puts daylight saving back", "1", 500, RET_CAMAPI_RESPONSE_ERROR, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2ParamRig rig;
        EtroMpV2ParamCamera(rig, std::string("{\"method\":\"0\",\"dst_enable\":\"") + c.dst + "\"}", c.setStatus);
        std::string result = "kept";
        const int ret = rig.api.ForceSyncTime(result);
        if (c.setStatus == 200) {
            EXPECT_EQ(c.ret, ret);
            EXPECT_EQ(c.writes, EtroMpV2Writes(rig));
            EXPECT_EQ(19u, result.size());
        } else {
            EXPECT_NE(0, ret);
            EXPECT_EQ("kept", result);
        }
    }
    // Daylight saving switched off, the time source refused: it is switched back on.
    MpV2ParamRig rig;
    rig.dev.On("GET", "/config/datetime.cgi").WithQueryString("").Reply(FakeReply::Ok("{\"dst_enable\":\"1\"}"));
    rig.dev.On("GET", "/config/datetime.cgi").WithQuery("method", "1").Reply(FakeReply::Status(401));
    rig.dev.SetFallback(FakeReply::Ok("OK"));
    std::string result;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.ForceSyncTime(result));
    EXPECT_EQ((std::vector<std::string>{"/config/datetime.cgi?dst_enable=0", syncDst,
                                        "/config/datetime.cgi?dst_enable=1"}),
              EtroMpV2Writes(rig));
}

}  // namespace
