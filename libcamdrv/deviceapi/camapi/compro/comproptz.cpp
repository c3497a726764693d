// Compro pan, tilt, zoom, focus and presets through the camera-move CGI.
#include "comproapi.h"

#include <vector>

#include "compropaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

namespace {

// One step of each lens command, and the continuous pan/tilt vector ("{p}" the speed).
const kit::LensRow kComproStepRows[] = {
    {1, "move=right", nullptr, nullptr},      {5, "move=rightup", nullptr, nullptr},
    {9, "move=up", nullptr, nullptr},         {13, "move=leftup", nullptr, nullptr},
    {17, "move=left", nullptr, nullptr},      {21, "move=leftdown", nullptr, nullptr},
    {25, "move=down", nullptr, nullptr},      {29, "move=rightdown", nullptr, nullptr},
    {33, "move=home", nullptr, nullptr},      {34, "move=rZoomIn", nullptr, nullptr},
    {35, "move=rZoomOut", nullptr, nullptr},  {38, "move=nFocus", nullptr, nullptr},
    {39, "move=fFocus", nullptr, nullptr},    {40, "autoFocus=on", nullptr, nullptr},
};
const kit::LensTable kComproStep(kComproStepRows);
const kit::LensRow kComproMoveRows[] = {
    {1, nullptr, "{p},0", "0,0"},       {5, nullptr, "{p},{p}", "0,0"},   {9, nullptr, "0,{p}", "0,0"},
    {13, nullptr, "-{p},{p}", "0,0"},   {17, nullptr, "-{p},0", "0,0"},   {21, nullptr, "-{p},-{p}", "0,0"},
    {25, nullptr, "0,-{p}", "0,0"},     {29, nullptr, "{p},-{p}", "0,0"},
};
// The camera moves whatever the capability says of continuous moves.
const kit::LensTable kComproMove(kComproMoveRows, kit::LensTable::CapCheck::Skip);
const char* const kComproSpeeds[] = {"10", "20", "20", "30", "30"};

int ComproMove(DeviceAPI& api, const std::string& query)
{
    return kit::Get(api, std::string(compro::kCamMove) + "?" + query, kit::RequestOptions().Timeout(10));
}

int ComproMoveQuery(DeviceAPI& api, const kit::QueryBuilder& query)
{
    return kit::Get(api, query.AppendTo(compro::kCamMove), kit::RequestOptions().Timeout(10));
}

bool ComproAccepted(int ret)
{
    return ret == 0 || ret == RET_CAMAPI_RESPONSE_ERROR;
}

}  // namespace

int COMPROAPI::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kComproStep.StepText(*this, cmd, -1, text);
    return ret != 0 ? ret : ComproMove(*this, text);
}

int COMPROAPI::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int COMPROAPI::LensPTZSpeedStart(int cmd, int speed, int)
{
    if (kComproMove.Find(cmd) == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (speed < 1 || speed > 5) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string text;
    const int ret = kComproMove.StartText(*this, cmd, -1, kit::LensSpeeds{kComproSpeeds[speed - 1], ""}, text);
    return ret != 0 ? ret : ComproMove(*this, "continuousPanTiltMove=" + text);
}

int COMPROAPI::LensPTZStop(int cmd, int)
{
    if (kComproMove.Find(cmd) == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string text;
    const int ret = kComproMove.StopText(*this, cmd, -1, text);
    return ret != 0 ? ret : ComproMove(*this, "continuousPanTiltMove=" + text);
}

int COMPROAPI::LensABSPosition(int x, int y)
{
    // The point comes in a 640x480 frame; the camera takes 0..10000 on both axes.
    const int32_t cx = static_cast<int32_t>(static_cast<int64_t>(x) * 10000 / 640);
    const int32_t cy = static_cast<int32_t>(static_cast<int64_t>(y) * 10000 / 480);
    return ComproMove(*this, "center=" + std::to_string(cx) + "," + std::to_string(cy));
}

namespace {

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

int COMPROAPI::SetPreset(int pos, std::string name)
{
    int ret = ComproPresetCheck(m_DevCap, pos);
    if (ret != 0) {
        return ret;
    }
    int marked = -1;
    if (name.find_first_of(",%&+=") != std::string::npos || name.size() > 31 || !GetPresetNoFromName(name, marked) ||
        marked != pos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    ret = ComproRemovePoint(*this, pos + 1);
    if (!ComproAccepted(ret)) {
        return ret;
    }
    ret = ComproMoveQuery(*this, kit::QueryBuilder().Add("setPresetPoint", pos + 1).Add("setPresetPointName", name));
    if (!ComproAccepted(ret)) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int COMPROAPI::DelPreset(int pos, std::string)
{
    int ret = ComproPresetCheck(m_DevCap, pos);
    if (ret != 0) {
        return ret;
    }
    ret = ComproMove(*this, "removePresetPoint=" + std::to_string(pos + 1));
    if (!ComproAccepted(ret)) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int COMPROAPI::LensPreset(int pos, std::string)
{
    int ret = ComproPresetCheck(m_DevCap, pos);
    if (ret != 0) {
        return ret;
    }
    ret = ComproMove(*this, "gotoPresetPoint=" + std::to_string(pos + 1) + ",3");
    return ComproAccepted(ret) ? 0 : ret;
}

int COMPROAPI::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    kit::ReadPresetListing(*this, std::string(compro::kCamMove) + "?query=presetposall", listing,
                           kit::RequestOptions().Timeout(10));
    std::vector<kit::ListedPreset> entries;
    if (listing.ret == 0) {
        const size_t at = listing.reply.find("presetposno");
        const std::string text = at == std::string::npos ? listing.reply : listing.reply.substr(at);
        for (int point = 1; point <= count; ++point) {
            entries.push_back({point - 1, ComproListedName(text, point)});
        }
    }
    return kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
        .Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
            const int ret = ComproMove(*this, "removePresetPoint=" + std::to_string(p.pos + 1));
            if (!ComproAccepted(ret)) {
                return ret;
            }
            kit::WaitAfterChange(1)();
            return 0;
        });
}
