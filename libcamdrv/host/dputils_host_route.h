// Steps of GetNXAddrForNtpService (library-internal).
#pragma once

#include <string>

// True for an IPv4 or IPv6 address or a host name: the only peer texts the route query runs for.
bool IsRoutablePeerText(const std::string& peer);
// The word after "src" in the first line of a route answer; "" without "dev" and "src".
std::string ParseRouteSrc(const std::string& line);
// Source address of the NAS's route towards `peer` ("/bin/ip route get <peer>"), or "".
std::string GetIpRouteSrc(const std::string& peer);
// Dotted address of the interface that shares the peer's subnet; 0 or -1.
int GetLocalhostIPStr(std::string& addr, const std::string& peer);
