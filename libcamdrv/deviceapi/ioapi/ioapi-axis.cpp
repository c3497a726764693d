// AXISAPI_IO: ports of AXIS I/O modules over the port CGI and the parameter CGI.
#include "deviceapi/ioapi/ioapi-axis.h"


#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/factory/driverregistry.h"

#define IOLOG(level, ...) DRVLOG_AS("deviceapi/ioapi/ioapi-axis.cpp", level, __VA_ARGS__)

OW_DRIVER(axisio, AXISAPI_IO, NewTlsForm);

namespace {

const int kTimeout = 10;

// The module's text of a normal state: "closed" 0, "open" 1, anything else -1.
int NormalStateValue(const std::string& text)
{
    return text == "closed" ? 0 : text == "open" ? 1 : -1;
}

std::string PortGroup(int index)
{
    return "IOPort.I" + std::to_string(index);
}

// Reads the state of the caller's ports from the port CGI ("check" or "checkactive") and maps
// each "port<n>" text; the caller's map stays as it was when the read fails.
int ReadPortStates(DeviceAPI& api, const char* query, const std::map<std::string, int>& texts,
                   std::map<int, int>& states)
{
    std::string numbers;
    std::map<std::string, std::string> values;
    for (const auto& kv : states) {
        numbers += (numbers.empty() ? "" : ",") + std::to_string(kv.first + 1);
        values["port" + std::to_string(kv.first + 1)] = "";
    }
    const int ret = api.GetParamsByPath(std::string("/axis-cgi/io/port.cgi?") + query + "=" + numbers, values, false,
                                        kTimeout, false, "\n", true, 8192);
    if (ret != 0) {
        IOLOG(LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    for (auto& kv : states) {
        const auto found = texts.find(values["port" + std::to_string(kv.first + 1)]);
        kv.second = found == texts.end() ? -1 : found->second;
    }
    return 0;
}

}  // namespace

AXISAPI_IO::AXISAPI_IO(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, DeviceCap& cap, bool blOverSsl)
    : AXISAPI_V5(host, port, user, password, channel, cap, blOverSsl)
{
}

AXISAPI_IO::~AXISAPI_IO() = default;

int AXISAPI_IO::SetStmProfile(STM_PROFILE&) { return RET_CAMAPI_NOT_SUPPORT; }
int AXISAPI_IO::GetLivePathPort(std::string&, int&) { return RET_CAMAPI_NOT_SUPPORT; }
int AXISAPI_IO::GetMobilePathPort(std::string&, int&) { return RET_CAMAPI_NOT_SUPPORT; }
int AXISAPI_IO::GetShotPathPort(std::string&, int&, int&, int) { return RET_CAMAPI_NOT_SUPPORT; }
int AXISAPI_IO::SetDONormalState(const std::map<int, int>&) { return RET_CAMAPI_NOT_SUPPORT; }

int AXISAPI_IO::GetPathPort(std::string& path, int& port)
{
    path = "axis-media/media.amp?videocodec=h264";
    return vapix::GetRtspPortParam(*this, port);
}

// The module's outputs are addressed by the index the recorder passes, not after the inputs.
int AXISAPI_IO::TriggerDO(int output, bool blOn) { return AXISAPI_V5::TriggerDO(output, blOn); }

int AXISAPI_IO::GetDOCurrentState(std::map<int, int>& states)
{
    return ReadPortStates(*this, "check", {{"0", 0}, {"1", 1}}, states);
}

int AXISAPI_IO::GetDIActiveState(std::map<int, int>& states)
{
    return ReadPortStates(*this, "checkactive", {{"inactive", 0}, {"active", 1}}, states);
}

// Directions follow from the position (inputs first), not from the module's ".Direction". When
// the module cannot be read every normal state is -1 and the read's code is returned.
int AXISAPI_IO::GetIOSetting(std::map<int, std::pair<int, int>>& settings)
{
    const int inputs = m_DevCap.GetDICnt();
    const int count = inputs + m_DevCap.GetDOCnt();
    vapix::ParamMap params;
    for (int i = 0; i < count; ++i) {
        params["root." + PortGroup(i) + ".Input.Trig"];
        params["root." + PortGroup(i) + ".Output.Active"];
    }
    const int ret = count > 0 ? vapix::GetParams(*this, "IOPort", params) : 0;
    if (ret != 0) {
        IOLOG(LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        for (auto& kv : params) {
            kv.second.clear();
        }
    }
    for (int i = 0; i < count; ++i) {
        const bool blInput = i < inputs;
        const std::string& text = params["root." + PortGroup(i) + (blInput ? ".Input.Trig" : ".Output.Active")];
        settings[i] = std::make_pair(blInput ? 0 : 1, NormalStateValue(text));
    }
    return ret;
}

int AXISAPI_IO::SetIOSetting(const std::map<int, std::pair<int, int>>& settings)
{
    vapix::ParamMap params;
    for (const auto& kv : settings) {
        const std::string group = PortGroup(kv.first);
        const bool blOutput = kv.second.first != 0;
        params[group + ".Direction"] = blOutput ? "output" : "input";
        params[group + (blOutput ? ".Output.Active" : ".Input.Trig")] = kv.second.second != 0 ? "open" : "closed";
    }
    return vapix::SetParams(*this, params);
}
