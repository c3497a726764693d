// AXISAPI_V5: digital outputs, normal states of the I/O ports, the door relay, the light and
// the speed-dry function.
#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"

namespace {

const char* const kOutputCgi = "/axis-cgi/io/output.cgi?action=";

// The camera's text of a normal state: 0 "closed", 1 "open", else none (port left alone).
std::string NormalStateText(int state)
{
    return state == 0 ? "closed" : state == 1 ? "open" : "";
}

int DOStateTextToValue(const std::string& text)
{
    return text == "0" ? 0 : text == "1" ? 1 : -1;
}

}  // namespace

int AXISAPI_V5::TriggerDO(int output, bool blOn)
{
    return SendHttpGetPassiveAuth(kOutputCgi + std::to_string(output + 1) + ":" + (blOn ? "/" : "\\"), 10);
}

int AXISAPI_V5::ControlDoor(int door, int action, int option)
{
    std::string req = kOutputCgi + std::to_string(door) + ":";
    if (action == 1) {
        req += "/";
    } else if (action == 0) {
        req += "\\";
    } else if (action == 2) {
        req += "/" + std::to_string(static_cast<int64_t>(option) * 1000) + "\\";
    }
    return SendHttpGetPassiveAuth(req, 10);
}

int AXISAPI_V5::ControlLight(int mode)
{
    const int ret = SendHttpGetPassiveAuth(std::string("/axis-cgi/io/lightcontrol.cgi?action=L1:") +
                                               (mode != 0 ? "100" : "0"),
                                           10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Control LED failed, errno = %d\n", ret);
    }
    return ret;
}

int AXISAPI_V5::TriggerSpeedDry()
{
    int ret = 0;
    if (m_DevCap.IsApiSpecified("SPEED_DRY_V2")) {
        ret = SendHttpPostPassiveAuth("/axis-cgi/clearviewcontrol.cgi?{\"apiVersion\": \"1.0\", \"context\": "
                                      "\"lvc_context\", \"method\": \"start\", \"params\": {\"id\": 0}}");
    } else {
        ret = SendHttpGetPassiveAuth("axis-cgi/com/ptz.cgi?auxiliary=speeddry", 30);
    }
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Speed Dry failed, errno = %d\n", ret);
    }
    return ret;
}

int AXISAPI_V5::SetDINormalState(const std::map<int, int>& states)
{
    const int doorbells = m_DevCap.GetDoorbellCnt();
    vapix::ParamMap params;
    for (const auto& kv : states) {
        params["root.IOPort.I" + std::to_string(kv.first + doorbells) + ".Input.Trig"];
    }
    if (params.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::set<std::string> listed;
    int ret = vapix::GetParams(*this, "IOPort", params, false, &listed);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    bool changed = false;
    for (const auto& kv : states) {
        const std::string key = "root.IOPort.I" + std::to_string(kv.first + doorbells) + ".Input.Trig";
        const std::string wanted = NormalStateText(kv.second);
        if (!wanted.empty() && listed.count(key) && params[key] != wanted) {
            params[key] = wanted;
            changed = true;
        }
    }
    return changed ? vapix::SetParams(*this, vapix::ListedOnly(params, listed)) : 0;
}

int AXISAPI_V5::SetDONormalState(const std::map<int, int>& states)
{
    if (m_DevCap.IsBypassSetting()) {
        return 0;
    }
    const int offset = m_DevCap.GetDICnt() + m_DevCap.GetDoorbellCnt();
    vapix::ParamMap params;
    for (const auto& kv : states) {
        const std::string port = "root.IOPort.I" + std::to_string(kv.first + offset);
        params[port + ".Direction"];
        params[port + ".Output.Active"];
    }
    std::set<std::string> listed;
    int ret = vapix::GetParams(*this, "IOPort", params, false, &listed);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    bool changed = false;
    for (const auto& kv : states) {
        const std::string port = "root.IOPort.I" + std::to_string(kv.first + offset);
        const std::string wanted = NormalStateText(kv.second);
        if (params[port + ".Direction"] == "output" && !wanted.empty() && listed.count(port + ".Output.Active") &&
            params[port + ".Output.Active"] != wanted) {
            params[port + ".Output.Active"] = wanted;
            changed = true;
        }
    }
    return changed ? vapix::SetParams(*this, vapix::ListedOnly(params, listed)) : 0;
}

int AXISAPI_V5::GetDOCurrentState(std::map<int, int>& states)
{
    std::string numbers;
    std::map<std::string, std::string> values;
    for (const auto& kv : states) {
        numbers += (numbers.empty() ? "" : ",") + std::to_string(kv.first + 1);
        values["output" + std::to_string(kv.first + 1)] = "";
    }
    const int ret = GetParamsByPath("/axis-cgi/io/output.cgi?check=" + numbers, values, false, 10, false, "\n", true,
                                    8192);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    for (auto& kv : states) {
        kv.second = DOStateTextToValue(values["output" + std::to_string(kv.first + 1)]);
    }
    return 0;
}
