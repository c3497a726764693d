// Network-interface queries of the maker's platform library. This stand-in answers from the
// machine's own interfaces (getifaddrs). The LAN interfaces are every interface but loopback,
// numbered from 0 in the order of their kernel index; all three queries use that numbering.
#pragma once

#include <net/if.h>
#include <netinet/in.h>

// Interface kinds of VBNetGetInterfaceInfo.
#define VBNET_IF_KIND_LAN 2

struct VBNET_IF_INFO {
    char szName[IF_NAMESIZE];
    int ifIndex;
};

struct KORV_NET_CARD {
    char szName[IF_NAMESIZE];
    char szIP[INET_ADDRSTRLEN];    // first IPv4 address, "" when it has none
    char szMask[INET_ADDRSTRLEN];  // its netmask
    unsigned char mac[6];          // all zero for an interface without a hardware address
    int blEnabled;                 // 1 when the interface is up and has an IPv4 address
};

// Fills up to `capacity` records with the interfaces of `kind` (only VBNET_IF_KIND_LAN);
// returns the number filled, or -1 (bad arguments, the interface list cannot be read).
int VBNetGetInterfaceInfo(VBNET_IF_INFO* list, int capacity, int kind);

// Fills `card` with LAN interface number `ifNum`; `reserved` must be 0. Returns 1 when the
// record was filled, 0 when there is no such interface, -1 on bad arguments or failure.
int KORVNetGetCard1(int ifNum, int reserved, KORV_NET_CARD* card);

// 1 when the IPv4 text `peer` lies in the subnet of `ip` and `mask`, 0 when not or when one of
// the three is not a dotted IPv4 address.
int KORVNetIsSameSubnet(const char* peer, const char* ip, const char* mask);
