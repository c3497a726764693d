// Tampering detection and alarm input set-ups on the camera model.
#include "hikvisiondetectrig.h"

namespace {

using hiktest::DetRig;
using hiktest::Section;

const char* const kTamper = "/ISAPI/System/Video/inputs/channels/1/tamperDetection";
const char* const kTamperSchedule = "/ISAPI/Event/schedules/tamperDetections/1";
const char* const kTamperTrigger = "/ISAPI/Event/triggers/Tamper-1";
const char* const kSens = "TamperDetection/TamperDetectionRegionList/TamperDetectionRegion/sensitivityLevel";
const char* const kCenter = "EventTriggerNotification/notificationMethod";


TEST(HikTamperDetect, ArmsTheWholeFrameOnceAndARepeatedCallWritesNothing)
{
    // The second form writes the camera's normalised size back (the first leaves it out, and a
    // camera keeps its own).
    DetRig h(Section{{"api_specific", "TD_SET_RIGION_V2"}});
    EXPECT_EQ(0, h.rig.api.SetTamperingDet());
    EXPECT_EQ((std::vector<std::string>{kTamper, kTamperSchedule, kTamperTrigger}), h.cam.Puts());
    EXPECT_NE(std::string::npos,
              h.LastBody(kTamper).find(
                  "<TamperDetection><enabled>true</enabled><videoInputID>1</videoInputID><normalizedScreenSize>"
                  "<normalizedScreenWidth>1000</normalizedScreenWidth><normalizedScreenHeight>1000"
                  "</normalizedScreenHeight></normalizedScreenSize><tampersensitivityLevel>50</tampersensitivityLevel>"
                  "<TamperDetectionRegionList>"
                  "<TamperDetectionRegion><id>1</id><enabled>true</enabled><sensitivityLevel>50</sensitivityLevel>"
                  "<RegionCoordinatesList><RegionCoordinates><positionX>0</positionX><positionY>0</positionY>"
                  "</RegionCoordinates><RegionCoordinates><positionX>1000</positionX><positionY>0</positionY>"
                  "</RegionCoordinates><RegionCoordinates><positionX>1000</positionX><positionY>1000</positionY>"
                  "</RegionCoordinates><RegionCoordinates><positionX>0</positionX><positionY>1000</positionY>"
                  "</RegionCoordinates></RegionCoordinatesList></TamperDetectionRegion></TamperDetectionRegionList>"
                  "</TamperDetection>"))
        << h.LastBody(kTamper);
    EXPECT_EQ("<TamperDetectionScheduleList><Schedule><eventType>tamperdetection</eventType><videoInputID>1</videoInputID>"
              "<id>Tamperdetection_video1</id>" + AllWeekTimeBlockList() + "</Schedule></TamperDetectionScheduleList>",
              h.rig.api.GetTDScheduleStr());
    EXPECT_TRUE(h.cam.ArmedAllWeek(kTamperSchedule));
    EXPECT_EQ(1, h.cam.Count(kTamperTrigger, kCenter, "center"));
    EXPECT_EQ("true", h.cam.Value(kTamper, "TamperDetection/enabled"));
    EXPECT_EQ(0, h.rig.api.SetTamperingDet());
    EXPECT_EQ(3u, h.cam.Puts().size());
}

TEST(HikTamperDetect, SensitivityAndFrameSize)
{
    struct Row {
        const char* name;
        Section cap;
        int tvStd;
        const char* sens;  // the camera's; "-" without the element's text
        bool blSize;       // the camera reports its normalised size (1000 x 1000)
        const char* written;
        const char* corner;  // the third corner as written
    } rows[] = {
        {"low", {}, 0, "0", true, "50", "<positionX>1000</positionX><positionY>1000</positionY>"},
        {"low, second pair", {{"api_specific", "TD_SENS_V2"}}, 0, "30", true, "90", ""},
        {"kept", {}, 0, "75", true, "75", ""},
        {"empty", {}, 0, "-", true, "50", ""},
        {"no size, NTSC", {}, 1, "60", false, "60", "<positionX>704</positionX><positionY>480</positionY>"},
        {"no size, PAL", {}, 2, "60", false, "60", "<positionX>704</positionX><positionY>576</positionY>"},
        {"second region form", {{"api_specific", "TD_SET_RIGION_V2"}}, 0, "60", true, "60",
         "<normalizedScreenSize><normalizedScreenWidth>1000</normalizedScreenWidth><normalizedScreenHeight>1000"
         "</normalizedScreenHeight></normalizedScreenSize><tampersensitivityLevel>60</tampersensitivityLevel>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetRig h(r.cap);
        STM_PROFILE p = hiktest::Profile(1, 2, 2);
        p.TvStandard = r.tvStd;
        h.rig.api.SaveStmProfileParams(p);
        std::string doc = h.cam.Doc(kTamper);
        if (!r.blSize) {
            const size_t b = doc.find("<normalizedScreenSize>");
            doc.erase(b, doc.find("</normalizedScreenSize>") + 23 - b);
        }
        h.cam.SetDoc(kTamper, doc);
        if (std::string(r.sens) != "-") {
            h.cam.SetValue(kTamper, kSens, r.sens);
        } else {
            h.cam.SetValue(kTamper, kSens, "");
        }
        EXPECT_EQ(0, h.rig.api.SetTamperingDet());
        EXPECT_EQ(r.written, h.cam.Value(kTamper, kSens));
        EXPECT_NE(std::string::npos, h.LastBody(kTamper).find(r.corner)) << h.LastBody(kTamper);
        if (!r.blSize) {
            EXPECT_EQ(0, h.rig.api.SetTamperingDet());
            EXPECT_EQ(3u, h.cam.Puts().size());
        }
    }
}

TEST(HikTamperDetect, FailuresAreResults)
{
    // A refused document write stays the result although the schedule is written.
    DetRig h;
    h.cam.Refuse("PUT", kTamper, 403);
    EXPECT_NE(0, h.rig.api.SetTamperingDet());
    EXPECT_EQ((std::vector<std::string>{kTamperSchedule, kTamperTrigger}), h.cam.Puts());
    // A refused schedule write is the result; the trigger still gets its notification.
    DetRig s;
    s.cam.Refuse("PUT", kTamperSchedule, 403);
    EXPECT_NE(0, s.rig.api.SetTamperingDet());
    EXPECT_EQ((std::vector<std::string>{kTamper, kTamperTrigger}), s.cam.Puts());
    // A refused trigger is logged only.
    DetRig t;
    t.cam.Refuse("GET", kTamperTrigger, 404);
    EXPECT_EQ(0, t.rig.api.SetTamperingDet());
    // A refused read ends it before any write.
    DetRig r;
    r.cam.Refuse("GET", kTamper, 404);
    EXPECT_NE(0, r.rig.api.SetTamperingDet());
    EXPECT_TRUE(r.cam.Puts().empty());
    // No lens: the schedule path has no channel.
    DetRig l(Section{{"multilens", "0"}});
    l.cam.SetDoc("/ISAPI/Event/schedules/tamperDetections", l.cam.Doc(kTamperSchedule));
    EXPECT_EQ(0, l.rig.api.SetTamperingDet());
    EXPECT_EQ((std::vector<std::string>{kTamper, "/ISAPI/Event/schedules/tamperDetections", kTamperTrigger}),
              l.cam.Puts());
    // A dewarped view of a fisheye camera sends nothing.
    DetRig f(Section{{"api_specific", "SET_EVENT_ON_ORIGINAL_VIEW"}}, "Dewarp View 2");
    EXPECT_EQ(0, f.rig.api.SetTamperingDet());
    EXPECT_TRUE(f.Requests().empty());
}

TEST(HikAlarmInput, EveryInputIsArmedAndTheFirstFailureIsTheResult)
{
    const std::string in1 = "/ISAPI/Event/schedules/inputs/1";
    const std::string in2 = "/ISAPI/Event/schedules/inputs/2";
    DetRig h(Section{{"alarm_input", "2"}});
    EXPECT_EQ(0, h.rig.api.SetAlarm());
    EXPECT_EQ((std::vector<std::string>{in1, "/ISAPI/Event/triggers/IO-1", in2, "/ISAPI/Event/triggers/IO-2"}),
              h.cam.Puts());
    EXPECT_NE(std::string::npos,
              h.LastBody(in2).find("<Schedule><id>IO_IN2</id><eventType>IO</eventType><inputIOPortID>2</inputIOPortID>"
                                   "<videoInputChannelID>0</videoInputChannelID>" + AllWeekTimeBlockList() + "</Schedule>"));
    for (const char* trigger : {"/ISAPI/Event/triggers/IO-1", "/ISAPI/Event/triggers/IO-2"}) {
        EXPECT_EQ(1, h.cam.Count(trigger, kCenter, "center")) << trigger;
    }
    EXPECT_TRUE(h.cam.ArmedAllWeek(in1));
    EXPECT_EQ(0, h.rig.api.SetAlarm());
    EXPECT_EQ(4u, h.cam.Puts().size());

    // The first input's trigger fails: the second is still armed, the first failure is the result.
    DetRig f(Section{{"digital_io", "2"}});
    f.cam.Refuse("GET", "/ISAPI/Event/triggers/IO-1", 404);
    f.cam.Refuse("GET", "/ISAPI/Event/triggers/IO-2", 401);
    const int ret = f.rig.api.SetAlarm();
    EXPECT_NE(0, ret);
    DetRig only2(Section{{"digital_io", "2"}});
    only2.cam.Refuse("GET", "/ISAPI/Event/triggers/IO-2", 401);
    EXPECT_NE(ret, only2.rig.api.SetAlarm());
    DetRig only1(Section{{"digital_io", "2"}});
    only1.cam.Refuse("GET", "/ISAPI/Event/triggers/IO-1", 404);
    EXPECT_EQ(ret, only1.rig.api.SetAlarm());
    EXPECT_EQ(1, only1.cam.Count("/ISAPI/Event/triggers/IO-2", kCenter, "center"));

    // No input: nothing sent.
    DetRig none;
    EXPECT_EQ(0, none.rig.api.SetAlarm());
    EXPECT_TRUE(none.Requests().empty());
}

TEST(HikAlarmInput, ACameraThatRefusesTheIdGetsItsOwn)
{
    const std::string in1 = "/ISAPI/Event/schedules/inputs/1";
    DetRig h(Section{{"alarm_input", "1"}});
    h.cam.SetValue(in1, "Schedule/id", "CamInput1");
    h.cam.Answer("PUT", in1, owtest::FakeReply::Status(400, owtest::IsapiModel::ResponseStatus(in1, 6, "Invalid XML Content", "badXmlContent")));
    EXPECT_NE(0, h.rig.api.SetDISchedule(1));
    EXPECT_EQ((std::vector<std::string>{"PUT " + in1, "GET " + in1, "PUT " + in1}),
              h.Requests());
    EXPECT_NE(std::string::npos, h.LastBody(in1).find("<Schedule><id>CamInput1</id><eventType>IO</eventType>"));
}

}  // namespace
