// DAHUAAPI: image settings of speed domes (rotation, mirror, day/night and anti-flicker in the
// CGI tables "VideoInRotate" or "VideoImageControl", "VideoInDayNight" and "VideoInExposure",
// the last two once for each of three configuration profiles) and of the models that take them
// as whole RPC2 tables. The value texts are those of the default image path (dahuaimage.cpp).
//
// Every value the mask selects is checked before the first request: a value the camera has no
// text for changes nothing and gives RET_CAMAPI_INVALID_PARAM. A failed write is the result of
// the call even when later steps succeed.
#include <json/json.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// The configuration profiles of a video input that hold day/night and exposure settings.
const int kProfiles = 3;
// The profile that the working mode puts the camera on, and whose settings the RPC2 path edits.
const Json::ArrayIndex kWebProfile = 2;

// The entry of a video input in an RPC2 table, null when the table has none of that shape:
// an object, or (`blProfiles`) the object of the edited profile in the entry's profile array.
Json::Value* WebEntry(Json::Value& table, long input, bool blProfiles)
{
    if (!table.isArray() || input < 0 || static_cast<Json::ArrayIndex>(input) >= table.size()) {
        return nullptr;
    }
    Json::Value* entry = &table[static_cast<Json::ArrayIndex>(input)];
    if (blProfiles) {
        if (!entry->isArray() || entry->size() <= kWebProfile) {
            return nullptr;
        }
        entry = &(*entry)[kWebProfile];
    }
    return entry->isObject() ? entry : nullptr;
}

}  // namespace

int DAHUAAPI::SetImageParamsInSDCam(DevParamProfile profile)
{
    if (!HasCamParamValues(profile)) {
        DAHUALOG(LOG_LEVEL_INFO, "Image value outside the camera's values.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    const uint32_t mask = profile.ParamMask;
    const bool independent = m_DevCap.IsApiSpecified("IMAGE_PARAM_INDEPENDENT");
    const std::string c = GetImageParamChannel();
    // The code of the last request; a failed write stays the result whatever follows it.
    int result = 0;
    int failedWrite = 0;
    std::map<std::string, std::string> changes;
    // Writes the change map when it holds something, and empties it.
    auto write = [&]() {
        if (!changes.empty()) {
            result = WriteConfigChanges(changes, 10);
            failedWrite = result != 0 ? result : failedWrite;
            changes.clear();
            return result;
        }
        return 0;
    };

    if (mask & CAM_PARAM_ROTATION) {
        // The half turn is the flip; quarter turns have no key on these cameras.
        const std::string flip = Bool2String(profile.Rotation == 2, true);
        if (!m_DevCap.IsApiSpecified("SD_CAM_ROTATE")) {
            result = SetRotateV2(profile.Rotation);
            if (result != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Set video rotate failed.\n");
                return result;
            }
        } else {
            // The flip of each configuration profile, or the one of the image control.
            std::vector<std::string> keys;
            if (independent) {
                for (int p = 0; p < kProfiles; ++p) {
                    keys.push_back("VideoInRotate[" + c + "][" + std::to_string(p) + "].Flip");
                }
            } else {
                keys.push_back("VideoImageControl[" + c + "].Flip");
            }
            std::map<std::string, std::string> read;
            result = GetConfigValues(independent ? "VideoInRotate" : "VideoImageControl", keys, read, 10, true);
            if (result != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", result);
                if (independent) {
                    return result;
                }
            }
            for (const std::string& key : keys) {
                SetMapParamIfUnequal(changes, key, read[key], flip);
            }
            if (write() != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
            }
        }
    }
    if (mask & CAM_PARAM_MIRROR) {
        const int mirrored = SetMirrorV2(profile.Mirror, c);
        if (mirrored != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set video mirror failed.\n");
            failedWrite = mirrored;
        }
    }
    // Day/night and exposure are those of video input 0, in each configuration profile: a
    // member of the three profiles read, and put into the change map where it differs (an
    // unread member differs). The read's code.
    auto putInProfiles = [&](const std::string& table, const std::string& member, const std::string& wanted) {
        std::vector<std::string> keys;
        for (int p = 0; p < kProfiles; ++p) {
            keys.push_back(table + "[0][" + std::to_string(p) + "]." + member);
        }
        std::map<std::string, std::string> read;
        const int code = GetConfigValues(table, keys, read, 10, true);
        for (const std::string& key : keys) {
            SetMapParamIfUnequal(changes, key, read[key], wanted);
        }
        return code;
    };
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        result = putInProfiles("VideoInDayNight", "Mode", GetDayNightModeText(profile.ExposureMode));
        if (result != 0) {
            // Written whatever the camera has.
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", result);
        }
        if (independent && write() != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
        }
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        result = putInProfiles("VideoInExposure", "AntiFlicker", GetAntiFlickerText(profile.ExposureControl));
        if (result != 0) {
            // Day/night changes still waiting are not written either.
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", result);
            return result;
        }
        if (independent && write() != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
        }
    }
    if (!independent && write() != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return failedWrite != 0 ? failedWrite : result;
}

int DAHUAAPI::SetImageParamsByWeb(DevParamProfile profile)
{
    if (!HasCamParamValues(profile)) {
        DAHUALOG(LOG_LEVEL_INFO, "Image value outside the camera's values.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    const uint32_t mask = profile.ParamMask;
    const std::string c = GetImageParamChannel();
    char* end = nullptr;
    long input = std::strtol(c.c_str(), &end, 10);
    if (c.empty() || end == nullptr || *end != '\0') {
        input = -1;
    }
    // Edits the entry of the image channel and writes the table back when it changed; the other
    // channels' entries go back as read. A table without such an entry is a bad reply and is not
    // written. `written` tells a failed write from a failed read.
    bool written = false;
    auto edit = [&](const char* table, bool blProfiles, const std::function<void(Json::Value&)>& change) {
        bool shaped = true;
        const int code = m_Rpc->EditTable(
            table,
            [&](Json::Value& t) {
                Json::Value* entry = WebEntry(t, input, blProfiles);
                if (entry == nullptr) {
                    shaped = false;
                } else {
                    change(*entry);
                }
            },
            &written);
        return code == 0 && !shaped ? RET_CAMAPI_RESPONSE_ERROR : code;
    };

    int ret = edit("VideoInMode", false, [](Json::Value& e) {
        Json::Value config(Json::arrayValue);
        config.append(2);
        e["Config"] = config;
        e["ConfigEx"] = "Normal";
        e["Mode"] = 0;
    });
    if (ret != 0) {
        if (written) {
            DAHUALOG(LOG_LEVEL_INFO, "Set VideoInMode (Working Mode) failed.\n");
        } else {
            DAHUALOG(LOG_LEVEL_INFO, "Get VideoInMode (Working Mode) failed.\n");
        }
        return ret;
    }
    // The last failed step; the later steps still run.
    int failed = 0;
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        const int flicker = TextToInt(GetAntiFlickerText(profile.ExposureControl));
        ret = edit("VideoInExposure", true, [flicker](Json::Value& e) { e["AntiFlicker"] = flicker; });
        if (ret != 0 && written) {
            DAHUALOG(LOG_LEVEL_INFO, "Set VideoInExposure failed.\n");
        } else if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Get VideoInExposure failed.\n");
        }
        failed = ret != 0 ? ret : failed;
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        const std::string mode = GetDayNightModeText(profile.ExposureMode);
        ret = edit("VideoInDayNight", true, [&mode](Json::Value& e) { e["Mode"] = mode; });
        if (ret != 0 && written) {
            DAHUALOG(LOG_LEVEL_NOTICE, "Set VideoInDayNight failed.\n");
        } else if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Get VideoInDayNight failed.\n");
        }
        failed = ret != 0 ? ret : failed;
    }
    if (mask & CAM_PARAM_ROTATION) {
        const bool flip = profile.Rotation == 2;
        ret = edit("VideoImageControl", false, [flip](Json::Value& e) { e["Flip"] = flip; });
        if (ret != 0 && written) {
            DAHUALOG(LOG_LEVEL_INFO, "Set VideoImageControl failed. (Rotate)\n");
        } else if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Get VideoImageControl failed. (Rotate)\n");
        }
        failed = ret != 0 ? ret : failed;
    }
    return failed;
}
