// DAHUAAPI: the default image path (mirror, flip, rotation, anti-flicker and day/night colour in
// the "VideoInOptions" groups) and the rotation keys of "VideoImageControl" and "VideoInOptions".
#include <json/json.h>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace {

const kit::ValueMap kRotate90{{0, "0"}, {1, "1"}, {2, "0"}, {3, "2"}};
// The camera's Rotate90 read back as the recorder's rotation (anything else is none).
const kit::ValueMap kRotate90Back{{1, "1"}, {3, "2"}};
const kit::ValueMap kAntiFlicker{{1, "1"}, {2, "2"}, {4, "0"}};
const kit::ValueMap kDayNightColor{{0, "1"}, {1, "0"}, {2, "2"}};
const kit::ValueMap kDayNightMode{{0, "Brightness"}, {1, "Color"}, {2, "BlackWhite"}};

// The groups of "VideoInOptions" that hold the image keys; the camera reports some of them.
const char* const kGroups[] = {"", "NormalOptions.", "NightOptions."};

}  // namespace

std::string DAHUAAPI::GetRotate90Value(int rotation)
{
    return kRotate90.ToCam(rotation);
}

std::string DAHUAAPI::GetAntiFlickerText(int value)
{
    return kAntiFlicker.ToCam(value);
}

std::string DAHUAAPI::GetDayNightColorText(int value)
{
    return kDayNightColor.ToCam(value);
}

std::string DAHUAAPI::GetDayNightModeText(int value)
{
    return kDayNightMode.ToCam(value);
}

bool DAHUAAPI::GetParamAuthFirst()
{
    return !m_DevCap.IsApiSpecified("GET_PARAM_BY_DIGEST");
}

std::string DAHUAAPI::GetImageParamChannel()
{
    return m_DevCap.IsApiSpecified("SET_PARAM_EACH_CHANNEL") ? GetChannelIndex(m_Channel) : "0";
}

int DAHUAAPI::WriteConfigChanges(const std::map<std::string, std::string>& changes, int timeout)
{
    kit::ChangeList written;
    for (const auto& kv : changes) {
        if (!kv.second.empty()) {
            written.push_back(kv);
        }
    }
    // Some firmware answers a refused key with "Error" and status 200: the page wants "OK". The
    // page is only written here.
    return written.empty() ? 0 : CgiPage(dahuapath::kGetConfig, timeout, true).Write(*this, written);
}

int DAHUAAPI::FillRotate90Param(std::map<std::string, std::string>& changes, int rotation)
{
    const std::string base = "VideoInOptions[0].";
    std::vector<std::string> keys;
    for (const char* group : kGroups) {
        keys.push_back(base + group + "Rotate90");
    }
    std::map<std::string, std::string> read;
    const int ret = GetConfigValues("VideoInOptions", keys, read, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return 0;
    }
    const std::string wanted = GetRotate90Value(rotation);
    if (wanted.empty()) {
        return 0;
    }
    int put = 0;
    for (const char* group : kGroups) {
        const std::string key = base + group + "Rotate90";
        const std::string& current = read[key];
        // The base key is written only where the camera has it; the groups' keys always.
        if (*group == '\0' && current.empty()) {
            continue;
        }
        put |= SetMapParamIfUnequal(changes, key, current, wanted);
    }
    return put;
}

int DAHUAAPI::SetRotateV2(int rotation)
{
    const std::string c = GetImageParamChannel();
    const std::string w = "VideoImageControl[" + c + "].";
    kit::ParamEdit edit(*this, ConfigPage("VideoImageControl", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty).Want(w + "Flip", Bool2String(rotation == 2, true));
    const std::string rotate90 = GetRotate90Value(rotation);
    if (!rotate90.empty()) {
        edit.Want(w + "Rotate90", rotate90);
    }
    const int ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}

int DAHUAAPI::SetMirrorV2(bool blMirror, const std::string& index)
{
    const std::string key = "VideoImageControl[" + index + "].Mirror";
    std::map<std::string, std::string> read;
    const int readRet = GetConfigValues("VideoImageControl", {key}, read, 10, true);
    if (readRet != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", readRet);
    }
    std::map<std::string, std::string> changes;
    if (SetMapParamIfUnequal(changes, key, read[key], Bool2String(blMirror, true)) == 0) {
        return readRet;
    }
    const int ret = WriteConfigChanges(changes, 10);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}

int DAHUAAPI::SetImageParams(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool rotateInProfile = m_DevCap.IsApiSpecified("ROTATE_IN_PROFILE");
    const bool authFirst = GetParamAuthFirst();
    const std::string c = GetImageParamChannel();

    if (!(mask & CAM_PARAM_ROTATION)) {
        const std::string table = rotateInProfile ? "VideoInOptions" : "VideoImageControl";
        const std::string key =
            rotateInProfile ? "VideoInOptions[0].Rotate90" : "VideoImageControl[" + c + "].Rotate90";
        std::map<std::string, std::string> read;
        if (GetConfigValues(table, {key}, read, 30, authFirst) != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get param.\n");
        }
        profile.Rotation = kRotate90Back.ToRec(read[key], 0);
    }
    const uint32_t imageBits = CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_ROTATION | CAM_PARAM_EXPOSURE_CONTROL |
                               CAM_PARAM_EXPOSURE_MODE;
    if (!(mask & imageBits)) {
        return 0;
    }

    const std::string writeBase = "VideoInOptions[" + c + "].";
    std::vector<std::string> keys;
    for (const char* group : kGroups) {
        for (const char* name : {"Mirror", "Flip", "AntiFlicker", "DayNightColor"}) {
            keys.push_back(writeBase + group + name);
        }
    }
    std::string table = "VideoInOptions";
    if (m_DevCap.IsApiSpecified("SET_PARAM_EACH_CHANNEL")) {
        table += "[" + c + "]";
    }
    std::map<std::string, std::string> read;
    int ret = GetConfigValues(table, keys, read, 30, authFirst);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }

    std::map<std::string, std::string> changes;
    // Puts the value into every group whose key the camera reported. An empty value (a recorder
    // code outside the table) is no change: the camera keeps its setting.
    auto putInGroups = [&](const char* name, const std::string& wanted) {
        if (wanted.empty()) {
            return;
        }
        for (const char* group : kGroups) {
            const std::string& current = read[writeBase + group + name];
            if (!current.empty()) {
                SetMapParamIfUnequal(changes, writeBase + group + name, current, wanted);
            }
        }
    };

    if (mask & CAM_PARAM_ROTATION) {
        if (!rotateInProfile) {
            ret = SetRotateV2(profile.Rotation);
            if (ret != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Set video rotate failed.\n");
                return ret;
            }
        } else {
            FillRotate90Param(changes, profile.Rotation);
        }
    }
    if (mask & CAM_PARAM_MIRROR) {
        if (!m_DevCap.IsApiSpecified("MIRROR_V2")) {
            putInGroups("Mirror", Bool2String(profile.Mirror, true));
        } else if (SetMirrorV2(profile.Mirror, "0") != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set video mirror failed.\n");
        }
    }
    if ((mask & CAM_PARAM_FLIP) || ((mask & CAM_PARAM_ROTATION) && rotateInProfile)) {
        if (!rotateInProfile) {
            // A flip of the image means no quarter turn in the profile keys.
            FillRotate90Param(changes, 0);
            putInGroups("Flip", Bool2String(profile.Flip, true));
        } else {
            // These models take the half turn as the flip.
            putInGroups("Flip", Bool2String(profile.Rotation == 2, true));
        }
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        putInGroups("AntiFlicker", GetAntiFlickerText(profile.ExposureControl));
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        putInGroups("DayNightColor", GetDayNightColorText(profile.ExposureMode));
    }
    if (changes.empty()) {
        return 0;
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        // The camera's scene analysis overrides the anti-flicker setting while it runs.
        bool written = false;
        const int closed = m_Rpc->EditTable(
            "AISSA",
            [](Json::Value& aissa) {
                if (aissa.isArray() && !aissa.empty() && aissa[0].isObject() && aissa[0]["Enable"].isBool() &&
                    aissa[0]["Enable"].asBool()) {
                    aissa[0]["Enable"] = false;
                }
            },
            &written);
        if (closed != 0 && written) {
            DAHUALOG(LOG_LEVEL_INFO, "Close AISSA failed.\n");
        } else if (closed != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Get AISSA failed.\n");
        }
    }
    ret = WriteConfigChanges(changes, 30);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
        return ret;
    }
    return 0;
}
