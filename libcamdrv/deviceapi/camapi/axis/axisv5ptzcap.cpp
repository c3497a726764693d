// AXISAPI_V5 capability report: pan/tilt head, optics and speed-dry keys.
#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "utils/textint.h"

namespace {

const char* const kSupport = "PTZ.Support.S1.";

bool IsTrue(const std::string& listing, const std::string& key)
{
    return vapix::IsKeyValueEqual(listing, kSupport + key, "true") == 0;
}

// "continuous" or "step" of an axis, empty when the head has neither.
std::string AxisMode(const std::string& listing, const char* axis)
{
    if (IsTrue(listing, std::string("Continuous") + axis)) {
        return "continuous";
    }
    if (IsTrue(listing, std::string("Relative") + axis)) {
        return "step";
    }
    return "";
}

}  // namespace

void AXISAPI_V5::GetPtzCapSettings()
{
    Section& basic = BasicSection();
    if (!CheckPtAvaliable()) {
        std::string value;
        bool blStep = false;
        if (vapix::GetParam(*this, "Mechanics.Focus.StepCount", value, true) == 0) {
            basic["focus"] = "step";
            m_AddedQuirks.push_back("FOCUS_OPTICS");
            blStep = true;
        }
        if (vapix::GetParam(*this, "Mechanics.Zoom.StepCount", value, true) == 0) {
            basic["zoom"] = "step";
            m_AddedQuirks.push_back("PTZ_ZOOM_OPTICS");
            blStep = true;
        }
        if (blStep) {
            std::string& chars = basic["url_unencoded_chars"];
            chars = chars.empty() ? "+" : chars + ",+";
        }
        double magnification = 0;
        double focus = 0;
        if (GetCurrZoomFocus(magnification, focus, "0") == 0) {
            basic["focus"] = "step";
            basic["zoom"] = "step";
            basic["auto_focus"] = "yes";
            m_AddedQuirks.push_back("OPTICS_CONTROL");
        }
        return;
    }
    std::string value;
    if (vapix::GetParam(*this, "Properties.AutoTracking.AutoTracking", value, false) == 0 && value == "yes") {
        basic["object_tracking"] = "yes";
    }
    std::string listing;
    if (SendHttpGetPassiveAuth("/axis-cgi/param.cgi?action=list&group=PTZ.Support.S1", listing, 10) == 0) {
        const auto put = [&basic](const char* key, const std::string& mode) {
            if (!mode.empty()) {
                basic[key] = mode;
            }
        };
        put("pan", AxisMode(listing, "Pan"));
        put("tilt", AxisMode(listing, "Tilt"));
        if (IsTrue(listing, "ContinuousZoom")) {
            basic["zoom"] = "continuous";
            if (IsTrue(listing, "SpeedCtl")) {
                basic["zoom_speed_range"] = "1,100";
            }
        } else if (IsTrue(listing, "RelativeZoom")) {
            basic["zoom"] = "step";
        }
        if (IsTrue(listing, "AbsolutePan") && IsTrue(listing, "AbsoluteTilt")) {
            basic["abs_ptz"] = "yes";
        }
        const bool blPan = basic.count("pan") > 0;
        const bool blTilt = basic.count("tilt") > 0;
        if (((blPan && basic["pan"] == "continuous") || (blTilt && basic["tilt"] == "continuous")) &&
            IsTrue(listing, "ProportionalSpeed")) {
            basic["ptz_speed_config"] = "speed_url";
            basic["ptz_speed_max"] = "60";
        }
        if (blPan || blTilt) {
            basic["home"] = "edit";
            basic["ptz_direction"] = "32";
        }
        std::string count;
        if (GetPresetCountByDef(count) == 0 && TextToInt(count) > 0) {
            basic["preset"] = count;
        }
        put("focus", AxisMode(listing, "Focus"));
        put("iris", AxisMode(listing, "Iris"));
        if (IsTrue(listing, "AutoFocus")) {
            basic["auto_focus"] = "yes";
            m_AddedQuirks.push_back("AUTO_FOCUS_PTZ");
        }
    }
    std::string clearView;
    if (SendHttpGetPassiveAuth("/axis-cgi/param.cgi?action=list&group=Properties.ClearView", clearView, 10) == 0 &&
        vapix::IsKeyValueEqual(clearView, "Properties.ClearView.ClearView", "yes") == 0) {
        basic["external_function"] = "speed_dry";
        std::string userAdv;
        if (SendHttpGetPassiveAuth("/axis-cgi/param.cgi?action=list&group=PTZ.UserAdv.U1", userAdv, 10) == 0 &&
            vapix::IsKeyValueEqual(userAdv, "PTZ.UserAdv.U1.SpeedDry", "true") != 0) {
            m_AddedQuirks.push_back("SPEED_DRY_V2");
        }
    }
}

bool AXISAPI_V5::CheckPtAvaliable()
{
    vapix::ParamMap params = {{"root.Properties.PTZ.PTZ", ""}, {"root.Properties.PTZ.DigitalPTZ", ""}};
    const int ret = vapix::GetParams(*this, "Properties.PTZ", params, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get pt cap.[%d]\n", ret);
        return false;
    }
    return params["root.Properties.PTZ.PTZ"] == "yes" && params["root.Properties.PTZ.DigitalPTZ"] == "no";
}

int AXISAPI_V5::GetPresetCountByDef(std::string& count)
{
    const std::string channel = m_DevCap.IsApiSpecified("GET_PRESET_BY_CHENNEL") ? ImageSource() : "0";
    std::pair<std::string, std::string> def;
    const int ret = vapix::GetOneXmlDef(*this, "PTZ.Preset.P" + channel + ".HomePosition",
                                        "parameterDefinitions/group/group/group/parameter/type/int", "min", "max", def);
    if (ret != 0) {
        return ret;
    }
    const int min = TextToInt(def.first);
    const int max = TextToInt(def.second);
    count = std::to_string(min < 0 ? max : max - min);
    return 0;
}
