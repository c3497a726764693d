// The NAS's configured time zone, as the maker's platform library gives it. This stand-in
// answers from the machine's own zone: "/etc/timezone", else the target of the "/etc/localtime"
// link below ".../zoneinfo/" (both through OWPaths, so tests can redirect them).
#pragma once

#include "vbasehash.h"

// Writes the identifier of the NAS's zone (NUL-terminated) into `buf` of `size` bytes and 0
// into `*index` when given; 0, or -1 when no zone is known or it does not fit.
int KORVZoneGet(char* buf, int size, int* index);
// Fills `*table` (made by VBASESzHashAlloc) with the attributes of zone `zone`: "name" (the
// identifier), "nameInTZDB" (its tz database name) and, when the zone's file under
// "/usr/share/zoneinfo" ends in one (TZif version 2 and later), "POSIX_TZ" (its POSIX TZ text);
// 0, or -1 for bad arguments.
int KORVZoneGetInfo(const char* zone, VBASE_SZHASH** table);
