// The nph family: construction, the parameter-group requests, connection test, restart,
// lens commands and presets.
#include "deviceapi/camapi/panasonic/pananphapi.h"

#include <string>
#include <vector>

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const char* const kPanaNphLogSource = "deviceapi/camapi/camapi-panasonic.cpp";
const int kPanaNphTimeout = 10;

kit::RequestOptions PanaNphOptions()
{
    return kit::RequestOptions().Timeout(kPanaNphTimeout).CredFirst(true);
}

std::string PanaNphGroupPath(const std::string& verb, const std::string& group, int kind)
{
    return "/" + verb + "?Func=" + group + "&Kind=" + std::to_string(kind);
}

}  // namespace

PanaNphAPI::PanaNphAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap, const PanaNphTraits& traits)
    : DeviceAPI(host, port, user, password, channel, true, false), m_Traits(traits)
{
    m_DevCap = cap;
}

PanaNphAPI::~PanaNphAPI() = default;

int PanaNphAPI::GetFuncParams(const std::string& group, std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    kit::KeyValPage page(PanaNphGroupPath("Get", group, 1), "");
    page.KeyValSep(':').Options(PanaNphOptions());
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    const int ret = page.Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        if (page.Find(kv.first, value)) {
            kv.second = value;
        } else if (m_Traits.readsMissingAsEmpty) {
            kv.second.clear();
        } else {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    return 0;
}

int PanaNphAPI::GetFuncParam(const std::string& group, const std::string& key, std::string& value)
{
    kit::KeyValPage page(PanaNphGroupPath("Get", group, 1), "");
    page.KeyValSep(':').Options(PanaNphOptions());
    const int ret = page.Read(*this, {key});
    if (ret != 0) {
        return ret;
    }
    return page.Find(key, value) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int PanaNphAPI::SetFuncParam(const std::string& group, const std::string& key, const std::string& value)
{
    return kit::Get(*this, PanaNphGroupPath("Set", group, 1) + "&" + key + "=" + value, PanaNphOptions());
}

int PanaNphAPI::SetFuncParams(const std::string& group, const std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    // Values may be the recorder's texts (an NTP server): each encoded once.
    kit::QueryBuilder query;
    query.Add("Func", group).Add("Kind", 1);
    for (const auto& kv : params) {
        if (!kv.second.empty() || !m_Traits.writesByPost) {
            query.Add(kv.first, kv.second);
        }
    }
    const std::string path = query.AppendTo("/Set");
    if (!m_Traits.writesByPost) {
        return kit::Get(*this, path, PanaNphOptions());
    }
    // The camera takes the query in the path; the body is a lone "?".
    std::string reply;
    return kit::Post(*this, path, "?", "application/x-www-form-urlencoded", reply, PanaNphOptions());
}

int PanaNphAPI::TestConn()
{
    if (m_Traits.testConnBySnapshot && m_DevCap.IsApiSpecified("TEST_CONN_BY_GETTING_SNAPSHOT")) {
        return kit::Get(*this, "/SnapshotJPEG?Resolution=320x240&Quality=Standard", PanaNphOptions());
    }
    if (!m_Traits.testConnNeedsFormat) {
        return kit::Get(*this, "/Get?Func=VDelivery&Kind=1", PanaNphOptions());
    }
    std::string format;
    const int ret = GetFuncParam("VDelivery", "Format", format);
    // A camera that answers without its video format did not let us in.
    if (ret == RET_CAMAPI_KEY_NOT_FOUND || (ret != 0 && format.empty())) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return ret;
}

int PanaNphAPI::RestartCam()
{
    std::string reply;
    return kit::Post(*this, "/Set?Func=Restart&Kind=1&Data=OK", "?", "application/x-www-form-urlencoded", reply,
                     PanaNphOptions());
}

int PanaNphAPI::LensPTZ(int cmd, int)
{
    if (IsPTZValid(cmd, -1) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    static const kit::ValueMap kWords{{1, "PanRight"}, {9, "TiltUp"},   {17, "PanLeft"}, {25, "TiltDown"},
                                      {33, "HomePosition"}, {34, "ZoomTele"}, {35, "ZoomWide"}};
    const std::string word = kWords.ToCam(cmd);
    if (word.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, "/nphControlCamera?Direction=" + word, PanaNphOptions());
}

int PanaNphAPI::CheckPresetPos(int pos)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Invalid preset count %d\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Invalid preset position %d\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int PanaNphAPI::WritePresetName(int presetNo, const std::string& name)
{
    // The name is the recorder's text: encoded once.
    const std::string path = kit::QueryBuilder()
                                 .Add("Func", m_Traits.presetGroup)
                                 .Add("Kind", presetNo)
                                 .Add("Data", name)
                                 .AppendTo("/Set");
    return kit::Get(*this, path, PanaNphOptions());
}

int PanaNphAPI::LensPreset(int pos, std::string)
{
    const int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, "/nphControlCamera?Direction=Preset&PresetOperation=Move&Data=" + std::to_string(pos + 1),
                    PanaNphOptions());
}

int PanaNphAPI::SetPreset(int pos, std::string name)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (name.size() > 15 || !GetPresetNoFromName(name, number) || number != pos) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Invalid preset name length: %s at Pos %d\n", name.c_str(), pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (name.find_first_of(" '\"&<>") != std::string::npos) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Add preset [%d:%s]\n", pos + 1, name.c_str());
    // The slot is cleared before the name goes into it.
    if ((ret = WritePresetName(pos + 1, "")) != 0) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Failed to remove preset pos %d\n", pos);
        return ret;
    }
    if ((ret = WritePresetName(pos + 1, name)) != 0) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Failed to add preset pos %d\n", pos);
    }
    return ret;
}

int PanaNphAPI::DelPreset(int pos, std::string)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    if ((ret = WritePresetName(pos + 1, "")) != 0) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Failed to del preset pos %d\n", pos);
    }
    return ret;
}

int PanaNphAPI::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(kPanaNphLogSource, LOG_LEVEL_INFO, "Invalid preset count %d\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // Names that are not UTF-8 are cleared from the camera; every other name is listed.
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::ClearNonUtf8);
    for (int i = 0; i < count; ++i) {
        kit::PresetListing listing;
        int ret = kit::ReadPresetListing(*this, "/Get?Func=" + std::string(m_Traits.presetGroup) +
                                                    "&Kind=" + std::to_string(i + 1),
                                         listing, PanaNphOptions());
        if (ret != 0) {
            return ret;
        }
        std::string name;
        if (!kit::FindCaseFreeEnd(listing.reply, "Data", name, ':') || name.empty()) {
            continue;
        }
        const std::vector<kit::ListedPreset> entries{{i, name}};
        std::map<int, std::string> own;
        ret = owner.Settle(listing, entries, own, [this](const kit::ListedPreset& p) {
            return WritePresetName(p.pos + 1, "");
        });
        if (ret != 0) {
            return ret;
        }
        if (!owner.IsForeign(entries[0])) {
            presets[i] = name;
        }
    }
    return 0;
}
