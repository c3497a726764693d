// What every event set-up shares: the "center" (and "record") notification of an event's
// trigger, all-week arming schedules, the video input id of event ids, and the table of the
// analytics applications.
#include <libxml/tree.h>

#include <memory>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kTriggers = "/ISAPI/Event/triggers/";
const char* const kList = "EventTriggerNotificationList";
const char* const kNotification = "EventTriggerNotificationList/EventTriggerNotification";

struct AppRow {
    const char* capName;
    const char* smartName;
    const char* scheduleName;
    const char* eventType;
};

const AppRow kApps[] = {
    {"DefocusDetection", "DefocusDetection", "DefocusDetection", "defocus"},
    {"SceneChangeDetection", "SceneChangeDetection", "SceneChangeDetection", "scenechangedetection"},
    {"FaceDetection", "FaceDetect", "FaceDetection", "facedetection"},
    {"IntrusionDetection", "FieldDetection", "FieldDetection", "fielddetection"},
    {"LineCrossingDetection", "LineDetection", "LineDetection", "linedetection"},
    {"RegionEntranceDetection", "RegionEntrance", "RegionEntrance", "regionEntrance"},
    {"RegionExitingDetection", "RegionExiting", "RegionExiting", "regionExiting"},
    {"UnattendedBaggageDetection", "UnattendedBaggage", "UnattendedBaggage", "unattendedBaggage"},
    {"ObjectRemovalDetection", "AttendedBaggage", "AttendedBaggage", "attendedBaggage"},
    {"TemperatureMeasurement", "", "", "thermometry"},
    {"FaceTemperatureMeasurement", "", "", "faceThermometry"},
};

const AppRow* App(int app)
{
    return app >= 0 && app < static_cast<int>(sizeof(kApps) / sizeof(kApps[0])) ? &kApps[app] : nullptr;
}

// The text of the notification's child element; "" when it has none.
std::string Child(_xmlNode* notification, const char* name)
{
    return kit::XmlText(kit::XmlChild(notification, name));
}

size_t CountOf(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos && pos < text.size();
         pos = text.find(needle, pos + needle.size())) {
        ++n;
    }
    return n;
}

using DocPtr = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;

DocPtr NewDoc(const std::string& rootName, xmlNode*& root)
{
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST rootName.c_str(), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    return doc;
}

}  // namespace

std::string GetAppCapName(int app)
{
    return App(app) ? App(app)->capName : "";
}

std::string GetAppSmartName(int app)
{
    return App(app) ? App(app)->smartName : "";
}

std::string GetAppScheduleName(int app)
{
    return App(app) ? App(app)->scheduleName : "";
}

std::string GetAppScheduleListName(int app)
{
    return GetAppScheduleName(app) + "ScheduleList";
}

std::string GetAppEventType(int app)
{
    return App(app) ? App(app)->eventType : "";
}

std::string HIKVISIONV3API::GetVideoInputID()
{
    if (m_DevCap.GetMultilensCnt() < 2 || TextToInt(m_Channel) <= 0) {
        return "1";
    }
    return m_Channel;
}

int HIKVISIONV3API::SetEventTriggerNotification(const std::string& eventId, bool blCenter, bool blRecord)
{
    const std::string input = GetVideoInputID();
    kit::XmlDocEdit doc(*this, kTriggers + eventId);
    int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get detector notification info. %d\n", ret);
        return ret;
    }
    const std::vector<_xmlNode*> lists = kit::XmlFindAnywhere(doc.Doc(), kList);
    if (lists.empty()) {
        // Without the list no notification could be added: the event would never come.
        HIKLOG(LOG_LEVEL_INFO, "No notification list in trigger %s.\n", eventId.c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    bool blHasCenter = false;
    bool blHasRecord = false;
    for (_xmlNode* n : kit::XmlFindAnywhere(doc.Doc(), kNotification)) {
        blHasCenter = blHasCenter || Child(n, "notificationMethod") == "center";
        blHasRecord = blHasRecord || Child(n, "id") == "record-" + input;
    }
    _xmlNode* list = lists.front();
    bool blAdded = false;
    if (blCenter && !blHasCenter) {
        _xmlNode* n = kit::XmlAppendChild(list, "EventTriggerNotification");
        kit::XmlAppendChild(n, "id", "center");
        kit::XmlAppendChild(n, "notificationMethod", "center");
        blAdded = true;
    }
    if (blRecord && !blHasRecord) {
        _xmlNode* n = kit::XmlAppendChild(list, "EventTriggerNotification");
        kit::XmlAppendChild(n, "id", "record-" + input);
        kit::XmlAppendChild(n, "notificationMethod", "record");
        kit::XmlAppendChild(n, "videoInputID", input);
        blAdded = true;
    }
    if (!blAdded) {
        return 0;
    }
    ret = doc.WriteAlways();
    if (ret == RET_CAMAPI_RESPONSE_ERROR) {
        // Some firmware names its triggers in lower case.
        std::string lower = eventId;
        StringToLowerCase(lower);
        ret = kit::PutXmlDoc(*this, kTriggers + lower, doc.Doc(), 10);
    }
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
    }
    return ret;
}

bool HIKVISIONV3API::IsValidSchedule(const std::string& path)
{
    std::string reply;
    const int ret = SendHttpGet(path, reply, 10, 8192, !m_DevCap.IsApiSpecified("DIGEST_AUTH"));
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get schedule from path %s. %d \n", path.c_str(), ret);
        return false;
    }
    for (const char* tag : {"<TimeBlock>", "<dayOfWeek>", "<TimeRange>", "<beginTime>", "<endTime>"}) {
        if (reply.find(tag) == std::string::npos) {
            return false;
        }
    }
    return !m_DevCap.IsApiSpecified("OEM_MOTION") || !IsEmptySchedule(reply, true);
}

int HIKVISIONV3API::SetScheduleUnlessValid(const std::string& path, const std::function<std::string()>& body)
{
    if (IsValidSchedule(path)) {
        return 0;
    }
    const std::string text = body();
    return text.empty() ? RET_CAMAPI_RESPONSE_ERROR : SetParamStr(path, text);
}

int HIKVISIONV3API::SetAllWeekSchedule(const std::string& path, const std::string& listName, const std::string& id,
                                       const std::string& eventType, const std::string& channelElem,
                                       const std::string& channel)
{
    if (IsValidSchedule(path)) {
        return 0;
    }
    return SetParamStr(path, AllWeekScheduleText(listName, id, eventType, channelElem,
                                                 channel.empty() ? GetVideoInputID() : channel));
}

bool IsEmptySchedule(const std::string& text, bool blWithSeconds)
{
    if (text.empty()) {
        return true;
    }
    return CountOf(text, blWithSeconds ? "00:00:00" : "00:00") == 2 * CountOf(text, "<TimeBlock>");
}

std::string AllWeekScheduleText(const std::string& listName, const std::string& id, const std::string& eventType,
                                const std::string& channelElem, const std::string& channel)
{
    HIKVISIONV3API::Fields fields{{"id", id}, {"eventType", eventType}};
    if (!channelElem.empty()) {
        fields.emplace_back(channelElem, channel);
    }
    return HIKVISIONV3API::ScheduleBody(listName, fields);
}

void AppendAllWeekTimeBlocks(_xmlNode* parent)
{
    xmlNode* list = kit::XmlAppendChild(parent, "TimeBlockList");
    for (int day = 1; day <= 7; ++day) {
        xmlNode* block = kit::XmlAppendChild(list, "TimeBlock");
        kit::XmlAppendChild(block, "dayOfWeek", std::to_string(day));
        xmlNode* range = kit::XmlAppendChild(block, "TimeRange");
        kit::XmlAppendChild(range, "beginTime", "00:00:00");
        kit::XmlAppendChild(range, "endTime", "24:00:00");
    }
}

std::string AllWeekTimeBlockList()
{
    xmlNode* root = nullptr;
    DocPtr doc = NewDoc("Schedule", root);
    AppendAllWeekTimeBlocks(root);
    return kit::XmlNodeText(root->children);
}
