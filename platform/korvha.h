// High-availability queries of the maker's platform library. A plain machine is no
// high-availability pair, so this stand-in says "not running" unless switched on with
// KORVHASetRunning; the shared address of an interface is then its own first IPv4 address and
// the shared MAC its own hardware address.
#pragma once

#include <cstddef>

// 1 when the NAS runs as a high-availability pair, else 0.
int KORVHAIsRunning();

// The stand-in's switch (a test sets the pair state it needs); returns the previous state.
int KORVHASetRunning(int running);

// Writes the shared IPv4 address and netmask of interface `ifName` into `ip` and `mask`
// (20 bytes each); 0 on success, -1 when not a pair, the interface is unknown or has no
// IPv4 address.
int KORVHAGetRelatedIFInfo(const char* ifName, char* ip, char* mask);

// Writes the shared MAC of LAN interface number `ifNum` as "aa:bb:cc:dd:ee:ff" into `buf` of
// `size` bytes (at least 18); 0 on success, -1 otherwise.
int KORVHAGetMac(int ifNum, char* buf, size_t size);
