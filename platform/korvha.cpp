#include "korvha.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "korvnetif_list.h"

namespace {

std::atomic<int> g_HARunning{0};

const size_t kAddrBufSize = 20;

}  // namespace

int KORVHAIsRunning()
{
    return g_HARunning.load() == 1 ? 1 : 0;
}

int KORVHASetRunning(int running)
{
    return g_HARunning.exchange(running == 1 ? 1 : 0);
}

int KORVHAGetRelatedIFInfo(const char* ifName, char* ip, char* mask)
{
    if (!ifName || !ip || !mask || KORVHAIsRunning() != 1) {
        return -1;
    }
    std::vector<KorvNetIf::Interface> all;
    if (!KorvNetIf::ListLan(all)) {
        return -1;
    }
    for (const KorvNetIf::Interface& itf : all) {
        if (itf.name != ifName) {
            continue;
        }
        if (itf.ip.empty() || itf.ip.size() >= kAddrBufSize || itf.mask.size() >= kAddrBufSize) {
            return -1;
        }
        memcpy(ip, itf.ip.c_str(), itf.ip.size() + 1);
        memcpy(mask, itf.mask.c_str(), itf.mask.size() + 1);
        return 0;
    }
    return -1;
}

int KORVHAGetMac(int ifNum, char* buf, size_t size)
{
    KorvNetIf::Interface itf;
    if (!buf || size < 18 || KORVHAIsRunning() != 1 || !KorvNetIf::GetLan(ifNum, itf) ||
        !itf.hasMac) {
        return -1;
    }
    snprintf(buf, size, "%02x:%02x:%02x:%02x:%02x:%02x", itf.mac[0], itf.mac[1], itf.mac[2],
             itf.mac[3], itf.mac[4], itf.mac[5]);
    return 0;
}
