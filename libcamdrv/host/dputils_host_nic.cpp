// The NAS's own interfaces: count, and the interface that shares a subnet with a camera.
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "utils/dputils.h"
#include "korvha.h"
#include "korvnetif.h"

namespace {

const int kMaxInterfaces = 32;
const size_t kAddrBufSize = 20;
const size_t kMacTextSize = 32;

// "aa:bb:cc:dd:ee:ff": exactly six parts of one or two hexadecimal digits.
bool ParseMacText(const char* text, OW_MAC_ADDR& mac)
{
    const std::vector<std::string> parts = String2StrVector(text, ":");
    if (parts.size() != 6) {
        return false;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part.size() > 2 ||
            part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return false;
        }
        mac.bytes[i] = static_cast<unsigned char>(strtoul(part.c_str(), nullptr, 16));
    }
    return true;
}

}  // namespace

int GetNICCnt()
{
    VBNET_IF_INFO list[kMaxInterfaces];
    return VBNetGetInterfaceInfo(list, kMaxInterfaces, VBNET_IF_KIND_LAN);
}

int GetLocalhostFirstNicMacIP(OW_MAC_ADDR& mac, unsigned int& ip, const std::string& peer)
{
    const bool haPair = KORVHAIsRunning() == 1;
    const int count = GetNICCnt();
    if (count < 0) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        KORV_NET_CARD card;
        memset(&card, 0, sizeof(card));
        if (KORVNetGetCard1(i, 0, &card) <= 0 || !card.blEnabled) {
            continue;
        }
        char addrText[kAddrBufSize] = "";
        char maskText[kAddrBufSize] = "";
        in_addr addr;
        if (haPair) {
            if (KORVHAGetRelatedIFInfo(card.szName, addrText, maskText) != 0) {
                continue;
            }
            char macText[kMacTextSize] = "";
            if (KORVHAGetMac(i, macText, sizeof(macText)) != 0) {
                return -1;
            }
            addrText[kAddrBufSize - 1] = '\0';
            maskText[kAddrBufSize - 1] = '\0';
            macText[kMacTextSize - 1] = '\0';
            if (inet_aton(addrText, &addr) == 0) {
                return -1;
            }
            ip = addr.s_addr;
            if (!ParseMacText(macText, mac)) {
                return -1;
            }
        } else {
            if (inet_aton(card.szIP, &addr) == 0) {
                return -1;
            }
            ip = addr.s_addr;
            memcpy(mac.bytes, card.mac, sizeof(mac.bytes));
            snprintf(addrText, sizeof(addrText), "%s", card.szIP);
            snprintf(maskText, sizeof(maskText), "%s", card.szMask);
        }
        if (peer.empty() || KORVNetIsSameSubnet(peer.c_str(), addrText, maskText) == 1) {
            return 0;
        }
    }
    return 0;
}
