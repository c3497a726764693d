// Truen motion detection, motion threshold, audio codec and camera parameters.
#include "deviceapi/camapi/truen/truenapi.h"
#include "deviceapi/camapi/truen/truenparams.h"
#include "deviceapi/camapi/truen/truenvalues.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kTruenDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char kTruenMotionRegion[] = "0000170F00000000000000000000000000000000000000000000000000000000";
const char kTruenMotionAllDay[] = "111111111111111111111111";
const char kTruenCamScheduleOff[] = "000000000000000000000000";
const char kTruenNasNtp[] = "Ostwatch Suite";

const kit::ValueMap kTruenNxpDayNight{{0, "1"}, {1, "2"}, {2, "3"}};
const kit::ValueMap kTruenSonyDayNight{{1, "0"}, {2, "1"}, {0, "2"}};

}  // namespace

int TruenAPI::SetMotion(int /*unused*/)
{
    std::map<std::string, std::string> cur{{"VID_MOTIONENABLE", ""}, {"VID_MOTIONREGION", ""}};
    for (const char* day : kTruenDays) {
        cur[std::string("ETC_MOTIONSCHE") + day] = "";
    }
    int ret = truen::ReadKeys(*this, cur);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> changes;
    truen::PutIfUnequal(changes, "VID_MOTIONENABLE", cur["VID_MOTIONENABLE"], "2");
    truen::PutIfUnequal(changes, "VID_MOTIONREGION", cur["VID_MOTIONREGION"], kTruenMotionRegion);
    if (!changes.empty()) {
        ret = truen::WriteKeys(*this, changes, 30);
        if (ret != 0) {
            return ret;
        }
        changes.clear();
        kit::WaitAfterChange(20)();
    }
    for (const char* day : kTruenDays) {
        const std::string key = std::string("ETC_MOTIONSCHE") + day;
        truen::PutIfUnequal(changes, key, cur[key], kTruenMotionAllDay);
    }
    if (!changes.empty()) {
        return truen::WriteKeys(*this, changes, 30);
    }
    return 0;
}

int TruenAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(it->second);
    std::string current;
    const int ret = truen::ReadKey(*this, "VID_MDTHRESHOLD", current);
    if (ret != 0 || sensitivity < 0) {
        return ret;
    }
    const std::string threshold = std::to_string(10 - (sensitivity + 1) / 10);
    if (threshold == current) {
        return 0;
    }
    return truen::WriteKey(*this, "VID_MDTHRESHOLD", threshold, 10);
}

int TruenAPI::SetAudio(int type)
{
    const std::string codec = truen::kAudioCodec.ToCam(type);
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string current;
    int ret = truen::ReadKey(*this, "AUD_ALGORITHM", current);
    if (ret != 0) {
        return ret;
    }
    if (current != codec) {
        ret = truen::WriteKey(*this, "AUD_ALGORITHM", codec, 30);
        if (ret != 0) {
            return ret;
        }
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int TruenAPI::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blNxp = m_DevCap.IsApiSpecified("TYPE_NXP");
    const std::string mirrorKey = blNxp ? "CAM_NXP_FLIP_HORIZON" : "CAM_SONY_MIRROR";
    const std::string flipKey = blNxp ? "CAM_NXP_FLIP_VERTICAL" : "CAM_SONY_FLIP";
    const std::string dnKey = blNxp ? "CAM_NXP_TDN_MODE" : "CAM_SONY_DN";
    const bool blPosition = profile.OsdPosition == 0 || profile.OsdPosition == 1;

    std::map<std::string, std::string> cur;
    if (mask & CAM_PARAM_NTP_SERVER) {
        cur["SYS_NTPENABLE"] = "";
        cur["SYS_NTPDOMAIN"] = "";
    }
    if (mask & CAM_PARAM_MIRROR) {
        cur[mirrorKey] = "";
    }
    if (mask & CAM_PARAM_FLIP) {
        cur[flipKey] = "";
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        cur[dnKey] = "";
    }
    if (mask & CAM_PARAM_OSD) {
        cur["VID_BURNINTIME"] = "";
        if (blPosition) {
            cur["VID_BURNINPOSITION"] = "";
        }
    }
    for (const char* day : kTruenDays) {
        cur[std::string("CAM_SCHE") + day] = "";
    }
    int ret = truen::ReadKeys(*this, cur);
    if (ret != 0) {
        return ret;
    }

    std::map<std::string, std::string> changes;
    if (mask & CAM_PARAM_NTP_SERVER) {
        if (profile.NtpServer == "disable") {
            truen::PutIfUnequal(changes, "SYS_NTPENABLE", cur["SYS_NTPENABLE"], "0");
        } else {
            const std::string server = GetCamParamNtpServer(profile);
            if (!server.empty()) {
                truen::PutIfUnequal(changes, "SYS_NTPENABLE", cur["SYS_NTPENABLE"], "1");
                truen::PutIfUnequal(changes, "SYS_NTPDOMAIN", cur["SYS_NTPDOMAIN"], server);
            } else if (profile.NtpServer == kTruenNasNtp) {
                // This NAS has no address the camera can reach: nothing is switched to it.
                return RET_CAMAPI_FAIL;
            }
        }
        if (!changes.empty()) {
            ret = truen::WriteKeys(*this, changes, 10);
            if (ret != 0) {
                return ret;
            }
            changes.clear();
        }
    }

    if (mask & CAM_PARAM_MIRROR) {
        truen::PutIfUnequal(changes, mirrorKey, cur[mirrorKey], Bool2String(profile.Mirror, false));
    }
    if (mask & CAM_PARAM_FLIP) {
        truen::PutIfUnequal(changes, flipKey, cur[flipKey], Bool2String(profile.Flip, false));
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        const std::string dn = (blNxp ? kTruenNxpDayNight : kTruenSonyDayNight).ToCam(profile.ExposureMode);
        truen::PutIfUnequal(changes, dnKey, cur[dnKey], dn);
    }
    for (const char* day : kTruenDays) {
        const std::string key = std::string("CAM_SCHE") + day;
        truen::PutIfUnequal(changes, key, cur[key], kTruenCamScheduleOff);
    }
    if (!changes.empty()) {
        ret = truen::WriteKeys(*this, changes, 10);
        if (ret != 0) {
            return ret;
        }
        changes.clear();
    }

    if (mask & CAM_PARAM_OSD) {
        truen::PutIfUnequal(changes, "VID_BURNINTIME", cur["VID_BURNINTIME"], Bool2String(profile.OsdEnabled, false));
        if (blPosition) {
            truen::PutIfUnequal(changes, "VID_BURNINPOSITION", cur["VID_BURNINPOSITION"],
                                profile.OsdPosition == 0 ? "1" : "0");
        }
        if (!changes.empty()) {
            return truen::WriteKeys(*this, changes, 10);
        }
    }
    return 0;
}
