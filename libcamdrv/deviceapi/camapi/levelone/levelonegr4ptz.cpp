// The group-4 driver's pan, tilt, zoom and focus moves and its numbered presets.
#include <string>
#include <vector>

#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

namespace {

const char kGr4PtzCgi[] = "/cgi-bin/com/ptz.cgi";
const char kGr4PtzConfigCgi[] = "/cgi-bin/com/ptzconfig.cgi";
const int kGr4AutoFocus = 40;

// One step, the start of a continuous move ({p}: pan and tilt speed, {z}: zoom and focus
// speed) and its stop, per lens command. The auto focus text depends on the camera's flags.
const kit::LensRow kGr4LensRows[] = {
    {1, "move=right", "continuouspantiltmove={p},0", "continuouspantiltmove=0,0"},
    {9, "move=up", "continuouspantiltmove=0,{p}", "continuouspantiltmove=0,0"},
    {17, "move=left", "continuouspantiltmove=-{p},0", "continuouspantiltmove=0,0"},
    {25, "move=down", "continuouspantiltmove=0,-{p}", "continuouspantiltmove=0,0"},
    {33, "move=home", "move=home", nullptr},
    {34, "rzoom=250", "continuouszoommove={z}", "continuouszoommove=0"},
    {35, "rzoom=-250", "continuouszoommove=-{z}", "continuouszoommove=0"},
    {38, nullptr, "continuousfocusmove={z}", "continuousfocusmove=0"},
    {39, nullptr, "continuousfocusmove=-{z}", "continuousfocusmove=0"},
    {kGr4AutoFocus, "autofocus=focusreset", nullptr, nullptr},
};
const kit::LensTable kGr4Lens(kGr4LensRows);

// Preset names go into the query as one value, the camera number before them.
kit::QueryBuilder Gr4PresetQuery()
{
    return kit::QueryBuilder(",");
}

}  // namespace

int LevelOneGr4API::LensSend(const std::string& query)
{
    return kit::Get(*this, std::string(kGr4PtzCgi) + "?" + query, kit::RequestOptions().Timeout(30));
}

int LevelOneGr4API::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kGr4Lens.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    if (cmd == kGr4AutoFocus) {
        text = IsApiSpecified("PUSH_AF") ? "autofocus=pushaf" : IsApiSpecified("CONT_AF") ? "autofocus=on" : text;
    }
    return LensSend(text);
}

int LevelOneGr4API::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int LevelOneGr4API::LensPTZSpeedStart(int cmd, int speed, int)
{
    // Zoom and focus run over the capability's zoom speed range when it gives one.
    const bool blZoomRange = m_DevCap.IsFeatureSup(4) && (cmd == 34 || cmd == 35 || cmd == 38 || cmd == 39);
    const int pan = kit::LensPanSpeed(speed, m_DevCap.GetPTZSpeedMax(), kit::PanSpeedMax::DefaultWhenNone(35));
    const int zoom = blZoomRange ? GetSpeedBySpeedLevel(speed, m_DevCap.GetZoomSpeedRange()) : pan;
    std::string text;
    const int ret = kGr4Lens.StartText(*this, cmd, -1, kit::LensSpeeds{std::to_string(pan), std::to_string(zoom)}, text);
    if (ret != 0) {
        return ret;
    }
    if ((cmd == 38 || cmd == 39) && IsApiSpecified("CONT_AF")) {
        text = "autofocus=off&" + text;
    }
    return LensSend(text);
}

int LevelOneGr4API::LensPTZStop(int cmd, int)
{
    std::string text;
    const int ret = kGr4Lens.StopText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    if (kGr4Lens.Find(cmd) == nullptr || cmd == kGr4AutoFocus) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return text.empty() ? 0 : LensSend(text);
}

// ---- presets ----

int LevelOneGr4API::SetPreset(int pos, std::string name)
{
    int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    if (name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    L1GR4LOG(LOG_LEVEL_INFO, "Add preset [%d:%s]\n", pos, name.c_str());
    const std::string query =
        Gr4PresetQuery().Add("setserverpresetname", std::to_string(pos + 1) + "," + name).AppendTo(kGr4PtzConfigCgi);
    ret = kit::Get(*this, query, kit::RequestOptions().Timeout(30));
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Set preset failed. errno = %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int LevelOneGr4API::DelPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    L1GR4LOG(LOG_LEVEL_INFO, "Del preset [%d:%s]\n", pos, name.c_str());
    ret = kit::Get(*this, Gr4PresetQuery().Add("removeserverpresetno", pos + 1).AppendTo(kGr4PtzConfigCgi),
                   kit::RequestOptions().Timeout(30));
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Del preset failed. errno = %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int LevelOneGr4API::LensPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = kit::Get(*this, Gr4PresetQuery().Add("gotoserverpresetno", pos + 1).AppendTo(kGr4PtzCgi),
                   kit::RequestOptions().Timeout(30));
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Fail to lens preset to [%d:%s]. errno = %d\n", pos, name.c_str(), ret);
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int LevelOneGr4API::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        L1GR4LOG(LOG_LEVEL_INFO, "No preset cabability\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (IsApiSpecified("SKIP_GET_PRESET")) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    // The labels are read whole: a label cut off the listing is never taken for a foreign one.
    kit::PresetListing listing;
    kit::ReadPresetListing(*this, std::string(levelone::kGr4List) + "PTZ", listing);
    std::vector<kit::ListedPreset> entries;
    for (int p = 0; p < count && listing.ret == 0; ++p) {
        std::string label;
        FindKeyVal(listing.reply, "PTZ.PresetPos.P" + std::to_string(p + 1) + ".Label", label, "=", "\n", false);
        entries.push_back({p, label});
    }
    // Labels without the recorder's marker at their position (or not UTF-8) are cleared.
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        const int ret = DelPreset(p.pos, p.name);
        if (ret != 0) {
            L1GR4LOG(LOG_LEVEL_INFO, "Delete presets error!\n");
        }
        return ret;
    });
}
