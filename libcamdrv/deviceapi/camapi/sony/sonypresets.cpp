// The Sony preset listing and the clearing of presets that are not the recorder's.
#include "deviceapi/camapi/sony/sonypresets.h"

#include <vector>

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/presetowner.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace sony {

int SettlePresets(DeviceAPI& api, const std::string& group, const std::string& page,
                  std::map<int, std::string>& presets)
{
    kit::PresetListing listing;
    kit::ReadPresetListing(api, "/command/inquiry.cgi?inq=" + group, listing,
                           kit::RequestOptions().Timeout(10).CredFirst(true));
    std::string value;
    if (listing.ret == 0 && !FindReplyValue(listing.reply, "PresetName", value)) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    const std::list<std::string> pieces = String2StrList(value, ",");
    std::vector<kit::ListedPreset> entries;
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        const auto name = std::next(it);
        if (name == pieces.end()) {
            break;  // a number without a name
        }
        entries.push_back({TextToInt(*it) - 1, *name});
        it = name;
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [&api, &page](const kit::ListedPreset& p) {
        return Command(api, page, {{"PresetClear", std::to_string(p.pos + 1)}});
    });
}

}  // namespace sony
