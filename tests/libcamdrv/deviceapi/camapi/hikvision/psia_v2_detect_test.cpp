// The second-generation driver's event detection settings on the camera model.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

using V2Rig = psiatest::PsiaRig<HIKVISIONV2API>;
const char* const kV2Md = "/MotionDetection/1";
const char* const kV2MdLevel = "MotionDetection/MotionDetectionRegionList/sensitivityLevel";

TEST(PsiaV2Detect, MotionRegionScheduleAndTrigger)
{
    struct Case {
        const char* name;
        const char* inputs;
        std::vector<std::string> puts;
    } cases[] = {
        {"no inputs", "0", {"PUT /MotionDetection/1", "PUT /Event/Schedule/VMD"}},
        {"two inputs", "2", {"PUT /MotionDetection/1", "PUT /Event/Schedule/VMD", "PUT /Event/triggers/3"}},
    };
    for (const Case& c : cases) {
        V2Rig h("gen2cam.isapi", {{"alarm_input", c.inputs}});
        EXPECT_EQ(0, h.rig.api.SetMotion(1)) << c.name;
        EXPECT_EQ(c.puts, h.Requests(true)) << c.name;
        EXPECT_EQ("2", h.cam.Value(kV2Md, kV2MdLevel)) << c.name;
        EXPECT_EQ(1, h.cam.Count(kV2Md, "MotionDetectionRegion/enabled", "true"));
        EXPECT_TRUE(h.cam.ArmedAllWeek("/Event/Schedule/VMD")) << c.name;
    }
    V2Rig h("gen2cam.isapi", {{"alarm_input", "2"}});
    h.rig.api.SetMotion(1);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<EventTrigger><id>3</id><eventType>VMD</eventType><eventDescription>VMD Event "
              "is detected.</eventDescription><EventTriggerNotificationList><EventTriggerNotification><id>1</id>"
              "<notificationMethod>IO</notificationMethod><notificationRecurrence>beginning</notificationRecurrence>"
              "<outputIOPortID>1</outputIOPortID></EventTriggerNotification></EventTriggerNotificationList>"
              "</EventTrigger>\n",
              h.LastBody("/Event/triggers/3"));
    EXPECT_NE(std::string::npos, h.LastBody(kV2Md).find("<RegionCoordinates><positionX>22</positionX><positionY>0"
                                                        "</positionY></RegionCoordinates><RegionCoordinates><positionX>0"));
    // An unreadable level writes the default; a refused write ends the run.
    h.cam.Refuse("GET", kV2Md, 404);
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetMotion(1));
    EXPECT_EQ("4", h.cam.Value(kV2Md, kV2MdLevel));
    h.cam.Refuse("PUT", "/Event/Schedule/VMD", 403);
    EXPECT_NE(0, h.rig.api.SetMotion(1));
}

TEST(PsiaV2Detect, MotionOnAVideoServer)
{
    V2Rig h("gen2cam.isapi", {{"device_type", "video_server"}}, "2");
    for (const char* path : {"/MotionDetection/2", "/Event/Schedule/VMD_2", "/Event/triggers/VMD-2"}) {
        h.cam.SetDoc(path, path[1] == 'M' ? "<MotionDetection/>" : path[7] == 'S' ? "<EventSchedule/>" : "<EventTrigger/>");
    }
    EXPECT_EQ(0, h.rig.api.SetMotion(1));
    EXPECT_EQ((std::vector<std::string>{"PUT /MotionDetection/2", "PUT /Event/Schedule/VMD_2", "PUT /Event/triggers/VMD-2"}),
              h.Requests(true));
    EXPECT_EQ(1, h.cam.Count("/Event/triggers/VMD-2", "notificationMethod", "center"));
    EXPECT_EQ("VMD_2", h.cam.Value("/Event/Schedule/VMD_2", "EventSchedule/eventType"));
    EXPECT_TRUE(h.cam.ArmedAllWeek("/Event/Schedule/VMD_2"));
}

TEST(PsiaV2Detect, SensitivityRanges)
{
    struct Case {
        std::map<std::string, std::string> cap;
        const char* value;
        const char* level;
    } cases[] = {
        {{}, "99", "5"}, {{}, "1", "1"}, {{}, "50", "3"}, {{}, "25", "1"}, {{}, "26", "2"},
        {{{"api_specific", "SENS_LEVEL_MINUS_ONE"}}, "99", "4"}, {{{"api_specific", "SENS_LEVEL_MINUS_ONE"}}, "1", "0"},
        {{{"api_specific", "SENS_LEVEL_MINUS_ONE"}}, "50", "2"},
        {{{"device_type", "video_server"}}, "99", "6"}, {{{"device_type", "video_server"}}, "1", "0"},
        {{{"device_type", "video_server"}}, "50", "3"},
    };
    for (const Case& c : cases) {
        V2Rig h("gen2cam.isapi", c.cap);
        EXPECT_EQ(0, h.rig.api.SetDetParam(1, {{1, c.value}}, 0)) << c.value;
        EXPECT_EQ(c.level, h.cam.Value(kV2Md, kV2MdLevel)) << c.value;
        EXPECT_EQ(1, h.cam.Count(kV2Md, "enabled", "true"));  // the rest of the document kept
    }
    V2Rig h("gen2cam.isapi");
    EXPECT_EQ(3, h.rig.api.SetMDParam({{2, "50"}}));
    EXPECT_TRUE(h.Requests().empty());
    EXPECT_EQ(0, h.rig.api.SetMDParam({{1, "30"}}));
    EXPECT_EQ(std::vector<std::string>{"GET /MotionDetection/1"}, h.Requests());
}

TEST(PsiaV2Detect, TamperingAndPir)
{
    const char* const kTamper = "/ISAPI/System/Video/inputs/channels/1/tamperDetection";
    V2Rig h("gen2cam.isapi");
    EXPECT_EQ(0, h.rig.api.SetTamperingDet());
    EXPECT_EQ((std::vector<std::string>{"PUT /ISAPI/System/Video/inputs/channels/1/tamperDetection",
                                        "PUT /ISAPI/Event/schedules/tamperDetections",
                                        "PUT /ISAPI/Event/triggers/tamper-1"}),
              h.Requests(true));
    EXPECT_EQ("true", h.cam.Value(kTamper, "TamperDetection/enabled"));
    EXPECT_EQ(1, h.cam.Count(kTamper, "sensitivityLevel", "30"));
    EXPECT_EQ(2, h.cam.Count(kTamper, "positionY", "574"));
    EXPECT_NE(std::string::npos, h.LastBody(kTamper).find("<TamperDetectionRegion xmlns=\"urn:psialliance-org\" version=\"1.0\"><id>1</id>"));
    EXPECT_TRUE(h.cam.ArmedAllWeek("/ISAPI/Event/schedules/tamperDetections"));
    // A level is written back as read; NTSC gives the lower region.
    STM_PROFILE ntsc;
    ntsc.TvStandard = 1;
    h.rig.api.SaveStmProfileParams(ntsc);
    h.cam.SetDoc(kTamper, "<TamperDetection><x><sensitivityLevel>2</sensitivityLevel></x></TamperDetection>");
    EXPECT_EQ(0, h.rig.api.SetTamperingDet());
    EXPECT_EQ(1, h.cam.Count(kTamper, "sensitivityLevel", "2"));
    EXPECT_EQ(2, h.cam.Count(kTamper, "positionY", "478"));
    h.cam.SetDoc(kTamper, "<TamperDetection><enabled>false</enabled></TamperDetection>");
    h.Clear();
    EXPECT_EQ(8, h.rig.api.SetTamperingDet());
    EXPECT_TRUE(h.Requests(true).empty());

    EXPECT_EQ(0, h.rig.api.SetPirDet());
    EXPECT_EQ("true", h.cam.Value("/ISAPI/WLAlarm/PIR", "PIRAlarm/enabled"));
    EXPECT_EQ("porch", h.cam.Value("/ISAPI/WLAlarm/PIR", "PIRAlarm/name"));
    EXPECT_TRUE(h.cam.ArmedAllWeek("/ISAPI/Event/schedules/PIR"));
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetPirDet());
    EXPECT_EQ((std::vector<std::string>{"GET /ISAPI/WLAlarm/PIR", "PUT /ISAPI/Event/schedules/PIR"}), h.Requests());
}

TEST(PsiaV2Detect, AlarmInputsKeepTheirNotifications)
{
    V2Rig none("set_di_config.isapi", {{"alarm_input", "2"}});
    EXPECT_EQ(0, none.rig.api.SetAlarm());
    EXPECT_TRUE(none.Requests().empty());

    V2Rig h("set_di_config.isapi", {{"alarm_input", "2"}, {"api_specific", "SET_DI_CONFIG"}});
    EXPECT_EQ(0, h.rig.api.SetAlarm());
    EXPECT_EQ((std::vector<std::string>{"GET /Event/triggers/1/notifications", "PUT /Event/triggers/1",
                                        "GET /Event/triggers/2/notifications", "PUT /Event/triggers/2",
                                        "PUT /Event/schedule/IO_IN_1", "PUT /Event/schedule/IO_IN_2"}),
              h.Requests());
    EXPECT_EQ(1, h.cam.Count("/Event/triggers/1", "notificationMethod", "email"));
    EXPECT_EQ(1, h.cam.Count("/Event/triggers/1", "outputIOPortID", "1"));
    EXPECT_EQ(1, h.cam.Count("/Event/triggers/2", "notificationMethod", "center"));
    EXPECT_EQ("1", h.cam.Value("/Event/triggers/1", "EventTrigger/inputIOPortID"));
    EXPECT_EQ("IO_IN2", h.cam.Value("/Event/schedule/IO_IN_2", "EventSchedule/id"));
    EXPECT_TRUE(h.cam.ArmedAllWeek("/Event/schedule/IO_IN_1"));
    EXPECT_TRUE(h.cam.ArmedAllWeek("/Event/schedule/IO_IN_2"));
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetAlarm());
    EXPECT_TRUE(h.Requests().empty());

    // A reply without the list and a refused write: the code, and the next call starts over.
    V2Rig f("set_di_config.isapi", {{"alarm_input", "2"}, {"api_specific", "SET_DI_CONFIG"}});
    f.cam.SetDoc("/Event/triggers/2/notifications", "<Other/>");
    EXPECT_EQ(6, f.rig.api.SetAlarm());
    f.cam.SetDoc("/Event/triggers/2/notifications", "<EventTriggerNotificationList/>");
    f.cam.Refuse("PUT", "/Event/schedule/IO_IN_2", 403);
    EXPECT_NE(0, f.rig.api.SetAlarm());
    f.cam.Refuse("PUT", "/Event/schedule/IO_IN_2", 0);
    f.Clear();
    EXPECT_EQ(0, f.rig.api.SetAlarm());
    EXPECT_EQ("GET /Event/triggers/1/notifications", f.Requests().front());

    V2Rig v2("set_di_config.isapi", {{"alarm_input", "2"}, {"api_specific", "SET_DI_CONFIG SET_DI_V2"}});
    EXPECT_EQ(0, v2.rig.api.SetAlarm());
    EXPECT_EQ((std::vector<std::string>{"PUT /Event/triggers/IO-1", "PUT /Event/triggers/IO-2",
                                        "PUT /Event/schedule/IO_IN_1", "PUT /Event/schedule/IO_IN_2"}),
              v2.Requests());
    EXPECT_EQ("I-2", v2.cam.Value("/Event/triggers/IO-2", "EventTrigger/inputIOPortID"));
    EXPECT_EQ(1, v2.cam.Count("/Event/triggers/IO-2", "notificationMethod", "center"));
}

}  // namespace
