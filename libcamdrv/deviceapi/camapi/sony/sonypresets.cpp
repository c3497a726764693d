// The Sony preset listing and the clearing of presets that are not the recorder's.
#include "deviceapi/camapi/sony/sonypresets.h"

#include <set>
#include <vector>

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/presetowner.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace sony {

int SettlePresets(DeviceAPI& api, const std::string& group, std::map<int, std::string>& presets,
                  const PresetClearer& clear, bool blBatch, int count, PresetForm form)
{
    kit::PresetListing listing;
    kit::ReadPresetListing(api, "/command/inquiry.cgi?inq=" + group, listing,
                           kit::RequestOptions().Timeout(10).CredFirst(true));
    std::vector<kit::ListedPreset> entries;
    std::string value;
    if (form == PresetForm::PrePos) {
        // A number the reply lacks is neither the recorder's nor cleared.
        for (int n = 1; n <= count; ++n) {
            std::string name;
            if (FindReplyValue(listing.reply, "PrePos" + std::to_string(n), name)) {
                entries.push_back({n - 1, name.substr(0, name.find(','))});
            }
        }
    } else if (listing.ret == 0 && !FindReplyValue(listing.reply, "PresetName", value)) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    const std::vector<std::string> pieces = String2StrVector(value, ",");
    std::set<int> seen;
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const int pos = TextToInt(pieces[i]) - 1;
        // A number listed twice keeps its first name; positions past the count are not ours.
        if (pieces[i].empty() || !seen.insert(pos).second || (count > 0 && (pos < 0 || pos >= count))) {
            continue;
        }
        entries.push_back({pos, pieces[i + 1]});
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    if (!blBatch) {
        return owner.Settle(listing, entries, presets,
                            [&clear](const kit::ListedPreset& p) { return clear(std::to_string(p.pos + 1)); });
    }
    return owner.SettleBatch(listing, entries, presets, [&clear](const std::vector<kit::ListedPreset>& foreign) {
        std::set<int> numbers;
        for (const kit::ListedPreset& p : foreign) {
            numbers.insert(p.pos + 1);
        }
        std::string text;
        for (int n : numbers) {
            text += (text.empty() ? "" : ",") + std::to_string(n);
        }
        return clear(text);
    });
}

}  // namespace sony
