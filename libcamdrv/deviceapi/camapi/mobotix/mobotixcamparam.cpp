// MOBOTIX: camera parameters ("imagecontrol" and "exposure" sections) and audio.
#include <json/json.h>

#include <set>

#include "deviceapi/camapi/mobotix/mobotixapi.h"
#include "deviceapi/camapi/mobotix/mobotixlog.h"
#include "deviceapi/camapi/mobotix/mobotixsection.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace {

const kit::ValueMap kMxRotate{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
const kit::ValueMap kMxLineFreq{{5, "0"}, {1, "50"}, {2, "60"}};
const kit::ValueMap kMxIrCut{{0, "auto"}, {1, "ircut"}, {2, "irpass"}};
const kit::ValueMap kMxNightImprove{{1, "off"}, {2, "on"}};
const kit::ValueMap kMxDateFormat{{0, "0"}, {1, "4"}, {2, "2"}, {3, "1"}};
const int kMxOverlayTextBit = 0x4;
const char* const kMxSessionProfiles = "/api/json/config/camera/rtpserver/sessionprofiles";
const char* const kMxAudioFormType = "application/x-www-form-urlencoded";

bool MxChange(std::map<std::string, std::string>& section, const std::string& key, const std::string& wanted)
{
    std::string& current = section[key];
    if (current == wanted) {
        return false;
    }
    current = wanted;
    return true;
}

}  // namespace

std::string MOBOTIXAPI::GetRotateValue(int rotation)
{
    // A rotation outside the table is a single blank on multi-lens models.
    return IsMultiLens() ? kMxRotate.ToCam(rotation) + " " + kMxRotate.ToCam(rotation) : kMxRotate.ToCam(rotation);
}

std::string MOBOTIXAPI::GetNightImproveValue(int mode)
{
    return IsMultiLens() ? kMxNightImprove.ToCam(mode) + " " + kMxNightImprove.ToCam(mode)
                         : kMxNightImprove.ToCam(mode);
}

std::string MOBOTIXAPI::GetDateFormatValue(int format)
{
    return kMxDateFormat.ToCam(format & ~kMxOverlayTextBit);
}

std::string MOBOTIXAPI::GetMirrorValue(bool mirror, bool flip, uint32_t mask, const std::string& current)
{
    bool blMirror = current.compare(0, 4, "both") == 0 || current.compare(0, 10, "horizontal") == 0;
    bool blFlip = current.compare(0, 4, "both") == 0 || current.compare(0, 8, "vertical") == 0;
    if (mask & CAM_PARAM_MIRROR) {
        blMirror = mirror;
    }
    if (mask & CAM_PARAM_FLIP) {
        blFlip = flip;
    }
    const std::string value = blMirror && blFlip ? "both" : blMirror ? "horizontal" : blFlip ? "vertical" : "no";
    return PerLens(value);
}

int MOBOTIXAPI::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    int ret = 0;
    if (mask & CAM_PARAM_NTP_SERVER) {
        std::string server = profile.NtpServer;
        ret = SetNTP(server);
        if (ret != 0) {
            MXLOG(LOG_LEVEL_INFO, "Set NTP time server fail. (%d)\n", ret);
            return ret;
        }
    }
    const bool blDayNightV2 = m_DevCap.IsApiSpecified("DAYNIGHT_MODE_V2");
    const bool blRotations = !m_DevCap.GetVideoRotationList().empty();
    std::map<std::string, std::string> image;
    std::map<std::string, std::string> exposure;
    if (mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP)) {
        image["mirror"];
    }
    if (blRotations) {
        image["rotate"];
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) && blDayNightV2) {
        image["ircutmode"];
    }
    if (mask & CAM_PARAM_OSD) {
        image["textdisplay"];
        image["date"];
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        exposure["ca_linefreq"];
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) && !blDayNightV2) {
        exposure["ca_night_improve"];
    }
    ret = GetParams("imagecontrol", image);
    if (ret == 0) {
        ret = GetParams("exposure", exposure);
    }
    if (ret != 0) {
        return ret;
    }

    bool blImage = false;
    bool blExposure = false;
    if (mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP)) {
        blImage |= MxChange(image, "mirror", GetMirrorValue(profile.Mirror, profile.Flip, mask, image["mirror"]));
    }
    if (mask & CAM_PARAM_ROTATION) {
        blImage |= MxChange(image, "rotate", GetRotateValue(profile.Rotation));
    } else if (blRotations) {
        const std::string head = image["rotate"].substr(0, 3);
        profile.Rotation = head.find("90") != std::string::npos    ? 1
                           : head.find("180") != std::string::npos ? 2
                           : head.find("270") != std::string::npos ? 3
                                                                   : 0;
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        blExposure |= MxChange(exposure, "ca_linefreq", kMxLineFreq.ToCam(profile.ExposureControl));
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        if (blDayNightV2) {
            blImage |= MxChange(image, "ircutmode", kMxIrCut.ToCam(profile.ExposureMode));
        } else {
            blExposure |= MxChange(exposure, "ca_night_improve", GetNightImproveValue(profile.ExposureMode));
        }
    }
    if (mask & CAM_PARAM_OSD) {
        if (profile.OsdEnabled) {
            blImage |= MxChange(image, "textdisplay", (profile.OsdDateFormat & kMxOverlayTextBit) ? "enable" : "datetime");
            blImage |= MxChange(image, "date", GetDateFormatValue(profile.OsdDateFormat));
        } else {
            blImage |= MxChange(image, "textdisplay", "disable");
        }
    }
    if (blImage) {
        ret = SetParams("imagecontrol", image);
        if (ret != 0) {
            return ret;
        }
    }
    if (blExposure) {
        ret = SetParams("exposure", exposure);
        if (ret != 0) {
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("VIDEO_MODE_ROTATION") && !m_VideoMode.empty()) {
        profile.Rotation = 0;
    }
    return 0;
}

int MOBOTIXAPI::SetIncludeAudio(bool& blStore)
{
    kit::ParamEdit edit(*this, kit::JsonPage(kMxSessionProfiles, kMxSessionProfiles, DPNet::OW_HTTP_METHOD_POST)
                                   .JsonValues()
                                   .SendWith([](DeviceAPI& api, const Json::Value& doc) {
                                       Json::Value reply;
                                       const int ret = api.SendHttpJsonPost(kMxSessionProfiles, doc, reply);
                                       if (ret != 0) {
                                           MXLOG(LOG_LEVEL_INFO,
                                                 "Failed to set rtpserver sessionprofiles params, ret = %s. [%d]\n",
                                                 JsonWrite(reply).c_str(), ret);
                                       }
                                       return ret;
                                   }));
    int ret = edit.Read();
    if (ret != 0) {
        MXLOG(LOG_LEVEL_INFO, "Failed to get rtpserver sessionprofiles params. [%d]\n", ret);
        return ret;
    }
    std::set<int> numbers{m_RecStm.StmNo, m_LiveStm.StmNo, m_MobileStm.StmNo};
    for (int stmNo : numbers) {
        const std::string member = "profile" + std::to_string(stmNo - 1);
        std::string current;
        if (edit.Current(member, current) == 0) {
            edit.Want(member + ".encoder_audio", "\"aenc0\"");
        }
    }
    ret = edit.OnMissing(kit::MissingKey::AsEmpty).Commit();
    if (ret == 0 && !edit.Written().empty()) {
        blStore = true;
    }
    return ret;
}

int MOBOTIXAPI::SetAudio(int /*setting*/)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string request;
    bool blStore = true;
    if (m_DevCap.IsApiSpecified("SET_AUDIO_24_SERIES")) {
        request = "/admin/control?set&section=audio&MICRO=2";
    } else if (m_DevCap.IsApiSpecified("EXTIO_AUDIO")) {
        request = "/admin/control?set&section=audio&MICRO=3&PREAMPLIFIER=2";
    } else if (!IsMultiLens()) {
        request = "/admin/audio?AUDIO_IN=MICRO&PREAMPLIFIER=2&save_config=Set";
        blStore = false;
    } else {
        request = "/admin/control?set&section=audio&MICRO=8&PREAMPLIFIER=2";
    }
    std::string reply;
    int ret = kit::Post(*this, request, "?", kMxAudioFormType, reply);
    if (ret != 0) {
        MXLOG(LOG_LEVEL_NOTICE, "Failed to set audio: %d\n", ret);
        return ret;
    }
    if (m_VdoType == VDO_TYPE_H264 || m_VdoType == VDO_TYPE_H265) {
        bool blProfiles = false;
        if (SetIncludeAudio(blProfiles) != 0) {
            // The microphone is on; streams without it in their session profile stay silent.
            MXLOG(LOG_LEVEL_INFO, "Failed to set include audio for streams.\n");
        }
        blStore |= blProfiles;
    }
    if (blStore) {
        ret = kit::Post(*this, mobotix::kStoreConfig, "?", kMxAudioFormType, reply);
        if (ret != 0) {
            MXLOG(LOG_LEVEL_NOTICE, "Failed to set audio: %d\n", ret);
            return ret;
        }
    }
    return 0;
}
