// Audio, SRTP, time, lens, white LED, smart codec and analytics settings.
#include <json/json.h>

#include <ctime>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvpage.h"
#include "deviceapi/camapi/korvanto/korvtime.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"
#include "utils/textint.h"

using kit::SetJsonIfUnequal;
using korv::PutForm;

using korv::kAudioCodec;

namespace {

struct LensRow {
    int cmd;
    const char* resource;
    int step;
};
const LensRow kLens[] = {
    {34, "ptz/zoom", 1}, {35, "ptz/zoom", -1}, {38, "ptz/focus", 1}, {39, "ptz/focus", -1}, {40, "ptz/focus", 0},
};
const int kAbsZoom = 44;

// One member of a whole-object resource, written only where the camera has it.
int SetOneIfPresent(KorvantoAPI& api, const std::string& resource, const std::string& path, const Json::Value& value,
                    const char* failure)
{
    return korv::RunEdit(api, resource, PutForm::WholeObject, nullptr, failure, [&](korv::Edit& e) {
        e.OnMissing(kit::MissingKey::Skip);
        e.Set(path, value);
    });
}

}  // namespace

int KorvantoAPI::SetAudioParams(DevAudioProfile& profile)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    return korv::RunEdit(*this, "streaming/audio", PutForm::ChangeSet, nullptr, "Failed to set audio param.",
                         [&](korv::Edit& e) {
                             if (profile.Enabled) {
                                 e.Set(".codec", kAudioCodec.ToCam(profile.AudioSetting));
                             }
                             e.Set(".volume", profile.Volume)
                                 .Set(".denoise_enabled", profile.DenoiseEnabled)
                                 .Set(".denoise_level", profile.DenoiseLevel)
                                 .Set(".mute", !profile.Enabled);
                         });
}

int KorvantoAPI::SetEnableSRTP(bool enable)
{
    m_blSrtp = enable;
    Json::Value current;
    int ret = ReadCurrent("security", current, "Failed to get security params.");
    if (ret != 0) {
        return ret;
    }
    const bool now = current.isObject() && current["srtp"].isBool() && current["srtp"].asBool();
    if (now != enable) {
        Json::Value body;
        body["srtp"] = enable;
        if ((ret = SendJsonPut("security", body)) != 0) {
            KORVLOG(LOG_LEVEL_INFO, "Failed to enable / disable srtp. [%d]\n", ret);
            return ret;
        }
    }
    return 0;
}

int KorvantoAPI::ForceSyncTime(std::string& localTime)
{
    Json::Value current;
    int ret = ReadCurrent("date_time", current, "Failed to get date_time param.");
    if (ret != 0) {
        return ret;
    }
    const std::string server = GetCamParamNtpServer("Ostwatch Suite");
    if (server.empty()) {
        // The camera would get an empty NTP server: leave its time settings alone.
        KORVLOG(LOG_LEVEL_NOTICE, "No address of this recorder for the camera's NTP.\n");
        return RET_CAMAPI_FAIL;
    }
    Json::Value out;
    const bool enabled = SetJsonIfUnequal(current, out, ".ntp.enabled", true);
    const bool serverSet = SetJsonIfUnequal(current, out, ".ntp.server", server);
    const Json::Value& conn = current["ntp"].isObject() ? current["ntp"]["server_connectable"] : Json::Value::nullSingleton();
    const bool connectable = conn.isBool() && conn.asBool();
    KORVLOG(LOG_LEVEL_DEBUG, "server_connectable:%d\n", connectable);
    const int64_t now = OWClock::NowSec();
    bool send = enabled || serverSet;
    if (serverSet || !connectable) {
        const int64_t camUtc = korv::CamTimeToUtc(current);
        if (camUtc != now) {
            out["utc_time"] = korv::FormatTime(now, true);
            send = true;
        }
    }
    if (send && (ret = SendJsonPut("date_time", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to put date_time param. [%d]\n", ret);
        return ret;
    }
    localTime = korv::FormatTime(now, false);
    return 0;
}

int KorvantoAPI::LensPTZ(int cmd, int)
{
    for (const LensRow& row : kLens) {
        if (row.cmd == cmd) {
            return SendJsonPut(row.resource, Json::Value(row.step));
        }
    }
    return 0;
}

int KorvantoAPI::LensPTZPosition(int type, int position, int)
{
    if (type != kAbsZoom) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendJsonPut("ptz/abs_zoom", Json::Value(position));
}

int KorvantoAPI::GetLensPTZPosition(int type, int& position, int)
{
    if (type != kAbsZoom) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string reply;
    const int ret = SendHttpGet("korv-api/ptz/abs_zoom", reply, 10, 8192, true);
    if (ret == 0) {
        position = TextToInt(reply);
    }
    return ret;
}

int KorvantoAPI::SetCodecOptimizationText(const std::string& level)
{
    return SetOneIfPresent(*this, "streaming/smart_codec", ".level",
                           TextToInt(level), "Failed to set smart codec level.");
}

int KorvantoAPI::SetDynamicFps(bool enable)
{
    return SetOneIfPresent(*this, "streaming/smart_codec", ".dynamic_fps", enable, "Failed to set dynamic fps.");
}

int KorvantoAPI::ControlLight(int state)
{
    return korv::RunEdit(*this, "image/day_night/white_led", PutForm::WholeObject, nullptr, "Failed to control light.",
                         [&](korv::Edit& e) { e.Set(".intensity", state == 1 ? 100 : 0).Set(".enabled", state == 1); });
}

int KorvantoAPI::SetAiConfig(Json::Value& config)
{
    const int ret = SendJsonPut("dva", config);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set ai config. [%d]\n", ret);
    }
    return ret;
}
