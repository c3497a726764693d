// ACTi TCM presets, PTZ steps, motion and audio input.
#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/camapi/acti/actipresetlist.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/waits.h"

namespace {

// The diagonal moves take the key as "Move", the straight ones and home as "MOVE".
const kit::LensRow kTcmLensRows[] = {
    {1, "MOVE=RIGHT,3", nullptr, "MOVE=STOP"},          {5, "Move=UPRIGHT,3,3", nullptr, "Move=STOP"},
    {9, "MOVE=UP,3", nullptr, "MOVE=STOP"},             {13, "Move=UPLEFT,3,3", nullptr, "Move=STOP"},
    {17, "MOVE=LEFT,3", nullptr, "MOVE=STOP"},          {21, "Move=DOWNLEFT,3,3", nullptr, "Move=STOP"},
    {25, "MOVE=DOWN,3", nullptr, "MOVE=STOP"},          {29, "Move=DOWNRIGHT,3,3", nullptr, "Move=STOP"},
    {33, "MOVE=HOME", nullptr, nullptr},                {34, "ZOOM=TELE,5", nullptr, "ZOOM=STOP"},
    {35, "ZOOM=WIDE,5", nullptr, "ZOOM=STOP"},
};
const kit::LensTable kTcmLens(kTcmLensRows);
// KCM models zoom in steps of their own, without a stop.
const kit::LensRow kTcmKcmLensRows[] = {
    {1, "MOVE=RIGHT,3", nullptr, "MOVE=STOP"},          {5, "Move=UPRIGHT,3,3", nullptr, "Move=STOP"},
    {9, "MOVE=UP,3", nullptr, "MOVE=STOP"},             {13, "Move=UPLEFT,3,3", nullptr, "Move=STOP"},
    {17, "MOVE=LEFT,3", nullptr, "MOVE=STOP"},          {21, "Move=DOWNLEFT,3,3", nullptr, "Move=STOP"},
    {25, "MOVE=DOWN,3", nullptr, "MOVE=STOP"},          {29, "Move=DOWNRIGHT,3,3", nullptr, "Move=STOP"},
    {33, "MOVE=HOME", nullptr, nullptr},                {34, "STEPPED_ZOOM=TELE,80", nullptr, nullptr},
    {35, "STEPPED_ZOOM=WIDE,80", nullptr, nullptr},
};
const kit::LensTable kTcmKcmLens(kTcmKcmLensRows);

const int kTcmPresetWaitSec = 3;
const int kTcmListWaitSec = 4;

bool TcmIsSixView(const std::string& fov)
{
    return ACTiAPI_TCM::GetFovViewMode(fov) == "6VGA";
}

}  // namespace

int ACTiAPI_TCM::SetPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    if (IsPresetNameValid(pos, name, false) != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_DEBUG, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_DEBUG, "Add preset [%d:%s]\n", pos, name.c_str());
    ret = SetParam("encoder", "PTZ_PRESET_SET", std::to_string(pos + 1) + ",1,0,0,65535,3,3,5,10," + name);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Failed to add preset pos %d\n", pos);
        return ret;
    }
    kit::WaitAfterChange{kTcmPresetWaitSec}();
    return 0;
}

int ACTiAPI_TCM::DelPreset(int pos, std::string)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = SetParam("encoder", "PTZ_PRESET_SET", std::to_string(pos + 1) + ",0");
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Failed to del preset pos %d\n", pos);
        return ret;
    }
    kit::WaitAfterChange{kTcmPresetWaitSec}();
    return 0;
}

int ACTiAPI_TCM::LensPreset(int pos, std::string)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    return SetParam("encoder", "PTZ_PRESET_GO", std::to_string(pos + 1));
}

int ACTiAPI_TCM::GetPresets(std::map<int, std::string>& presets)
{
    const int count = GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "[%s::%s] No preset cabability\n", m_DevCap.GetVendor().c_str(),
                  m_DevCap.GetModel().c_str());
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::WaitAfterChange{kTcmListWaitSec}();
    const int ret = acti::SettlePresets(*this, count, presets, [this](int number) {
        const int clearRet = SetParam("encoder", "PTZ_PRESET_SET", std::to_string(number) + ",0");
        if (clearRet != 0) {
            DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Failed to del preset pos %d\n", number - 1);
        }
        return clearRet;
    });
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Get preset position failed\n");
    }
    return ret;
}

int ACTiAPI_TCM::LensPTZ(int cmd, int)
{
    std::string path = acti::kCmdEncoder;
    if (TcmIsSixView(m_Fov)) {
        path = acti::ChannelPath(acti::kCmdEncoder, m_RecStm.StmNo > 0 ? m_RecStm.StmNo : 1);
    }
    const kit::LensTable& table = m_DevCap.GetModel().compare(0, 3, "KCM") == 0 ? kTcmKcmLens : kTcmLens;
    return table.StepPauseStop(*this, cmd, -1, 0, [this, &path](const std::string& text) {
        const size_t eq = text.find('=');
        return acti::SetKeys(*this, {path}, {{text.substr(0, eq), text.substr(eq + 1)}});
    });
}

int ACTiAPI_TCM::SetMotion(int) { return acti::SwitchMotionOn(*this, {acti::kCmdEncoder}, acti::kActiTcmLog); }

int ACTiAPI_TCM::SetMDParam(const std::map<int, std::string>& params)
{
    return acti::SetMotionParams(*this, {acti::kCmdEncoder}, params, true, acti::kActiTcmLog);
}

int ACTiAPI_TCM::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    acti::KeyValues keys{{"AUDIO_IN_FORMAT", ""}, {"V2_AUDIO_ENABLED", ""}};
    const int ret = acti::ReadKeys(*this, {acti::kCmdSystem}, keys);
    if (ret != 0) {
        return ret;
    }
    bool changed = false;
    if (keys["V2_AUDIO_ENABLED"] != "1") {
        keys["V2_AUDIO_ENABLED"] = "1";
        changed = true;
    }
    const char* format = setting == 2 ? "G711U" : setting == 1 ? "PCM" : nullptr;
    if (format && keys["AUDIO_IN_FORMAT"] != format) {
        keys["AUDIO_IN_FORMAT"] = format;
        changed = true;
    }
    return changed ? acti::SetKeys(*this, {acti::kCmdSystem}, keys) : 0;
}
