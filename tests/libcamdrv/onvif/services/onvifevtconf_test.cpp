#include "onvif/services/onvifevtconf.h"

#include <gtest/gtest.h>

#include "logcapture.h"
#include "tempdir.h"

namespace {

const char* kConf = "/var/packages/Ostwatch/target/device_pack/camera_support/ONVIF_event.conf";
const char* kMotion = "RuleEngine/CellMotionDetector/Motion;VideoSourceConfigurationToken*&Rule*;IsMotion*";

using Items = std::list<std::pair<std::string, std::string>>;

}  // namespace

TEST(OnvifEvtConf, LoadsSectionsKeysAndLookups)
{
    owtest::TempDir dir;
    dir.WriteFile(kConf,
                  "# pack file\n"
                  "trigger_type = STANDARD\n"
                  "[DigitalInput]\n"
                  "trigger_type = ONCE\n"  // before the first topic: no entry to apply to
                  "{Device/Trigger/DigitalInput;InputToken*;LogicalState*}\n"
                  "\ttrigger_type\t= ONCE \r\n"
                  "trigger_value = @DI_PORT@;@BOOLEAN@\n"
                  "[Motion]\n"
                  "{Ignored/Topic}\n"
                  "[MotionDetection]\n"
                  "# comment\n"
                  "{" + std::string(kMotion) + "}\n"
                  "trigger_type = STANDARD\n"
                  "trigger_value = x;@ANY@&@ANY@;@BOOLEAN@\n"
                  "ignore_list = source_name, data_name\n"
                  "unknown_key = 1\n"
                  "{VideoSource/MotionAlarm;Source*;State*}\n"
                  "trigger_type = once\n"
                  "ignore_list = source_name,data_name\n"
                  "{" + std::string(kMotion) + "}\n"
                  "trigger_type = PANASONIC_MD\n"
                  "[TamperingDetection] \n"
                  "{VideoSource/GlobalSceneChange/ImagingService;Source*;State*}\n"
                  "[AudioDetection]\n"
                  "{AudioAnalytics/Audio/DetectedSound;AudioSourceConfigurationToken*;IsSoundDetected*}\n"
                  "trigger_value = @ANY@\n"
                  "[DigitalOutput]\n"
                  "{Device/Trigger/Relay;RelayToken*;LogicalState*}");
    OnvifEvtConf conf;
    EXPECT_EQ((std::list<std::string>{kMotion, "VideoSource/MotionAlarm;Source*;State*", kMotion}),
              conf.GetTopicStrList("MotionDetection"));
    // The header with a blank after it is no header.
    EXPECT_TRUE(conf.GetTopicStrList("TamperingDetection").empty());
    EXPECT_EQ(1u, conf.GetTopicStrList("DigitalOutput").size());  // last line without LF

    const std::string query = "tns1:" + std::string(kMotion);
    EXPECT_EQ(1, conf.GetTrigType("MotionDetection", query));  // the first of two equal entries
    EXPECT_EQ(0, conf.GetTrigType("MotionDetection", "tns1:RuleEngine/CellMotionDetector/Motion"));
    EXPECT_EQ(0, conf.GetTrigType("MotionDetection", "VideoSource/MotionAlarm;Source*;State*"));
    EXPECT_EQ(3, conf.GetTrigType("DigitalInput", "tns1:Device/Trigger/DigitalInput;InputToken*;LogicalState*"));

    OVF_EVT_TOPIC value = conf.GetTrigValue("MotionDetection", query);
    EXPECT_EQ((std::list<std::string>{"RuleEngine", "CellMotionDetector", "Motion"}), value.TopicPath);
    EXPECT_EQ((Items{{"VideoSourceConfigurationToken", "@ANY@"}, {"Rule", "@ANY@"}}), value.Source);
    EXPECT_EQ((Items{{"IsMotion", "TRUE|True|true|1"}}), value.Data);
    EXPECT_EQ(0, value.UpdateTime);

    // " data_name" keeps its blank: only source names are ignored for the first entry.
    EXPECT_TRUE(conf.IsSrcNameIgnored("MotionDetection", query));
    EXPECT_FALSE(conf.IsDataNameIgnored("MotionDetection", query));
    EXPECT_TRUE(conf.IsDataNameIgnored("MotionDetection", "VideoSource/MotionAlarm;Source*;State*"));
    EXPECT_FALSE(conf.IsSrcNameIgnored("AudioDetection", "Unknown/Topic"));

    owtest::LogCapture log;
    EXPECT_EQ(conf.GetTopicStrList("MotionDetection"), conf.GetTopicStrList("Motion"));
    EXPECT_TRUE(log.Contains("Invalid event type [Motion]"));

    // Loading again appends to the lists.
    EXPECT_EQ(0, conf.Load());
    EXPECT_EQ(6u, conf.GetTopicStrList("MotionDetection").size());
}

TEST(OnvifEvtConf, MissingFileAndCrLfFile)
{
    owtest::TempDir dir;
    {
        OnvifEvtConf conf;
        EXPECT_EQ(-1, conf.Load());
        EXPECT_TRUE(conf.GetTopicStrList("MotionDetection").empty());
        EXPECT_EQ(0, conf.GetTrigType("MotionDetection", kMotion));
        EXPECT_TRUE(conf.GetTrigValue("MotionDetection", kMotion).TopicPath.empty());
        EXPECT_FALSE(conf.IsSrcNameIgnored("MotionDetection", kMotion));
    }
    dir.WriteFile(kConf, "[MotionDetection]\r\n{A/B;S*;D*}\r\n");
    OnvifEvtConf conf;
    EXPECT_TRUE(conf.GetTopicStrList("MotionDetection").empty());
    std::list<OnvifEvtConf::TOPIC_INFO> list;
    EXPECT_EQ(-1, conf.FileGetSection(nullptr, "MotionDetection", list));
    EXPECT_EQ(-1, conf.FileGetSection("/nonexistent/file", "MotionDetection", list));
}

TEST(OnvifEvtConf, TriggerValueFilling)
{
    owtest::TempDir dir;
    OnvifEvtConf conf;
    OVF_EVT_TOPIC t = conf.CvtStrToTrigValue(kMotion, "x;@ANY@");
    EXPECT_EQ((Items{{"VideoSourceConfigurationToken", "@ANY@"}, {"Rule", ""}}), t.Source);
    EXPECT_EQ((Items{{"IsMotion", ""}}), t.Data);

    // A text after the "*" is replaced when a value is given and kept otherwise; empty value
    // parts are dropped before the parts are matched.
    t = conf.CvtStrToTrigValue("A;S*old&T*keep;D*x", ";new;1|0");
    EXPECT_EQ((Items{{"S", "1|0"}, {"T", "keep"}}), t.Source);
    EXPECT_EQ((Items{{"D", "x"}}), t.Data);
    t = conf.CvtStrToTrigValue("A;S*old&T*keep;D*x", "x;new;1|0");
    EXPECT_EQ((Items{{"S", "new"}, {"T", "keep"}}), t.Source);
    EXPECT_EQ((Items{{"D", "1|0"}}), t.Data);

    // A filled "*" is itself the next placeholder.
    t = conf.CvtStrToTrigValue("A;S*", "x;*&v");
    EXPECT_EQ((Items{{"S", "*v"}}), t.Source);

    // An empty source part: the data items move into the source position.
    t = conf.CvtStrToTrigValue("A/B;;State*", "");
    EXPECT_EQ((std::list<std::string>{"A", "B"}), t.TopicPath);
    EXPECT_EQ((Items{{"State", ""}}), t.Source);
    EXPECT_TRUE(t.Data.empty());

    EXPECT_EQ(0, conf.CvtStrToTrigType("once"));
    EXPECT_EQ(0, conf.CvtStrToTrigType(""));
    EXPECT_EQ(2, conf.CvtStrToTrigType("PANASONIC_MD"));
}

TEST(OnvifEvtConf, KeyValueSplitting)
{
    owtest::TempDir dir;
    OnvifEvtConf conf;
    struct Case {
        const char* line;
        int ret;
        const char* key;
        const char* value;
    } cases[] = {
        {" \tkey\t = a b \t\r\n", 0, "key", "a b"},
        {"k=v=w", 0, "k", "v=w"},
        {"name[a=b] = v", 0, "name[a=b]", "v"},
        {"[a=b]x = v", 0, "[a=b]x", "v"},
        {"[a=b] no separator", -1, "", ""},
        {"no separator", -1, "", ""},
    };
    for (const auto& c : cases) {
        std::string key, value;
        EXPECT_EQ(c.ret, conf.StrSepPair(c.line, key, value)) << c.line;
        EXPECT_EQ(c.key, key) << c.line;
        EXPECT_EQ(c.value, value) << c.line;
    }
}

TEST(OnvifEvtConf, NoNamespaceTopic)
{
    EXPECT_EQ("RuleEngine/CellMotionDetector/Motion",
              GetNoNsTopic("tns1:RuleEngine/tt:CellMotionDetector/Motion"));
    EXPECT_EQ("Device/Trigger/DigitalInput", GetNoNsTopic("tns1:Device/Trigger/DigitalInput"));
    EXPECT_EQ("a/z", GetNoNsTopic("a/x:y:z"));
    EXPECT_EQ("plain/topic", GetNoNsTopic("plain/topic"));
    EXPECT_EQ("", GetNoNsTopic(":"));
}
