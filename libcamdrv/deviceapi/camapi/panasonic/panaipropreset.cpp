// The i-PRO driver's presets: recall, store, delete and the listings, which clear from the
// camera every preset whose name the recorder does not accept. Positions count from 0, the
// camera's preset numbers from 1.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/camapi/panasonic/panarawvalue.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"

namespace {

const int kPanaIProPresetTimeout = 10;

std::string PanaIProLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string PanaIProUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool PanaIProPresetSet(const std::string& status, int pos)
{
    return pos >= 0 && static_cast<size_t>(pos) < status.size() && status[static_cast<size_t>(pos)] == '1';
}

}  // namespace

int PanasonicIProAPI::CheckPresetPos(int pos)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Invalid preset count %d\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Invalid preset position %d\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int PanasonicIProAPI::LensPreset(int pos, std::string)
{
    const int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    return SetParam("camctrl", "preset", std::to_string(pos + 1));
}

int PanasonicIProAPI::DelPreset(int pos, std::string)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    if ((ret = SetParam("camposiset", "presetdel", std::to_string(pos + 1))) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Failed to remove preset pos %d\n", pos);
    }
    return ret;
}

int PanasonicIProAPI::SetPreset(int pos, std::string name)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (name.size() >= 16 || !GetPresetNoFromName(name, number) || number != pos) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Invalid preset name length: %s at Pos %d\n", name.c_str(), pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (name.find_first_of(" '\"&<>") != std::string::npos) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string no = std::to_string(pos + 1);
    // The slot is cleared before the new preset goes into it.
    if ((ret = SetParam("camposiset", "presetdel", no)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Failed to remove preset pos %d\n", pos);
        return ret;
    }
    const std::string url = kit::QueryBuilder()
                                .Add("preno", no)
                                .Add("preposiid", PanaIProUpper(name))
                                .Add("preposiid_display", "1")
                                .Add("stoptime", "10")
                                .AppendTo("/cgi-bin/set_preposi");
    if ((ret = SendGet(url)) != 0 || (ret = SetParam("camposiset", "presetset", no)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Failed to add preset pos %d\n", pos);
        return ret;
    }
    return 0;
}

int PanasonicIProAPI::GetPresets(std::map<int, std::string>& presets)
{
    return m_DevCap.IsApiSpecified("GET_PRESET_V2") ? GetPresetsByGetCamdetail(presets)
                                                    : GetPresetsBySetData(presets);
}

int PanasonicIProAPI::GetPresetsByGetCamdetail(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    int ret = kit::ReadPresetListing(*this, "/cgi-bin/get_camdetail?picture=preset&presetno=0", listing,
                                     kit::RequestOptions().Timeout(kPanaIProPresetTimeout).CredFirst(m_blCredFirst));
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Get preset list failed.\n");
        return ret;
    }
    const std::string statusTag = "sPosi = \"";
    size_t at = listing.reply.find(statusTag);
    const size_t statusEnd = at == std::string::npos ? at : listing.reply.find('"', at + statusTag.size());
    if (statusEnd == std::string::npos) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "preset: cannot find string\n");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    at += statusTag.size();
    const std::string status = listing.reply.substr(at, statusEnd - at);
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "preset status: %s\n", status.c_str());
    std::vector<kit::ListedPreset> entries;
    for (int i = 0; i < count; ++i) {
        if (!PanaIProPresetSet(status, i)) {
            continue;
        }
        const std::string tag = "p_id[" + std::to_string(i) + "] = \"";
        const size_t start = listing.reply.find(tag, at);
        const size_t end = start == std::string::npos ? start : listing.reply.find('"', start + tag.size());
        if (end == std::string::npos) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "preset: cannot find string\n");
            continue;
        }
        at = start + tag.size();
        std::string name = listing.reply.substr(at, end - at);
        const size_t last = name.find_last_not_of(' ');
        if (last != std::string::npos) {
            name.erase(last + 1);
        }
        entries.push_back({i, PanaIProLower(name)});
    }
    // Names without the marker of their own position (or not UTF-8) are not the recorder's:
    // they are cleared from the camera.
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        const int removed = SetParam("camposiset", "presetdel", std::to_string(p.pos + 1));
        if (removed != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Failed to remove preset pos %d\n", p.pos + 1);
        }
        return removed;
    });
}

int PanasonicIProAPI::GetPresetsBySetData(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    int ret = kit::ReadPresetListing(*this, "/cgi-bin/setdata", listing,
                                     kit::RequestOptions().Timeout(kPanaIProPresetTimeout).CredFirst(m_blCredFirst));
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Get preset list failed.\n");
        return ret;
    }
    // The names list keeps its quotes: a row of quoted names.
    std::string status;
    std::string names;
    PanaRawKeyValue(listing.reply, "PREPOSI", ',', status);
    PanaRawKeyValue(listing.reply, "PREPOSINAME", ',', names);
    std::vector<kit::ListedPreset> entries;
    size_t at = 0;
    for (int key = 0; key < count; ++key) {
        const size_t open = names.find('"', at);
        if (open == std::string::npos) {
            break;
        }
        size_t close = names.find('"', open + 1);
        if (close == std::string::npos) {
            close = names.size();
        }
        if (PanaIProPresetSet(status, key)) {
            // A name ends at its first space or at its closing quote, whichever comes first.
            const size_t space = names.find(' ', open + 1);
            const size_t end = std::min(space, close);
            entries.push_back({key, PanaIProLower(names.substr(open + 1, end - open - 1))});
        }
        at = close + 1;
    }
    // This listing clears only names that are not UTF-8, and lists every other name, with or
    // without the recorder's marker.
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::ClearNonUtf8);
    ret = owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        const int removed = SetParam("camposiset", "presetdel", std::to_string(p.pos + 1));
        if (removed != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Failed to remove preset pos %d\n", p.pos + 1);
        }
        return removed;
    });
    if (ret != 0) {
        return ret;
    }
    for (const kit::ListedPreset& p : entries) {
        if (!p.name.empty() && !owner.IsForeign(p)) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "getpd: %d, %s\n", p.pos, p.name.c_str());
            presets[p.pos] = p.name;
        }
    }
    return 0;
}
