// Time synchronisation of the D-Link cameras, one sequence for all of them: daylight saving
// off, the clock set by hand to the NAS time in the camera's zone, then NTP with this NAS as
// server and daylight saving on again. Daylight saving switched off is switched back on at
// every way out; without the NAS's address nothing is changed and the result is 1.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace dlink {

using Pairs = std::map<std::string, std::string>;  // as in dlinkpage.h

// The keys and values of one kind of date and time page.
struct TimeRow {
    const char* page;
    bool blMissingFails;     // a key the page lacks fails the read
    const char* methodKey;
    const char* manualMethod;
    const char* ntpMethod;
    const char* zoneKey;
    bool blZoneInHours;      // the zone is an hour offset ("8", "5.5"), else the NIPCA zone index
    bool blCarryZone;        // the writes name the zone as read
    const char* serverKey;
    const char* dateKey;
    const char* timeKey;
    const char* dstKey;      // read, and written to switch daylight saving off
    const char* dstOnKey;    // written to switch it on again
    const char* dstOn;
    const char* dstOff;
    const char* extraKey;    // a pair every write carries (empty: none)
    const char* extraValue;
};

extern const TimeRow kNipcaTimeRow;   // "/config/datetime.cgi" of the NIPCA generations
extern const TimeRow kDcsTimeRow;     // "datetime.cgi" of the DCS cameras

using TimeWrite = std::function<int(const Pairs& pairs)>;

// The sequence. `write` sends a group to the page; `writeDstOff` switches daylight saving off
// (the DCS cameras take that one as a form post). `timeText`: the NAS time of the call as
// "%Y/%m/%d %T" in local time, set on success only.
int SyncTime(DeviceAPI& api, const TimeRow& row, const TimeWrite& write, const TimeWrite& writeDstOff,
             std::string& timeText);

// The time server a DevParamProfile asks for: "" for "disable" and for this NAS without an address.
std::string WantedNtpServer(DeviceAPI& api, const std::string& ntpServer);

}  // namespace dlink
