// The ACTi preset listing over the kit's preset ownership.
#include "deviceapi/camapi/acti/actipresetlist.h"

#include <vector>

#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/kit/presetowner.h"
#include "utils/dputils.h"

namespace acti {

std::string ListedPresetName(const std::string& listing, int number)
{
    std::string rest;
    if (FindKeyVal(listing, "PTZ_PRESET_GET='" + std::to_string(number), rest, ",", "\n", false) != 0) {
        return "";
    }
    if (!rest.empty() && rest.back() == '\r') {
        rest.pop_back();
    }
    // The name follows the line's last comma (the one after the number when the line holds no
    // fields) and ends at the closing quote.
    const size_t comma = rest.rfind(',');
    const size_t start = comma == std::string::npos ? 0 : comma + 1;
    const size_t quote = rest.rfind('\'');
    const size_t end = (quote == std::string::npos || quote < start) ? rest.size() : quote;
    return rest.substr(start, end - start);
}

int SettlePresets(DeviceAPI& api, int count, std::map<int, std::string>& presets,
                  const std::function<int(int number)>& clear)
{
    kit::PresetListing listing;
    kit::ReadPresetListing(api, std::string(kCmdEncoder) + "?PTZ_PRESET_GET", listing);
    std::vector<kit::ListedPreset> entries;
    if (listing.ret == 0) {
        for (int n = 1; n <= count; ++n) {
            entries.push_back({n - 1, ListedPresetName(listing.reply, n)});
        }
    }
    return kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
        .Settle(listing, entries, presets, [&clear](const kit::ListedPreset& p) { return clear(p.pos + 1); });
}

}  // namespace acti
