// SONYAPI_GEN2: pan, tilt and zoom steps and moves, area zoom and presets.
#include "deviceapi/camapi/sony/sonygen2api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonypresets.h"
#include "deviceapi/camapi/sony/sonyptzpost.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const kit::LensRow kGen2LensRows[] = {
    {1, "/command/ptzf.cgi?Relative=0602", "/command/ptzf.cgi?Move=right,{p}", nullptr},
    {5, nullptr, "/command/ptzf.cgi?Move=up-right,{p}", nullptr},
    {9, "/command/ptzf.cgi?Relative=0802", "/command/ptzf.cgi?Move=up,{p}", nullptr},
    {13, nullptr, "/command/ptzf.cgi?Move=up-left,{p}", nullptr},
    {17, "/command/ptzf.cgi?Relative=0402", "/command/ptzf.cgi?Move=left,{p}", nullptr},
    {21, nullptr, "/command/ptzf.cgi?Move=down-left,{p}", nullptr},
    {25, "/command/ptzf.cgi?Relative=0202", "/command/ptzf.cgi?Move=down,{p}", nullptr},
    {29, nullptr, "/command/ptzf.cgi?Move=down-right,{p}", nullptr},
    {33, "/command/presetposition.cgi?HomePos=ptz-recall", nullptr, nullptr},
    {34, "/command/ptzf.cgi?Relative=1105", "/command/ptzf.cgi?Move=tele,{z}", nullptr},
    {35, "/command/ptzf.cgi?Relative=1005", "/command/ptzf.cgi?Move=wide,{z}", nullptr},
};
const kit::LensTable kGen2Lens(kGen2LensRows);

int Gen2Send(DeviceAPI& api, const std::string& path)
{
    const int ret = kit::Get(api, path, kit::RequestOptions().Timeout(10).CredFirst(true));
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

}  // namespace

int SONYAPI_GEN2::LensPTZ(int cmd, int)
{
    std::string path;
    const int ret = kGen2Lens.StepText(*this, cmd, -1, path);
    return ret != 0 ? ret : Gen2Send(*this, path);
}

int SONYAPI_GEN2::LensPTZSpeedStart(int cmd, int speed, int)
{
    if (cmd == 33 && m_DevCap.IsPTZValid(cmd)) {
        return 0;  // home has no continuous move
    }
    const std::string zoom = m_DevCap.IsFeatureSup(4)
                                 ? std::to_string(GetSpeedBySpeedLevel(speed, m_DevCap.GetZoomSpeedRange()))
                                 : "8";
    const kit::LensSpeeds speeds{std::to_string(speed * m_DevCap.GetPTZSpeedMax() / 5), zoom};
    std::string path;
    const int ret = kGen2Lens.StartText(*this, cmd, -1, speeds, path);
    return ret != 0 ? ret : Gen2Send(*this, path);
}

int SONYAPI_GEN2::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int SONYAPI_GEN2::LensPTZStop(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return kit::Get(*this, cmd == 34 || cmd == 35 ? "/command/ptzf.cgi?Move=stop,zoom" : "/command/ptzf.cgi?Move=stop,motor",
                    kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN2::LensABSPosition(int x, int y)
{
    std::string size;
    if (sony::GetValue(*this, "camera", "ImageSize", size) != 0) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    std::string reso;
    for (const std::string& r : m_DevCap.GetResoList(VDO_TYPE_MJPEG)) {
        if (r.find(size) != std::string::npos) {
            reso = r;
            break;
        }
    }
    const size_t xPos = reso.find('x');
    if (xPos == std::string::npos) {
        return RET_CAMAPI_FAIL;
    }
    ToCenterOffset(x, y);
    const float width = static_cast<float>(TextToInt(reso.substr(0, xPos)));
    const float height = static_cast<float>(TextToInt(reso.substr(xPos + 1)));
    const int camX = static_cast<int>(static_cast<float>(x) / 640.0f * width);
    const int camY = static_cast<int>(static_cast<float>(y) / 480.0f * height);
    return sony::PostQuery(*this,
                           "/command/ptzf.cgi?Areazoom=" + std::to_string(camX) + "," + std::to_string(camY) + ",0,0",
                           true);
}

int SONYAPI_GEN2::LensPreset(int pos, std::string)
{
    const int ret = IsPresetIdValid(pos);
    return ret != 0 ? ret : Gen2Send(*this, "/command/presetposition.cgi?PresetCall=" + std::to_string(pos + 1) + ",15");
}

int SONYAPI_GEN2::SetPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    if (!sony::PresetNameFits(name) || (ret = IsPresetNameValid(pos, name, true)) != 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Cleared first: a preset is never written over another one.
    if ((ret = sony::PostQuery(*this, "/command/presetposition.cgi?PresetClear=" + std::to_string(pos + 1), true)) !=
        0) {
        return ret;
    }
    ret = sony::PostQuery(*this, "/command/presetposition.cgi?PresetSet=" + sony::PresetSetValue(pos + 1, name), true);
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN2::DelPreset(int pos, std::string)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = sony::PostQuery(*this, "/command/presetposition.cgi?PresetClear=" + std::to_string(pos + 1), true);
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN2::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return sony::SettlePresets(
        *this, "presetposition", presets,
        [this](const std::string& numbers) {
            return sony::PostQuery(*this, "/command/presetposition.cgi?PresetClear=" + numbers, true);
        },
        true, count, sony::PresetForm::PrePos);
}
