// The NAS address a camera should use to reach the NAS (its NTP server setting): the source
// address of the NAS's route towards the camera, else the address of the interface that shares
// the camera's subnet.
#include <arpa/inet.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "utils/dputils.h"
#include "host/dputils_host_route.h"
#include "korvha.h"
#include "owdebuglog.h"
#include "owpaths.h"
#include "vbasepopen.h"

namespace {

const size_t kRouteLineSize = 256;

// RFC 1123 host name: dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(std::string text)
{
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (text.empty() || text.size() > 253) {
        return false;
    }
    for (const std::string& label : String2StrVector(text, ".")) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            if (!isalnum(static_cast<unsigned char>(c)) && c != '-') {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// A peer the route query may be asked about: an IPv4 or IPv6 address or a host name. Anything
// else (blanks, option-like text, control characters) never reaches the program.
bool IsRoutablePeerText(const std::string& peer)
{
    if (peer.find('\0') != std::string::npos) {
        return false;
    }
    unsigned char buf[sizeof(in6_addr)];
    return inet_pton(AF_INET, peer.c_str(), buf) == 1 ||
           inet_pton(AF_INET6, peer.c_str(), buf) == 1 || IsHostName(peer);
}

// The word after "src" of the first line of a route answer such as
// "192.168.1.20 dev eth0 src 192.168.1.5 uid 0"; "" when the line has no "dev" and "src".
std::string ParseRouteSrc(const std::string& line)
{
    if (line.find("dev") == std::string::npos || line.find("src") == std::string::npos) {
        return "";
    }
    const std::vector<std::string> words = String2StrVector(line, " ");
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "src") {
            std::string word = words[i + 1];
            // The last word of the line carries its line end.
            const size_t end = word.find_last_not_of("\r\n");
            return end == std::string::npos ? "" : word.substr(0, end + 1);
        }
    }
    return "";
}

// Source address of the NAS's route towards `peer`, from "/bin/ip route get <peer>".
std::string GetIpRouteSrc(const std::string& peer)
{
    if (!IsRoutablePeerText(peer)) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE,
              "Route query refused: the peer is neither an address nor a host name.\n");
        return "";
    }
    const std::string program = OWPaths::Resolve("/bin/ip");
    FILE* out = VBASEPopen(program.c_str(), "r", "route", "get", peer.c_str(),
                           static_cast<const char*>(nullptr));
    if (!out) {
        const char* error = strerror(errno);
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Failed to run [%s]: %s\n",
              program.c_str(), error);
        return "";
    }
    char line[kRouteLineSize] = "";
    std::string src;
    if (fgets(line, sizeof(line), out)) {
        src = ParseRouteSrc(line);
    }
    VBASEPclose(out);
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "Route source [%s] towards [%s]\n",
          src.c_str(), peer.c_str());
    return src;
}

// Address of the interface that shares the peer's subnet (see GetLocalhostFirstNicMacIP).
int GetLocalhostIPStr(std::string& addr, const std::string& peer)
{
    OW_MAC_ADDR mac;
    memset(&mac, 0, sizeof(mac));
    unsigned int ip = 0;
    if (GetLocalhostFirstNicMacIP(mac, ip, peer) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Failed to get nx mac and ip.\n");
        return -1;
    }
    char text[INET_ADDRSTRLEN] = "";
    in_addr in;
    in.s_addr = ip;
    inet_ntop(AF_INET, &in, text, sizeof(text));
    addr = text;
    return 0;
}

int GetNXAddrForNtpService(std::string& addr, const std::string& peer)
{
    if (KORVHAIsRunning() != 1) {
        addr = GetIpRouteSrc(peer);
    }
    if (!addr.empty()) {
        return 0;
    }
    return GetLocalhostIPStr(addr, peer);
}
