#include "camsearch/camsearchprobe.h"

#include <string>

namespace {

struct SearchTarget {
    const char* szAddr;
    int nReplyPort;
    int nDstPort;
    int nDstPort2;
    int nSearchType;
};

// Ended by the entry with the empty address, which is never handed out.
constexpr SearchTarget kSearchTargets[] = {
    {"255.255.255.255", 11111, 81, -1, CAM_SEARCH_TYPE_JSON_MAC},
    {"239.255.255.250", 8002, 8002, -1, CAM_SEARCH_TYPE_HDS},
    {"255.255.255.255", 19991, 19998, 19998, CAM_SEARCH_TYPE_KORVCAM},
    {"", 0, 0, -1, 0},
};

constexpr const char kHdsProbe[] =
    "SEARCH * HDS/1.0\r\n"
    "CSeq:1\r\n"
    "Client-ID:Ostwatch\r\n"
    "Accept-Type:text/HDP\r\n"
    "Content-Length:0\r\n"
    "\r\n";

constexpr const char kKorvcamProbe[] = "{\"blKorvSearch\":true}";

}  // namespace

const CAM_MODEL_ALIAS g_CamModelAliasTable[] = {
    {"CS303A", "iPUX", "ICS303A"},
    {"CS8222", "iPUX", "ICS8222"},
    {"CS8221", "iPUX", "ICS8221"},
    {"CS8220", "iPUX", "ICS8220"},
    {"ICS303A", "iPUX", "ICS303A"},
    {"ICS8222", "iPUX", "ICS8222"},
    {"ICS8221", "iPUX", "ICS8221"},
    {"ICS8220", "iPUX", "ICS8220"},
    {"YCB005", "Y-cam", "Cube"},
    {"YCBHD5", "Y-cam", "Cube HD720"},
    {"YCBHD6", "Y-cam", "Cube HD1080"},
    {"", "", ""},
};

std::vector<__tag_UDP_SEARCH_ENV> GetUDPSearchEnv()
{
    std::vector<__tag_UDP_SEARCH_ENV> targets;
    for (const SearchTarget& t : kSearchTargets) {
        if (t.szAddr[0] == '\0') {
            break;
        }
        __tag_UDP_SEARCH_ENV env;
        env.strAddr = t.szAddr;
        env.nReplyPort = t.nReplyPort;
        env.nDstPort = t.nDstPort;
        env.nDstPort2 = t.nDstPort2;
        env.nSearchType = t.nSearchType;
        targets.push_back(env);
    }
    return targets;
}

std::string GetSearchCmdContent(__tag_UDP_SEARCH_ENV env, const std::string& strMac)
{
    switch (env.nSearchType) {
    case CAM_SEARCH_TYPE_JSON_MAC:
        // The MAC is the sender's own address text and goes in as it is.
        return "{\"command\":0,\"source\":{\"mac\":\"" + strMac +
               "\",\"port\":" + std::to_string(env.nReplyPort) + "}}";
    case CAM_SEARCH_TYPE_HDS:
        return kHdsProbe;
    case CAM_SEARCH_TYPE_KORVCAM:
        return kKorvcamProbe;
    default:
        return "";
    }
}
