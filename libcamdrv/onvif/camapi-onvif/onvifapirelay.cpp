// Digital outputs (ONVIF relay outputs) and restart. Relay requests go to the device I/O
// service first and to the device service when the camera has no device I/O service or the
// request fails there; the reboot goes to the device service.
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"

namespace {

// The device I/O form of a relay request, then the device service form. Returns 0 when one
// of them succeeds, else the first result (`blFirstResult`) or the device service's.
template <typename IoSend, typename DevSend>
int RelayFallBack(OnvifDeviceIoService& io, IoSend ioSend, DevSend devSend, const char* ioFailMsg,
                  const char* devFailMsg, bool blFirstResult)
{
    int first = RET_ONVIFSOAP_NO_SENDER;
    if (io.IsSupported()) {
        first = ioSend();
        if (first == RET_ONVIFSOAP_SUCCESS) {
            return first;
        }
        DRVLOG(LOG_LEVEL_INFO, ioFailMsg, first);
    }
    const int second = devSend();
    if (second == RET_ONVIFSOAP_SUCCESS) {
        return second;
    }
    DRVLOG(LOG_LEVEL_INFO, devFailMsg, blFirstResult ? first : second);
    return blFirstResult ? first : second;
}

}  // namespace

int ONVIFAPI::GetDOVec(std::vector<OVF_DEVIO_RELAY_OUTPUT>& relays)
{
    return RelayFallBack(
        m_DeviceIoService, [&] { return m_DeviceIoService.GetRelayOutputs(relays); },
        [&] { return m_DeviceService.GetRelayOutputs(relays); },
        "<GetRelayOutputs> by DeviceIO service failed. [%d]\n", "<GetRelayOutputs> by Device service failed. [%d]\n",
        true);
}

int ONVIFAPI::SetDOSettings(OVF_DEVIO_RELAY_OUTPUT& relay)
{
    return RelayFallBack(
        m_DeviceIoService, [&] { return m_DeviceIoService.SetRelayOutputSettings(relay); },
        [&] { return m_DeviceService.SetRelayOutputSettings(relay); },
        "<SetRelayOutputSettings> by DeviceIO service failed. [%d]\n",
        "<SetRelayOutputSettings> by Device service failed. [%d]\n", false);
}

int ONVIFAPI::SetDOState(const std::string& relayToken, const std::string& state)
{
    return RelayFallBack(
        m_DeviceIoService, [&] { return m_DeviceIoService.SetRelayOutputState(relayToken, state); },
        [&] { return m_DeviceService.SetRelayOutputState(relayToken, state); },
        "<SetRelayOutputState> by DeviceIO service failed. [%d]\n", "<SetRelayOutputs> by Device service failed. [%d]\n",
        true);
}

// Changing the idle state would move the relay's contact (a door strike, a siren) twice: the
// camera is asked to take the settings it already has, which shows whether it takes settings
// at all and changes nothing.
bool ONVIFAPI::IsDOConfigurable(const OVF_DEVIO_RELAY_OUTPUT& relay)
{
    OVF_DEVIO_RELAY_OUTPUT same = relay;
    const int ret = SetDOSettings(same);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Set digital output settings failed. [%d]\n", ret);
        return false;
    }
    return true;
}

int ONVIFAPI::TriggerDO(int output, bool blOn)
{
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    int ret = GetDOVec(relays);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get digital output vector failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (static_cast<size_t>(static_cast<unsigned>(output)) >= relays.size()) {
        DRVLOG(LOG_LEVEL_INFO, "No corresponding digital output. DoNumber[%d] TrigPort[%d]\n",
               static_cast<int>(relays.size()), output);
        return RET_CAMAPI_INVALID_PARAM;
    }
    ret = SetDOState(relays[static_cast<size_t>(output)].strToken, blOn ? "active" : "inactive");
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Set digital output state failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::GetDONormalState(std::map<int, int>& states)
{
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    const int ret = GetDOVec(relays);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get digital output failed. [%d]\n", ret);
        return RET_CAMAPI_FAIL;
    }
    for (size_t i = 0; i < relays.size(); ++i) {
        if (relays[i].strIdleState == "open") {
            states[static_cast<int>(i)] = 0;
        } else if (relays[i].strIdleState == "closed") {
            states[static_cast<int>(i)] = 1;
        }
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::SetDONormalState(const std::map<int, int>& states)
{
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    int ret = GetDOVec(relays);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetRelayOutputs> failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    for (size_t i = 0; i < relays.size(); ++i) {
        const auto wanted = states.find(static_cast<int>(i));
        if (wanted == states.end()) {
            continue;
        }
        if (wanted->second != 0 && wanted->second != 1) {
            DRVLOG(LOG_LEVEL_INFO, "Unknown IO state [%d].\n", wanted->second);
            return RET_CAMAPI_INVALID_PARAM;
        }
        OVF_DEVIO_RELAY_OUTPUT relay = relays[i];
        relay.strMode = "Bistable";
        relay.strIdleState = wanted->second == 0 ? "open" : "closed";
        if (relay.strMode == relays[i].strMode && relay.strIdleState == relays[i].strIdleState) {
            continue;
        }
        ret = SetDOSettings(relay);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Set digital output settings failed. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::RestartCam()
{
    const int ret = m_DeviceService.RestartCam();
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to reboot camera. [%d]\n", ret);
    }
    return ConvOnvifRetCode(ret);
}
