// Edge recording settings: continuous or event recording, its events and stream, the
// drop-frame edge stream; and switching edge recording off.
#include <json/json.h>

#include <list>

#include "capfile/capfilenames.h"
#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvpage.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "utils/dputils.h"

namespace {

const int kEdgeEventBits = 8;
// Recording on digital input is read back but never set: the recorder's bit 2 is not sent.
const int kUnsentEventBit = 1 << 2;
const char* const kSetting = "recording/setting";

bool Has(const Json::Value& object, const char* name)
{
    return object.isObject() && object.isMember(name);
}

}  // namespace

int KorvantoAPI::GetSelectedStreamIndex() const
{
    switch (m_EdgeStmIdx) {
    case 1: return m_LiveStm.StmNo - 1;
    case 2: return m_MobileStm.StmNo - 1;
    default: return m_RecStm.StmNo - 1;
    }
}

bool KorvantoAPI::FillEdgeStorageSetting(const EDGE_STORAGE_PROFILE& profile, Json::Value& setting)
{
    std::list<std::string> events;
    for (int bit = 0; bit < kEdgeEventBits; ++bit) {
        const std::string name = korv::kEdgeEvents.ToCam(1 << bit);
        if ((profile.RecMode & (1 << bit)) && (1 << bit) != kUnsentEventBit && !name.empty()) {
            events.push_back(name);
        }
    }
    bool changed = false;
    if (profile.RecMode & 1) {
        if (Has(setting, "mode")) {
            changed |= SetParamIfUnequal(setting, std::string(".mode"), Json::Value("continuous")) != 0;
        }
    } else {
        if (Has(setting, "mode")) {
            changed |= SetParamIfUnequal(setting, std::string(".mode"), Json::Value("event")) != 0;
        }
        if (Has(setting, "event_type") && !events.empty()) {
            changed |= SetParamIfUnequal(setting, std::string(".event_type"), Json::Value(StrList2String(events, ","))) != 0;
        }
    }
    if (Has(setting, "profile")) {
        changed |= SetParamIfUnequal(setting, std::string(".profile"), Json::Value(GetSelectedStreamIndex())) != 0;
    }
    if (Has(setting, "stream_number")) {
        changed |=
            SetParamIfUnequal(setting, std::string(".stream_number"), Json::Value(profile.DropFrameEdgeStreamNo)) != 0;
    }
    // The firmware is asked only of a Wi-Fi model whose settings have the member.
    if (IsWifiKorvCam(m_DevCap.GetVendor(), m_DevCap.GetModel()) && Has(setting, "drop_frame_edge_enabled") &&
        IsFirmwareGreaterOrEqual("1.1.0-0305")) {
        changed |= SetParamIfUnequal(setting, std::string(".drop_frame_edge_enabled"),
                                     Json::Value(profile.DropFrameEdgeEnabled)) != 0;
    }
    return changed;
}

int KorvantoAPI::SetEdgeStorage(std::map<std::string, std::string>& settings)
{
    EDGE_STORAGE_PROFILE profile;
    FillEdgeStorageProfile(settings, profile);
    Json::Value setting;
    int ret = SendJsonGet(kSetting, setting, 10);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to get edge param. [%d]\n", ret);
        return ret;
    }
    if (FillEdgeStorageSetting(profile, setting) && (ret = SendJsonPut(kSetting, setting)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set edge param. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int KorvantoAPI::DelEdgeStorage()
{
    // The change set holds only the mode; nothing is sent when recording is off already.
    return korv::RunEdit(*this, kSetting, korv::PutForm::ChangeSet, "Failed to get edge param.",
                         "Failed to set edge param.", [](korv::Edit& e) { e.Set(".mode", "disabled"); });
}
