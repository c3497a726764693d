// Camera parameters and time on the wire: the NTP server and date/time type set only where they
// differ, the NAS as NTP server (its address from the route towards the camera: a stand-in
// "/bin/ip" under the test's root), a forced synchronisation, the NAS's time zone in the forms
// cameras take (the zone's POSIX text from a zone file under the test's root), and the profile
// steps that each run whatever the others do.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "logcapture.h"
#include "netns.h"
#include "onvifrig.h"
#include "tempdir.h"

namespace {

using Clock = OnvifCameraModel::ClockState;
using Server = OnvifCameraModel::NtpServer;

// The NAS's zone and the route towards the camera, under a temporary root.
struct NasRoot {
    owtest::TempDir dir;
    // The zone file ends in its POSIX text, as TZif files of version 2 do.
    void Zone(const std::string& name, const std::string& posixTz)
    {
        dir.WriteFile("/etc/timezone", name + "\n");
        dir.WriteFile("/usr/share/zoneinfo/" + name, std::string("TZif2\0\0\0binary part\n", 20) + posixTz + "\n");
    }
    // "ip route get" answers with this source address.
    void RouteSource(const std::string& addr)
    {
        dir.WriteFile("/bin/ip", "#!/bin/sh\necho '127.0.0.1 dev lo src " + addr + " uid 0'\n");
        chmod(dir.Under("/bin/ip").c_str(), 0755);
    }
};

struct TimeRig : OnvifRig {
    explicit TimeRig(Auth auth = Auth::Token, const std::map<std::string, std::string>& more = {})
        : OnvifRig(OnvifMediaForms::Both, auth, Cap(more), "Profile_1,Profile_2")
    {
    }
    static std::map<std::string, std::string> Cap(const std::map<std::string, std::string>& more)
    {
        std::map<std::string, std::string> cap = {{"imaging_entry", OnvifCameraModel::kImagingPath},
                                                  {"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}};
        for (const auto& kv : more) {
            cap[kv.first] = kv.second;
        }
        return cap;
    }
    std::vector<std::string> Sent(const std::string& op, const char* element) const
    {
        std::vector<std::string> out;
        for (const auto& c : cam.Answered(op)) {
            const std::string open = std::string("<") + element;
            const size_t at = c.compact.find(open);
            const size_t from = at == std::string::npos ? at : c.compact.find('>', at) + 1;
            out.push_back(at == std::string::npos ? "" : c.compact.substr(from, c.compact.find('<', from) - from));
        }
        return out;
    }
};

std::string Servers(const std::vector<Server>& list)
{
    std::string out;
    for (const Server& s : list) {
        out += (out.empty() ? "" : ",") + s.type + ":" + s.address;
    }
    return out;
}

}  // namespace

TEST(OnvifCamTime, NtpServerAndTypeSetOnlyWhereTheyDiffer)
{
    struct Case {
        const char* name;
        bool blDhcp;
        std::vector<Server> manual;
        std::string type;
        std::string server;
        Ops ops;
        std::string wantServers;  // the camera's manual list afterwards
        bool blWantDhcp;
        std::string wantType;
    };
    const Ops gets = {"GetNTP", "GetSystemDateAndTime"};
    const Ops setType = {"GetNTP", "GetSystemDateAndTime", "SetSystemDateAndTime"};
    const Ops setBoth = {"GetNTP", "GetSystemDateAndTime", "SetNTP", "SetSystemDateAndTime"};
    const std::vector<Server> pool = {{"DNS", "pool.example"}, {"IPv4", "192.0.2.1"}};
    const Case cases[] = {
        {"disable on an NTP camera", false, pool, "NTP", "disable", setType, "DNS:pool.example,IPv4:192.0.2.1", false,
         "Manual"},
        {"disable on a manual camera", false, pool, "Manual", "disable", gets, "DNS:pool.example,IPv4:192.0.2.1", false,
         "Manual"},
        {"a host name, servers from DHCP", true, {}, "Manual", "ntp.example.org", setBoth, "DNS:ntp.example.org", false,
         "NTP"},
        {"already first", false, pool, "NTP", "pool.example", gets, "DNS:pool.example,IPv4:192.0.2.1", false, "NTP"},
        {"an address goes as a DNS name", false, pool, "NTP", "192.0.2.9", {"GetNTP", "GetSystemDateAndTime", "SetNTP"},
         "DNS:192.0.2.9,IPv4:192.0.2.1", false, "NTP"},
        {"the NAS", false, pool, "Manual", "Ostwatch Suite", setBoth, "IPv4:10.0.0.7,IPv4:192.0.2.1", false, "NTP"},
        {"the NAS, empty list", false, {}, "NTP", "Ostwatch Suite", {"GetNTP", "GetSystemDateAndTime", "SetNTP"},
         "IPv4:10.0.0.7", false, "NTP"},
    };
    NasRoot nas;
    nas.RouteSource("10.0.0.7");
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + " " + c.name);
            TimeRig rig(auth);
            Clock clock;
            clock.fromDhcp = c.blDhcp;
            clock.manual = c.manual;
            clock.dhcp = {{"IPv4", "192.0.2.200"}};
            clock.type = c.type;
            clock.tz = "CET-1CEST,M3.5.0,M10.5.0/3";
            clock.daylight = true;
            rig.cam.SetClock(clock);
            EXPECT_EQ(0, rig.api->SetNtpIfChanged(c.server));
            EXPECT_EQ(c.ops, rig.cam.Ops());
            const Clock now = rig.cam.Clock();
            EXPECT_EQ(c.wantServers, Servers(now.manual));
            EXPECT_EQ(c.blWantDhcp, now.fromDhcp);
            EXPECT_EQ(c.wantType, now.type);
            // The rest of the date/time record goes back as read.
            EXPECT_EQ("CET-1CEST,M3.5.0,M10.5.0/3", now.tz);
            EXPECT_TRUE(now.daylight);
            EXPECT_EQ(2024, now.year);
        }
    }
}

TEST(OnvifCamTime, FailuresOfEachStep)
{
    struct Case {
        const char* name;
        const char* op;
        owtest::FakeReply reply;
        int want;
        const char* logged;
    };
    const Case cases[] = {
        {"GetNTP", "GetNTP", NotAuthorized(), 3, "<GetNTP> failed. [3]"},
        {"GetSystemDateAndTime", "GetSystemDateAndTime", ReceiverFault(), 4, "<GetSystemDateAndTime> failed. [4]"},
        {"SetNTP", "SetNTP", OnvifCameraModel::ArgFault("ter:InvalidDnsName"), 4, "<SetNTP> failed. [4]"},
        {"SetSystemDateAndTime", "SetSystemDateAndTime", OnvifCameraModel::Cut(), 2,
         "<SetSystemDateAndTime> failed. [2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeRig rig;
        rig.cam.FailCall(c.op, c.reply);
        owtest::LogCapture log;
        EXPECT_EQ(c.want, rig.api->SetNtpIfChanged("ntp.example.org"));
        EXPECT_TRUE(log.Contains(c.logged));
        // Through the profile the failure is mapped.
        rig.cam.FailCall(c.op, c.reply);
        DevParamProfile profile;
        profile.ParamMask = 0x1;
        profile.NtpServer = "ntp.example.org";
        EXPECT_EQ(ONVIFAPI::ConvOnvifRetCode(c.want), rig.api->SetCamParam(profile));
    }
}

TEST(OnvifCamTime, ForceSyncSetsTheNasTimeThenNtpFromTheNas)
{
    NasRoot nas;
    nas.RouteSource("10.0.0.7");
    const char* oldTz = getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        SCOPED_TRACE(AuthName(auth));
        TimeRig rig(auth);
        rig.clock.SetRealtimeSec(1710004542);  // 2024-03-09 17:15:42 UTC
        Clock clock;
        clock.fromDhcp = true;
        clock.type = "NTP";
        rig.cam.SetClock(clock);
        std::string syncTime = "unchanged";
        EXPECT_EQ(0, rig.api->ForceSyncTime(syncTime));
        EXPECT_EQ("2024/03/09 17:15:42", syncTime);
        EXPECT_EQ((Ops{"GetNTP", "GetSystemDateAndTime", "SetSystemDateAndTime", "SetSystemDateAndTime", "SetNTP"}),
                  rig.cam.Ops());
        EXPECT_EQ((std::vector<std::string>{"Manual", "NTP"}), rig.Sent("SetSystemDateAndTime", "DateTimeType"));
        const auto sets = rig.cam.Answered("SetSystemDateAndTime");
        ASSERT_EQ(2u, sets.size());
        EXPECT_NE(std::string::npos,
                  sets[0].compact.find("<Hour>17</Hour><Minute>15</Minute><Second>42</Second>"))
            << sets[0].compact;
        EXPECT_NE(std::string::npos, sets[0].compact.find("<Year>2024</Year><Month>3</Month><Day>9</Day>"))
            << sets[0].compact;
        const Clock now = rig.cam.Clock();
        EXPECT_EQ("NTP", now.type);
        EXPECT_FALSE(now.fromDhcp);
        EXPECT_EQ("IPv4:10.0.0.7", Servers(now.manual));
        EXPECT_EQ(17, now.hour);
        EXPECT_EQ(9, now.day);

        rig.cam.ClearCalls();
        rig.cam.FailCall("SetSystemDateAndTime", ReceiverFault(), 2);
        owtest::LogCapture log;
        EXPECT_EQ(6, rig.api->ForceSyncTime(syncTime));
        EXPECT_TRUE(log.Contains("<SetSystemDateAndTime> ntp failed. [4]"));
    }
    if (oldTz) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// A NAS without a usable interface (a namespace with loopback only, no route program) knows no
// address for the camera: nothing on the camera changes and both operations fail.
TEST(OnvifCamTime, NasAddressUnknownChangesNothing)
{
    NasRoot nas;
    const auto body = [] {
        std::string out;
        for (Auth auth : {Auth::Token, Auth::Digest}) {
            TimeRig rig(auth);
            Clock clock;
            clock.manual = {{"DNS", "pool.example"}};
            clock.type = "Manual";
            rig.cam.SetClock(clock);
            const int ntp = rig.api->SetNtpIfChanged("Ostwatch Suite");
            std::string syncTime = "unchanged";
            const int sync = rig.api->ForceSyncTime(syncTime);
            std::string ops;
            for (const auto& op : rig.cam.Ops()) {
                ops += op + ",";
            }
            const Clock now = rig.cam.Clock();
            out += "ntp=" + std::to_string(ONVIFAPI::ConvOnvifRetCode(ntp)) + " sync=" + std::to_string(sync) + " " +
                   syncTime + " ops=" + ops + " type=" + now.type + " servers=" + Servers(now.manual) + "\n";
        }
        return out;
    };
    RUN_OR_SKIP(run, {}, body);
    const std::string once =
        "ntp=1 sync=1 unchanged ops=GetNTP,GetSystemDateAndTime, type=Manual servers=DNS:pool.example\n";
    EXPECT_EQ(once + once, run.output);
}

TEST(OnvifCamTime, TimeZoneInTheFormsCamerasTake)
{
    struct Case {
        const char* name;
        std::string posix;
        std::function<bool(const std::string&)> accept;
        std::vector<std::string> sent;
        int want;
        bool blDaylight;
    };
    const auto all = [](const std::string&) { return true; };
    const auto noColon = [](const std::string& tz) { return tz.find(':') == std::string::npos; };
    const auto noName = [](const std::string& tz) { return tz.find("NDT") == std::string::npos && tz.find(':') == std::string::npos; };
    const auto none = [](const std::string&) { return false; };
    const std::string nst = "NST3:30NDT,M3.2.0,M11.1.0";
    const Case cases[] = {
        {"taken at once", "CET-1CEST,M3.5.0,M10.5.0/3", all, {"CET-1CEST,M3.5.0,M10.5.0/3"}, 0, true},
        {"half hours as decimals", "IST-5:30", noColon, {"IST-5:30", "IST-5.5"}, 0, false},
        {"three quarters", "NPT-5:45", noColon, {"NPT-5:45", "NPT-5.75"}, 0, false},
        {"then without the summer zone's name", nst, noName,
         {nst, "NST3.5NDT,M3.2.0,M11.1.0", "NST3.5,M3.2.0,M11.1.0"}, 0, true},
        {"no colon: straight to the name", "EST5EDT", [](const std::string& tz) { return tz == "EST5"; },
         {"EST5EDT", "EST5"}, 0, false},
        {"refused in every form", nst, none, {nst, "NST3.5NDT,M3.2.0,M11.1.0", "NST3.5,M3.2.0,M11.1.0"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NasRoot nas;
        nas.Zone("Test/Zone", c.posix);
        TimeRig rig(Auth::Digest);
        rig.cam.SetTzRule(c.accept);
        owtest::LogCapture log;
        EXPECT_EQ(c.want, rig.api->SetCamTimeZone());
        EXPECT_EQ(c.sent, rig.Sent("SetSystemDateAndTime", "TZ"));
        for (const std::string& dst : rig.Sent("SetSystemDateAndTime", "DaylightSavings")) {
            EXPECT_EQ(c.blDaylight ? "true" : "false", dst);
        }
        EXPECT_EQ(c.want == 0 ? c.sent.back() : "UTC0", rig.cam.Clock().tz);
        EXPECT_EQ(c.want != 0, log.Contains("Failed to set time zone [NST3.5,M3.2.0,M11.1.0]."));
    }
}

TEST(OnvifCamParam, EveryRequestedStepRunsAndTheLastFailureDecides)
{
    // Rotation: the camera takes no video source configuration change (neither media service);
    // exposure: the IR cut filter goes on for day.
    TimeRig rig(Auth::Token);
    DevParamProfile profile;
    profile.ParamMask = 0x28;
    profile.Rotation = 2;
    profile.ExposureMode = 1;
    owtest::LogCapture log;
    EXPECT_EQ(6, rig.api->SetCamParam(profile));
    EXPECT_TRUE(log.Contains("Failed to set rotation mode."));
    EXPECT_FALSE(log.Contains("Failed to set exposure mode."));
    EXPECT_EQ("ON", rig.cam.Imaging().at("VideoSource_1").irCutFilter);

    // Already so: nothing is sent; with the colour-mode quirk the colour mode is set.
    rig.cam.ClearCalls();
    profile.ParamMask = 0x20;
    EXPECT_EQ(0, rig.api->SetCamParam(profile));
    EXPECT_TRUE(rig.cam.Answered("SetImagingSettings").empty());
    TimeRig v2(Auth::Digest, {{"api_specific", "SET_EXP_MODE_V2"}});
    profile.ExposureMode = 2;
    EXPECT_EQ(0, v2.api->SetCamParam(profile));
    EXPECT_EQ("Mono", v2.cam.Imaging().at("VideoSource_1").colorMode);
    EXPECT_EQ("AUTO", v2.cam.Imaging().at("VideoSource_1").irCutFilter);
    profile.ExposureMode = 3;
    v2.cam.ClearCalls();
    EXPECT_EQ(0, v2.api->SetCamParam(profile));
    EXPECT_TRUE(v2.cam.Answered("GetImagingSettings").empty());

    // No bit of this driver: nothing sent.
    rig.cam.ClearCalls();
    profile.ParamMask = 0x2 | 0x4;
    EXPECT_EQ(0, rig.api->SetCamParam(profile));
    EXPECT_TRUE(rig.cam.Calls().empty());
    EXPECT_EQ(0, rig.api->SetKeyFrameInterval(48));
    EXPECT_EQ(48, rig.api->KeyFrameInterval());
}
