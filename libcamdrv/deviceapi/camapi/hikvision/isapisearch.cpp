// The search of the camera's own recordings: one content-management search of the driver's
// track over the recorder's window, each recording clipped to the window with its RTSP
// playback path.
#include <libxml/tree.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/utccalendar.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const char* const kRecordTypeMetadata = "//recordType.meta.std-cgi.com";

// The recorder's window second as 64 bits: where `long` has 32 bits, a time after January
// 2038 arrives wrapped below zero and is read back as the unsigned second it stands for.
int64_t WindowSecond(long t)
{
    if (sizeof(long) < sizeof(int64_t)) {
        return static_cast<int64_t>(static_cast<uint32_t>(t));
    }
    return static_cast<int64_t>(t);
}

// A fresh random search id of the form of a version-4 UUID; "" when no random source answers.
std::string NewSearchId()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        return "";
    }
    unsigned int group[8];
    for (int i = 0; i < 8; ++i) {
        group[i] = static_cast<unsigned int>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    }
    group[3] = 0x4000 | (group[3] & 0x0fff);
    group[4] = 0x8000 | (group[4] & 0x3fff);
    char text[40];
    snprintf(text, sizeof(text), "%04x%04x-%04x-%04x-%04x-%04x%04x%04x", group[0], group[1], group[2], group[3],
             group[4], group[5], group[6], group[7]);
    return text;
}

std::string ChildText(xmlNode* parent, const char* name, const char* inner = nullptr)
{
    xmlNode* node = kit::XmlChild(parent, name);
    return kit::XmlText(inner ? kit::XmlChild(node, inner) : node);
}

// Seconds of an item's time; 0 when missing or not a "%FT%TZ" text.
int64_t ItemSecond(const std::string& text)
{
    int64_t sec = 0;
    return kit::ParseIso8601Utc(text, sec) ? sec : 0;
}

}  // namespace

std::string HIKVISIONV3API::GetISO8601BasicTimeText(int64_t t)
{
    return kit::Iso8601Utc(t, true);
}

int HIKVISIONV3API::GetEdgeRecList(long start, long end, const std::function<bool()>& /*stop*/,
                                   std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& recs)
{
    const int64_t from = WindowSecond(start);
    const int64_t to = WindowSecond(end);
    const std::string track = GetTrackID(GetVideoInputID());
    const std::string searchId = NewSearchId();
    if (searchId.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get a search id.\n");
        return RET_CAMAPI_FAIL;
    }
    std::string path;
    int port = 554;
    int ret = GetPathPort(path, port);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get rtsp port, %d\n", ret);
        return ret;
    }
    std::shared_ptr<xmlDoc> request = kit::XmlNewDoc("CMSearchDescription");
    xmlNode* root = request ? xmlDocGetRootElement(request.get()) : nullptr;
    xmlNode* span = nullptr;
    xmlNode* metadata = nullptr;
    if (root && kit::XmlAppendChild(root, "searchID", searchId)) {
        kit::XmlAppendChild(kit::XmlAppendChild(root, "trackIDList"), "trackID", track);
        span = kit::XmlAppendChild(kit::XmlAppendChild(root, "timeSpanList"), "timeSpan");
        kit::XmlAppendChild(span, "startTime", kit::Iso8601Utc(from));
        kit::XmlAppendChild(span, "endTime", kit::Iso8601Utc(to));
        kit::XmlAppendChild(root, "maxResults", "9999");
        kit::XmlAppendChild(root, "searchResultPostion", "0");
        metadata = kit::XmlAppendChild(kit::XmlAppendChild(root, "metadataList"), "metadataDescriptor",
                                       kRecordTypeMetadata);
    }
    if (!span || !metadata) {
        HIKLOG(LOG_LEVEL_NOTICE, "XML doc generate error!\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    xmlDoc* requestDoc = request.get();
    xmlDoc* replyDoc = nullptr;
    ret = SendHttpXmlPost("/ISAPI/ContentMgmt/search", requestDoc, replyDoc, 10, "", false);
    std::shared_ptr<xmlDoc> reply = kit::XmlOwn(replyDoc);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get edge recording list, %d\n", ret);
        return ret;
    }
    xmlNode* replyRoot = reply ? xmlDocGetRootElement(reply.get()) : nullptr;
    if (!replyRoot) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (xmlNode* item : kit::XmlChildren(kit::XmlChild(replyRoot, "matchList"), "searchMatchItem")) {
        if (ChildText(item, "trackID") != track) {
            continue;
        }
        const int64_t itemStart = ItemSecond(ChildText(item, "timeSpan", "startTime"));
        const int64_t itemEnd = ItemSecond(ChildText(item, "timeSpan", "endTime"));
        const std::string uri = ChildText(item, "mediaSegmentDescriptor", "playbackURI");
        if (itemStart <= 0 || itemEnd <= 0 || uri.empty() || to <= itemStart || from >= itemEnd) {
            continue;
        }
        const int64_t clipStart = std::max(itemStart, from);
        const int64_t clipEnd = std::min(itemEnd, to);
        std::string playback = "/Streaming/tracks/" + track + "/?starttime=" + GetISO8601BasicTimeText(clipStart) +
                               "&amp;endtime=" + GetISO8601BasicTimeText(clipEnd);
        const size_t name = uri.find("name=");
        if (name != std::string::npos) {
            playback += "&amp;" + uri.substr(name, uri.find('&', name) - name);
        }
        std::map<EDGE_REC_TYPE_KEY, std::string> rec;
        rec[EDGE_REC_PATH] = playback;
        rec[EDGE_REC_PORT] = std::to_string(port);
        rec[EDGE_REC_ATTR_2] = "1";
        rec[EDGE_REC_START_US] = std::to_string(clipStart * 1000000);
        rec[EDGE_REC_STOP_US] = std::to_string(clipEnd * 1000000);
        rec[EDGE_REC_ATTR_5] = "1";
        rec[EDGE_REC_ATTR_6] = "1";
        rec[EDGE_REC_ATTR_7] = "0";
        recs.push_back(rec);
    }
    return 0;
}
