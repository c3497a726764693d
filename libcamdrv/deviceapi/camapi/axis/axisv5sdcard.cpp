// AXISAPI_V5: recordings that the driver's rules made on the SD card, the card's state, and its
// format, around which the driver's action rules are taken off and put back as they were.
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/axisv5edgesoap.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/utccalendar.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

using axisedge::Content;
using axisedge::Elements;
using axisedge::LocalName;

const char* const kScheduleMarker = "Name=\"id\" and @Value=\"";
const int kJobPolls = 150;

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

int GetVdoTypeByMimeType(const std::string& mime)
{
    if (mime.find("image/jpeg") != std::string::npos) {
        return 1;
    }
    if (mime.find("video/x-h264") != std::string::npos) {
        return 3;
    }
    return mime.find("video/x-h265") != std::string::npos ? 6 : 0;
}

// The XML of an element with every namespace it uses declared on it.
std::string StandaloneXml(xmlNode* node)
{
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* copy = xmlDocCopyNode(node, doc, 1);
    xmlDocSetRootElement(doc, copy);
    xmlDOMWrapReconcileNamespaces(nullptr, copy, 0);
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, copy, 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    xmlFreeDoc(doc);
    return out;
}

// The "jobid" of the first child of the root whose "result" is "OK"; "" when none.
std::string OkJobId(xmlNode* root)
{
    for (xmlNode* child : Elements(root)) {
        if (vapix::GetXmlProp(child, "result") == "OK" && !vapix::GetXmlProp(child, "jobid").empty()) {
            return vapix::GetXmlProp(child, "jobid");
        }
    }
    return "";
}

std::string GetJobProgress(xmlDoc* reply)
{
    xmlNode* root = reply ? xmlDocGetRootElement(reply) : nullptr;
    for (xmlNode* child : Elements(root)) {
        const std::string progress = vapix::GetXmlProp(child, "progress");
        if (!progress.empty()) {
            return progress;
        }
    }
    return "";
}

}  // namespace

std::string AXISAPI_V5::FormatEdgeTime(int64_t sec) { return kit::Iso8601Utc(sec); }

int64_t AXISAPI_V5::ParseEdgeTime(const std::string& text)
{
    long long y = 0;
    int mo = 0;
    int d = 0;
    int h = 0;
    int mi = 0;
    int s = 0;
    if (sscanf(text.c_str(), "%lld-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) {
        return 0;
    }
    const int64_t sec = kit::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    int64_t micro = 0;
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos) {
        // A fraction of a second: ".5" is half a second, not five microseconds.
        std::string digits;
        for (size_t i = dot + 1; i < text.size() && digits.size() < 6 && isdigit(static_cast<unsigned char>(text[i])); ++i) {
            digits += text[i];
        }
        micro = digits.empty() ? 0 : TextToInt64(digits + std::string(6 - digits.size(), '0'));
    }
    return sec * 1000000 + micro;
}

int AXISAPI_V5::GetEdgeRecList(long start, long end, const std::function<bool()>& /*stop*/,
                               std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& recs)
{
    std::string path = "axis-cgi/record/list.cgi?recordingid=all&starttime=" + FormatEdgeTime(start) +
                       "&stoptime=" + FormatEdgeTime(end);
    if (IsMultiChannelEdge()) {
        path += "&source=" + (m_Channel == "quad" ? std::string("Quad") : CameraNo());
    }
    xmlDoc* doc = nullptr;
    int ret = SendHttpXmlGetPassiveAuth(path, doc, 10);
    if (ret != 0) {
        OWClock::SleepSec(1);
        ret = SendHttpXmlGetPassiveAuth(path, doc, 10);
        if (ret != 0) {
            OWClock::SleepSec(1);
            AXISLOG(LOG_LEVEL_INFO, "Failed to SendHttpXmlGetPassiveAuth!\n");
            return ret;
        }
    }
    DocPtr reply(doc);
    std::string port;
    ret = vapix::GetParam(*this, "network.rtsp.port", port, false);
    if (ret != 0) {
        OWClock::SleepSec(1);
        ret = vapix::GetParam(*this, "network.rtsp.port", port, false);
        if (ret != 0) {
            OWClock::SleepSec(1);
            AXISLOG(LOG_LEVEL_INFO, "Failed to get port!\n");
            return ret;
        }
    }
    xmlNode* root = xmlDocGetRootElement(reply.get());
    if (root == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return 0;
    }
    std::list<std::map<EDGE_REC_TYPE_KEY, std::string>> found;
    for (xmlNode* group : Elements(root)) {
        for (xmlNode* rec : Elements(group)) {
            if (LocalName(rec) != "recording" ||
                vapix::GetXmlProp(rec, "eventid").find("KORV_RULE") == std::string::npos) {
                continue;  // another rule's recording
            }
            const std::string stopText = vapix::GetXmlProp(rec, "stoptime");
            std::map<EDGE_REC_TYPE_KEY, std::string> entry;
            entry[EDGE_REC_START_US] = std::to_string(ParseEdgeTime(vapix::GetXmlProp(rec, "starttime")));
            entry[EDGE_REC_STOP_US] = std::to_string(stopText.empty() ? static_cast<int64_t>(end) * 1000000
                                                                      : ParseEdgeTime(stopText));
            entry[EDGE_REC_PATH] = "/axis-media/media.amp?pull=1&recordingid=" + vapix::GetXmlProp(rec, "recordingid");
            entry[EDGE_REC_ATTR_6] = stopText.empty() ? "2" : "1";
            entry[EDGE_REC_ATTR_5] = "1";
            bool video = false;
            for (xmlNode* track : Elements(rec)) {
                if (LocalName(track) != "video") {
                    continue;
                }
                const int type = GetVdoTypeByMimeType(vapix::GetXmlProp(track, "mimetype"));
                video = type != 0;
                entry.emplace(EDGE_REC_ATTR_2, video ? "1" : "0");
                entry.emplace(EDGE_REC_ATTR_7, std::to_string(type));
                if (video && !port.empty()) {
                    entry.emplace(EDGE_REC_PORT, port);
                }
            }
            if (video && !port.empty()) {
                found.push_back(entry);
            }
        }
    }
    found.reverse();
    recs.splice(recs.end(), found);
    return 0;
}

int AXISAPI_V5::CheckSDCardStatus(Json::Value& status)
{
    xmlDoc* doc = nullptr;
    const int ret = SendHttpXmlGetPassiveAuth("axis-cgi/disks/list.cgi?diskid=all", doc, 10);
    DocPtr reply(doc);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get camera storage size. Ret: [%d]\n", ret);
        return ret;
    }
    xmlNode* root = xmlDocGetRootElement(reply.get());
    if (root == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return 0;
    }
    for (xmlNode* group : Elements(root)) {
        for (xmlNode* disk : Elements(group)) {
            if (LocalName(disk) != "disk" || vapix::GetXmlProp(disk, "diskid") != "SD_DISK") {
                continue;
            }
            // Sizes above 2 GiB units are common: 64-bit on every target.
            const int64_t total = TextToInt64(vapix::GetXmlProp(disk, "totalsize"));
            const int64_t free = TextToInt64(vapix::GetXmlProp(disk, "freesize"));
            status["isNormal"] = vapix::GetXmlProp(disk, "status") == "OK";
            status["storageSize"] = static_cast<Json::Int64>(total);
            status["usedSize"] = static_cast<Json::Int64>(total - free);
            break;
        }
    }
    return 0;
}

int AXISAPI_V5::GetActionRuleParam(std::list<std::string>& ruleIds, std::list<SavedRule>& rules)
{
    xmlDoc* doc = nullptr;
    const int ret = GetActionRules(doc);
    DocPtr reply(doc);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not get action rule.\n");
        return ret;
    }
    if (xmlDocGetRootElement(reply.get()) == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return 0;
    }
    for (xmlNode* item : Elements(axisedge::ListElement(reply.get()))) {
        SavedRule rule;
        for (xmlNode* child : Elements(item)) {
            const std::string name = LocalName(child);
            if (name == "RuleID") {
                rule.id = Content(child);
            } else if (name == "Name") {
                rule.name = Content(child);
            } else if (name == "Enabled") {
                rule.enabled = Content(child);
            } else if (name == "PrimaryAction") {
                rule.confId = Content(child);
            } else if (name == "StartEvent") {
                rule.startEventXml = StandaloneXml(child);
            } else if (name == "Conditions") {
                rule.conditionsXml = StandaloneXml(child);
                for (xmlNode* condition : Elements(child)) {
                    const std::string text = Content(condition);
                    const size_t at = text.find(kScheduleMarker);
                    if (at != std::string::npos) {
                        const size_t from = at + strlen(kScheduleMarker);
                        rule.scheduleId = text.substr(from, text.find("\"]", from) - from);
                        break;
                    }
                }
            }
        }
        if (rule.name.find("KORV") != std::string::npos) {
            rule.recMode = GetRecModeFromRuleName(rule.name);
            ruleIds.push_back(rule.id);
            rules.push_back(rule);
        }
    }
    return 0;
}

// Adds a removed rule again under its own name, with its own start event and conditions.
int AXISAPI_V5::RestoreActionRule(const SavedRule& rule)
{
    const std::string body = "<aa:AddActionRule xmlns=\"http://www.axis.com/vapix/ws/action1\"><NewActionRule><Name>" +
                             axisedge::XmlText(rule.name) + "</Name><Enabled>" + axisedge::XmlText(rule.enabled) +
                             "</Enabled>" + rule.startEventXml + rule.conditionsXml + "<PrimaryAction>" +
                             axisedge::XmlText(rule.confId) + "</PrimaryAction></NewActionRule></aa:AddActionRule>";
    xmlDoc* doc = nullptr;
    const int ret = vapix::SendSOAPMsg(*this, SOAP_HEADER_VENDOR_ACTION, body, doc);
    DocPtr reply(doc);
    return ret;
}

bool AXISAPI_V5::WaitDiskJobDone(const std::string& jobId)
{
    for (int poll = 0; poll < kJobPolls; ++poll) {
        xmlDoc* doc = nullptr;
        const int ret = SendHttpXmlGetPassiveAuth("axis-cgi/disks/job.cgi?diskid=SD_DISK&jobid=" + jobId, doc, 10);
        DocPtr reply(doc);
        if (ret == 0 && GetJobProgress(reply.get()) == "100") {
            return true;
        }
        OWClock::SleepSec(2);
    }
    return false;
}

bool AXISAPI_V5::MountSdCard(bool blMount)
{
    const std::string path =
        std::string("axis-cgi/disks/mount.cgi?action=") + (blMount ? "mount" : "unmount") + "&diskid=SD_DISK";
    xmlDoc* doc = nullptr;
    int ret = SendHttpXmlGetPassiveAuth(path, doc, 10);
    if (ret != 0) {
        ret = SendHttpXmlGetPassiveAuth(path, doc, 10);
    }
    DocPtr reply(doc);
    if (ret != 0) {
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(reply.get());
    if (root == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return false;
    }
    return WaitDiskJobDone(OkJobId(root));
}

// Unmount, format and the wait for the format job; the card is mounted again by the caller.
int AXISAPI_V5::FormatCard(int& progress)
{
    if (!MountSdCard(false)) {
        AXISLOG(LOG_LEVEL_INFO, "Unmount SD card fail\n");
        return RET_CAMAPI_FAIL;
    }
    progress = 1;
    xmlDoc* doc = nullptr;
    const int ret = SendHttpXmlGetPassiveAuth("axis-cgi/disks/format.cgi?diskid=SD_DISK&filesystem=ext4", doc, 10);
    DocPtr reply(doc);
    if (ret != 0) {
        return ret;
    }
    xmlNode* root = xmlDocGetRootElement(reply.get());
    if (root == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    const std::string jobId = OkJobId(root);
    if (jobId.empty()) {
        AXISLOG(LOG_LEVEL_INFO, "The camera did not accept the format.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (WaitDiskJobDone(jobId)) {
        progress = 0;
    }
    return 0;
}

int AXISAPI_V5::FormatSdCard(int& progress)
{
    std::list<std::string> ruleIds;
    std::list<SavedRule> rules;
    std::list<SavedRule> removed;
    int ret = GetActionRuleParam(ruleIds, rules);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not get action rule parameters\n");
    } else {
        // One removal at a time, so that exactly the removed rules are put back.
        const axisedge::RemoveBody body = axisedge::RemoveActionRule();
        for (const SavedRule& rule : rules) {
            if (RemoveItemsById(SOAP_HEADER_VENDOR_ACTION, body.head, body.tail, {rule.id}) != 0) {
                AXISLOG(LOG_LEVEL_INFO, "Can not remove action rule.\n");
                ret = RET_CAMAPI_RESPONSE_ERROR;
                break;
            }
            removed.push_back(rule);
        }
        if (ret == 0) {
            ret = FormatCard(progress);
        }
    }
    (void)MountSdCard(true);
    int restoreRet = 0;
    for (const SavedRule& rule : removed) {
        const int r = RestoreActionRule(rule);
        if (r != 0 && restoreRet == 0) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to restore action rule [%s]. [%d]\n", rule.name.c_str(), r);
            restoreRet = r;
        }
    }
    return ret != 0 ? ret : restoreRet;
}
