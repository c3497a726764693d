// Analytics application set-ups on the camera model: smart and thermal documents, and the
// behaviour rules of cameras flagged INTELLIGENT_EVENT.
#include "hikvisiondetectrig.h"

namespace {

using hiktest::DetRig;
using hiktest::Section;

const char* const kCenter = "EventTriggerNotification/notificationMethod";
const char* const kResource = "/ISAPI/Intelligent/channels/1/intelliResource";
const char* const kRules = "/ISAPI/Intelligent/channels/1/behaviorRule/1";
const char* const kNotifications = "/ISAPI/Intelligent/channels/1/behaviorRule/1/notifications";
const char* const kSchedules = "/ISAPI/Intelligent/channels/1/behaviorRule/1/schedules";


TEST(HikAppDetect, EachApplicationEndsEnabledNotifiedAndScheduledOnce)
{
    struct Row {
        int app;
        const char* doc;
        const char* key;
        const char* schedule;  // "" for none
        const char* trigger;
        std::vector<std::string> puts;
    } rows[] = {
        {0, "/ISAPI/Smart/DefocusDetection/1", "DefocusDetection/enabled", "", "/ISAPI/Event/triggers/defocus-1",
         {"/ISAPI/Smart/DefocusDetection/1", "/ISAPI/Event/triggers/defocus-1"}},
        {2, "/ISAPI/Smart/FaceDetect/1", "FaceDetect/enabled", "/ISAPI/Event/schedules/FaceDetections/1",
         "/ISAPI/Event/triggers/facedetection-1",
         {"/ISAPI/Smart/FaceDetect/1", "/ISAPI/Event/schedules/FaceDetections/1", "/ISAPI/Event/triggers/facedetection-1"}},
        {3, "/ISAPI/Smart/FieldDetection/1", "FieldDetection/enabled", "/ISAPI/Event/schedules/FieldDetections/1",
         "/ISAPI/Event/triggers/fielddetection-1",
         {"/ISAPI/Smart/FieldDetection/1", "/ISAPI/Event/schedules/FieldDetections/1",
          "/ISAPI/Event/triggers/fielddetection-1"}},
        {9, "/ISAPI/Thermal/channels/1/thermometry/basicParam", "ThermometryBasicParam/enabled",
         "/ISAPI/Event/schedules/thermometry/thermometry-1", "/ISAPI/Event/triggers/thermometry-1",
         {"/ISAPI/Thermal/channels/1/thermometry/basicParam", "/ISAPI/Event/schedules/thermometry/thermometry-1",
          "/ISAPI/Event/triggers/thermometry-1"}},
        {10, "/ISAPI/Thermal/channels/1/thermometry/basicParam", "ThermometryBasicParam/enabled",
         "/ISAPI/Event/schedules/faceThermometrys/faceThermometry-1", "/ISAPI/Event/triggers/faceThermometry-1",
         {"/ISAPI/Thermal/channels/1/thermometry/basicParam", "/ISAPI/Thermal/channels/1/faceThermometry",
          "/ISAPI/Event/schedules/faceThermometrys/faceThermometry-1", "/ISAPI/Event/triggers/faceThermometry-1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.app);
        DetRig h;
        EXPECT_EQ(0, h.rig.api.SetAppDet(r.app));
        EXPECT_EQ(r.puts, h.cam.Puts());
        EXPECT_EQ("true", h.cam.Value(r.doc, r.key));
        EXPECT_EQ(1, h.cam.Count(r.trigger, kCenter, "center"));
        if (*r.schedule) {
            EXPECT_TRUE(h.cam.ArmedAllWeek(r.schedule));
        }
        EXPECT_EQ(0, h.rig.api.SetAppDet(r.app));
        EXPECT_EQ(r.puts.size(), h.cam.Puts().size());
    }
    DetRig h;
    EXPECT_EQ("<FaceDetectionScheduleList><Schedule><id>facedetection_video1</id><eventType>facedetection</eventType>"
              "<videoInputChannelID>1</videoInputChannelID>" + AllWeekTimeBlockList() +
                  "</Schedule></FaceDetectionScheduleList>",
              h.rig.api.GetAppScheduleStr(2));
    EXPECT_EQ("<Schedule><id>thermometry-1</id><eventType>thermometry</eventType><videoInputID>1</videoInputID>" +
                  AllWeekTimeBlockList() + "</Schedule>",
              h.rig.api.GetAppScheduleStr(9));
    // Ids outside the table are refused before any request.
    for (int app : {-1, 11}) {
        EXPECT_EQ(3, h.rig.api.SetAppDet(app));
    }
    EXPECT_TRUE(h.Requests().empty());
}

TEST(HikAppDetect, FieldDetectionAsAFixedDocument)
{
    DetRig h(DetRig::Flags("SET_FIELD_DETECTION"));
    EXPECT_EQ(0, h.rig.api.SetAppDet(3));
    EXPECT_NE(std::string::npos,
              h.LastBody("/ISAPI/Smart/FieldDetection/1")
                  .find("<FieldDetection xmlns=\"http://www.hikvision.com/ver20/XMLSchema\" version=\"2.0\"><id>1</id>"
                        "<enabled>true</enabled><normalizedScreenSize><normalizedScreenWidth>1000</normalizedScreenWidth>"
                        "<normalizedScreenHeight>1000</normalizedScreenHeight></normalizedScreenSize></FieldDetection>"))
        << h.LastBody("/ISAPI/Smart/FieldDetection/1");
    EXPECT_EQ(0, h.rig.api.SetAppDet(3));
    EXPECT_EQ(3u, h.cam.Puts().size());
    // A failed schedule is the result; a failed trigger is not.
    DetRig s;
    s.cam.Refuse("PUT", "/ISAPI/Event/schedules/FieldDetections/1", 403);
    s.cam.Refuse("GET", "/ISAPI/Event/triggers/fielddetection-1", 404);
    EXPECT_NE(0, s.rig.api.SetAppDet(3));
    EXPECT_EQ(std::vector<std::string>{"/ISAPI/Smart/FieldDetection/1"}, s.cam.Puts());
    DetRig t;
    t.cam.Refuse("GET", "/ISAPI/Event/triggers/fielddetection-1", 404);
    EXPECT_EQ(0, t.rig.api.SetAppDet(3));
}

TEST(HikAppDetect, IntelligentRulesComeFirst)
{
    // Region entrance: the rule without id is passed over, the next one is enabled, notified
    // and scheduled; nothing goes to the smart documents.
    DetRig h(DetRig::Flags("INTELLIGENT_EVENT"));
    EXPECT_EQ(0, h.rig.api.SetAppDet(5));
    EXPECT_EQ((std::vector<std::string>{kResource, kRules, kNotifications, kSchedules}), h.cam.Puts());
    EXPECT_EQ("true", h.cam.Value(kResource, "IntelliResource/BehaviorInfo/IntelliAnalysisEnable"));
    EXPECT_EQ(std::string::npos, h.cam.Doc(kResource).find("QRCodeUrl"));
    EXPECT_EQ(2, h.cam.Count(kRules, "RuleInfo/enabled", "false"));  // rules 1 and the one without id
    EXPECT_EQ(2, h.cam.Count(kNotifications, kCenter, "center"));    // rule 3's and rule 4's
    const std::string schedules = h.cam.Doc(kSchedules);
    // Rule 3's empty schedule becomes eight blocks a day; rule 1's midnight block stays.
    EXPECT_EQ(56 + 1, h.cam.Count(kSchedules, "TimeRange/beginTime", "00:00"));
    EXPECT_EQ(7, h.cam.Count(kSchedules, "TimeRange/endTime", "24:00"));
    EXPECT_NE(std::string::npos, schedules.find("<beginTime>08:00</beginTime>"));  // rule 4's own stays
    for (const owtest::FakeRequest& r : h.rig.dev.Requests()) {
        EXPECT_EQ(std::string::npos, r.target.find("/ISAPI/Smart")) << r.target;
    }
    EXPECT_EQ(0, h.rig.api.SetAppDet(5));
    EXPECT_EQ(4u, h.cam.Puts().size());

    // Line crossing: the center goes after the rule's record notification; its midnight-only
    // schedule is replaced.
    DetRig l(DetRig::Flags("INTELLIGENT_EVENT"));
    EXPECT_EQ(0, l.rig.api.SetAppDet(4));
    const std::string notes = l.cam.Doc(kNotifications);
    EXPECT_NE(std::string::npos, notes.find("<id>record-1</id><notificationMethod>record</notificationMethod>"
                                            "</EventTriggerNotification><EventTriggerNotification><id>center</id>"));
    EXPECT_EQ(7, l.cam.Count(kSchedules, "TimeRange/endTime", "24:00"));
    // Intrusion: its rule has no enabled element, a center and a user's schedule: only the
    // resource is written.
    DetRig f(DetRig::Flags("INTELLIGENT_EVENT"));
    EXPECT_EQ(0, f.rig.api.SetAppDet(3));
    EXPECT_EQ(std::vector<std::string>{kResource}, f.cam.Puts());
    // No rule of the type: the smart form follows.
    DetRig x(DetRig::Flags("INTELLIGENT_EVENT"));
    x.cam.SetDoc(kRules, "<BehaviorRule><RuleInfoList><RuleInfo><ruleId>1</ruleId><eventType>other</eventType></RuleInfo>"
                         "</RuleInfoList></BehaviorRule>");
    EXPECT_EQ(0, x.rig.api.SetAppDet(5));
    EXPECT_EQ("true", x.cam.Value("/ISAPI/Smart/RegionEntrance/1", "RegionEntrance/enabled"));
    EXPECT_EQ(6, x.rig.api.SetAppDetV2(5));
    // A resource document without its switch: 8, and the smart form follows.
    DetRig n(DetRig::Flags("INTELLIGENT_EVENT"));
    n.cam.SetDoc(kResource, "<IntelliResource><BehaviorInfo/></IntelliResource>");
    EXPECT_EQ(8, n.rig.api.SetAppDetV2(5));
    EXPECT_EQ(0, n.rig.api.SetAppDet(5));
    EXPECT_EQ("true", n.cam.Value("/ISAPI/Smart/RegionEntrance/1", "RegionEntrance/enabled"));
    // Other ids never take the rule form.
    DetRig o(DetRig::Flags("INTELLIGENT_EVENT"));
    EXPECT_EQ(0, o.rig.api.SetAppDet(2));
    for (const owtest::FakeRequest& r : o.rig.dev.Requests()) {
        EXPECT_EQ(std::string::npos, r.target.find("/ISAPI/Intelligent")) << r.target;
    }
}

}  // namespace
