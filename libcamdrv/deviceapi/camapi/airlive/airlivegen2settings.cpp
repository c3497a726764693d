// The AirLive GEN2 settings: the recording stream's profile, the camera parameters, motion
// window 0 and audio. A key the camera does not list is left out of every update.
#include "deviceapi/camapi/airlive/airlivegen2api.h"
#include "deviceapi/camapi/airlive/airlivegen2config.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kGen2ProfileModes = kit::ValueMap::Texts({{"2Mega", "2 MEGA"}, {"1.3Mega", "1.3 MEGA"}, {"720p", "720p"}});
const kit::ValueMap kGen2Compression =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "100"}});
const kit::ValueMap kGen2Codecs{{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
const kit::ValueMap kGen2Standards{{1, "pal"}, {2, "ntsc"}};
const kit::ValueMap kGen2DayNight{{0, "auto"}, {1, "day"}, {2, "night"}};
const kit::ValueMap kGen2AudioCodecs{{2, "g711"}, {3, "g721"}};
const int kGen2StreamWaitSec = 20;
const int kGen2SettingWaitSec = 1;
const int kGen2AudioWaitSec = 25;

// An edit of one group whose keys the camera may not list: those are left out of the write.
struct Gen2Edit {
    Gen2Edit(DeviceAPI& api, const std::string& group) : edit(api, airlivegen2::ConfigPage(group))
    {
        edit.OnMissing(kit::MissingKey::Skip);
    }
    kit::ParamEdit edit;
};

}  // namespace

int AIRLIVEAPI_GEN2::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    const bool cbr = rec.BitrateCtrl == 2;
    const std::string mode = kGen2ProfileModes.TextToCam(profile.VideoMode);
    const std::string compression = kGen2Compression.TextToCam(rec.Quality);
    // What the tables cannot map is refused before anything is written.
    if ((mode.empty() && !profile.VideoMode.empty()) || !kGen2Codecs.HasCode(profile.VdoType) ||
        (!cbr && !rec.Quality.empty() && compression.empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    int ret = airlivegen2::GetConfig(*this, m_DevCap, "Properties.Image.ProfileMode", current);
    if (ret != 0) {
        return ret;
    }
    const std::string n = Reso2ProfileNo(rec.Reso, profile.VideoMode);
    if (n.empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    Gen2Edit stream(*this, "Image.I0");
    if ((ret = stream.edit.Read()) != 0) {
        return ret;
    }
    if (!mode.empty() && current != mode) {  // without a video mode the camera keeps its own
        Gen2Edit modeEdit(*this, "Properties.Image.ProfileMode");
        ret = modeEdit.edit.Want("Properties.Image.ProfileMode", mode).Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
        if (ret != 0) {
            return ret;
        }
    }
    stream.edit.Want("Image.I0.Appearance" + n + ".Format", kGen2Codecs.ToCam(profile.VdoType))
        .Want("Image.I0.RateControl" + n + ".Mode", cbr ? "cbr" : "vbr");
    if (cbr) {
        stream.edit.Want("Image.I0.RateControl" + n + ".TargetBitrate", std::to_string(rec.Cbr));
    } else if (!compression.empty()) {
        stream.edit.Want("Image.I0.Appearance" + n + ".Compression", compression);
    }
    if (!rec.Fps.empty()) {
        stream.edit.Want("Image.I0.Stream" + n + ".FPS", rec.Fps).Want("Image.I0.MPEG" + n + ".PCount", rec.Fps);
    }
    if ((ret = stream.edit.Commit(kit::WaitAfterChange(kGen2StreamWaitSec))) != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int AIRLIVEAPI_GEN2::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool time = mask & CAM_PARAM_NTP_SERVER;
    const bool rotation = mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP);
    const bool standard = mask & (CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE);
    const bool dayNight = mask & CAM_PARAM_EXPOSURE_MODE;
    const bool osd = mask & CAM_PARAM_OSD;
    if (!time && !rotation && !standard && !osd) {
        return RET_CAMAPI_FAIL;
    }
    // What the tables cannot map is refused before anything is written.
    if ((standard && !kGen2Standards.HasCode(profile.ExposureControl)) ||
        (dayNight && !kGen2DayNight.HasCode(profile.ExposureMode))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const kit::WaitAfterChange wait(kGen2SettingWaitSec);
    int ret = 0;
    if (time) {
        std::string server;
        if (profile.NtpServer != "disable" && (server = GetCamParamNtpServer(profile)).empty()) {
            // This NAS has no address the camera could reach: the camera keeps its time source.
            DRVLOG(LOG_LEVEL_ERROR, "No NTP server address for the camera.\n");
            return RET_CAMAPI_FAIL;
        }
        Gen2Edit edit(*this, "Time");
        if ((ret = edit.edit.Read()) != 0) {
            return ret;
        }
        edit.edit.Want("Time.SyncSource", server.empty() ? "None" : "NTP");
        if (!server.empty()) {
            edit.edit.Want("Time.NTP.Server", server);
        }
        if ((ret = edit.edit.Commit(wait)) != 0) {
            return ret;
        }
    }
    if (rotation) {
        // An unselected mirror or flip counts as off.
        const int angle = ((mask & CAM_PARAM_MIRROR) && profile.Mirror ? 90 : 0) + ((mask & CAM_PARAM_FLIP) && profile.Flip ? 180 : 0);
        Gen2Edit edit(*this, "Image.I0.Appearance");
        if ((ret = edit.edit.Want("Image.I0.Appearance.Rotation", std::to_string(angle)).Commit(wait)) != 0) {
            return ret;
        }
    }
    if (standard) {
        const std::string word = kGen2Standards.ToCam(profile.ExposureControl);
        Gen2Edit edit(*this, "ImageSource.I0");
        edit.edit.Want("ImageSource.I0.Video.VideoOutputType", word).Want("ImageSource.I0.Video.DetectedType", word);
        if ((ret = edit.edit.Commit(wait)) != 0) {
            return ret;
        }
    }
    if (dayNight) {
        Gen2Edit edit(*this, "ImageSource.I0");
        ret = edit.edit.Want("ImageSource.I0.DayNight.ICR", kGen2DayNight.ToCam(profile.ExposureMode)).Commit(wait);
        if (ret != 0) {
            return ret;
        }
    }
    if (osd) {
        const bool on = profile.OsdEnabled;
        Gen2Edit edit(*this, "Image.I0");
        edit.edit.Want("Image.I0.Text.TextEnabled", on && (profile.OsdItems & 0x4) ? "yes" : "no")
            .Want("Image.I0.Text.ClockEnabled", on && (profile.OsdItems & 0x2) ? "yes" : "no")
            .Want("Image.I0.Text.DateEnabled", on && (profile.OsdItems & 0x1) ? "yes" : "no");
        if ((ret = edit.edit.Commit(wait)) != 0) {
            return ret;
        }
    }
    return 0;
}

int AIRLIVEAPI_GEN2::SetMotion(int)
{
    std::string name;
    const int ret = airlivegen2::GetConfig(*this, m_DevCap, "Motion.M0.Name", name);
    if (ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;
    }
    return kit::Get(*this, std::string(airlivegen2::kConfigCgi) +
                               "?action=add&group=Motion&template=motion&Motion.M.Left=1&Motion.M.Right=9999"
                               "&Motion.M.Top=1&Motion.M.Bottom=9999");
}

int AIRLIVEAPI_GEN2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    const auto size = params.find(4);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;  // both values are needed; nothing is sent
    }
    const int s = TextToInt(sens->second);
    const int z = TextToInt(size->second);
    Gen2Edit edit(*this, "Motion.M0");
    int ret = edit.edit.Read();
    if (ret != 0) {
        return ret;
    }
    if (s >= 0) {
        edit.edit.Want("Motion.M0.Sensitivity", std::to_string(s));
    }
    if (z >= 0) {
        edit.edit.Want("Motion.M0.ObjectSize", std::to_string(z));
    }
    return edit.edit.Commit();
}

int AIRLIVEAPI_GEN2::SetAudio(int setting)
{
    if (!kGen2AudioCodecs.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;  // no encoding for the type: nothing written
    }
    std::string enabled;
    std::string encoding;
    int ret = airlivegen2::GetConfig(*this, m_DevCap, "Audio.A0.Enabled", enabled);
    if (ret == 0) {
        ret = airlivegen2::GetConfig(*this, m_DevCap, "AudioSource.A0.AudioEncoding", encoding);
    }
    if (ret != 0) {
        return ret;
    }
    kit::QueryBuilder query;
    if (enabled != "yes") {
        query.Add("Audio.A0.Enabled", "yes");
    }
    if (encoding != kGen2AudioCodecs.ToCam(setting)) {
        query.Add("AudioSource.A0.AudioEncoding", kGen2AudioCodecs.ToCam(setting));
    }
    if (query.Empty()) {
        return 0;
    }
    ret = kit::Get(*this, query.AppendTo(std::string(airlivegen2::kConfigCgi) + "?action=update"));
    if (ret == 0 && m_DevCap.IsApiSpecified("set_audio_sleep")) {
        (kit::WaitAfterChange(kGen2AudioWaitSec))();
    }
    return ret;
}
