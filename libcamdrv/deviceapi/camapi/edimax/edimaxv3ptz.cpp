// Third-generation Edimax driver: pan/tilt steps, presets and the pan/tilt speed.
#include "deviceapi/camapi/edimax/edimaxv3api.h"
#include "deviceapi/camapi/edimax/edimaxv3page.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {
const char kEdimax3PtzCgi[] = "/camera-cgi/com/ptz.cgi";
const char kEdimax3PtzConfigCgi[] = "/camera-cgi/com/ptzconfig.cgi";
const int kEdimax3PresetClearPauseSec = 2;

const kit::LensRow kEdimax3LensRows[] = {
    {1, "right", nullptr, nullptr},  {9, "up", nullptr, nullptr},       {17, "left", nullptr, nullptr},
    {25, "down", nullptr, nullptr},  {33, "center", nullptr, nullptr},
};
const kit::LensTable kEdimax3Lens(kEdimax3LensRows);

std::string Edimax3CameraPreset(int pos)
{
    return std::to_string(pos + 1);
}
}  // namespace

int EDIMAXAPI_V3::LensPTZ(int cmd, int)
{
    std::string move;
    const int ret = kEdimax3Lens.StepText(*this, cmd, -1, move);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, kit::QueryBuilder().Add("move", move).AppendTo(kEdimax3PtzCgi));
}

int EDIMAXAPI_V3::LensPreset(int pos, std::string)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, std::string(kEdimax3PtzCgi) + "?gotopresetIndex=" + Edimax3CameraPreset(pos));
}

int EDIMAXAPI_V3::SetPTZSpeed(int speed, int)
{
    if (speed <= 0) {
        return 0;
    }
    const char* text = (speed <= 2) ? "1" : (speed <= 4 ? "2" : (speed == 5 ? "3" : nullptr));
    if (text == nullptr) {
        // A level the camera has no speed for: refused rather than sent empty.
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, std::string(edimax3::kParamCgi) + "?action=update&PT_speed=" + text);
}

int EDIMAXAPI_V3::SetPreset(int pos, std::string name)
{
    int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    if (name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.IsApiSpecified("PRESET_V2")) {
        return kit::Get(*this, std::string(kEdimax3PtzConfigCgi) + "?setpresetpoint=" + Edimax3CameraPreset(pos));
    }
    return kit::Get(*this, kit::QueryBuilder()
                               .Add("setserverpresetname", name)
                               .Add("presetNo", Edimax3CameraPreset(pos))
                               .AppendTo(kEdimax3PtzConfigCgi));
}

int EDIMAXAPI_V3::DelPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    if (m_DevCap.IsApiSpecified("PRESET_V2")) {
        return kit::Get(*this, std::string(kEdimax3PtzConfigCgi) + "?delpresetpoint=" + Edimax3CameraPreset(pos));
    }
    if (name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, kit::QueryBuilder()
                               .Add("removeserverpresetname", name)
                               .Add("presetNo", Edimax3CameraPreset(pos))
                               .AppendTo(kEdimax3PtzConfigCgi));
}

int EDIMAXAPI_V3::GetPresets(std::map<int, std::string>& presets)
{
    if (m_DevCap.IsApiSpecified("PRESET_V2")) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    int ret = kit::ReadPresetListing(*this, edimax3::ListPath("PT"), listing);
    if (ret != 0) {
        return ret;
    }
    const std::shared_ptr<_xmlDoc> doc = kit::XmlParse(listing.reply);
    if (!doc) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    const std::vector<_xmlNode*> roots = kit::XmlFindAnywhere(doc.get(), "PT");
    std::vector<kit::ListedPreset> entries;
    if (!roots.empty()) {
        int pos = 0;
        for (_xmlNode* preset : kit::XmlChildren(roots.front(), "preset")) {
            _xmlNode* name = kit::XmlChild(preset, "name");
            if (name != nullptr) {
                entries.push_back(kit::ListedPreset{pos, kit::XmlText(name)});
                ++pos;
            }
            if (pos >= count) {
                break;
            }
        }
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        const int removed = kit::Get(*this, kit::QueryBuilder()
                                                .Add("removeserverpresetname", p.name)
                                                .Add("presetNo", Edimax3CameraPreset(p.pos))
                                                .AppendTo(kEdimax3PtzConfigCgi));
        kit::WaitAfterChange pause(kEdimax3PresetClearPauseSec);
        pause();
        return removed;
    });
}
