#include "korvnetif.h"

#include <arpa/inet.h>

#include <cstring>
#include <vector>

#include "korvnetif_list.h"

namespace {

void CopyText(char* dst, size_t size, const std::string& src)
{
    const size_t n = src.size() < size - 1 ? src.size() : size - 1;
    memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

bool ParseIPv4(const char* text, uint32_t& out)
{
    in_addr addr;
    if (!text || inet_pton(AF_INET, text, &addr) != 1) {
        return false;
    }
    out = ntohl(addr.s_addr);
    return true;
}

}  // namespace

int VBNetGetInterfaceInfo(VBNET_IF_INFO* list, int capacity, int kind)
{
    if (!list || capacity < 0 || kind != VBNET_IF_KIND_LAN) {
        return -1;
    }
    std::vector<KorvNetIf::Interface> all;
    if (!KorvNetIf::ListLan(all)) {
        return -1;
    }
    int filled = 0;
    for (const KorvNetIf::Interface& itf : all) {
        if (filled >= capacity) {
            break;
        }
        CopyText(list[filled].szName, sizeof(list[filled].szName), itf.name);
        list[filled].ifIndex = static_cast<int>(itf.index);
        ++filled;
    }
    return filled;
}

int KORVNetGetCard1(int ifNum, int reserved, KORV_NET_CARD* card)
{
    if (!card || reserved != 0 || ifNum < 0) {
        return -1;
    }
    KorvNetIf::Interface itf;
    if (!KorvNetIf::GetLan(ifNum, itf)) {
        return 0;
    }
    memset(card, 0, sizeof(*card));
    CopyText(card->szName, sizeof(card->szName), itf.name);
    CopyText(card->szIP, sizeof(card->szIP), itf.ip);
    CopyText(card->szMask, sizeof(card->szMask), itf.mask);
    memcpy(card->mac, itf.mac, sizeof(card->mac));
    card->blEnabled = itf.up && !itf.ip.empty() ? 1 : 0;
    return 1;
}

int KORVNetIsSameSubnet(const char* peer, const char* ip, const char* mask)
{
    uint32_t peerAddr = 0;
    uint32_t ownAddr = 0;
    uint32_t maskBits = 0;
    if (!ParseIPv4(peer, peerAddr) || !ParseIPv4(ip, ownAddr) || !ParseIPv4(mask, maskBits)) {
        return 0;
    }
    return (peerAddr & maskBits) == (ownAddr & maskBits) ? 1 : 0;
}
