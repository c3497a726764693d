// The second-generation driver's camera parameters and forced time synchronisation.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

using V2Rig = psiatest::PsiaRig<HIKVISIONV2API>;
const char* const kV2Time = "/System/time";
const char* const kV2Ntp = "/System/time/ntpServers/1";
const char* const kV2Flip = "/Image/channels/1/ImageFlip";
const char* const kV2Zone = "CST-1:00:00DST01:00:00,M3.5.0/02:00:00,M10.5.0/03:00:00";

DevParamProfile V2Param(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

TEST(PsiaV2CamParam, TimeModeAndServer)
{
    V2Rig h("gen2cam.isapi");
    DevParamProfile p = V2Param(0x01);
    p.NtpServer = "disable";
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ("manual", h.cam.Value(kV2Time, "Time/timeMode"));
    EXPECT_EQ(std::vector<std::string>{"PUT /System/time"}, h.Requests(true));
    p.NtpServer = "192.0.2.5";  // typed by the user: a host name for the camera
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ("NTP", h.cam.Value(kV2Time, "Time/timeMode"));
    EXPECT_EQ("hostname", h.cam.Value(kV2Ntp, "NTPServer/addressingFormatType"));
    EXPECT_EQ("192.0.2.5", h.cam.Value(kV2Ntp, "NTPServer/hostName"));
    p.NtpServer = "Ostwatch Suite";
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ("ipaddress", h.cam.Value(kV2Ntp, "NTPServer/addressingFormatType"));
    EXPECT_EQ(h.rig.api.GetCamParamNtpServer("Ostwatch Suite"), h.cam.Value(kV2Ntp, "NTPServer/ipAddress"));
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_TRUE(h.Requests(true).empty());
    // Nothing asked: nothing sent on a camera without corridor mode.
    DevParamProfile none = V2Param(0);
    EXPECT_EQ(0, h.rig.api.SetCamParam(none));
    EXPECT_EQ(2u, h.Requests().size());
}

TEST(PsiaV2CamParam, MirrorFlipAndRotation)
{
    struct Step {
        uint32_t mask;
        bool blMirror;
        bool blFlip;
        int rotation;
        bool blPut;
        const char* enabled;
        const char* style;
    } steps[] = {
        {0x06, true, true, 0, true, "true", "CENTER"},
        {0x06, false, false, 0, true, "false", "CENTER"},
        {0x08, false, false, 2, true, "true", "CENTER"},
        {0x08, false, false, 0, true, "false", "CENTER"},
        {0x08, false, false, 2, true, "true", "CENTER"},
        {0x02, true, false, 0, false, "true", "CENTER"},
        {0x02, false, false, 0, true, "true", "UPDOWN"},
        {0x02, false, false, 0, false, "true", "UPDOWN"},
    };
    V2Rig h("gen2cam.isapi");
    for (const Step& s : steps) {
        h.Clear();
        DevParamProfile p = V2Param(s.mask);
        p.Mirror = s.blMirror;
        p.Flip = s.blFlip;
        p.Rotation = s.rotation;
        EXPECT_EQ(0, h.rig.api.SetCamParam(p)) << s.mask;
        EXPECT_EQ(s.blPut ? 1u : 0u, h.Requests(true).size()) << s.mask << s.rotation;
        EXPECT_EQ(s.enabled, h.cam.Value(kV2Flip, "ImageFlip/enabled")) << s.mask << s.rotation;
        EXPECT_EQ(s.style, h.cam.Value(kV2Flip, "ImageFlip/ImageFlipStyle")) << s.mask << s.rotation;
    }
    // A corridor camera: the rotation goes to the corridor; unasked, it comes back.
    V2Rig c("gen2cam.isapi", {{"video_rotation", "0,90,180,270"}});
    DevParamProfile p = V2Param(0);
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(1, p.Rotation);
    p = V2Param(0x08);
    p.Rotation = 0;
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ("false", c.cam.Value("/Image/channels/1/corridor", "corridor/enabled"));
    EXPECT_EQ(std::vector<std::string>{"PUT /Image/channels/1/corridor"}, c.Requests(true));
    p.Rotation = 2;
    c.Clear();
    EXPECT_EQ(3, c.rig.api.SetCamParam(p));
    EXPECT_TRUE(c.Requests().empty());
}

TEST(PsiaV2CamParam, DayNightAndOsd)
{
    const char* const kIrcut = "/Image/channels/1/IrcutFilterExt";
    V2Rig h("gen2cam.isapi");
    DevParamProfile p = V2Param(0x20);
    p.ExposureMode = 3;
    p.ScheduleStartHour = 7;
    p.ScheduleEndHour = 19;
    EXPECT_EQ(0, h.rig.api.SetCamParam(p));
    EXPECT_EQ("schedule", h.cam.Value(kIrcut, "IrcutFilterExt/IrcutFilterType"));
    EXPECT_EQ("7:00:00", h.cam.Value(kIrcut, "IrcutFilterExt/Schedule/TimeRange/beginTime"));
    EXPECT_EQ("19:00:00", h.cam.Value(kIrcut, "IrcutFilterExt/Schedule/TimeRange/endTime"));
    EXPECT_EQ("4", h.cam.Value(kIrcut, "IrcutFilterExt/nightToDayFilterLevel"));
    p.ExposureMode = 7;
    h.Clear();
    EXPECT_EQ(3, h.rig.api.SetCamParam(p));
    EXPECT_TRUE(h.Requests().empty());

    struct Osd {
        bool blOn;
        uint32_t items;
        const char* name;
        const char* date;
    } osds[] = {{true, 4, "true", "false"}, {true, 2, "false", "false"}, {false, 5, "false", "false"},
                {true, 5, "true", "true"}};
    const char* const kName = "/Video/inputs/channels/1/overlays/channelNameOverlay";
    const char* const kDate = "/Video/inputs/channels/1/osdDatetime";
    for (const Osd& o : osds) {
        DevParamProfile q = V2Param(0x40);
        q.OsdEnabled = o.blOn;
        q.OsdItems = o.items;
        EXPECT_EQ(0, h.rig.api.SetCamParam(q));
        EXPECT_EQ(o.name, h.cam.Value(kName, "channelNameOverlay/enabled")) << o.items;
        EXPECT_EQ(o.date, h.cam.Value(kDate, "OsdDatetime/enabled")) << o.items;
        EXPECT_EQ("Yard", h.cam.Value(kName, "channelNameOverlay/name"));
        EXPECT_EQ("true", h.cam.Value(kDate, "OsdDatetime/displayWeek"));
        V2Rig v2("gen2cam.isapi", {{"api_specific", "OSD_V2"}});
        EXPECT_EQ(0, v2.rig.api.SetCamParam(q));
        const char* const kOverlays = "/ISAPI/System/Video/inputs/channels/1/overlays";
        EXPECT_EQ(o.name, v2.cam.Value(kOverlays, "VideoOverlay/channelNameOverlay/enabled"));
        EXPECT_EQ(o.date, v2.cam.Value(kOverlays, "VideoOverlay/DateTimeOverlay/enabled"));
    }
    // Without a name overlay the date overlay is still set; a failing time step's code wins
    // over a good OSD step.
    h.cam.Remove(kName);
    DevParamProfile q = V2Param(0x41);
    q.NtpServer = "disable";
    q.OsdEnabled = false;
    h.cam.Refuse("GET", kV2Time, 404);
    EXPECT_NE(0, h.rig.api.SetCamParam(q));
    EXPECT_EQ("false", h.cam.Value(kDate, "OsdDatetime/enabled"));
}

TEST(PsiaV2CamParam, ForcedTimeKeepsTheWholeZone)
{
    struct Case {
        const char* zone;
        bool blFailWrite;
        int ret;
        std::vector<std::string> zoneRequests;
    } cases[] = {
        {"CST-8:00:00", false, 0, {}},
        {kV2Zone, false, 0, {kV2Zone}},
        {kV2Zone, true, -1, {kV2Zone}},
    };
    for (const Case& c : cases) {
        V2Rig h("gen2cam.isapi");
        h.cam.SetValue(kV2Time, "Time/timeZone", c.zone);
        if (c.blFailWrite) {
            h.cam.Refuse("PUT", kV2Time, 500);
        }
        h.rig.clock.Advance(7000000);
        std::string when = "old";
        const int ret = h.rig.api.ForceSyncTime(when);
        if (c.ret < 0) {
            EXPECT_NE(0, ret) << c.zone;
            EXPECT_EQ("old", when);
        } else {
            EXPECT_EQ(c.ret, ret) << c.zone;
            EXPECT_NE("old", when);
            EXPECT_EQ("NTP", h.cam.Value(kV2Time, "Time/timeMode"));
            EXPECT_EQ("ipaddress", h.cam.Value(kV2Ntp, "NTPServer/addressingFormatType"));
            EXPECT_EQ("2023-11-14T22:13:27+00:00", h.cam.Value(kV2Time, "Time/localTime"));
        }
        EXPECT_EQ(c.zoneRequests, h.cam.ZoneRequests()) << c.zone;
        EXPECT_EQ(c.zone, h.cam.Value(kV2Time, "Time/timeZone")) << c.zone;
    }
}

}  // namespace
