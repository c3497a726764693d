// Mirror, flip and rotation: the image-flip document (switch and style) and, on cameras with
// real rotation, the corridor (quarter-turn) switch, which is read back into the profile when
// no rotation is asked for.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kFlipEnabled = "ImageFlip/enabled";
const char* const kFlipStyle = "ImageFlip/ImageFlipStyle";
const char* const kCorridor = "corridor/enabled";

}  // namespace

bool HIKVISIONV3API::IsRealRotateSupported()
{
    if (m_DevCap.IsApiSpecified("SUPPORT_REAL_ROTATE")) {
        return true;
    }
    if (m_DevCap.IsApiSpecified("NO_REAL_ROTATE")) {
        return false;
    }
    return m_DevCap.GetModel().find("CD") != std::string::npos;
}

std::string HIKVISIONV3API::GetFlipStyleText(bool blMirror, bool blFlip)
{
    if (blMirror) {
        return blFlip ? "CENTER" : "LEFTRIGHT";
    }
    return blFlip ? "UPDOWN" : "";
}

std::string HIKVISIONV3API::GetRotationText(int rotation)
{
    if (IsRealRotateSupported()) {
        return rotation == 0 ? "false" : rotation == 1 ? "true" : "";
    }
    return rotation == 2 ? "CENTER" : "";
}

int HIKVISIONV3API::SetCamParamMirrorFlip(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blMirrorBit = (mask & CAM_PARAM_MIRROR) != 0;
    const bool blFlipBit = (mask & CAM_PARAM_FLIP) != 0;
    const bool blRotateBit = (mask & CAM_PARAM_ROTATION) != 0;
    if (blRotateBit && (profile.Rotation < 0 || profile.Rotation > 2)) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid rotation %d\n", profile.Rotation);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blReal = IsRealRotateSupported();
    int skipCh = 0;
    const bool blSkipRotate = m_DevCap.GetApiSpecifiedVal("SKIP_ROTATE_CH", skipCh) &&
                              skipCh == TextToInt(m_Channel);
    // Without real rotation a half turn is the flip style "CENTER".
    const bool blFlipRotation = blRotateBit && !blReal;
    int result = 0;
    if (blMirrorBit || blFlipBit || (blFlipRotation && !blSkipRotate)) {
        const std::string path = GetImageChannelPath() + "/ImageFlip";
        KeyMap keys{{kFlipEnabled, ""}, {kFlipStyle, ""}};
        int ret = GetParams(path, keys);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
            return ret;
        }
        const bool blOn = keys[kFlipEnabled] == "true";
        const bool blMirrored = blOn && keys[kFlipStyle] != "UPDOWN";
        const bool blFlipped = blOn && keys[kFlipStyle] != "LEFTRIGHT";
        const bool blMirror = blMirrorBit ? profile.Mirror : blMirrored;
        const bool blMirrorChange = blMirrorBit && profile.Mirror != blMirrored;
        bool blWrite = true;
        std::string style;
        if (blFlipBit && profile.Flip != blFlipped) {
            style = blFlipRotation ? GetRotationText(profile.Rotation) : GetFlipStyleText(blMirror, profile.Flip);
        } else if (blFlipRotation) {
            style = GetRotationText(profile.Rotation);
            blWrite = blMirrorChange || style != keys[kFlipStyle];
        } else if (blMirrorChange) {
            style = GetFlipStyleText(blMirror, blFlipped);
        } else {
            blWrite = false;
        }
        if (blWrite) {
            keys[kFlipEnabled] = Bool2String(!style.empty(), true);
            if (!style.empty()) {
                keys[kFlipStyle] = style;
            }
            bool blWritten = false;
            if ((ret = WriteParams(path, keys, 10, true, blWritten)) != 0) {
                HIKLOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
                result = ret;
            }
        }
    }
    if (!blReal) {
        return result;
    }
    const std::string corridor = GetImageChannelPath() + "/corridor";
    if (blRotateBit) {
        const int ret = SetParam(corridor, kCorridor, GetRotationText(profile.Rotation));
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_DEBUG, "Set rotate failed %d\n", ret);
            return ret;
        }
        return result;
    }
    std::string value;
    if (GetParam(corridor, kCorridor, value) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get rotate failed\n");
    } else {
        profile.Rotation = value == "true" ? 1 : 0;
    }
    return result;
}
