// Presets on the recording profile. The camera keeps the recorder's presets by name only: the
// prefix followed by the preset number ("KORV4"), read back from the camera's list by name.
#include <cstdlib>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "utils/dputils.h"
#include "vbaseutf8.h"

namespace {

const char* const kAdjustIndex = "ADJUST_PRESET_INDEX";
const char* const kPosNoToken = "ADD_POSNO_PRESET_TOKEN";

}  // namespace

std::string ONVIFAPI::GetPresetPrefix()
{
    const std::string prefix = m_DevCap.GetPresetPrefix();
    if (prefix.empty()) {
        return "KORV";
    }
    return prefix == "none" ? "" : prefix;
}

bool ONVIFAPI::GetPresetNoByName(const std::string& name, int& number)
{
    number = -1;
    std::string trimmed = name;
    StripStr(trimmed);
    // Only a name that starts with the prefix is one of ours ("XKORV3" is not preset 3).
    const std::string prefix = GetPresetPrefix();
    if (trimmed.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const char* digits = trimmed.c_str() + prefix.size();
    char* end = nullptr;
    const long value = strtol(digits, &end, 10);
    if (end == digits || *end != '\0' || value == -1 || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

int ONVIFAPI::GetPresets(std::map<int, std::string>& presets)
{
    if (m_DevCap.GetPresetCnt() < 1) {
        DRVLOG(LOG_LEVEL_INFO, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::list<OVF_PTZ_PRESET> list;
    const int ret = m_PtzService.GetPresets(m_strRecProfToken, list);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetPresets failed: %d\n", ret);
        return RET_CAMAPI_FAIL;
    }
    const bool adjust = m_DevCap.IsApiSpecified(kAdjustIndex);
    for (const OVF_PTZ_PRESET& preset : list) {
        int number = -1;
        if (VBASEUnicodeIsUTF8(preset.strName.c_str()) && GetPresetNoByName(preset.strName, number)) {
            presets[adjust ? number - 1 : number] = preset.strName;
        }
    }
    return RET_CAMAPI_SUCCESS;
}

void ONVIFAPI::GetPresetNameToken(int number, OVF_PTZ_PRESET& out)
{
    std::string digits = itos(number);
    std::list<OVF_PTZ_PRESET> list;
    const int ret = m_PtzService.GetPresets(m_strRecProfToken, list);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetPresets failed: %d\n", ret);
        return;
    }
    const std::string prefix = GetPresetPrefix();
    // 5 is sought as KORV5, KORV05, KORV005 and KORV0005.
    for (; digits.size() <= 4; digits = "0" + digits) {
        const std::string candidate = prefix + digits;
        for (const OVF_PTZ_PRESET& preset : list) {
            std::string name = preset.strName;
            StripStr(name);
            if (name == candidate) {
                out.strName = candidate;
                out.strToken = preset.strToken;
                return;
            }
        }
    }
    DRVLOG(LOG_LEVEL_INFO, "Failed to find preset token for ID: %d\n", number);
}

namespace {

// The camera-side preset number of a recorder position.
int PresetNumber(const DeviceCap& cap, int pos)
{
    return cap.IsApiSpecified(kAdjustIndex) ? pos + 1 : pos;
}

}  // namespace

int ONVIFAPI::SetPreset(int pos, std::string)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset count %d\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset position %d\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int number = PresetNumber(m_DevCap, pos);
    OVF_PTZ_PRESET preset;
    preset.strName = GetPresetPrefix() + itos(number);
    if (m_DevCap.IsApiSpecified(kPosNoToken)) {
        preset.strToken = itos(number + 1);
    }
    const int ret = m_PtzService.SetPreset(m_strRecProfToken, preset);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif SetPreset failed: %d\n", ret);
        return RET_CAMAPI_FAIL;
    }
    return RET_CAMAPI_SUCCESS;
}

namespace {

// The camera's preset of a recorder position for DelPreset and LensPreset: 0 with `preset`
// filled, or the RET_CAMAPI failure (7 no presets, 3 bad position, 1 no such preset).
int FindPositionPreset(ONVIFAPI& api, const DeviceCap& cap, int pos, OVF_PTZ_PRESET& preset)
{
    const int count = cap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_INFO, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset position %d\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int number = PresetNumber(cap, pos);
    preset.strName = api.GetPresetPrefix() + itos(number);
    preset.strToken.clear();
    api.GetPresetNameToken(number, preset);
    // Without a preset of that number there is nothing to address: an empty token would
    // only be refused, or taken by some cameras as their first preset.
    return preset.strToken.empty() ? RET_CAMAPI_FAIL : RET_CAMAPI_SUCCESS;
}

}  // namespace

int ONVIFAPI::DelPreset(int pos, std::string)
{
    OVF_PTZ_PRESET preset;
    const int found = FindPositionPreset(*this, m_DevCap, pos, preset);
    if (found != RET_CAMAPI_SUCCESS) {
        return found;
    }
    const int ret = m_PtzService.RemovePreset(m_strRecProfToken, preset);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif RemovePreset failed: %d\n", ret);
        return RET_CAMAPI_FAIL;
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::LensPreset(int pos, std::string)
{
    OVF_PTZ_PRESET preset;
    const int found = FindPositionPreset(*this, m_DevCap, pos, preset);
    if (found != RET_CAMAPI_SUCCESS) {
        return found;
    }
    const int ret = m_PtzService.GotoPreset(m_strRecProfToken, preset);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GotoPreset failed: %d\n", ret);
        return RET_CAMAPI_FAIL;
    }
    return RET_CAMAPI_SUCCESS;
}
