// Edimax VP driver: the recorder's camera parameters (time server, mirror, flip, overlay,
// power frequency, day/night).
#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "deviceapi/camapi/edimax/edimaxvplog.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"

namespace {
const int kVpImageSourcePauseSec = 15;
const int kVpFrequencyPauseSec = 20;
const int kVpRestartTimeoutSec = 30;
const char kVpOwnNtp[] = "Ostwatch Suite";

void VpCamPause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}
}  // namespace

std::string EDIMAXAPI_VP::GetExpoCtrlText(int frequency)
{
    const bool blV2 = m_DevCap.IsApiSpecified("EXPO_CTRL_V2");
    if (frequency == 1) {
        return blV2 ? "2" : "1";
    }
    if (frequency == 2) {
        return blV2 ? "1" : "0";
    }
    return "";
}

std::string EDIMAXAPI_VP::GetExpoModeText(int mode)
{
    const bool blV2 = m_DevCap.IsApiSpecified("EXP_MODE_V2");
    switch (mode) {
    case 0: return "auto";
    case 1: return blV2 ? "on" : "off";
    case 2: return blV2 ? "off" : "on";
    case 3: return "schedule";
    default: return "";
    }
}

int EDIMAXAPI_VP::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    if ((mask & CAM_PARAM_NTP_SERVER) && profile.NtpServer.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Codes outside the camera's tables are refused before anything is sent.
    if (((mask & CAM_PARAM_EXPOSURE_CONTROL) && GetExpoCtrlText(profile.ExposureControl).empty()) ||
        ((mask & CAM_PARAM_EXPOSURE_MODE) && GetExpoModeText(profile.ExposureMode).empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = 0;
    if ((mask & CAM_PARAM_NTP_SERVER) && (ret = SetNtpParams(profile)) != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set NTP parameters failed!\n");
        return ret;
    }
    if ((mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_OSD)) && (ret = SetImageParams(profile)) != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set image parameters failed!\n");
        return ret;
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) && (ret = SetExposureControl(profile)) != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set exposure mode failed!\n");
        return ret;
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) && (ret = SetExposureMode(profile)) != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set exposure mode failed!\n");
        return ret;
    }
    return 0;
}

int EDIMAXAPI_VP::SetNtpParams(const DevParamProfile& profile)
{
    ParamMap server{{"Server", ""}};
    ParamMap time{{"SyncSource", ""}};
    int ret = GetParams("Time.NTP", server);
    if (ret == 0) {
        ret = GetParams("Time", time);
    }
    if (ret != 0) {
        return ret;
    }
    bool blSync = false;
    std::string wanted;
    if (profile.NtpServer == "disable") {
        blSync = AssignIfChanged(time["SyncSource"], "manually");
    } else {
        wanted = GetCamParamNtpServer(profile);
        if (profile.NtpServer == kVpOwnNtp && wanted.empty()) {
            // This recorder's address is unknown: nothing is switched to a server that is not there.
            return RET_CAMAPI_FAIL;
        }
        blSync = AssignIfChanged(time["SyncSource"], "NTP");
    }
    const bool blServer = !wanted.empty() && AssignIfChanged(server["Server"], wanted);
    if (blSync && (ret = SetParams("Time", time)) != 0) {
        return ret;
    }
    return blServer ? SetParams("Time.NTP", server) : 0;
}

int EDIMAXAPI_VP::SetImageParams(const DevParamProfile& profile)
{
    ParamMap params{{"Mirror", ""}, {"Flip", ""}, {"OverlayText", ""}, {"OverlayDate", ""}};
    int ret = GetParams("ImageSource.IO.Sensor", params);
    if (ret != 0) {
        return ret;
    }
    const uint32_t mask = profile.ParamMask;
    bool blMirrorFlip = false;
    if ((mask & CAM_PARAM_MIRROR) && !params["Mirror"].empty()) {
        blMirrorFlip |= AssignIfChanged(params["Mirror"], GetOnOffText(profile.Mirror));
    }
    if ((mask & CAM_PARAM_FLIP) && !params["Flip"].empty()) {
        blMirrorFlip |= AssignIfChanged(params["Flip"], GetOnOffText(profile.Flip));
    }
    bool blChanged = blMirrorFlip;
    if (mask & CAM_PARAM_OSD) {
        const bool blText = profile.OsdEnabled && (profile.OsdItems & 0x4);
        const bool blDate = profile.OsdEnabled && (profile.OsdItems & 0x2);
        blChanged |= AssignIfChanged(params["OverlayText"], GetOnOffText(blText));
        blChanged |= AssignIfChanged(params["OverlayDate"], GetOnOffText(blDate));
    }
    if (!blChanged) {
        return 0;
    }
    if ((ret = SetParams("ImageSource.IO.Sensor", params)) != 0) {
        return ret;
    }
    if (m_DevCap.IsApiSpecified("SLEEP_FOR_SET_IMGSRC")) {
        VpCamPause(kVpImageSourcePauseSec);
    }
    if (blMirrorFlip && !m_DevCap.IsApiSpecified("NO_MANUAL_RESTART")) {
        // The sensor takes a new orientation only after the camera restarts its streams.
        ret = kit::Get(*this, "/setup.cgi?startrestartall=1&waitav=7", kit::RequestOptions().Timeout(kVpRestartTimeoutSec));
        if (ret != 0) {
            return ret;
        }
        VpCamPause(m_DevCap.GetActivateTime());
    }
    return 0;
}

int EDIMAXAPI_VP::SetExposureControl(const DevParamProfile& profile)
{
    const int ret = kit::Get(*this, "/setup.cgi?setimagesource=" + GetExpoCtrlText(profile.ExposureControl) +
                                        "&language=ie&startrestartall=1");
    if (ret != 0) {
        return ret;
    }
    VpCamPause(kVpFrequencyPauseSec);
    return 0;
}

int EDIMAXAPI_VP::SetExposureMode(const DevParamProfile& profile)
{
    ParamMap params{{"Usage", ""}};
    const bool blSchedule = profile.ExposureMode == 3;
    if (blSchedule) {
        params["StartHr"];
        params["StartMin"];
        params["EndHr"];
        params["EndMin"];
    }
    int ret = GetParams("IRCUT", params);
    if (ret != 0) {
        return ret;
    }
    if (params["Usage"].empty()) {
        return 0;
    }
    bool blChanged = AssignIfChanged(params["Usage"], GetExpoModeText(profile.ExposureMode));
    if (blSchedule) {
        blChanged |= AssignIfChanged(params["StartHr"], std::to_string(profile.ScheduleStartHour));
        blChanged |= AssignIfChanged(params["StartMin"], "0");
        blChanged |= AssignIfChanged(params["EndHr"], std::to_string(profile.ScheduleEndHour));
        blChanged |= AssignIfChanged(params["EndMin"], "0");
    }
    return blChanged ? SetParams("IRCUT", params) : 0;
}
