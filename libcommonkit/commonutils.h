// Common utility class of the pack: URL coding, integer and digit checks, ISO 8601 time,
// an interruptible sleep, resolution text halves, the vendor and model key split and the NAS
// time zone. Static members only; no state.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "owexport.h"

class OW_EXPORT DPCommonUtils {
public:
    // Percent-decoding; a truncated escape gives "".
    static std::string URLDecode(const std::string& text, bool plusIsSpace = false);
    // Percent-encoding: letters, digits and ()*,-._~ stay, white space becomes %20, bytes in
    // `keep` stay, everything else becomes %XX.
    static std::string urlEncoding(const std::string& text, const std::string& keep = "");
    static bool IsIntegerString(const std::string& text, bool allowLeadingZero = false);
    // Seconds since the epoch of an ISO 8601 time (extended or basic form), or of a number.
    // A time_t, as callers outside the library are built with (32 bits on the 32-bit target,
    // where the C library's time conversions are 32-bit as well).
    static time_t GetISO8601TmSec(const std::string& text);
    // Sleeps up to `seconds` in one-second steps, asking `stop` before each step; true when
    // `stop` ended the wait.
    static bool SafeSleep(int seconds, const std::function<bool()>& stop);

    static std::string GetResoWidthStr(const std::string& reso);
    static int GetResoWidth(const std::string& reso);
    static std::string GetResoHeightStr(const std::string& reso);
    static int GetResoHeight(const std::string& reso);

    // "[vendor*model]" -> vendor, model; 0, or -1 with both outputs unchanged.
    static int GetVendorModel(const std::string& key, std::string& vendor, std::string& model);

    // The NAS time zone as a tz database name; "" on any failure.
    static std::string GetOWTimeZoneTZDB();
    // The same, with "Canada/Pacific" given as "US/Pacific" (for the maker's own cameras).
    static std::string GetKorvCamTimeZoneByNAS();

    static bool IsAllDigit(const std::string& text);
    static bool OWIsDigit(char c);
};
