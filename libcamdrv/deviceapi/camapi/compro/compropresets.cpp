// Compro presets: the camera numbers its points from 1, the recorder from 0; names carry the
// recorder's marker, and a listing read whole tells which points the recorder owns.
#include "compropresets.h"

#include <vector>

#include "compropaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

int compro::CamMove(DeviceAPI& api, const std::string& query)
{
    return kit::Get(api, std::string(compro::kCamMove) + "?" + query, kit::RequestOptions().Timeout(10));
}

bool compro::CamMoveAccepted(int ret)
{
    return ret == 0 || ret == RET_CAMAPI_RESPONSE_ERROR;
}

namespace {

int ComproPresetQuery(DeviceAPI& api, const kit::QueryBuilder& query)
{
    return kit::Get(api, query.AppendTo(compro::kCamMove), kit::RequestOptions().Timeout(10));
}

int ComproPresetCheck(const DeviceCap& cap, int pos)
{
    const int count = cap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return pos < 0 || pos >= count ? RET_CAMAPI_INVALID_PARAM : 0;
}

// Removal of a preset point as the camera's web page sends it: a POST of "?".
int ComproRemovePoint(DeviceAPI& api, int point)
{
    std::string reply;
    return kit::Post(api, std::string(compro::kCamMove) + "?removePresetPoint=" + std::to_string(point), "?",
                     "application/xml; charset=UTF-8", reply, kit::RequestOptions().Timeout(10));
}

std::string ComproListedName(const std::string& listing, int point)
{
    std::string name;
    if (FindKeyVal(listing, "presetposno" + std::to_string(point), name, "=", "\n") != 0) {
        return "";
    }
    if (!name.empty() && name.back() == '\r') {
        name.pop_back();
    }
    return name;
}

}  // namespace

int compro::PresetSet(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name)
{
    int ret = ComproPresetCheck(cap, pos);
    if (ret != 0) {
        return ret;
    }
    int marked = -1;
    if (name.find_first_of(",%&+=") != std::string::npos || name.size() > 31 || !GetPresetNoFromName(name, marked) ||
        marked != pos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    ret = ComproRemovePoint(api, pos + 1);
    if (!compro::CamMoveAccepted(ret)) {
        return ret;
    }
    ret = ComproPresetQuery(api, kit::QueryBuilder().Add("setPresetPoint", pos + 1).Add("setPresetPointName", name));
    if (!compro::CamMoveAccepted(ret)) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int compro::PresetDelete(DeviceAPI& api, const DeviceCap& cap, int pos)
{
    int ret = ComproPresetCheck(cap, pos);
    if (ret != 0) {
        return ret;
    }
    ret = compro::CamMove(api, "removePresetPoint=" + std::to_string(pos + 1));
    if (!compro::CamMoveAccepted(ret)) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int compro::PresetGo(DeviceAPI& api, const DeviceCap& cap, int pos)
{
    int ret = ComproPresetCheck(cap, pos);
    if (ret != 0) {
        return ret;
    }
    ret = compro::CamMove(api, "gotoPresetPoint=" + std::to_string(pos + 1) + ",3");
    return compro::CamMoveAccepted(ret) ? 0 : ret;
}

int compro::PresetList(DeviceAPI& api, const DeviceCap& cap, std::map<int, std::string>& presets,
                       bool blFromFirstEntry)
{
    const int count = cap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    kit::ReadPresetListing(api, std::string(compro::kCamMove) + "?query=presetposall", listing,
                           kit::RequestOptions().Timeout(10));
    std::vector<kit::ListedPreset> entries;
    if (listing.ret == 0) {
        const size_t at = blFromFirstEntry ? listing.reply.find("presetposno") : std::string::npos;
        const std::string text = at == std::string::npos ? listing.reply : listing.reply.substr(at);
        for (int point = 1; point <= count; ++point) {
            entries.push_back({point - 1, ComproListedName(text, point)});
        }
    }
    return kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
        .Settle(listing, entries, presets, [&api](const kit::ListedPreset& p) {
            const int ret = compro::CamMove(api, "removePresetPoint=" + std::to_string(p.pos + 1));
            if (!compro::CamMoveAccepted(ret)) {
                return ret;
            }
            kit::WaitAfterChange(1)();
            return 0;
        });
}
