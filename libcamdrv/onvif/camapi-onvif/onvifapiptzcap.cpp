// The PTZ and focus steps of the capability report: how the lens can move (pan/tilt and zoom
// spaces, presets with the prefix of the names the camera holds, home position) and focus
// (imaging auto-focus modes and move options). Both only read the camera.
#include <cstdlib>
#include <list>
#include <string>

#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

namespace {

using kit::CapAdd;

const size_t kMaxPresetPrefix = 31;

void AddIfSet(ONVIFAPI::CapSection& basic, const char* key, const std::string& value)
{
    if (!value.empty()) {
        CapAdd(basic, key, value);
    }
}

// The leading letters of a preset name; "none" when it starts with none.
std::string PresetPrefix(const std::string& name)
{
    size_t n = 0;
    while (n < name.size() && n < kMaxPresetPrefix &&
           ((name[n] >= 'A' && name[n] <= 'Z') || (name[n] >= 'a' && name[n] <= 'z'))) {
        ++n;
    }
    return n == 0 ? "none" : name.substr(0, n);
}

bool IsRange(const std::string& lo, const std::string& hi)
{
    return !lo.empty() && !hi.empty() && lo != onvifapi::kUnknown && hi != onvifapi::kUnknown;
}

}  // namespace

void ONVIFAPI::GetPTZCap(CapSection& basic)
{
    if (!m_PtzService.IsSupported()) {
        return;
    }
    std::string confTok;
    int ret = m_PtzService.GetConfigurations(confTok);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif ptz GetConfigurations failed: %d\n", ret);
        DRVLOG(LOG_LEVEL_INFO, "Get ptz capability failed. [%d]\n", ret);
        return;
    }
    OVF_PTZ_CONF_OPT opt;
    ret = m_PtzService.GetConfigurationOptions(confTok, opt);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get ptz capability failed. [%d]\n", ret);
        return;
    }
    if (!opt.strPtSpaceUri.empty()) {
        CapAdd(basic, "ptz_direction", "8");
        const char* kind = opt.blContinuous ? "continuous" : "step";
        CapAdd(basic, "pan", kind);
        CapAdd(basic, "tilt", kind);
        if (opt.blContinuous) {
            CapAdd(basic, "ptz_speed_max", "1");
        }
        AddIfSet(basic, "ptz_xmin", opt.strXMin);
        AddIfSet(basic, "ptz_xmax", opt.strXMax);
        AddIfSet(basic, "ptz_ymin", opt.strYMin);
        AddIfSet(basic, "ptz_ymax", opt.strYMax);

        OVF_PTZ_NODE node;
        ret = m_PtzService.GetNodes(node);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif ptz GetNodes failed: %d\n", ret);
            DRVLOG(LOG_LEVEL_INFO, "Get ptz capability failed. [%d]\n", ret);
            return;
        }
        const int maxPresets = atoi(node.strMaxPresetNum.c_str());
        if (maxPresets > 0) {
            CapAdd(basic, "preset", node.strMaxPresetNum);
            // A camera already full of presets names them its own way: the recorder follows it.
            std::string profTok;
            std::list<OVF_PTZ_PRESET> presets;
            if (GetDefaultProfToken(profTok) == 0 && m_PtzService.GetPresets(profTok, presets) == RET_ONVIFSOAP_SUCCESS &&
                !presets.empty() && presets.size() >= static_cast<size_t>(maxPresets)) {
                CapAdd(basic, "preset_prefix", PresetPrefix(presets.front().strName));
            }
        }
        if (node.strHomeSupported == "true") {
            CapAdd(basic, "home", "yes");
        }
    }
    if (!opt.strZoomSpaceUri.empty()) {
        CapAdd(basic, "zoom", opt.blContinuous ? "continuous" : "step");
        AddIfSet(basic, "ptz_zmin", opt.strZMin);
        AddIfSet(basic, "ptz_zmax", opt.strZMax);
    }
}

void ONVIFAPI::GetFocusCap(CapSection& basic)
{
    if (!m_ImagingService.IsSupported()) {
        return;
    }
    const auto tok = basic.find("onvif_vdo_src_conf_token");
    std::string confTok = tok == basic.end() ? "" : tok->second;
    std::string srcTok;
    int ret = GetVdoSrcTokByConfTok(confTok, srcTok);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video source token by conf token. [%d]\n", ret);
        return;
    }
    OVF_IMG_OPTIONS options;
    ret = m_ImagingService.GetOptions(srcTok, options);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get imaging options. [%d]\n", ret);
        return;
    }
    bool manual = false;
    for (const std::string& mode : options.AutoFocusModes) {
        if (mode == "AUTO") {
            CapAdd(basic, "auto_focus", "yes");
        }
        manual = manual || mode == "MANUAL";
    }
    if (!manual) {
        return;
    }
    OVF_IMG_MOVE_OPT move;
    ret = m_ImagingService.GetMoveOptions(srcTok, move);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get focus move options. [%d]\n", ret);
        return;
    }
    if (IsRange(move.ContinuousSpeedMin, move.ContinuousSpeedMax)) {
        CapAdd(basic, "focus", "continuous");
    } else if (IsRange(move.RelativeDistanceMin, move.RelativeDistanceMax)) {
        CapAdd(basic, "focus", "step");
    }
}
