// The SD card of the generation-8 cameras (status and formatting through the storage manager),
// the playback path of edge recordings and the removal of the camera's recording rules.
#include <json/json.h>
#include <libxml/tree.h>

#include <ctime>

#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/utccalendar.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const char kVivo8StorageQuery[] = "/cgi-bin/admin/lsctrl.cgi?cmd=queryStatus";

std::vector<int64_t> Vivo8VersionParts(const std::string& v)
{
    std::vector<int64_t> parts;
    size_t pos = 0;
    while (!v.empty() && pos <= v.size()) {
        const size_t dot = v.find('.', pos);
        parts.push_back(TextToInt64(v.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos)));
        if (dot == std::string::npos) {
            break;
        }
        pos = dot + 1;
    }
    return parts;
}

std::string Vivo8NodeText(xmlNode* node)
{
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

// The local offset of the system's zone at a time, in seconds east of UTC; times beyond the
// platform's time_t take the offset of its last second.
int64_t Vivo8LocalOffset(int64_t sec)
{
    const int64_t limit = sizeof(time_t) >= 8 ? sec : std::min<int64_t>(std::max<int64_t>(sec, INT32_MIN), INT32_MAX);
    const time_t t = static_cast<time_t>(limit);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return static_cast<int64_t>(local.tm_gmtoff);
}

}  // namespace

bool Vivotek8API::IsVersionLessOrEqual(const std::string& a, const std::string& b)
{
    const std::vector<int64_t> pa = Vivo8VersionParts(a);
    const std::vector<int64_t> pb = Vivo8VersionParts(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int64_t x = i < pa.size() ? pa[i] : 0;
        const int64_t y = i < pb.size() ? pb[i] : 0;
        if (x != y) {
            return x < y;
        }
    }
    return true;
}

int Vivotek8API::QueryStorageStatus(std::shared_ptr<_xmlDoc>& doc)
{
    std::string reply;
    const int ret = kit::Get(*this, kVivo8StorageQuery, reply, kit::RequestOptions().WholeReply());
    if (ret != 0) {
        return ret;
    }
    doc = kit::XmlParse(reply);
    if (!doc) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (xmlNode* n = xmlDocGetRootElement(doc.get()); n != nullptr;) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "stormgr") == 0) {
            xmlChar* version = xmlGetProp(n, BAD_CAST "version");
            if (version != nullptr) {
                m_StorageVersion = reinterpret_cast<const char*>(version);
                xmlFree(version);
            }
            break;
        }
        // Depth first over the elements.
        if (n->children != nullptr) {
            n = n->children;
            continue;
        }
        while (n != nullptr && n->next == nullptr) {
            n = n->parent != nullptr && n->parent->type == XML_ELEMENT_NODE ? n->parent : nullptr;
        }
        n = n != nullptr ? n->next : nullptr;
    }
    return 0;
}

int Vivotek8API::FormatSdCard(int& status)
{
    status = 1;
    if (m_StorageVersion.empty()) {
        std::shared_ptr<_xmlDoc> doc;
        const int ret = QueryStorageStatus(doc);
        if (ret != 0) {
            DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get sd card status.\n");
            return ret;
        }
    }
    const bool blNew = IsVersionLessOrEqual("1.0.10.12", m_StorageVersion);
    std::string path = blNew ? "/cgi-bin/admin/format_sdcard.cgi?operation=set" : "/cgi-bin/admin/formatSD.cgi";
    if (m_DevCap.IsApiSpecified("FORMAT_SD_EXT4")) {
        path += blNew ? "&fstype=ext4" : "?fstype=ext4";
    }
    int ret = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string reply;
        ret = kit::Get(*this, path, reply, kit::RequestOptions().Timeout(300));
        if (ret != 0) {
            DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to send request[%d], strPath[%s], strResult:\n%s\n", ret,
                      path.c_str(), MaskForLog(reply).c_str());
            status = 1;
            break;
        }
        const auto has = [&reply](const char* text) { return reply.find(text) != std::string::npos; };
        if (blNew) {
            if (has("ok")) {
                status = 0;
                kit::WaitAfterChange(5)();
                break;
            }
            status = has("You cannot format an SD card repeatedly") || has("The device does not exist or is busy") ? 2 : 1;
        } else {
            if (has("format_sd_successfully") || has("remove_all_successfully")) {
                status = 0;
                kit::WaitAfterChange(5)();
                break;
            }
            if (has("format_sd_failed")) {
                status = has("the_device_is_not_existed_or_busy") ? 2 : 1;
            }
        }
    }
    return ret;
}

int Vivotek8API::CheckSDCardStatus(Json::Value& status)
{
    std::shared_ptr<_xmlDoc> doc;
    const int ret = QueryStorageStatus(doc);
    if (ret != 0) {
        return ret;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    status = Json::Value(Json::objectValue);
    status["isNormal"] = false;
    status["storageSize"] = Json::Int64(0);
    status["usedSize"] = Json::Int64(0);
    int64_t total = 0;
    int64_t used = 0;
    int n = 0;
    for (xmlNode* child = root->children; child != nullptr; child = child->next, ++n) {
        const std::string card = "i" + std::to_string(n);
        for (xmlNode* e = child->children; e != nullptr; e = e->next) {
            if (e->type != XML_ELEMENT_NODE || card != reinterpret_cast<const char*>(e->name)) {
                continue;
            }
            for (xmlNode* v = e->children; v != nullptr; v = v->next) {
                if (v->type != XML_ELEMENT_NODE) {
                    continue;
                }
                const std::string name = reinterpret_cast<const char*>(v->name);
                if (name == "cond" && Vivo8NodeText(v) == "ready") {
                    status["isNormal"] = true;
                } else if (name == "totalsize") {
                    total = TextToInt64(Vivo8NodeText(v));
                } else if (name == "usedspace") {
                    used = TextToInt64(Vivo8NodeText(v));
                }
            }
        }
    }
    if (!m_StorageVersion.empty() && IsVersionLessOrEqual("1.0.11.1", m_StorageVersion)) {
        total *= 1024;
        used *= 1024;
    }
    status["storageSize"] = Json::Int64(total);
    status["usedSize"] = Json::Int64(used);
    return 0;
}

std::string Vivotek8API::UsecToRecTimeText(int64_t usec)
{
    const int64_t sec = usec / 1000000;
    const kit::UtcFields f = kit::UtcFromSeconds(sec + Vivo8LocalOffset(sec));
    char buf[48];
    snprintf(buf, sizeof(buf), "%04lld%02d%02d_%02d%02d%02d.000", static_cast<long long>(f.year), f.month, f.day,
             f.hour, f.minute, f.second);
    return buf;
}

std::string Vivotek8API::Time2LocalText(int64_t sec)
{
    const kit::UtcFields f = kit::UtcFromSeconds(sec + Vivo8LocalOffset(sec));
    char buf[48];
    snprintf(buf, sizeof(buf), "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(f.year), f.month, f.day,
             f.hour, f.minute, f.second);
    return buf;
}

int64_t Vivotek8API::LocalText2Time(const std::string& text)
{
    int64_t asUtc = 0;
    size_t used = 0;
    std::string iso = text;
    if (iso.size() > 10 && iso[10] == ' ') {
        iso[10] = 'T';
    }
    if (!kit::ParseUtcDateTime(iso, asUtc, used)) {
        return 0;
    }
    // The local time's offset at that moment (daylight saving by the system's zone).
    const int64_t guess = asUtc - Vivo8LocalOffset(asUtc);
    return asUtc - Vivo8LocalOffset(guess);
}

std::string Vivotek8API::GetEdgeRecPath(std::string, long long start, long long end)
{
    return "/mod.sdp?stime=" + UsecToRecTimeText(start) + "&etime=" + UsecToRecTimeText(end) + "&loctime=1";
}

int Vivotek8API::DelEdgeStorage()
{
    std::map<std::string, std::string> params{
        {"event_i0_name", ""}, {"event_i0_enable", ""}, {"event_i1_name", ""},    {"event_i1_enable", ""},
        {"event_i2_name", ""}, {"event_i2_enable", ""}, {"media_i0_name", ""},    {"media_i1_name", ""},
        {"media_i2_name", ""}, {"recording_i0_name", ""}, {"recording_i0_enable", ""}};
    const int ret = ReadParams(params);
    if (ret != 0) {
        return ret;
    }
    bool changed = false;
    for (auto& kv : params) {
        const bool enable = kv.first.size() > 7 && kv.first.compare(kv.first.size() - 7, 7, "_enable") == 0;
        changed |= UpdateIfDiff(kv.second, enable ? "0" : "");
    }
    return changed ? SendSetParams(params) : 0;
}

int Vivotek8API::EnableCyclicRecording()
{
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    edit.Want("disk_i0_cyclic_enabled", "1");
    return edit.Commit();
}

int Vivotek8API::GetEdgeRecStmNo() const
{
    return m_EdgeStmIdx == 1 ? m_LiveStm.StmNo : m_EdgeStmIdx == 2 ? m_MobileStm.StmNo : m_RecStm.StmNo;
}
