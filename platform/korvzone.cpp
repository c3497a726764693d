#include "korvzone.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "owpaths.h"

namespace {

bool IsZoneName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name[0] == '/' || name.find("..") != std::string::npos) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '/' || c == '_' || c == '-' || c == '+';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string ZoneFromTimezoneFile()
{
    std::ifstream in(OWPaths::Resolve("/etc/timezone"));
    std::string line;
    if (!in || !std::getline(in, line)) {
        return "";
    }
    const size_t first = line.find_first_not_of(" \t\r\n");
    const size_t last = line.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

std::string ZoneFromLocaltimeLink()
{
    char target[1024];
    const ssize_t n = readlink(OWPaths::Resolve("/etc/localtime").c_str(), target, sizeof(target) - 1);
    if (n <= 0) {
        return "";
    }
    const std::string link(target, static_cast<size_t>(n));
    static const char kMark[] = "zoneinfo/";
    const size_t at = link.rfind(kMark);
    return at == std::string::npos ? "" : link.substr(at + sizeof(kMark) - 1);
}

// The POSIX TZ text that ends a TZif file of version 2 or later ("\n<TZ>\n"); "" without one.
std::string PosixTzOfZone(const std::string& zone)
{
    std::ifstream in(OWPaths::Resolve("/usr/share/zoneinfo/" + zone), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 6 || data.compare(0, 4, "TZif") != 0 || data[4] < '2' || data.back() != '\n') {
        return "";
    }
    const size_t open = data.rfind('\n', data.size() - 2);
    return open == std::string::npos ? "" : data.substr(open + 1, data.size() - open - 2);
}

}  // namespace

int KORVZoneGet(char* buf, int size, int* index)
{
    if (!buf || size < 1) {
        return -1;
    }
    std::string zone = ZoneFromTimezoneFile();
    if (!IsZoneName(zone)) {
        zone = ZoneFromLocaltimeLink();
    }
    if (!IsZoneName(zone) || zone.size() >= static_cast<size_t>(size)) {
        return -1;
    }
    memcpy(buf, zone.c_str(), zone.size() + 1);
    if (index) {
        *index = 0;
    }
    return 0;
}

int KORVZoneGetInfo(const char* zone, VBASE_SZHASH** table)
{
    if (!zone || !table || !*table || !IsZoneName(zone)) {
        return -1;
    }
    if (VBASESzHashSetValue(*table, "name", zone) < 0 ||
        VBASESzHashSetValue(*table, "nameInTZDB", zone) < 0) {
        return -1;
    }
    const std::string posix = PosixTzOfZone(zone);
    if (!posix.empty() && VBASESzHashSetValue(*table, "POSIX_TZ", posix.c_str()) < 0) {
        return -1;
    }
    return 0;
}
