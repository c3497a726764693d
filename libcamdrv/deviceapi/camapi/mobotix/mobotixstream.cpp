// MOBOTIX: stream profiles. MJPEG and MxPEG come from the "imagecontrol" section; H.264 and
// H.265 from the encoder profiles of the RTP server's JSON configuration.
#include <json/json.h>

#include "deviceapi/camapi/mobotix/mobotixapi.h"
#include "deviceapi/camapi/mobotix/mobotixlog.h"
#include "deviceapi/camapi/mobotix/mobotixsection.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "commonutils.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kMxRtpServer = "/api/json/config/camera/rtpserver";
const char* const kMxExtensions = "/api/json/config/camera/extensions";
const int kMxImageWaitSec = 2;
const int kMxIntegrationWaitSec = 15;

const kit::ValueMap kMxQuality = kit::ValueMap::Texts({{"1", "10"}, {"2", "30"}, {"3", "50"}, {"4", "70"}, {"5", "90"}});
const kit::ValueMap kMxReducedMode =
    kit::ValueMap::Texts({{"1", "1"}, {"2", "0"}, {"3", "0"}, {"4", "-1"}, {"5", "-1"}});
const kit::ValueMap kMxDisplayMode = kit::ValueMap::Texts({{"Left Lens", "left"},
                                                           {"Right Lens", "right"},
                                                           {"Both", "both"},
                                                           {"Auto", "auto"},
                                                           {"Original View", "simple"},
                                                           {"Normal", "lenscorr_l11"},
                                                           {"Surround", "surround"},
                                                           {"Panorama", "panorama"},
                                                           {"Panorama/Focus", "pano_focus"},
                                                           {"Double Panorama", "pano_dbl"},
                                                           {"Full Image", "simple"}});
const kit::ValueMap kMxMountAngle{{0, "0 270 0"}, {1, "0 0 0"}, {2, "0 90 0"}};

// Resolution classes of the encoder profiles: field of view "Both", and any other.
const kit::ValueMap kMxResoClassBoth = kit::ValueMap::Texts(
    {{"320x120", "CIF"},       {"640x176", "VGA"},     {"640x240", "VGA"},       {"640x424", "VGA"},
     {"640x568", "VGA"},       {"1024x288", "XGA"},    {"1024x384", "XGA"},      {"1024x680", "XGA"},
     {"1024x904", "XGA"},      {"1280x360", "HD"},     {"1280x480", "HD"},       {"1280x848", "HD"},
     {"1280x1136", "HD"},      {"1920x536", "FullHD"}, {"1920x720", "FullHD"},   {"1536x1024", "FullHD"},
     {"1440x1280", "FullHD"},  {"1920x1080", "FullHD"}, {"1920x1704", "FullHD"}, {"2560x720", "QHD"},
     {"2560x960", "QHD"},      {"2160x1920", "QHD"},   {"2560x1704", "QHD"},     {"2688x752", "4MP"},
     {"2688x1088", "4MP"},     {"2688x1792", "4MP"},   {"3840x1080", "UltraHD"}, {"3840x1440", "UltraHD"},
     {"3072x2048", "UltraHD"}});
const kit::ValueMap kMxResoClass = kit::ValueMap::Texts(
    {{"320x240", "CIF"},      {"360x640", "nHD"},     {"480x480", "VGA"},       {"640x360", "VGA"},
     {"640x480", "VGA"},      {"640x240", "VGA"},     {"240x320", "VGA"},       {"480x640", "VGA"},
     {"600x800", "VGA"},      {"640x848", "VGA"},     {"640x1136", "VGA"},      {"768x768", "XGA"},
     {"1024x576", "XGA"},     {"1024x768", "XGA"},    {"1024x384", "XGA"},      {"768x1024", "XGA"},
     {"720x1280", "XGA"},     {"960x1280", "XGA"},    {"1024x1360", "XGA"},     {"1024x1816", "XGA"},
     {"960x960", "HD"},       {"1280x720", "HD"},     {"1280x960", "HD"},       {"1280x480", "HD"},
     {"1280x1704", "HD"},     {"1080x1920", "HD"},    {"1080x1080", "FullHD"},  {"1920x1080", "FullHD"},
     {"1920x1440", "FullHD"}, {"1920x720", "FullHD"}, {"1536x2048", "FullHD"},  {"1440x1440", "QHD"},
     {"2048x1536", "QHD"},    {"2560x1440", "QHD"},   {"2560x1920", "QHD"},     {"2048x768", "QHD"},
     {"2144x800", "QHD"},     {"2560x960", "QHD"},    {"2144x2144", "4MP"},     {"2688x1512", "4MP"},
     {"2592x1944", "4MP"},    {"2592x968", "4MP"},    {"2688x1008", "4MP"},     {"3840x2160", "UltraHD"},
     {"2880x1080", "UltraHD"}, {"3840x1440", "UltraHD"}});

bool MxIsRtpCodec(int vdoType)
{
    return vdoType == VDO_TYPE_H264 || vdoType == VDO_TYPE_H265;
}

// The wanted members of one stream's encoder profile, as JSON texts.
void MxWantVenc(kit::ParamEdit& edit, const STM_SETTING& stm, int vdoType, const std::string& fov, int keyInterval)
{
    const std::string venc = "video.venc" + std::to_string(stm.StmNo - 1);
    const int fps = TextToInt(stm.Fps);
    const std::string resoClass = (fov == "Both" ? kMxResoClassBoth : kMxResoClass).TextToCam(stm.Reso);
    edit.Want(venc + ".codec", vdoType == VDO_TYPE_H264 ? "2" : vdoType == VDO_TYPE_H265 ? "3" : "0");
    edit.Want(venc + ".enable", "true");
    edit.Want(venc + ".fps10", std::to_string(fps * 10));
    edit.Want(venc + ".gop_size", std::to_string(fps * (keyInterval < 1 ? 1 : keyInterval)));
    edit.Want(venc + ".resolution", kit::JsonText(Json::Value(resoClass)));
    edit.Want(venc + ".rate_control", stm.BitrateCtrl == 2 ? "1" : "0");
    if (stm.BitrateCtrl == 1) {
        edit.Want(venc + ".quality", std::to_string(TextToInt(kMxQuality.TextToCam(stm.Quality))));
    } else {
        edit.Want(venc + ".target_bitrate", std::to_string(stm.Cbr));
    }
}

}  // namespace

std::string MOBOTIXAPI::GetQualityValue(const std::string& quality)
{
    return kMxQuality.TextToCam(quality);
}

std::string MOBOTIXAPI::GetDisplayMode(const std::string& fov)
{
    return kMxDisplayMode.TextToCam(fov);
}

bool MOBOTIXAPI::IsRotated90Or270(const std::string& videoMode)
{
    return videoMode.find("Rotation 90") != std::string::npos || videoMode.find("Rotation 270") != std::string::npos;
}

std::string MOBOTIXAPI::GetFovReso(const std::string& fov, const std::string& reso)
{
    const bool blRotated = IsRotated90Or270(m_VideoMode);
    int a = DPCommonUtils::GetResoWidth(reso);
    int b = DPCommonUtils::GetResoHeight(reso);
    if (blRotated) {
        std::swap(a, b);
    }
    if ((m_DevCap.GetMultilensCnt() > 1 && fov == "Both") ||
        (m_DevCap.IsApiSpecified("PSEUDO_FISHEYE") && fov != "Normal")) {
        if (blRotated) {
            b /= 2;
        } else {
            a /= 2;
        }
    } else if (m_DevCap.IsApiSpecified("PANORAMA_RESO") && fov == "Panorama") {
        if (a == 704) {
            return "704x576";
        }
        if (a == 1920) {
            return "1920x1080";
        }
        if (a == 352) {
            return "352x288";
        }
        b = 2 * DPCommonUtils::GetResoHeight(reso);
    } else if (m_DevCap.IsApiSpecified("PANORAMA_RESO_V2") && fov == "Panorama") {
        switch (a) {
            case 320: case 640: case 800: case 1024: case 1280: case 2048: case 2592:
                b *= 2;
                break;
            case 360: case 768: case 1080: case 2144: case 2880:
                return std::to_string(a) + "x" + std::to_string(a);
            case 1920: case 2688: case 3840:
                b += b / 2;
                break;
            default:
                break;
        }
    }
    if (a > 0 && b > 0) {
        return std::to_string(a) + "x" + std::to_string(b);
    }
    return reso;
}

int MOBOTIXAPI::SetMountingAngle(int mountType)
{
    const std::string angle = kMxMountAngle.ToCam(mountType);
    std::string current;
    const int ret = GetParamByPath("/admin/mountingangle?show", "R_Angle_Y_P_R", current);
    if (ret != 0) {
        return ret;
    }
    if (current == angle) {
        return 0;
    }
    // The angle's blanks go encoded.
    return kit::Get(*this, kit::QueryBuilder().Add("R_Angle_Y_P_R", angle).AppendTo("/admin/mountingangle?set"));
}

int MOBOTIXAPI::SetStmProfile(STM_PROFILE& profile)
{
    const bool blFisheye = m_DevCap.GetNativeDewarpType() != 0;
    const bool blPseudo = m_DevCap.IsApiSpecified("PSEUDO_FISHEYE");
    const bool blMultiLens = m_DevCap.GetMultilensCnt() > 1;
    int ret = 0;
    if (blFisheye) {
        ret = SetMountingAngle(profile.MountType);
        if (ret != 0) {
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("VIDEO_MODE_ROTATION") && !profile.VideoMode.empty()) {
        const std::string& mode = profile.VideoMode;
        DevParamProfile rotation;
        rotation.ParamMask = CAM_PARAM_ROTATION;
        rotation.Rotation = mode.find("Rotation 90") != std::string::npos    ? 1
                            : mode.find("Rotation 180") != std::string::npos ? 2
                            : mode.find("Rotation 270") != std::string::npos ? 3
                                                                             : 0;
        ret = SetCamParam(rotation);
        if (ret != 0) {
            MXLOG(LOG_LEVEL_NOTICE, "Failed to set rotation. %d\n", ret);
            return ret;
        }
    }
    std::map<std::string, std::string> image{{"motionjpeg", ""}, {"size", ""}, {"quality", ""}};
    if (m_DevCap.IsApiSpecified("SET_IMG_QUALITY")) {
        image["reduced_mode"];
    }
    if (m_DevCap.IsApiSpecified("WINDOW_ORIENTATION")) {
        image["adopt_window_format"];
    }
    if (blMultiLens) {
        image["camera"];
    }
    if (blFisheye || blPseudo) {
        image["display_mode"];
    }
    ret = GetParams("imagecontrol", image);
    if (ret != 0) {
        return ret;
    }
    if (blMultiLens && image["camera"].empty()) {
        image.erase("camera");
    }
    const std::map<std::string, std::string> read = image;
    if (m_DevCap.IsApiSpecified("WINDOW_ORIENTATION")) {
        image["adopt_window_format"] = "1";
    }
    if (MxIsRtpCodec(profile.VdoType)) {
        kit::ParamEdit mode(*this, kit::JsonPage(kMxExtensions, kMxExtensions, DPNet::OW_HTTP_METHOD_POST)
                                       .SendWith([](DeviceAPI& api, const Json::Value& doc) {
                                           Json::Value reply;
                                           const int sent = api.SendHttpJsonPost(kMxExtensions, doc, reply);
                                           if (sent != 0) {
                                               MXLOG(LOG_LEVEL_INFO,
                                                     "Failed to set integration mode, ret = %s. [%d]\n",
                                                     JsonWrite(reply).c_str(), sent);
                                           }
                                           return sent;
                                       }));
        ret = mode.Read();
        if (ret != 0) {
            MXLOG(LOG_LEVEL_INFO, "Failed to get integration mode. [%d]\n", ret);
            return ret;
        }
        ret = mode.OnMissing(kit::MissingKey::AsEmpty).Want("integration_mode", "Rtp").Commit();
        if (ret != 0) {
            return ret;
        }
        if (!mode.Written().empty()) {
            mobotix::WaitSeconds(kMxIntegrationWaitSec);
        }
        if (m_DevCap.IsApiSpecified("ADJUST_ORIGINAL_IMAGE")) {
            const bool blSecond = m_DevCap.IsApiSpecified("SET_ACTIVE_STREAM") &&
                                  (profile.Fov == "Left Lens" || profile.Fov == "Use stream 2 as main stream");
            StreamCap* stmCap = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, blSecond ? 2 : 1, m_Channel,
                                                   profile.MountType, profile.VideoMode);
            const std::list<std::string> resos = stmCap ? stmCap->GetResoList(VDO_TYPE_MJPEG) : std::list<std::string>();
            // Without a resolution list "size" stays as the camera has it.
            if (!resos.empty()) {
                std::string chosen = resos.back();
                for (const std::string& r : resos) {
                    const int w = DPCommonUtils::GetResoWidth(r);
                    const int h = DPCommonUtils::GetResoHeight(r);
                    bool blFits = true;
                    for (const STM_SETTING* s : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
                        blFits = blFits && w >= DPCommonUtils::GetResoWidth(s->Reso) &&
                                 h >= DPCommonUtils::GetResoHeight(s->Reso);
                    }
                    if (blFits) {
                        chosen = r;
                        break;
                    }
                }
                image["size"] = GetFovReso(profile.Fov, chosen);
            }
        }
    } else {
        image["motionjpeg"] = profile.VdoType == VDO_TYPE_MJPEG ? "disable" : "enable";
        image["size"] = GetFovReso(profile.Fov, profile.RecStm.Reso);
        if (!profile.RecStm.Quality.empty()) {
            image["quality"] = GetQualityValue(profile.RecStm.Quality);
        }
        if (m_DevCap.IsApiSpecified("SET_IMG_QUALITY")) {
            image["reduced_mode"] = kMxReducedMode.TextToCam(profile.RecStm.Quality);
        }
    }
    if (blMultiLens && image.count("camera") != 0) {
        image["camera"] = GetDisplayMode(profile.Fov);
    }
    if (blFisheye || blPseudo) {
        image["display_mode"] = GetDisplayMode(profile.Fov);
    }
    if (image != read) {
        ret = SetParams("imagecontrol", image);
        if (ret != 0) {
            return ret;
        }
        mobotix::WaitSeconds(kMxImageWaitSec);
    }
    if (MxIsRtpCodec(profile.VdoType)) {
        ret = SetStmProfileV2(profile);
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

int MOBOTIXAPI::SetStmProfileV2(const STM_PROFILE& profile)
{
    kit::ParamEdit edit(*this, kit::JsonPage(kMxRtpServer, kMxRtpServer, DPNet::OW_HTTP_METHOD_POST)
                                   .JsonValues()
                                   .SendWith([](DeviceAPI& api, const Json::Value& doc) {
                                       Json::Value reply;
                                       const int sent = api.SendHttpJsonPost(kMxRtpServer, doc, reply);
                                       if (sent != 0) {
                                           MXLOG(LOG_LEVEL_INFO, "Failed to set rtpserver video params, ret = %s. [%d]\n",
                                                 JsonWrite(reply).c_str(), sent);
                                       }
                                       return sent;
                                   }));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        MXLOG(LOG_LEVEL_INFO, "Failed to get rtpserver video params. [%d]\n", ret);
        return ret;
    }
    MxWantVenc(edit, profile.RecStm, profile.VdoType, profile.Fov, m_KeyFrameInterval);
    if (NeedSetLiveStm(profile)) {
        MxWantVenc(edit, profile.LiveStm, profile.VdoType, profile.Fov, m_KeyFrameInterval);
    }
    if (NeedSetMobileStm(profile)) {
        MxWantVenc(edit, profile.MobileStm, profile.VdoType, profile.Fov, m_KeyFrameInterval);
    }
    std::string current;
    if (edit.Current("rtp_use_raw", current) == 0) {
        edit.Want("rtp_use_raw", "false");
    }
    if (m_DevCap.IsApiSpecified("SET_ACTIVE_STREAM")) {
        const bool blFirst = profile.Fov != "Left Lens" && profile.Fov != "Use stream 2 as main stream";
        if (edit.Current("video.venc0.enable", current) == 0) {
            edit.Want("video.venc0.enable", blFirst ? "true" : "false");
        }
        if (edit.Current("video.venc1.enable", current) == 0) {
            edit.Want("video.venc1.enable", blFirst ? "false" : "true");
        }
    }
    ret = edit.Commit();
    if (ret != 0 || edit.Written().empty()) {
        return ret;
    }
    ret = SendHttpGet(mobotix::kStoreConfig);
    if (ret != 0) {
        MXLOG(LOG_LEVEL_NOTICE, "Failed to store config: %d\n", ret);
        return ret;
    }
    mobotix::WaitSeconds(m_DevCap.GetActivateTime());
    return 0;
}
