// The DE driver's digital inputs and outputs: port roles, outputs switched and read back from
// DIO_STATUS, the inputs' normal states in INVERT_DI.
#include <cstdlib>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"

namespace {

// Output k's place in the row of ports: after the inputs on cameras whose ports take either role.
int ActiDeDoOffset(const DeviceCap& cap, int output)
{
    return output + (cap.IsApiSpecified("CONFIGURABLE_IO_TYPE") ? cap.GetDICnt() : 0);
}

}  // namespace

int ACTiAPI_DE::SetAlarm()
{
    if (!m_DevCap.IsApiSpecified("CONFIGURABLE_IO_TYPE")) {
        return 0;
    }
    // The same key once per port, in port order.
    std::string target = std::string(actide::kSystemPath) + "?";
    const int di = m_DevCap.GetDICnt();
    const int total = di + m_DevCap.GetDOCnt();
    for (int port = 1; port <= total; ++port) {
        target += (port > 1 ? "&" : "") + std::string("DIO_PORT_CONFIG=") + std::to_string(port) +
                  (port <= di ? ",DI" : ",DO");
    }
    return actide::Command(*this, target);
}

int ACTiAPI_DE::TriggerDO(int output, bool blOn)
{
    const int port = ActiDeDoOffset(m_DevCap, output) + 1;
    return SetParam("encoder", "SET_DO", std::to_string(port) + (blOn ? ",1" : ",0"));
}

int ACTiAPI_DE::SetDINormalState(const std::map<int, int>& states)
{
    std::string value;
    int ret = actide::ReadKey(*this, actide::kSystemPath, "INVERT_DI", value);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get DI normal state failed. [%d]\n", ret);
        return ret;
    }
    std::vector<std::string> entries = actide::SplitFields(value);
    bool blChanged = false;
    for (const auto& kv : states) {
        if (kv.first < 0 || kv.first >= static_cast<int>(entries.size())) {
            continue;
        }
        const std::string wanted = kv.second != 0 ? "1" : "0";
        if (entries[kv.first] != wanted) {
            entries[kv.first] = wanted;
            blChanged = true;
        }
    }
    if (!blChanged) {
        return 0;
    }
    std::string joined;
    for (size_t i = 0; i < entries.size(); ++i) {
        joined += (i ? "," : "") + entries[i];
    }
    ret = SetParam("system", "INVERT_DI", joined);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Set DI State Failed. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::GetDOCurrentState(std::map<int, int>& states)
{
    const std::string path = m_DevCap.IsApiSpecified("DI_V2") ? actide::kEncoderPath : "/cgi-bin/cmd/mpeg4";
    std::string value;
    const int ret = actide::ReadKey(*this, path, "DIO_STATUS", value);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get DO Param Failed. [%d]\n", ret);
        return ret;
    }
    const uint32_t bits = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
    const bool blLow = m_DevCap.IsApiSpecified("DO_V2");
    for (auto& kv : states) {
        if (kv.first < 0) {
            continue;
        }
        const int offset = ActiDeDoOffset(m_DevCap, kv.first);
        const int byte = offset / 4;
        const int bit = offset % 4 + (blLow ? 0 : 4);
        kv.second = byte >= 4 ? 0 : static_cast<int>((bits >> (8 * byte + bit)) & 1u);
    }
    return 0;
}
