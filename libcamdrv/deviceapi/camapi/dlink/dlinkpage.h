// The requests of the D-Link key=value pages, shared by the D-Link drivers: a page read with one
// GET (lines "key=value"), written back as one GET query or one form body of the whole group of
// keys, and the plain commands (moves, presets, reboot) with their query built pair by pair.
// Every value goes percent-encoded once (a preset name or an NTP server stays one value).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace dlink {

// Keys of one page group in byte order, as the cameras take them.
using Pairs = std::map<std::string, std::string>;
using Query = std::vector<std::pair<std::string, std::string>>;

// How a driver writes its pages and which write results count as success.
struct WriteForm {
    bool blPost = false;         // a form body posted to the page (else a GET of page?query)
    bool blCorePost = false;     // with blPost: posted as the driver core posts "page?body"
    bool blSendEmpty = false;    // empty values go as "key=" (else they are left out)
    bool blNoReplyIsOk = false;  // answered without a usable reply (6): the camera took it
    bool blNoConnIsOk = false;   // the connection broke (4): the camera restarts its service
    bool blAnyFailIsOk = false;  // any failure: the camera drops the connection on every write
};

// Reads the keys of `keys` from the page: each key gets the value of its line ("key=value",
// the whole key), or empty text when the reply lacks it; with blMissingFails a missing key
// ends the read with RET_CAMAPI_KEY_NOT_FOUND (8), the keys after it untouched. The request's
// RET_CAMAPI code otherwise.
int ReadKeys(DeviceAPI& api, const std::string& path, Pairs& keys, bool blMissingFails);
// One key: 0 with the value, 8 (value untouched) when the reply lacks it, or the request's code.
int ReadKey(DeviceAPI& api, const std::string& path, const std::string& key, std::string& value);

// Writes the pairs to the page in key order, as the form says; the bare page when no pair goes.
int WritePairs(DeviceAPI& api, const std::string& path, const Pairs& pairs, const WriteForm& form);

// A plain command: GET of path?query (blPost: the query posted as the form body), the reply
// not read; `timeout` in seconds. A pair with an empty value is a bare word of the query.
int SendCommand(DeviceAPI& api, const std::string& path, const Query& query, bool blPost = false, int timeout = 10);

// The same posted as the driver core posts "page?body" (DeviceAPI::SendHttpPost), the query
// built pair by pair.
int PostCommand(DeviceAPI& api, const std::string& path, const Query& query, int timeout = 10);

// Sets the key to `wanted` when its value differs (adding it when absent); true when it did.
bool SetIfDiffers(Pairs& pairs, const std::string& key, const std::string& wanted);

// "on"/"off" and "yes"/"no" of a flag.
inline const char* OnOff(bool blOn) { return blOn ? "on" : "off"; }

}  // namespace dlink
