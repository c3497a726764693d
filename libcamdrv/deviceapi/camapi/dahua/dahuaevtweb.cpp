// DAHUAAPI: event detection tables over RPC2 ("by web"). A table is read whole, the builder of
// the event kind switches the detection on and puts the wanted values, and the table goes back
// only when that changed it. A weekly schedule the user switched on somewhere is kept.
#include <json/json.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* TableOfKind(int kind)
{
    static const char* const kTables[] = {"MotionDetect",      "VideoAnalyseRule",  "MovedDetect", "VideoAnalyseRule",
                                          "VideoAnalyseRule",  "SmartMotionDetect", "SmartMotionDetect",
                                          "AudioDetect",       "BlindDetect",       "Alarm"};
    return kind >= 1 && kind <= 10 ? kTables[kind - 1] : "";
}

// The decimal int of a text (leading blanks and a sign allowed, reading stops at the first other
// character); false when it holds no digit or leaves the int range.
bool ReadInt(const std::string& text, int& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || n < INT_MIN || n > INT_MAX) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// The int of a map value (0 when it holds none), as the camera's integer members take it.
Json::Value IntOf(const std::string& text)
{
    int n = 0;
    ReadInt(text, n);
    return Json::Value(n);
}

bool IsNonZero(const Json::Value& v)
{
    return (v.isIntegral() && v.asLargestInt() != 0) || (v.isDouble() && v.asDouble() != 0) ||
           (v.isString() && TextToInt(v.asString()) != 0);
}

// Whether a weekly schedule has a period switched on (a text beginning with "1").
bool HasPeriodOn(const Json::Value& week)
{
    if (!week.isArray()) {
        return false;
    }
    for (const Json::Value& day : week) {
        if (!day.isArray()) {
            continue;
        }
        for (const Json::Value& period : day) {
            if (period.isString() && period.asString().compare(0, 1, "1") == 0) {
                return true;
            }
        }
    }
    return false;
}

// The default schedule at `path`, unless the one there has a period switched on.
bool PutUsableTimeSection(Json::Value& root, const std::string& path)
{
    bool missing = false;
    const Json::Value& current = GetJsonValueByPath(root, path, missing, false);
    if (!missing && HasPeriodOn(current)) {
        return false;
    }
    return DeviceAPI::SetParamIfUnequal(root, path, DAHUAAPI::GetDefaultTimeSection()) != 0;
}

bool SetTrue(Json::Value& root, const std::string& path)
{
    return DeviceAPI::SetParamIfUnequal(root, path, Json::Value(true)) != 0;
}

// Entry `index` of the table when it exists with the wanted type.
bool EntryIs(const Json::Value& table, long index, Json::ValueType type)
{
    return index >= 0 && table.isArray() && index < static_cast<long>(table.size()) &&
           table[static_cast<Json::ArrayIndex>(index)].type() == type;
}

// The channel's entry when it has the wanted type, else entry 0 when that has it (for a channel
// other than the first); none otherwise.
Json::Value* ChannelEntryOr0(Json::Value& table, long c, Json::ValueType type)
{
    if (EntryIs(table, c, type)) {
        return &table[static_cast<Json::ArrayIndex>(c)];
    }
    return c != 0 && EntryIs(table, 0, type) ? &table[0] : nullptr;
}

// The first rule of a rule list whose "Class" is the text `cls`.
Json::Value* FirstRuleOf(Json::Value& rules, const char* cls)
{
    for (Json::Value& rule : rules) {
        if (rule.isObject() && rule["Class"].isString() && rule["Class"].asString() == cls) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace

Json::Value DAHUAAPI::GetDefaultTimeSection()
{
    Json::Value day(Json::arrayValue);
    day.append("1 00:00:00-23:59:59");
    for (int i = 0; i < 5; ++i) {
        day.append("0 00:00:00-23:59:59");
    }
    Json::Value week(Json::arrayValue);
    for (int i = 0; i < 7; ++i) {
        week.append(day);
    }
    return week;
}

int DAHUAAPI::FloorToTens(const std::string& text)
{
    int tens = 0;
    FloorToTens(text, tens);
    return tens;
}

bool DAHUAAPI::FloorToTens(const std::string& text, int& tens)
{
    int n = 0;
    if (!ReadInt(text, n)) {
        return false;
    }
    tens = n / 10 * 10;
    return true;
}

bool DAHUAAPI::UpdateMDSettings(Json::Value& table, const std::map<std::string, std::string>& params)
{
    const bool eachChannel =
        m_DevCap.IsApiSpecified("SET_DET_EACH_CHANNEL") || m_DevCap.IsApiSpecified("SET_MD_EACH_CHANNEL");
    const std::string e = ".[" + (eachChannel ? GetChannelIndex(m_Channel) : std::string("0")) + "].";
    const std::string window = e + "MotionDetectWindow[0].";
    bool changed = false;

    bool missing = false;
    const Json::Value& region = GetJsonValueByPath(table, window + "Region", missing, false);
    bool regionSet = false;
    if (!missing && region.isArray()) {
        for (const Json::Value& row : region) {
            regionSet = regionSet || IsNonZero(row);
        }
    }
    if (!regionSet) {
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < 18; ++i) {
            rows.append(4194303);
        }
        changed |= SetParamIfUnequal(table, window + "Region", rows) != 0;
    }
    changed |= SetTrue(table, e + "Enable");
    changed |= PutUsableTimeSection(table, e + "EventHandler.TimeSection");
    auto it = params.find("md_param_sense");
    if (it != params.end()) {
        changed |= SetParamIfUnequal(table, window + "Sensitive", IntOf(it->second)) != 0;
    }
    it = params.find("md_param_threshold");
    if (it != params.end()) {
        changed |= SetParamIfUnequal(table, window + "Threshold", IntOf(it->second)) != 0;
    }
    if (!CheckJsonValueByPath(table, e + "DetectVersion")) {
        changed |= SetParamIfUnequal(table, e + "DetectVersion", Json::Value("V3.0")) != 0;
    }
    return changed;
}

bool DAHUAAPI::UpdateFaceRule(Json::Value& table)
{
    const long c = TextToInt(GetChannelIndex(m_Channel));
    Json::Value* rules = ChannelEntryOr0(table, c, Json::arrayValue);
    Json::Value* rule = rules != nullptr ? FirstRuleOf(*rules, "FaceDetection") : nullptr;
    return rule != nullptr && SetTrue(*rule, "Enable");
}

bool DAHUAAPI::UpdateTempRule(Json::Value& table, int kind)
{
    // The temperature rules live in the thermal channel's entry.
    Json::Value* rule = EntryIs(table, 1, Json::arrayValue) ? FirstRuleOf(table[1], "AnatomyTempDetect") : nullptr;
    if (rule == nullptr) {
        return false;
    }
    bool changed = SetTrue(*rule, "Enable");
    changed |= PutUsableTimeSection(*rule, "EventHandler.TimeSection");
    changed |= SetTrue(*rule, kind == 4 ? "Config.HighEnable" : "Config.LowEnable");
    return changed;
}

bool DAHUAAPI::UpdateSmartMotionType(Json::Value& table, int kind)
{
    const long c = TextToInt(GetChannelIndex(m_Channel));
    Json::Value* entry = ChannelEntryOr0(table, c, Json::objectValue);
    if (entry == nullptr) {
        return false;
    }
    bool changed = SetTrue(*entry, "Enable");
    changed |= SetTrue(*entry, kind == 6 ? "ObjectTypes.Human" : "ObjectTypes.Vehicle");
    return changed;
}

bool DAHUAAPI::UpdateADSettings(Json::Value& table, const std::map<std::string, std::string>& params)
{
    const bool amcrest = m_DevCap.IsApiSpecified("AMCREST_AD");
    bool changed = false;
    if (!m_DevCap.IsApiSpecified("AD_SKIP_ENABLE")) {
        changed |= SetTrue(table, ".[0].Enable");
    }
    if (amcrest) {
        changed |= SetTrue(table, ".[0].IntensityDetect");
    } else {
        changed |= SetTrue(table, ".[0].AnomalyDetect");
        changed |= SetTrue(table, ".[0].MutationDetect");
    }
    changed |= PutUsableTimeSection(table, ".[0].EventHandler.TimeSection");
    const auto it = params.find("ad_param_level");
    if (it != params.end()) {
        if (amcrest) {
            changed |= SetParamIfUnequal(table, ".[0].IntensityDecibelGate", Json::Value(FloorToTens(it->second))) != 0;
        } else {
            changed |= SetParamIfUnequal(table, ".[0].MutationThreold", IntOf(it->second)) != 0;
        }
    }
    return changed;
}

bool DAHUAAPI::UpdateTDSettings(Json::Value& table, const std::map<std::string, std::string>& params)
{
    const std::string e =
        ".[" + (m_DevCap.IsApiSpecified("SET_DET_EACH_CHANNEL") ? GetChannelIndex(m_Channel) : std::string("0")) +
        "].";
    bool changed = false;
    const auto it = params.find("td_param_duration");
    if (it != params.end()) {
        changed |= SetParamIfUnequal(table, e + "Duration", IntOf(it->second)) != 0;
    }
    changed |= SetTrue(table, e + "Enable");
    changed |= PutUsableTimeSection(table, e + "EventHandler.TimeSection");
    return changed;
}

bool DAHUAAPI::UpdateAlarmSensorType(Json::Value& table, const std::map<std::string, std::string>& params)
{
    bool changed = false;
    for (const auto& kv : params) {
        const long n = TextToInt(kv.first);
        if (n < 0 || !table.isArray() || n >= static_cast<long>(table.size())) {
            continue;
        }
        const std::string e = ".[" + std::to_string(n) + "].";
        changed |= SetTrue(table, e + "Enable");
        changed |= SetParamIfUnequal(table, e + "SensorType", Json::Value(kv.second)) != 0;
        changed |= PutUsableTimeSection(table, e + "EventHandler.TimeSection");
    }
    return changed;
}

int DAHUAAPI::SetEvtParamByWebCgi(int kind, const std::map<std::string, std::string>& params)
{
    const std::string name = TableOfKind(kind);
    if (name.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (kind == 8 && m_DevCap.IsApiSpecified("AMCREST_AD")) {
        // The camera's gate takes tens of decibels: a level that is no number has none.
        const auto it = params.find("ad_param_level");
        int level = 0;
        if (it != params.end() && !FloorToTens(it->second, level)) {
            DAHUALOG(LOG_LEVEL_INFO, "Invalid audio level [%s].\n", it->second.c_str());
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    bool shaped = true;
    auto edit = [&](Json::Value& table) {
        DAHUALOG(LOG_LEVEL_DEBUG, "Cam event[%s] settings: %s\n", name.c_str(), JsonWrite(table).c_str());
        if (!table.isArray()) {
            // Nothing to edit: an entry would be made up where the camera has none.
            shaped = false;
            return;
        }
        switch (kind) {
        case 1: UpdateMDSettings(table, params); break;
        case 2: UpdateFaceRule(table); break;
        case 3: {
            const std::string ch = GetChannelIndex(m_Channel);
            const long c = TextToInt(ch);
            SetTrue(table, EntryIs(table, c, Json::objectValue) ? ".[" + ch + "].Enable" : ".[0].Enable");
            break;
        }
        case 4:
        case 5: UpdateTempRule(table, kind); break;
        case 6:
        case 7: UpdateSmartMotionType(table, kind); break;
        case 8: UpdateADSettings(table, params); break;
        case 9: UpdateTDSettings(table, params); break;
        default: UpdateAlarmSensorType(table, params); break;
        }
    };
    bool written = false;
    const int ret = m_Rpc->EditTable(name, edit, &written);
    if (ret != 0 && !written) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get event settings array. [%d]\n", ret);
        return ret;
    }
    if (!shaped) {
        DAHUALOG(LOG_LEVEL_INFO, "Event settings [%s] are no table.\n", name.c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return ret;
}
