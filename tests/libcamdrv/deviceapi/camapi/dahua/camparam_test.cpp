// The Dahua driver's camera parameters (NTP, the smart-encode rotation limit, the image path,
// the overlays blended into the video), on the wire against the camera model.
#include <gtest/gtest.h>

#include "deviceapi/vendordefaults.h"
#include "eventrig.h"
#include "netns.h"

namespace {

const char kGetNtp[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=NTP";
const char kGetWidget[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoWidget";
const char kGetControl[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoImageControl";
const char kGetOptions[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoInOptions";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

std::string Set(const std::string& pairs)
{
    return kSet + pairs;
}

// The camera-parameter tables on the events camera, quirk flags and channel by the case.
struct ParamRig : EventRig {
    explicit ParamRig(const std::string& flags = "", const std::string& channel = "1",
                      std::map<std::string, std::string> cap = {})
        : EventRig(flags, channel, std::move(cap))
    {
        cam.AddCamParamTables();
    }
};

DevParamProfile Profile(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

std::string NtpRow(const Json::Value& ntp)
{
    return owtest::DahuaModel::CgiScalar(ntp["Enable"]) + " " + ntp["Address"].asString() + " " +
           owtest::DahuaModel::CgiScalar(ntp["Port"]);
}

TEST(DahuaCamParam, NtpServerWrittenOnceEncodedAndOnlyWhereItDiffers)
{
    struct Case {
        const char* name;
        std::string server;
        bool enabled;  // the camera's switch before
        std::string write;
        std::string after;  // Enable Address Port
    };
    const std::string pub0 = GetPublicNtpHost(0);
    const std::string pub1 = GetPublicNtpHost(1);
    const Case cases[] = {
        {"public host", pub0, false, "&NTP.Address=" + pub0 + "&NTP.Enable=true&NTP.Port=123",
         "true " + pub0 + " 123"},
        {"second public host, on", pub1, true, "&NTP.Address=" + pub1 + "&NTP.Port=123", "true " + pub1 + " 123"},
        {"this NAS", "Ostwatch Suite", false, "&NTP.Address=127.0.0.1&NTP.Enable=true&NTP.Port=123",
         "true 127.0.0.1 123"},
        // A user's text stays one value, encoded once: the camera stores it as typed.
        {"user text", "ntp.lan&NTP.Port=1 %41", false,
         "&NTP.Address=ntp.lan%26NTP.Port%3D1%20%2541&NTP.Enable=true&NTP.Port=123",
         "true ntp.lan&NTP.Port=1 %41 123"},
        {"no server: the camera's stays", "", false, "&NTP.Enable=true&NTP.Port=123", "true clock.example.com 123"},
        {"disable", "disable", true, "&NTP.Enable=false", "false clock.example.com 37"},
        {"disable, off already", "disable", false, "", "false clock.example.com 37"},
    };
    for (const Case& c : cases) {
        ParamRig t;
        Json::Value ntp = t.cam.Table("NTP");
        ntp["Enable"] = c.enabled;
        t.cam.SetTable("NTP", ntp);
        DevParamProfile p = Profile(CAM_PARAM_NTP_SERVER);
        p.NtpServer = c.server;
        EXPECT_EQ(0, t.rig.api.SetCamParamNTP(p)) << c.name;
        std::vector<std::string> want{kGetNtp};
        if (!c.write.empty()) {
            want.push_back(Set(c.write));
        }
        EXPECT_EQ(want, t.Cgi()) << c.name;
        EXPECT_EQ(c.after, NtpRow(t.cam.Table("NTP"))) << c.name;
        // Applied already: read only.
        t.rig.dev.ClearRequests();
        EXPECT_EQ(0, t.rig.api.SetCamParamNTP(p)) << c.name;
        EXPECT_EQ(std::vector<std::string>{kGetNtp}, t.Cgi()) << c.name;
    }
}

// A driver whose camera host is no address: no address of this NAS can be found for it.
class NoNasDriver : public EventDriver {
public:
    using EventDriver::EventDriver;
    std::string GetHost() override { return "no such host!"; }
};

TEST(DahuaCamParam, WithoutTheNasAddressTheCameraServerStays)
{
    // In a network of loopback alone.
    RUN_OR_SKIP(run, {}, [] {
        CamRigOf<NoNasDriver> t("dahua/events.json");
        t.cam.AddCamParamTables();
        DevParamProfile p = Profile(CAM_PARAM_NTP_SERVER);
        p.NtpServer = "Ostwatch Suite";
        const int set = t.rig.api.SetCamParamNTP(p);
        std::string out = std::to_string(set) + " " + NtpRow(t.cam.Table("NTP"));
        for (const std::string& target : t.Cgi()) {
            out += "\n" + target;
        }
        return out;
    });
    EXPECT_EQ(std::string("0 true clock.example.com 123\n") + kGetNtp + "\n" + Set("&NTP.Enable=true&NTP.Port=123"),
              run.output);
}

TEST(DahuaCamParam, OverlaysOfTheChannelBlendDateAndText)
{
    struct Case {
        const char* channel;
        bool enabled;
        uint32_t items;
        std::string write;
        bool time;
        bool title;
    };
    const Case cases[] = {
        {"1", true, 0x1 | 0x4, "&VideoWidget[0].ChannelTitle.EncodeBlend=true&VideoWidget[0].TimeTitle.EncodeBlend=true",
         true, true},
        {"1", true, 0x1, "&VideoWidget[0].TimeTitle.EncodeBlend=true", true, false},
        {"2", true, 0x4 | 0x8, "&VideoWidget[1].ChannelTitle.EncodeBlend=true", false, true},
        // The time item alone blends nothing; off blends nothing whatever the items.
        {"1", true, 0x2, "", false, false},
        {"2", false, 0x7, "", false, false},
    };
    for (const Case& c : cases) {
        ParamRig t("", c.channel);
        DevParamProfile p = Profile(CAM_PARAM_OSD);
        p.OsdEnabled = c.enabled;
        p.OsdItems = c.items;
        EXPECT_EQ(0, t.rig.api.SetCamParamVideoWidget(p)) << c.channel << c.items;
        std::vector<std::string> want{kGetWidget};
        if (!c.write.empty()) {
            want.push_back(Set(c.write));
        }
        EXPECT_EQ(want, t.Cgi()) << c.channel << c.items;
        const Json::Value widget = t.cam.Table("VideoWidget");
        const Json::ArrayIndex ch = c.channel[0] == '2' ? 1 : 0;
        EXPECT_EQ(c.time, widget[ch]["TimeTitle"]["EncodeBlend"].asBool()) << c.channel << c.items;
        EXPECT_EQ(c.title, widget[ch]["ChannelTitle"]["EncodeBlend"].asBool()) << c.channel << c.items;
        EXPECT_FALSE(widget[1 - ch]["TimeTitle"]["EncodeBlend"].asBool());
        EXPECT_FALSE(widget[1 - ch]["ChannelTitle"]["EncodeBlend"].asBool());
        t.rig.dev.ClearRequests();
        EXPECT_EQ(0, t.rig.api.SetCamParamVideoWidget(p));
        EXPECT_EQ(std::vector<std::string>{kGetWidget}, t.Cgi());
    }
}

TEST(DahuaCamParam, CredentialsOfTheOverlayReadByQuirk)
{
    // Once the camera's scheme is known, the read sends credentials at once, or under
    // "GET_PARAM_BY_DIGEST" waits for the camera's challenge.
    for (const std::string flags : {"", "GET_PARAM_BY_DIGEST"}) {
        ParamRig t(flags);
        t.rig.dev.SetAuth(owtest::FakeAuth::Basic(t.rig.conn.user, t.rig.conn.password));
        DevParamProfile p = Profile(CAM_PARAM_OSD);
        EXPECT_EQ(0, t.rig.api.SetCamParamVideoWidget(p)) << flags;
        t.rig.dev.ClearRequests();
        EXPECT_EQ(0, t.rig.api.SetCamParamVideoWidget(p)) << flags;
        ASSERT_EQ(flags.empty() ? 1u : 2u, t.rig.dev.RequestCount()) << flags;
        EXPECT_EQ(flags.empty(), t.rig.dev.Request(0).HasHeader("Authorization")) << flags;
    }
}

TEST(DahuaCamParam, StepsInOrderEachReadThenOneWrite)
{
    ParamRig t;
    DevParamProfile p = Profile(CAM_PARAM_NTP_SERVER | CAM_PARAM_MIRROR | CAM_PARAM_OSD);
    p.NtpServer = GetPublicNtpHost(0);
    p.Mirror = true;
    p.OsdEnabled = true;
    p.OsdItems = 0x1;
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    const std::vector<std::string> want{
        kGetNtp,
        Set("&NTP.Address=" + GetPublicNtpHost(0) + "&NTP.Enable=true&NTP.Port=123"),
        kGetControl,
        kGetOptions,
        Set("&VideoInOptions[0].Mirror=true&VideoInOptions[0].NightOptions.Mirror=true"
            "&VideoInOptions[0].NormalOptions.Mirror=true"),
        kGetWidget,
        Set("&VideoWidget[0].TimeTitle.EncodeBlend=true"),
    };
    EXPECT_EQ(want, t.Cgi());
    EXPECT_TRUE(t.cam.Table("VideoInOptions")[0]["NightOptions"]["Mirror"].asBool());
    t.rig.dev.ClearRequests();
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{kGetNtp, kGetControl, kGetOptions, kGetWidget}), t.Cgi());
}

TEST(DahuaCamParam, SmartEncodingKeepsOnlyTheHalfTurn)
{
    struct Case {
        const char* flags;
        const char* codec;  // capability key of the codec, "" for none
        const char* enable;
        int rotation;
        const char* read;  // the smart-encode read, "" for none
        int after;
    };
    const char kSmart0[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=SmartEncode%5B0%5D.Enable";
    const char kSmartNoCh[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=SmartEncode.Enable";
    const Case cases[] = {
        {"", "smart_264", "on", 1, kSmart0, 0},
        {"", "smart_265", "on", 3, kSmart0, 0},
        {"", "smart_264", "on", 2, kSmart0, 2},
        {"CGI_WITHOUT_CH", "smart_264", "on", 1, kSmartNoCh, 0},
        {"HTTP_WITHOUT_BUF", "smart_265", "on", 3, kSmart0, 0},
        {"", "smart_264", "true", 1, kSmart0, 1},
        {"", "smart_264", "off", 3, kSmart0, 3},
        {"", "h264", "on", 1, "", 1},
    };
    for (const Case& c : cases) {
        ParamRig t(c.flags, "1", {{c.codec, "1"}});
        Json::Value smart = t.cam.Table("SmartEncode");
        smart[0]["Enable"] = c.enable;
        t.cam.SetTable("SmartEncode", smart);
        DevParamProfile p = Profile(CAM_PARAM_ROTATION);
        p.Rotation = c.rotation;
        EXPECT_EQ(0, t.rig.api.SetCamParam(p)) << c.flags << c.codec << c.enable << c.rotation;
        EXPECT_EQ(c.after, p.Rotation) << c.flags << c.codec << c.enable << c.rotation;
        const std::vector<std::string> cgi = t.Cgi();
        ASSERT_FALSE(cgi.empty());
        EXPECT_EQ(*c.read != '\0', cgi[0] == c.read) << c.flags << c.codec << cgi[0];
        // The rotation the camera got: a quarter turn is "Rotate90", the half turn "Flip".
        const Json::Value control = t.cam.Table("VideoImageControl")[0];
        EXPECT_EQ(c.after == 2, control["Flip"].asBool()) << c.flags << c.codec;
        EXPECT_EQ(DAHUAAPI::GetRotate90Value(c.after), owtest::DahuaModel::CgiScalar(control["Rotate90"]));
    }
}

TEST(DahuaCamParam, UnreadSmartSwitchLeavesTheRotation)
{
    ParamRig t("", "1", {{"smart_264", "1"}});
    t.cam.SetStatus("SmartEncode", 500);
    DevParamProfile p = Profile(CAM_PARAM_ROTATION);
    p.Rotation = 1;
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ(1, p.Rotation);
    EXPECT_EQ(1, t.cam.Table("VideoImageControl")[0]["Rotate90"].asInt());
}

TEST(DahuaCamParam, MirrorAndFlipForcedOffForTheCallOnly)
{
    ParamRig t("DISABLE_MIRROR_FLIP");
    Json::Value options = t.cam.Table("VideoInOptions");
    options[0]["Mirror"] = true;
    options[0]["NormalOptions"]["Flip"] = true;
    t.cam.SetTable("VideoInOptions", options);
    DevParamProfile p = Profile(CAM_PARAM_MIRROR | CAM_PARAM_OSD);
    p.Mirror = true;
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    const std::vector<std::string> want{
        kGetControl, kGetOptions, kGetOptions,
        Set("&VideoInOptions[0].Mirror=false&VideoInOptions[0].NormalOptions.Flip=false"), kGetWidget};
    EXPECT_EQ(want, t.Cgi());
    EXPECT_EQ(static_cast<uint32_t>(CAM_PARAM_MIRROR | CAM_PARAM_OSD), p.ParamMask);
    EXPECT_TRUE(p.Mirror);
    EXPECT_FALSE(p.Flip);
    EXPECT_FALSE(t.cam.Table("VideoInOptions")[0]["Mirror"].asBool());

    // Restored also when a step fails.
    t.cam.SetStatus("VideoWidget", 500);
    EXPECT_NE(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ(static_cast<uint32_t>(CAM_PARAM_MIRROR | CAM_PARAM_OSD), p.ParamMask);
    EXPECT_TRUE(p.Mirror);
}

TEST(DahuaCamParam, CodesOutsideTheCameraValuesGiveInvalidBeforeAnyRequest)
{
    struct Case {
        uint32_t mask;
        int rotation;
        int flicker;
        int dayNight;
    };
    const Case cases[] = {
        {CAM_PARAM_ROTATION, 4, 1, 0},
        {CAM_PARAM_ROTATION, -1, 1, 0},
        {CAM_PARAM_EXPOSURE_CONTROL, 0, 3, 0},
        {CAM_PARAM_EXPOSURE_CONTROL, 0, 0, 0},
        {CAM_PARAM_EXPOSURE_MODE, 0, 1, 3},
    };
    for (const Case& c : cases) {
        ParamRig t("", "1", {{"smart_264", "1"}});
        DevParamProfile p = Profile(c.mask | CAM_PARAM_NTP_SERVER | CAM_PARAM_OSD);
        p.NtpServer = GetPublicNtpHost(0);
        p.OsdEnabled = true;
        p.Rotation = c.rotation;
        p.ExposureControl = c.flicker;
        p.ExposureMode = c.dayNight;
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetCamParam(p)) << c.mask << c.rotation << c.flicker;
        EXPECT_EQ(0u, t.rig.dev.RequestCount()) << c.mask << c.rotation << c.flicker;
        EXPECT_EQ(c.rotation, p.Rotation);
    }
    // The same codes under bits that are clear are not looked at.
    ParamRig t;
    DevParamProfile p = Profile(0);
    p.Rotation = 9;
    p.ExposureControl = 9;
    p.ExposureMode = 9;
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
}

TEST(DahuaCamParam, FailedStepEndsTheCallAndLeavesTheTables)
{
    struct Case {
        const char* name;
        const char* table;
        bool writeOnly;
        std::vector<std::string> targets;
    };
    const std::string ntpWrite = Set("&NTP.Address=" + GetPublicNtpHost(0) + "&NTP.Enable=true&NTP.Port=123");
    const Case cases[] = {
        {"NTP read", "NTP", false, {kGetNtp}},
        {"NTP write", "NTP", true, {kGetNtp, ntpWrite}},
        {"image read", "VideoInOptions", false, {kGetNtp, ntpWrite, kGetControl, kGetOptions}},
        {"overlay write", "VideoWidget", true,
         {kGetNtp, ntpWrite, kGetControl, kGetOptions,
          Set("&VideoInOptions[0].Mirror=true&VideoInOptions[0].NightOptions.Mirror=true"
              "&VideoInOptions[0].NormalOptions.Mirror=true"),
          kGetWidget, Set("&VideoWidget[0].TimeTitle.EncodeBlend=true")}},
    };
    for (const Case& c : cases) {
        ParamRig t;
        if (c.writeOnly) {
            t.cam.SetWriteStatus(c.table, 500);
        } else {
            t.cam.SetStatus(c.table, 500);
        }
        const Json::Value before = t.cam.Table(c.table);
        DevParamProfile p = Profile(CAM_PARAM_NTP_SERVER | CAM_PARAM_MIRROR | CAM_PARAM_OSD);
        p.NtpServer = GetPublicNtpHost(0);
        p.Mirror = true;
        p.OsdEnabled = true;
        p.OsdItems = 0x1;
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
        EXPECT_EQ(before, t.cam.Table(c.table)) << c.name;
    }
}

TEST(DahuaCamParam, ImagePathByQuirk)
{
    struct Case {
        const char* flags;
        std::vector<std::string> cgi;
        std::vector<std::string> rpcWrites;
        std::string mode;  // "Mode" of profile 2 of input 0 afterwards
    };
    const char kGetDayNight[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoInDayNight";
    const Case cases[] = {
        {"",
         {kGetControl, kGetOptions,
          Set("&VideoInOptions[0].DayNightColor=2&VideoInOptions[0].NightOptions.DayNightColor=2"
              "&VideoInOptions[0].NormalOptions.DayNightColor=2"),
          kGetWidget},
         {},
         "Color"},
        {"SD_CAM",
         {kGetDayNight,
          Set("&VideoInDayNight[0][0].Mode=BlackWhite&VideoInDayNight[0][1].Mode=BlackWhite"
              "&VideoInDayNight[0][2].Mode=BlackWhite"),
          kGetWidget},
         {},
         "BlackWhite"},
        // The web path comes first.
        {"SD_CAM,IMG_PARAM_BY_WEB", {kGetWidget}, {"VideoInMode", "VideoInDayNight"}, "BlackWhite"},
    };
    for (const Case& c : cases) {
        ParamRig t(c.flags);
        t.cam.AddSdCamTables(1);
        t.cam.AddCamParamTables();
        DevParamProfile p = Profile(CAM_PARAM_EXPOSURE_MODE | CAM_PARAM_OSD);
        p.ExposureMode = 2;
        EXPECT_EQ(0, t.rig.api.SetCamParam(p)) << c.flags;
        EXPECT_EQ(c.cgi, t.Cgi()) << c.flags;
        EXPECT_EQ(c.rpcWrites, t.cam.RpcWrites()) << c.flags;
        EXPECT_EQ(c.mode, t.cam.Table("VideoInDayNight")[0][2]["Mode"].asString()) << c.flags;
    }
}

}  // namespace
