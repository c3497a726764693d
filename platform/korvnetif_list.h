// The LAN interface list behind the network-interface and high-availability stand-ins.
#pragma once

#include <string>
#include <vector>

namespace KorvNetIf {

struct Interface {
    std::string name;
    unsigned int index = 0;
    bool up = false;
    bool hasMac = false;
    unsigned char mac[6] = {0, 0, 0, 0, 0, 0};
    std::string ip;  // first IPv4 address, dotted
    std::string mask;
};

// Every interface but loopback, ordered by kernel index; false when getifaddrs fails.
bool ListLan(std::vector<Interface>& out);

// Interface number `ifNum` of that list; false when there is none.
bool GetLan(int ifNum, Interface& out);

}  // namespace KorvNetIf
