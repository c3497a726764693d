// The DE driver's side of the ACTi URL-command exchange (actiexchange.h): reads of named keys
// (KEY='value' lines), writes of key=value pairs in a fixed order after the path's own query
// (CHANNEL=<n> first), fixed queries and commands, and the comma lists of the DE keys. Only the
// DE driver's files include it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/kit/drvlog.h"

class DeviceAPI;

// The DE driver's log lines name one source for all of its files.
#define ACTIDELOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-acti-de", level, __VA_ARGS__)

namespace actide {

extern const char* const kSystemPath;   // "/cgi-bin/cmd/system"
extern const char* const kEncoderPath;  // "/cgi-bin/cmd/encoder"

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The keys of the map read in one GET (names in the map's order after "?" or "&"); every key
// takes its value, a key missing from the reply the empty text. The map stays as it was on
// failure.
int ReadKeys(DeviceAPI& api, const std::string& path, std::map<std::string, std::string>& values, int timeout = 10);
// One key; a key missing from the reply leaves the value as it was (0 all the same).
int ReadKey(DeviceAPI& api, const std::string& path, const std::string& key, std::string& value, int timeout = 10);
// The pairs in their order, those with an empty value left out; one GET of the path with them.
int WritePairs(DeviceAPI& api, const std::string& path, const Pairs& pairs, int timeout = 10);
// A fixed query read whole (at most 8192 bytes), or sent without reading the reply.
int ReadText(DeviceAPI& api, const std::string& target, std::string& reply);
int Command(DeviceAPI& api, const std::string& target, int timeout = 10);
// The value of one KEY=value line of a reply (the key, or a line key ending in it; quotes and
// blanks dropped), with the given separator: true when found.
bool FindLine(const std::string& reply, const std::string& key, std::string& value, const char* sep = "=");
// Comma lists: "" gives no field; empty fields are kept.
std::vector<std::string> SplitFields(const std::string& text);
// Fields joined by ","; empty fields at the head vanish.
std::string JoinFields(const std::vector<std::string>& fields);

}  // namespace actide
