// Driver utilities that look at the NAS itself (interfaces, the address a camera should use to
// reach it, file ownership) or at capability data (the capability section list). Free
// functions without state; each runs on the caller's thread. Included by dputils.h.
#pragma once

#include <list>
#include <map>
#include <string>

#include "owexport.h"

// A MAC address, 6 bytes in transmission order.
struct OW_MAC_ADDR {
    unsigned char bytes[6];
};

// The number of LAN interfaces of the NAS, negative on failure.
OW_EXPORT int GetNICCnt();
// MAC and IPv4 address (network byte order) of the first usable interface whose subnet holds
// `peer` (any usable interface when `peer` is empty); when none holds it, of the last usable
// one. 0, or -1 when the interfaces cannot be read. Both stay untouched without interfaces.
OW_EXPORT int GetLocalhostFirstNicMacIP(OW_MAC_ADDR& mac, unsigned int& ip,
                                        const std::string& peer);
// The NAS address, dotted, that the camera at `peer` uses to reach the NAS: the source address
// of the route towards `peer`, else the address of the interface of its subnet. 0 or -1.
OW_EXPORT int GetNXAddrForNtpService(std::string& addr, const std::string& peer);
// "001122AABBCC" -> "00:11:22:AA:BB:CC"; a text not 12 characters long is returned unchanged.
OW_EXPORT std::string GetMacWithSymbol(std::string mac);
// True for a dotted IPv4 address (exactly, no blanks or other text around it).
OW_EXPORT bool IsValidIPAddress(std::string& text);
// Gives the file to the recorder's service account "Ostwatch" and its group; failures are
// logged only.
OW_EXPORT void SetFileOwnerToOW(const std::string& path);

// The capability section list: one map per section, the section's name under
// "__sub_section_name".
// The first section named "" or "BasicSettings" (a section without the name key is given it,
// empty, and counts); else the first section; end() only for an empty list.
OW_EXPORT std::list<std::map<std::string, std::string>>::iterator GetBasicSettingsMapIter(
    std::list<std::map<std::string, std::string>>& sections);
// Removes every key with an empty value from every section (each removal logged).
OW_EXPORT void GetValidCapability(std::list<std::map<std::string, std::string>>& sections);
