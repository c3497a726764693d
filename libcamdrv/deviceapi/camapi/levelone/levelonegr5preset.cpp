// LevelOne group 5: presets on "config_camera.cgi" (slots "P1".."Pn"), recalled on camctrl.cgi.
#include "deviceapi/camapi/levelone/levelonegr5api.h"
#include "deviceapi/camapi/levelone/levelonegr5page.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

namespace {

const char* const kGr5CameraSet = "/cgi-bin/config_camera.cgi?Act=2";
const size_t kGr5PresetNameMax = 22;
const int kGr5PresetWaitSec = 2;

}  // namespace

int LevelOneGr5API::LensPreset(int pos, std::string /*name*/)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGet("/cgi-bin/camctrl.cgi?recall=" + std::to_string(pos + 1));
}

int LevelOneGr5API::SetPreset(int pos, std::string name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int marked = -1;
    if (pos < 0 || pos >= count || name.size() > kGr5PresetNameMax || !GetPresetNoFromName(name, marked) ||
        marked != pos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // The camera numbers the new preset from the marker inside the name.
    const int ret = kit::Get(*this, kit::QueryBuilder().Add("AddPreset", name).AppendTo(kGr5CameraSet));
    if (ret == 0) {
        const kit::WaitAfterChange wait(kGr5PresetWaitSec);
        wait();
    }
    return ret;
}

int LevelOneGr5API::DelPreset(int pos, std::string /*name*/)
{
    return Gr5DelPresets({pos});
}

int LevelOneGr5API::Gr5DelPresets(const std::vector<int>& positions)
{
    if (positions.empty()) {
        return 0;
    }
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::QueryBuilder query;
    for (int pos : positions) {
        if (pos < 0 || pos >= count) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        query.Add("DelPreset", pos + 1);
    }
    return kit::Get(*this, query.AppendTo(kGr5CameraSet));
}

int LevelOneGr5API::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    kit::ReadPresetListing(*this, levelonegr5::ReadPath("camera"), listing);
    if (listing.ret != 0) {
        return listing.ret;
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    std::vector<kit::ListedPreset> entries;
    for (int i = 0; i < count; ++i) {
        std::string value;
        if (FindKeyVal(listing.reply, "P" + std::to_string(i + 1), value, "=", "\n", true) != 0 || value.empty()) {
            continue;
        }
        const size_t amp = value.find('&');
        kit::ListedPreset entry;
        entry.pos = i;
        entry.name = amp == std::string::npos ? value.substr(0, value.size() - 1) : value.substr(amp + 1);
        if (entry.name.empty()) {
            // A slot without a name is not the recorder's: clear it as well.
            entry.name = value;
        }
        // A slot reading "0/0" holds no position of its own: it is reported when it is the
        // recorder's and never cleared.
        if (value.find("0/0") != std::string::npos && !owner.IsOwn(entry)) {
            continue;
        }
        entries.push_back(entry);
    }
    return owner.SettleBatch(listing, entries, presets, [this](const std::vector<kit::ListedPreset>& foreign) {
        std::vector<int> positions;
        for (const kit::ListedPreset& p : foreign) {
            positions.push_back(p.pos);
        }
        return Gr5DelPresets(positions);
    });
}
