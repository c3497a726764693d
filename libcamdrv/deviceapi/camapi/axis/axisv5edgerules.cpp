// AXISAPI_V5: edge-storage rules: the scheduled event, the recording configurations and the
// action rules that record to the SD card, read back and compared before anything is rebuilt,
// and the clean-up that removes only the driver's own ("KORV") objects.
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <set>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/axisv5edgesoap.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

using axisedge::Content;
using axisedge::Elements;
using axisedge::LocalName;

const char* const kMarker = "KORV";

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// One SOAP exchange whose reply document the caller owns through `reply`.
int Soap(AXISAPI_V5& api, SOAP_HEADER_TYPE type, const std::string& body, DocPtr& reply)
{
    xmlDoc* doc = nullptr;
    const int ret = vapix::SendSOAPMsg(api, type, body, doc);
    reply.reset(doc);
    return ret;
}

std::string StartText(const EDGE_STORAGE_PROFILE& s)
{
    return s.RecStartTime + "00";
}

std::string StopText(const EDGE_STORAGE_PROFILE& s)
{
    return s.RecStopTime == "2400" ? "235900" : s.RecStopTime + "00";
}

std::string ScheduleText(const EDGE_STORAGE_PROFILE& s, const std::string& days)
{
    return "DTSTART:19700101T" + StartText(s) + "\nDTEND:19700101T" + StopText(s) + "\nRRULE:FREQ=WEEKLY;BYDAY=" + days;
}

std::string Millis(int seconds)
{
    return std::to_string(seconds) + "000";
}

// The text of the item's child element with this name ("" when it has none).
std::string ChildText(xmlNode* item, const std::string& name)
{
    for (xmlNode* child : Elements(item)) {
        if (LocalName(child) == name) {
            return Content(child);
        }
    }
    return "";
}

// The camera's action rules into `reply`; a failure is logged.
int ReadActionRules(AXISAPI_V5& api, DocPtr& reply)
{
    xmlDoc* doc = nullptr;
    const int ret = api.GetActionRules(doc);
    reply.reset(doc);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not get action rule.\n");
    }
    return ret;
}

void EraseColons(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
}

// The list element of a listing reply, or null; a reply without a root is logged.
xmlNode* ReplyList(_xmlDoc* reply)
{
    if (reply == nullptr || xmlDocGetRootElement(reply) == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return nullptr;
    }
    return axisedge::ListElement(reply);
}

}  // namespace

bool AXISAPI_V5::IsMultiChannelEdge() const
{
    return m_DevCap.IsApiSpecified("MULTI_CHANNEL_EDGE") || m_DevCap.GetMultilensCnt() > 1;
}

std::string AXISAPI_V5::GetEdgeCodecName(int vdoType)
{
    switch (vdoType) {
    case 1: return "jpeg";
    case 2: return "mpeg";
    case 3: return "h264";
    case 6: return "h265";
    default: return "";
    }
}

std::string AXISAPI_V5::GetEdgeCameraText() const
{
    const std::string camera = CameraNo();
    return camera == "quad" ? "all" : camera;
}

std::string AXISAPI_V5::GetEdgeEventChannel() const
{
    const std::string camera = CameraNo();
    if (camera != "quad") {
        return camera;
    }
    const std::list<std::string> channels = m_DevCap.GetChannelList();
    // Without a channel list the combined view's events come from the first camera.
    return channels.empty() ? "1" : channels.front();
}

std::string AXISAPI_V5::GetRecDaysText(int days)
{
    static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    std::string out;
    for (int i = 0; i < 7; ++i) {
        if (days & (1 << i)) {
            out += (out.empty() ? "" : ",") + std::string(kDays[i]);
        }
    }
    return out;
}

int AXISAPI_V5::GetRecModeFromRuleName(const std::string& name)
{
    const std::pair<const char*, int> kModes[] = {{"_CONT", 1}, {"_MD", 2}, {"_DI", 4}, {"_AUDIO", 8}, {"_TD", 16}};
    int mode = 0;
    for (const auto& m : kModes) {
        if (name.find(m.first) != std::string::npos) {
            mode |= m.second;
        }
    }
    return mode;
}

void AXISAPI_V5::GetEdgeStmParams(std::string& reso, std::string& fps, std::string& quality) const
{
    const STM_SETTING& stm = m_EdgeStmIdx == 1 ? m_LiveStm : m_EdgeStmIdx == 2 ? m_MobileStm : m_RecStm;
    reso = stm.Reso;
    fps = stm.Fps;
    quality = stm.Quality;
}

int AXISAPI_V5::ReadZipModes(std::map<std::string, std::string>& modes)
{
    modes.clear();
    if (!m_DevCap.IsApiSpecified("EDGE_STM_FULL_PARAMS")) {
        return 0;
    }
    const std::string group = "Image.I" + ImageSource() + ".MPEG";
    modes = {{group + ".ZFpsMode", ""}, {group + ".ZGopMode", ""}};
    const int ret = vapix::GetParams(*this, group, modes, true);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get image info error. (%d)\n", ret);
    }
    return ret;
}

std::string AXISAPI_V5::EdgeStreamOptions(const EDGE_STORAGE_PROFILE& /*settings*/,
                                          const std::map<std::string, std::string>& modes)
{
    std::string reso;
    std::string fps;
    std::string quality;
    GetEdgeStmParams(reso, fps, quality);
    const int keyFrames = m_KeyFrameInterval >= 1 ? m_KeyFrameInterval : TextToInt(fps);
    std::string options = "videocodec=" + GetEdgeCodecName(m_VdoType) + "&resolution=" + reso + "&fps=" + fps +
                          "&compression=" + vapix::kCompressionOfQuality.TextToCam(quality) +
                          "&videokeyframeinterval=" + std::to_string(keyFrames) + "&camera=" + GetEdgeCameraText();
    if (m_DevCap.IsApiSpecified("EDGE_STM_FULL_PARAMS")) {
        const std::string group = "Image.I" + ImageSource() + ".MPEG";
        const auto fpsMode = modes.find(group + ".ZFpsMode");
        const auto gopMode = modes.find(group + ".ZGopMode");
        if (fpsMode != modes.end() && !fpsMode->second.empty()) {
            options += "&videozfpsmode=" + fpsMode->second;
        }
        if (gopMode != modes.end() && !gopMode->second.empty()) {
            options += "&videozgopmode=" + gopMode->second;
        }
    }
    return options;
}

int AXISAPI_V5::SetEdgeStorage(std::map<std::string, std::string>& settings)
{
    EDGE_STORAGE_PROFILE s;
    FillEdgeStorageProfile(settings, s);
    EraseColons(s.RecStartTime);
    EraseColons(s.RecStopTime);
    int combined = 0;
    if (m_DevCap.GetApiSpecifiedVal("COMBINED_CH_NUM", combined) && std::to_string(combined) == CameraNo()) {
        return 0;  // the combined view records through its cameras
    }
    int ret = SetCamTimeZone();
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set camera timezone.\n");
        return ret;
    }
    bool scheduleChanged = false;
    bool confChanged = false;
    bool rulesChanged = false;
    if ((ret = CheckEdgeScheChanged(s, scheduleChanged)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to check edge schedule changed.\n");
        return ret;
    }
    if ((ret = CheckEdgeConfChanged(s, confChanged)) != 0 || (ret = CheckEdgeRuleChanged(s, rulesChanged)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to check edge action config changed.\n");
        return ret;
    }
    if (!scheduleChanged && !confChanged && !rulesChanged) {
        return 0;
    }
    (void)ClearEdgeStorageRules();
    std::string confId;
    ret = AddEdgeStgActionConf(s, confId, true);
    if (ret != 0 || confId.empty()) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to do AddEdgeStgActionConf [%d]\n", ret);
        return ret != 0 ? ret : RET_CAMAPI_RESPONSE_ERROR;
    }
    std::string eventId;
    ret = AddEdgeStgSchEvent(s, eventId);
    if (ret != 0 || eventId.empty()) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to do AddEdgeStgSchEvent [%d]\n", ret);
        return ret != 0 ? ret : RET_CAMAPI_RESPONSE_ERROR;
    }
    ret = AddEdgeStgActionRule(s.RecMode, confId, eventId, "true");
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to do AddEdgeStgActionRule [%d]\n", ret);
        return ret;
    }
    if (s.RecMode & 16) {
        std::string tdConfId;
        ret = AddEdgeStgActionConf(s, tdConfId, false);
        if (ret != 0 || tdConfId.empty()) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to do Add TD EdgeStgActionConf [%d]\n", ret);
            return ret != 0 ? ret : RET_CAMAPI_RESPONSE_ERROR;
        }
        ret = AddTDEdgeStgActionRule(s.RecMode, tdConfId, eventId, "true");
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to do Add TD EdgeStgActionRule [%d]\n", ret);
        }
        return ret;
    }
    return 0;
}

int AXISAPI_V5::DelEdgeStorage()
{
    return ClearEdgeStorageRules();
}

int AXISAPI_V5::SetCamTimeZone()
{
    const int ret = vapix::SetParam(*this, "Time.DST.Enabled", "yes");
    if (ret != 0) {
        return ret;
    }
    return vapix::SetParam(*this, "Time.POSIXTimeZone", GetSysTimeZone());
}

int AXISAPI_V5::CheckEdgeScheChanged(const EDGE_STORAGE_PROFILE& settings, bool& blChanged)
{
    DocPtr reply;
    int ret = Soap(*this, SOAP_HEADER_VENDOR_EVENT, axisedge::GetScheduledEventsBody(), reply);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not get schedule.\n");
        return ret;
    }
    std::list<std::string> schedules;
    if ((ret = ParseXmlList(reply.get(), "Schedule", schedules)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Parse Response failed.\n");
        return ret;
    }
    const std::string current = schedules.empty() ? "" : schedules.front();
    if (current != ScheduleText(settings, GetRecDaysText(settings.RecDays))) {
        blChanged = true;
    }
    return 0;
}

int AXISAPI_V5::CheckEdgeConfChanged(const EDGE_STORAGE_PROFILE& settings, bool& blChanged)
{
    std::map<std::string, std::string> modes;
    int ret = ReadZipModes(modes);
    if (ret != 0) {
        return ret;
    }
    std::string confId;
    if ((ret = GetActIdFromKorvRule(confId)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to parse action config parameters.\n");
        return ret;
    }
    DocPtr reply;
    if ((ret = Soap(*this, SOAP_HEADER_VENDOR_ACTION, axisedge::GetActionConfigurationsBody(), reply)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get action config soap.\n");
        return ret;
    }
    std::map<std::string, std::string> params;
    if ((ret = ParseActionConfParams(reply.get(), params, confId)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to parse action config parameters.\n");
        return ret;
    }
    const std::string options = EdgeStreamOptions(settings, modes);
    AXISLOG(LOG_LEVEL_DEBUG, "Edge stream options: %s\n", options.c_str());
    if (params["stream_options"] != options || params["pre_duration"] != Millis(settings.PreRecTime) ||
        params["post_duration"] != Millis(settings.PostRecTime)) {
        blChanged = true;
    }
    return 0;
}

int AXISAPI_V5::CheckEdgeRuleChanged(const EDGE_STORAGE_PROFILE& settings, bool& blChanged)
{
    DocPtr reply;
    int ret = ReadActionRules(*this, reply);
    if (ret != 0) {
        return ret;
    }
    std::list<std::string> names;
    if ((ret = ParseXmlList(reply.get(), "Name", names)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Parse Response failed.\n");
        return ret;
    }
    if (names.empty()) {
        return 0;
    }
    int mode = 0;
    for (const std::string& name : names) {
        mode |= GetRecModeFromRuleName(name);
    }
    if (mode != settings.RecMode) {
        blChanged = true;
    }
    return 0;
}

int AXISAPI_V5::GetActionRules(_xmlDoc*& reply)
{
    return vapix::SendSOAPMsg(*this, SOAP_HEADER_VENDOR_ACTION, axisedge::GetActionRulesBody(), reply);
}

int AXISAPI_V5::ParseXmlList(_xmlDoc* reply, const std::string& idName, std::list<std::string>& ids)
{
    xmlNode* list = ReplyList(reply);
    if (list == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    ids.clear();
    for (xmlNode* item : Elements(list)) {
        if (ChildText(item, "Name").find(kMarker) != std::string::npos) {
            ids.push_back(ChildText(item, idName));
        }
    }
    return 0;
}

int AXISAPI_V5::FilterEdgeIdListByChannel(_xmlDoc* reply, std::list<std::string>& ids)
{
    std::list<std::string> names;
    const int ret = ParseXmlList(reply, "Name", names);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Parse Response failed [%d].\n", ret);
        return ret;
    }
    const std::string camera = CameraNo();
    std::list<std::string> kept;
    auto name = names.begin();
    for (auto id = ids.begin(); id != ids.end() && name != names.end(); ++id, ++name) {
        if (name->rfind("KORV_", 0) != 0) {
            continue;
        }
        std::list<std::string> pieces;
        SplitStrToList(*name, pieces, "-");
        pieces.remove("");
        if (pieces.size() > 1 && pieces.back() != camera) {
            continue;  // another channel's object
        }
        kept.push_back(*id);
    }
    ids = kept;
    return 0;
}

int AXISAPI_V5::RemoveItemsById(SOAP_HEADER_TYPE type, const std::string& head, const std::string& tail,
                                const std::list<std::string>& ids)
{
    for (const std::string& id : ids) {
        DocPtr reply;
        if (Soap(*this, type, head + axisedge::XmlText(id) + tail, reply) != 0) {
            return RET_CAMAPI_RESPONSE_ERROR;
        }
    }
    return 0;
}

// The ids of the driver's items in a list reply; on multi-channel devices only those of its own
// channel (the whole list, after the log line, when the names cannot be read).
int AXISAPI_V5::OwnChannelIds(_xmlDoc* reply, const std::string& idName, std::list<std::string>& ids,
                              const char* filterFailure)
{
    const int ret = ParseXmlList(reply, idName, ids);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Parse Response failed.\n");
        return ret;
    }
    if (IsMultiChannelEdge() && FilterEdgeIdListByChannel(reply, ids) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "%s", filterFailure);
    }
    return 0;
}

int AXISAPI_V5::ClearEdgeStorageRules()
{
    DocPtr rules;
    int ret = ReadActionRules(*this, rules);
    if (ret != 0) {
        return ret;
    }
    std::list<std::string> ruleIds;
    if ((ret = OwnChannelIds(rules.get(), "RuleID", ruleIds, "Failed to remove RuleID from rule list.\n")) != 0) {
        return ret;
    }
    const axisedge::RemoveBody ruleBody = axisedge::RemoveActionRule();
    if (RemoveItemsById(SOAP_HEADER_VENDOR_ACTION, ruleBody.head, ruleBody.tail, ruleIds) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not remove action rule.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    std::list<std::string> confIds;
    if ((ret = OwnChannelIds(rules.get(), "PrimaryAction", confIds, "Failed to remove EventID from event list.\n")) != 0) {
        return ret;
    }
    // A configuration that another system's rule also starts stays on the camera.
    std::set<std::string> foreign;
    for (xmlNode* item : Elements(axisedge::ListElement(rules.get()))) {
        if (ChildText(item, "Name").find(kMarker) == std::string::npos) {
            foreign.insert(ChildText(item, "PrimaryAction"));
        }
    }
    confIds.remove_if([&](const std::string& id) { return foreign.count(id) > 0; });
    confIds.sort();
    confIds.unique();
    const axisedge::RemoveBody confBody = axisedge::RemoveActionConfiguration();
    if (RemoveItemsById(SOAP_HEADER_VENDOR_ACTION, confBody.head, confBody.tail, confIds) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not remove action config [%d].\n", RET_CAMAPI_RESPONSE_ERROR);
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    DocPtr events;
    if ((ret = Soap(*this, SOAP_HEADER_VENDOR_EVENT, axisedge::GetScheduledEventsBody(), events)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not get schedule.\n");
        return ret;
    }
    std::list<std::string> eventIds;
    if ((ret = OwnChannelIds(events.get(), "EventID", eventIds, "Failed to remove schedule EventID from event list.\n")) !=
        0) {
        return ret;
    }
    const axisedge::RemoveBody eventBody = axisedge::RemoveScheduledEvent();
    ret = RemoveItemsById(SOAP_HEADER_VENDOR_EVENT, eventBody.head, eventBody.tail, eventIds);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not remove schedule.\n");
    }
    return ret;
}

int AXISAPI_V5::AddEdgeStgActionConf(const EDGE_STORAGE_PROFILE& settings, std::string& confId, bool blUnlimited)
{
    std::map<std::string, std::string> modes;
    int ret = ReadZipModes(modes);
    if (ret != 0) {
        return ret;
    }
    DocPtr reply;
    ret = Soap(*this, SOAP_HEADER_VENDOR_ACTION,
               axisedge::AddActionConfigurationBody(blUnlimited, EdgeStreamOptions(settings, modes),
                                                    Millis(settings.PreRecTime), Millis(settings.PostRecTime)),
               reply);
    if (ret == 0) {
        if (reply == nullptr || xmlDocGetRootElement(reply.get()) == nullptr) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        }
        confId = axisedge::AddedId(reply.get());
    }
    return ret;
}

int AXISAPI_V5::AddEdgeStgSchEvent(const EDGE_STORAGE_PROFILE& settings, std::string& eventId)
{
    std::string name = "KORV_SCH_" + StartText(settings) + "_" + StopText(settings);
    if (IsMultiChannelEdge()) {
        name += "-" + CameraNo();
    }
    DocPtr reply;
    const int ret = Soap(*this, SOAP_HEADER_VENDOR_EVENT,
                         axisedge::AddScheduledEventBody(name, ScheduleText(settings, GetRecDaysText(settings.RecDays))),
                         reply);
    if (ret == 0) {
        if (reply == nullptr || xmlDocGetRootElement(reply.get()) == nullptr) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        }
        eventId = axisedge::AddedId(reply.get());
    }
    return ret;
}

std::string AXISAPI_V5::GetMotionWindowId(const std::string& source)
{
    std::map<int, std::map<int, std::string>> rois;
    int count = 0;
    if (GetRoiList(rois) == 0 && m_DevCap.GetApiSpecifiedVal("MULTI_CHANNEL_ROI", count) && count > 0) {
        for (int i = 0; i < count; ++i) {
            const auto it = rois.find(i);
            const std::string regionSource = it == rois.end() ? "" : it->second[1];
            if (regionSource == source) {
                return std::to_string(i);
            }
        }
    }
    return "0";
}

int AXISAPI_V5::AddEdgeStgActionRule(int recMode, const std::string& confId, const std::string& eventId,
                                     const std::string& enabled)
{
    int ret = 0;
    if (recMode & 2) {
        if (EnableMotionTriggerData() != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to enable MD before set edge.\n");
        }
        ret = IsMultiChannelRoi() ? AddDefMotionWindow() : SetFullMotionWindow();
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to set MD window before set edge.\n");
        }
        const kit::WaitAfterChange settle(3);
        settle();
    }
    const axisedge::TopicFilter recurring = axisedge::RecurringFilter(eventId);
    const std::string suffix = IsMultiChannelEdge() ? "-" + CameraNo() : "";
    for (int bit = 1; bit <= 128; bit <<= 1) {
        if (!(recMode & bit)) {
            continue;
        }
        if (bit == 16) {
            AXISLOG(LOG_LEVEL_INFO, "Mode:%d Implement in AddTDEdgeStgActionRule()\n", bit);
            continue;
        }
        if (bit >= 32) {
            AXISLOG(LOG_LEVEL_NOTICE, "Unsupported record mode [%d]\n", bit);
            return RET_CAMAPI_NOT_SUPPORT;
        }
        std::string name = "KORV_RULE";
        axisedge::TopicFilter start;
        std::list<axisedge::TopicFilter> conditions{recurring};
        if (bit == 1) {
            name += "_CONT";
        } else if (bit == 2) {
            name += "_MD";
            conditions.push_back(axisedge::MotionFilter(IsMultiChannelRoi() ? GetMotionWindowId(ImageSource()) : "0"));
        } else if (bit == 4) {
            name += "_DI";
            conditions.push_back(axisedge::DigitalInputFilter());
        } else {
            name += "_AUDIO";
            if (m_DevCap.IsApiSpecified("EDGE_AD_V2")) {
                start = axisedge::AudioChannelFilter(GetEdgeEventChannel());
            } else {
                conditions.push_back(axisedge::AudioAnyFilter());
            }
        }
        const std::string body = axisedge::AddActionRuleBody(name + suffix, enabled, start, conditions, confId);
        AXISLOG(LOG_LEVEL_DEBUG, "strAddActionRule = %s\n", body.c_str());
        DocPtr reply;
        if ((ret = Soap(*this, SOAP_HEADER_VENDOR_ACTION, body, reply)) != 0) {
            return ret;
        }
    }
    return ret;
}

int AXISAPI_V5::AddTDEdgeStgActionRule(int recMode, const std::string& confId, const std::string& eventId,
                                       const std::string& enabled)
{
    if (!(recMode & 16)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (SetTamperingDet() != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to enable TD before set edge.\n");
    }
    const std::string name = std::string("KORV_RULE_TD") + (IsMultiChannelEdge() ? "-" + CameraNo() : "");
    DocPtr reply;
    return Soap(*this, SOAP_HEADER_VENDOR_ACTION,
                axisedge::AddActionRuleBody(name, enabled, axisedge::TamperingFilter(GetEdgeEventChannel()),
                                            {axisedge::RecurringFilter(eventId)}, confId),
                reply);
}

int AXISAPI_V5::GetActIdFromKorvRule(std::string& confId)
{
    DocPtr reply;
    int ret = ReadActionRules(*this, reply);
    if (ret != 0) {
        return ret;
    }
    std::list<std::string> ids;
    if ((ret = ParseXmlList(reply.get(), "PrimaryAction", ids)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to parse action id.\n");
        return ret;
    }
    confId = ids.empty() ? "" : ids.front();
    return 0;
}

int AXISAPI_V5::ParseActionConfParams(_xmlDoc* reply, std::map<std::string, std::string>& params,
                                      const std::string& confId)
{
    xmlNode* list = ReplyList(reply);
    if (list == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    params.clear();
    for (xmlNode* item : Elements(list)) {
        bool wanted = false;
        for (xmlNode* child : Elements(item)) {
            if (LocalName(child) == "ConfigurationID" && Content(child) == confId) {
                wanted = true;
            } else if (LocalName(child) == "Parameters") {
                for (xmlNode* p : Elements(child)) {
                    const std::string name = vapix::GetXmlProp(p, "Name");
                    if (name == "post_duration" || name == "pre_duration" || name == "stream_options") {
                        params[name] = vapix::GetXmlProp(p, "Value");
                    }
                }
            }
        }
        if (wanted) {
            return 0;
        }
        params.clear();
    }
    return 0;
}
