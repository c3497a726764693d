// Truen pan/tilt/zoom, presets and digital inputs and outputs.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "deviceapi/camapi/truen/truenapi.h"
#include "deviceapi/camapi/truen/truenparams.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace {

const char kTruenPtz[] = "/httpapi/SendPTZ?action=sendptz";
const char kTruenPresetPage[] = "/httpapi/ReadParam?action=readpage&page=preset";
const char kTruenGetInput[] = "/httpapi/GetState?action=getinput";
const char kTruenSetOutput[] = "/httpapi/SetState?action=setoutput";
const char kTruenInputAllDay[] = "111111111111111111111111";
const char* const kTruenInputDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char kTruenDirection[] = "direction";  // codes 1 to 32: the text is built from the angle

const kit::LensRow kTruenLensRows[] = {
    {1, kTruenDirection, nullptr, nullptr},  {2, kTruenDirection, nullptr, nullptr},
    {3, kTruenDirection, nullptr, nullptr},  {4, kTruenDirection, nullptr, nullptr},
    {5, kTruenDirection, nullptr, nullptr},  {6, kTruenDirection, nullptr, nullptr},
    {7, kTruenDirection, nullptr, nullptr},  {8, kTruenDirection, nullptr, nullptr},
    {9, kTruenDirection, nullptr, nullptr},  {10, kTruenDirection, nullptr, nullptr},
    {11, kTruenDirection, nullptr, nullptr}, {12, kTruenDirection, nullptr, nullptr},
    {13, kTruenDirection, nullptr, nullptr}, {14, kTruenDirection, nullptr, nullptr},
    {15, kTruenDirection, nullptr, nullptr}, {16, kTruenDirection, nullptr, nullptr},
    {17, kTruenDirection, nullptr, nullptr}, {18, kTruenDirection, nullptr, nullptr},
    {19, kTruenDirection, nullptr, nullptr}, {20, kTruenDirection, nullptr, nullptr},
    {21, kTruenDirection, nullptr, nullptr}, {22, kTruenDirection, nullptr, nullptr},
    {23, kTruenDirection, nullptr, nullptr}, {24, kTruenDirection, nullptr, nullptr},
    {25, kTruenDirection, nullptr, nullptr}, {26, kTruenDirection, nullptr, nullptr},
    {27, kTruenDirection, nullptr, nullptr}, {28, kTruenDirection, nullptr, nullptr},
    {29, kTruenDirection, nullptr, nullptr}, {30, kTruenDirection, nullptr, nullptr},
    {31, kTruenDirection, nullptr, nullptr}, {32, kTruenDirection, nullptr, nullptr},
    {34, "&PTZ_MOVE=zoomin,3", nullptr, nullptr},
    {35, "&PTZ_MOVE=zoomout,3", nullptr, nullptr},
    {38, "&PTZ_MOVE=focusnear,3", nullptr, nullptr},
    {39, "&PTZ_MOVE=focusfar,3", nullptr, nullptr},
    {40, "&PTZ_FOCUSAUTO=1", nullptr, nullptr},
};
const kit::LensTable kTruenLens(kTruenLensRows);

const kit::ValueMap kTruenInputNormal{{0 /* normally open */, "1"}, {1 /* normally closed */, "2"}};

// The name key of the preset at recorder position `pos`: "PTZ_PRESET" and the camera number
// in three digits.
std::string TruenPresetKey(int pos)
{
    char no[16];
    snprintf(no, sizeof(no), "%.3d", pos + 1);
    return std::string("PTZ_PRESET") + no;
}

std::string TruenDirectionText(int cmd)
{
    int x = 0;
    int y = 0;
    GetPTZVectorByDirection(cmd, 3, x, y);
    const char* word = x < 0 ? (y < 0 ? "leftdown" : "leftup") : (y < 0 ? "rightdown" : "rightup");
    return std::string("&PTZ_MOVE=") + word + "," + std::to_string(std::abs(x)) + "," + std::to_string(std::abs(y));
}

int TruenPtzCommand(const DeviceAPI& api, const std::string& query)
{
    return kit::Get(api, kTruenPtz + query, kit::RequestOptions().Timeout(10));
}

}  // namespace

int TruenAPI::SetPreset(int pos, std::string name)
{
    int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    ret = TruenPtzCommand(*this, "&PTZ_PRESETSET=" + std::to_string(pos + 1));
    if (ret != 0) {
        return ret;
    }
    return truen::WriteKey(*this, TruenPresetKey(pos), name, 10);
}

int TruenAPI::DelPreset(int pos, std::string /*name*/)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = TruenPtzCommand(*this, "&PTZ_PRESETCLR=" + std::to_string(pos + 1));
    if (ret != 0) {
        return ret;
    }
    return truen::WriteKey(*this, TruenPresetKey(pos), "", 10);
}

int TruenAPI::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    kit::ReadPresetListing(*this, kTruenPresetPage, listing, kit::RequestOptions().Timeout(10));
    std::vector<kit::ListedPreset> entries;
    if (listing.ret == 0) {
        for (int pos = 0; pos < count; ++pos) {
            kit::ListedPreset preset;
            preset.pos = pos;
            FindKeyVal(listing.reply, TruenPresetKey(pos), preset.name, "=", "\n", true);
            entries.push_back(preset);
        }
    }
    kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets,
                        [this](const kit::ListedPreset& preset) { return DelPreset(preset.pos, preset.name); });
}

int TruenAPI::LensPTZ(int cmd, int /*speed*/)
{
    std::string text;
    const int ret = kTruenLens.StepText(*this, cmd, -1, text);
    if (ret == RET_CAMAPI_INVALID_PARAM) {
        DRVLOG_AS("camapi-truen", LOG_LEVEL_ERROR, "type [%d] not support\n", cmd);
    }
    if (ret != 0) {
        return ret;
    }
    return TruenPtzCommand(*this, text == kTruenDirection ? TruenDirectionText(cmd) : text);
}

int TruenAPI::LensPreset(int pos, std::string /*name*/)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    return TruenPtzCommand(*this, "&PTZ_PRESETGOTO=" + std::to_string(pos + 1));
}

int TruenAPI::SetDINormalState(const std::map<int, int>& states)
{
    if (states.empty()) {
        return 0;
    }
    std::map<std::string, std::string> readSet;
    for (const auto& entry : states) {
        const std::string no = std::to_string(entry.first + 1);
        readSet["SER_SENSORTYPE_" + no] = "";
        for (const char* day : kTruenInputDays) {
            readSet["SER_SEN" + no + "SCHE" + day] = "";
        }
    }
    int ret = truen::ReadKeys(*this, readSet);
    if (ret != 0) {
        return ret;
    }
    bool blDiff = false;
    for (const auto& entry : states) {
        const std::string no = std::to_string(entry.first + 1);
        std::map<std::string, std::string> wanted{{"SER_SENSORTYPE_" + no, kTruenInputNormal.ToCam(entry.second)}};
        for (const char* day : kTruenInputDays) {
            wanted["SER_SEN" + no + "SCHE" + day] = kTruenInputAllDay;
        }
        for (const auto& kv : wanted) {
            std::string& current = readSet[kv.first];
            if (current != kv.second) {
                current = kv.second;
                blDiff = true;
            }
        }
    }
    // The multi-key write leaves empty values out (a normal state outside the table).
    return blDiff ? truen::WriteKeys(*this, readSet, 10) : 0;
}

int TruenAPI::GetDOCurrentState(std::map<int, int>& states)
{
    if (states.empty()) {
        return 0;
    }
    kit::QueryBuilder query;
    for (const auto& entry : states) {
        query.Add("GIS_ALARM" + std::to_string(entry.first + 1), "0");
    }
    std::string reply;
    const int ret = kit::Get(*this, query.AppendTo(kTruenGetInput), reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    for (auto& entry : states) {
        std::string value;
        FindKeyVal(reply, "GIS_ALARM" + std::to_string(entry.first + 1), value, "=", "\n", true);
        entry.second = value == "0" ? 0 : value == "1" ? 1 : -1;
    }
    return 0;
}

int TruenAPI::TriggerDO(int index, bool blOn)
{
    const std::string query =
        std::string(kTruenSetOutput) + "&OUT_ALARM" + std::to_string(index + 1) + "=" + (blOn ? "1" : "0");
    return kit::Get(*this, query, kit::RequestOptions().Timeout(10));
}
