// The preset pages of the older Vivotek drivers: names by position, stored, deleted and recalled
// by name.
#include <vector>

#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

namespace vivocgi {

namespace {

const size_t kVivoPresetNameMax = 30;

// The camera answers a preset POST with a page the client may not take: 6 counts as done.
int VivoPresetPost(DeviceAPI& api, const PresetForm& form, const std::string& path, const kit::QueryBuilder& query)
{
    kit::QueryBuilder full;
    if (!form.channel.empty()) {
        full.Add("channel", form.channel);
    }
    std::string target = full.AppendTo(path);
    if (!query.Empty()) {
        kit::AppendQueryPart(target, query.Str());
    }
    std::string reply;
    // The query stays in the path; the body is the one character "?".
    const int ret = kit::Post(api, target, "?", "application/x-www-form-urlencoded", reply,
                              kit::RequestOptions().Timeout(10).CredFirst(true));
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

bool VivoRefusedName(const PresetForm& form, const std::string& name)
{
    return form.blRefuseAmp && name.find('&') != std::string::npos;
}

}  // namespace

int CheckPosition(const PresetForm& form, int pos)
{
    if (form.count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return pos < 0 || pos >= form.count ? RET_CAMAPI_INVALID_PARAM : 0;
}

int StorePreset(DeviceAPI& api, const PresetForm& form, int pos, const std::string& name)
{
    int ret = CheckPosition(form, pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (name.size() > kVivoPresetNameMax || !GetPresetNoFromName(name, number) || number != pos ||
        VivoRefusedName(form, name)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> held{{form.nameKey(pos), ""}};
    ret = ReadParams(api, held);
    if (ret != 0) {
        return ret;
    }
    const std::string& current = held.begin()->second;
    if (!current.empty() || form.blDeleteFree) {
        ret = VivoPresetPost(api, form, form.presetPath, kit::QueryBuilder().Add("delpos", current));
        if (ret != 0) {
            return ret;
        }
        if (!current.empty()) {
            kit::WaitAfterChange(form.replaceWait)();
        }
    }
    ret = VivoPresetPost(api, form, form.presetPath, kit::QueryBuilder().Add("addpos", name));
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(form.storeWait)();
    return 0;
}

int DeletePreset(DeviceAPI& api, const PresetForm& form, int pos, const std::string& name)
{
    int ret = CheckPosition(form, pos);
    if (ret != 0) {
        return ret;
    }
    if (VivoRefusedName(form, name)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (form.blDeleteChecksHeld) {
        std::string current;
        if (form.blDeleteNeedsName) {
            ret = ReadParam(api, form.nameKey(pos), current);
        } else {
            std::map<std::string, std::string> held{{form.nameKey(pos), ""}};
            ret = ReadParams(api, held);
            current = held.begin()->second;
        }
        if (ret != 0) {
            return ret;
        }
        if (current.empty()) {
            return 0;
        }
    }
    ret = VivoPresetPost(api, form, form.presetPath, kit::QueryBuilder().Add("delpos", name));
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(form.deleteWait)();
    return 0;
}

int RecallPreset(DeviceAPI& api, const PresetForm& form, int pos, const std::string& name)
{
    const int ret = CheckPosition(form, pos);
    if (ret != 0) {
        return ret;
    }
    if (VivoRefusedName(form, name)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return VivoPresetPost(api, form, form.recallPath, kit::QueryBuilder().Add("recall", name));
}

int ListPresets(DeviceAPI& api, const PresetForm& form, std::map<int, std::string>& presets)
{
    if (form.count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::QueryBuilder names;
    for (int i = 0; i < form.count && form.listGroup.empty(); ++i) {
        names.AddName(form.nameKey(i));
    }
    if (!form.listGroup.empty()) {
        names.AddName(form.listGroup);
    }
    kit::PresetListing listing;
    int ret = kit::ReadPresetListing(api, names.AppendTo(vivopath::kGetParam), listing,
                                     kit::RequestOptions().Timeout(10).CredFirst(true));
    if (ret != 0) {
        return ret;
    }
    std::vector<kit::ListedPreset> entries;
    for (int i = 0; i < form.count; ++i) {
        kit::ListedPreset entry;
        entry.pos = i;
        FindKeyVal(listing.reply, form.nameKey(i), entry.name, vivopath::kParamSep, vivopath::kParamLineEnd);
        entries.push_back(entry);
    }
    const kit::PresetOwnership owner(form.blMarkerOwned ? kit::PresetOwnership::Rule::MarkerUtf8
                                                        : kit::PresetOwnership::Rule::ClearNonUtf8);
    return owner.SettleBatch(listing, entries, presets, [&](const std::vector<kit::ListedPreset>& foreign) {
        kit::QueryBuilder query;
        for (const kit::ListedPreset& p : foreign) {
            query.Add("delpos", p.name);
        }
        const int cleared = VivoPresetPost(api, form, form.presetPath, query);
        if (cleared == 0) {
            kit::WaitAfterChange(form.clearWait)();
        }
        return cleared;
    });
}

}  // namespace vivocgi
