// The decision rows apart from construction: every row is reached by a camera that fits it
// (no row is shadowed by an earlier one), and the cases where the order, the stream or a quirk
// decides give the class and constructor values expected.
#include <gtest/gtest.h>

#include <set>

#include "factory/detrules.h"

namespace {

// A context that fits `rule`: its first key (or only its "or quirk"), its quirk, stream, model,
// input count, output support and applications; nothing else.
DetContext ContextFitting(const DetRule& rule, bool viaOrQuirk)
{
    DetContext ctx;
    ctx.key = viaOrQuirk || rule.keys.empty() ? "no-such-key" : rule.keys.front();
    std::set<std::string> quirks;
    if (viaOrQuirk) {
        quirks.insert(rule.orQuirk);
    }
    if (rule.quirk) {
        quirks.insert(rule.quirk);
    }
    ctx.hasQuirk = [quirks](const std::string& q) { return quirks.count(q) != 0; };
    for (int t = 0; t < 32 && rule.vdoMask; ++t) {
        if (rule.vdoMask & (1u << t)) {
            ctx.vdoType = t;
            break;
        }
    }
    if (rule.needFifoMjpeg) {
        ctx.fifo = true;
        ctx.vdoType = DET_VDO_MJPEG;
    }
    if (!rule.models.empty()) {
        ctx.model = rule.models.front();
    }
    ctx.diCnt = rule.diCnt >= 0 ? rule.diCnt : 0;
    ctx.onvifDOSup = rule.needOnvifDOSup;
    if (rule.needApps) {
        ctx.apps.resize(1);
    }
    return ctx;
}

TEST(DetRules, EveryRowDecidesForACameraThatFitsIt)
{
    size_t rows = 0;
    for (const DetRuleTable& table : AllDetRuleTables()) {
        for (const DetRule& rule : *table.rules) {
            ++rows;
            for (bool viaOrQuirk : {false, true}) {
                if (viaOrQuirk && !rule.orQuirk) {
                    continue;
                }
                const DetContext ctx = ContextFitting(rule, viaOrQuirk);
                const DetDecision d = Decide(*table.rules, ctx);
                EXPECT_EQ(&rule, d.rule) << "type " << table.detType << ", key " << ctx.key << ", row of "
                                         << (rule.detector ? rule.detector : "(none)");
            }
        }
    }
    EXPECT_EQ(276u, rows);
}

struct Expect {
    const char* detector;  // null: no detector
    bool flag;
    int first;
    int second;
};

struct Case {
    const char* name;
    const DetRules& (*rules)();
    std::string key;
    std::set<std::string> quirks;
    int vdoType;
    bool fifo;
    std::string model;
    int diCnt;
    Expect expect;
};

TEST(DetRules, OrderStreamAndQuirksDecide)
{
    const Case cases[] = {
        {"ONVIF quirk before the maker's own", &MotionRules, "dahua", {"ONVIF_MD"}, 3, false, "", 0, {"OnvifMD", false, 0, 0}},
        {"dahua motion", &MotionRules, "dahua", {}, 3, false, "", 0, {"DahuaMD", false, 0, 0}},
        {"uniview audio without quirk", &AudioRules, "uniview", {}, 3, false, "", 0, {"OnvifAD", false, 0, 0}},
        {"any key with the audio quirk", &AudioRules, "acme", {"ONVIF_AD"}, 3, false, "", 0, {"OnvifAD", false, 0, 0}},
        {"vivotek7v1 over H.264", &MotionRules, "vivotek7v1", {}, 3, false, "", 0, {nullptr, false, 0, 0}},
        {"vivotek7v1 over MPEG-4", &MotionRules, "vivotek7v1", {}, 2, false, "", 0, {"VivotekMp4Detector", false, 1, 1}},
        {"vivotek7v2 MJPEG", &MotionRules, "vivotek7v2", {}, 1, true, "", 0, {"VivotekJpgDetector", true, 2, 1}},
        {"vivotek8 H.264", &MotionRules, "vivotek8", {}, 3, false, "", 0, {"VivotekMp4Detector", false, 3, 1}},
        {"vivotekvs H.264", &MotionRules, "vivotekvs", {}, 3, false, "", 0, {"VivotekMp4Detector", false, 4, 1}},
        {"vivotekvs other", &MotionRules, "vivotekvs", {}, 0, false, "", 0, {nullptr, false, 0, 0}},
        {"vivotek8 tampering MJPEG", &TamperingRules, "vivotek8", {}, 1, false, "", 0, {"VivotekJpgDetector", false, 3, 3}},
        {"basler video type 5", &MotionRules, "basler", {}, 5, true, "", 0, {nullptr, false, 0, 0}},
        {"basler MJPEG", &MotionRules, "basler", {}, 1, true, "", 0, {"BaslerJpgMD", true, 0, 0}},
        {"panasonicfw1 without MJPEG", &MotionRules, "panasonicfw1", {}, 3, true, "", 0, {nullptr, false, 0, 0}},
        {"panasonicfw3 FIFO, H.264", &MotionRules, "panasonicfw3", {}, 3, true, "", 0, {"PanaJpgDIMD", false, 1, 0}},
        {"panasonicfw3 FIFO, MJPEG", &MotionRules, "panasonicfw3", {}, 1, true, "", 0, {"PanaJpgDIMD", true, 1, 0}},
        {"ipux without FIFO", &MotionRules, "ipux5m", {}, 1, false, "", 0, {"IpuxMD", false, 0, 0}},
        {"airlive VMD", &MotionRules, "avipcv2", {"VMD"}, 0, false, "", 0, {"AirliveMD", true, 0, 0}},
        {"airlive", &MotionRules, "airlivev1", {}, 0, false, "", 0, {"AirliveMD", false, 0, 0}},
        {"messoasdk05 GROUP11", &DIRules, "messoasdk05", {"GROUP11"}, 0, false, "", 1, {"MessoaSDK05DI", true, 0, 0}},
        {"jvc FIFO and MJPEG", &MotionRules, "jvcvnh", {}, 1, true, "", 0, {"JvcJpgMD", true, 0, 0}},
        {"panasonic DI three inputs", &DIRules, "panasonicfw3", {}, 1, true, "BB-X", 3, {nullptr, false, 0, 0}},
        {"panasonic DI named model", &DIRules, "panasonicmp", {}, 1, true, "BB-HCM705", 3, {"PanaJpgDIMD", true, 2, 2}},
        {"panasonic DI two inputs", &DIRules, "panasonicfw1", {}, 3, true, "BB-X", 2, {"PanaJpgDIMD", false, 2, 1}},
        {"level1gr4 FCS-1141", &DIRules, "level1gr4", {}, 0, false, "FCS-1141", 1, {"LevelOneGr4DICgiQuery", false, 0, 0}},
        {"dynacolor DI quirk", &DIRules, "dynacolor", {"DI_CGI_QUERY"}, 0, false, "", 1, {"LevelOneGr4DICgiQuery", false, 0, 0}},
        {"vivotek7v2 DI", &DIRules, "vivotek7v2", {}, 0, false, "", 1, {"Vivotek8DI", false, 2, 0}},
        {"axisv5 DI by CGI", &DIRules, "axisv5", {"DI_CGI_QUERY"}, 0, false, "", 1, {"AxisDI", false, 0, 0}},
        {"axisv5 doorbell", &DoorbellRules, "axisv5", {}, 0, false, "", 0, {"AcapAxisDet", false, 7, 0}},
        {"PIR vivotek7v2 MJPEG", &PIRRules, "vivotek7v2", {}, 1, true, "", 0, {"VivotekJpgDetector", true, 3, 6}},
        {"PIR vivotek8 H.264", &PIRRules, "vivotek8", {}, 3, true, "", 0, {"VivotekMp4Detector", false, 3, 6}},
        {"PIR dahua from DI", &PIRRules, "dahua", {"PIR_FROM_DI"}, 0, false, "", 0, {"DahuaPDFromDI", false, 0, 0}},
        {"QR code", &QRCodeRules, "korvanto", {}, 0, false, "", 0, {"KorvantoQR", false, 0, 0}},
        {"QR code other key", &QRCodeRules, "onvif", {}, 0, false, "", 0, {nullptr, false, 0, 0}},
        {"DIO", &DIORules, "korvanto", {}, 0, false, "", 0, {"KorvantoDIO", false, 0, 0}},
        {"unknown key", &MotionRules, "acme", {}, 1, true, "", 0, {nullptr, false, 0, 0}},
        {"empty key", &DIRules, "", {}, 1, true, "", 1, {nullptr, false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetContext ctx;
        ctx.key = c.key;
        ctx.vdoType = c.vdoType;
        ctx.fifo = c.fifo;
        ctx.model = c.model;
        ctx.diCnt = c.diCnt;
        const std::set<std::string> quirks = c.quirks;
        ctx.hasQuirk = [quirks](const std::string& q) { return quirks.count(q) != 0; };
        const DetDecision d = Decide(c.rules(), ctx);
        if (!c.expect.detector) {
            EXPECT_EQ(nullptr, d.Detector());
            continue;
        }
        ASSERT_NE(nullptr, d.Detector());
        EXPECT_STREQ(c.expect.detector, d.Detector());
        EXPECT_EQ(c.expect.flag, d.args.flag);
        EXPECT_EQ(c.expect.first, d.args.first);
        EXPECT_EQ(c.expect.second, d.args.second);
    }
}

// Relay: the Axis row first, then any camera with ONVIF outputs, then 2N.
TEST(DetRules, RelayNeedsOnvifOutputsOrItsMaker)
{
    struct RelayCase {
        std::string key;
        bool onvifDO;
        const char* detector;
    };
    const RelayCase cases[] = {
        {"axisv5", true, "AxisRelay"}, {"acme", true, "OnvifDO"}, {"2n", true, "OnvifDO"},
        {"2n", false, "ZNRelay"},      {"onvif", false, nullptr},
    };
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(c.key);
        DetContext ctx;
        ctx.key = c.key;
        ctx.onvifDOSup = c.onvifDO;
        const DetDecision d = Decide(RelayRules(), ctx);
        if (c.detector) {
            ASSERT_NE(nullptr, d.Detector());
            EXPECT_STREQ(c.detector, d.Detector());
        } else {
            EXPECT_EQ(nullptr, d.Detector());
        }
    }
}

// The Axis application-platform rows hand one application parameter of their own.
TEST(DetRules, AxisRowsBuildTheirApplicationParameter)
{
    struct AxisCase {
        const char* name;
        const DetRules& (*rules)();
        std::set<std::string> quirks;
        int detType;
        std::string appName;
        std::vector<std::string> topics;
        int propertyState;
        bool builtin;
    };
    const AxisCase cases[] = {
        {"motion", &MotionRules, {}, 1, "", {"tns1:VideoAnalytics/tnsaxis:MotionDetection"}, 1, true},
        {"motion, skip check", &MotionRules, {"SKIP_CHECK_EVENT"}, 1, "", {"tns1:VideoAnalytics/tnsaxis:MotionDetection"}, 0, true},
        {"tampering", &TamperingRules, {}, 3, "Tampering", {}, 0, false},
        {"tampering, skip check", &TamperingRules, {"SKIP_CHECK_EVENT"}, 3, "Tampering", {"tns1:VideoSource/tnsaxis:Tampering"}, 0, true},
        {"audio", &AudioRules, {}, 4, "", {"tns1:AudioSource/tnsaxis:TriggerLevel"}, 0, false},
        {"input", &DIRules, {}, 2, "", {"tns1:Device/tnsaxis:IO/Port"}, 1, true},
        {"input, topic v2", &DIRules, {"DI_TOPIC_V2"}, 2, "", {"tns1:Device/Trigger/DigitalInput"}, 1, true},
        {"doorbell", &DoorbellRules, {}, 7, "", {"tns1:Device/tnsaxis:IO/Port"}, 0, true},
        {"PIR", &PIRRules, {}, 6, "PIR", {}, 0, false},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        DetContext ctx;
        ctx.key = "axisv5";
        const std::set<std::string> quirks = c.quirks;
        ctx.hasQuirk = [quirks](const std::string& q) { return quirks.count(q) != 0; };
        const DetDecision d = Decide(c.rules(), ctx);
        ASSERT_NE(nullptr, d.Detector());
        EXPECT_STREQ("AcapAxisDet", d.Detector());
        EXPECT_EQ(c.detType, d.args.first);
        ASSERT_EQ(1u, d.args.apps.size());
        const DetAppParam& app = d.args.apps.front();
        EXPECT_EQ(c.appName, app.name);
        EXPECT_EQ(c.topics, app.topicPaths);
        EXPECT_EQ(c.propertyState, app.propertyState);
        EXPECT_EQ(c.builtin, app.blBuiltinTopics);
        EXPECT_TRUE(app.dataAreaName.empty());
        EXPECT_TRUE(app.appData.isNull());
        EXPECT_EQ(0, app.appIndex);
    }
}

// Application rows: some build with an empty list, the others need a watched application.
TEST(DetRules, ApplicationRowsAndTheirList)
{
    struct AppCase {
        std::string key;
        size_t apps;
        const char* detector;
    };
    const AppCase cases[] = {
        {"axisv5", 0, "AcapAxisDet"},  {"hikvisionv3", 0, "HikVisionV3App"}, {"actide", 0, "ActiApp"},
        {"dahua", 0, nullptr},         {"dahua", 2, "DahuaApp"},             {"dynacolor", 1, "MobotixApp"},
        {"lilinv3", 0, nullptr},       {"onvif", 1, nullptr},
    };
    for (const AppCase& c : cases) {
        SCOPED_TRACE(c.key + " " + std::to_string(c.apps));
        DetContext ctx;
        ctx.key = c.key;
        ctx.apps.resize(c.apps);
        for (size_t i = 0; i < c.apps; ++i) {
            ctx.apps[i].appIndex = static_cast<int>(i) + 3;
        }
        const DetDecision d = Decide(AppRules(), ctx);
        if (!c.detector) {
            EXPECT_EQ(nullptr, d.Detector());
            continue;
        }
        ASSERT_NE(nullptr, d.Detector());
        EXPECT_STREQ(c.detector, d.Detector());
        ASSERT_EQ(c.apps, d.args.apps.size());
        if (c.apps) {
            EXPECT_EQ(3, d.args.apps.front().appIndex);
        }
    }
    DetContext axis;
    axis.key = "axisv5";
    EXPECT_EQ(5, Decide(AppRules(), axis).args.first);
}

}  // namespace
