// SONYAPI_GEN5: lens steps, continuous moves and their stop, area zoom and presets.
#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonypresets.h"
#include "deviceapi/camapi/sony/sonyptzpost.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "owdebuglog.h"
#include "utils/textint.h"

namespace {

const kit::LensRow kGen5LensRows[] = {
    {1, "/command/ptzf.cgi?Relative=0602", nullptr, nullptr},
    {9, "/command/ptzf.cgi?Relative=0802", nullptr, nullptr},
    {17, "/command/ptzf.cgi?Relative=0402", nullptr, nullptr},
    {25, "/command/ptzf.cgi?Relative=0202", nullptr, nullptr},
    {33, "/command/presetposition.cgi?HomePos=ptz-recall", nullptr, nullptr},
    {34, "/command/ptzf.cgi?Relative=1105", nullptr, nullptr},
    {35, "/command/ptzf.cgi?Relative=1005", nullptr, nullptr},
    {38, "/command/focuszoom.cgi?FzRelativeFocus=5", nullptr, nullptr},
    {39, "/command/focuszoom.cgi?FzRelativeFocus=-5", nullptr, nullptr},
    {40, "/command/focuszoom.cgi?FzMove=onepushaf,8", nullptr, nullptr},
};
const kit::LensTable kGen5Lens(kGen5LensRows);

// Zoom steps of the models with the newer focus-and-zoom page.
const kit::LensRow kGen5ZoomV2Rows[] = {
    {34, "/command/focuszoom.cgi?FzRelativeZF=100", nullptr, nullptr},
    {35, "/command/focuszoom.cgi?FzRelativeZF=-100", nullptr, nullptr},
};
const kit::LensTable kGen5ZoomV2(kGen5ZoomV2Rows);

kit::RequestOptions Gen5PtzOptions()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true);
}

}  // namespace

int SONYAPI_GEN5::PostCommand(const std::string& target)
{
    // The camera reads these commands from a POST whose query stays on the path.
    return sony::PostQuery(*this, target, true);
}

std::string SONYAPI_GEN5::GetZoomSpeedText(int level)
{
    if (!m_DevCap.IsFeatureSup(4)) {
        return "3";
    }
    return std::to_string(GetSpeedBySpeedLevel(level, m_DevCap.GetZoomSpeedRange()));
}

int SONYAPI_GEN5::LensPTZ(int cmd, int)
{
    const bool v2 = (cmd == 34 || cmd == 35) && m_DevCap.IsApiSpecified("ZOOM_CGI_V2");
    std::string path;
    const int ret = (v2 ? kGen5ZoomV2 : kGen5Lens).StepText(*this, cmd, -1, path);
    return ret != 0 ? ret : kit::Get(*this, path, Gen5PtzOptions());
}

int SONYAPI_GEN5::LensPTZSpeedStart(int cmd, int speed, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string path;
    if (cmd >= 1 && cmd <= 32) {
        int x = 0;
        int y = 0;
        GetPTZVectorByDirection(cmd, speed * m_DevCap.GetPTZSpeedMax() / 5, x, y);
        path = "/command/ptzf.cgi?ContinuousPanTiltZoom=" + std::to_string(x) + "," + std::to_string(y) + ",0";
    } else if (cmd == 34 || cmd == 35) {
        path = std::string("/command/ptzf.cgi?Move=") + (cmd == 34 ? "tele," : "wide,") + GetZoomSpeedText(speed);
    } else {
        OWPrintf(OW_LOG, "", "", "deviceapi/camapi/camapi-sony-gen5", __LINE__, __func__, "type [%d] not support\n",
                 cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, path, Gen5PtzOptions());
}

int SONYAPI_GEN5::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int SONYAPI_GEN5::LensPTZStop(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return kit::Get(*this,
                    cmd == 34 || cmd == 35 ? "/command/ptzf.cgi?Move=stop,zoom"
                                           : "/command/ptzf.cgi?ContinuousPanTiltZoom=0,0,0",
                    Gen5PtzOptions());
}

int SONYAPI_GEN5::LensABSPosition(int x, int y)
{
    std::string size;
    if (sony::GetValue(*this, "camera", "ImageSize1", size) != 0) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    const size_t comma = size.find(',');
    if (comma == std::string::npos) {
        return RET_CAMAPI_FAIL;
    }
    const float width = static_cast<float>(TextToInt(size.substr(0, comma)));
    const float height = static_cast<float>(TextToInt(size.substr(comma + 1)));
    ToCenterOffset(x, y);
    const int camX = static_cast<int>(static_cast<float>(x) / 640.0f * width);
    const int camY = static_cast<int>(static_cast<float>(y) / 480.0f * height);
    return PostCommand("/command/ptzf.cgi?Areazoom=" + std::to_string(camX) + "," + std::to_string(camY) + ",0,0");
}

int SONYAPI_GEN5::SetPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    if (!sony::PresetNameFits(name)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if ((ret = IsPresetNameValid(pos, name, false)) != 0) {
        return ret;
    }
    // Cleared first: a preset is never written over another one.
    if ((ret = PostCommand("/command/presetposition.cgi?PresetClear=" + std::to_string(pos + 1))) != 0) {
        return ret;
    }
    ret = PostCommand("/command/presetposition.cgi?PresetSet=" + sony::PresetSetValue(pos + 1, name));
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN5::DelPreset(int pos, std::string)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = PostCommand("/command/presetposition.cgi?PresetClear=" + std::to_string(pos + 1));
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN5::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return sony::SettlePresets(
        *this, "presetposition", presets,
        [this](const std::string& numbers) { return PostCommand("/command/presetposition.cgi?PresetClear=" + numbers); },
        true, count);
}

int SONYAPI_GEN5::DoSpeedPreset(int pos, int speed)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this,
                    "/command/presetposition.cgi?PresetCall=" + std::to_string(pos + 1) + "," + std::to_string(speed),
                    Gen5PtzOptions());
}

int SONYAPI_GEN5::LensPreset(int pos, std::string)
{
    return DoSpeedPreset(pos, 15);
}

int SONYAPI_GEN5::LensSpeedPreset(int pos, std::string, int speed)
{
    return DoSpeedPreset(pos, GetSpeedBySpeedLevel(speed, m_DevCap.GetPresetSpeedRange()));
}
