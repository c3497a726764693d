// The DE driver's clock on the ACTi camera model: the NTP camera parameter and the forced sync
// to this NAS, daylight saving switched off around it and back on at every way out.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "actiderig.h"

using actidetest::DeRig;
using actidetest::Section;
using Write = owtest::ActiModel::Write;

namespace {

// "ip route get" of the redirected root answers with this source address.
void DeRouteSource(DeRig& r, const std::string& addr)
{
    r.dir.WriteFile("/bin/ip", "#!/bin/sh\necho '127.0.0.1 dev lo src " + addr + " uid 0'\n");
    chmod(r.dir.Under("/bin/ip").c_str(), 0755);
}

std::vector<std::string> DeWrites(const DeRig& r)
{
    std::vector<std::string> out;
    for (const Write& w : r.cam.Writes()) {
        out.push_back(w.key + "=" + w.value);
    }
    return out;
}

// The local time of the process as UTC for the test's life.
struct DeUtcZone {
    DeUtcZone()
    {
        const char* old = getenv("TZ");
        m_Had = old != nullptr;
        m_Old = old ? old : "";
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    ~DeUtcZone()
    {
        if (m_Had) {
            setenv("TZ", m_Old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    bool m_Had;
    std::string m_Old;
};

}  // namespace

TEST(ActiDeTime, NtpCameraParameter)
{
    struct Case {
        std::string name;
        std::string fixture;
        std::string server;
        std::string route;
        std::string dateConfig;  // "" keeps the fixture's
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"same server", "decam.json", "192.168.1.20", "10.0.0.7", "", 0, {}},
        {"other server", "decam.json", "ntp.example", "10.0.0.7", "", 0, {"DATE_CONFIG=2,ntp.example,86400,+08"}},
        {"manual to NTP", "deserver.json", "pool.example", "10.0.0.7", "", 0,
         {"DATE_CONFIG=2,pool.example,86400,-05:30"}},
        {"this NAS", "decam.json", "Ostwatch Suite", "10.0.0.7", "", 0, {"DATE_CONFIG=2,10.0.0.7,86400,+08"}},
        {"this NAS without an address", "decam.json", "Ostwatch Suite", "0.0.0.0", "", RET_CAMAPI_FAIL, {}},
        {"manual", "decam.json", "disable", "10.0.0.7", "", 0, {"DATE_CONFIG=1,121500002026,10:20:30,+08"}},
        {"manual already", "deserver.json", "disable", "10.0.0.7", "", 0, {}},
        {"three fields", "decam.json", "ntp.example", "10.0.0.7", "2,x,86400", RET_CAMAPI_KEY_NOT_FOUND, {}},
        {"five fields", "decam.json", "ntp.example", "10.0.0.7", "2,x,86400,+08,", RET_CAMAPI_KEY_NOT_FOUND, {}},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture);
        DeRouteSource(r, c.route);
        if (!c.dateConfig.empty()) {
            r.cam.SetValue("system", "DATE_CONFIG", c.dateConfig);
        }
        DevParamProfile profile;
        profile.ParamMask = 0x01;
        profile.NtpServer = c.server;
        EXPECT_EQ(c.ret, r.rig.api.SetCamParam(profile)) << c.name;
        EXPECT_EQ(c.writes, DeWrites(r)) << c.name;
        EXPECT_EQ(c.writes.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{3}, r.WaitSeconds()) << c.name;
    }
    // A failing NTP step stops the image settings.
    DeRig f("decam.json");
    f.cam.SetStatus("DATE_CONFIG", 500);
    DevParamProfile profile;
    profile.ParamMask = 0x03;
    profile.NtpServer = "ntp.example";
    profile.Mirror = true;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, f.rig.api.SetCamParam(profile));
    EXPECT_EQ(std::vector<std::string>{}, DeWrites(f));
}

TEST(ActiDeTime, ForceSync)
{
    DeUtcZone utc;
    struct Case {
        std::string name;
        std::string fixture;
        std::string quirks;
        std::string zone;
        int64_t now;
        std::vector<std::string> writes;
    };
    const int64_t newYear = 1735691400;  // 2025-01-01 00:30:00 UTC
    const std::string dlsOn = "DAYLIGHT_SAVING_CONFIG=1,3,2,0,10,1,0,60";
    const std::string dlsOff = "DAYLIGHT_SAVING_CONFIG=0,3,2,0,10,1,0,60";
    const Case cases[] = {
        {"plain", "decam.json", "", "+08", newYear, {"DATE_CONFIG=2,10.0.0.7,86400,+08"}},
        {"manual clock east", "decam.json", "MANUAL_SET_TIME", "+08", newYear,
         {"DATE_CONFIG=1,010100002025,08:30:00,+08", "DATE_CONFIG=2,10.0.0.7,86400,+08"}},
        {"manual clock west", "deserver.json", "MANUAL_SET_TIME", "-05:30", newYear,
         {"DATE_CONFIG=1,123100002024,19:00:00,-05:30", "DATE_CONFIG=2,10.0.0.7,86400,-05:30"}},
        {"daylight saving around", "deserver.json", "SET_DLS,MANUAL_SET_TIME", "-05:30", newYear,
         {dlsOff, "DATE_CONFIG=1,123100002024,19:00:00,-05:30", "DATE_CONFIG=2,10.0.0.7,86400,-05:30", dlsOn}},
        {"daylight saving off already", "decam.json", "SET_DLS", "+08", newYear, {"DATE_CONFIG=2,10.0.0.7,86400,+08"}},
        {"no usable zone: no manual clock", "decam.json", "MANUAL_SET_TIME", "", newYear,
         {"DATE_CONFIG=2,10.0.0.7,86400,"}},
        {"past 2038", "decam.json", "MANUAL_SET_TIME", "+08", 4102444800LL,  // 2100-01-01 00:00:00 UTC
         {"DATE_CONFIG=1,010100002100,08:00:00,+08", "DATE_CONFIG=2,10.0.0.7,86400,+08"}},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, {{"api", "actide"}, {"api_specific", c.quirks}});
        DeRouteSource(r, "10.0.0.7");
        std::string date = r.cam.Value("system", "DATE_CONFIG");
        r.cam.SetValue("system", "DATE_CONFIG", date.substr(0, date.rfind(',') + 1) + c.zone);
        r.rig.clock.SetRealtimeSec(c.now);
        std::string result = "unchanged";
        EXPECT_EQ(0, r.rig.api.ForceSyncTime(result)) << c.name;
        EXPECT_EQ(c.writes, DeWrites(r)) << c.name;
        EXPECT_EQ(std::vector<int64_t>{3}, r.WaitSeconds()) << c.name;
        if (c.now == newYear) {
            EXPECT_EQ("2025/01/01 00:30:00", result) << c.name;
        }
    }
}

TEST(ActiDeTime, ForceSyncFailures)
{
    DeUtcZone utc;
    const std::string dlsOn = "DAYLIGHT_SAVING_CONFIG=1,3,2,0,10,1,0,60";
    const std::string dlsOff = "DAYLIGHT_SAVING_CONFIG=0,3,2,0,10,1,0,60";
    {
        // A refused time write: daylight saving is switched on again all the same.
        DeRig r("deserver.json", {{"api", "actide"}, {"api_specific", "SET_DLS"}});
        DeRouteSource(r, "10.0.0.7");
        r.cam.SetWriteStatus("DATE_CONFIG", 500);
        std::string result = "unchanged";
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, r.rig.api.ForceSyncTime(result));
        EXPECT_EQ((std::vector<std::string>{dlsOff, dlsOn}), DeWrites(r));
        EXPECT_EQ("1,3,2,0,10,1,0,60", r.cam.Value("system", "DAYLIGHT_SAVING_CONFIG"));
        EXPECT_EQ("unchanged", result);
    }
    {
        // The manual clock refused: the same.
        DeRig r("deserver.json", {{"api", "actide"}, {"api_specific", "SET_DLS,MANUAL_SET_TIME"}});
        DeRouteSource(r, "10.0.0.7");
        r.cam.SetWriteStatus("DATE_CONFIG", 401);
        std::string result;
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, r.rig.api.ForceSyncTime(result));
        EXPECT_EQ("1,3,2,0,10,1,0,60", r.cam.Value("system", "DAYLIGHT_SAVING_CONFIG"));
    }
    {
        // No address of this NAS: nothing changes on the camera.
        DeRig r("deserver.json", {{"api", "actide"}, {"api_specific", "SET_DLS,MANUAL_SET_TIME"}});
        DeRouteSource(r, "0.0.0.0");
        std::string result = "unchanged";
        EXPECT_EQ(RET_CAMAPI_FAIL, r.rig.api.ForceSyncTime(result));
        EXPECT_TRUE(r.Targets().empty());
        EXPECT_EQ("unchanged", result);
    }
    {
        // A date of three fields: nothing written.
        DeRig r("deserver.json", {{"api", "actide"}, {"api_specific", "SET_DLS"}});
        DeRouteSource(r, "10.0.0.7");
        r.cam.SetValue("system", "DATE_CONFIG", "2,x,86400");
        std::string result;
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, r.rig.api.ForceSyncTime(result));
        EXPECT_TRUE(DeWrites(r).empty());
    }
}
