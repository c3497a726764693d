#include "korvnetif_list.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>

namespace KorvNetIf {

namespace {

// An address label such as "eth0:1" belongs to "eth0".
std::string BaseName(const char* label)
{
    std::string name(label);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(0, colon);
}

std::string Dotted(const sockaddr* addr)
{
    char text[INET_ADDRSTRLEN] = "";
    const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) {
        return "";
    }
    return text;
}

}  // namespace

bool ListLan(std::vector<Interface>& out)
{
    out.clear();
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) {
        return false;
    }
    for (ifaddrs* it = head; it; it = it->ifa_next) {
        if (!it->ifa_name || (it->ifa_flags & IFF_LOOPBACK)) {
            continue;
        }
        const std::string name = BaseName(it->ifa_name);
        auto found = std::find_if(out.begin(), out.end(),
                                  [&name](const Interface& i) { return i.name == name; });
        if (found == out.end()) {
            Interface fresh;
            fresh.name = name;
            fresh.index = if_nametoindex(name.c_str());
            out.push_back(fresh);
            found = out.end() - 1;
        }
        if (name == it->ifa_name) {
            found->up = (it->ifa_flags & IFF_UP) != 0;
        }
        if (!it->ifa_addr) {
            continue;
        }
        if (it->ifa_addr->sa_family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
            if (ll->sll_halen == 6) {
                memcpy(found->mac, ll->sll_addr, 6);
                found->hasMac = true;
            }
        } else if (it->ifa_addr->sa_family == AF_INET && found->ip.empty() && it->ifa_netmask) {
            found->ip = Dotted(it->ifa_addr);
            found->mask = Dotted(it->ifa_netmask);
        }
    }
    freeifaddrs(head);
    std::stable_sort(out.begin(), out.end(),
                     [](const Interface& a, const Interface& b) { return a.index < b.index; });
    return true;
}

bool GetLan(int ifNum, Interface& out)
{
    std::vector<Interface> all;
    if (ifNum < 0 || !ListLan(all) || static_cast<size_t>(ifNum) >= all.size()) {
        return false;
    }
    out = all[static_cast<size_t>(ifNum)];
    return true;
}

}  // namespace KorvNetIf
