// The first-generation AVIPC lens steps and named server presets.
#include <vector>

#include "deviceapi/camapi/avipc/avipcapi.h"
#include "deviceapi/camapi/avipc/avipcparam.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace {

const char kAvipcPtzCgi[] = "/cgi-bin/com/ptz.cgi";
const char kAvipcPresetCgi[] = "/com/ptz.cgi";
const char kAvipcPresetConfigCgi[] = "/com/ptzconfig.cgi";
const size_t kAvipcPresetNameMax = 30;

const kit::LensRow kAvipcLensRows[] = {
    {1, "move=right&speed=10", nullptr, nullptr}, {9, "move=up&speed=10", nullptr, nullptr},
    {17, "move=left&speed=10", nullptr, nullptr}, {25, "move=down&speed=10", nullptr, nullptr},
    {33, "move=home&speed=10", nullptr, nullptr}, {34, "rzoom=100", nullptr, nullptr},
    {35, "rzoom=-100", nullptr, nullptr},
};
const kit::LensTable kAvipcLens(kAvipcLensRows);

// A preset request whose missing or unexpected reply counts as done (the camera answers the
// preset CGIs without a usable body).
int AvipcPresetRequest(DeviceAPI& api, const char* cgi, const char* verb, const std::string& name)
{
    const int ret = kit::Get(api, kit::QueryBuilder().Add(verb, name).AppendTo(cgi));
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

// The preset name of a position value: the text before its last "~".
std::string AvipcPresetNameFromPos(const std::string& value)
{
    const size_t tilde = value.rfind('~');
    return tilde == std::string::npos ? value : value.substr(0, tilde);
}

}  // namespace

int AVIPCAPI::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kAvipcLens.StepText(*this, cmd, -1, text);
    return ret != 0 ? ret : kit::Get(*this, std::string(kAvipcPtzCgi) + "?" + text);
}

int AVIPCAPI::CheckPresetPos(int pos) const
{
    if (m_DevCap.GetPresetCnt() <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return pos < 0 || pos >= m_DevCap.GetPresetCnt() ? RET_CAMAPI_INVALID_PARAM : 0;
}

int AVIPCAPI::LensPreset(int pos, std::string name)
{
    const int ret = CheckPresetPos(pos);
    return ret != 0 ? ret : AvipcPresetRequest(*this, kAvipcPresetCgi, "gotoserverpresetname", name);
}

int AVIPCAPI::SetPreset(int pos, std::string name)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (name.size() > kAvipcPresetNameMax || !GetPresetNoFromName(name, number) || number != pos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return AvipcPresetRequest(*this, kAvipcPresetConfigCgi, "setserverpresetname", name);
}

int AVIPCAPI::DelPreset(int pos, std::string name)
{
    const int ret = CheckPresetPos(pos);
    return ret != 0 ? ret : AvipcPresetRequest(*this, kAvipcPresetConfigCgi, "removeserverpresetname", name);
}

int AVIPCAPI::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_INFO, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    kit::ReadPresetListing(*this, std::string(avipc::kParamCgi) + "?action=list&group=PTZ.PresetPos", listing);
    std::vector<kit::ListedPreset> entries;
    for (int pos = 0; pos < count; ++pos) {
        std::string value;
        if (kit::FindCaseFreeEnd(listing.reply, "PTZ.PresetPos.P" + std::to_string(pos) + ".Pos", value)) {
            entries.push_back({pos, AvipcPresetNameFromPos(value)});
        }
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        const int ret = AvipcPresetRequest(*this, kAvipcPresetConfigCgi, "removeserverpresetname", p.name);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_ERROR, "Remove not-utf8 preset failed.\n");
        }
        return ret;
    });
}
