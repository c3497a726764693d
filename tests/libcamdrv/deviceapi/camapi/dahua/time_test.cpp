// The Dahua driver's clock set (daylight saving, NTP) and supplementary light, on the wire
// against the camera model and on the fake clock.
#include <gtest/gtest.h>

#include <ctime>

#include "dahuacamrig.h"

namespace {

const char kGetLocales[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=Locales";
const char kGetNtp[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=NTP";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";
const char kSetTime[] = "GET /cgi-bin/global.cgi?action=setCurrentTime&time=";

class ChannelDriver : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    void SetChannel(const std::string& channel) { m_Channel = channel; }
};

struct TimeRig : CamRigOf<ChannelDriver> {
    explicit TimeRig(int timeStatus = 200) : CamRigOf<ChannelDriver>("dahua/single.json")
    {
        cam.SetTable("Locales", Json::Value());
        Json::Value locales;
        locales["DSTEnable"] = true;
        locales["DSTStart"]["Year"] = 2000;
        locales["DSTEnd"]["Year"] = 2000;
        cam.SetTable("Locales", locales);
        Json::Value ntp;
        ntp["Enable"] = false;
        ntp["Address"] = "pool.ntp.org";
        ntp["Port"] = 123;
        ntp["TimeZone"] = 13;  // UTC+8
        cam.SetTable("NTP", ntp);
        rig.dev.On("GET", "/cgi-bin/global.cgi")
            .Reply(timeStatus == 200 ? owtest::FakeReply::Ok("OK\r\n") : owtest::FakeReply::Status(timeStatus));
    }
    std::string Recorder() { return rig.api.GetCamParamNtpServer("Ostwatch Suite"); }
};

std::string LocalText(int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm tmv {};
    localtime_r(&tt, &tmv);
    char text[32];
    strftime(text, sizeof text, "%Y/%m/%d %T", &tmv);
    return text;
}

std::string NtpWrite(const std::string& address, bool enable)
{
    std::string w = kSet;
    if (!address.empty()) {
        w += "&NTP.Address=" + address;
    }
    if (enable) {
        w += "&NTP.Enable=true";
    }
    return w;
}

// The fake clock starts at 1700000000: 2023-11-14 22:13:20 UTC, 2023-11-15 06:13:20 at UTC+8.
TEST(DahuaTime, DaylightSavingOffForTheWriteThenOnAndNtpPointedHere)
{
    TimeRig t;
    std::string result = "old";
    EXPECT_EQ(0, t.rig.api.ForceSyncTime(result));
    const std::string here = t.Recorder();
    std::vector<std::string> want{
        kGetLocales, kGetNtp,
        std::string(kSet) + "&Locales.DSTEnable=false&Locales.DSTEnd.Year=2023&Locales.DSTStart.Year=2023",
        std::string(kSetTime) + "2023-11-15%2006%3A13%3A20",
        std::string(kSet) + "&Locales.DSTEnable=true&Locales.DSTEnd.Year=2023&Locales.DSTStart.Year=2023",
        NtpWrite(here, true)};
    EXPECT_EQ(want, t.Cgi());
    EXPECT_EQ(LocalText(1700000000), result);
    EXPECT_TRUE(t.cam.Table("Locales")["DSTEnable"].asBool());
    EXPECT_TRUE(t.cam.Table("NTP")["Enable"].asBool());

    // Enabled on 123 with this recorder already (and daylight saving off): the time only.
    Json::Value ntp = t.cam.Table("NTP");
    ntp["Address"] = here;
    t.cam.SetTable("NTP", ntp);
    Json::Value locales = t.cam.Table("Locales");
    locales["DSTEnable"] = false;
    t.cam.SetTable("Locales", locales);
    t.rig.dev.ClearRequests();
    EXPECT_EQ(0, t.rig.api.ForceSyncTime(result));
    EXPECT_EQ((std::vector<std::string>{kGetLocales, kGetNtp, std::string(kSetTime) + "2023-11-15%2006%3A13%3A20"}),
              t.Cgi());
}

TEST(DahuaTime, RefusedTimeWriteLeavesDaylightSavingAsItWas)
{
    TimeRig t(500);
    std::string result = "old";
    EXPECT_NE(0, t.rig.api.ForceSyncTime(result));
    EXPECT_EQ("old", result);
    const std::vector<std::string> want{
        kGetLocales, kGetNtp,
        std::string(kSet) + "&Locales.DSTEnable=false&Locales.DSTEnd.Year=2023&Locales.DSTStart.Year=2023",
        std::string(kSetTime) + "2023-11-15%2006%3A13%3A20",
        std::string(kSet) + "&Locales.DSTEnable=true&Locales.DSTEnd.Year=2023&Locales.DSTStart.Year=2023"};
    EXPECT_EQ(want, t.Cgi());
    EXPECT_TRUE(t.cam.Table("Locales")["DSTEnable"].asBool());
    EXPECT_FALSE(t.cam.Table("NTP")["Enable"].asBool());
}

TEST(DahuaTime, UnreadableTablesGiveUtcAndEveryNtpKey)
{
    TimeRig t;
    t.cam.SetStatus("Locales", 500);
    t.cam.SetStatus("NTP", 500);
    std::string result;
    EXPECT_EQ(0, t.rig.api.ForceSyncTime(result));
    const std::vector<std::string> targets = t.Cgi();
    ASSERT_EQ(4u, targets.size());
    EXPECT_EQ(std::string(kSetTime) + "2023-11-14%2022%3A13%3A20", targets[2]);
    const std::string here = t.Recorder();
    EXPECT_EQ(std::string(kSet) + (here.empty() ? "" : "&NTP.Address=" + here) + "&NTP.Enable=true&NTP.Port=123",
              targets[3]);
}

TEST(DahuaLight, ModesOfTheChannelWrittenOnlyWhenTheyDiffer)
{
    struct Case {
        const char* channel;
        int value;
        const char* current;
        std::vector<std::string> targets;
    };
    const std::string get = "GET /cgi-bin/configManager.cgi?action=getConfig&name=Lighting_V2";
    const Case cases[] = {
        {"1", 1, "Manual", {get}},
        {"1", 0, "Manual",
         {get, std::string(kSet) + "&Lighting_V2[0][0][0].Mode=Off&Lighting_V2[0][1][0].Mode=Off"
                                   "&Lighting_V2[0][2][0].Mode=Off"}},
        {"2", 2, "Manual",
         {get, std::string(kSet) + "&Lighting_V2[1][0][0].Mode=Off&Lighting_V2[1][1][0].Mode=Off"
                                   "&Lighting_V2[1][2][0].Mode=Off"}},
        {"2", 1, "Off",
         {get, std::string(kSet) + "&Lighting_V2[1][0][0].Mode=Manual&Lighting_V2[1][1][0].Mode=Manual"
                                   "&Lighting_V2[1][2][0].Mode=Manual"}},
    };
    for (const Case& c : cases) {
        TimeRig t;
        t.rig.api.SetChannel(c.channel);
        Json::Value mode;
        mode[0]["Mode"] = c.current;
        Json::Value channel;
        channel[0] = channel[1] = channel[2] = mode;
        Json::Value lighting;
        lighting[0] = lighting[1] = channel;
        t.cam.SetTable("Lighting_V2", lighting);
        EXPECT_EQ(0, t.rig.api.ControlLight(c.value)) << c.channel << c.value;
        EXPECT_EQ(c.targets, t.Cgi()) << c.channel << c.value;
    }
}

TEST(DahuaLight, UnreadableTableWritesAllThreeAndReturnsTheWrite)
{
    TimeRig t;
    t.cam.SetStatus("Lighting_V2", 500);
    EXPECT_NE(0, t.rig.api.ControlLight(1));
    EXPECT_EQ(2u, t.Cgi().size());
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/configManager.cgi?action=getConfig&name=Lighting_V2",
                  std::string(kSet) + "&Lighting_V2[0][0][0].Mode=Manual&Lighting_V2[0][1][0].Mode=Manual"
                                      "&Lighting_V2[0][2][0].Mode=Manual"}),
              t.Cgi());
}

}  // namespace
