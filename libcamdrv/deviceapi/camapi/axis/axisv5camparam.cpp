// AXISAPI_V5: the recorder's camera parameters (time source, mirroring, rotation, text overlay,
// exposure control and day/night mode) applied read-compare-write in one update, and the
// dynamic overlays of newer cameras.
#include <json/json.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

enum ParamBit { kTime = 0x01, kMirror = 0x02, kRotation = 0x08, kExposure = 0x10, kDayNight = 0x20, kOsd = 0x40 };

const char* const kOverlayCgi = "/axis-cgi/dynamicoverlay/dynamicoverlay.cgi";

std::string GetRotationText(int index)
{
    static const char* const kTexts[] = {"0", "90", "180", "270"};
    return index >= 0 && index <= 3 ? kTexts[index] : "";
}

std::string GetFlickerFrequencyText(int control)
{
    return control == 1 ? "50Hz" : control == 2 ? "60Hz" : "";
}

std::string GetOverlayPositionName(int position)
{
    static const char* const kNames[] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
    return position >= 2 && position <= 5 ? kNames[position - 2] : "";
}

std::string GetOverlayTextFormat(uint32_t items)
{
    std::string text = (items & 0x1) ? "%F" : "";
    if (items & 0x2) {
        text += text.empty() ? "%r" : " %r";
    }
    return text;
}

Json::Value OverlayRequest(const std::string& context, const std::string& method)
{
    Json::Value req(Json::objectValue);
    req["apiVersion"] = "1.7";
    req["context"] = context;
    req["method"] = method;
    req["params"] = Json::Value(Json::objectValue);
    return req;
}

}  // namespace

int vapix::GetRotationIndex(const std::string& text)
{
    return text == "90" ? 1 : text == "180" ? 2 : text == "270" ? 3 : 0;
}

std::string AXISAPI_V5::ImageKey() const
{
    return "root.Image.I" + ImageSource();
}

std::string AXISAPI_V5::ImageSourceKey() const
{
    return "root.ImageSource.I" + (m_DevCap.IsApiSpecified("IMAGESOURCE_CHANNEL_0") ? std::string("0") : ImageSource());
}

std::string AXISAPI_V5::GetRotationParamKey() const
{
    return m_DevCap.IsApiSpecified("ROTATION_KEY_V2") ? ImageSourceKey() + ".Sensor.VideoRotation"
                                                      : ImageKey() + ".Appearance.Rotation";
}

std::string AXISAPI_V5::GetExposureText(int control) const
{
    // Cameras of the flicker-reduced form name the same settings differently.
    const bool reduced = m_DevCap.IsApiSpecified("FLICKER_REDUCED") || m_DevCap.IsApiSpecified("API_SPEC_FLICKER_REDUCED");
    switch (control) {
    case 0: return "auto";
    case 1: return reduced ? "flickerreduced50" : "flickerfree50";
    case 2: return reduced ? "flickerreduced60" : "flickerfree60";
    case 3: return "hold";
    default: return "";
    }
}

std::string AXISAPI_V5::GetIrCutFilterText(int mode) const
{
    const bool onOff = m_DevCap.IsApiSpecified("EXP_MODE_ON_OFF");
    switch (mode) {
    case 0: return "auto";
    case 1: return onOff ? "on" : "yes";
    case 2: return onOff ? "off" : "no";
    default: return "";
    }
}

int AXISAPI_V5::SetCamParam(DevParamProfile& profile)
{
    vapix::ParamMap changes;
    auto put = [&changes](const std::string& key, const std::string& value) { changes[key] = value; };
    const std::string image = ImageKey();
    const std::string source = ImageSourceKey();
    int ret = 0;

    if (profile.ParamMask & kTime) {
        vapix::ParamMap time{{"root.Time.SyncSource", ""}, {"root.Time.NTP.Server", ""}, {"root.Time.ObtainFromDHCP", ""}};
        std::set<std::string> listed;
        if ((ret = vapix::GetParams(*this, "Time", time, false, &listed)) != 0) {
            return ret;
        }
        if (profile.NtpServer != "disable") {
            const std::string server = NtpServerFor(profile.NtpServer);
            if (server.empty()) {
                // This recorder's address for the camera is unknown: NTP and its server stay.
                AXISLOG(LOG_LEVEL_NOTICE, "No address of this recorder for the camera's NTP.\n");
                return RET_CAMAPI_FAIL;
            }
            if (time["root.Time.SyncSource"] != "NTP") {
                put("root.Time.SyncSource", "NTP");
            }
            if (time["root.Time.ObtainFromDHCP"] == "yes") {
                put("root.Time.ObtainFromDHCP", "no");
            }
            if (server != time["root.Time.NTP.Server"]) {
                put("root.Time.NTP.Server", server);
            }
        } else if (time["root.Time.SyncSource"] != "None") {
            put("root.Time.SyncSource", "None");
        }
    }
    if (profile.ParamMask & kMirror) {
        std::string mirror;
        if ((ret = vapix::GetParam(*this, image + ".Appearance.MirrorEnabled", mirror, false)) != 0) {
            return ret;
        }
        const std::string wanted = profile.Mirror ? "yes" : "no";
        if (mirror != wanted) {
            put(image + ".Appearance.MirrorEnabled", wanted);
        }
    }
    const bool noRotate = (m_DevCap.IsApiSpecified("QUAD_NO_ROTATE") && m_Channel == "quad") ||
                          (m_DevCap.IsApiSpecified("GROUP_NO_ROTATE") && m_Channel == "group") ||
                          m_DevCap.GetVideoRotationList().empty();
    if (!noRotate) {
        std::string rotation;
        if ((ret = vapix::GetParam(*this, GetRotationParamKey(), rotation, false)) != 0) {
            return ret;
        }
        if (rotation != GetRotationText(profile.Rotation)) {
            if (profile.ParamMask & kRotation) {
                put(GetRotationParamKey(), GetRotationText(profile.Rotation));
            } else {
                profile.Rotation = vapix::GetRotationIndex(rotation);
            }
        }
    }
    if (profile.ParamMask & kOsd) {
        if (m_DevCap.IsApiSpecified("OSD_V3")) {
            if ((ret = SetOverlays(profile)) != 0) {
                return ret;
            }
        } else {
            const std::string keys[] = {image + ".Text.DateEnabled", image + ".Text.ClockEnabled",
                                        image + ".Text.TextEnabled"};
            vapix::ParamMap text{{keys[0], ""}, {keys[1], ""}, {keys[2], ""}, {image + ".Text.Position", ""}};
            if ((ret = vapix::GetParams(*this, "Image.I" + ImageSource(), text, true)) != 0) {
                return ret;
            }
            for (int i = 0; i < 3; ++i) {
                const std::string wanted = profile.OsdEnabled && (profile.OsdItems & (1u << i)) ? "yes" : "no";
                if (text[keys[i]] != wanted) {
                    put(keys[i], wanted);
                }
            }
            if (profile.OsdEnabled && (profile.OsdPosition == 0 || profile.OsdPosition == 1)) {
                const std::string wanted = profile.OsdPosition == 0 ? "top" : "bottom";
                if (text[image + ".Text.Position"] != wanted) {
                    put(image + ".Text.Position", wanted);
                }
            }
        }
    }
    if (profile.ParamMask & kExposure) {
        const bool frequency = m_DevCap.IsApiSpecified("CAPTURE_FREQUENCY");
        vapix::ParamMap exposure{{source + ".Sensor.Exposure", ""}};
        if (frequency) {
            exposure[source + ".CaptureFrequency"] = "";
        }
        if ((ret = vapix::GetParams(*this, "ImageSource", exposure, false)) != 0) {
            return ret;
        }
        const std::string wanted = GetExposureText(profile.ExposureControl);
        if (exposure[source + ".Sensor.Exposure"] != wanted) {
            if (profile.ExposureControl == 3) {
                std::string iris;
                if (vapix::GetParam(*this, source + ".DCIris.Enabled", iris, false) == 0 && iris == "yes" &&
                    (ret = vapix::SetParam(*this, source + ".DCIris.Enabled", "no")) != 0) {
                    return ret;
                }
            }
            put(source + ".Sensor.Exposure", wanted);
            if (frequency && (profile.ExposureControl == 1 || profile.ExposureControl == 2)) {
                put(source + ".CaptureFrequency", GetFlickerFrequencyText(profile.ExposureControl));
            }
        }
    }
    if (profile.ParamMask & kDayNight) {
        const std::string wanted = GetIrCutFilterText(profile.ExposureMode);
        std::string value;
        if (vapix::GetParam(*this, source + ".DayNight.IrCutFilter", value, true) == 0 && value != wanted) {
            put(source + ".DayNight.IrCutFilter", wanted);
        }
        if (vapix::GetParam(*this, "root.PTZ.Various.V1.IrCutFilter", value, false) == 0 && value != wanted) {
            put("root.PTZ.Various.V1.IrCutFilter", wanted);
        }
    }
    if (!changes.empty()) {
        if ((ret = vapix::SetParams(*this, changes)) != 0) {
            return ret;
        }
        const kit::WaitAfterChange settle(5);
        settle();
    }
    return 0;
}

int AXISAPI_V5::SetOverlays(DevParamProfile& profile)
{
    const std::string text = GetOverlayTextFormat(profile.OsdItems);
    const std::string position = GetOverlayPositionName(profile.OsdPosition);
    const std::string camera = CameraNo();
    Json::Value reply;
    int ret = SendHttpJsonPost(kOverlayCgi, OverlayRequest("getList", "list"), reply, 10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get DynamicOverlay List failed. [%d]\n", ret);
        return ret;
    }
    const Json::Value* found = nullptr;
    for (const Json::Value& overlay : reply["data"]["textOverlays"]) {
        const Json::Value& cam = overlay["camera"];
        const std::string camText = cam.isIntegral() ? std::to_string(cam.asLargestInt()) : cam.isString() ? cam.asString() : "";
        if (camText == camera) {
            found = &overlay;
            break;
        }
    }
    if (found == nullptr && !profile.OsdEnabled) {
        return 0;
    }
    const int identity = found && (*found)["identity"].isIntegral() ? (*found)["identity"].asInt() : 0;
    if (found && !profile.OsdEnabled) {
        Json::Value req = OverlayRequest("remove", "remove");
        req["params"]["identity"] = identity;
        Json::Value ignored;
        if ((ret = SendHttpJsonPost(kOverlayCgi, req, ignored, 10)) != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Remove Overlay failed for identity %d. Error code: [%d]\n", identity, ret);
        }
        return 0;
    }
    if (found && (*found)["text"].asString() == text && (*found)["position"].asString() == position) {
        return 0;
    }
    const std::string method = found ? "setText" : "addText";
    Json::Value req = OverlayRequest(method, method);
    if (found) {
        req["params"]["identity"] = identity;
    }
    req["params"]["camera"] = TextToInt(camera);
    req["params"]["text"] = text;
    req["params"]["position"] = position;
    Json::Value ignored;
    if ((ret = SendHttpJsonPost(kOverlayCgi, req, ignored, 10)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Set Overlay failed. [%d]\n", ret);
        return ret;
    }
    return 0;
}
