// HIKVISIONV2API: the camera's own detectors switched on for the recorder's events: motion,
// tampering, the PIR sensor and the alarm inputs, each with an all-week schedule and a trigger.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/psialog.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/textint.h"

namespace {

const char* const kPsia2DetNs10 = "http://www.hikvision.com/ver10/XMLSchema";
const char* const kPsia2DetIsapiNs = "http://www.isapi.org/ver20/XMLSchema";
const char* const kPsia2DetPsiaUrn = "urn:psialliance-org";
const char* const kPsia2DetLevel = "MotionDetection/MotionDetectionRegionList/sensitivityLevel";

using Psia2DetDoc = std::shared_ptr<xmlDoc>;
using Psia2Texts = std::vector<std::pair<const char*, std::string>>;

xmlNode* Psia2DetRoot(const Psia2DetDoc& doc)
{
    return doc ? xmlDocGetRootElement(doc.get()) : nullptr;
}

// Appends the children with texts in order; false when one cannot be made.
bool Psia2DetAppend(xmlNode* parent, const Psia2Texts& texts)
{
    if (!parent) {
        return false;
    }
    for (const auto& t : texts) {
        if (!kit::XmlAppendChild(parent, t.first, t.second)) {
            return false;
        }
    }
    return true;
}

// Four region corners (x, y) in this order.
bool Psia2DetCorners(xmlNode* region, const std::vector<std::pair<int, int>>& points)
{
    xmlNode* list = region ? kit::XmlAppendChild(region, "RegionCoordinatesList") : nullptr;
    if (!list) {
        return false;
    }
    for (const auto& p : points) {
        if (!Psia2DetAppend(kit::XmlAppendChild(list, "RegionCoordinates"),
                            {{"positionX", std::to_string(p.first)}, {"positionY", std::to_string(p.second)}})) {
            return false;
        }
    }
    return true;
}

// The all-week time block list: each day from midnight to midnight.
bool Psia2DetAllWeek(xmlNode* parent)
{
    xmlNode* list = parent ? kit::XmlAppendChild(parent, "TimeBlockList") : nullptr;
    if (!list) {
        return false;
    }
    for (int day = 1; day <= 7; ++day) {
        xmlNode* block = kit::XmlAppendChild(list, "TimeBlock");
        if (!Psia2DetAppend(block, {{"dayOfWeek", std::to_string(day)}}) ||
            !Psia2DetAppend(kit::XmlAppendChild(block, "TimeRange"), {{"beginTime", "00:00:00"}, {"endTime", "24:00:00"}})) {
            return false;
        }
    }
    return true;
}

// A schedule document: the root (or `inner` below a list root) with the texts and the all-week
// list.
Psia2DetDoc Psia2DetSchedule(const char* root, const char* inner, const Psia2Texts& texts)
{
    Psia2DetDoc doc = kit::XmlNewDoc(root);
    xmlNode* node = Psia2DetRoot(doc);
    if (node && inner) {
        node = kit::XmlAppendChild(node, inner);
    }
    return Psia2DetAppend(node, texts) && Psia2DetAllWeek(node) ? doc : nullptr;
}

// An event trigger document whose one notification has the texts.
Psia2DetDoc Psia2DetTrigger(const Psia2Texts& texts, const Psia2Texts& notification)
{
    Psia2DetDoc doc = kit::XmlNewDoc("EventTrigger");
    xmlNode* root = Psia2DetRoot(doc);
    if (!Psia2DetAppend(root, texts)) {
        return nullptr;
    }
    xmlNode* list = kit::XmlAppendChild(root, "EventTriggerNotificationList");
    if (!list || (!notification.empty() &&
                  !Psia2DetAppend(kit::XmlAppendChild(list, "EventTriggerNotification"), notification))) {
        return nullptr;
    }
    return doc;
}

const Psia2Texts kPsia2CenterNotification = {{"id", "center"}, {"notificationMethod", "center"}};

}  // namespace

int HIKVISIONV2API::SetMotion(int /*unused*/)
{
    const bool blServer = m_DevCap.GetCamType() == 2;
    const std::string id = blServer ? m_Channel : "1";
    const std::string path = "/MotionDetection/" + id;
    std::string level;
    if (GetParam(path, kPsia2DetLevel, level) != 0 || level.empty()) {
        level = "4";  // the camera's default when its level cannot be read
    }
    Psia2DetDoc motion = kit::XmlNewDoc("MotionDetection", kPsia2DetNs10, "1.0");
    xmlNode* root = Psia2DetRoot(motion);
    xmlNode* list = Psia2DetAppend(root, {{"id", id}}) ? kit::XmlAppendChild(root, "MotionDetectionRegionList") : nullptr;
    xmlNode* region = Psia2DetAppend(list, {{"sensitivityLevel", level}}) ? kit::XmlAppendChild(list, "MotionDetectionRegion") : nullptr;
    if (!Psia2DetAppend(region, {{"id", "1"}, {"enabled", "true"}, {"maskEnabled", "false"}}) ||
        !Psia2DetCorners(region, {{0, 0}, {22, 0}, {0, 18}, {22, 18}})) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    int ret = kit::PutXmlDoc(*this, path, motion.get(), 10);
    if (ret != 0) {
        return ret;
    }
    Psia2DetDoc schedule =
        blServer ? Psia2DetSchedule("EventSchedule", nullptr, {{"eventType", "VMD_" + m_Channel}})
                 : Psia2DetSchedule("EventSchedule", nullptr, {{"eventType", "VMD"}, {"videoInputID", "1"}, {"id", "VMD_video1"}});
    if (!schedule) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = kit::PutXmlDoc(*this, blServer ? "/Event/Schedule/VMD_" + m_Channel : "/Event/Schedule/VMD",
                              schedule.get(), 10)) != 0) {
        return ret;
    }
    Psia2DetDoc trigger;
    std::string triggerPath;
    if (blServer) {
        triggerPath = "/Event/triggers/VMD-" + id;
        trigger = Psia2DetTrigger({{"id", "VMD-" + id}, {"eventType", "VMD"}, {"videoInputChannelID", id}},
                                  kPsia2CenterNotification);
    } else if (m_DevCap.GetDICnt() == 0) {
        return 0;
    } else {
        const std::string number = std::to_string(m_DevCap.GetDICnt() + 1);
        triggerPath = "/Event/triggers/" + number;
        trigger = Psia2DetTrigger({{"id", number}, {"eventType", "VMD"}, {"eventDescription", "VMD Event is detected."}},
                                  {{"id", "1"}, {"notificationMethod", "IO"}, {"notificationRecurrence", "beginning"},
                                   {"outputIOPortID", "1"}});
    }
    return trigger ? kit::PutXmlDoc(*this, triggerPath, trigger.get(), 10) : RET_CAMAPI_RESPONSE_ERROR;
}

int HIKVISIONV2API::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    if (sens == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blServer = m_DevCap.GetCamType() == 2;
    const std::string path = "/MotionDetection/" + (blServer ? m_Channel : std::string("1"));
    std::string current;
    const int ret = GetParam(path, kPsia2DetLevel, current);
    if (ret != 0) {
        return ret;
    }
    int low = 1;
    int high = 5;
    if (blServer) {
        low = 0;
        high = 6;
    } else if (m_DevCap.IsApiSpecified("SENS_LEVEL_MINUS_ONE")) {
        low = 0;
        high = 4;
    }
    const std::string level = std::to_string(MapValueToRange(TextToInt(sens->second), {1, 99}, {low, high}));
    return level == current ? 0 : SetParam(path, kPsia2DetLevel, level);
}

int HIKVISIONV2API::SetTamperingDet()
{
    const char* const kPath = "/ISAPI/System/Video/inputs/channels/1/tamperDetection";
    kit::XmlDocEdit current(*this, kPath);
    int ret = current.Read();
    if (ret != 0) {
        return ret;
    }
    std::vector<std::string> levels;
    if (!current.GetAll("sensitivityLevel", levels) || levels.empty() || levels.front().empty()) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    const std::string level = levels.front() == "0" ? "30" : levels.front();
    const int height = m_TvStandard == 1 ? 478 : 574;
    Psia2DetDoc tamper = kit::XmlNewDoc("TamperDetection", kPsia2DetIsapiNs, "2.0");
    xmlNode* root = Psia2DetRoot(tamper);
    xmlNode* list = Psia2DetAppend(root, {{"enabled", "true"}, {"videoInputID", "1"}})
                        ? kit::XmlAppendChild(root, "TamperDetectionRegionList") : nullptr;
    xmlNode* region = list ? kit::XmlAppendChild(list, "TamperDetectionRegion") : nullptr;
    if (region) {
        // The region element declares the older schema's namespace; its children take it.
        xmlSetNs(region, xmlNewNs(region, BAD_CAST kPsia2DetPsiaUrn, nullptr));
        xmlNewProp(region, BAD_CAST "version", BAD_CAST "1.0");
    }
    if (!Psia2DetAppend(region, {{"id", "1"}, {"enabled", "true"}, {"sensitivityLevel", level}}) ||
        !Psia2DetCorners(region, {{0, 0}, {702, 0}, {702, height}, {0, height}})) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = kit::PutXmlDoc(*this, kPath, tamper.get(), 10)) != 0) {
        return ret;
    }
    Psia2DetDoc schedule = Psia2DetSchedule("TamperDetectionScheduleList", "Schedule",
        {{"eventType", "tamperdetection"}, {"videoInputID", "1"}, {"id", "Tamperdetection_video1"}});
    if (!schedule) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = kit::PutXmlDoc(*this, "/ISAPI/Event/schedules/tamperDetections", schedule.get(), 10)) != 0) {
        return ret;
    }
    Psia2DetDoc trigger = Psia2DetTrigger({{"id", "tamper-1"}, {"eventType", "tamperdetection"},
        {"eventDescription", "tamperdetection Event is detected."}, {"videoInputChannelID", "1"}}, {});
    return trigger ? kit::PutXmlDoc(*this, "/ISAPI/Event/triggers/tamper-1", trigger.get(), 10) : RET_CAMAPI_RESPONSE_ERROR;
}

int HIKVISIONV2API::SetPirDet()
{
    const char* const kPath = "/ISAPI/WLAlarm/PIR";
    KeyMap keys{{"PIRAlarm/enabled", ""}};
    int ret = GetParams(kPath, keys);
    if (ret != 0) {
        PSIA2LOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (keys["PIRAlarm/enabled"] != "true") {
        keys["PIRAlarm/enabled"] = "true";
        if ((ret = SetParams(kPath, keys)) != 0) {
            PSIA2LOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            return ret;
        }
    }
    Psia2DetDoc schedule = Psia2DetSchedule("PIRScheduleList", "Schedule",
                                            {{"id", "PIR"}, {"eventType", "PIR"}, {"videoInputChannelID", "1"}});
    if (!schedule) {
        PSIA2LOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = kit::PutXmlDoc(*this, "/ISAPI/Event/schedules/PIR", schedule.get(), 10)) != 0) {
        PSIA2LOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
        return ret;
    }
    return 0;
}

int HIKVISIONV2API::SetDITriggers()
{
    const bool blV2 = m_DevCap.IsApiSpecified("SET_DI_V2");
    for (int i = 1; i <= m_DevCap.GetDICnt(); ++i) {
        const std::string n = std::to_string(i);
        Psia2DetDoc trigger;
        std::string id = n;
        if (blV2) {
            id = "IO-" + n;
            trigger = Psia2DetTrigger({{"id", id}, {"eventType", "IO"}, {"eventDescription", "IO Event is detected."},
                                       {"inputIOPortID", "I-" + n}},
                                      kPsia2CenterNotification);
        } else {
            // The input keeps the notifications the camera has for it: its list, read whole,
            // goes into the new trigger as it is.
            kit::XmlDocEdit notes(*this, "/Event/triggers/" + n + "/notifications");
            const int ret = notes.Read();
            if (ret != 0) {
                return ret;
            }
            const std::vector<xmlNode*> lists = kit::XmlFindAnywhere(notes.Doc(), "EventTriggerNotificationList");
            if (lists.empty()) {
                return RET_CAMAPI_RESPONSE_ERROR;
            }
            trigger = kit::XmlNewDoc("EventTrigger");
            xmlNode* root = Psia2DetRoot(trigger);
            xmlNode* copy = root ? xmlDocCopyNode(lists.front(), trigger.get(), 1) : nullptr;
            if (!copy || !Psia2DetAppend(root, {{"id", n}, {"eventType", "IO"},
                                                {"eventDescription", "IO Event is detected."}, {"inputIOPortID", n}})) {
                xmlFreeNode(copy);
                return RET_CAMAPI_RESPONSE_ERROR;
            }
            xmlAddChild(root, copy);
        }
        if (!trigger) {
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        const int ret = kit::PutXmlDoc(*this, "/Event/triggers/" + id, trigger.get(), 10);
        if (ret != 0) {
            return ret;
        }
    }
    return 0;
}

int HIKVISIONV2API::SetDISchedules()
{
    for (int i = 1; i <= m_DevCap.GetDICnt(); ++i) {
        const std::string n = std::to_string(i);
        Psia2DetDoc schedule =
            Psia2DetSchedule("EventSchedule", nullptr, {{"eventType", "IO"}, {"inputIOPortID", n}, {"id", "IO_IN" + n}});
        if (!schedule) {
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        const int ret = kit::PutXmlDoc(*this, "/Event/schedule/IO_IN_" + n, schedule.get(), 10);
        if (ret != 0) {
            return ret;
        }
    }
    return 0;
}

int HIKVISIONV2API::SetAlarm()
{
    if (!m_DevCap.IsApiSpecified("SET_DI_CONFIG") || m_blDIConfigured) {
        return 0;
    }
    int ret = SetDITriggers();
    if (ret == 0 && (ret = SetDISchedules()) == 0) {
        m_blDIConfigured = true;
    }
    return ret;
}
