// NIPCA generation 3 lens moves, auto pan and presets (addressed by name on the camera).
#include <set>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "vbaseutf8.h"

namespace {

const kit::ValueMap kNipca3LensPaths{
    {33, "/config/ptz_home.cgi?act=go"},
    {34, "/config/ptz_move_rel.cgi?p=0&t=0&z=2"},
    {35, "/config/ptz_move_rel.cgi?p=0&t=0&z=-2"},
    {38, "/cgi/ptdc.cgi?command=set_relative_focus&focus_step=15"},
    {39, "/cgi/ptdc.cgi?command=set_relative_focus&focus_step=-15"},
    {40, "/config/focus_act.cgi?autofocus=yes"},
};
const kit::ValueMap kNipca3LensStart{
    {34, "direction=zoomtele"}, {35, "direction=zoomwide"}, {38, "direction=focusnear"}, {39, "direction=focusfar"}};
const kit::ValueMap kNipca3LensStop{
    {34, "direction=zoomstop"}, {35, "direction=zoomstop"}, {38, "direction=focusstop"}, {39, "direction=focusstop"}};

const char kNipca3PresetPage[] = "/config/ptz_preset.cgi";

}  // namespace

int DLinkNIPCAAPI_V3::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string path;
    if (cmd >= 1 && cmd <= 32) {
        int x = 0;
        int y = 0;
        GetPTZVectorByDirection(cmd, 16, x, y);
        path = "/config/ptz_move_rel.cgi?p=" + itos(x) + "&t=" + itos(y) + "&z=0";
    } else {
        path = kNipca3LensPaths.ToCam(cmd);
    }
    if (path.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (IsDlinkAuthLogin()) {
        std::string reply;
        return SendDlinkAuthedGet(path, reply, 10);
    }
    return PlainGet(path, 10);
}

int DLinkNIPCAAPI_V3::LensPTZStart(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string dir = kNipca3LensStart.ToCam(cmd);
    return dir.empty() ? RET_CAMAPI_INVALID_PARAM : PlainGet("/config/ptz_direction.cgi?" + dir, 10);
}

int DLinkNIPCAAPI_V3::LensPTZStop(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string dir = kNipca3LensStop.ToCam(cmd);
    return dir.empty() ? RET_CAMAPI_INVALID_PARAM : PlainGet("/config/ptz_direction.cgi?" + dir, 10);
}

int DLinkNIPCAAPI_V3::AutoPanStart(int, bool)
{
    return PlainGet("/config/auto_pan.cgi?act=go", 10);
}

int DLinkNIPCAAPI_V3::SetPresetCommon(const char* act, const char* logText, const char* failText, int pos,
                                      const std::string& name)
{
    NIPCA3LOG(LOG_LEVEL_INFO, logText, pos, name.c_str());
    kit::QueryBuilder q;
    q.Add("act", act).Add("name", name);
    const int ret = PlainGet(q.AppendTo(kNipca3PresetPage), 10);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, failText, pos, ret);
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int DLinkNIPCAAPI_V3::LensPreset(int pos, std::string name)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    return SetPresetCommon("go", "Go preset [%d:%s]\n", "Failed to move to pos %d, err %d\n", pos, name);
}

int DLinkNIPCAAPI_V3::SetPreset(int pos, std::string name)
{
    const int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    return SetPresetCommon("add", "Add preset [%d:%s]\n", "Failed to add preset pos %d, err %d\n", pos, name);
}

int DLinkNIPCAAPI_V3::DelPreset(int pos, std::string name)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    return SetPresetCommon("del", "Del preset [%d:%s]\n", "Failed to delete preset pos %d, err %d\n", pos, name);
}

int DLinkNIPCAAPI_V3::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string reply;
    std::string list;
    if (PlainGet("/config/ptz_preset_list.cgi", reply) == 0) {
        FindKeyVal(reply, "presets", list, "=", "\n", false);
    }
    if (list.empty()) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "No presets exists.\n");
        return 0;
    }
    std::vector<std::string> foreign;
    int idx = 0;
    for (const std::string& name : String2StrList(list, ",")) {
        const bool blUtf8 = VBASEUnicodeIsUTF8(name.c_str());
        int pos = -1;
        const bool blMarked = GetPresetNoFromName(name, pos);
        if (blUtf8 && blMarked) {
            if (pos >= 0 && pos < count) {
                presets[pos] = name;
            }
        } else if (blUtf8) {
            foreign.push_back(name);
        }
        NIPCA3LOG(LOG_LEVEL_DEBUG, "preset: [name:%s] [utf8:%d] [valid:%d] [idx:%d] [posno:%d]\n", name.c_str(),
                  blUtf8 ? 1 : 0, blMarked ? 1 : 0, idx, blMarked ? pos : -1);
        ++idx;
    }
    int p = 0;
    for (const std::string& name : foreign) {
        while (p < count && presets.count(p) > 0) {
            ++p;
        }
        if (p >= count) {
            break;
        }
        presets[p] = name;
    }
    kit::WaitAfterChange(2)();
    return 0;
}
