// The Vivotek video-server driver: presets, moves, motion window, camera parameters and audio.
#include <vector>

#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/camapi/vivotek/vivotekvsapi.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kVivoVsMoves{{1, "&move=right"}, {9, "&move=up"},    {17, "&move=left"},
                                 {25, "&move=down"}, {33, "&move=home"}, {34, "&zoom=tele"},
                                 {35, "&zoom=wide"}};
const int kVivoVsG711 = 2;

vivocgi::PresetForm VivoVsPresets(const DeviceCap& cap, const std::string& channel)
{
    vivocgi::PresetForm form;
    form.presetPath = vivopath::kOperatorPreset;
    form.recallPath = vivopath::kViewerRecall;
    form.channel = channel;
    form.nameKey = [channel](int pos) { return "camctrl_c" + channel + "_preset_i" + std::to_string(pos) + "_name"; };
    form.count = cap.GetPresetCnt();
    form.blMarkerOwned = true;
    form.blRefuseAmp = true;
    form.replaceWait = 2;
    form.storeWait = 2;
    form.deleteWait = 2;
    form.clearWait = 2;
    form.blDeleteChecksHeld = true;
    form.blDeleteNeedsName = true;
    return form;
}

}  // namespace

int VivotekVsAPI::GetPresets(std::map<int, std::string>& presets)
{
    return vivocgi::ListPresets(*this, VivoVsPresets(m_DevCap, m_Channel), presets);
}

int VivotekVsAPI::SetPreset(int pos, std::string name)
{
    return vivocgi::StorePreset(*this, VivoVsPresets(m_DevCap, m_Channel), pos, name);
}

int VivotekVsAPI::DelPreset(int pos, std::string name)
{
    return vivocgi::DeletePreset(*this, VivoVsPresets(m_DevCap, m_Channel), pos, name);
}

int VivotekVsAPI::LensPreset(int pos, std::string name)
{
    return vivocgi::RecallPreset(*this, VivoVsPresets(m_DevCap, m_Channel), pos, name);
}

int VivotekVsAPI::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (!kVivoVsMoves.HasCode(cmd)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return vivocgi::GetPage(*this, std::string(vivopath::kViewerCamCtrl) + "?channel=" + m_Channel + "&camid=1" +
                                       kVivoVsMoves.ToCam(cmd));
}

bool VivotekVsAPI::IsMotionWinEnabled()
{
    std::string value;
    if (vivocgi::ReadParam(*this, ChName("motion_c", "_enable"), value) != 0 || value == "0") {
        return false;
    }
    for (int win = 0; win < 3; ++win) {
        if (vivocgi::ReadParam(*this, ChName("motion_c", "_win_i" + std::to_string(win) + "_enable"), value) != 0) {
            return false;
        }
        if (value == "1") {
            return true;
        }
    }
    return false;
}

int VivotekVsAPI::SetMotion(int)
{
    if (IsMotionWinEnabled()) {
        return 0;
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::Write);
    vivocgi::WantAll(edit,
                     {{ChName("motion_c", "_enable"), "1"},
                      {ChName("motion_c", "_win_i0_enable"), "1"},
                      {ChName("motion_c", "_win_i0_name"), "AvltNas9"},
                      {ChName("motion_c", "_win_i0_left"), "0"},
                      {ChName("motion_c", "_win_i0_top"), "0"},
                      {ChName("motion_c", "_win_i0_width"), "320"},
                      {ChName("motion_c", "_win_i0_height"), "240"},
                      {ChName("motion_c", "_win_i0_sensitivity"), "90"},
                      {ChName("motion_c", "_win_i0_objsize"), "10"},
                      {"motion_update", "1"}},
                     false);
    return edit.Commit();
}

int VivotekVsAPI::SetMDParam(const std::map<int, std::string>& params)
{
    // Sensitivity (1) and object size (2) are set together; without both nothing is sent.
    const auto sens = params.find(1);
    const auto size = params.find(2);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(sens->second);
    const int o = TextToInt(size->second);
    const std::string objKey = ChName("motion_c", "_win_i0_objsize");
    const std::string sensKey = ChName("motion_c", "_win_i0_sensitivity");
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = vivocgi::ReadKeys(edit, {objKey, sensKey});
    if (ret != 0) {
        return ret;
    }
    const bool blChanged = (s >= 0 && vivocgi::CurrentOf(edit, sensKey) != std::to_string(s)) ||
                           (o >= 0 && vivocgi::CurrentOf(edit, objKey) != std::to_string(o));
    if (!blChanged) {
        return 0;
    }
    if (s >= 0) {
        edit.Want(sensKey, std::to_string(s));
    }
    if (o >= 0) {
        edit.Want(objKey, std::to_string(o));
    }
    edit.Want("motion_update", "1");
    return edit.Commit();
}

int VivotekVsAPI::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    std::string server;
    std::vector<std::string> keys;
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        // The device takes no encoded server name: one holding "&" is refused.
        if (profile.NtpServer.find('&') != std::string::npos) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        const int ret = vivocgi::NtpServerFor(*this, profile.NtpServer, server);
        if (ret != 0) {
            return ret;
        }
        keys.insert(keys.end(), {"system_ntp", "system_updateinterval"});
    }
    if ((mask & CAM_PARAM_MIRROR) != 0) {
        keys.push_back(ChName("videoin_c", "_mirror"));
    }
    if ((mask & CAM_PARAM_FLIP) != 0) {
        keys.push_back(ChName("videoin_c", "_flip"));
    }
    if ((mask & CAM_PARAM_OSD) != 0) {
        keys.push_back(ChName("videoin_c", "_imprinttimestamp"));
    }
    if (keys.empty()) {
        return 0;
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = vivocgi::ReadKeys(edit, keys);
    if (ret != 0) {
        return ret;
    }
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        vivocgi::WantTime(edit, profile.NtpServer, server, "system_ntp", "system_updateinterval");
    }
    if ((mask & CAM_PARAM_MIRROR) != 0) {
        edit.Want(ChName("videoin_c", "_mirror"), profile.Mirror ? "1" : "0");
    }
    if ((mask & CAM_PARAM_FLIP) != 0) {
        edit.Want(ChName("videoin_c", "_flip"), profile.Flip ? "1" : "0");
    }
    if ((mask & CAM_PARAM_OSD) != 0) {
        edit.Want(ChName("videoin_c", "_imprinttimestamp"), profile.OsdEnabled ? "1" : "0");
    }
    return edit.Commit();
}

int VivotekVsAPI::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const std::string muteKey = ChName("audioin_c", "_mute");
    const std::string modeKey = ChName("audioin_c", "_s0_g711_mode");
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = vivocgi::ReadKeys(edit, {muteKey, modeKey});
    if (ret != 0) {
        return ret;
    }
    if (setting != kVivoVsG711) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    edit.Want(muteKey, "0");
    edit.Want(modeKey, "pcmu");
    return edit.Commit(kit::WaitAfterChange(2));
}
