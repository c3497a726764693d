// Edge recordings: the clip lists of the SD card day by day (also while the card writes),
// their records in UTC, the recording settings and switching recording off.
#include <gtest/gtest.h>
#include <json/json.h>

#include <clocale>
#include <cstdlib>
#include <set>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "tempdir.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;
using Section = std::map<std::string, std::string>;
using Entry = std::map<EDGE_REC_TYPE_KEY, std::string>;
using Entries = std::list<Entry>;
using Clip = owtest::KorvModel::Clip;
const auto Parse = owtest::JsonOfText;

const Section kWired{{"vendor", "Korvanto"}, {"model", "KX200"}};
const Section kWifi{{"vendor", "Korvanto"}, {"model", "KX300W"}};

// 2024-01-05 10:15:00 and 10:20:00 UTC.
const int64_t kJan5At1015 = 1704449700;
const int64_t kJan5At1020 = 1704450000;

std::vector<std::string> Fields(const std::vector<std::string>& records)
{
    std::vector<std::string> fields{"OK", "20240105", std::to_string(records.size()), "0"};
    fields.insert(fields.end(), records.begin(), records.end());
    return fields;
}

// One entry as "name|start us|stop us|start ms|stop ms or -|form"; the fixed keys checked here.
std::string Summary(const Entry& e, int port)
{
    EXPECT_EQ(std::to_string(port), e.at(EDGE_REC_PORT));
    EXPECT_EQ("3", e.at(EDGE_REC_ATTR_2));
    EXPECT_EQ("2", e.at(EDGE_REC_ATTR_5));
    EXPECT_EQ("1", e.at(EDGE_REC_ATTR_6));
    EXPECT_EQ("0", e.at(EDGE_REC_ATTR_7));
    auto stopMs = e.find(EDGE_REC_STOP_MS);
    return e.at(EDGE_REC_PATH) + "|" + e.at(EDGE_REC_START_US) + "|" + e.at(EDGE_REC_STOP_US) + "|" +
           e.at(EDGE_REC_START_MS) + "|" + (stopMs == e.end() ? "-" : stopMs->second) + "|" + e.at(EDGE_REC_ATTR_10);
}

std::vector<std::string> Summaries(const Entries& entries, int port)
{
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        out.push_back(Summary(e, port));
    }
    return out;
}

std::string Us(int64_t sec)
{
    return std::to_string(sec) + "000000";
}

std::string Ms(int64_t sec, int ms)
{
    return std::to_string(sec * 1000 + ms);
}

TEST(KorvantoEdgeList, RecordsInUtc)
{
    struct Case {
        const char* name;
        std::vector<std::string> records;
        int64_t start, stop;
        std::vector<std::string> expected;
        bool writingAfter;  // starting as writing
    };
    const int64_t s = kJan5At1015 - 3600, e = kJan5At1020 - 3600;  // the local 10:15 and 10:20 at UTC+1
    const Case cases[] = {
        {"form A",
         {"20240105_101500.mp4|Fri Jan  5 10:20:00 2024|x"},
         s - 100, e + 100,
         {"20240105_101500.mp4|" + Us(s) + "|" + Us(e) + "|" + Ms(s, 0) + "|-|0"},
         true},
        {"form B with milliseconds",
         {"20240105_101500250_3600.MP4|Fri Jan 5 10:20:00.750 2024|x|more"},
         s - 100, e + 100,
         {"20240105_101500250_3600.MP4|" + Us(s) + "|" + Us(e) + "|" + Ms(s, 250) + "|" + Ms(e, 750) + "|1"},
         true},
        {"form B offset holds for the later names",
         {"20240105_051500000_-18000.mp4|Fri Jan  5 05:20:00.000 2024|x",
          "20240105_053000.mp4|Fri Jan  5 05:40:00 2024|x"},
         kJan5At1015 - 100, kJan5At1015 + 3600,
         {"20240105_051500000_-18000.mp4|" + Us(kJan5At1015) + "|" + Us(kJan5At1020) + "|" + Ms(kJan5At1015, 0) + "|" +
              Ms(kJan5At1020, 0) + "|1",
          "20240105_053000.mp4|" + Us(kJan5At1015 + 900) + "|" + Us(kJan5At1015 + 1500) + "|" +
              Ms(kJan5At1015 + 900, 0) + "|-|0"},
         true},
        {"records that cannot be used",
         {"clip.mp4|Fri Jan  5 10:20:00 2024|x", "20240105_101500.mp4|Fri Jan  5 10:20:00 2024",
          "20240105_101500250_3600.mp4|Fri Jan  5 10:20:00.75 2024|x",
          "20240105_101500250_3600.mp4|Fri Jan  5 10:20:00.7a0 2024|x", "20240105_101500.avi|Fri Jan  5 2024|x",
          "20240105_1015001_3600.mp4|Fri Jan  5 10:20:00.750 2024|x"},
         s - 100, e + 100, {}, true},
        {"window edges: touching clips out, a clip to the stop in and writing cleared",
         {"20240105_100000.mp4|Fri Jan  5 10:15:00 2024|x", "20240105_102000.mp4|Fri Jan  5 10:25:00 2024|x",
          "20240105_101600.mp4|Fri Jan  5 10:20:00 2024|x"},
         s, e,
         {"20240105_101600.mp4|" + Us(s + 60) + "|" + Us(e) + "|" + Ms(s + 60, 0) + "|-|0"},
         false},
        {"a 2040 clip",
         {"20400301_130000.mp4|Thu Mar  1 13:10:00 2040|x"},
         2214216000 - 100, 2214216000 + 7200,
         {"20400301_130000.mp4|" + Us(2214216000) + "|" + Us(2214216600) + "|" + Ms(2214216000, 0) + "|-|0"},
         true},
    };
    for (const Case& c : cases) {
        Rig rig(kWired);
        Entries entries;
        int seen = 0;
        bool writing = true;
        rig.api.FillEdgeRecList(c.start, c.stop, 3600, Fields(c.records), entries, seen, writing);
        EXPECT_EQ(c.expected, Summaries(entries, rig.conn.port)) << c.name;
        EXPECT_EQ(static_cast<int>(c.records.size()), seen) << c.name;
        EXPECT_EQ(c.writingAfter, writing) << c.name;
    }
}

TEST(KorvantoEdgeList, SeenRecordsAndLengthLimit)
{
    Rig rig(Section{{"default_edge_storage_pre_rec", "10"}, {"default_edge_storage_post_rec", "20"}});
    const int64_t s = kJan5At1015;
    auto record = [](const char* name, const char* stop) { return std::string(name) + "|" + stop + "|x"; };
    // Exactly the longest (7200 + 30 s) and one second more, at UTC (offset 0).
    const std::vector<std::string> fields = Fields({record("20240105_101500.mp4", "Fri Jan  5 12:15:30 2024"),
                                                   record("20240105_101500.mp4", "Fri Jan  5 12:15:31 2024"),
                                                   record("20240105_102000.mp4", "Fri Jan  5 10:25:00 2024")});
    owtest::LogCapture log;
    Entries entries;
    int seen = 1;
    bool writing = false;
    rig.api.FillEdgeRecList(s - 10, s + 9000, 0, fields, entries, seen, writing);
    // The first record was taken by an earlier pass; the second is too long.
    EXPECT_EQ(std::vector<std::string>{"20240105_102000.mp4|" + Us(s + 300) + "|" + Us(s + 600) + "|" +
                                       Ms(s + 300, 0) + "|-|0"},
              Summaries(entries, rig.conn.port));
    EXPECT_EQ(3, seen);
    EXPECT_TRUE(log.Contains("Record length larger than max length."));
    entries.clear();
    seen = 0;
    rig.api.FillEdgeRecList(s - 10, s + 9000, 0, fields, entries, seen, writing);
    EXPECT_EQ(2u, entries.size());

    // Four fields or fewer: nothing, the seen count kept.
    seen = 5;
    rig.api.FillEdgeRecList(s - 10, s + 9000, 0, Fields({}), entries, seen, writing);
    EXPECT_EQ(5, seen);
    EXPECT_EQ(2u, entries.size());
}

// A locale whose "%c" differs from the C locale's: an installed one, else one made here from
// the system's locale sources; empty when neither can be had.
std::string OtherLocale(const owtest::TempDir& dir)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (setlocale(LC_ALL, name) != nullptr) {
            return name;
        }
    }
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + dir.Path() + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) {
        setenv("LOCPATH", dir.Path().c_str(), 1);
        if (setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
            return "de_DE.UTF-8";
        }
        unsetenv("LOCPATH");
    }
    return "";
}

TEST(KorvantoEdgeList, StopTimesReadInTheCLocaleWhateverTheProcessLocale)
{
    owtest::TempDir dir;
    const std::string saved = setlocale(LC_ALL, nullptr);
    std::string other = OtherLocale(dir);
    if (other.empty()) {
        other = setlocale(LC_ALL, "C.UTF-8") ? "C.UTF-8" : "C";  // no other locale on this system
    }
    RecordProperty("process_locale", other);
    Rig rig(kWired);
    Entries entries;
    int seen = 0;
    bool writing = false;
    rig.api.FillEdgeRecList(kJan5At1015 - 10, kJan5At1020 + 10, 0,
                            Fields({"20240105_101500.mp4|Fri Jan  5 10:20:00 2024|x"}), entries, seen, writing);
    setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
    ASSERT_EQ(1u, entries.size()) << other;
    EXPECT_EQ(Us(kJan5At1020), entries.front().at(EDGE_REC_STOP_US)) << other;
}

TEST(KorvantoEdgeList, IdleCardOneDayAndTheDropFrameList)
{
    for (const Section& cap : {kWired, kWifi}) {
        Rig rig(cap);
        owtest::KorvModel cam(rig.dev);
        cam.SetCard("READY", 3600);
        Clip a;
        a.startUtc = kJan5At1015;
        a.stopUtc = kJan5At1020;
        Clip b = a;
        b.startUtc += 600;
        b.stopUtc += 600;
        b.formB = true;
        b.startMs = 5;
        b.stopMs = 999;
        Clip drop = a;
        drop.dropFrame = true;
        for (const Clip& c : {b, a, drop}) {
            cam.AddClip(c);
        }
        Entries entries{Entry{{EDGE_REC_PATH, "kept"}}};
        EXPECT_EQ(0, rig.api.GetEdgeRecList(kJan5At1015 - 600, kJan5At1015 + 7200, nullptr, entries));
        const bool wifi = cap.at("model") == "KX300W";
        std::vector<std::string> targets{"GET /korv-api/date_time/time_zone_offset",
                                         "GET /korv-api/recording/sd_card/status",
                                         "GET /korv-api/recording/retrieve/1704449100"};
        if (wifi) {
            targets.push_back("GET /korv-api/recording/drop_frame_retrieve/1704449100");
        }
        EXPECT_EQ(targets, rig.Targets());
        ASSERT_EQ(wifi ? 4u : 3u, entries.size());
        entries.pop_front();
        std::vector<std::string> expected{
            cam.ClipName(a) + "|" + Us(a.startUtc) + "|" + Us(a.stopUtc) + "|" + Ms(a.startUtc, 0) + "|-|0",
            cam.ClipName(b) + "|" + Us(b.startUtc) + "|" + Us(b.stopUtc) + "|" + Ms(b.startUtc, 5) + "|" +
                Ms(b.stopUtc, 999) + "|1"};
        if (wifi) {
            expected.push_back(expected.front());  // the drop-frame clip, after the main list
        }
        EXPECT_EQ(expected, Summaries(entries, rig.conn.port));
        EXPECT_EQ("20240105_111500.mp4", cam.ClipName(a));  // local time at UTC+1
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
}

// The clip starts of a card writing 60-s clips from `from`, listed at the end of `entries`.
void ExpectEachClipOnce(const Entries& entries, int64_t from, int64_t untilStart)
{
    std::vector<std::string> starts;
    for (const Entry& e : entries) {
        starts.push_back(e.at(EDGE_REC_START_US));
    }
    std::vector<std::string> expected;
    for (int64_t t = from; t < untilStart; t += 60) {
        expected.push_back(Us(t));
    }
    EXPECT_EQ(expected.size(), starts.size());
    EXPECT_TRUE(expected == starts) << "first " << (starts.empty() ? "" : starts.front()) << " last "
                                    << (starts.empty() ? "" : starts.back());
}

size_t CountPrefix(const std::vector<std::string>& targets, const std::string& prefix)
{
    size_t n = 0;
    for (const std::string& t : targets) {
        n += t.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    return n;
}

// A card at UTC+1 writing 60-s clips since local midnight of 2025-06-01; the pack's clock at
// 2025-06-02 09:59:30 UTC, half-way through a clip.
struct WritingCard {
    static constexpr int64_t kFrom = 1748736000 - 3600;
    static constexpr int64_t kNow = 1748858370;
    explicit WritingCard(Rig& rig) : cam(rig.dev)
    {
        rig.clock.SetRealtimeSec(kNow);
        cam.SetCard("WRITING", 3600);
        cam.WriteClips(kFrom, 60);
    }
    owtest::KorvModel cam;
};

TEST(KorvantoEdgeList, TwoDaysOfAWritingCardListEachClipOnce)
{
    Rig rig(kWired);
    WritingCard card(rig);
    Entries entries;
    EXPECT_EQ(0, rig.api.GetEdgeRecList(WritingCard::kFrom, WritingCard::kNow, [] { return false; }, entries));
    // Until the clip that ends at 10:00:00 reaches the window's end: every clip started before it.
    ExpectEachClipOnce(entries, WritingCard::kFrom, WritingCard::kNow);
    const std::vector<std::string> targets = rig.Targets();
    EXPECT_EQ(1u, CountPrefix(targets, "GET /korv-api/recording/retrieve/" + std::to_string(WritingCard::kFrom)));
    const std::string stopDay = "GET /korv-api/recording/retrieve/" + std::to_string(WritingCard::kFrom + 86400);
    EXPECT_EQ(3u, CountPrefix(targets, stopDay));
    EXPECT_EQ(6u, targets.size());
    EXPECT_EQ(30000000, rig.clock.SleptUs());  // two waits of 15 s
}

TEST(KorvantoEdgeList, WritingCardRefetchesTheStopDayFor150Seconds)
{
    Rig rig(kWired);
    WritingCard card(rig);
    Entries entries;
    const int64_t stop = WritingCard::kNow + 3600;  // no clip reaches it
    EXPECT_EQ(0, rig.api.GetEdgeRecList(WritingCard::kNow - 600, stop, [] { return false; }, entries));
    const std::vector<std::string> targets = rig.Targets();
    ASSERT_EQ(12u, targets.size());
    EXPECT_EQ((std::vector<std::string>(10, "GET /korv-api/recording/retrieve/" +
                                                std::to_string(WritingCard::kNow - 600))),
              std::vector<std::string>(targets.begin() + 2, targets.end()));
    EXPECT_EQ(150000000, rig.clock.SleptUs());
    // The clips of the last ten minutes that had ended by the last fetch (09:59:30 + 135 s), once.
    ExpectEachClipOnce(entries, WritingCard::kNow - 630, WritingCard::kNow + 135 - 60 + 1);
}

TEST(KorvantoEdgeList, StopPredicateEndsTheWaitWithinASecond)
{
    Rig rig(kWired);
    WritingCard card(rig);
    Entries entries;
    int64_t askedUs = -1;
    auto stop = [&rig, &askedUs] {
        const bool blStop = rig.clock.RealtimeUs() >= (WritingCard::kNow + 40) * 1000000;
        if (blStop && askedUs < 0) {
            askedUs = rig.clock.RealtimeUs();
        }
        return blStop;
    };
    EXPECT_EQ(0, rig.api.GetEdgeRecList(WritingCard::kNow - 600, WritingCard::kNow + 3600, stop, entries));
    ASSERT_GE(askedUs, 0);
    EXPECT_LE(rig.clock.RealtimeUs() - askedUs, 1000000);
    EXPECT_EQ(5u, rig.Targets().size());  // the stop day at 0, 15 and 30 s
}

TEST(KorvantoEdgeList, UnreachableCameraRetriesEachRequestThreeTimes)
{
    Rig rig(kWired);
    rig.dev.Stop();
    Entries entries;
    EXPECT_EQ(0, rig.api.GetEdgeRecList(kJan5At1015, kJan5At1020, nullptr, entries));
    EXPECT_TRUE(entries.empty());
    // Offset, card state and the one day, three tries each with 8 s after every try.
    EXPECT_EQ(std::vector<int64_t>(9, 8000000), rig.clock.Sleeps());
}

TEST(KorvantoEdgeList, ClipAcross2038)
{
    Rig rig(kWired);
    owtest::KorvModel cam(rig.dev);
    cam.SetCard("READY", 0);
    Clip c;
    c.startUtc = 2147482800;  // 2038-01-19 03:00:00 UTC, ending past the 32-bit second range
    c.stopUtc = 2147484600;
    cam.AddClip(c);
    Entries entries;
    EXPECT_EQ(0, rig.api.GetEdgeRecList(2147385600L, 2147483647L, nullptr, entries));
    EXPECT_EQ(std::vector<std::string>{"20380119_030000.mp4|2147482800000000|2147484600000000|2147482800000|-|0"},
              Summaries(entries, rig.conn.port));
}

TEST(KorvantoEdgeList, WindowEndingBeforeItStartsFetchesNothing)
{
    Rig rig(kWired);
    WritingCard card(rig);
    Entries entries;
    EXPECT_EQ(0, rig.api.GetEdgeRecList(WritingCard::kNow + 2 * 86400, WritingCard::kNow, nullptr, entries));
    EXPECT_EQ(2u, rig.Targets().size());
    EXPECT_EQ(0, rig.clock.SleptUs());
}

TEST(KorvantoEdgeStorage, SettingsAsTheWholeObject)
{
    struct Case {
        const char* name;
        Section cap;
        const char* fw;
        Section settings;
        int edgeStm;      // 0 recording, 1 live, 2 mobile
        const char* put;  // "" when nothing is sent
        bool blFwAsked;
    };
    const Section wifi = kWifi;
    const auto fw = owtest::KorvModel::AroundThreshold("1.1.0-0305");
    const Case cases[] = {
        {"continuous wins", kWired, "", {{"RecMode", "19"}}, 0, R"({"mode":"continuous"})", false},
        {"events md,td", kWired, "", {{"RecMode", "18"}}, 0, R"({"event_type":"md,td"})", false},
        {"only the unsent digital input", kWired, "", {{"RecMode", "4"}}, 0, "", false},
        {"every named event", kWired, "", {{"RecMode", "254"}}, 0, R"({"event_type":"md,ad,td,disconn,ai,qrcode"})",
         false},
        {"live stream, drop-frame stream", kWired, "",
         {{"RecMode", "2"}, {"DropFrameEdgeStreamNo", "3"}, {"DropFrameEdgeEnabled", "true"}}, 1,
         R"({"profile":1,"stream_number":3})", false},
        {"Wi-Fi below 1.1.0-0305", wifi, fw.below.c_str(),
         {{"RecMode", "2"}, {"DropFrameEdgeEnabled", "true"}}, 0, "", true},
        {"Wi-Fi at 1.1.0-0305", wifi, fw.at.c_str(),
         {{"RecMode", "2"}, {"DropFrameEdgeEnabled", "true"}}, 0, R"({"drop_frame_edge_enabled":true})", true},
    };
    for (const Case& c : cases) {
        Rig rig(c.cap);
        owtest::KorvModel cam(rig.dev);
        const Json::Value current = Parse(
            R"({"mode":"event","event_type":"md","profile":0,"stream_number":0,"drop_frame_edge_enabled":false,"days":7})");
        cam.SetState("recording/setting", current);
        if (*c.fw) {
            cam.SetFirmware(c.fw);
        }
        STM_PROFILE p;
        p.RecStm.StmNo = 1;
        p.LiveStm.StmNo = 2;
        p.MobileStm.StmNo = 3;
        p.EdgeStmIdx = c.edgeStm;
        rig.api.SaveStmProfileParams(p);
        Section settings = c.settings;
        EXPECT_EQ(0, rig.api.SetEdgeStorage(settings)) << c.name;
        const auto puts = cam.Puts();
        if (*c.put == '\0') {
            EXPECT_TRUE(puts.empty()) << c.name;
        } else {
            Json::Value whole = current;
            owtest::KorvModel::Merge(whole, Parse(c.put));
            ASSERT_EQ(1u, puts.size()) << c.name;
            EXPECT_EQ(JsonWrite(whole), puts[0].second) << c.name;
        }
        EXPECT_EQ(c.blFwAsked, CountPrefix(rig.Targets(), "GET /korv-api/maintenance/firmware/version") == 1) << c.name;
    }

    // Members the camera lacks are not written; a failed read sends nothing.
    Rig rig(kWifi);
    owtest::KorvModel cam(rig.dev);
    cam.SetState("recording/setting", Parse(R"({"event_type":"td"})"));
    Section settings{{"RecMode", "3"}, {"DropFrameEdgeEnabled", "true"}};
    EXPECT_EQ(0, rig.api.SetEdgeStorage(settings));
    EXPECT_EQ(std::vector<std::string>{"GET /korv-api/recording/setting"}, rig.Targets());
    cam.SetStatus("recording/setting", 500);
    EXPECT_NE(0, rig.api.SetEdgeStorage(settings));
    EXPECT_TRUE(cam.Puts().empty());
}

TEST(KorvantoEdgeStorage, RecordingOffAndClipPaths)
{
    struct Case {
        const char* setting;
        const char* put;
    };
    const Case cases[] = {
        {R"({"mode":"continuous","profile":1})", "{\"mode\":\"disabled\"}\n"},
        {R"({"mode":"disabled","profile":1})", ""},
        {R"({"profile":1})", "{\"mode\":\"disabled\"}\n"},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetState("recording/setting", Parse(c.setting));
        EXPECT_EQ(0, rig.api.DelEdgeStorage()) << c.setting;
        const auto puts = cam.Puts();
        EXPECT_EQ(*c.put ? 1u : 0u, puts.size()) << c.setting;
        if (*c.put) {
            EXPECT_EQ(c.put, puts[0].second);
        }
    }
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetStatus("recording/setting", 500);
    EXPECT_NE(0, rig.api.DelEdgeStorage());

    EXPECT_EQ("korv-api/recording/download/20240105_101500.mp4",
              rig.api.GetEdgeRecPath("/volume1/rec/20240105_101500.mp4", 1, 2));
    EXPECT_EQ("korv-api/recording/download/clip.mp4", rig.api.GetEdgeRecPath("clip.mp4", 0, 0));
    EXPECT_EQ("korv-api/recording/download/", rig.api.GetEdgeRecPath("dir/", 0, 0));
}

}  // namespace
