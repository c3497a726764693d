// Installed analytics applications, time and time zone, restart and the wiper of the
// generation-8 cameras.
#include <json/json.h>

#include <ctime>

#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// The recorder's name for "this NAS" as the NTP server.
const char kVivo8NasServer[] = "Ostwatch Suite";
const char kVivo8DstKey[] = "system_daylight_enable";

}  // namespace

int Vivotek8API::GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps)
{
    const std::string base = GetVcaConfigPath() + "/RE";
    if (!m_DevCap.IsApiSpecified("NO_GET_ALL_VCA_CAP")) {
        Json::Value all;
        if (SendHttpJsonGet(base, all, 10) == 0 && all.isObject() && !all.empty()) {
            for (auto& app : apps) {
                app["installed"] = all.isMember(app["name"]) ? "yes" : "no";
            }
            return 0;
        }
    }
    for (auto& app : apps) {
        app["installed"] = "no";
        const std::string name = app["name"];
        Json::Value one;
        const int ret = SendHttpJsonGet(base + "/" + kit::EncodeValue(name), one, 10);
        if (ret != 0) {
            DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Get VCA [%s] cap failed. [%d]\n", name.c_str(), ret);
            continue;
        }
        if (!one.isNull() && !(one.isObject() && one.empty())) {
            app["installed"] = "yes";
        }
    }
    return 0;
}

int Vivotek8API::RestartCam()
{
    std::string reply;
    const int ret = kit::Get(*this, kit::QueryBuilder().Add("system_reset", "1").AppendTo(vivopath::kSetParam), reply);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to restart camera. (%d)\n", ret);
    }
    return ret;
}

int Vivotek8API::ControlWiperWasher(bool blOn)
{
    kit::QueryBuilder query;
    query.Add("channel", GetChannelIdx()).Add("set_washer_status", blOn ? "on" : "off");
    std::string reply;
    const int ret = kit::Get(*this, query.AppendTo("/cgi-bin/admin/peripheral.cgi?operation=set"), reply);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to control [%d] wiper. [%d]\n", blOn ? 1 : 0, ret);
    }
    return ret;
}

std::string Vivotek8API::GetCamTimeZone()
{
    std::string value;
    if (ReadChannelParamByName("system_timezoneindex", value) != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get camera time zone\n");
        return "";
    }
    return value;
}

int Vivotek8API::SetCamTimeZone()
{
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    struct tm local {};
    localtime_r(&now, &local);
    tzset();
    // The index is the standard offset in hours times 40 (UTC+5:30 is 220).
    const int32_t index = static_cast<int32_t>(static_cast<double>(timezone) / 3600.0 * -40.0);
    std::map<std::string, std::string> params{{kVivo8DstKey, local.tm_isdst > 0 ? "1" : "0"},
                                              {"system_timezoneindex", std::to_string(index)}};
    const int ret = vivo8::WriteAll(*this, m_HttpParam.httpVersion, params);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Set system timezone failed.[%d]\n", ret);
    }
    return ret;
}

int Vivotek8API::ForceSyncTime(std::string& result)
{
    const std::string ntp = GetCamParamNtpServer(std::string(kVivo8NasServer));
    if (ntp.empty() || ntp == "0.0.0.0") {
        // Without the NAS's address the camera would be pointed at no server at all.
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get nx ip address\n");
        return RET_CAMAPI_FAIL;
    }
    const int64_t now = OWClock::NowSec();
    const int index = TextToInt(GetCamTimeZone());
    // The zone's offset, added in 64 bits (the table's `long` ends in 2038 on 32-bit targets).
    const int64_t camTime = now + static_cast<int64_t>(GetTimeByTimeZone(TZ_TYPE_VIVOTEK, index, 0));

    std::string dst;
    if (ReadChannelParamByName(kVivo8DstKey, dst) != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get dst status\n");
        dst.clear();
    }
    // Daylight saving switched off for the write is back on at every exit.
    kit::CameraChangeGuard dstBack;
    if (dst == "1") {
        const int off = vivo8::WriteAll(*this, m_HttpParam.httpVersion, {{kVivo8DstKey, "0"}});
        if (off != 0) {
            DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Failed to disable dst. (%d)\n", off);
        }
        kit::WaitAfterChange(3)();
        dstBack.OnUndoChecked([this]() {
            kit::WaitAfterChange(3)();
            const int on = vivo8::WriteAll(*this, m_HttpParam.httpVersion, {{kVivo8DstKey, "1"}});
            if (on != 0) {
                DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Failed to enable dst. (%d)\n", on);
            }
            return on;
        });
    }
    const time_t camT = static_cast<time_t>(camTime);
    struct tm camTm {};
    char date[32] = "";
    char clock[32] = "";
    if (gmtime_r(&camT, &camTm) != nullptr) {
        strftime(date, sizeof(date), "%Y/%m/%d", &camTm);
        strftime(clock, sizeof(clock), "%T", &camTm);
    }
    std::map<std::string, std::string> params{
        {"system_date", date},
        {"system_ntp", ntp},
        {"system_time", clock},
        {"system_updateinterval", m_DevCap.IsApiSpecified("UPDATE_NTP_PER_DAY") ? "86400" : "3600"}};
    // The camera echoes each name it took: a reply without the time did not set it.
    const int ret = vivo8::ParamPage(m_HttpParam.httpVersion)
                        .ReplyMustHave("system_time=")
                        .Write(*this, kit::ChangeList(params.begin(), params.end()));
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Failed to synchronize current time. (%d)\n", ret);
        return ret;
    }
    const int back = dstBack.Undo();
    if (back != 0) {
        return back;
    }
    const time_t nowT = static_cast<time_t>(now);
    struct tm localTm {};
    char text[32] = "";
    if (localtime_r(&nowT, &localTm) != nullptr) {
        strftime(text, sizeof(text), "%Y/%m/%d %T", &localTm);
    }
    result = text;
    return 0;
}
