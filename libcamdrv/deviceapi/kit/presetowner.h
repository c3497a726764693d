// Preset ownership: which presets of a camera's listing are the recorder's, and the clearing of
// the others. A preset is the recorder's when its name carries the recorder's marker with its
// own position ("korv2" at position 2) and, where the driver asks, is valid UTF-8. The listing
// must be read whole (ReadPresetListing): a listing cut short, or not read at all, clears
// nothing, since a preset it lost would be taken for a foreign one.
//
//   kit::PresetListing listing;
//   int ret = kit::ReadPresetListing(*this, "/cgi-bin/preset?list", listing);
//   ... parse listing.reply into entries (position, name) ...
//   kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
//   ret = owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
//       return kit::Get(*this, kit::QueryBuilder().Add("del", p.name).AppendTo(kPresetPath));
//   });
//
// Every preset cleared is logged at notice level with its name. A remover that puts a name read
// back into a request builds that request with kit::QueryBuilder (the name encoded once).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "deviceapi/kit/requestoptions.h"

namespace kit {

// A listing request and its reply.
struct PresetListing {
    int ret = RET_CAMAPI_FAIL;  // the listing request's result
    bool blWhole = false;       // the reply was read to its end
    std::string reply;
};

// GET of the listing path read whole (the options' WholeReply is forced); the request's result,
// also in `out.ret`.
int ReadPresetListing(const DeviceAPI& api, const std::string& path, PresetListing& out,
                      RequestOptions options = RequestOptions());

// One preset of a listing: its position in the recorder's numbering (from 0) and its name.
struct ListedPreset {
    int pos = -1;
    std::string name;
};

class PresetOwnership {
public:
    enum class Rule {
        Marker,         // the marker with the position: the recorder's; every other name cleared
        MarkerUtf8,     // the same, and the name must be valid UTF-8
        ClearNonUtf8,   // only names that are not UTF-8 are cleared; other names are left alone
    };
    using Remover = std::function<int(const ListedPreset&)>;
    using BatchRemover = std::function<int(const std::vector<ListedPreset>&)>;

    explicit PresetOwnership(Rule rule) : m_Rule(rule) {}

    // True when the name at the position is the recorder's.
    bool IsOwn(const ListedPreset& preset) const;
    // True when the rule clears the preset.
    bool IsForeign(const ListedPreset& preset) const;

    // The recorder's presets of the listing into `own` (position -> name, an entry there before
    // replaced), the foreign ones cleared one by one: the listing's failed result (6 included)
    // with nothing cleared and nothing added, the first failed clearing's result (the ones
    // before it stay cleared), else 0. Entries without a name are skipped.
    int Settle(const PresetListing& listing, const std::vector<ListedPreset>& entries,
               std::map<int, std::string>& own, const Remover& remove) const;
    // The same with the foreign presets cleared in one call (none: no call).
    int SettleBatch(const PresetListing& listing, const std::vector<ListedPreset>& entries,
                    std::map<int, std::string>& own, const BatchRemover& removeAll) const;

private:
    int Sort(const PresetListing& listing, const std::vector<ListedPreset>& entries,
             std::map<int, std::string>& own, std::vector<ListedPreset>& foreign) const;

    Rule m_Rule;
};

}  // namespace kit
