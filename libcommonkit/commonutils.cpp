#include "commonutils.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "korvzone.h"
#include "owclock.h"
#include "owdebuglog.h"
#include "vbasehash.h"

std::string DPCommonUtils::URLDecode(const std::string& text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (text.size() - i < 3) {
                return "";
            }
            std::istringstream in(text.substr(i + 1, 2));
            int value = 0;
            in >> std::hex >> value;  // leading hex digits count; none read as 0
            out += static_cast<char>(value & 0xff);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string DPCommonUtils::urlEncoding(const std::string& text, const std::string& keep)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            (c != '\0' && strchr("()*,-._~", c))) {
            out += ch;
        } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
            out += "%20";
        } else if (keep.find(ch) != std::string::npos) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool DPCommonUtils::IsIntegerString(const std::string& text, bool allowLeadingZero)
{
    if (text.empty() || !IsAllDigit(text)) {
        return false;
    }
    return allowLeadingZero || text.size() == 1 || text[0] != '0';
}

time_t DPCommonUtils::GetISO8601TmSec(const std::string& text)
{
    if (text.find('T') == std::string::npos) {
        return atoi(text.c_str());
    }
    const bool extended = text.find(':') != std::string::npos;
    const size_t fieldsLen = extended ? 19 : 15;
    struct tm tmv;
    memset(&tmv, 0, sizeof(tmv));
    strptime(text.substr(0, fieldsLen).c_str(), extended ? "%Y-%m-%dT%H:%M:%S" : "%Y%m%dT%H%M%S",
             &tmv);
    const size_t zone = fieldsLen < text.size() ? text.find_first_of("Z+-", fieldsLen)
                                                : std::string::npos;
    if (zone == std::string::npos) {
        return mktime(&tmv);  // local time
    }
    const char sign = text[zone];
    if (sign != 'Z') {
        struct tm off;
        memset(&off, 0, sizeof(off));
        strptime(text.c_str() + zone + 1, extended ? "%H:%M" : "%H%M", &off);
        const int dir = sign == '+' ? -1 : 1;
        tmv.tm_hour += dir * off.tm_hour;
        tmv.tm_min += dir * off.tm_min;
    }
    return timegm(&tmv);
}

bool DPCommonUtils::SafeSleep(int seconds, const std::function<bool()>& stop)
{
    if (seconds < 1) {
        return false;
    }
    for (int step = 0;;) {
        const bool stopped = stop();  // an empty function throws std::bad_function_call
        OWClock::SleepSec(1);
        ++step;
        if (stopped || step >= seconds) {
            return stopped;
        }
    }
}

std::string DPCommonUtils::GetResoWidthStr(const std::string& reso)
{
    const size_t x = reso.find('x');
    return (x == std::string::npos || x == 0) ? "" : reso.substr(0, x);
}

int DPCommonUtils::GetResoWidth(const std::string& reso)
{
    const std::string width = GetResoWidthStr(reso);
    return width.empty() ? -1 : atoi(width.c_str());
}

std::string DPCommonUtils::GetResoHeightStr(const std::string& reso)
{
    const size_t x = reso.find('x');
    return (x == std::string::npos || x + 1 == reso.size()) ? "" : reso.substr(x + 1);
}

int DPCommonUtils::GetResoHeight(const std::string& reso)
{
    const std::string height = GetResoHeightStr(reso);
    return height.empty() ? -1 : atoi(height.c_str());
}

int DPCommonUtils::GetVendorModel(const std::string& key, std::string& vendor, std::string& model)
{
    if (key.empty() || key[0] != '[') {
        return -1;
    }
    const size_t star = key.find('*');
    const size_t close = key.find(']');
    if (star == std::string::npos || close == std::string::npos || star > close) {
        return -1;
    }
    vendor = key.substr(1, star - 1);
    model = key.substr(star + 1, close - star - 1);
    return 0;
}

std::string DPCommonUtils::GetOWTimeZoneTZDB()
{
    VBASE_SZHASH* table = VBASESzHashAlloc(1024);
    if (!table) {
        return "";
    }
    char zone[256] = "";
    int index = 0;
    std::string result;
    if (KORVZoneGet(zone, sizeof(zone), &index) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_OW_UTILS, LOG_LEVEL_NOTICE, "Failed to get time zone.\n");
    } else if (KORVZoneGetInfo(zone, &table) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_OW_UTILS, LOG_LEVEL_NOTICE, "Failed to get time zone info.\n");
    } else {
        const char* name = VBASESzHashGetValue(table, "nameInTZDB");
        if (name) {
            result = name;
        }
    }
    VBASESzHashFree(table);
    return result;
}

std::string DPCommonUtils::GetKorvCamTimeZoneByNAS()
{
    const std::string zone = GetOWTimeZoneTZDB();
    return zone == "Canada/Pacific" ? "US/Pacific" : zone;
}

bool DPCommonUtils::IsAllDigit(const std::string& text)
{
    for (char c : text) {
        if (!OWIsDigit(c)) {
            return false;
        }
    }
    return true;
}

bool DPCommonUtils::OWIsDigit(char c) { return c >= '0' && c <= '9'; }
