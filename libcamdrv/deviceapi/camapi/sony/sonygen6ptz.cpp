// SONYAPI_GEN6: continuous pan, tilt and zoom, lens steps, home and presets.
#include "deviceapi/camapi/sony/sonygen6api.h"
#include "deviceapi/camapi/sony/sonygen6log.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonypresets.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace {

const kit::LensRow kGen6LensRows[] = {
    {1, nullptr, "{p},0,0", "0,0,0"},
    {5, nullptr, "{p},{p},0", "0,0,0"},
    {9, nullptr, "0,{p},0", "0,0,0"},
    {13, nullptr, "-{p},{p},0", "0,0,0"},
    {17, nullptr, "-{p},0,0", "0,0,0"},
    {21, nullptr, "-{p},-{p},0", "0,0,0"},
    {25, nullptr, "0,-{p},0", "0,0,0"},
    {29, nullptr, "{p},-{p},0", "0,0,0"},
    {33, "/command/presetposition.cgi?HomePos=recall", nullptr, nullptr},
    {34, "/command/focuszoom.cgi?FzMove=zoom,relative,5", "0,0,{z}", "0,0,0"},
    {35, "/command/focuszoom.cgi?FzMove=zoom,relative,-5", "0,0,-{z}", "0,0,0"},
    {38, "/command/focuszoom.cgi?FzMove=focus,relative,5", nullptr, nullptr},
    {39, "/command/focuszoom.cgi?FzMove=focus,relative,-5", nullptr, nullptr},
    {40, "/command/focuszoom.cgi?FzMove=focus,auto,0", nullptr, nullptr},
};
const kit::LensTable kGen6Lens(kGen6LensRows);

const char kGen6Move[] = "/command/ptzf.cgi?ContinuousPanTiltZoom=";

kit::RequestOptions Gen6PtzOptions()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true);
}

}  // namespace

std::string SONYAPI_GEN6::GetZoomSpeedText(int level)
{
    if (!m_DevCap.IsFeatureSup(4)) {
        return "50";
    }
    return std::to_string(kit::LensZoomSpeed(level, m_DevCap.GetZoomSpeedRange()));
}

int SONYAPI_GEN6::LensPTZ(int cmd, int)
{
    std::string path;
    int ret = kGen6Lens.StepText(*this, cmd, -1, path);
    if (ret == 0) {
        ret = kit::Get(*this, path, Gen6PtzOptions());
        if (ret != 0) {
            SONY6LOG(LOG_LEVEL_DEBUG, "Run PTZ failed. errno = %d\n", ret);
        }
    }
    return ret;
}

int SONYAPI_GEN6::LensPTZSpeedStart(int cmd, int speed, int)
{
    const kit::LensSpeeds speeds{
        std::to_string(kit::LensPanSpeed(speed, GetPTZSpeedMax(), kit::PanSpeedMax::DefaultWhenNone(0))),
        GetZoomSpeedText(speed)};
    std::string text;
    int ret = kGen6Lens.StartText(*this, cmd, -1, speeds, text);
    if (ret == 0) {
        ret = kit::Get(*this, kGen6Move + text, Gen6PtzOptions());
        if (ret != 0) {
            SONY6LOG(LOG_LEVEL_DEBUG, "Run PTZ failed. errno = %d\n", ret);
        }
    }
    return ret;
}

int SONYAPI_GEN6::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int SONYAPI_GEN6::LensPTZStop(int cmd, int)
{
    std::string text;
    int ret = kGen6Lens.StopText(*this, cmd, -1, text);
    if (ret == 0 && kGen6Lens.Find(cmd) == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;  // no move of this id to stop
    }
    if (ret == 0 && !text.empty()) {
        ret = kit::Get(*this, kGen6Move + text, Gen6PtzOptions());
        if (ret != 0) {
            SONY6LOG(LOG_LEVEL_DEBUG, "Run PTZ failed. errno = %d\n", ret);
        }
    }
    return ret;
}

int SONYAPI_GEN6::DoSpeedPreset(int pos, const std::string& name, int speed)
{
    SONY6LOG(LOG_LEVEL_DEBUG, "Lens preset: [pos:%d] [name:%s]!\n", pos, name.c_str());
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = kit::Get(*this, "/command/presetposition.cgi?PresetCall=" + std::to_string(pos + 1) + "," +
                              std::to_string(speed),
                   Gen6PtzOptions());
    if (ret == RET_CAMAPI_RESPONSE_ERROR) {
        return 0;
    }
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Go to preset failed. errno = %d\n", ret);
    }
    return ret;
}

int SONYAPI_GEN6::LensPreset(int pos, std::string name)
{
    return DoSpeedPreset(pos, name, 15);
}

int SONYAPI_GEN6::LensSpeedPreset(int pos, std::string name, int speed)
{
    const std::pair<int, int> range = m_DevCap.GetPresetSpeedRange();
    return DoSpeedPreset(pos, name, range.first + (speed - 1) * (range.second - range.first) / 4);
}

int SONYAPI_GEN6::SetPreset(int pos, std::string name)
{
    int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    SONY6LOG(LOG_LEVEL_DEBUG, "Add preset [%d:%s]\n", pos, name.c_str());
    // The name goes into the query encoded once; the number and "off" around it stay plain.
    ret = kit::Get(*this,
                   "/command/presetposition.cgi?PresetSet=" + std::to_string(pos + 1) + "," +
                       kit::QueryBuilder().Add("n", name).Str().substr(2) + ",off",
                   Gen6PtzOptions());
    if (ret == RET_CAMAPI_RESPONSE_ERROR) {
        ret = 0;
    }
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_NOTICE, "Failed to add preset pos %d\n", pos);
    }
    return ret;
}

int SONYAPI_GEN6::DelPreset(int pos, std::string)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = sony::Command(*this, "presetposition.cgi", {{"PresetClear", std::to_string(pos + 1)}});
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_NOTICE, "Failed to del preset pos %d\n", pos);
    }
    return ret;
}

int SONYAPI_GEN6::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        SONY6LOG(LOG_LEVEL_NOTICE, "Invalid preset count %d\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const int ret = sony::SettlePresets(*this, "presetposition", presets, [this](const std::string& number) {
        return sony::Command(*this, "presetposition.cgi", {{"PresetClear", number}});
    });
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_NOTICE, "Failed to get Preset\n");
    }
    return ret;
}
