// SONYAPI_GEN3: pan, tilt and zoom steps, presets, alarm data, the motion window and its
// thresholds, and the audio input.
#include "deviceapi/camapi/sony/sonycamsettings.h"
#include "deviceapi/camapi/sony/sonygen3api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonypresets.h"
#include "deviceapi/camapi/sony/sonyptzpost.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const kit::LensRow kGen3LensRows[] = {
    {1, "/command/ptzf.cgi?Relative=0602", nullptr, nullptr},
    {9, "/command/ptzf.cgi?Relative=0802", nullptr, nullptr},
    {17, "/command/ptzf.cgi?Relative=0402", nullptr, nullptr},
    {25, "/command/ptzf.cgi?Relative=0202", nullptr, nullptr},
    {33, "/command/presetposition.cgi?HomePos=ptz-recall", nullptr, nullptr},
    {34, "/command/ptzf.cgi?Relative=1105", nullptr, nullptr},
    {35, "/command/ptzf.cgi?Relative=1005", nullptr, nullptr},
};
const kit::LensTable kGen3Lens(kGen3LensRows);

int Gen3Send(DeviceAPI& api, const std::string& path)
{
    const int ret = kit::Get(api, path, kit::RequestOptions().Timeout(10).CredFirst(true));
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

}  // namespace

int SONYAPI_GEN3::LensPTZ(int cmd, int)
{
    std::string path;
    int ret = kGen3Lens.StepText(*this, cmd, -1, path);
    if (ret == 0 && (ret = kit::Get(*this, path, kit::RequestOptions().Timeout(10).CredFirst(true))) == 0) {
        OWClock::SleepMs(200);  // the camera takes the next step only after this one
    }
    return ret;
}

int SONYAPI_GEN3::GotoPreset(int pos, int speed)
{
    const int ret = IsPresetIdValid(pos);
    return ret != 0 ? ret
                    : Gen3Send(*this, "/command/presetposition.cgi?PresetCall=" + std::to_string(pos + 1) + "," +
                                          std::to_string(speed));
}

int SONYAPI_GEN3::LensPreset(int pos, std::string)
{
    return GotoPreset(pos, 15);
}

int SONYAPI_GEN3::LensSpeedPreset(int pos, std::string, int speed)
{
    return GotoPreset(pos, GetSpeedBySpeedLevel(speed, m_DevCap.GetPresetSpeedRange()));
}

int SONYAPI_GEN3::SetPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    if (!sony::PresetNameFits(name) || IsPresetNameValid(pos, name, false) != 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Cleared first: a preset is never written over another one.
    if ((ret = Gen3Send(*this, "/command/presetposition.cgi?PresetClear=" + std::to_string(pos + 1))) != 0) {
        return ret;
    }
    ret = Gen3Send(*this, "/command/presetposition.cgi?PresetSet=" + sony::PresetSetValue(pos + 1, name));
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN3::DelPreset(int pos, std::string)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = Gen3Send(*this, "/command/presetposition.cgi?PresetClear=" + std::to_string(pos + 1));
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN3::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return sony::SettlePresets(
        *this, "presetposition", presets,
        [this](const std::string& numbers) {
            return Gen3Send(*this, "/command/presetposition.cgi?PresetClear=" + numbers);
        },
        true, count);
}

int SONYAPI_GEN3::SetAlarm()
{
    return sony::SetAlarmData(*this, 0);
}

int SONYAPI_GEN3::SetMotion(int)
{
    const int ret = sony::SetAlarmData(*this, 0);
    return ret != 0 ? ret : sony::SetJpegMotionWindow(*this, m_DevCap.GetResoList(VDO_TYPE_MJPEG));
}

int SONYAPI_GEN3::SetMDParam(const std::map<int, std::string>& params)
{
    const auto threshold = params.find(3);
    const auto size = params.find(4);
    if (threshold == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return sony::SetOd99Params(*this, TextToInt(threshold->second), TextToInt(size->second));
}

int SONYAPI_GEN3::SetAudio(int audioType)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    return sony::SetAudioInVolume(*this, audioType, 4, m_DevCap.IsApiSpecified("AUDIO_VOLUME_HALF") ? "0" : "10");
}
