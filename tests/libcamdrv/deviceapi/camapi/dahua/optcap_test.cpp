// The capability report's collectors of PTZ, lens, time, OSD and image options, on the wire
// against the camera model.
#include <gtest/gtest.h>

#include <functional>

#include "dahuacamrig.h"

namespace {

using Section = std::map<std::string, std::string>;
using Flags = std::vector<std::string>;

Json::Value Obj(std::initializer_list<std::pair<const char*, Json::Value>> members)
{
    Json::Value v(Json::objectValue);
    for (const auto& m : members) {
        v[m.first] = m.second;
    }
    return v;
}

TEST(DahuaOptCap, AnAmcrestPtzCamera)
{
    CamRigOf<ReportDriver> t("dahua/amcrest.json");
    auto& api = t.rig.api;
    api.GetPTCap("Amcrest", "IP2M-841B");
    api.GetZoomFocusCap();
    api.GetOptCap("IP2M-841B");
    const Section expected{{"pan", "continuous"},
                           {"tilt", "continuous"},
                           {"preset", "255"},
                           {"ptz_direction", "8"},
                           {"ptz_speed_config", "speed_url"},
                           {"ptz_speed_max", "5"},
                           {"focus", "continuous"},
                           {"zoom", "continuous"},
                           {"auto_focus", "yes"},
                           {"ntp_server", "Ostwatch Suite,pool.ntp.org,time.nist.gov,disable"},
                           {"force_sync_time", "yes"},
                           {"url_unencoded_chars", ":"},
                           {"osd_timestamp", "yes"},
                           {"osd_format", "datetime"},
                           {"video_mirror", "yes"},
                           {"video_flip", "yes"},
                           {"exposure_mode", "auto,day,night"},
                           {"exposure_control", "60,outdoor"},
                           {"camera_parameters", "yes"}};
    EXPECT_EQ(expected, api.m_CapSections["BasicSettings"]);
    EXPECT_EQ((Flags{"AUTO_PAN_BY_PTZ", "FOCUS_V2"}), api.m_ApiSpecific);
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/ptz.cgi?action=getCurrentProtocolCaps&channel=0", "GET /cgi-bin/ptz.cgi?action=getStatus",
                  "GET /cgi-bin/devVideoInput.cgi?action=autoFocus",
                  "GET /cgi-bin/configManager.cgi?action=getConfig&name=NTP",
                  "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoWidget",
                  "GET /cgi-bin/devVideoInput.cgi?action=getCaps&channel=0",
                  "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoInOptions"}),
              t.rig.Targets());
}

TEST(DahuaOptCap, PanTiltAndTheSpeedDomeFlag)
{
    struct Case {
        const char* name;
        Json::Value caps;
        const char* vendor;
        const char* model;
        Section keys;
        Flags flags;
    };
    const Json::Value dome = Obj({{"caps.Name", "DH-SD49225T-HN"}, {"caps.Pan", false}, {"caps.PanSpeedMax", 8},
                                  {"caps.TileSpeedMax", 8}, {"caps.PresetMax", 300}, {"caps.PresetMin", 0}});
    const Section ptzKeys{{"ptz_direction", "8"}, {"ptz_speed_config", "speed_url"}, {"ptz_speed_max", "5"}};
    Section domeKeys = ptzKeys;
    domeKeys.insert({{"pan", "continuous"}, {"auto_pan", "cam"}, {"tilt", "continuous"}});
    Section panOnly = ptzKeys;
    panOnly.insert({{"pan", "continuous"}, {"auto_pan", "cam"}, {"preset", "16"}});
    const Case cases[] = {
        {"speed dome", dome, "Dahua", "SD49225T-HN", domeKeys, {"SD_CAM"}},
        {"pan-tilt model", dome, "Dahua", "DH-PT1A", domeKeys, {}},
        {"A15", dome, "Dahua", "IPC-A15", domeKeys, {}},
        {"vendor in other case", dome, "DAHUA", "SD49225T-HN", domeKeys, {}},
        {"pan and presets",
         Obj({{"caps.Pan", true}, {"caps.AutoPan", true}, {"caps.PresetMax", 16}, {"caps.PresetMin", 1}}), "Amcrest",
         "IP2M-841", panOnly, {"AUTO_PAN_BY_PTZ"}},
        {"no PTZ", Obj({{"caps.Pan", false}, {"caps.PresetMax", 16}, {"caps.PresetMin", 1}}), "Dahua", "IPC",
         {{"preset", "16"}}, {}},
        {"caps refused", Json::Value(500), "Dahua", "IPC", {}, {}},
    };
    for (const Case& c : cases) {
        CamRigOf<ReportDriver> t("dahua/fisheye.json");
        t.SetCgi("ptz.cgi?action=getCurrentProtocolCaps", c.caps);
        t.rig.api.GetPTCap(c.vendor, c.model);
        EXPECT_EQ(c.keys, t.rig.api.m_CapSections["BasicSettings"]) << c.name;
        EXPECT_EQ(c.flags, t.rig.api.m_ApiSpecific) << c.name;
    }
}

TEST(DahuaOptCap, FocusWithoutAutoFocusCallSetsTheFocusModesAndTheGuardFindsThemChanged)
{
    struct Case {
        const char* name;
        Json::Value focus;
        bool focusTable;
        Section keys;
        int mode;
    };
    const Case cases[] = {
        {"modes written", Obj({{"status.Focus", 0.5}, {"status.Zoom", 1}}), true,
         {{"focus", "continuous"}, {"zoom", "continuous"}, {"auto_focus", "yes"}}, 2},
        {"write refused", Obj({{"status.Focus", 0.5}}), false, {{"focus", "continuous"}}, -1},
        {"no focus", Obj({{"status.Zoom", 1}}), true, {{"zoom", "continuous"}}, 0},
        {"status refused", Json::Value(500), true, {}, 0},
    };
    for (const Case& c : cases) {
        CamRigOf<ReportDriver> t("dahua/fisheye.json");
        t.SetCgi("devVideoInput.cgi?action=getFocusStatus", c.focus);
        if (!c.focusTable) {
            t.cam.SetTable("VideoInFocus", Json::Value(Json::arrayValue));
        }
        t.rig.api.GetZoomFocusCap();
        EXPECT_EQ(c.keys, t.rig.api.m_CapSections["BasicSettings"]) << c.name;
        EXPECT_TRUE(t.rig.api.m_ApiSpecific.empty()) << c.name;
        if (c.mode >= 0) {
            EXPECT_EQ(c.mode, t.cam.Table("VideoInFocus")[0][2]["Mode"].asInt()) << c.name;
        }
    }
}

TEST(DahuaOptCap, OptionsAndImageCapsOfAFixedCamera)
{
    struct Case {
        const char* name;
        std::function<void(CamRigOf<ReportDriver>&)> change;
        Flags flags;
        const char* model;
        Section keys;
    };
    const Section all{{"ntp_server", "Ostwatch Suite,pool.ntp.org,time.nist.gov,disable"},
                      {"force_sync_time", "yes"},
                      {"url_unencoded_chars", ":"},
                      {"osd_timestamp", "yes"},
                      {"osd_format", "datetime,text"},
                      {"video_mirror", "yes"},
                      {"video_flip", "yes"},
                      {"exposure_mode", "auto,day,night"},
                      {"exposure_control", "50,60,outdoor"},
                      {"camera_parameters", "yes"}};
    Section sd = all;
    sd.erase("video_mirror");
    sd.erase("video_flip");
    sd["video_rotation"] = "0,180";
    sd["exposure_control"] = "60,outdoor";
    const Case cases[] = {
        {"all", [](CamRigOf<ReportDriver>&) {}, {}, "IPC-EBW81242", all},
        {"speed dome", [](CamRigOf<ReportDriver>&) {}, {"SD_CAM"}, "XX-IPM-HX1-YY", sd},
        {"flip only, nothing else",
         [](CamRigOf<ReportDriver>& t) {
             t.cam.SetStatus("NTP", 500);
             t.cam.SetStatus("VideoWidget", 500);
             t.cam.SetStatus("VideoInOptions", 500);
             t.SetCgi("devVideoInput.cgi?action=getCaps", Obj({{"caps.Mirror", false}, {"caps.Flip", true}}));
         },
         {},
         "IPC",
         {{"video_flip", "yes"}}},
        {"speed dome with mirror only",
         [](CamRigOf<ReportDriver>& t) {
             t.SetCgi("devVideoInput.cgi?action=getCaps", Obj({{"caps.Mirror", true}, {"caps.Flip", false}}));
         },
         {"SD_CAM"},
         "IPC",
         [&all] {
             Section s = all;
             s.erase("video_flip");
             s.erase("exposure_mode");
             return s;
         }()},
    };
    for (const Case& c : cases) {
        CamRigOf<ReportDriver> t("dahua/fisheye.json");
        c.change(t);
        t.rig.api.m_ApiSpecific = c.flags;
        t.rig.api.GetOptCap(c.model);
        EXPECT_EQ(c.keys, t.rig.api.m_CapSections["BasicSettings"]) << c.name;
    }
}

}  // namespace
