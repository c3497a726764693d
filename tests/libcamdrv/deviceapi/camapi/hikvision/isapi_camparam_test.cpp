// The camera parameter profile on the camera model: time source, overlays, exposure, day/night,
// mirror, flip and rotation.
#include "hikrig.h"
#include "netns.h"

namespace {

using hiktest::HikRig;

const char* const kTime = "/ISAPI/System/time";
const char* const kNtp = "/ISAPI/System/time/ntpServers/1";
const char* const kOverlays = "/ISAPI/System/Video/inputs/channels/1/overlays";
const char* const kScene = "/ISAPI/Image/channels/1/Scene";
const char* const kExposure = "/ISAPI/Image/channels/1/Exposure";
const char* const kIrcut = "/ISAPI/Image/channels/1/IrcutFilter";
const char* const kIcr = "/ISAPI/ITC/Image/Channels/1/icr";
const char* const kFlip = "/ISAPI/Image/channels/1/ImageFlip";
const char* const kCorridor = "/ISAPI/Image/channels/1/corridor";

const std::string kNs = " version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"";

void TimeDocs(HikRig& h, const std::string& mode, const std::string& format, const std::string& host,
              const std::string& ip)
{
    h.cam.SetDoc(kTime, "<Time" + kNs + "><timeMode>" + mode + "</timeMode><localTime>2023-11-14T22:13:20+08:00"
                        "</localTime><timeZone>CST-8:00:00</timeZone></Time>");
    h.cam.SetDoc(kNtp, "<NTPServer" + kNs + "><id>1</id><addressingFormatType>" + format +
                           "</addressingFormatType><hostName>" + host + "</hostName><ipAddress>" + ip +
                           "</ipAddress><portNo>123</portNo></NTPServer>");
}

DevParamProfile Profile(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

TEST(HikCamParam, TimeSource)
{
    struct Row {
        const char* name;
        const char* server;
        const char* mode;  // camera's mode before
        const char* format;
        const char* host;
        const char* ip;
        std::vector<std::string> puts;
        const char* modeAfter;
        const char* formatAfter;
        const char* hostAfter;
        const char* ipAfter;
    } rows[] = {
        {"manual", "disable", "NTP", "hostname", "pool", "", {kTime}, "manual", "hostname", "pool", ""},
        {"same server", "pool", "NTP", "hostname", "pool", "", {}, "NTP", "hostname", "pool", ""},
        {"address as host name", "10.0.0.5", "manual", "ipaddress", "", "1.2.3.4", {kTime, kNtp}, "NTP", "hostname",
         "10.0.0.5", "1.2.3.4"},
        {"this NAS", "Ostwatch Suite", "NTP", "hostname", "pool", "", {kNtp}, "NTP", "ipaddress", "pool", "NAS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("");
        TimeDocs(h, r.mode, r.format, r.host, r.ip);
        DevParamProfile p = Profile(CAM_PARAM_NTP_SERVER);
        p.NtpServer = r.server;
        EXPECT_EQ(0, h.rig.api.SetCamParam(p));
        EXPECT_EQ(r.puts, h.cam.Puts());
        EXPECT_EQ(r.modeAfter, h.cam.Value(kTime, "Time/timeMode"));
        EXPECT_EQ(r.formatAfter, h.cam.Value(kNtp, "NTPServer/addressingFormatType"));
        EXPECT_EQ(r.hostAfter, h.cam.Value(kNtp, "NTPServer/hostName"));
        const std::string nas = h.rig.api.GetCamParamNtpServer("Ostwatch Suite");
        EXPECT_FALSE(nas.empty());
        EXPECT_EQ(r.ipAfter == std::string("NAS") ? nas : r.ipAfter, h.cam.Value(kNtp, "NTPServer/ipAddress"));
    }
    // A failing time step stops the profile before anything else is looked at.
    HikRig h("");
    DevParamProfile p = Profile(0x7f);
    p.NtpServer = "pool";
    EXPECT_EQ(6, h.rig.api.SetCamParam(p));
    EXPECT_EQ(std::vector<std::string>{"GET /ISAPI/System/time"}, h.Requests());
}

// A driver whose NAS address for the camera cannot be found (the camera host is no address).
class NoNasAddress : public hiktest::Rig::Api {
public:
    using hiktest::Rig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(HikCamParam, WithoutTheNasAddressNothingIsWrittenAndTheTimeStaysManual)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        hiktest::Rig rig([](const owtest::RigConn& c) -> std::unique_ptr<hiktest::Rig::Api> {
            DeviceCap cap;
            return std::make_unique<NoNasAddress>(c.host, c.port, c.user, c.password, "1", cap, false);
        });
        owtest::IsapiModel cam(rig.dev);
        cam.SetDoc(kNtp, "<NTPServer><addressingFormatType>hostname</addressingFormatType><hostName>pool</hostName>"
                         "<ipAddress/></NTPServer>");
        const std::string zone = "CST-1:00:00DST01:00:00,M3.5.0/02:00:00,M10.5.0/03:00:00";
        cam.SetDoc(kTime, "<Time><timeMode>NTP</timeMode><localTime>x</localTime><timeZone>" + zone +
                              "</timeZone></Time>");
        const int set = rig.api.SetCamParamNTPServer("Ostwatch Suite");
        const size_t puts = cam.Puts().size();
        // The forced synchronisation leaves the manual time it wrote, with the whole zone.
        std::string when = "untouched";
        const int sync = rig.api.ForceSyncTime(when);
        return std::to_string(set) + " " + std::to_string(puts) + " " + std::to_string(sync) + " " + when + " " +
               cam.Value(kTime, "Time/timeMode") + " " + std::to_string(cam.Value(kTime, "Time/timeZone") == zone) +
               " " + cam.Value(kNtp, "NTPServer/hostName");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 1 untouched manual 1 pool", run.output);
}

TEST(HikCamParam, Overlays)
{
    struct Row {
        bool blEnabled;
        uint32_t items;
        bool blWeek;  // the camera has displayWeek
        const char* name;
        const char* date;
    } rows[] = {
        {false, 7, true, "false", "false"}, {true, 2, true, "false", "false"}, {true, 3, true, "false", "true"},
        {true, 5, false, "true", "true"},   {true, 4, true, "true", "false"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.items) + (r.blEnabled ? " on" : " off"));
        HikRig h("");
        h.cam.SetDoc(kOverlays, "<VideoOverlay" + kNs + "><channelNameOverlay><enabled>true</enabled>"
                                "</channelNameOverlay><DateTimeOverlay><enabled>true</enabled>" +
                                    std::string(r.blWeek ? "<displayWeek>true</displayWeek>" : "") +
                                    "</DateTimeOverlay></VideoOverlay>");
        DevParamProfile p = Profile(CAM_PARAM_OSD);
        p.OsdEnabled = r.blEnabled;
        p.OsdItems = r.items;
        EXPECT_EQ(0, h.rig.api.SetCamParam(p));
        EXPECT_EQ(r.name, h.cam.Value(kOverlays, "VideoOverlay/channelNameOverlay/enabled"));
        EXPECT_EQ(r.date, h.cam.Value(kOverlays, "VideoOverlay/DateTimeOverlay/enabled"));
        EXPECT_EQ(r.blWeek ? r.date : "", h.cam.Value(kOverlays, "VideoOverlay/DateTimeOverlay/displayWeek"));
        EXPECT_EQ(r.blWeek, h.cam.Doc(kOverlays).find("displayWeek") != std::string::npos);
        const size_t puts = h.cam.Puts().size();
        EXPECT_EQ(0, h.rig.api.SetCamParam(p));
        EXPECT_EQ(puts, h.cam.Puts().size());
    }
}

TEST(HikCamParam, SceneAndIrcutFilter)
{
    HikRig h("");
    h.cam.SetDoc(kScene, "<Scene" + kNs + "><mode>outdoor</mode></Scene>");
    h.cam.SetDoc(kIrcut, "<IrcutFilter" + kNs + "><IrcutFilterType>auto</IrcutFilterType><Schedule><scheduleType>"
                         "night</scheduleType><TimeRange><beginTime>07:00:00</beginTime><endTime>19:00:00</endTime>"
                         "</TimeRange></Schedule></IrcutFilter>");
    DevParamProfile p = Profile(CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE);
    p.ExposureControl = 4;
    p.ExposureMode = 3;
    p.ScheduleStartHour = 7;
    p.ScheduleEndHour = 19;
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ(std::vector<std::string>{kIrcut}, h.cam.Puts());
    EXPECT_EQ("schedule", h.cam.Value(kIrcut, "IrcutFilter/IrcutFilterType"));
    EXPECT_EQ("day", h.cam.Value(kIrcut, "IrcutFilter/Schedule/scheduleType"));
    EXPECT_EQ("7:00:00", h.cam.Value(kIrcut, "IrcutFilter/Schedule/TimeRange/beginTime"));
    EXPECT_EQ("19:00:00", h.cam.Value(kIrcut, "IrcutFilter/Schedule/TimeRange/endTime"));
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ(1u, h.cam.Puts().size());
    p.ExposureControl = 7;
    p.ExposureMode = 2;
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ("indoor", h.cam.Value(kScene, "Scene/mode"));
    EXPECT_EQ("night", h.cam.Value(kIrcut, "IrcutFilter/IrcutFilterType"));
    // Codes outside the tables are refused before any request.
    const size_t before = h.rig.dev.RequestCount();
    for (int scene : {1, 5, -1}) {
        p.ExposureControl = scene;
        EXPECT_EQ(3, h.rig.api.SetCamParam(p)) << scene;
    }
    p.ExposureControl = 0;
    p.ExposureMode = 4;
    EXPECT_EQ(3, h.rig.api.SetCamParam(p));
    p = Profile(CAM_PARAM_ROTATION);
    p.Rotation = 3;
    EXPECT_EQ(3, h.rig.api.SetCamParam(p));
    EXPECT_EQ(before, h.rig.dev.RequestCount());
    // The scene of cameras that keep it in the exposure document.
    HikRig v2("", {{"api", "hikvisionv3"}, {"api_specific", "EXP_CONTROL_V2"}});
    v2.cam.SetDoc(kExposure, "<Exposure><ExposureType>auto</ExposureType></Exposure>");
    p = Profile(CAM_PARAM_EXPOSURE_CONTROL);
    p.ExposureControl = 7;
    EXPECT_EQ(0, v2.rig.api.SetCamParam(p));
    EXPECT_EQ("indoor", v2.cam.Value(kExposure, "Exposure/ExposureType"));
}

TEST(HikCamParam, IcrControlElement)
{
    const std::string icr = "<ImageIcrE" + kNs + "><id>1</id><ICRCtrl><ICRCtrlMode>manual</ICRCtrlMode><ManualMode>"
                            "<ManualPresetVal>night</ManualPresetVal></ManualMode></ICRCtrl><other>x</other></ImageIcrE>";
    HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", "EXP_MODE_V2"}});
    h.cam.SetDoc(kIcr, icr);
    DevParamProfile p = Profile(CAM_PARAM_EXPOSURE_MODE);
    p.ExposureMode = 2;
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_TRUE(h.cam.Puts().empty());
    p.ExposureMode = 3;
    p.ScheduleStartHour = 6;
    p.ScheduleEndHour = 18;
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    const std::string body = h.LastBody(kIcr);
    EXPECT_NE(std::string::npos,
              body.find("<other>x</other><ICRCtrl><ICRCtrlMode>time</ICRCtrlMode><TimeMode><SwitchList><TimeSwitch>"
                        "<timeId>0</timeId><PresetVal>day</PresetVal><startHour>0</startHour><startMinute>0"
                        "</startMinute><endHour>0</endHour><endMinute>0</endMinute></TimeSwitch><TimeSwitch><timeId>1"
                        "</timeId><PresetVal>day</PresetVal><startHour>6</startHour><startMinute>0</startMinute>"
                        "<endHour>18</endHour><endMinute>0</endMinute></TimeSwitch></SwitchList></TimeMode>"
                        "</ICRCtrl></ImageIcrE>"))
        << body;
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ(1u, h.cam.Puts().size());
    EXPECT_EQ(std::vector<std::string>{kIcr}, h.cam.Puts());
    // The automatic mode has no element: read, not written, a failure.
    p.ExposureMode = 0;
    EXPECT_EQ(1, h.rig.api.SetCamParam(p));
    EXPECT_EQ(1u, h.cam.Puts().size());
    EXPECT_EQ(std::vector<std::string>{kIcr}, h.cam.Puts());
}

TEST(HikCamParam, MirrorFlipAndRotation)
{
    struct Row {
        const char* name;
        const char* quirks;
        const char* model;
        uint32_t mask;
        bool blMirror, blFlip;
        int rotation;
        const char* enabled;  // camera before
        const char* style;
        const char* corridor;
        std::vector<std::string> puts;
        const char* enabledAfter;
        const char* styleAfter;
        const char* corridorAfter;
        int rotationAfter;
    } rows[] = {
        {"mirror onto updown", "NO_REAL_ROTATE", "", CAM_PARAM_MIRROR, true, false, 0, "true", "UPDOWN", "", {kFlip},
         "true", "CENTER", "", 0},
        {"both off keeps the style", "NO_REAL_ROTATE", "", CAM_PARAM_MIRROR | CAM_PARAM_FLIP, false, false, 0, "true",
         "CENTER", "", {kFlip}, "false", "CENTER", "", 0},
        {"half turn without real rotation", "NO_REAL_ROTATE", "", CAM_PARAM_ROTATION | CAM_PARAM_FLIP, true, true, 2,
         "false", "LEFTRIGHT", "", {kFlip}, "true", "CENTER", "", 2},
        {"quarter turn without real rotation", "NO_REAL_ROTATE", "", CAM_PARAM_ROTATION, false, false, 1, "true",
         "CENTER", "", {kFlip}, "false", "CENTER", "", 1},
        {"half turn standing", "NO_REAL_ROTATE", "", CAM_PARAM_ROTATION, false, false, 2, "false", "CENTER", "", {},
         "false", "CENTER", "", 2},
        {"corridor on", "SUPPORT_REAL_ROTATE", "", CAM_PARAM_ROTATION, false, false, 1, "false", "", "false",
         {kCorridor}, "false", "", "true", 1},
        {"corridor read back", "", "DS-2CD2143G2-I", 0, false, false, 0, "false", "", "true", {}, "false", "", "true",
         1},
        {"model with CD but no real rotation", "NO_REAL_ROTATE", "DS-2CD2143G2-I", 0, false, false, 0, "false", "",
         "true", {}, "false", "", "true", 0},
        {"skipped channel", "NO_REAL_ROTATE,SKIP_ROTATE_CH:1", "", CAM_PARAM_ROTATION, false, false, 2, "false", "",
         "", {}, "false", "", "", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", r.quirks}, {"model", r.model}});
        h.cam.SetDoc(kFlip, "<ImageFlip" + kNs + "><enabled>" + r.enabled + "</enabled><ImageFlipStyle>" + r.style +
                                "</ImageFlipStyle></ImageFlip>");
        if (*r.corridor) {
            h.cam.SetDoc(kCorridor, "<corridor" + kNs + "><enabled>" + r.corridor + "</enabled></corridor>");
        }
        DevParamProfile p = Profile(r.mask);
        p.Mirror = r.blMirror;
        p.Flip = r.blFlip;
        p.Rotation = r.rotation;
        EXPECT_EQ(0, h.rig.api.SetCamParam(p));
        EXPECT_EQ(r.puts, h.cam.Puts());
        EXPECT_EQ(r.enabledAfter, h.cam.Value(kFlip, "ImageFlip/enabled"));
        EXPECT_EQ(r.styleAfter, h.cam.Value(kFlip, "ImageFlip/ImageFlipStyle"));
        EXPECT_EQ(r.corridorAfter, h.cam.Value(kCorridor, "corridor/enabled"));
        EXPECT_EQ(r.rotationAfter, p.Rotation);
    }
}

}  // namespace
