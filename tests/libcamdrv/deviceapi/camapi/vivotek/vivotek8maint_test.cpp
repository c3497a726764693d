// The generation-8 driver's applications, time and zone, restart and wiper.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "vivotek8rig.h"

namespace {

using owtest::Vivo8Cam;
using owtest::Vivo8Options;

// The process's zone for one test, the earlier one back afterwards.
class Vivo8Zone {
public:
    explicit Vivo8Zone(const char* tz)
    {
        const char* old = getenv("TZ");
        m_blHad = old != nullptr;
        m_Old = m_blHad ? old : "";
        setenv("TZ", tz, 1);
        tzset();
    }
    ~Vivo8Zone()
    {
        if (m_blHad) {
            setenv("TZ", m_Old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_blHad = false;
    std::string m_Old;
};

TEST(Vivotek8Maint, ApplicationsFromTheWholeListOrOneByOne)
{
    using Apps = std::list<std::map<std::string, std::string>>;
    {
        Vivo8Cam v;
        v.dev.On("GET", "/VCA/Config/RE").Reply(owtest::FakeReply::Ok(R"({"A":{}})", "application/json"));
        Apps apps{{{"name", "A"}}, {{"name", "B"}}};
        EXPECT_EQ(0, v.api->GetApplicationInfo(apps));
        EXPECT_EQ((Apps{{{"name", "A"}, {"installed", "yes"}}, {{"name", "B"}, {"installed", "no"}}}), apps);
        EXPECT_EQ(std::vector<std::string>{"GET /VCA/Config/RE"}, v.Targets());
    }
    {
        Vivo8Options o;
        o.cap = {{"api_specific", "NO_GET_ALL_VCA_CAP"}};
        Vivo8Cam v(o);
        v.dev.On("GET", "/VCA/Config/RE/A").Reply(owtest::FakeReply::Ok(R"({"Rule":1})", "application/json"));
        Apps apps{{{"name", "A"}}, {{"name", "B C"}}};
        EXPECT_EQ(0, v.api->GetApplicationInfo(apps));
        EXPECT_EQ((Apps{{{"name", "A"}, {"installed", "yes"}}, {{"name", "B C"}, {"installed", "no"}}}), apps);
        EXPECT_EQ((std::vector<std::string>{"GET /VCA/Config/RE/A", "GET /VCA/Config/RE/B%20C"}), v.Targets());
    }
    {
        // The whole list fails: each application is asked for.
        Vivo8Cam v;
        v.dev.On("GET", "/VCA/Config/RE/B").Reply(owtest::FakeReply::Ok(R"({"x":1})", "application/json"));
        Apps apps{{{"name", "A"}}, {{"name", "B"}}};
        EXPECT_EQ(0, v.api->GetApplicationInfo(apps));
        EXPECT_EQ((Apps{{{"name", "A"}, {"installed", "no"}}, {{"name", "B"}, {"installed", "yes"}}}), apps);
        EXPECT_EQ(3u, v.Targets().size());
    }
}

TEST(Vivotek8Maint, RestartAndWiper)
{
    Vivo8Cam v;
    v.cam.RecordPage("/cgi-bin/admin/peripheral.cgi");
    EXPECT_EQ(0, v.api->RestartCam());
    EXPECT_EQ(std::vector<std::string>{"system_reset=1"}, v.cam.Writes());
    EXPECT_EQ(0, v.api->ControlWiperWasher(true));
    EXPECT_EQ(0, v.api->ControlWiperWasher(false));
    EXPECT_EQ((std::vector<std::string>{"operation=set&channel=0&set_washer_status=on",
                                        "operation=set&channel=0&set_washer_status=off"}),
              v.cam.Calls("/cgi-bin/admin/peripheral.cgi"));
    EXPECT_TRUE(v.clock.Sleeps().empty());
    v.dev.Stop();
    EXPECT_EQ(4, v.api->RestartCam());
    EXPECT_EQ(4, v.api->ControlWiperWasher(true));
}

TEST(Vivotek8Maint, CameraZoneFromTheSystemZone)
{
    struct Case {
        const char* tz;
        std::string index;
    };
    const Case cases[] = {{"CST-8", "320"}, {"EST5", "-200"}, {"IST-5:30", "220"}, {"UTC0", "0"}};
    for (const Case& c : cases) {
        Vivo8Zone zone(c.tz);
        Vivo8Cam v;
        EXPECT_EQ(0, v.api->SetCamTimeZone());
        EXPECT_EQ(std::vector<std::string>{"system_daylight_enable=0&system_timezoneindex=" + c.index},
                  v.cam.Writes())
            << c.tz;
        EXPECT_EQ(c.index, v.api->GetCamTimeZone());
    }
    Vivo8Cam v;
    v.dev.Stop();
    EXPECT_EQ(4, v.api->SetCamTimeZone());
    EXPECT_EQ("", v.api->GetCamTimeZone());
}

TEST(Vivotek8Maint, ForceSyncTimeWritesCameraTimeAndRestoresDaylightSaving)
{
    Vivo8Zone zone("UTC0");
    {
        Vivo8Cam v;
        std::string synced;
        const int ret = v.api->ForceSyncTime(synced);
        if (ret == 1) {
            GTEST_SKIP() << "no address of this host for the camera's NTP here";
        }
        ASSERT_EQ(0, ret);
        const std::vector<std::string> writes = v.cam.Writes();
        ASSERT_EQ(3u, writes.size());
        EXPECT_EQ("system_daylight_enable=0", writes[0]);
        EXPECT_EQ(0u, writes[1].find("system_date=2023%2F11%2F15&system_ntp=")) << writes[1];
        EXPECT_NE(std::string::npos, writes[1].find("&system_time=06%3A13%3A20&system_updateinterval=3600"))
            << writes[1];
        EXPECT_EQ("system_daylight_enable=1", writes[2]);
        EXPECT_EQ("1", v.cam.Param("system_daylight_enable"));
        EXPECT_EQ((std::vector<int64_t>{3000000, 3000000}), v.clock.Sleeps());
        EXPECT_EQ("2023/11/14 22:13:20", synced);
    }
    {
        // Daylight saving already off: no daylight requests, no waits; a day's NTP interval.
        Vivo8Options o;
        o.cap = {{"api_specific", "UPDATE_NTP_PER_DAY"}};
        Vivo8Cam v(o);
        v.cam.Set("system_daylight_enable", "0");
        std::string synced;
        ASSERT_EQ(0, v.api->ForceSyncTime(synced));
        ASSERT_EQ(1u, v.cam.Writes().size());
        EXPECT_NE(std::string::npos, v.cam.Writes()[0].find("system_updateinterval=86400"));
        EXPECT_TRUE(v.clock.Sleeps().empty());
    }
    {
        // The time write is refused: daylight saving is back on all the same.
        Vivo8Cam v;
        v.cam.Remove("system_time");
        std::string synced = "untouched";
        EXPECT_NE(0, v.api->ForceSyncTime(synced));
        EXPECT_EQ("untouched", synced);
        EXPECT_EQ("1", v.cam.Param("system_daylight_enable"));
        EXPECT_EQ("system_daylight_enable=1", v.cam.Writes().back());
    }
}

}  // namespace
