// Settings read-back: the camera's resources in the recorder's vocabulary.
#include "deviceapi/camapi/korvanto/korvreadback.h"

#include <functional>
#include <list>
#include <map>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "owncam/korvcamutils.h"
#include "utils/dputils.h"

namespace korv {

const Json::Value& Member(const Json::Value& object, const char* name)
{
    return object.isObject() ? object[name] : Json::Value::nullSingleton();
}

bool IsRetrieveRequested(const std::string& flags, const std::string& key)
{
    const int idx = GetRetrieveSettingIdx(key);
    return IsValidRetrieveSettingIdx(flags, idx) && flags[static_cast<size_t>(idx)] == '1';
}

bool IsParamFound(const Json::Value& object, const std::string& name)
{
    if (object.isNull()) {
        return false;
    }
    const Json::Value& member = object.isObject() ? object[name] : Json::Value::nullSingleton();
    return !(member.isString() && member.asString() == "Param not found.");
}

void SetIfParamFound(Json::Value& settings, const std::string& key, const Json::Value& value,
                     const Json::Value& object, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!IsParamFound(object, name)) {
            KORVLOG(LOG_LEVEL_NOTICE, "Param not found [%s].\n", name);
            return;
        }
    }
    settings[key] = value;
}

void SetIfParamFound(const std::string& flags, Json::Value& settings, const std::string& key,
                     const Json::Value& value, const Json::Value& object, std::initializer_list<const char*> names)
{
    if (IsRetrieveRequested(flags, key)) {
        SetIfParamFound(settings, key, value, object, names);
    }
}

}  // namespace korv

namespace {

using korv::BoolOf;
using korv::IntOf;
using korv::Member;
using korv::SetIfParamFound;
using korv::TextOf;


void SecurityGroup(const std::string& f, Json::Value& s, const Json::Value& r)
{
    const Json::Value& info = Member(r, "info");
    SetIfParamFound(f, s, "srtp_enabled", BoolOf(Member(r, "srtp")), r, {"srtp"});
    SetIfParamFound(f, s, "serial_number", TextOf(Member(info, "serial_number")), info, {"serial_number"});
    SetIfParamFound(f, s, "mac_address", TextOf(Member(info, "mac")), info, {"mac"});
}

void EventGroup(const std::string& f, Json::Value& s, const Json::Value& r)
{
    const Json::Value& md = Member(r, "motion_detection");
    const Json::Value& td = Member(r, "tampering_detection");
    const Json::Value& ad = Member(r, "audio_detection");
    // The enable flags are fixed texts of the camera's protocol, not its detection state.
    SetIfParamFound(f, s, "md_enabled", false, r, {});
    SetIfParamFound(f, s, "md_sensitivity", IntOf(Member(md, "sensitivity"), 0), md, {"sensitivity"});
    SetIfParamFound(f, s, "td_enabled", true, r, {});
    SetIfParamFound(f, s, "td_sensitivity", 100 - IntOf(Member(td, "threshold"), 0), td, {"threshold"});
    SetIfParamFound(f, s, "ad_enabled", true, r, {});
    SetIfParamFound(f, s, "ad_threshold", IntOf(Member(ad, "threshold"), 0), ad, {"threshold"});
}

void EdgeGroup(const std::string& f, Json::Value& s, const Json::Value& r)
{
    int mode = TextOf(Member(r, "mode")) == "continuous" ? 1 : 0;
    for (const std::string& item : String2StrList(TextOf(Member(r, "event_type")), ",")) {
        mode |= korv::kEdgeEvents.ToRec(item, 0);
    }
    SetIfParamFound(f, s, "edge_recording_mode", mode, r, {"mode", "event_type"});
    SetIfParamFound(f, s, "edge_recording_stream_no", IntOf(Member(r, "profile"), 0) + 1, r, {"profile"});
}

void DateTimeGroup(const std::string& f, Json::Value& s, const Json::Value& r)
{
    SetIfParamFound(f, s, "daylight_saving", BoolOf(Member(r, "dst")), r, {"dst"});
    SetIfParamFound(f, s, "time_zone", TextOf(Member(r, "time_zone")), r, {"time_zone"});
    if (korv::HasMember(r, "ntp")) {
        const Json::Value& ntp = r["ntp"];
        SetIfParamFound(f, s, "time_server", TextOf(Member(ntp, "server")), ntp, {"server"});
    }
}

void AudioOutGroup(const std::string& f, Json::Value& s, const Json::Value& r)
{
    const Json::Value& gain = Member(r, "gain");
    const int hundredths = gain.isNumeric() ? static_cast<int>(gain.asDouble() * 100) : 0;
    SetIfParamFound(f, s, "audio_out_gain", std::to_string(hundredths), r, {"gain"});
}

std::string ReportItem(const std::map<std::string, std::string>& table, const std::string& name)
{
    auto it = table.find(name);
    return it == table.end() || it->second.find("Failed") != std::string::npos ? "unknown" : it->second;
}

void ReportGroup(const std::string& f, Json::Value& s, const std::string& report)
{
    std::map<std::string, std::string> table;
    for (const std::string& line : String2StrList(report, "\n")) {
        const std::vector<std::string> fields = String2StrVector(line, ": ");
        if (fields.size() == 2 && fields[0] != "systemInfo" && fields[0] != "usageInfo") {
            table[fields[0]] = fields[1];
        }
    }
    if (korv::IsRetrieveRequested(f, "system_info")) {
        s["firmware_version"] = ReportItem(table, "Firmware version");
        s["cpu_usage"] = ReportItem(table, "CPU usage");
        s["total_memory"] = ReportItem(table, "Total memory");
        s["available_memory"] = ReportItem(table, "Available memory");
        const std::string sd = ReportItem(table, "SD Card total size");
        s["sd_card_total_size"] = sd.find("(The SD card has not been inserted)") != std::string::npos ? "0G" : sd;
    }
    if (korv::IsRetrieveRequested(f, "usage_info")) {
        s["connected_stream_count"] = ReportItem(table, "Connected stream count");
    }
}

}  // namespace

int KorvantoAPI::RetrieveSettings(Json::Value& settings, const std::string& flags)
{
    using Group = std::function<void(const std::string&, Json::Value&, Json::Value&)>;
    struct Step {
        const char* resource;
        Group group;
        bool blRead;
    };
    const DeviceCap& cap = m_DevCap;
    const Step steps[] = {
        {"security", SecurityGroup, true},
        {"image", [](const std::string& f, Json::Value& s, Json::Value& r) { korv::RetrieveImageSettings(r, f, s); },
         true},
        {"streaming",
         [&cap](const std::string& f, Json::Value& s, Json::Value& r) { korv::RetrieveStreamingSettings(r, f, cap, s); },
         true},
        {"fisheye",
         [&cap](const std::string& f, Json::Value& s, Json::Value& r) { korv::RetrieveFisheyeSettings(r, f, cap, s); },
         m_DevCap.GetFisheyeType() != 0},
        {"event", EventGroup, true},
        {"led_indicator",
         [](const std::string& f, Json::Value& s, const Json::Value& r) {
             SetIfParamFound(f, s, "led_indicator_enabled", BoolOf(Member(r, "enabled")), r, {"enabled"});
         },
         true},
        {"recording/setting", EdgeGroup, true},
        {"date_time", DateTimeGroup, true},
        {"audio_output", AudioOutGroup, m_DevCap.IsFeatureSup(9)},
    };
    for (const Step& step : steps) {
        if (!step.blRead) {
            continue;
        }
        Json::Value reply;
        if (SendGet(step.resource, reply, 10) == 0) {
            step.group(flags, settings, reply);
        }
    }
    std::string report;
    if (SendHttpGet("korv-api/maintenance/system/report?ReportItem=systemInfo,usageInfo", report, 10, 8192, true) == 0) {
        ReportGroup(flags, settings, report);
    }
    KORVLOG(LOG_LEVEL_DEBUG3, "jsonSettings: %s\n", JsonWrite(settings).c_str());
    return 0;
}
