// Forced time synchronisation on the camera model (fake clock at 2023-11-14T22:13:20Z, 7 s later).
#include <ctime>

#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kTime = "/ISAPI/System/time";
const char* const kNtp = "/ISAPI/System/time/ntpServers/1";
const char* const kZone = "/ISAPI/System/time/timeZone";
const char* const kDstZone = "CST-1:00:00DST01:00:00,M3.5.0/02:00:00,M10.5.0/03:00:00";

void TimeDocs(HikRig& h, const std::string& zone)
{
    h.cam.SetDoc(kTime, "<Time version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"><timeMode>NTP"
                        "</timeMode><localTime>2020-01-01T00:00:00+01:00</localTime><timeZone>" + zone +
                        "</timeZone></Time>");
    h.cam.SetDoc(kNtp, "<NTPServer><id>1</id><addressingFormatType>hostname</addressingFormatType><hostName>pool"
                       "</hostName><ipAddress>0.0.0.0</ipAddress></NTPServer>");
}

// The local times the camera was given, in order.
std::vector<std::string> LocalTimes(const HikRig& h)
{
    std::vector<std::string> out;
    for (const owtest::FakeRequest& r : h.rig.dev.Requests()) {
        const size_t at = r.body.find("<localTime>");
        if (r.method == "PUT" && r.path == kTime && at != std::string::npos &&
            r.auth == owtest::AuthOutcome::Accepted && r.body.find(">manual<") != std::string::npos) {
            out.push_back(r.body.substr(at + 11, r.body.find("</localTime>") - at - 11));
        }
    }
    return out;
}

std::string NasLocal(int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm tmv {};
    localtime_r(&tt, &tmv);
    char text[32];
    strftime(text, sizeof(text), "%Y/%m/%d %T", &tmv);
    return text;
}

TEST(HikTime, LocalTimeByZoneAndFlag)
{
    struct Row {
        const char* quirks;
        const char* zone;
        const char* local;
    } rows[] = {
        {"", "CST-8:00:00", "2023-11-14T22:13:27+00:00"},
        {"FORCE_SYNC_TIME_PARAM_V2", "CST-8:00:00", "2023-11-15T06:13:27"},
        {"FORCE_SYNC_TIME_PARAM_V2", "CST+5:30:00", "2023-11-14T16:43:27"},
        {"FORCE_SYNC_TIME_PARAM_V2", "CST-8:00", "2023-11-14T22:13:27"},
        {"FORCE_SYNC_TIME_PARAM_V2", "UTC", "2023-11-14T22:13:27"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.quirks) + " " + r.zone);
        HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", r.quirks}});
        TimeDocs(h, r.zone);
        h.rig.clock.Advance(7000000);  // the time of the call is the time reported
        std::string when;
        EXPECT_EQ(0, h.rig.api.ForceSyncTime(when));
        EXPECT_EQ(std::vector<std::string>{r.local}, LocalTimes(h)) << h.rig.clock.RealtimeUs();
        EXPECT_EQ(NasLocal(1700000007), when);
        EXPECT_TRUE(h.cam.ZoneRequests().empty());
        EXPECT_EQ(r.zone, h.cam.Value(kTime, "Time/timeZone"));
        EXPECT_EQ("NTP", h.cam.Value(kTime, "Time/timeMode"));
        EXPECT_EQ("ipaddress", h.cam.Value(kNtp, "NTPServer/addressingFormatType"));
        EXPECT_EQ(h.rig.api.GetCamParamNtpServer("Ostwatch Suite"), h.cam.Value(kNtp, "NTPServer/ipAddress"));
    }
}

TEST(HikTime, DaylightSavingIsOffWhileTheTimeIsWrittenThenTheZoneIsWhole)
{
    const std::string zeroDst = "CST-1:00:00DST00:00:00,M3.5.0/02:00:00,M10.5.0/03:00:00";
    struct Row {
        const char* quirks;
        const char* writtenZone;         // "Time/timeZone" with the local time; "" none
        std::vector<std::string> zones;  // the zone requests
        size_t timePuts;                 // PUTs of the time document before "NTP"
    } rows[] = {
        {"", "CST-1:00:00", {kDstZone}, 1},
        {"DISABLE_DST_V2", zeroDst.c_str(), {kDstZone}, 1},
        {"TWO_STEP_FORCE_SYNC_TIME", "CST-1:00:00", {kDstZone}, 2},
        {"FORCE_SYNC_TIME_PARAM_V2", "", {"CST-1:00:00", kDstZone}, 1},
        {"FORCE_SYNC_TIME_PARAM_V2,DISABLE_DST_V2", "", {zeroDst, kDstZone}, 1},
        {"FORCE_SYNC_TIME_PARAM_V2,TWO_STEP_FORCE_SYNC_TIME", "", {"CST-1:00:00", kDstZone}, 2},
        {"FORCE_SYNC_TIME_PARAM_V2,TWO_STEP_FORCE_SYNC_TIME,DISABLE_DST_V2", "", {zeroDst, kDstZone}, 2},
        {"TWO_STEP_FORCE_SYNC_TIME,DISABLE_DST_V2", zeroDst.c_str(), {kDstZone}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.quirks);
        for (bool blFail : {false, true}) {
            SCOPED_TRACE(blFail ? "time write refused" : "");
            HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", r.quirks}});
            TimeDocs(h, kDstZone);
            if (blFail) {
                h.cam.Refuse("PUT", kTime, 403, r.timePuts - 1);
            }
            std::string when = "untouched";
            const int ret = h.rig.api.ForceSyncTime(when);
            EXPECT_EQ(kDstZone, h.cam.Value(kTime, "Time/timeZone"));
            if (blFail) {
                EXPECT_NE(0, ret);
                EXPECT_EQ("untouched", when);
                EXPECT_EQ(r.zones, h.cam.ZoneRequests());
                continue;
            }
            EXPECT_EQ(0, ret);
            EXPECT_EQ(r.zones, h.cam.ZoneRequests());
            std::vector<std::string> timePuts;
            std::string written;
            for (const owtest::FakeRequest& q : h.rig.dev.Requests()) {
                if (q.method == "PUT" && q.path == kTime && q.auth == owtest::AuthOutcome::Accepted &&
                    q.body.find(">manual<") != std::string::npos) {
                    timePuts.push_back(q.body);
                    const size_t at = q.body.find("<timeZone>");
                    written = q.body.substr(at + 10, q.body.find("</timeZone>") - at - 10);
                }
            }
            EXPECT_EQ(r.timePuts, timePuts.size());
            if (*r.writtenZone) {
                EXPECT_EQ(r.writtenZone, written);
            }
        }
    }
}

TEST(HikTime, TheZoneRequestAnnouncesTheZoneLength)
{
    HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", "FORCE_SYNC_TIME_PARAM_V2"}});
    TimeDocs(h, kDstZone);
    std::string when;
    EXPECT_EQ(0, h.rig.api.ForceSyncTime(when));
    std::vector<std::string> lengths;
    for (const owtest::FakeRequest& q : h.rig.dev.Requests()) {
        if (q.path == kZone && q.auth == owtest::AuthOutcome::Accepted) {
            EXPECT_EQ("PUT " + std::string(kZone), q.method + " " + q.target);
            EXPECT_EQ("application/xml; charset=UTF-8", q.Header("Content-Type"));
            lengths.push_back(q.Header("Content-Length") + " " + q.body.substr(0, q.body.find('\n')));
        }
    }
    // The restore goes out with the length the client counts (the zone and its line end).
    EXPECT_EQ((std::vector<std::string>{"11 CST-1:00:00", std::to_string(strlen(kDstZone) + 1) + " " + kDstZone}),
              lengths);
    EXPECT_FLOAT_EQ(-5.5f, HIKVISIONV3API::ParseTimeZone("CST+5:30:00"));
    EXPECT_FLOAT_EQ(8.0f, HIKVISIONV3API::ParseTimeZone("CST-8:00:00"));
    EXPECT_FLOAT_EQ(0.0f, HIKVISIONV3API::ParseTimeZone("CST*8:00:00"));
}

}  // namespace
