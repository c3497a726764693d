// The DE driver's clock: the NTP part of the camera parameters, and the forced sync to this
// NAS (with daylight saving switched off around it and the clock set by hand on the models
// that need it).
#include <ctime>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/utccalendar.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const char* const kActiDeNasServer = "Ostwatch Suite";

// "1".."99" as two digits; anything else "00".
std::string ActiDeTwoDigits(int64_t n)
{
    if (n <= 0 || n >= 100) {
        return "00";
    }
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The NAS's address toward the camera; false (logged) when the NAS cannot tell one.
bool ActiDeNasAddress(DeviceAPI& api, std::string& addr)
{
    addr = api.GetCamParamNtpServer(std::string(kActiDeNasServer));
    if (addr.empty() || addr == "0.0.0.0") {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get nx ip address\n");
        return false;
    }
    return true;
}

// The offset of a time-zone field ("+08", "-05:30") in seconds; false when the field holds
// none.
bool ActiDeZoneOffset(const std::string& zone, int64_t& offset)
{
    if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-')) {
        return false;
    }
    const bool blColon = zone.find(':') != std::string::npos;
    if (blColon && zone.size() < 4) {
        return false;
    }
    const int hours = TextToInt(zone.substr(1, 2));
    const int minutes = blColon && zone.size() > 4 ? TextToInt(zone.substr(4, 5)) : 0;
    offset = (static_cast<int64_t>(hours) * 3600 + minutes * 60) * (zone[0] == '-' ? -1 : 1);
    return true;
}

}  // namespace

int ACTiAPI_DE::SetNTPParams(DevParamProfile& profile)
{
    std::string value;
    int ret = actide::ReadKey(*this, actide::kSystemPath, "DATE_CONFIG", value);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get Time Sync Params Failed. %d\n", ret);
        return ret;
    }
    std::vector<std::string> fields = actide::SplitFields(value);
    if (fields.size() != 4) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get Time Sync Params Failed. %d\n", 0);
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    if (profile.NtpServer != "disable") {
        std::string server = profile.NtpServer;
        if (server == kActiDeNasServer && !ActiDeNasAddress(*this, server)) {
            return RET_CAMAPI_FAIL;  // the camera keeps its server
        }
        bool blChange = false;
        if (fields[0] != "2") {
            fields[0] = "2";
            fields[2] = "86400";
            blChange = true;
        }
        if (fields[1] != server) {
            fields[1] = server;
            blChange = true;
        }
        if (!blChange) {
            return 0;
        }
    } else {
        if (fields[0] == "1") {
            return 0;
        }
        std::map<std::string, std::string> manual{{"DATE_MANUAL_DATE", ""}, {"DATE_MANUAL_TIME", ""}};
        std::string reply;
        ret = actide::ReadText(*this, std::string(actide::kSystemPath) + "?DATE", reply);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Get Time Sync Params Failed. %d\n", ret);
            return ret;
        }
        for (auto& kv : manual) {
            actide::FindLine(reply, kv.first, kv.second);
        }
        fields[0] = "1";
        fields[1] = manual["DATE_MANUAL_DATE"];
        fields[2] = manual["DATE_MANUAL_TIME"];
    }
    ret = SetParam("system", "DATE_CONFIG", actide::JoinFields(fields));
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Set Time Sync Params Failed. %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(3)();
    return 0;
}

int ACTiAPI_DE::ForceSyncTime(std::string& result)
{
    const int64_t start = OWClock::NowSec();
    // Without the NAS's address the camera is left as it is.
    std::string addr;
    if (!ActiDeNasAddress(*this, addr)) {
        return RET_CAMAPI_FAIL;
    }
    std::string value;
    int ret = actide::ReadKey(*this, actide::kSystemPath, "DATE_CONFIG", value);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get force time sync Params Failed. %d\n", ret);
        return ret;
    }
    std::vector<std::string> fields = actide::SplitFields(value);
    if (fields.size() != 4) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get force time sync Params Failed. %d\n", 0);
        return RET_CAMAPI_KEY_NOT_FOUND;
    }

    // Daylight saving switched off here is switched on again on every way out.
    kit::CameraChangeGuard dlsGuard;
    std::vector<std::string> dls;
    bool blDlsOff = false;
    if (m_DevCap.IsApiSpecified("SET_DLS")) {
        std::string dlsValue;
        const int dlsRet = actide::ReadKey(*this, actide::kSystemPath, "DAYLIGHT_SAVING_CONFIG", dlsValue);
        if (dlsRet != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Get Day Light Saving Params Failed. %d\n", dlsRet);
            dlsValue.clear();
        }
        dls = actide::SplitFields(dlsValue);
        if (dls.empty()) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Get Day Light Saving Params Failed. %d\n", dlsRet);
        } else if (dls[0] == "1") {
            dls[0] = "0";
            const int offRet = SetParam("system", "DAYLIGHT_SAVING_CONFIG", actide::JoinFields(dls));
            if (offRet != 0) {
                ACTIDELOG(LOG_LEVEL_NOTICE, "Disable Day Light Saving Failed. %d\n", offRet);
            }
            dls[0] = "1";
            blDlsOff = true;
            dlsGuard.OnUndo([this, dls]() {
                const int onRet = SetParam("system", "DAYLIGHT_SAVING_CONFIG", actide::JoinFields(dls));
                if (onRet != 0) {
                    ACTIDELOG(LOG_LEVEL_NOTICE, "Enable Day Light Saving Failed. %d\n", onRet);
                }
            });
        }
    }

    int64_t offset = 0;
    if (m_DevCap.IsApiSpecified("MANUAL_SET_TIME")) {
        if (!ActiDeZoneOffset(fields[3], offset)) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "No usable time zone [%s]: clock not set by hand.\n", fields[3].c_str());
        } else {
            const kit::UtcFields f = kit::UtcFromSeconds(start + offset);
            const std::vector<std::string> manual{
                "1", ActiDeTwoDigits(f.month) + ActiDeTwoDigits(f.day) + "0000" + std::to_string(f.year),
                ActiDeTwoDigits(f.hour) + ":" + ActiDeTwoDigits(f.minute) + ":" + ActiDeTwoDigits(f.second),
                fields[3]};
            ret = SetParam("system", "DATE_CONFIG", actide::JoinFields(manual));
            if (ret != 0) {
                ACTIDELOG(LOG_LEVEL_NOTICE, "Set Time Sync Params Failed. %d\n", ret);
                return ret;
            }
        }
    }

    if (fields[0] != "2") {
        fields[0] = "2";
        fields[2] = "86400";
    }
    fields[1] = addr;
    ret = SetParam("system", "DATE_CONFIG", actide::JoinFields(fields));
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Set Time Sync Params Failed. %d\n", ret);
        return ret;
    }
    if (blDlsOff) {
        dlsGuard.Commit();
        ret = SetParam("system", "DAYLIGHT_SAVING_CONFIG", actide::JoinFields(dls));
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Enable Day Light Saving Failed. %d\n", ret);
            return ret;
        }
    }
    kit::WaitAfterChange(3)();
    const time_t local = static_cast<time_t>(start);
    struct tm tmv;
    char buf[32] = "";
    if (localtime_r(&local, &tmv)) {
        strftime(buf, sizeof(buf), "%Y/%m/%d %T", &tmv);
    }
    result = buf;
    return 0;
}
