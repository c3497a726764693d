// Event trigger notifications, arming schedules and the application table on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kVmd = "/ISAPI/Event/triggers/VMD-1";
const char* const kCenter =
    "<EventTriggerNotification><id>center</id><notificationMethod>center</notificationMethod></EventTriggerNotification>";

std::string Trigger(const std::string& ns, const std::string& list)
{
    return "<EventTrigger" + ns + "><id>VMD-1</id><eventType>VMD</eventType>" + list + "</EventTrigger>";
}

TEST(HikTrigger, CenterAndRecordNotificationsAreAddedWhereMissing)
{
    const std::string v20 = " version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"";
    const std::string email =
        "<EventTriggerNotification><id>email</id><notificationMethod>email</notificationMethod></EventTriggerNotification>";
    const std::string record1 = "<EventTriggerNotification><id>record-1</id><notificationMethod>record</notificationMethod>"
                                "<videoInputID>1</videoInputID></EventTriggerNotification>";
    struct Row {
        const char* name;
        std::string list;
        bool center, record;
        std::string written;  // the list as written; "" for no write
    } rows[] = {
        {"email only", "<EventTriggerNotificationList>" + email + "</EventTriggerNotificationList>", true, false,
         "<EventTriggerNotificationList>" + email + kCenter + "</EventTriggerNotificationList>"},
        {"self-closing list", "<EventTriggerNotificationList/>", true, true,
         "<EventTriggerNotificationList>" + std::string(kCenter) + record1 + "</EventTriggerNotificationList>"},
        {"empty list", "<EventTriggerNotificationList></EventTriggerNotificationList>", false, true,
         "<EventTriggerNotificationList>" + record1 + "</EventTriggerNotificationList>"},
        // "center" elsewhere in the document is not a centre notification.
        {"center as a name", "<description>center</description><EventTriggerNotificationList>" + email +
                                 "</EventTriggerNotificationList>", true, false,
         "<EventTriggerNotificationList>" + email + kCenter + "</EventTriggerNotificationList>"},
        {"all there", "<EventTriggerNotificationList>" + std::string(kCenter) + record1 + "</EventTriggerNotificationList>",
         true, true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("");
        h.cam.SetDoc(kVmd, Trigger(v20, r.list));
        EXPECT_EQ(0, h.rig.api.SetEventTriggerNotification("VMD-1", r.center, r.record));
        if (r.written.empty()) {
            EXPECT_TRUE(h.cam.Puts().empty());
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{kVmd}, h.cam.Puts());
        const std::string body = h.LastBody(kVmd);
        EXPECT_NE(std::string::npos, body.find(r.written)) << body;
        EXPECT_NE(std::string::npos, body.find("xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"")) << body;
        // Now everything asked for stands: nothing more is written.
        EXPECT_EQ(0, h.rig.api.SetEventTriggerNotification("VMD-1", r.center, r.record));
        EXPECT_EQ(1u, h.cam.Puts().size());
    }
}

TEST(HikTrigger, LongTriggersWithoutListAndLowerCasePaths)
{
    HikRig h("");
    // A trigger longer than any buffer keeps its tail.
    std::string many;
    for (int i = 0; i < 200; ++i) {
        many += "<EventTriggerNotification><id>ftp-" + std::to_string(i) +
                "</id><notificationMethod>FTP</notificationMethod></EventTriggerNotification>";
    }
    h.cam.SetDoc(kVmd, Trigger("", "<EventTriggerNotificationList>" + many + "</EventTriggerNotificationList>"));
    EXPECT_EQ(0, h.rig.api.SetEventTriggerNotification("VMD-1", true, false));
    EXPECT_NE(std::string::npos, h.LastBody(kVmd).find("<id>ftp-199</id>"));
    EXPECT_NE(std::string::npos, h.LastBody(kVmd).find(kCenter));
    // Without a notification list no event could come: a failure, nothing written.
    h.cam.SetDoc("/ISAPI/Event/triggers/Tamper-1", "<EventTrigger><id>Tamper-1</id></EventTrigger>");
    EXPECT_EQ(6, h.rig.api.SetEventTriggerNotification("Tamper-1", true, false));
    EXPECT_EQ(1u, h.cam.Puts().size());
    // A camera that answers the write without a document takes it under the lower-case id.
    h.cam.SetDoc("/ISAPI/Event/triggers/IO-1", Trigger("", "<EventTriggerNotificationList/>"));
    h.cam.SetDoc("/ISAPI/Event/triggers/io-1", Trigger("", "<EventTriggerNotificationList/>"));
    h.cam.Answer("PUT", "/ISAPI/Event/triggers/IO-1", owtest::FakeReply::Ok());
    EXPECT_EQ(0, h.rig.api.SetEventTriggerNotification("IO-1", true, false));
    EXPECT_EQ("center", h.cam.Value("/ISAPI/Event/triggers/io-1",
                                     "EventTrigger/EventTriggerNotificationList/EventTriggerNotification/id"));
    // A refused read is the result.
    EXPECT_EQ(6, h.rig.api.SetEventTriggerNotification("PIR-1", true, false));
}

TEST(HikTrigger, SchedulesAndVideoInputIds)
{
    HikRig h("");
    const std::string path = "/ISAPI/Event/schedules/motionDetections/VMD_video1";
    const std::string all = AllWeekTimeBlockList();
    EXPECT_EQ(0u, all.find("<TimeBlockList><TimeBlock><dayOfWeek>1</dayOfWeek><TimeRange><beginTime>00:00:00</beginTime>"
                           "<endTime>24:00:00</endTime></TimeRange></TimeBlock><TimeBlock><dayOfWeek>2</dayOfWeek>"));
    EXPECT_FALSE(IsEmptySchedule("<Schedule>" + all + "</Schedule>", true));
    EXPECT_TRUE(IsEmptySchedule("", true));
    EXPECT_TRUE(IsEmptySchedule("<TimeBlock><beginTime>00:00:00</beginTime><endTime>00:00:00</endTime></TimeBlock>", true));
    // No schedule yet: the all-week one is written, with escaped texts; then it stands.
    h.cam.SetDoc(path, "<Schedule><id>VMD_video1</id></Schedule>");
    EXPECT_EQ(0, h.rig.api.SetAllWeekSchedule(path, "", "VMD_video1", "VMD", "videoInputChannelID"));
    const std::string body = h.LastBody(path);
    EXPECT_EQ("<Schedule><id>VMD_video1</id><eventType>VMD</eventType><videoInputChannelID>1</videoInputChannelID>" + all +
                  "</Schedule>\n",
              body.substr(body.find("<Schedule>")));
    EXPECT_TRUE(h.rig.api.IsValidSchedule(path));
    EXPECT_EQ(0, h.rig.api.SetAllWeekSchedule(path, "", "VMD_video1", "VMD", "videoInputChannelID"));
    EXPECT_EQ(1u, h.cam.Puts().size());
    // An input's schedule names its port.
    const std::string io = "/ISAPI/Event/schedules/inputs/IO_1";
    h.cam.SetDoc(io, "<Schedule/>");
    EXPECT_EQ(0, h.rig.api.SetAllWeekSchedule(io, "", "IO_1", "IO", "inputIOPortID", "3"));
    EXPECT_EQ("3", h.cam.Value(io, "Schedule/inputIOPortID"));
    EXPECT_EQ("<TamperDetectionScheduleList><Schedule><id>a&lt;b</id><eventType>x&amp;y</eventType>" + all +
                  "</Schedule></TamperDetectionScheduleList>",
              AllWeekScheduleText("TamperDetectionScheduleList", "a<b", "x&y", "", ""));
    struct Row {
        const char* lenses;
        const char* channel;
        const char* id;
    } rows[] = {{"2", "2", "2"}, {"2", "0", "1"}, {"2", "abc", "1"}, {"2", "", "1"}, {"1", "3", "1"}};
    for (const Row& r : rows) {
        HikRig c("", {{"api", "hikvisionv3"}, {"multilens", r.lenses}}, r.channel);
        EXPECT_EQ(r.id, c.rig.api.GetVideoInputID()) << r.lenses << " " << r.channel;
    }
    EXPECT_EQ("FaceDetect", GetAppSmartName(2));
    EXPECT_EQ("FaceDetection", GetAppScheduleName(2));
    EXPECT_EQ("FieldDetectionScheduleList", GetAppScheduleListName(3));
    EXPECT_EQ("faceThermometry", GetAppEventType(10));
    EXPECT_EQ("", GetAppSmartName(9));
    EXPECT_EQ("", GetAppEventType(11));
    EXPECT_EQ("", GetAppScheduleName(-1));
}

}  // namespace
