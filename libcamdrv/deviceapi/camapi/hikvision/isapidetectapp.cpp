// Analytics applications: the smart documents under /ISAPI/Smart and the thermal ones, and on
// cameras flagged INTELLIGENT_EVENT the behaviour rules under /ISAPI/Intelligent, tried first for
// intrusion, line crossing and region entrance and exiting.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/dputils.h"

namespace {

const int kAppCount = 11;

// The first rule whose non-empty ruleId is the one given; null when none is.
_xmlNode* RuleById(const std::vector<_xmlNode*>& rules, const std::string& ruleId)
{
    for (_xmlNode* rule : rules) {
        const std::string id = kit::XmlText(kit::XmlChild(rule, "ruleId"));
        if (!id.empty() && id == ruleId) {
            return rule;
        }
    }
    return nullptr;
}

// Reads a rule notification or schedule document (`what`: "notification" or "schedule") and
// finds the rule by its id (null when absent); 0, or the failing code.
int ReadIntelligentRule(kit::XmlDocEdit& doc, const std::string& what, const std::string& ruleId, _xmlNode*& rule)
{
    rule = nullptr;
    const int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get intelligent apps %s info. %d\n", what.c_str(), ret);
        return ret;
    }
    const std::string root = what == "schedule" ? "RuleSchedule" : "RuleNotification";
    const std::vector<_xmlNode*> rules = kit::XmlFindAbsolute(doc.Doc(), root + "/RuleList/RuleInfo");
    if (rules.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get event info.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    rule = RuleById(rules, ruleId);
    return 0;
}

// The rule schedule armed all week in hours and minutes: eight blocks a day, the first one
// 00:00-24:00 and the other seven 00:00-00:00, as the camera keeps them.
void AppendRuleTimeBlocks(_xmlNode* schedule)
{
    xmlNode* list = kit::XmlAppendChild(schedule, "TimeBlockList");
    for (int day = 1; day <= 7; ++day) {
        for (int block = 0; block < 8; ++block) {
            xmlNode* node = kit::XmlAppendChild(list, "TimeBlock");
            kit::XmlAppendChild(node, "dayOfWeek", std::to_string(day));
            xmlNode* range = kit::XmlAppendChild(node, "TimeRange");
            kit::XmlAppendChild(range, "beginTime", "00:00");
            kit::XmlAppendChild(range, "endTime", block == 0 ? "24:00" : "00:00");
        }
    }
}

}  // namespace

int HIKVISIONV3API::SetAppDet(int app)
{
    if (app < 0 || app >= kAppCount) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid application id %d\n", app);
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.IsApiSpecified("INTELLIGENT_EVENT") && app >= 3 && app <= 6 && SetAppDetV2(app) == 0) {
        return 0;
    }
    const std::string input = GetVideoInputID();
    const std::string smart = GetAppSmartName(app);
    const bool blThermal = app == 9 || app == 10;
    const std::string path = blThermal ? "/ISAPI/Thermal/channels/" + input + "/thermometry/basicParam"
                                       : "/ISAPI/Smart/" + smart + "/" + input;
    const std::string key = blThermal ? "ThermometryBasicParam/enabled" : smart + "/enabled";
    const std::string trigger = GetAppEventType(app) + "-" + input;
    std::string schedule = "/ISAPI/Event/schedules/" + GetAppScheduleName(app) + "s/" + input;
    if (app == 9) {
        schedule = "/ISAPI/Event/schedules/thermometry/thermometry-" + input;
    } else if (app == 10) {
        schedule = "/ISAPI/Event/schedules/faceThermometrys/faceThermometry-1";
    }
    KeyMap keys{{key, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (keys[key] != "true") {
        if (app == 3 && m_DevCap.IsApiSpecified("SET_FIELD_DETECTION")) {
            // This firmware takes field detection only as a whole fixed document.
            const std::string body = GetFieldDetectionStr();
            if (body.empty()) {
                HIKLOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
                return RET_CAMAPI_RESPONSE_ERROR;
            }
            ret = SetParamStr(path, body);
        } else {
            keys[key] = "true";
            ret = SetParams(path, keys);
        }
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            return ret;
        }
    }
    if (app == 10) {
        EnableFaceDetect();
    }
    // Defocus detection has no schedule.
    const int result = app == 0 ? 0 : SetScheduleUnlessValid(schedule, [this, app] { return GetAppScheduleStr(app); });
    if (result != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set APP %s schedule failed %d\n", smart.c_str(), result);
    }
    if (SetEventTriggerNotification(trigger, true, false) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SetEventTriggerNotification [%s] failed.\n", trigger.c_str());
    }
    return result;
}

void HIKVISIONV3API::EnableFaceDetect()
{
    const std::string path = "/ISAPI/Thermal/channels/1/faceThermometry";
    const std::string key = "FaceThermometry/faceThermometryEnabled";
    KeyMap keys{{key, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get face detect param. [%d]\n", ret);
        return;
    }
    if (keys[key] == "true") {
        return;
    }
    keys[key] = "true";
    if ((ret = SetParams(path, keys)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to enable face detect. [%d]\n", ret);
    }
}

int HIKVISIONV3API::SetAppDetV2(int app)
{
    int ret = EnableIntelligentResource();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Enable intelligent event resource failed %d\n", ret);
        return ret;
    }
    if ((ret = EnableIntelligentRule(app)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Enable intelligent event rule failed %d\n", ret);
    }
    return ret;
}

std::string HIKVISIONV3API::IntelligentPath(const std::string& rest)
{
    return "/ISAPI/Intelligent/channels/" + GetVideoInputCH() + rest;
}

int HIKVISIONV3API::EnableIntelligentResource()
{
    const std::string key = "IntelliResource/BehaviorInfo/IntelliAnalysisEnable";
    kit::XmlDocEdit doc(*this, IntelligentPath("/intelliResource"));
    int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed, %d\n", ret);
        return ret;
    }
    std::string value;
    if (!doc.Get(key, value)) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get intelligent event resource info.\n");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    if (value == "true") {
        return 0;
    }
    doc.Set(key, "true");
    // The camera refuses its own QR code link back.
    for (_xmlNode* n : kit::XmlFindAbsolute(doc.Doc(), "IntelliResource/QRCodeUrl")) {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
    }
    if ((ret = doc.WriteAlways()) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Enable intelligent event resource failed %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::EnableIntelligentRule(int app)
{
    std::string type = GetAppEventType(app);
    StringToLowerCase(type);
    kit::XmlDocEdit doc(*this, IntelligentPath("/behaviorRule/1"));
    int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed!\n");
        return ret;
    }
    const std::vector<_xmlNode*> rules = kit::XmlFindAbsolute(doc.Doc(), "BehaviorRule/RuleInfoList/RuleInfo");
    if (rules.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get event info.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (_xmlNode* rule : rules) {
        std::string ruleType = kit::XmlText(kit::XmlChild(rule, "eventType"));
        StringToLowerCase(ruleType);
        const std::string ruleId = kit::XmlText(kit::XmlChild(rule, "ruleId"));
        if (ruleType.empty() || ruleType != type || ruleId.empty()) {
            continue;
        }
        _xmlNode* enabled = kit::XmlChild(rule, "enabled");
        if (enabled && kit::XmlText(enabled) != "true") {
            kit::XmlSetText(enabled, "true");
            if ((ret = doc.WriteAlways()) != 0) {
                HIKLOG(LOG_LEVEL_INFO, "Set intelligent event failed %d\n", ret);
                return ret;
            }
        }
        if (SetIntelligentAppsTriggerNotification(ruleId) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set intelligent event trigger notification failed\n");
        }
        if (SetIntelligentAppsTriggerSchedule(ruleId) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set intelligent event trigger schedule failed\n");
        }
        return 0;
    }
    HIKLOG(LOG_LEVEL_INFO, "Event type %s's rule not found.\n", type.c_str());
    return RET_CAMAPI_RESPONSE_ERROR;
}

int HIKVISIONV3API::SetIntelligentAppsTriggerNotification(const std::string& ruleId)
{
    kit::XmlDocEdit doc(*this, IntelligentPath("/behaviorRule/1/notifications"));
    _xmlNode* rule = nullptr;
    int ret = ReadIntelligentRule(doc, "notification", ruleId, rule);
    if (ret != 0) {
        return ret;
    }
    _xmlNode* list = kit::XmlChild(rule, "EventTriggerNotificationList");
    if (!list || kit::XmlText(list).find("center") != std::string::npos) {
        return 0;
    }
    _xmlNode* center = kit::XmlAppendChild(list, "EventTriggerNotification");
    kit::XmlAppendChild(center, "id", "center");
    kit::XmlAppendChild(center, "notificationMethod", "center");
    if ((ret = doc.WriteAlways()) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set intelligent apps notification failed %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::SetIntelligentAppsTriggerSchedule(const std::string& ruleId)
{
    kit::XmlDocEdit doc(*this, IntelligentPath("/behaviorRule/1/schedules"));
    _xmlNode* rule = nullptr;
    int ret = ReadIntelligentRule(doc, "schedule", ruleId, rule);
    if (ret != 0) {
        return ret;
    }
    _xmlNode* old = kit::XmlChild(rule, "Schedule");
    // A schedule the user has set is left alone.
    if (!old || !IsEmptySchedule(kit::XmlNodeText(old), false)) {
        return 0;
    }
    xmlNode* schedule = xmlNewDocNode(old->doc, old->ns, BAD_CAST "Schedule", nullptr);
    if (!schedule) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    AppendRuleTimeBlocks(schedule);
    xmlReplaceNode(old, schedule);
    xmlFreeNode(old);
    if ((ret = doc.WriteAlways()) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set intelligent apps schedule failed %d\n", ret);
    }
    return ret;
}
