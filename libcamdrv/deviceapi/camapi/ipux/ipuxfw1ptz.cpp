// The IPUX firmware-1 driver: presets in the slots of group "PanTilt" and lens steps.
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/requestoptions.h"
#include "ipuxfw1api.h"
#include "ipuxgroups.h"
#include "utils/dputils.h"

namespace {

const kit::LensRow kFw1LensRows[] = {
    {1, "action=move&Cmd=right", nullptr, nullptr},  {9, "action=move&Cmd=up", nullptr, nullptr},
    {17, "action=move&Cmd=left", nullptr, nullptr},  {25, "action=move&Cmd=down", nullptr, nullptr},
    {33, "action=move&Cmd=home", nullptr, nullptr},  {34, "action=zoom&Cmd=in", nullptr, nullptr},
    {35, "action=zoom&Cmd=out", nullptr, nullptr},
};
const kit::LensTable kFw1Lens(kFw1LensRows);
const char kFw1PtCtrl[] = "/cgi/admin/ptctrl.cgi?";
const char kFw1PresetGroup[] = "PanTilt";
const size_t kFw1PresetNameMax = 15;

std::string Fw1SlotKey(int pos)
{
    return "Position" + std::to_string(pos + 1);
}

}  // namespace

int IPuxFW1API::CheckPresetPos(int pos)
{
    return CheckPresetNo(pos, m_DevCap.GetPresetCnt());
}

int IPuxFW1API::SetPreset(int pos, std::string name)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    int marked = -1;
    if (name.size() > kFw1PresetNameMax || !GetPresetNoFromName(name, marked) || marked != pos ||
        name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return ipux::UpdateGroupParam(*this, kFw1PresetGroup, Fw1SlotKey(pos), name);
}

int IPuxFW1API::DelPreset(int pos, std::string)
{
    const int ret = CheckPresetPos(pos);
    return ret != 0 ? ret : ipux::UpdateGroupParam(*this, kFw1PresetGroup, Fw1SlotKey(pos), "");
}

int IPuxFW1API::LensPreset(int pos, std::string)
{
    const int ret = CheckPresetPos(pos);
    return ret != 0 ? ret : kit::Get(*this, "/cgi/admin/ptctrl.cgi?action=move&Cmd=Position" + std::to_string(pos + 1));
}

int IPuxFW1API::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // The slots are cleared only from a listing read to its end.
    kit::PresetListing listing;
    kit::ReadPresetListing(*this, ipux::GroupListPath(kFw1PresetGroup), listing);
    std::vector<kit::ListedPreset> entries;
    for (int pos = 0; pos < count; ++pos) {
        std::string name;
        if (FindKeyVal(listing.reply, Fw1SlotKey(pos), name, "=", "\n", false) == 0) {
            entries.push_back(kit::ListedPreset{pos, name});
        }
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        return ipux::UpdateGroupParam(*this, kFw1PresetGroup, Fw1SlotKey(p.pos), "");
    });
}

int IPuxFW1API::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kFw1Lens.StepText(*this, cmd, -1, text);
    return ret != 0 ? ret : kit::Get(*this, kFw1PtCtrl + text);
}
