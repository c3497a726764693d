// The fifth IQEYE generation: camera settings, time source, motion window 1, zoom and focus
// steps and the audio input.
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "iqeyeoid.h"
#include "iqeyev5api.h"
#include "iqeyev5paths.h"

namespace {

const kit::ValueMap kIqeyeV5Rotation{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
const kit::ValueMap kIqeyeV5PowerLine{{1, "50HZ"}, {2, "60HZ"}};
const kit::ValueMap kIqeyeV5Exposure{{0, "AUTO"}, {1, "FORCEDAY"}, {2, "FORCENIGHT"}, {3, "TIMER"}};
const char kIqeyeV5NasNtp[] = "Ostwatch Suite";

std::string IqeyeV5Hour(int hour)
{
    return (hour >= 0 && hour <= 9 ? "0" : "") + std::to_string(hour) + ":00";
}

// The time-source identifiers for the profile's NTP text: 0 with `oids` set; 3 for a server
// text holding "&"; 1 when the recorder is the server but has no address the camera reaches.
int IqeyeV5NtpWanted(DeviceAPI& api, const DevParamProfile& profile, std::map<std::string, std::string>& oids)
{
    if (profile.NtpServer == "disable") {
        oids["3.6.19.1"] = "none";
        return 0;
    }
    const std::string server = api.GetCamParamNtpServer(profile);
    if (server.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (server.empty()) {
        // No source switched and no empty server written.
        return profile.NtpServer == kIqeyeV5NasNtp ? RET_CAMAPI_FAIL : 0;
    }
    oids["3.6.19.1"] = "ntp";
    oids["3.6.19.2"] = server;
    return 0;
}

}  // namespace

int IQEYEAPI_V5::SetNTPParams(const DevParamProfile& profile)
{
    OidMap oids{{"3.6.19.1", ""}};
    if (profile.NtpServer != "disable") {
        oids["3.6.19.2"] = "";
    }
    iqeye::OidEdit edit(*this, iqeye::kGen5Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Get ntp Params failed. %d\n", ret);
        return ret;
    }
    ret = IqeyeV5NtpWanted(*this, profile, oids);
    if (ret != 0) {
        return ret;
    }
    ret = edit.Write(oids);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Set ntp Params failed. %d\n", ret);
    }
    return ret;
}

int IQEYEAPI_V5::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blNtpApart = IsApiSpecified("SET_NTP_INDEPENDENT");
    const int streams = m_DevCap.GetMultiStmCnt();
    OidMap oids;
    if (mask & 0x6) {
        oids["1.2.4"] = "";
    }
    if (mask & 0x8) {
        for (int i = 1; i <= streams; ++i) {
            oids["1.17.2.19.17." + std::to_string(i)] = "";
        }
    }
    if (mask & 0x40) {
        oids["1.2.9.1.8.1"] = "";
    }
    if (!blNtpApart && (mask & 0x1)) {
        oids["3.6.19.1"] = "";
        if (profile.NtpServer != "disable") {
            oids["3.6.19.2"] = "";
        }
    }
    if (mask & 0x10) {
        oids["1.2.12.1"] = "";
    }
    if (mask & 0x20) {
        oids["1.2.32.1"] = "";
        if (profile.ExposureMode == 3) {
            oids["1.2.32.3"] = "";
            oids["1.2.32.4"] = "";
        }
    }
    iqeye::OidEdit edit(*this, iqeye::kGen5Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    if (mask & 0x6) {
        const std::string& now = oids["1.2.4"];
        const bool blMirror = (mask & 0x2) ? profile.Mirror : (now == "180" || now == "horizontal");
        const bool blFlip = (mask & 0x4) ? profile.Flip : (now == "180" || now == "vertical");
        oids["1.2.4"] = blMirror ? (blFlip ? "180" : "horizontal") : (blFlip ? "vertical" : "none");
    }
    if (mask & 0x8) {
        for (int i = 1; i <= streams; ++i) {
            oids["1.17.2.19.17." + std::to_string(i)] = kIqeyeV5Rotation.ToCam(profile.Rotation);
        }
    }
    if (mask & 0x40) {
        oids["1.2.9.1.8.1"] = profile.OsdEnabled ? "enabled" : "disabled";
    }
    if (blNtpApart) {
        ret = SetNTPParams(profile);
        if (ret != 0) {
            DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "SetParams failed. %d\n", ret);
            return ret;
        }
    } else if (mask & 0x1) {
        ret = IqeyeV5NtpWanted(*this, profile, oids);
        if (ret != 0) {
            return ret;
        }
    }
    if (mask & 0x10) {
        oids["1.2.12.1"] = kIqeyeV5PowerLine.ToCam(profile.ExposureControl);
    }
    if (mask & 0x20) {
        oids["1.2.32.1"] = kIqeyeV5Exposure.ToCam(profile.ExposureMode);
        if (profile.ExposureMode == 3) {
            oids["1.2.32.3"] = IqeyeV5Hour(profile.ScheduleStartHour);
            oids["1.2.32.4"] = IqeyeV5Hour(profile.ScheduleEndHour);
        }
    }
    ret = edit.Write(oids);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "SetParams failed. %d\n", ret);
    }
    return ret;
}

bool IQEYEAPI_V5::IsMotionEnabled()
{
    return iqeye::IsMotionOn(*this, iqeye::kGen5Form, 4, "enabled");
}

int IQEYEAPI_V5::SetMotion(int)
{
    if (IsMotionEnabled()) {
        return 0;
    }
    OidMap oids{{"1.3.19", ""}, {"1.11.1.1.1", ""}, {"1.11.1.2.1", ""},
                {"1.11.1.3.1", ""}, {"1.11.1.4.1", ""}, {"1.11.1.7.1", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen5Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    oids["1.3.19"] = "enabled";
    if (oids["1.11.1.7.1"] != "enabled") {
        oids["1.11.1.1.1"] = "0";
        oids["1.11.1.2.1"] = "0";
        oids["1.11.1.3.1"] = m_strMDWidth.empty() ? "320" : m_strMDWidth;
        oids["1.11.1.4.1"] = m_strMDHeight.empty() ? "240" : m_strMDHeight;
        oids["1.11.1.7.1"] = "enabled";
    }
    ret = iqeye::SetAccepted(edit.Write(oids));
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Set parameter failed. %d\n", ret);
    }
    return ret;
}

int IQEYEAPI_V5::SetMDParam(const std::map<int, std::string>& params)
{
    int sensitivity = 0;
    int percentage = 0;
    if (!iqeye::MotionParams(params, sensitivity, percentage)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    OidMap oids{{"1.11.1.8.1", ""}, {"1.11.1.9.1", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen5Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    if (sensitivity >= 0) {
        oids["1.11.1.8.1"] = iqeye::MotionSensitivityValue(sensitivity);
    }
    if (percentage >= 0) {
        oids["1.11.1.9.1"] = std::to_string(percentage);
    }
    ret = iqeye::SetAccepted(edit.Write(oids));
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "SetParams failed. %d\n", ret);
    }
    return ret;
}

int IQEYEAPI_V5::LensPTZ(int cmd, int)
{
    const bool blFocusV2 = IsApiSpecified("FOCUS_KEY_V2");
    OidMap oids;
    switch (cmd) {
    case 34:
        oids = {{"1.19.4", "manual"}, {"1.20.4", "-150"}};
        break;
    case 35:
        oids = {{"1.19.4", "manual"}, {"1.20.4", "150"}};
        break;
    case 38:
        oids = blFocusV2 ? OidMap{{"1.19.4", "manual"}, {"1.20.5", "375"}} : OidMap{{"1.19.4", "manual"}, {"1.19.2", "2"}};
        break;
    case 39:
        oids = blFocusV2 ? OidMap{{"1.19.4", "manual"}, {"1.20.5", "-375"}}
                         : OidMap{{"1.19.4", "manual"}, {"1.19.2", "-2"}};
        break;
    case 40:
        oids = {{"1.19.4", "auto"}, {"1.19.3", "1"}};
        break;
    default:
        return RET_CAMAPI_INVALID_PARAM;
    }
    return iqeye::SetOids(*this, iqeye::kGen5Form, oids);
}

int IQEYEAPI_V5::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string value;
    int ret = iqeye::GetOid(*this, iqeye::kGen5Form, "1.9.5", value);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    if (value != "disabled") {
        return 0;
    }
    ret = iqeye::SetAccepted(iqeye::SetOids(*this, iqeye::kGen5Form, {{"1.9.5", "internal"}}));
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
    }
    return ret;
}
