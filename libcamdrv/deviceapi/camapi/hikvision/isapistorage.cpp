// Edge storage: the recording track of the driver's video input (weekly schedule and mode,
// pre- and post-record times, source stream), the "record" notification of the events that
// trigger recording, and the SD card's size, use and format.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "owhttp.h"
#include "utils/textint.h"

namespace {

const char* const kTracks = "/ISAPI/ContentMgmt/record/tracks/";
const char* const kExt = "Track/CustomExtensionList/CustomExtension/";
const char* const kSrcUrl = "Track/SrcDescriptor/SrcUrl";
const char* const kFormatPath = "/ISAPI/ContentMgmt/Storage/hdd/1/format";
const size_t kMaxTrackText = 1 << 20;

const kit::ValueMap kRecModes{{1, "CMR"}, {2, "MOTION"}, {4, "ALARM"}, {6, "EDR"}};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const int kMotionBit = 2;
const int kInputBit = 4;

std::string Setting(const std::map<std::string, std::string>& settings, const char* key)
{
    const auto it = settings.find(key);
    return it == settings.end() ? "" : it->second;
}

// One schedule action of the day from start to end (HH:MM) in the mode, below the block.
bool AppendAction(xmlNode* block, const char* day, const std::string& start, const std::string& end,
                  const std::string& mode)
{
    xmlNode* action = kit::XmlAppendChild(block, "ScheduleAction");
    xmlNode* from = kit::XmlAppendChild(action, "id", "1") ? kit::XmlAppendChild(action, "ScheduleActionStartTime") : nullptr;
    if (!from || !kit::XmlAppendChild(from, "DayOfWeek", day) || !kit::XmlAppendChild(from, "TimeOfDay", start + ":00")) {
        return false;
    }
    xmlNode* to = kit::XmlAppendChild(action, "ScheduleActionEndTime");
    if (!to || !kit::XmlAppendChild(to, "DayOfWeek", day) || !kit::XmlAppendChild(to, "TimeOfDay", end + ":00") ||
        !kit::XmlAppendChild(action, "ScheduleDSTEnable", "false") ||
        !kit::XmlAppendChild(action, "Description", "nothing")) {
        return false;
    }
    xmlNode* actions = kit::XmlAppendChild(action, "Actions");
    return actions && kit::XmlAppendChild(actions, "Record", "true") &&
           kit::XmlAppendChild(actions, "ActionRecordingMode", mode);
}

}  // namespace

std::string HIKVISIONV3API::GetTrackID(const std::string& videoInputId)
{
    return TextToInt(videoInputId) > 0 ? videoInputId + "01" : "101";
}

int HIKVISIONV3API::GetEdgeStmNo()
{
    if (m_DevCap.IsApiSpecified("EDGE_MAIN_STREAM")) {
        return 1;
    }
    const int stm = m_EdgeStmIdx == 1 ? m_LiveStm.StmNo : m_EdgeStmIdx == 2 ? m_MobileStm.StmNo : m_RecStm.StmNo;
    // Before any profile was saved there is no stream 0 to record: the main stream.
    return stm < 1 || (stm > 2 && m_DevCap.IsApiSpecified("EDGE_NO_THIRD_STREAM")) ? 1 : stm;
}

int HIKVISIONV3API::SetEdgeStorage(std::map<std::string, std::string>& settings)
{
    const std::string track = kTracks + GetTrackID(GetVideoInputID());
    if (m_DevCap.IsApiSpecified("SET_EDGE_ON_CH1") && GetIsapiCH(m_VideoMode, m_Fov, m_RecStm.StmNo, false) != 1) {
        return 0;
    }
    int ret = SetEdgeSchedule(settings);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set edge storage schedule. %d\n", ret);
        return ret;
    }
    const std::string ext = kExt;
    KeyMap keys{{ext + "enableSchedule", ""}, {ext + "PreRecordTimeSeconds", ""},
                {ext + "PostRecordTimeSeconds", ""}, {kSrcUrl, ""}};
    if ((ret = GetParams(track, keys)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get edge storage info. %d\n", ret);
        return ret;
    }
    int changed = AssignIfUnequal(keys[ext + "enableSchedule"], "true");
    if (!m_DevCap.IsApiSpecified("NO_EDGE_PRE_REC_TIME")) {
        changed += AssignIfUnequal(keys[ext + "PreRecordTimeSeconds"], Setting(settings, "PreRecTime"));
    }
    changed += AssignIfUnequal(keys[ext + "PostRecordTimeSeconds"], Setting(settings, "PostRecTime"));
    changed += AssignIfUnequal(keys[kSrcUrl], "rtsp://localhost/ISAPI/Streaming/channels/10" + std::to_string(GetEdgeStmNo()));
    if (changed != 0 && (ret = SetParams(track, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set edge storage. %d\n", ret);
        return ret;
    }
    EnableEventTriggerNotificationRecord(static_cast<int>(TextToInt(Setting(settings, "RecMode"))));
    return 0;
}

int HIKVISIONV3API::SetEdgeSchedule(std::map<std::string, std::string>& settings)
{
    const std::string track = kTracks + GetTrackID(GetVideoInputID());
    DPNet::HttpClientParam param = m_HttpParam;
    param.path = track;
    param.timeOut = 10;
    param.httpVersion = m_DevCap.IsApiSpecified("EDGE_HTTP_V1_1") ? DPNet::HTTP_VER_1_1 : DPNet::HTTP_VER_DEF;
    std::string text;
    int ret = SendHttpGetNoTruncate(param, text);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get edge storage info. %d\n", ret);
        return ret;
    }
    std::shared_ptr<xmlDoc> doc = text.size() <= kMaxTrackText ? kit::XmlParse(text, XML_PARSE_NOBLANKS) : nullptr;
    const std::vector<xmlNode*> blocks = doc ? kit::XmlFindAnywhere(doc.get(), "ScheduleBlock") : std::vector<xmlNode*>();
    if (blocks.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to parse edge schedule format.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    const int recMode = static_cast<int>(TextToInt(Setting(settings, "RecMode")));
    const std::string mode = kRecModes.ToCam(recMode);
    if (mode.empty()) {
        HIKLOG(LOG_LEVEL_NOTICE, "Failed to get recording mode, %d\n", recMode);
    }
    const long days = TextToInt(Setting(settings, "RecDays"));
    if (mode.empty() || (days & 0x7f) == 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get edge storage schedule\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    // Everything the camera had inside the block gives way to the recorder's week.
    xmlNode* block = blocks.front();
    while (block->children) {
        xmlNode* child = block->children;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    for (int day = 0; day < 7; ++day) {
        if ((days & (1L << day)) != 0 &&
            !AppendAction(block, kDays[day], Setting(settings, "RecStartTime"), Setting(settings, "RecStopTime"), mode)) {
            HIKLOG(LOG_LEVEL_NOTICE, "XML doc generate error!\n");
            return RET_CAMAPI_RESPONSE_ERROR;
        }
    }
    if ((ret = kit::PutXmlDoc(*this, track, doc.get(), 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set edge storage schedule, %d\n", ret);
    }
    return ret;
}

void HIKVISIONV3API::EnableEventTriggerNotificationRecord(int mode)
{
    std::vector<std::string> triggers;
    if (mode & kMotionBit) {
        triggers.push_back("VMD-" + GetVideoInputID());
    }
    if (mode & kInputBit) {
        for (int i = 1; i <= m_DevCap.GetDICnt(); ++i) {
            triggers.push_back("IO-" + std::to_string(i));
        }
    }
    for (const std::string& id : triggers) {
        const int ret = SetEventTriggerNotification(id, false, true);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "SetEventTriggerNotification [%s] failed %d\n", id.c_str(), ret);
        }
    }
}

int HIKVISIONV3API::CheckSDCardStatus(Json::Value& status)
{
    KeyMap keys{{"diskQuota/totalVideoVolume", ""}, {"diskQuota/freeVideoQuota", ""}};
    const int ret = GetParams("/ISAPI/ContentMgmt/Storage/quota/1", keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    // Sizes in KiB from the camera; 64-bit so that cards from 2 TiB on are right.
    const int64_t total = TextToInt64(keys["diskQuota/totalVideoVolume"]) * 1024;
    const int64_t free = TextToInt64(keys["diskQuota/freeVideoQuota"]) * 1024;
    status["storageSize"] = Json::Int64(total);
    status["usedSize"] = Json::Int64(total - free);
    status["isNormal"] = total > 0;
    return 0;
}

int HIKVISIONV3API::FormatSdCard(int& progress)
{
    progress = 1;
    KeyMap keys{{"formatStatus/formating", ""}, {"formatStatus/percent", ""}};
    int ret = GetParams("/ISAPI/ContentMgmt/Storage/hdd/1/formatStatus", keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    if (keys["formatStatus/formating"].empty() || keys["formatStatus/percent"].empty()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (keys["formatStatus/formating"] == "true") {
        progress = 2;
        return 0;
    }
    DPNet::HttpClientParam param = m_HttpParam;
    param.path = kFormatPath;
    param.timeOut = 420;
    ret = SendHttpPutV2(param);
    if (ret == RET_CAMAPI_RESPONSE_ERROR) {
        // Some cameras take the command only with an announced empty body.
        param.reqOpts["REQ_HEADERS"]["Content-Length"] = "0";
        ret = SendHttpPutV2(param);
    }
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to format SD card, %d\n", ret);
        return ret;
    }
    progress = 0;
    return 0;
}
