// The generation-7 v1 Vivotek driver: step moves and named presets.
#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotek7v1api.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const kit::ValueMap kVivo7v1Moves{
    {1, "?move=right"}, {9, "?move=up"}, {17, "?move=left"}, {25, "?move=down"}, {33, "?move=home"}};

vivocgi::PresetForm Vivo7v1Presets(const DeviceCap& cap)
{
    vivocgi::PresetForm form;
    form.presetPath = vivopath::kAdminPreset;
    form.recallPath = vivopath::kRecall;
    form.nameKey = [](int pos) { return "camctrl.presetname." + std::to_string(pos); };
    form.listGroup = "camctrl";
    form.count = cap.GetPresetCnt();
    form.blDeleteFree = true;
    form.storeWait = 4;
    form.deleteWait = 2;
    return form;
}

}  // namespace

int Vivotek7v1API::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (cmd == 34 || cmd == 35) {
        return RET_CAMAPI_NO_CAPABILITY;  // the camera has no zoom command
    }
    if (!kVivo7v1Moves.HasCode(cmd)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return vivocgi::GetPage(*this, vivopath::kCamCtrl + kVivo7v1Moves.ToCam(cmd));
}

int Vivotek7v1API::SetPreset(int pos, std::string name)
{
    return vivocgi::StorePreset(*this, Vivo7v1Presets(m_DevCap), pos, name);
}

int Vivotek7v1API::DelPreset(int pos, std::string name)
{
    return vivocgi::DeletePreset(*this, Vivo7v1Presets(m_DevCap), pos, name);
}

int Vivotek7v1API::LensPreset(int pos, std::string name)
{
    return vivocgi::RecallPreset(*this, Vivo7v1Presets(m_DevCap), pos, name);
}

int Vivotek7v1API::GetPresets(std::map<int, std::string>& presets)
{
    return vivocgi::ListPresets(*this, Vivo7v1Presets(m_DevCap), presets);
}
