// The URL-command exchange the ACTi drivers share: GET of "/cgi-bin/cmd/<group>" whose query
// names the keys to read or carries key=value pairs to write; the camera answers one
// KEY='value' line per key. Reads and writes go through kit::KeyValPage (each value encoded
// once, "," kept as the camera needs it); a set is sent whatever the camera holds, its reply
// not read. Free functions over DeviceAPI&, so the three ACTi classes share one copy.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace acti {

inline const char* const kCmdSystem = "/cgi-bin/cmd/system";
inline const char* const kCmdEncoder = "/cgi-bin/cmd/encoder";
inline const char* const kCmdMpeg4 = "/cgi-bin/cmd/mpeg4";

// The source paths the split drivers' log lines name (DRVLOG_AS).
inline const char* const kActiLog = "deviceapi/camapi/camapi-acti";
inline const char* const kActiTcmLog = "deviceapi/camapi/camapi-acti-tcm";

// Keys and values of one request; a map goes out in byte order of its keys.
using KeyValues = std::map<std::string, std::string>;
using KeyPairs = std::vector<std::pair<std::string, std::string>>;

// Where a request goes and how long it may take: a group path, or one with its leading
// "CHANNEL=<n>" ("/cgi-bin/cmd/encoder?CHANNEL=2"), after which the keys follow with "&".
struct Target {
    std::string path;
    int timeout = 10;
};

// The group path with "?CHANNEL=<n>".
std::string ChannelPath(const char* group, int channel);

// One key: 0 with the value, or 0 with the value untouched when the reply lacks the key
// (logged); a failed request's result.
int ReadKey(DeviceAPI& api, const Target& target, const std::string& key, std::string& value);
// The keys of the map in one request ("?K1&K2", byte order): a missing key reads as "".
int ReadKeys(DeviceAPI& api, const Target& target, KeyValues& keys);
// The reply of a literal query ("/cgi-bin/cmd/system?SYSTEM_INFO"), at most 8192 bytes.
int ReadText(DeviceAPI& api, const std::string& query, std::string& reply);
// The value of a KEY='value' line of a reply (the key or the end of a longer key).
bool FindValue(const std::string& reply, const std::string& key, std::string& value);
// A command whose reply is not read ("/cgi-bin/cmd/system?SAVE_REBOOT").
int Command(DeviceAPI& api, const std::string& query, int timeout = 10);

// One key=value, sent as it is asked.
int SetKey(DeviceAPI& api, const Target& target, const std::string& key, const std::string& value);
// The map's keys with a value, in byte order, in one request (an all-empty map sends the bare
// path).
int SetKeys(DeviceAPI& api, const Target& target, const KeyValues& keys);
// The pairs with a value in the caller's order, in one request.
int SetKeysInOrder(DeviceAPI& api, const Target& target, const KeyPairs& pairs);

// Read, compare, write (kit::ParamEdit): the wanted keys are read in one request and those
// whose value differs written in one request, both in byte order of the keys, or both in the
// wanted order with `blInOrder`. A wanted value that is empty is not written; a wanted key the camera lacks
// counts as empty there. `changed` tells whether anything was written.
int EditKeys(DeviceAPI& api, const Target& target, const KeyPairs& wants, bool& changed, bool blInOrder = false);

}  // namespace acti
