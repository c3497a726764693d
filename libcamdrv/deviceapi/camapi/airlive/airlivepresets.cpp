// The AirLive server presets and the home mark inside their position values.
#include <vector>

#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace airlive {

namespace {

const char kAirlivePresetCgi[] = "/com/ptz.cgi";
const char kAirlivePresetConfigCgi[] = "/com/ptzconfig.cgi";
const size_t kAirlivePresetNameMax = 30;

int AirlivePresetRequest(DeviceAPI& api, const char* cgi, const char* verb, const std::string& name)
{
    const int ret = kit::Get(api, kit::QueryBuilder().Add(verb, name).AppendTo(cgi));
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;  // the camera answers without a usable body
}

int AirliveCheckSlot(const DeviceCap& cap, int pos)
{
    if (cap.GetPresetCnt() <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return pos < 0 || pos >= cap.GetPresetCnt() ? RET_CAMAPI_INVALID_PARAM : 0;
}

std::string AirliveSlotKey(int slot)
{
    return "PTZ.PresetPos.P" + std::to_string(slot) + ".Pos";
}

// The preset name of a position value: the text before its last "~".
std::string AirlivePresetNameFromPos(const std::string& value)
{
    const size_t tilde = value.rfind('~');
    return tilde == std::string::npos ? value : value.substr(0, tilde);
}

// The preset group read whole, and the value of every slot ("" for one the camera lacks).
int AirliveReadSlots(DeviceAPI& api, int count, kit::PresetListing& listing, std::vector<std::string>& values)
{
    const int ret = kit::ReadPresetListing(api, std::string(kParamCgi) + "?action=list&group=PTZ.PresetPos", listing);
    values.assign(static_cast<size_t>(count > 0 ? count : 0), "");
    if (ret == 0) {
        for (int slot = 0; slot < count; ++slot) {
            kit::FindCaseFreeEnd(listing.reply, AirliveSlotKey(slot), values[static_cast<size_t>(slot)]);
        }
    }
    return ret;
}

}  // namespace

int RecallPreset(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name)
{
    const int ret = AirliveCheckSlot(cap, pos);
    return ret != 0 ? ret : AirlivePresetRequest(api, kAirlivePresetCgi, "gotoserverpresetname", name);
}

int StorePreset(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name)
{
    const int ret = AirliveCheckSlot(cap, pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (name.size() > kAirlivePresetNameMax || !GetPresetNoFromName(name, number) || number != pos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return AirlivePresetRequest(api, kAirlivePresetConfigCgi, "setserverpresetname", name);
}

int RemovePreset(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name)
{
    const int ret = AirliveCheckSlot(cap, pos);
    return ret != 0 ? ret : AirlivePresetRequest(api, kAirlivePresetConfigCgi, "removeserverpresetname", name);
}

int ListPresets(DeviceAPI& api, const DeviceCap& cap, std::map<int, std::string>& presets)
{
    const int count = cap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_INFO, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    std::vector<std::string> values;
    AirliveReadSlots(api, count, listing, values);
    std::vector<kit::ListedPreset> entries;
    for (int slot = 0; slot < count; ++slot) {
        if (!values[static_cast<size_t>(slot)].empty()) {
            entries.push_back({slot, AirlivePresetNameFromPos(values[static_cast<size_t>(slot)])});
        }
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [&api](const kit::ListedPreset& p) {
        const int ret = AirlivePresetRequest(api, kAirlivePresetConfigCgi, "removeserverpresetname", p.name);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_ERROR, "Remove not-utf8 preset failed.\n");
        }
        return ret;
    });
}

int HomeSlot(DeviceAPI& api, const DeviceCap& cap, int& slot)
{
    const int count = cap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    std::vector<std::string> values;
    const int ret = AirliveReadSlots(api, count, listing, values);
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < count; ++i) {
        if (values[static_cast<size_t>(i)].find(":true") != std::string::npos) {
            slot = i;
            break;
        }
    }
    return 0;
}

int MarkHome(DeviceAPI& api, const DeviceCap& cap, int slot, const std::string& configCgi)
{
    std::string find = ":false";
    std::string replace = ":true";
    if (slot < 0) {
        int home = -1;
        const int ret = HomeSlot(api, cap, home);
        if (ret != 0 || home < 0) {
            return ret;  // no home mark to clear
        }
        slot = home;
        find = ":true";
        replace = ":false";
    }
    kit::PresetListing listing;
    std::vector<std::string> values;
    const int ret = AirliveReadSlots(api, cap.GetPresetCnt(), listing, values);
    if (ret != 0) {
        return ret;
    }
    if (slot >= cap.GetPresetCnt()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string value;
    if (!kit::FindCaseFreeEnd(listing.reply, AirliveSlotKey(slot), value)) {
        return RET_CAMAPI_INVALID_PARAM;  // the camera does not list the preset
    }
    const size_t at = value.find(find);
    if (at == std::string::npos) {
        return 0;
    }
    value.replace(at, find.size(), replace);
    const std::string path =
        kit::QueryBuilder().Add("home", "yes").Add(AirliveSlotKey(slot), value).Add("action", "update").AppendTo(configCgi);
    const int sent = kit::Get(api, path);
    return sent == RET_CAMAPI_RESPONSE_ERROR ? 0 : sent;
}

}  // namespace airlive
