// The D-Link time synchronisation sequence.
#include "deviceapi/camapi/dlink/dlinktime.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"

#include <ctime>

#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace dlink {

const TimeRow kNipcaTimeRow = {
    "/config/datetime.cgi", false, "method", "2", "1", "timezone", false, false, "timeserver",
    "date", "time", "dstenable", "dstenable", "yes", "no", "", "",
};

const TimeRow kDcsTimeRow = {
    "/datetime.cgi", true, "DateTimeMode", "1", "0", "TimeZone", true, false, "TimeServerIPAddress",
    "Date", "Time", "DSTEnable", "dstenable", "1", "0", "ConfigReboot", "no",
};

namespace {

const char* const kDLinkNasServer = "Ostwatch Suite";

std::string DLinkLocalTimeText(int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm parts {};
    localtime_r(&tt, &parts);
    char text[32] = {0};
    strftime(text, sizeof(text), "%Y/%m/%d %T", &parts);
    return text;
}

long DLinkCameraClock(const TimeRow& row, const std::string& zone, int64_t now)
{
    if (row.blZoneInHours) {
        return static_cast<long>(now + static_cast<int64_t>(TextToInt(zone)) * 3600);
    }
    return GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, TextToInt(zone), static_cast<long>(now));
}

void DLinkAddExtra(const TimeRow& row, Pairs& pairs)
{
    if (row.extraKey[0] != '\0') {
        pairs[row.extraKey] = row.extraValue;
    }
}

}  // namespace

std::string WantedNtpServer(DeviceAPI& api, const std::string& ntpServer)
{
    if (ntpServer == "disable") {
        return "";
    }
    return api.GetCamParamNtpServer(ntpServer);
}

int SyncTime(DeviceAPI& api, const TimeRow& row, const TimeWrite& write, const TimeWrite& writeDstOff,
             std::string& timeText)
{
    const int64_t now = OWClock::NowSec();
    // The NAS's address first: without it the camera keeps its clock settings.
    const std::string nas = api.GetCamParamNtpServer(std::string(kDLinkNasServer));
    if (nas.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Fail to get ow ip.\n");
        return RET_CAMAPI_FAIL;
    }
    Pairs current{{row.methodKey, ""}, {row.zoneKey, ""}, {row.serverKey, ""}, {row.dstKey, ""}};
    int ret = ReadKeys(api, row.page, current, row.blMissingFails);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get time info. [%d]\n", ret);
        return ret;
    }
    const std::string zone = current[row.zoneKey];
    const bool blDst = current[row.dstKey] == row.dstOn;
    const long camClock = DLinkCameraClock(row, zone, now);

    kit::CameraChangeGuard guard;
    if (blDst) {
        ret = writeDstOff(Pairs{{row.dstKey, row.dstOff}});
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Fail to disable dst. (%d)\n", ret);
            return ret;
        }
        guard.OnUndo([&row, &write] {
            Pairs on{{row.dstOnKey, row.dstOn}};
            DLinkAddExtra(row, on);
            const int undoRet = write(on);
            if (undoRet != 0) {
                DRVLOG(LOG_LEVEL_INFO, "Fail to enable dst again. (%d)\n", undoRet);
            }
        });
    }
    Pairs manual{{row.methodKey, row.manualMethod},
                 {row.dateKey, GetStrfTime("%F", camClock)},
                 {row.timeKey, GetStrfTime("%T", camClock)}};
    if (row.blCarryZone) {
        manual[row.zoneKey] = zone;
    }
    DLinkAddExtra(row, manual);
    ret = write(manual);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Fail to sync time NTP server. (%d)\n", ret);
        return ret;
    }
    Pairs ntp{{row.methodKey, row.ntpMethod}, {row.serverKey, nas}};
    if (row.blCarryZone) {
        ntp[row.zoneKey] = zone;
    }
    if (blDst) {
        ntp[row.dstOnKey] = row.dstOn;
    }
    DLinkAddExtra(row, ntp);
    ret = write(ntp);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Fail to enable NTP server. (%d)\n", ret);
        return ret;
    }
    guard.Commit();
    timeText = DLinkLocalTimeText(now);
    return 0;
}

}  // namespace dlink
