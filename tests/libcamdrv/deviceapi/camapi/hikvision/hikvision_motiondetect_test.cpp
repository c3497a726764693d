// Motion detection set-ups on the camera model: the plain, lower-case and extended documents,
// the sensitivity in both forms, regions, the software switch and the fisheye view rule.
#include "hikvisiondetectrig.h"

namespace {

using hiktest::DetRig;
using hiktest::Section;

const char* const kMotion = "/ISAPI/System/Video/inputs/channels/1/MotionDetection";
const char* const kOemMotion = "/ISAPI/System/Video/inputs/channels/1/motionDetection";
const char* const kExt = "/ISAPI/System/Video/inputs/channels/1/MotionDetectionExt";
const char* const kRegion = "/ISAPI/System/Video/inputs/channels/1/MotionDetectionExt/regions/1";
const char* const kSchedule = "/ISAPI/Event/schedules/motionDetections/1";
const char* const kTrigger = "/ISAPI/Event/triggers/VMD-1";
const char* const kGrid = "MotionDetection/MotionDetectionLayout/layout/gridMap";
const char* const kSens = "MotionDetection/MotionDetectionLayout/sensitivityLevel";

std::string Rows(const std::string& row, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += row;
    }
    return out;
}

// The corners of a region document, "(x,y)" each.
std::string Corners(const std::string& doc)
{
    std::string out;
    for (size_t p = doc.find("<positionX>"); p != std::string::npos; p = doc.find("<positionX>", p + 1)) {
        const size_t x = p + 11;
        const size_t y = doc.find("<positionY>", x) + 11;
        out += "(" + doc.substr(x, doc.find('<', x) - x) + "," + doc.substr(y, doc.find('<', y) - y) + ")";
    }
    return out;
}

TEST(HikMotionDetect, EveryFormEndsArmedOnceAndARepeatedCallWritesNothing)
{
    struct Row {
        const char* name;
        const char* flags;
        int tvStd;
        const char* doc;  // the document that ends enabled
        const char* enabledKey;
        std::string grid;  // "" for the extended form
    } rows[] = {
        {"plain, NTSC", "", 1, kMotion, "MotionDetection/enabled", Rows("fffffc", 15)},
        {"plain, PAL", "", 2, kMotion, "MotionDetection/enabled", Rows("fffffc", 18)},
        // The older document is chosen by its flag; the grid by the length of the camera's.
        {"lower case", "OEM_MOTION", 1, kOemMotion, "MotionDetection/enabled", Rows("fffffc", 18)},
        {"extended", "USE_MOTION_EXT", 1, kExt, "MotionDetectionExt/enabled", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetRig h(DetRig::Flags(r.flags));
        STM_PROFILE p = hiktest::Profile(1, 2, 2);
        p.TvStandard = r.tvStd;
        h.rig.api.SaveStmProfileParams(p);
        EXPECT_EQ(0, h.rig.api.SetMotion(1));
        EXPECT_EQ((std::vector<std::string>{std::string("PUT ") + kTrigger, std::string("PUT ") + r.doc,
                                            std::string("PUT ") + kSchedule}),
                  h.Requests(true));
        EXPECT_EQ("true", h.cam.Value(r.doc, r.enabledKey));
        if (!r.grid.empty()) {
            EXPECT_EQ(r.grid, h.cam.Value(r.doc, kGrid));
        }
        EXPECT_EQ(1, h.cam.Count(kTrigger, "EventTriggerNotification/notificationMethod", "center"));
        EXPECT_TRUE(h.cam.ArmedAllWeek(kSchedule));
        EXPECT_EQ("<Schedule><id>VMD_video1</id><eventType>VMD</eventType><videoInputChannelID>1</videoInputChannelID>" +
                      AllWeekTimeBlockList() + "</Schedule>",
                  h.rig.api.GetMDScheduleStr());
        EXPECT_EQ(0, h.rig.api.SetMotion(1));
        EXPECT_EQ(3u, h.cam.Puts().size());
    }
}

TEST(HikMotionDetect, ArmedGridsStandAndOnlyTheRegionTypeFollowsTheCapabilities)
{
    DetRig h;
    const std::string grid = Rows("0000fc", 15);
    h.cam.SetValue(kMotion, kGrid, grid);
    h.cam.SetValue(kMotion, "MotionDetection/regionType", "roi");
    h.cam.SetValue(kMotion, "MotionDetection/enabled", "true");
    EXPECT_EQ(0, h.rig.api.SetMotion(0));
    EXPECT_EQ(grid, h.cam.Value(kMotion, kGrid));
    EXPECT_EQ("grid", h.cam.Value(kMotion, "MotionDetection/regionType"));
    // All in place but the trigger and the schedule: only those are written.
    DetRig d;
    d.cam.SetValue(kMotion, kGrid, grid);
    d.cam.SetValue(kMotion, "MotionDetection/enabled", "true");
    EXPECT_EQ(0, d.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{kTrigger, kSchedule}), d.cam.Puts());
}

TEST(HikMotionDetect, AUsableScheduleStands)
{
    const std::string user = "<TimeBlock><dayOfWeek>1</dayOfWeek><TimeRange><beginTime>08:00:00</beginTime>"
                             "<endTime>18:00:00</endTime></TimeRange></TimeBlock>";
    const std::string midnight = "<TimeBlock><dayOfWeek>1</dayOfWeek><TimeRange><beginTime>00:00:00</beginTime>"
                                 "<endTime>00:00:00</endTime></TimeRange></TimeBlock>";
    struct Row {
        const char* name;
        const char* flags;
        std::string blocks;
        bool blWritten;
    } rows[] = {
        {"user's hours", "", user, false},
        {"midnight only", "", midnight, false},
        // The older firmware stores "never" as midnight to midnight.
        {"midnight only, older firmware", "OEM_MOTION", midnight, true},
        {"user's hours, older firmware", "OEM_MOTION", user, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetRig h(DetRig::Flags(r.flags));
        const std::string stored = "<Schedule><id>VMD_video1</id><eventType>VMD</eventType><TimeBlockList>" + r.blocks +
                                   "</TimeBlockList></Schedule>";
        h.cam.SetDoc(kSchedule, stored);
        EXPECT_EQ(0, h.rig.api.SetMotion(0));
        EXPECT_EQ(r.blWritten, h.cam.ArmedAllWeek(kSchedule));
        EXPECT_EQ(r.blWritten, h.cam.Doc(kSchedule) != stored);
    }
}

TEST(HikMotionDetect, TheSoftwareSwitchRestartsTheCameraOnce)
{
    DetRig h(Section{{"api_specific", ""}, {"activate_time", "40"}});
    h.cam.SetDoc("/ISAPI/System/Software/channels/1",
                 "<SoftwareService><MotionDetect><enabled>false</enabled></MotionDetect></SoftwareService>");
    EXPECT_EQ(0, h.rig.api.SetMotion(0));
    EXPECT_EQ(1, h.cam.Restarts());
    EXPECT_EQ(std::vector<int64_t>{40000000}, h.rig.clock.Sleeps());
    EXPECT_EQ("true", h.cam.Value("/ISAPI/System/Software/channels/1", "SoftwareService/MotionDetect/enabled"));
    EXPECT_EQ(0, h.rig.api.SetMotion(0));
    EXPECT_EQ(1, h.cam.Restarts());
    // Any other value of the switch is left: no write, no restart.
    for (const char* value : {"true", "off"}) {
        DetRig o;
        o.cam.SetDoc("/ISAPI/System/Software/channels/1",
                     std::string("<SoftwareService><MotionDetect><enabled>") + value + "</enabled></MotionDetect></SoftwareService>");
        EXPECT_EQ(0, o.rig.api.EnableSystemMotion());
        EXPECT_TRUE(o.cam.Puts().empty());
        EXPECT_EQ(0, o.cam.Restarts());
    }
    // A refused trigger and software read are logged; the detection is still armed.
    DetRig f;
    f.cam.Refuse("GET", kTrigger, 403);
    EXPECT_EQ(0, f.rig.api.SetMotion(0));
    EXPECT_EQ("true", f.cam.Value(kMotion, "MotionDetection/enabled"));
    // A refused motion write is the result; no schedule follows.
    DetRig w;
    w.cam.Refuse("PUT", kMotion, 403);
    EXPECT_EQ(5, w.rig.api.SetMotion(0));
    EXPECT_EQ(std::vector<std::string>{kTrigger}, w.cam.Puts());
}

TEST(HikMotionDetect, OnlyTheOriginalViewOfAFisheyeCameraIsArmed)
{
    for (const char* channel : {"Dewarp View 1", "Original View"}) {
        SCOPED_TRACE(channel);
        DetRig h(DetRig::Flags("SET_EVENT_ON_ORIGINAL_VIEW"), channel);
        EXPECT_EQ(0, h.rig.api.SetMotion(0));
        EXPECT_EQ(0, h.rig.api.SetMDParam({{1, "60"}}));
        EXPECT_EQ(std::string(channel) == "Original View", !h.Requests().empty());
    }
}

TEST(HikMotionDetect, Sensitivity)
{
    EXPECT_EQ("0", HIKVISIONV3API::GetFiveStageSensLevel(10));
    EXPECT_EQ("20", HIKVISIONV3API::GetFiveStageSensLevel(30));
    EXPECT_EQ("40", HIKVISIONV3API::GetFiveStageSensLevel(50));
    EXPECT_EQ("100", HIKVISIONV3API::GetFiveStageSensLevel(199));
    EXPECT_EQ("", HIKVISIONV3API::GetFiveStageSensLevel(200));
    EXPECT_EQ("", HIKVISIONV3API::GetFiveStageSensLevel(-100));
    struct Row {
        const char* name;
        const char* flags;
        std::map<int, std::string> params;
        int ret;
        const char* written;  // "" when nothing is written
    } rows[] = {
        {"plain", "", {{1, "55"}}, 0, "55"},
        {"five stages", "FIVE_STAGE_SENS", {{1, "55"}}, 0, "60"},
        {"five stages, tie", "FIVE_STAGE_SENS", {{1, "50"}}, 0, "40"},
        {"already there", "", {{1, "20"}}, 0, ""},
        {"five stages, out of range", "FIVE_STAGE_SENS", {{1, "250"}}, 3, ""},
        {"five stages, far out of range", "FIVE_STAGE_SENS", {{1, "4294967346"}}, 3, ""},
        {"extended, out of range", "USE_MOTION_EXT,FIVE_STAGE_SENS", {{1, "-4294967246"}}, 3, ""},
        {"no sensitivity", "", {{4, "10"}}, 3, ""},
        {"extended, no sensitivity", "USE_MOTION_EXT", {{4, "10"}}, 3, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetRig h(DetRig::Flags(r.flags));
        EXPECT_EQ(r.ret, h.rig.api.SetMDParam(r.params));
        if (r.ret == 3) {
            EXPECT_TRUE(h.Requests().empty());
        }
        if (std::string(r.written).empty()) {
            EXPECT_TRUE(h.cam.Puts().empty());
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{kMotion}, h.cam.Puts());
        EXPECT_EQ(r.written, h.cam.Value(kMotion, kSens));
    }
    // A refused read is the result.
    DetRig f;
    f.cam.Refuse("GET", kMotion, 401);
    EXPECT_EQ(5, f.rig.api.SetMDParam({{1, "55"}}));
}

TEST(HikMotionDetect, ExtendedRegions)
{
    const std::string whole = "(0,0)(999,0)(999,999)(0,999)";
    const std::string user = "<RegionCoordinatesList>"
                             "<RegionCoordinates><positionX>100</positionX><positionY>50</positionY></RegionCoordinates>"
                             "<RegionCoordinates><positionX>400</positionX><positionY>50</positionY></RegionCoordinates>"
                             "<RegionCoordinates><positionX>400</positionX><positionY>300</positionY></RegionCoordinates>"
                             "<RegionCoordinates><positionX>100</positionX><positionY>300</positionY></RegionCoordinates>";
    const std::string zero = "<RegionCoordinates><positionX>0</positionX><positionY>0</positionY></RegionCoordinates>";
    const std::string fifth =
        "<RegionCoordinates><positionX>50</positionX><positionY>60</positionY></RegionCoordinates>";
    struct Row {
        const char* name;
        const char* flags;
        const char* switchType;
        std::string coords;  // replaces the fixture's list ("" keeps it, "-" removes it)
        std::map<int, std::string> params;
        int ret;
        std::string corners;                    // after the call
        std::map<std::string, std::string> values;  // region values after the call
        size_t puts;
    } rows[] = {
        // All corners at 0: the whole picture, written although the sensitivity stands; without
        // an object size the camera's sizes stay.
        {"whole picture", "", "normal", "", {{1, "50"}}, 0, whole,
         {{"sensitivityLevel", "50"}, {"objectSize", "10"}, {"dayObjectSize", "12"}, {"nightObjectSize", "14"}}, 1},
        {"no corner list", "", "normal", "-", {{1, "50"}}, 0, whole, {{"objectSize", "10"}}, 1},
        {"user region stands", "", "normal", user + "</RegionCoordinatesList>", {{1, "50"}}, 0,
         "(100,50)(400,50)(400,300)(100,300)", {}, 0},
        {"user region, new sensitivity", "", "normal", user + "</RegionCoordinatesList>", {{1, "060"}}, 0,
         "(100,50)(400,50)(400,300)(100,300)", {{"sensitivityLevel", "060"}}, 1},
        {"day and night", "", "auto", "", {{1, "60"}, {4, "20"}}, 0, whole,
         {{"sensitivityLevel", "50"}, {"objectSize", "10"}, {"daySensitivityLevel", "60"},
          {"nightSensitivityLevel", "60"}, {"dayObjectSize", "20"}, {"nightObjectSize", "20"}}, 1},
        {"five stages", "FIVE_STAGE_SENS", "schedule", "", {{1, "55"}}, 0, whole,
         {{"daySensitivityLevel", "60"}, {"sensitivityLevel", "50"}}, 1},
        // A polygon of five corners is a user's: left as it stands.
        {"five corners", "", "normal", user + fifth + "</RegionCoordinatesList>", {{1, "70"}}, 6,
         "(100,50)(400,50)(400,300)(100,300)(50,60)", {{"sensitivityLevel", "50"}}, 0},
        {"five zero corners", "", "normal", "<RegionCoordinatesList>" + zero + zero + zero + zero + zero +
                                                "</RegionCoordinatesList>", {{1, "50"}}, 0, whole, {}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetRig h(DetRig::Flags(std::string("USE_MOTION_EXT,") + r.flags));
        h.cam.SetValue(kExt, "MotionDetectionExt/MotionDetectionSwitch/type", r.switchType);
        if (!r.coords.empty()) {
            std::string doc = h.cam.Doc(kRegion);
            const size_t b = doc.find("<RegionCoordinatesList>");
            const size_t e = doc.find("</RegionCoordinatesList>") + 24;
            doc.replace(b, e - b, r.coords == "-" ? "" : r.coords);
            h.cam.SetDoc(kRegion, doc);
        }
        EXPECT_EQ(r.ret, h.rig.api.SetMDParam(r.params));
        EXPECT_EQ(r.puts, h.cam.Puts().size());
        EXPECT_EQ(0u, Corners(h.cam.Doc(kRegion)).find(r.corners)) << Corners(h.cam.Doc(kRegion));
        for (const auto& kv : r.values) {
            EXPECT_EQ(kv.second, h.cam.Value(kRegion, "MotionDetectionRegion/" + kv.first)) << kv.first;
        }
        if (r.ret == 0) {
            EXPECT_EQ(0, h.rig.api.SetMDParam(r.params));
            EXPECT_EQ(r.puts, h.cam.Puts().size());
        }
    }
    // The document as written: no declaration, no namespace, no white space.
    DetRig h(DetRig::Flags("USE_MOTION_EXT"));
    EXPECT_EQ(0, h.rig.api.SetMDParam({{1, "30"}}));
    EXPECT_NE(std::string::npos,
              h.LastBody(kRegion).find(
                  "<MotionDetectionRegion><id>1</id><enabled>true</enabled><sensitivityLevel>30</sensitivityLevel>"
                  "<objectSize>10</objectSize><daySensitivityLevel>50</daySensitivityLevel>"
                  "<nightSensitivityLevel>50</nightSensitivityLevel><dayObjectSize>12</dayObjectSize>"
                  "<nightObjectSize>14</nightObjectSize><RegionCoordinatesList><RegionCoordinates>"
                  "<positionX>0</positionX><positionY>0</positionY></RegionCoordinates><RegionCoordinates>"
                  "<positionX>999</positionX><positionY>0</positionY></RegionCoordinates><RegionCoordinates>"
                  "<positionX>999</positionX><positionY>999</positionY></RegionCoordinates><RegionCoordinates>"
                  "<positionX>0</positionX><positionY>999</positionY></RegionCoordinates></RegionCoordinatesList>"
                  "</MotionDetectionRegion>"))
        << h.LastBody(kRegion);
    // The older firmware keeps the region under the PSIA path.
    DetRig psia(DetRig::Flags("USE_MOTION_EXT,MD_PSIA"));
    psia.cam.SetDoc("/PSIA/Custom/MotionDetection/1/regions", psia.cam.Doc(kRegion));
    EXPECT_EQ(0, psia.rig.api.SetMDParam({{1, "30"}}));
    EXPECT_EQ(std::vector<std::string>{"/PSIA/Custom/MotionDetection/1/regions"}, psia.cam.Puts());
}

}  // namespace
