// NIPCA generation 3 device-wide video settings: profile mode, aspect ratio and profile
// number, flicker of the TV standard, profile 1's frame rate and the lowest stream settings.
#include <cmath>

#include "capmodel/streamcap.h"
#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3page.h"
#include "deviceapi/camapi/dlink/nipca3values.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kNipca3ModeList[] = "/config/configd.cgi?action=list&group=Properties.Image.ProfileMode";
const char kNipca3ModeSet[] = "/config/configd.cgi?action=update&group=Properties.Image.ProfileMode";
const char kNipca3Profile1[] = "/config/video.cgi?profileid=1";

}  // namespace

namespace nipca3 {

std::string GetAspectRatioByReso(const std::string& reso)
{
    const size_t x = reso.find('x');
    const double width = TextToInt(reso.substr(0, x));
    const double height = TextToInt(x == std::string::npos ? reso : reso.substr(x + 1));
    if (height != 0 && std::fabs(width / height - 16.0 / 9.0) < std::fabs(width / height - 4.0 / 3.0)) {
        return "16:9";
    }
    return "4:3";
}

std::string GetFovAspectRatio(const std::string& fov)
{
    return fov.substr(0, fov.find('@'));
}

}  // namespace nipca3


int DLinkNIPCAAPI_V3::GetAndFillProfileMode(const std::string& fov, Params& params, bool& blChanged)
{
    params = {{"Properties.Image.ProfileMode", ""}};
    const int ret = GetParams(kNipca3ModeList, params);
    if (ret != 0) {
        return ret;
    }
    const size_t at = fov.find('@');
    const std::string wanted = at == std::string::npos ? "1080P 30FPS" : "1080P " + fov.substr(at + 1);
    if (params["Properties.Image.ProfileMode"] != wanted) {
        params["Properties.Image.ProfileMode"] = wanted;
        blChanged = true;
    }
    return 0;
}

int DLinkNIPCAAPI_V3::SetProfileMode(const std::string& fov)
{
    Params params;
    bool blChanged = false;
    int ret = GetAndFillProfileMode(fov, params, blChanged);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get fps mode failed. [%d]\n", ret);
        return ret;
    }
    if (blChanged) {
        if ((ret = SetParams(kNipca3ModeSet, params)) != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Set fps mode failed.\n");
            return ret;
        }
        // The camera restarts by itself after a new profile mode.
        NIPCA3LOG(LOG_LEVEL_INFO, "Reboot Cam...\n");
        kit::WaitAfterChange(120)();
    }
    return 0;
}

int DLinkNIPCAAPI_V3::GetAndFillAspectRatio(const std::string& aspect, const std::string& reso, Params& params,
                                            bool& blChanged)
{
    int ret = 0;
    if (m_DevCap.GetFovList().empty()) {
        std::string current;
        if (IsDlinkAuthLogin()) {
            ret = GetParam(kNipca3Profile1, "resolution", current);
        } else {
            std::string reply;
            ret = kit::Get(*this, kNipca3Profile1, reply, kit::RequestOptions());
            FindKeyVal(reply, "resolution", current, "=", "\n", false);
        }
        if (ret != 0) {
            return ret;
        }
        if (nipca3::GetAspectRatioByReso(current) != nipca3::GetAspectRatioByReso(reso)) {
            params["profilenumber"] = "1";
            params["aspectratio"] = nipca3::GetAspectRatioByReso(reso);
            blChanged = true;
        }
        return 0;
    }
    const std::string wantedAspect = aspect.empty() ? nipca3::GetAspectRatioByReso(reso) : aspect;
    const std::string wantedNum = itos(m_DevCap.GetMultiStmCnt());
    params["aspectratio"] = "";
    if (HasFlag("TVSTD_V2")) {
        const bool blNum = HasFlag("SET_PROF_NUM_BY_TVSTD_V2");
        if (blNum) {
            params["profilenumber"] = "";
        }
        if ((ret = GetParams("/config/video_type.cgi", params)) != 0) {
            return ret;
        }
        if (blNum && params["profilenumber"] != wantedNum) {
            params["profilenumber"] = wantedNum;
            blChanged = true;
        }
        if (params["aspectratio"] != wantedAspect) {
            params["aspectratio"] = wantedAspect;
            blChanged = true;
        }
        return 0;
    }
    params["profilenumber"] = "";
    if ((ret = GetParams("/config/stream_info.cgi", params)) != 0) {
        return ret;
    }
    if (params["aspectratio"] != wantedAspect || params["profilenumber"] != wantedNum) {
        params["aspectratio"] = wantedAspect;
        params["profilenumber"] = wantedNum;
        blChanged = true;
    }
    return 0;
}

int DLinkNIPCAAPI_V3::CheckAspectRatioAndProfNum(const std::string& fov, const std::string& reso, bool& blWait)
{
    const std::string aspect = HasFlag("SET_HIGH_FPS_MODE") ? nipca3::GetFovAspectRatio(fov) : fov;
    Params params;
    bool blChanged = false;
    int ret = GetAndFillAspectRatio(aspect, reso, params, blChanged);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get aspect ratio failed. [%d]\n", ret);
        return ret;
    }
    if (!blChanged) {
        return 0;
    }
    blWait = true;
    const bool blV2 = HasFlag("TVSTD_V2");
    if (blV2) {
        ret = SetParams("/config/video_type.cgi", params);
    } else {
        params["videocodec"] = "1";
        ret = SetParams("/vb.htm", params);
    }
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set aspect ratio failed.\n");
        return ret;
    }
    kit::WaitAfterChange(blV2 ? 10 : 20)();
    return 0;
}

std::string DLinkNIPCAAPI_V3::GetFlickerByTvStd(int tvStd)
{
    const bool blV2 = HasFlag("FLICKER_PARAM_V2");
    if (tvStd == 1) {
        return blV2 ? "60" : "0";
    }
    if (tvStd == 2) {
        return blV2 ? "50" : "1";
    }
    return "";
}

int DLinkNIPCAAPI_V3::SetTvStd(int tvStd)
{
    std::string flicker;
    int ret = GetParam("/config/sensor.cgi", "flicker", flicker);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = GetFlickerByTvStd(tvStd);
    if (wanted == flicker) {
        return 0;
    }
    if ((ret = SetParam("/config/sensor.cgi", "flicker", wanted)) != 0) {
        return ret;
    }
    if (HasFlag("TVSTD_REBOOT") || HasFlag("TVSTD_REBOOT_LONGER")) {
        SendRestart();
        NIPCA3LOG(LOG_LEVEL_INFO, "Reboot Cam...\n");
        kit::WaitAfterChange(HasFlag("TVSTD_REBOOT") ? 80 : 120)();
    } else {
        kit::WaitAfterChange(10)();
    }
    return 0;
}

int DLinkNIPCAAPI_V3::CheckFPS(const std::string& fps)
{
    std::string reply;
    std::string current;
    int ret = kit::Get(*this, kNipca3Profile1, reply, kit::RequestOptions());
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get profile 1 FPS value failed. (%d)\n", ret);
        return ret;
    }
    FindKeyVal(reply, "framerate", current, "=", "\n", false);
    if (TextToInt(current) >= TextToInt(fps)) {
        return 0;
    }
    // The plain request of the camera's HTTP authentication, also under the challenge login.
    ret = kit::Get(*this, nipca3::Nipca3SetUrl(kNipca3Profile1, {{"framerate", fps}}), kit::RequestOptions());
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set profile 1 FPS value failed. (%d)\n", ret);
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetStmLowestSettings(const STM_PROFILE& profile, int id, bool& blChanged)
{
    std::string reso = profile.Fov == "16:9" ? "640x360" : "640x480";
    std::string fps = "1";
    StreamCap* cap = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, id, "", 0, "");
    const std::string path = "/config/video.cgi?profileid=" + itos(id);
    Params params{{"resolution", ""}, {"framerate", ""}};
    int ret = GetParams(path, params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get params. [%d]\n", ret);
        return ret;
    }
    if (cap != nullptr) {
        const std::list<std::string> resos = cap->GetResoList(profile.VdoType);
        if (!resos.empty()) {
            reso = resos.front();
        }
        const std::list<int> rates = cap->GetFpsList(profile.VdoType, reso);
        if (!rates.empty()) {
            fps = itos(rates.front());
        }
    } else {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get stm cap.\n");
    }
    Params lowered;
    if (params["resolution"] != reso) {
        lowered["resolution"] = reso;
        blChanged = true;
    }
    if (params["framerate"] != fps) {
        lowered["framerate"] = fps;
        blChanged = true;
    }
    if (blChanged && (ret = SetParams(path, lowered)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to set stm params. [%d]\n", ret);
        return ret;
    }
    return 0;
}
