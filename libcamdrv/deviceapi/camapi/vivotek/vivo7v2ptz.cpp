// The generation-7 v2 Vivotek driver: moves, zoom, auto pan and named presets.
#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const kit::ValueMap kVivo7v2Moves{{1, "&move=right"}, {9, "&move=up"},    {17, "&move=left"},
                                  {25, "&move=down"}, {33, "&move=home"}, {34, "&zoom=tele"},
                                  {35, "&zoom=wide"}};
const char kVivo7v2CamCtrl[] = "/cgi-bin/viewer/camctrl.cgi?channel=0&camid=1";

vivocgi::PresetForm Vivo7v2Presets(const DeviceCap& cap)
{
    vivocgi::PresetForm form;
    form.presetPath = vivopath::kOperatorPreset;
    form.recallPath = vivopath::kViewerRecall;
    form.nameKey = [](int pos) { return "camctrl_c0_preset_i" + std::to_string(pos) + "_name"; };
    form.count = cap.GetPresetCnt();
    form.replaceWait = 2;
    form.storeWait = 2;
    form.deleteWait = 2;
    form.clearWait = 2;
    form.blDeleteChecksHeld = true;
    return form;
}

}  // namespace

int Vivotek7v2API::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (!kVivo7v2Moves.HasCode(cmd)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = vivocgi::GetPage(*this, kVivo7v2CamCtrl + kVivo7v2Moves.ToCam(cmd));
    // The camera may drop the connection once it has taken the move.
    return ret == RET_CAMAPI_CONNECT_FAIL ? 0 : ret;
}

int Vivotek7v2API::LensABSPosition(int x, int y)
{
    return vivocgi::GetPage(*this, std::string(kVivo7v2CamCtrl) + "&resolution=640x480&videosize=640x480&stretch=1&x=" +
                                       std::to_string(x) + "&y=" + std::to_string(y));
}

int Vivotek7v2API::AutoPanStart(int speed, bool)
{
    const std::pair<int, int> range = m_DevCap.GetAutoPanSpeedRange();
    const int min = range.first;
    const int max = range.second;
    const int camSpeed = min + ((speed - 1) * (max - min)) / 4;
    return vivocgi::GetPage(*this, "/cgi-bin/viewer/camctrl.cgi?auto=pan&speedapp=" + std::to_string(camSpeed));
}

int Vivotek7v2API::AutoPanStop()
{
    return vivocgi::GetPage(*this, "/cgi-bin/viewer/camctrl.cgi?auto=stop");
}

int Vivotek7v2API::LensPreset(int pos, std::string name)
{
    return vivocgi::RecallPreset(*this, Vivo7v2Presets(m_DevCap), pos, name);
}

int Vivotek7v2API::SetPreset(int pos, std::string name)
{
    return vivocgi::StorePreset(*this, Vivo7v2Presets(m_DevCap), pos, name);
}

int Vivotek7v2API::DelPreset(int pos, std::string name)
{
    return vivocgi::DeletePreset(*this, Vivo7v2Presets(m_DevCap), pos, name);
}

int Vivotek7v2API::GetPresets(std::map<int, std::string>& presets)
{
    return vivocgi::ListPresets(*this, Vivo7v2Presets(m_DevCap), presets);
}
