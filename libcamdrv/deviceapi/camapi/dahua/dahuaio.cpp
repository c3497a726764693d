// DAHUAAPI: alarm outputs (the "AlarmOut" table and the alarm CGI's states) and the alarm
// inputs' Enable in the "Alarm" table.
#include <cerrno>
#include <cstdlib>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "utils/dputils.h"

namespace {

// The output states as one decimal number; false when the text holds none.
bool ReadStates(const std::string& text, unsigned long long& bits)
{
    const std::string t = Trim(text, " \t\r\n");
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    bits = std::strtoull(t.c_str(), nullptr, 10);
    return errno != ERANGE;
}

}  // namespace

int DAHUAAPI::TriggerDO(int output, bool blOn)
{
    return WriteConfigChanges({{"AlarmOut[" + std::to_string(output) + "].Mode", blOn ? "1" : "2"}}, 30);
}

int DAHUAAPI::GetDOCurrentState(std::map<int, int>& states)
{
    std::string result;
    const int ret = GetParam("/cgi-bin/alarm.cgi?action=getOutStates", "result", result, false, 30, "\n", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    unsigned long long bits = 0;
    if (!ReadStates(result, bits)) {
        // Without the states every output would read as off.
        DAHUALOG(LOG_LEVEL_INFO, "No output states in the reply.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (m_DevCap.IsApiSpecified("DO_VAL_V2")) {
        for (auto& kv : states) {
            kv.second = kv.first >= 0 && kv.first < 32 ? static_cast<int>((bits >> kv.first) & 1U) : 0;
        }
        return 0;
    }
    for (auto& kv : states) {
        kv.second = static_cast<int>(bits & 1U);
        bits >>= 1;
    }
    return 0;
}

int DAHUAAPI::SetAlarm()
{
    const int count = m_DevCap.GetDICnt();
    if (count < 1) {
        return 0;
    }
    std::map<std::string, std::string> read;
    for (int i = 0; i < count; ++i) {
        read["table.Alarm[" + std::to_string(i) + "].Enable"];
    }
    const std::string path = "/cgi-bin/configManager.cgi?action=getConfig&name=Alarm";
    int ret = m_DevCap.IsApiSpecified("NEW_GET_FUNC") ? GetParams(path, read, false, 30, true)
                                                      : GetParamsWithBufSize(path, read, 30, 40960);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    for (int i = 0; i < count; ++i) {
        const std::string key = "Alarm[" + std::to_string(i) + "].Enable";
        SetMapParamIfUnequal(changes, key, read["table." + key], "true");
    }
    ret = WriteConfigChanges(changes, 30);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}
