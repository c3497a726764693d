// ACTi TCM camera parameters (NTP, mirror, flip, power-line frequency, day and night, the
// first on-screen display region) and time synchronisation.
#include <ctime>

#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"

namespace {

const uint32_t kTcmParamNtp = 0x01;
const uint32_t kTcmParamMirror = 0x02;
const uint32_t kTcmParamFlip = 0x04;
const uint32_t kTcmParamLineFreq = 0x10;
const uint32_t kTcmParamDayNight = 0x20;
const uint32_t kTcmParamOsd = 0x40;

const char* const kTcmOsdPattern = "%YYYY%X%MM%X%DD%W%hh%H%mm%H%ss";
const char* const kTcmNasServer = "Ostwatch Suite";
const int kTcmParamWaitSec = 3;

const kit::ValueMap kTcmLineFreq{{1, "50HZ"}, {2, "60HZ"}};
const kit::ValueMap kTcmDayNight{{0, "AUTO"}, {1, "DAY"}, {2, "NIGHT"}};
const kit::ValueMap kTcmOsdPositions{{0, "TOP"}, {1, "BOTTOM"}};

std::string TcmLocalTime(int64_t seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm local {};
    localtime_r(&t, &local);
    char text[32];
    strftime(text, sizeof(text), "%Y/%m/%d %T", &local);
    return text;
}

}  // namespace

void ACTiAPI_TCM::SplitByComma(const std::string& text, std::list<std::string>& out)
{
    out.clear();
    if (text.empty()) {
        return;
    }
    size_t at = 0;
    for (;;) {
        const size_t comma = text.find(',', at);
        out.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) {
            return;
        }
        at = comma + 1;
    }
}

std::string ACTiAPI_TCM::JoinWithComma(const std::list<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) {
            text += ",";
        }
        text += item;
    }
    return text;
}

int ACTiAPI_TCM::AssignIfDiffers(std::string& target, const std::string& source)
{
    if (target == source) {
        return 0;
    }
    target = source;
    return 1;
}

std::string ACTiAPI_TCM::GetLineFreqText(int code) { return kTcmLineFreq.ToCam(code); }
std::string ACTiAPI_TCM::GetDayNightText(int mode) { return kTcmDayNight.ToCam(mode); }
std::string ACTiAPI_TCM::GetOsdPositionText(int position) { return kTcmOsdPositions.ToCam(position); }

int ACTiAPI_TCM::SetCamParam(DevParamProfile& profile)
{
    const int ret = SetNTPParams(profile);
    return ret != 0 ? ret : SetImgParams(profile);
}

int ACTiAPI_TCM::SetNTPParams(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & kTcmParamNtp)) {
        return 0;
    }
    const bool ntpMode = profile.NtpServer != "disable";
    const std::string server = ntpMode ? GetCamParamNtpServer(profile) : "";
    if (ntpMode && server.empty()) {
        // This NAS as the server, but no address of it toward the camera: nothing is changed.
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "No address of this NAS for [%s].\n", profile.NtpServer.c_str());
        return RET_CAMAPI_FAIL;
    }
    acti::KeyValues keys{{"DATE_CONFIG", ""}, {"DATE_MANUAL_DATE", ""}, {"DATE_MANUAL_TIME", ""}};
    int ret = acti::ReadKeys(*this, {acti::kCmdSystem}, keys);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Get Time Sync Params Failed. %d\n", ret);
        return ret;
    }
    std::list<std::string> fields;
    SplitByComma(keys["DATE_CONFIG"], fields);
    if (fields.size() != 4) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Get Time Sync Params Failed. %d\n", 0);
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    auto it = fields.begin();
    std::string& mode = *it++;
    std::string& address = *it++;
    std::string& interval = *it;
    int changed = 0;
    if (ntpMode) {
        if (mode != "2") {
            mode = "2";
            interval = "86400";
            changed = 1;
        }
        changed += AssignIfDiffers(address, server);
    } else if (mode != "1") {
        mode = "1";
        address = keys["DATE_MANUAL_DATE"];
        interval = keys["DATE_MANUAL_TIME"];
        changed = 1;
    }
    if (changed == 0) {
        return 0;
    }
    ret = SetParam("system", "DATE_CONFIG", JoinWithComma(fields));
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Set Time Sync Params Failed. %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kTcmParamWaitSec}();
    return 0;
}

int ACTiAPI_TCM::ReadImgParams(bool& blRead, const DevParamProfile& profile, std::map<std::string, std::string>& keys)
{
    blRead = false;
    const std::pair<uint32_t, const char*> bits[] = {{kTcmParamMirror, "VIDEO_MIRROR_MODE"},
                                                     {kTcmParamFlip, "VIDEO_FLIP_MODE"},
                                                     {kTcmParamLineFreq, "LINE_FREQ"},
                                                     {kTcmParamDayNight, "VIDEO_DAYNIGHT_MODE"},
                                                     {kTcmParamOsd, "OSD_FORMAT"}};
    for (const auto& b : bits) {
        if (profile.ParamMask & b.first) {
            keys[b.second];
            blRead = true;
        }
    }
    if (!blRead) {
        return 0;
    }
    return acti::ReadKeys(*this, {acti::kCmdEncoder}, keys);
}

int ACTiAPI_TCM::SetFirstOSDParams(int& changed, const DevParamProfile& profile,
                                   std::map<std::string, std::string>& keys)
{
    std::string value;
    int ret = acti::ReadKey(*this, {acti::kCmdEncoder}, "OSD_FORMAT", value);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Get OSD info failed\n");
        return ret;
    }
    std::list<std::string> fields;
    SplitByComma(value, fields);
    if (fields.size() < 7) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Get OSD info failed\n");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    auto field = [&fields](size_t i) -> std::string& {
        auto it = fields.begin();
        std::advance(it, i);
        return *it;
    };
    int osdChanged = 0;
    if (profile.OsdEnabled) {
        if (field(1) != "1" || field(5) != kTcmOsdPattern) {
            field(1) = "1";
            field(5) = kTcmOsdPattern;
            osdChanged = 1;
        }
    } else if (field(1) != "0") {
        field(1) = "0";
        osdChanged = 1;
    }
    // A position without a keyword on these cameras leaves the camera's position alone.
    const std::string position = GetOsdPositionText(profile.OsdPosition);
    if (!position.empty()) {
        osdChanged += AssignIfDiffers(field(4), position);
    }
    if (osdChanged != 0) {
        keys["OSD_FORMAT"] = JoinWithComma(fields);
        changed = 1;
    }
    return 0;
}

int ACTiAPI_TCM::SetImgParams(const DevParamProfile& profile)
{
    bool blRead = false;
    std::map<std::string, std::string> keys;
    int ret = ReadImgParams(blRead, profile, keys);
    if (ret != 0 || !blRead) {
        return ret;
    }
    int changed = 0;
    if ((profile.ParamMask & kTcmParamMirror) && !keys["VIDEO_MIRROR_MODE"].empty()) {
        changed += AssignIfDiffers(keys["VIDEO_MIRROR_MODE"], profile.Mirror ? "1" : "0");
    }
    if ((profile.ParamMask & kTcmParamFlip) && !keys["VIDEO_FLIP_MODE"].empty()) {
        changed += AssignIfDiffers(keys["VIDEO_FLIP_MODE"], profile.Flip ? "1" : "0");
    }
    const std::string freq = GetLineFreqText(profile.ExposureControl);
    if ((profile.ParamMask & kTcmParamLineFreq) && !keys["LINE_FREQ"].empty() && !freq.empty()) {
        changed += AssignIfDiffers(keys["LINE_FREQ"], freq);
    }
    const std::string dayNight = GetDayNightText(profile.ExposureMode);
    if ((profile.ParamMask & kTcmParamDayNight) && !keys["VIDEO_DAYNIGHT_MODE"].empty() && !dayNight.empty()) {
        changed += AssignIfDiffers(keys["VIDEO_DAYNIGHT_MODE"], dayNight);
    }
    if (profile.ParamMask & kTcmParamOsd) {
        int osdChanged = 0;
        ret = SetFirstOSDParams(osdChanged, profile, keys);
        if (ret != 0) {
            DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Set OSD Params Failed. %d\n", ret);
            return ret;
        }
        changed += osdChanged;
    }
    if (changed == 0) {
        return 0;
    }
    ret = acti::SetKeys(*this, {acti::kCmdEncoder}, keys);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange{kTcmParamWaitSec}();
    return 0;
}

int ACTiAPI_TCM::ForceSyncTime(std::string& result)
{
    const int64_t start = OWClock::NowSec();
    const std::string nas = GetCamParamNtpServer(kTcmNasServer);
    if (nas.empty()) {
        // Without this NAS's address the camera is left as it is.
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Get force time sync Params Failed. %d\n", RET_CAMAPI_FAIL);
        return RET_CAMAPI_FAIL;
    }
    std::string value;
    int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "DATE_CONFIG", value);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Get force time sync Params Failed. %d\n", ret);
        return ret;
    }
    std::list<std::string> fields;
    SplitByComma(value, fields);
    if (fields.size() != 4) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Get force time sync Params Failed. %d\n", 0);
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    auto it = fields.begin();
    std::string& mode = *it++;
    std::string& address = *it++;
    std::string& interval = *it;
    if (mode != "2") {
        mode = "2";
        interval = "86400";
    }
    address = nas;
    ret = SetParam("system", "DATE_CONFIG", JoinWithComma(fields));
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Set Time Sync Params Failed. %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kTcmParamWaitSec}();
    result = TcmLocalTime(start);
    return 0;
}
