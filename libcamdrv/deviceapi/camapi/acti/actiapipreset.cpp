// First-generation ACTi presets and PTZ steps.
#include "deviceapi/camapi/acti/actiapi.h"
#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/camapi/acti/actipresetlist.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"

namespace {

const kit::LensRow kActi1LensRows[] = {
    {1, "MOVE=RIGHT,5", nullptr, "MOVE=STOP"},  {9, "MOVE=UP,5", nullptr, "MOVE=STOP"},
    {17, "MOVE=LEFT,5", nullptr, "MOVE=STOP"},  {25, "MOVE=DOWN,5", nullptr, "MOVE=STOP"},
    {33, "MOVE=HOME", nullptr, nullptr},        {34, "ZOOM=TELE,0x5", nullptr, "ZOOM=STOP"},
    {35, "ZOOM=WIDE,0x5", nullptr, "ZOOM=STOP"},
};
const kit::LensTable kActi1Lens(kActi1LensRows);

const int kActi1PresetWaitSec = 3;
const int kActi1ListWaitSec = 4;
const size_t kActi1PresetNameMax = 31;

// Preset count check of the operations that refuse a negative count as "no presets".
int Acti1PresetCheck(int pos, int count)
{
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return CheckPresetNo(pos, count);
}

}  // namespace

int ACTiAPI::LensPreset(int pos, std::string)
{
    const int ret = Acti1PresetCheck(pos, m_DevCap.GetPresetCnt());
    if (ret != 0) {
        return ret;
    }
    return SetParam("encoder", "PTZ_PRESET_GO", std::to_string(pos + 1));
}

int ACTiAPI::DelPreset(int pos, std::string)
{
    int ret = Acti1PresetCheck(pos, m_DevCap.GetPresetCnt());
    if (ret != 0) {
        return ret;
    }
    ret = SetParam("encoder", "PTZ_PRESET_SET", std::to_string(pos + 1) + ",0");
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange{kActi1PresetWaitSec}();
    return 0;
}

int ACTiAPI::SetPreset(int pos, std::string name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count == 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int no = -1;
    if (name.size() > kActi1PresetNameMax || !GetPresetNoFromName(name, no) || no != pos ||
        name.find(',') != std::string::npos) {
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string number = std::to_string(pos + 1);
    int ret = SetParam("encoder", "PTZ_PRESET_SET", number + ",0");
    if (ret != 0) {
        return ret;
    }
    std::string position;
    ret = acti::ReadKey(*this, {acti::kCmdEncoder}, "XYZ_POS_GET", position);
    if (ret != 0) {
        return ret;
    }
    ret = SetParam("encoder", "PTZ_PRESET_SET", number + ",1," + position + ",3,3,5,10," + name);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange{kActi1PresetWaitSec}();
    return 0;
}

int ACTiAPI::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::WaitAfterChange{kActi1ListWaitSec}();
    const int ret = acti::SettlePresets(*this, count, presets, [this](int number) {
        return SetParam("encoder", "PTZ_PRESET_SET", std::to_string(number) + ",0");
    });
    if (ret != 0) {
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "Get preset list failed. [%d]\n", ret);
    }
    return ret;
}

int ACTiAPI::LensPTZ(int cmd, int)
{
    return kActi1Lens.StepPauseStop(*this, cmd, -1, 50, [this](const std::string& text) {
        const size_t eq = text.find('=');
        return acti::SetKeys(*this, {acti::kCmdEncoder}, {{text.substr(0, eq), text.substr(eq + 1)}});
    });
}
