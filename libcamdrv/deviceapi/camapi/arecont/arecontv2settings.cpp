// Arecont motion, tamper detection, audio, camera parameters and time synchronisation.
#include <ctime>

#include "deviceapi/camapi/arecont/arecontv2api.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const char kArecontV2SetLog[] = "camapi-arecont-v2";
const char kArecontV2NasNtp[] = "Ostwatch Suite";

const kit::ValueMap kArecontV2Freq{{0, "auto"}, {1, "50"}, {2, "60"}};
const kit::ValueMap kArecontV2DayNight{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};
const kit::ValueMap kArecontV2Rotate{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
const kit::ValueMap kArecontV2OsdCorner{{2, "osdtopleft"}, {3, "osdtopright"}, {4, "osdbotleft"}, {5, "osdbotright"}};

std::string ArecontV2OsdContent(uint32_t items)
{
    const bool blDate = (items & 0x2) != 0;
    const bool blText = (items & 0x4) != 0;
    return blDate && blText ? "name_date" : blDate ? "date_time" : blText ? "camera_name" : "";
}

// Puts the wanted values into the batch: true when any differed.
bool ArecontV2Want(std::map<std::string, std::string>& batch, const std::map<std::string, std::string>& wanted)
{
    bool blChanged = false;
    for (const auto& kv : wanted) {
        std::string& current = batch[kv.first];
        if (current != kv.second) {
            current = kv.second;
            blChanged = true;
        }
    }
    return blChanged;
}

}  // namespace

int ARECONTAPI_V2::SetMotion(int /*unused*/)
{
    std::map<std::string, std::string> batch{{"motiondetect", ""}};
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get motion params. [%d]\n", ret);
        return ret;
    }
    if (batch["motiondetect"] == "on") {
        return 0;
    }
    ret = SetParams({{"motiondetect", "on"}}, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set motion params. [%d]\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::SetTamperingDet()
{
    std::map<std::string, std::string> batch{{"en_od", ""}};
    std::map<std::string, std::string> wanted{{"en_od", "on"}};
    for (int day = 1; day <= 7; ++day) {
        const std::string d = "od_d" + std::to_string(day);
        wanted[d + "shr"] = "0";
        wanted[d + "smin"] = "0";
        wanted[d + "ehr"] = "23";
        wanted[d + "emin"] = "59";
    }
    for (const auto& kv : wanted) {
        batch[kv.first] = "";
    }
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get tampering params. [%d]\n", ret);
        return ret;
    }
    if (!ArecontV2Want(batch, wanted)) {
        return 0;
    }
    ret = SetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set tampering params. [%d]\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    const auto size = params.find(4);
    if (sens == params.end() && size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> batch{{"mddetail", ""}, {"mdsensitivity", ""}};
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get motion params. [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> wanted;
    if (sens != params.end() && !sens->second.empty()) {
        wanted["mdsensitivity"] = sens->second;
    }
    if (size != params.end() && !size->second.empty()) {
        wanted["mddetail"] = std::to_string(TextToInt(size->second) * 225 / 100);
    }
    if (!ArecontV2Want(batch, wanted)) {
        return 0;
    }
    ret = SetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set motion params. [%d]\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::SetAudio(int /*unused*/)
{
    std::map<std::string, std::string> batch{{"audio_codec", ""}, {"en_audioout", ""}};
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get audio params. [%d]\n", ret);
        return ret;
    }
    if (!ArecontV2Want(batch, {{"audio_codec", "ulaw"}, {"en_audioout", "on"}})) {
        return 0;
    }
    ret = SetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set audio params. [%d]\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::SetCamParam(DevParamProfile& profile)
{
    int ret = SetCamParamNtp(profile);
    if (ret == 0) {
        ret = SetCamParamOsd(profile);
    }
    if (ret == 0) {
        ret = SetCamParamImg(profile);
    }
    return ret;
}

int ARECONTAPI_V2::SetCamParamNtp(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_NTP_SERVER)) {
        return 0;
    }
    std::map<std::string, std::string> batch{{"system.datetime.mode", ""},
                                             {"system.datetime.ntp.manual.address", ""},
                                             {"system.datetime.ntp.mode", ""}};
    int ret = GetParams(batch, true);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get ntp params. [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> wanted;
    if (profile.NtpServer == "disable") {
        wanted["system.datetime.mode"] = "manual";
    } else {
        const std::string server = GetCamParamNtpServer(profile.NtpServer);
        if (server.empty() && profile.NtpServer == kArecontV2NasNtp) {
            // This NAS has no address the camera can reach: nothing is switched to NTP.
            DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set ntp params. [%d]\n", RET_CAMAPI_FAIL);
            return RET_CAMAPI_FAIL;
        }
        wanted["system.datetime.mode"] = "ntp";
        if (!server.empty()) {
            wanted["system.datetime.ntp.manual.address"] = server;
        }
        wanted["system.datetime.ntp.mode"] = "manual";
    }
    if (!ArecontV2Want(batch, wanted)) {
        return 0;
    }
    ret = SetParams(batch, true);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set ntp params. [%d]\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::SetCamParamOsd(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_OSD)) {
        return 0;
    }
    std::map<std::string, std::string> batch{
        {"osdbotleft", ""}, {"osdbotright", ""}, {"osdtopleft", ""}, {"osdtopright", ""}};
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get osd params. [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> wanted{
        {"osdbotleft", "off"}, {"osdbotright", "off"}, {"osdtopleft", "off"}, {"osdtopright", "off"}};
    const std::string corner = kArecontV2OsdCorner.ToCam(profile.OsdPosition);
    if (profile.OsdEnabled && !corner.empty()) {
        wanted[corner] = ArecontV2OsdContent(profile.OsdItems);
    }
    if (!ArecontV2Want(batch, wanted)) {
        return 0;
    }
    ret = SetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set osd params. [%d]\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::SetCamParamImg(const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    if (!(mask & (CAM_PARAM_ROTATION | CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE))) {
        return 0;
    }
    std::map<std::string, std::string> batch;
    std::map<std::string, std::string> wanted;
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        batch["freq"] = "";
        wanted["freq"] = kArecontV2Freq.ToCam(profile.ExposureControl);
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        batch["daynight"] = "";
        wanted["daynight"] = kArecontV2DayNight.ToCam(profile.ExposureMode);
    }
    if (mask & CAM_PARAM_ROTATION) {
        batch["rotate"] = "";
        wanted["rotate"] = kArecontV2Rotate.ToCam(profile.Rotation);
    }
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to get image params. [%d]\n", ret);
        return ret;
    }
    bool blChanged = ArecontV2Want(batch, wanted);
    if ((mask & CAM_PARAM_EXPOSURE_MODE) && profile.ExposureMode == 3) {
        // The schedule's hours are not read first: schedule mode always writes.
        batch["dn_shr"] = std::to_string(profile.ScheduleStartHour);
        batch["dn_smin"] = "0";
        batch["dn_ehr"] = std::to_string(profile.ScheduleEndHour);
        batch["dn_emin"] = "0";
        blChanged = true;
    }
    if (!blChanged) {
        return 0;
    }
    ret = SetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to set image params. [%d]\n", ret);
        return ret;
    }
    kit::WaitAfterChange(3)();
    return 0;
}

int ARECONTAPI_V2::ForceSyncTime(std::string& result)
{
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    const std::string server = GetCamParamNtpServer(std::string(kArecontV2NasNtp));
    if (server.empty()) {
        // This NAS has no address the camera can reach: nothing is switched to NTP.
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to force sync time. [%d]\n", RET_CAMAPI_FAIL);
        return RET_CAMAPI_FAIL;
    }
    const int ret = SetParams({{"system.datetime.mode", "ntp"},
                               {"system.datetime.ntp.manual.address", server},
                               {"system.datetime.ntp.mode", "manual"}},
                              true);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2SetLog, LOG_LEVEL_INFO, "Failed to force sync time. [%d]\n", ret);
        return ret;
    }
    kit::WaitAfterChange(3)();
    struct tm local {};
    localtime_r(&now, &local);
    char text[64];
    strftime(text, sizeof(text), "%Y/%m/%d %T", &local);
    result = text;
    return 0;
}
