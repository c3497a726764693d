// DAHUAAPI: the capability report's guard. The report switches the focus mode and steps the
// streams through their settings; the Encode and VideoInFocus tables are read before it runs and
// the keys that differ afterwards are written back in one request, then the camera is given its
// activate time.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

namespace {

const char* const kReportTables[] = {"Encode", "VideoInFocus"};
// Room for the Encode table of a camera with several channels.
const int kTableBufSize = 65536;
// The activate time the report gives a camera whose capability names none.
const int kDefaultActivateSec = 5;

// The "table.<T>..." lines of a reply, keyed without "table.".
void ParseTable(const std::string& reply, const std::string& table, std::map<std::string, std::string>& out)
{
    const std::string prefix = "table." + table;
    for (std::string line : String2StrVector(reply, "\n")) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        const char after = line.size() > prefix.size() ? line[prefix.size()] : '\0';
        if (eq != std::string::npos && line.compare(0, prefix.size(), prefix) == 0 && (after == '[' || after == '.')) {
            out[line.substr(6, eq - 6)] = line.substr(eq + 1);
        }
    }
}

}  // namespace

int DAHUAAPI::ReadReportTables(std::map<std::string, std::string>& saved)
{
    saved.clear();
    int result = 0;
    for (const char* table : kReportTables) {
        std::string reply;
        const int ret = SendDahuaHttpGet(std::string("/cgi-bin/configManager.cgi?action=getConfig&name=") + table,
                                         reply, 30, kTableBufSize, true, DPNet::HTTP_VER_DEF, "", "", true);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get [%s] before the report. [%d]\n", table, ret);
            // The report always steps the streams: without their settings nothing could put them
            // back. (A camera without a motorised lens has no focus table.)
            if (result == 0 && table == kReportTables[0]) {
                result = ret;
            }
            continue;
        }
        ParseTable(reply, table, saved);
    }
    return result;
}

int DAHUAAPI::RestoreReportTables(const std::map<std::string, std::string>& saved)
{
    if (saved.empty()) {
        return 0;
    }
    std::map<std::string, std::string> now;
    ReadReportTables(now);
    std::map<std::string, std::string> changes;
    for (const auto& kv : saved) {
        auto it = now.find(kv.first);
        // A key that cannot be read now is written back as it was.
        SetMapParamIfUnequal(changes, kv.first, it == now.end() ? std::string() : it->second, kv.second);
    }
    if (changes.empty()) {
        return 0;
    }
    // A second try: a camera left at the probing settings would record at 1 fps.
    int ret = WriteConfigChanges(changes, 30);
    if (ret != 0) {
        ret = WriteConfigChanges(changes, 30);
    }
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to restore the settings the report changed. [%d]\n", ret);
        return ret;
    }
    const int activate = m_DevCap.GetActivateTime();
    kit::WaitAfterChange(activate > 0 ? activate : kDefaultActivateSec)();
    return 0;
}
