// The recorder's miscellaneous settings: audio, time, privacy mask, LED, IP filter lists,
// dropping a connection, the password, security and fisheye views, each group on its own.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvpage.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/retcamapi.h"
#include "owhttp.h"

using korv::PutForm;

namespace {

void MarkMiscSettingError(Json::Value& setting)
{
    Json::Value& code = setting["error"]["code"];
    code = (code.isInt() ? code.asInt() : 0) | 0x10;
}

}  // namespace

int KorvantoAPI::SetMiscSetting(Json::Value& setting)
{
    if (!setting.isObject()) {
        return 0;
    }
    struct Group {
        const char* member;
        int (KorvantoAPI::*set)(const Json::Value&);
        const char* failure;
        LOG_LEVEL level;
        bool blMark;
    };
    const Group groups[] = {
        {"audio", &KorvantoAPI::SetAudioSetting, "Failed to set misc audio settings.", LOG_LEVEL_NOTICE, false},
        {"date_time", &KorvantoAPI::SetTimeSetting, "Failed to set misc time settings.", LOG_LEVEL_NOTICE, false},
        {"privacy_mask", &KorvantoAPI::SetPrivacyMask, "Failed to set misc privacy mask settings.", LOG_LEVEL_NOTICE, false},
        {"led_indicator", &KorvantoAPI::SetLEDIndicator, "Failed to set misc led indicator.", LOG_LEVEL_NOTICE, false},
        {"ip_filter", &KorvantoAPI::SetIPFilter, "Failed to update IP filter list.", LOG_LEVEL_DEBUG, false},
        {"endConnection", &KorvantoAPI::EndConnection, "Failed to end connection.", LOG_LEVEL_DEBUG, false},
        {"changePassword", nullptr, "Failed to change password.", LOG_LEVEL_DEBUG, true},
        {"security", &KorvantoAPI::SetSecuritySetting, "Failed to set misc security settings.", LOG_LEVEL_NOTICE, true},
        {"fisheye", &KorvantoAPI::SetFisheyeSetting, "Failed to set misc fisheye settings.", LOG_LEVEL_NOTICE, false},
    };
    for (const Group& g : groups) {
        if (!setting.isMember(g.member)) {
            continue;
        }
        const Json::Value value = setting[g.member];
        std::string reply;
        const int ret = g.set ? (this->*g.set)(value) : ChangePassword(value, reply);
        if (ret != 0) {
            if (g.blMark) {
                MarkMiscSettingError(setting);
            }
            KORVLOG(g.level, "%s [%d]\n", g.failure, ret);
        }
        if (!g.set && !reply.empty() && reply != "OK") {
            setting["error"]["changePassword"] = reply;
            MarkMiscSettingError(setting);
            KORVLOG(LOG_LEVEL_NOTICE, "Error message. [%s]\n", reply.c_str());
        }
    }
    return 0;
}

int KorvantoAPI::SetAudioSetting(const Json::Value& audio)
{
    return korv::RunEdit(*this, "streaming/audio", PutForm::WholeObject, nullptr, "Failed to set audio params.",
                         [&](korv::Edit& e) { e.SetMembers(audio, {"mute", "volume", "denoise_enabled", "denoise_level"}); });
}

int KorvantoAPI::SetTimeSetting(const Json::Value& time)
{
    return korv::RunEdit(*this, "date_time", PutForm::ChangeSet, nullptr, "Failed to set time params.",
                         [&](korv::Edit& e) { e.SetMembers(time, {"dst", "time_zone"}); });
}

int KorvantoAPI::SetIPFilter(const Json::Value& filters)
{
    if (!filters.isArray()) {
        KORVLOG(LOG_LEVEL_INFO, "Invalid parameter.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    int result = RET_CAMAPI_INVALID_PARAM;
    for (const Json::Value& entry : filters) {
        if (!entry.isObject() || !entry.isMember("listName") || !entry.isMember("ipFilterList") ||
            !entry.isMember("blAdd") || !entry["ipFilterList"].isArray() || entry["ipFilterList"].empty()) {
            KORVLOG(LOG_LEVEL_INFO, "Invalid parameter.\n");
            break;
        }
        const std::string path = "korv-api/security/ip_filter/" + entry["listName"].asString();
        std::string reply;
        result = entry["blAdd"].asBool() ? SendHttpJsonPost(path, entry["ipFilterList"], reply, 10)
                                         : SendHttpJsonDelete(path, entry["ipFilterList"], reply, 10);
        if (result != 0) {
            KORVLOG(LOG_LEVEL_INFO, "Failed to update ip filter. [%d]\n", result);
            break;
        }
        if (reply != "OK") {
            KORVLOG(LOG_LEVEL_INFO, "Failed to update ip filter. [%s]\n", reply.c_str());
            result = RET_CAMAPI_INVALID_PARAM;
            break;
        }
    }
    return result;
}

int KorvantoAPI::EndConnection(const Json::Value& connection)
{
    // The address goes as a JSON string made by the writer (quotes and backslashes escaped).
    const Json::Value ip(connection.isObject() && connection["ip"].isString() ? connection["ip"].asString() : "");
    std::string reply;
    const int ret = SendHttpDelete("korv-api/security/connection", reply, kit::JsonText(ip), "text/plain", 10);
    if (ret != 0 || reply != "OK") {
        KORVLOG(LOG_LEVEL_INFO, "Failed to delete ip from connection list. [%d]\n", ret);
    }
    // A reply other than "OK" is a refusal, as for the other maintenance commands.
    return ret != 0 ? ret : reply == "OK" ? 0 : RET_CAMAPI_INVALID_PARAM;
}

int KorvantoAPI::SetFisheyeSetting(const Json::Value& in)
{
    Json::Value cur;
    int ret = SendGet("fisheye", cur, 10);
    if (ret != 0) {
        return ret;
    }
    Json::Value out;
    bool changed = false;
    auto copyInt = [&](const Json::Value& from, const char* member, const std::string& path) {
        if (from.isObject() && from.isMember(member)) {
            changed |= kit::SetJsonIfUnequal(cur, out, path, from[member].asInt());
        }
    };
    for (int i = 0; i < m_DevCap.GetMultiStmCnt(); ++i) {
        const std::string k = std::to_string(i);
        if (!in.isObject() || !in.isMember(k)) {
            continue;
        }
        const Json::Value& s = in[k];
        for (const char* p : {"ViewFullPanorama", "ViewWallPanorama"}) {
            if (s.isMember(p)) {
                copyInt(s[p], "Rotate", "." + k + "." + p + ".Rotate");
                copyInt(s[p], "Pitch", "." + k + "." + p + ".Pitch");
            }
        }
        for (const char* q : {"ViewRegion", "ViewWallRegion"}) {
            if (!s.isMember(q)) {
                continue;
            }
            for (Json::ArrayIndex n = 0; n < s[q].size(); ++n) {
                const std::string b = std::to_string(n);
                if (!s[q].isObject() || !s[q].isMember(b)) {
                    continue;
                }
                for (const char* c : {"Latitude", "LatitudeFovEnd", "LatitudeFovStart", "Longitude", "LongitudeFovEnd",
                                      "LongitudeFovStart"}) {
                    copyInt(s[q][b], c, "." + k + "." + q + "." + b + "." + c);
                }
            }
        }
        if (s.isMember("ViewHalfPanorama")) {
            const Json::Value& half = s["ViewHalfPanorama"];
            for (Json::ArrayIndex n = 0; n < half.size(); ++n) {
                const std::string b = std::to_string(n);
                if (half.isObject() && half.isMember(b)) {
                    copyInt(half[b], "Rotate", "." + k + ".ViewHalfPanorama." + b + ".Rotate");
                    copyInt(half[b], "Pitch", "." + k + ".ViewHalfPanorama." + b + ".Pitch");
                }
            }
        }
    }
    copyInt(in, "Rotate1O", ".Rotate1O");
    if (changed && (ret = SendJsonPut("fisheye", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set fisheye params. [%d]\n", ret);
        return ret;
    }
    return 0;
}
