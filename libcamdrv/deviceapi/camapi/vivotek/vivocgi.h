// The parameter CGIs and preset pages that the older Vivotek drivers (JPEG, generation 7, video
// server) share: free functions over the driver, so each driver keeps only its names, tables
// and the steps that differ.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace kit {
class KeyValPage;
class ParamEdit;
}

namespace vivocgi {

// getparam.cgi?k1&k2 / setparam.cgi?k1=v1&k2=v2 as a kit page: exact names, names written in
// byte order, 10 s, credentials with the first request.
kit::KeyValPage ParamPage();
// Wants the pairs in the byte order of their names; empty values are left out when
// `blSkipEmpty` (cameras that keep a setting the write does not name).
void WantAll(kit::ParamEdit& edit, const std::map<std::string, std::string>& wants, bool blSkipEmpty);

// Reads the keys through the edit and wants each one as it stands, so that the caller's later
// wants alone are written (a key the camera lacks stands as empty).
int ReadKeys(kit::ParamEdit& edit, const std::vector<std::string>& keys);
// The current value of a key read by ReadKeys ("" when the camera lacks it).
std::string CurrentOf(kit::ParamEdit& edit, const std::string& key);
// The time server the camera is to use: the recorder's text, or this NAS's address for the
// NAS; RET_CAMAPI_FAIL when the NAS has no address to give (nothing may then be switched).
int NtpServerFor(DeviceAPI& api, const std::string& text, std::string& server);
// Time synchronisation: "disable" sets the interval to 0; otherwise an interval of 0 becomes
// hourly and a server that is not empty is wanted.
void WantTime(kit::ParamEdit& edit, const std::string& text, const std::string& server, const std::string& ntpKey,
              const std::string& intervalKey);

// One getparam request for every name of the map (in map order): each value found replaces the
// map's, a name the reply lacks gets the empty text. An empty map sends nothing.
int ReadParams(DeviceAPI& api, std::map<std::string, std::string>& params);
// One name: 0 and the value, RET_CAMAPI_KEY_NOT_FOUND when the reply lacks it.
int ReadParam(DeviceAPI& api, const std::string& name, std::string& value);
// One name written alone; with `blEcho` the reply must name it (else RET_CAMAPI_KEY_NOT_FOUND).
int WriteParam(DeviceAPI& api, const std::string& name, const std::string& value, bool blEcho);
// A decimal port text as a number (0 when it is none).
int PortNumber(const std::string& text);
// GET of a camera page (query included, as built), 10 s, credentials first.
int GetPage(DeviceAPI& api, const std::string& target);

// The preset pages of one driver: the camera knows presets by name, the recorder by position.
struct PresetForm {
    std::string presetPath;                   // stores ("addpos=") and deletes ("delpos=")
    std::string recallPath;                   // "recall="
    std::string channel;                      // "channel=" first in every query ("" for none)
    std::function<std::string(int)> nameKey;  // parameter of the name at a position
    std::string listGroup;                    // the listing reads this group ("" : the names)
    int count = 0;                            // the capability's preset count
    bool blMarkerOwned = false;               // the recorder's marker decides (else: UTF-8 only)
    bool blRefuseAmp = false;                 // a name holding "&" is refused with 3
    bool blDeleteFree = false;                // the store deletes even when the position is free
    int replaceWait = 0;                      // seconds after deleting the old name
    int storeWait = 0;                        // seconds after the store
    int deleteWait = 0;                       // seconds after a delete
    int clearWait = 0;                        // seconds after clearing foreign presets
    bool blDeleteChecksHeld = false;          // a delete of a free position sends nothing
    bool blDeleteNeedsName = false;           // ... and a reply without the name fails with 8
};

// The count (7 when none) and position (3) checks.
int CheckPosition(const PresetForm& form, int pos);
int StorePreset(DeviceAPI& api, const PresetForm& form, int pos, const std::string& name);
int DeletePreset(DeviceAPI& api, const PresetForm& form, int pos, const std::string& name);
int RecallPreset(DeviceAPI& api, const PresetForm& form, int pos, const std::string& name);
// Lists the recorder's presets into `presets` (not cleared) and clears the others in one
// request; the names are read whole.
int ListPresets(DeviceAPI& api, const PresetForm& form, std::map<int, std::string>& presets);

}  // namespace vivocgi
