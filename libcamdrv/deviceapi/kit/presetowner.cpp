// Preset ownership over a listing read whole.
#include "deviceapi/kit/presetowner.h"

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "vbaseutf8.h"

namespace kit {

int ReadPresetListing(const DeviceAPI& api, const std::string& path, PresetListing& out, RequestOptions options)
{
    out.reply.clear();
    out.blWhole = false;
    out.ret = Get(api, path, out.reply, options.WholeReply());
    out.blWhole = (out.ret == 0);
    return out.ret;
}

bool PresetOwnership::IsOwn(const ListedPreset& preset) const
{
    int no = -1;
    if (!GetPresetNoFromName(preset.name, no) || no != preset.pos) {
        return false;
    }
    return m_Rule == Rule::Marker || VBASEUnicodeIsUTF8(preset.name.c_str());
}

bool PresetOwnership::IsForeign(const ListedPreset& preset) const
{
    if (m_Rule == Rule::ClearNonUtf8) {
        return !VBASEUnicodeIsUTF8(preset.name.c_str());
    }
    return !IsOwn(preset);
}

int PresetOwnership::Sort(const PresetListing& listing, const std::vector<ListedPreset>& entries,
                          std::map<int, std::string>& own, std::vector<ListedPreset>& foreign) const
{
    if (listing.ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Preset listing failed, nothing cleared. [%d]\n", listing.ret);
        return listing.ret;
    }
    for (const ListedPreset& preset : entries) {
        if (preset.name.empty()) {
            continue;
        }
        if (IsOwn(preset)) {
            own[preset.pos] = preset.name;
        } else if (IsForeign(preset)) {
            foreign.push_back(preset);
        }
    }
    if (!listing.blWhole && !foreign.empty()) {
        // A listing cut short may have lost names; its foreign presets are left alone.
        DRVLOG(LOG_LEVEL_INFO, "Preset listing not read whole, %zu foreign preset(s) kept.\n", foreign.size());
        foreign.clear();
    }
    return 0;
}

int PresetOwnership::Settle(const PresetListing& listing, const std::vector<ListedPreset>& entries,
                            std::map<int, std::string>& own, const Remover& remove) const
{
    std::vector<ListedPreset> foreign;
    const int ret = Sort(listing, entries, own, foreign);
    if (ret != 0) {
        return ret;
    }
    for (const ListedPreset& preset : foreign) {
        DRVLOG(LOG_LEVEL_NOTICE, "Clear preset [%d] named [%s]: not the recorder's.\n", preset.pos,
               preset.name.c_str());
        const int clearRet = remove(preset);
        if (clearRet != 0) {
            DRVLOG(LOG_LEVEL_NOTICE, "Failed to clear preset [%d]. [%d]\n", preset.pos, clearRet);
            return clearRet;
        }
    }
    return 0;
}

int PresetOwnership::SettleBatch(const PresetListing& listing, const std::vector<ListedPreset>& entries,
                                 std::map<int, std::string>& own, const BatchRemover& removeAll) const
{
    std::vector<ListedPreset> foreign;
    const int ret = Sort(listing, entries, own, foreign);
    if (ret != 0 || foreign.empty()) {
        return ret;
    }
    for (const ListedPreset& preset : foreign) {
        DRVLOG(LOG_LEVEL_NOTICE, "Clear preset [%d] named [%s]: not the recorder's.\n", preset.pos,
               preset.name.c_str());
    }
    const int clearRet = removeAll(foreign);
    if (clearRet != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to clear %zu preset(s). [%d]\n", foreign.size(), clearRet);
    }
    return clearRet;
}

}  // namespace kit
