// Edge storage settings and the SD card on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kTrack = "/ISAPI/ContentMgmt/record/tracks/101";
const char* const kQuota = "/ISAPI/ContentMgmt/Storage/quota/1";
const char* const kFormatStatus = "/ISAPI/ContentMgmt/Storage/hdd/1/formatStatus";
const char* const kFormat = "/ISAPI/ContentMgmt/Storage/hdd/1/format";
const std::string kNs = " version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"";

std::string Track(const std::string& pre, const std::string& post, const std::string& src)
{
    return "<Track" + kNs + "><id>101</id><Channel>101</Channel><Enable>true</Enable><SrcDescriptor><SrcUrl>" + src +
           "</SrcUrl></SrcDescriptor><ScheduleBlockList><ScheduleBlockGUID>x</ScheduleBlockGUID></ScheduleBlockList>"
           "<TrackSchedule><ScheduleBlock><ScheduleBlockGUID>{0}</ScheduleBlockGUID><ScheduleBlockType>www.std-cgi.com"
           "/racm/schedule/ver10</ScheduleBlockType><ScheduleAction><id>1</id></ScheduleAction></ScheduleBlock>"
           "</TrackSchedule><CustomExtensionList><CustomExtension><CustomExtensionName>x</CustomExtensionName>"
           "<enableSchedule>false</enableSchedule><SaveAudio>false</SaveAudio><PreRecordTimeSeconds>" + pre +
           "</PreRecordTimeSeconds><PostRecordTimeSeconds>" + post + "</PostRecordTimeSeconds>"
           "</CustomExtension></CustomExtensionList></Track>";
}

std::string Trigger(const std::string& id)
{
    return "<EventTrigger" + kNs + "><id>" + id + "</id><EventTriggerNotificationList/></EventTrigger>";
}

std::map<std::string, std::string> Settings(const std::string& mode, const std::string& days)
{
    return {{"RecMode", mode},          {"RecDays", days},    {"RecStartTime", "08:00"},
            {"RecStopTime", "18:00"},   {"PreRecTime", "5"},  {"PostRecTime", "30"}};
}

std::string Action(const std::string& day, const std::string& mode)
{
    return "<ScheduleAction><id>1</id><ScheduleActionStartTime><DayOfWeek>" + day + "</DayOfWeek><TimeOfDay>08:00:00"
           "</TimeOfDay></ScheduleActionStartTime><ScheduleActionEndTime><DayOfWeek>" + day + "</DayOfWeek><TimeOfDay>"
           "18:00:00</TimeOfDay></ScheduleActionEndTime><ScheduleDSTEnable>false</ScheduleDSTEnable><Description>"
           "nothing</Description><Actions><Record>true</Record><ActionRecordingMode>" + mode +
           "</ActionRecordingMode></Actions></ScheduleAction>";
}

TEST(HikEdge, ScheduleTrackAndRecordNotifications)
{
    HikRig h("", {{"api", "hikvisionv3"}, {"alarm_input", "2"}});
    h.cam.SetDoc(kTrack, Track("0", "5", "rtsp://localhost/ISAPI/Streaming/channels/102"));
    for (const char* id : {"VMD-1", "IO-1", "IO-2"}) {
        h.cam.SetDoc(std::string("/ISAPI/Event/triggers/") + id, Trigger(id));
    }
    std::map<std::string, std::string> settings = Settings("6", "127");
    EXPECT_EQ(0, h.rig.api.SetEdgeStorage(settings));
    std::string week;
    for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}) {
        week += Action(day, "EDR");
    }
    const std::string doc = h.cam.Doc(kTrack);
    EXPECT_NE(std::string::npos, doc.find("<ScheduleBlock>" + week + "</ScheduleBlock>")) << doc;
    EXPECT_EQ("true", h.cam.Value(kTrack, "Track/CustomExtensionList/CustomExtension/enableSchedule"));
    EXPECT_EQ("5", h.cam.Value(kTrack, "Track/CustomExtensionList/CustomExtension/PreRecordTimeSeconds"));
    EXPECT_EQ("30", h.cam.Value(kTrack, "Track/CustomExtensionList/CustomExtension/PostRecordTimeSeconds"));
    EXPECT_EQ("rtsp://localhost/ISAPI/Streaming/channels/101", h.cam.Value(kTrack, "Track/SrcDescriptor/SrcUrl"));
    EXPECT_EQ("x", h.cam.Value(kTrack, "Track/ScheduleBlockList/ScheduleBlockGUID"));
    EXPECT_EQ((std::vector<std::string>{kTrack, kTrack, "/ISAPI/Event/triggers/VMD-1", "/ISAPI/Event/triggers/IO-1",
                                        "/ISAPI/Event/triggers/IO-2"}),
              h.cam.Puts());
    EXPECT_EQ("record-1", h.cam.Value("/ISAPI/Event/triggers/IO-2",
                                      "EventTrigger/EventTriggerNotificationList/EventTriggerNotification/id"));
    // The same settings again: only the schedule is written.
    EXPECT_EQ(0, h.rig.api.SetEdgeStorage(settings));
    EXPECT_EQ(6u, h.cam.Puts().size());
    EXPECT_NE(std::string::npos, h.cam.Doc(kTrack).find("<ScheduleBlock>" + week + "</ScheduleBlock>"));
    // Record times are escaped texts.
    settings = Settings("2", "2");
    settings["RecStartTime"] = "08:00<";
    EXPECT_EQ(0, h.rig.api.SetEdgeStorage(settings));
    EXPECT_NE(std::string::npos, h.cam.Doc(kTrack).find("<TimeOfDay>08:00&lt;:00</TimeOfDay>"));
}

TEST(HikEdge, RefusedSettingsAndQuirks)
{
    struct Row {
        const char* name;
        const char* mode;
        const char* days;
        int ret;
    } rows[] = {{"no day", "6", "0", 6}, {"no mode name", "3", "127", 6}, {"no mode", "", "127", 6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("");
        h.cam.SetDoc(kTrack, Track("0", "5", "x"));
        std::map<std::string, std::string> settings = Settings(r.mode, r.days);
        EXPECT_EQ(r.ret, h.rig.api.SetEdgeStorage(settings));
        EXPECT_TRUE(h.cam.Puts().empty());
    }
    // A track without a schedule block.
    HikRig h("");
    h.cam.SetDoc(kTrack, "<Track><id>101</id><ScheduleBlockList/></Track>");
    std::map<std::string, std::string> settings = Settings("1", "1");
    EXPECT_EQ(6, h.rig.api.SetEdgeStorage(settings));
    EXPECT_TRUE(h.cam.Puts().empty());
    // The camera's own pre-record time stays; the live stream 3 becomes the main stream.
    HikRig q("", {{"api", "hikvisionv3"}, {"api_specific", "NO_EDGE_PRE_REC_TIME,EDGE_NO_THIRD_STREAM"}});
    q.cam.SetDoc(kTrack, Track("0", "30", "rtsp://localhost/ISAPI/Streaming/channels/101"));
    STM_PROFILE p = hiktest::Profile(1, 3, 2);
    p.EdgeStmIdx = 1;
    q.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(1, q.rig.api.GetEdgeStmNo());
    EXPECT_EQ(0, q.rig.api.SetEdgeStorage(settings));
    EXPECT_EQ((std::vector<std::string>{kTrack, kTrack}), q.cam.Puts());
    EXPECT_EQ("0", q.cam.Value(kTrack, "Track/CustomExtensionList/CustomExtension/PreRecordTimeSeconds"));
    // Storage on channel 1 only.
    HikRig ch2("", {{"api", "hikvisionv3"}, {"api_specific", "SET_EDGE_ON_CH1,FULL_STM_NUM"}}, "2");
    EXPECT_EQ(0, ch2.rig.api.SetEdgeStorage(settings));
    EXPECT_TRUE(ch2.rig.dev.Requests().empty());
    EXPECT_EQ("201", HIKVISIONV3API::GetTrackID("2"));
    EXPECT_EQ("101", HIKVISIONV3API::GetTrackID("0"));
}

TEST(HikEdge, SdCard)
{
    HikRig h("");
    h.cam.SetDoc(kQuota, "<diskQuota><id>1</id><totalVideoVolume>3221225472</totalVideoVolume><freeVideoQuota>"
                         "1073741824</freeVideoQuota></diskQuota>");
    Json::Value status;
    EXPECT_EQ(0, h.rig.api.CheckSDCardStatus(status));
    // 3 TiB and 1 TiB in KiB: 64-bit sizes.
    EXPECT_EQ(Json::Int64(3298534883328LL), status["storageSize"].asInt64());
    EXPECT_EQ(Json::Int64(2199023255552LL), status["usedSize"].asInt64());
    EXPECT_TRUE(status["isNormal"].asBool());
    h.cam.SetValue(kQuota, "diskQuota/totalVideoVolume", "0");
    h.cam.SetValue(kQuota, "diskQuota/freeVideoQuota", "x");
    EXPECT_EQ(0, h.rig.api.CheckSDCardStatus(status));
    EXPECT_FALSE(status["isNormal"].asBool());
    EXPECT_EQ(0, status["usedSize"].asInt64());
    struct Row {
        const char* name;
        const char* formating;
        bool blEmpty;
        int ret;
        int progress;
        size_t formats;
    } rows[] = {
        {"format runs", "true", false, 0, 2, 0},
        {"format asked", "false", false, 0, 0, 1},
        {"format asked with an empty body", "false", true, 0, 0, 1},
        {"no status", "", false, 6, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig c("");
        c.cam.SetDoc(kFormatStatus, "<formatStatus><formating>" + std::string(r.formating) +
                                        "</formating><percent>0</percent></formatStatus>");
        c.cam.FormatWantsEmptyBody(r.blEmpty);
        int progress = -1;
        EXPECT_EQ(r.ret, c.rig.api.FormatSdCard(progress));
        EXPECT_EQ(r.progress, progress);
        EXPECT_EQ(r.formats, c.cam.Puts().size());
    }
    HikRig c("");
    int progress = -1;
    EXPECT_EQ(6, c.rig.api.FormatSdCard(progress));
    EXPECT_EQ(1, progress);
}

}  // namespace
