// The camera-parameter step of the ONVIF capability report: the NTP probe (test servers set and
// the camera's own setting put back on every way out, against the camera model's NTP state),
// rotation, the date and time overlay and day/night mode.
#include <gtest/gtest.h>

#include "deviceapi/vendordefaults.h"
#include "logcapture.h"
#include "onvifrig.h"
#include "scriptedreply.h"
#include "utils/dputils.h"

namespace {

using Clock = OnvifCameraModel::ClockState;

// A camera set to one manual NTP server (or to the servers of DHCP).
Clock NtpClock(bool dhcp, const std::string& type = "IPv4", const std::string& address = "192.0.2.10")
{
    Clock c;
    c.fromDhcp = dhcp;
    c.manual = {{type, address}};
    c.dhcp = {{"IPv4", "192.0.2.1"}};
    return c;
}
using Section = std::map<std::string, std::string>;

// The servers of the SetNTP calls, in order ("dhcp" for FromDHCP true).
std::vector<std::string> SetNtpServers(const OnvifCameraModel& cam)
{
    std::vector<std::string> out;
    for (const auto& call : cam.Answered("SetNTP")) {
        if (call.compact.find("<FromDHCP>true</FromDHCP>") != std::string::npos) {
            out.push_back("dhcp");
        } else if (call.compact.find(">10.1.1.1<") != std::string::npos) {
            out.push_back("10.1.1.1");
        } else if (call.compact.find(">pool.ntp.org<") != std::string::npos) {
            out.push_back("pool.ntp.org");
        } else if (call.compact.find(">192.0.2.10<") != std::string::npos) {
            out.push_back("192.0.2.10");
        } else {
            out.push_back(call.compact);
        }
    }
    return out;
}

bool LoggedAt(const owtest::LogCapture& logs, const std::string& level, const std::string& text)
{
    for (const OWLogRecord& r : logs.Records()) {
        if (r.level == level && r.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(OnvifOptCap, NtpProbePutsTheCamerasSettingBackWheneverATestSettingMayHaveBeenApplied)
{
    const owtest::FakeReply garbage = owtest::FakeReply::Ok("not a SOAP answer", "application/soap+xml");
    struct Case {
        const char* name;
        std::vector<int> refused;        // SetNTP calls answered with a fault (1: the first)
        bool dhcp;                       // the camera's setting: servers of DHCP
        std::string manufacturer;
        const char* failAfterOp;         // carried out, then answered with `after`
        owtest::FakeReply after;
        int afterNth;
        int result;
        std::vector<std::string> sets;   // SetNTP calls answered, in order
    } cases[] = {
        {"both taken", {}, false, "", nullptr, {}, 1, 3, {"10.1.1.1", "pool.ntp.org", "192.0.2.10"}},
        {"addresses only", {2}, false, "", nullptr, {}, 1, 1, {"10.1.1.1", "pool.ntp.org", "192.0.2.10"}},
        {"names only", {1}, false, "", nullptr, {}, 1, 2, {"10.1.1.1", "pool.ntp.org", "192.0.2.10"}},
        {"both refused: nothing to put back", {1, 2}, false, "", nullptr, {}, 1, 0, {"10.1.1.1", "pool.ntp.org"}},
        {"maker H264: no name probe", {}, false, "H264", nullptr, {}, 1, 1, {"10.1.1.1", "192.0.2.10"}},
        {"DHCP servers", {}, true, "", nullptr, {}, 1, 3, {"10.1.1.1", "pool.ntp.org", "dhcp"}},
        {"applied, then the connection dropped", {}, false, "", "SetNTP", OnvifCameraModel::Cut(), 1, 2,
         {"10.1.1.1", "pool.ntp.org", "192.0.2.10"}},
        {"applied, then an unreadable answer", {}, false, "H264", "SetNTP", garbage, 1, 0,
         {"10.1.1.1", "192.0.2.10"}},
        {"applied, read-back lost", {}, false, "", "GetNTP", OnvifCameraModel::Cut(), 2, 2,
         {"10.1.1.1", "pool.ntp.org", "192.0.2.10"}},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + ": " + c.name);
            OnvifRig r(OnvifMediaForms::Both, auth);
            // Over HTTP Digest a connection closed without an answer is tried once more by the
            // transport, which a camera that drops after applying answers the second time.
            if (auth == Auth::Digest && c.after.framing == owtest::Framing::Abrupt) {
                continue;
            }
            r.cam.SetClock(NtpClock(c.dhcp));
            if (!c.refused.empty()) {
                r.cam.FailCall("SetNTP", OnvifCameraModel::ArgFault("ter:InvalidIPv4Address"), c.refused.front(),
                               static_cast<int>(c.refused.size()));
            }
            const OnvifCameraModel::ProbeState before = r.cam.Snapshot();
            r.api->DevInfo().strManufacturer = c.manufacturer;
            if (c.failAfterOp) {
                r.cam.FailAfter(c.failAfterOp, c.after, c.afterNth);
            }
            owtest::LogCapture logs;
            EXPECT_EQ(c.result, r.api->IsNtpSup());
            EXPECT_EQ(c.sets, SetNtpServers(r.cam));
            EXPECT_TRUE(r.cam.Snapshot() == before);
            EXPECT_FALSE(LoggedAt(logs, "error", "Fail to restore NTP info."));
        }
    }
}

TEST(OnvifOptCap, NtpProbeReportsARestoreThatFailsWithTheServersToRestore)
{
    OnvifRig r;
    Clock before = NtpClock(false, "DNS", "ntp.example.net");
    before.manual.push_back({"IPv4", "192.0.2.44"});
    r.cam.SetClock(before);
    // The third SetNTP is the restore.
    r.cam.FailCall("SetNTP", OnvifCameraModel::Cut(), 3);
    owtest::LogCapture logs;
    EXPECT_EQ(3, r.api->IsNtpSup());
    EXPECT_TRUE(LoggedAt(logs, "error", "Fail to restore NTP info. [2] FromDHCP [false] servers [DNS ntp.example.net,IPv4 192.0.2.44]"));
    EXPECT_EQ("pool.ntp.org", r.cam.Clock().manual.at(0).address);

    // A camera whose NTP setting cannot be read is not probed.
    OnvifRig unread;
    unread.cam.FailCall("GetNTP", ReceiverFault());
    EXPECT_EQ(0, unread.api->IsNtpSup());
    EXPECT_TRUE(unread.cam.Answered("SetNTP").empty());
}

TEST(OnvifOptCap, KeysOfTheCameraParameterStep)
{
    SetPublicNtpHost("ntp1.example", 0);
    SetPublicNtpHost("ntp2.example", 1);
    const std::string rotate =
        "<tr2:Options><tt:Extension><tt:Rotate><tt:Mode>OFF</tt:Mode><tt:Mode>ON</tt:Mode></tt:Rotate></tt:Extension>"
        "</tr2:Options>";
    const std::string osd =
        "<tr2:OSDOptions><tt:MaximumNumberOfOSDs Total=\"4\" DateAndTime=\"1\"/><tt:Type>Text</tt:Type>"
        "<tt:PositionOption>UpperLeft</tt:PositionOption><tt:PositionOption>LowerRight</tt:PositionOption>"
        "<tt:PositionOption>Custom</tt:PositionOption><tt:TextOption><tt:Type>DateAndTime</tt:Type>"
        "<tt:Type>Date</tt:Type><tt:Type>Time</tt:Type><tt:Type>Plain</tt:Type></tt:TextOption></tr2:OSDOptions>";
    const std::string irCut = "<timg:ImagingOptions><tt:IrCutFilterModes>AUTO</tt:IrCutFilterModes>"
                              "<tt:IrCutFilterModes>ON</tt:IrCutFilterModes><tt:IrCutFilterModes>OFF</tt:IrCutFilterModes>"
                              "</timg:ImagingOptions>";
    struct Case {
        const char* name;
        std::vector<int> refused;  // SetNTP calls answered with a fault
        bool rotation;
        bool osd;
        bool dayNight;
        Section expected;
    } cases[] = {
        {"everything", {}, true, true, true,
         {{"ntp_server", "Ostwatch Suite,ntp1.example,ntp2.example,disable"}, {"force_sync_time", "yes"},
          {"video_rotation", "0,180"}, {"osd_timestamp", "yes"}, {"osd_format", "datetime,date,time"},
          {"osd_position", "top_left,bottom_right"}, {"exposure_mode", "auto,day,night"},
          {"default_exposure_mode", "day"}}},
        {"names only", {1}, false, false, false, {{"ntp_server", "ntp1.example,ntp2.example,disable"}}},
        {"nothing", {1, 2}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig r(OnvifMediaForms::Both, Auth::Token, {{"imaging_entry", "/onvif/imaging_service"}});
        r.cam.Soap().Serve("/onvif/imaging_service");
        r.cam.SetClock(NtpClock(false));
        if (!c.refused.empty()) {
            r.cam.FailCall("SetNTP", OnvifCameraModel::ArgFault("ter:InvalidIPv4Address"), c.refused.front(),
                           static_cast<int>(c.refused.size()));
        }
        r.cam.Soap().AnswerRaw("GetVideoSourceConfigurationOptions",
                               c.rotation ? ScriptedReply("tr2", kTr2Ns, "GetVideoSourceConfigurationOptions", rotate)
                                          : ReceiverFault());
        r.cam.Soap().AnswerRaw("GetOSDOptions",
                               c.osd ? ScriptedReply("tr2", kTr2Ns, "GetOSDOptions", osd) : ReceiverFault());
        r.cam.Soap().AnswerRaw("GetOptions",
                               c.dayNight ? ScriptedReply("timg", kTimgNs, "GetOptions", irCut) : ReceiverFault());
        Section basic = {{"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}};
        r.api->GetOptCap(basic);
        Section expected = {{"onvif_vdo_src_conf_token", "VideoSourceConfig_1"},
                            {"camera_parameters", "yes"},
                            {"force_restart_time", "90"}};
        expected.insert(c.expected.begin(), c.expected.end());
        EXPECT_EQ(expected, basic);
    }
    SetPublicNtpHost("", 0);
    SetPublicNtpHost("", 1);
    EXPECT_EQ("pool.ntp.org", GetPublicNtpHost(0));
    EXPECT_EQ("time.nist.gov", GetPublicNtpHost(1));
}

TEST(OnvifOptCap, OverlayFormatsAndPositions)
{
    struct Case {
        const char* name;
        const char* json;
        Section expected;
    } cases[] = {
        {"date first: no datetime", R"({"OSDOptions":{"TextOption":{"Type":["Date","DateAndTime"]},"PositionOption":"UpperRight"}})",
         {{"osd_timestamp", "yes"}, {"osd_format", "date"}, {"osd_position", "top_right"}}},
        {"one type as a text", R"({"OSDOptions":{"TextOption":{"Type":"Time"},"PositionOption":["LowerLeft"]}})",
         {{"osd_timestamp", "yes"}, {"osd_format", "time"}, {"osd_position", "bottom_left"}}},
        {"positions without a text type", R"({"OSDOptions":{"TextOption":{"Type":"Plain"},"PositionOption":"UpperLeft"}})", {}},
        {"no text option", R"({"OSDOptions":{"PositionOption":"UpperLeft"}})", {}},
    };
    OnvifRig r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value options;
        std::string text = c.json;
        ASSERT_EQ(0, JsonParse(text, options));
        Section basic;
        r.api->FillOSDCap(basic, options);
        EXPECT_EQ(c.expected, basic);
    }
    EXPECT_EQ("", CvtOnvifOsdTextType("date"));
    EXPECT_EQ("", CvtOnvifOsdPosition("Center"));
}
