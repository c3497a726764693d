// The generation-7 v1 Vivotek driver: motion window, audio codec and camera parameters.
#include <vector>

#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotek7v1api.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kVivo7v1Audio{{4, "AAC4"}, {5, "GAMR"}};
const kit::ValueMap kVivo7v1IrCut{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};
const kit::ValueMap kVivo7v1PowerLine{{1, "50"}, {2, "60"}};

}  // namespace

bool Vivotek7v1API::IsMotionOn()
{
    std::string value;
    if (vivocgi::ReadParam(*this, "motion.enabled", value) != 0 || value == "0") {
        return false;
    }
    for (int win = 0; win < 3; ++win) {
        if (vivocgi::ReadParam(*this, "motion.winenabled." + std::to_string(win), value) != 0) {
            return false;
        }
        if (value == "1") {
            return true;
        }
    }
    return false;
}

int Vivotek7v1API::SetMotion(int)
{
    if (IsMotionOn()) {
        return 0;
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::Write);
    vivocgi::WantAll(edit,
                     {{"motion.enabled", "1"},
                      {"motion.winenabled.0", "1"},
                      {"motion.winheight.0", "240"},
                      {"motion.winleft.0", "0"},
                      {"motion.winname.0", "AvltNas9"},
                      {"motion.wintop.0", "0"},
                      {"motion.winwidth.0", "320"}},
                     false);
    const int ret = edit.Commit(kit::WaitAfterChange(2));
    if (ret != 0) {
        return ret;
    }
    return vivocgi::GetPage(*this, std::string(vivopath::kSetMd) + "?cam=1&p1=10&t1=90");
}

int Vivotek7v1API::SetMDParam(const std::map<int, std::string>& params)
{
    // Sensitivity (1) and object size (2) are set together; without both nothing is sent.
    const auto sens = params.find(1);
    const auto size = params.find(2);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(sens->second);
    const int o = TextToInt(size->second);
    std::map<std::string, std::string> current{{"motion.winobjsize.0", ""}, {"motion.winsensitivity.0", ""}};
    const int ret = vivocgi::ReadParams(*this, current);
    if (ret != 0) {
        return ret;
    }
    std::string& objSize = current["motion.winobjsize.0"];
    std::string& sensitivity = current["motion.winsensitivity.0"];
    bool blChanged = false;
    if (s >= 0 && sensitivity != std::to_string(s)) {
        sensitivity = std::to_string(s);
        blChanged = true;
    }
    if (o >= 0 && objSize != std::to_string(o)) {
        objSize = std::to_string(o);
        blChanged = true;
    }
    if (!blChanged) {
        return 0;
    }
    std::string path = std::string(vivopath::kSetMd) + "?cam=1";
    if (!objSize.empty()) {
        path += "&p1=" + objSize;
    }
    if (!sensitivity.empty()) {
        path += "&t1=" + sensitivity;
    }
    return vivocgi::GetPage(*this, path);
}

int Vivotek7v1API::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string current;
    int ret = vivocgi::ReadParam(*this, "audio_type", current);
    if (ret != 0) {
        return ret;
    }
    if (!kVivo7v1Audio.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string wanted = kVivo7v1Audio.ToCam(setting);
    if (current == wanted) {
        return 0;
    }
    ret = vivocgi::WriteParam(*this, "audio_type", wanted, true);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int Vivotek7v1API::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blSchedule = profile.ExposureMode == 3;
    // A code the camera has no value for is refused before anything is sent.
    if (((mask & CAM_PARAM_EXPOSURE_CONTROL) != 0 && !kVivo7v1PowerLine.HasCode(profile.ExposureControl)) ||
        ((mask & CAM_PARAM_EXPOSURE_MODE) != 0 && !kVivo7v1IrCut.HasCode(profile.ExposureMode))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string server;
    std::vector<std::string> keys;
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        const int ret = vivocgi::NtpServerFor(*this, profile.NtpServer, server);
        if (ret != 0) {
            return ret;
        }
        keys.insert(keys.end(), {"system.ntp", "system.updateinterval"});
    }
    if ((mask & CAM_PARAM_MIRROR) != 0) {
        keys.push_back("video.mirror");
    }
    if ((mask & CAM_PARAM_FLIP) != 0) {
        keys.push_back("video.flip");
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) != 0) {
        keys.push_back("video.cmosfreq");
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) != 0) {
        keys.push_back("ircutcontrol.mode");
        if (blSchedule) {
            keys.insert(keys.end(), {"ircutcontrol.daymodebegintime", "ircutcontrol.daymodeendtime"});
        }
    }
    if ((mask & CAM_PARAM_OSD) != 0) {
        keys.push_back("video.imprinttimestamp");
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = vivocgi::ReadKeys(edit, keys);
    if (ret != 0) {
        return ret;
    }
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        vivocgi::WantTime(edit, profile.NtpServer, server, "system.ntp", "system.updateinterval");
    }
    if ((mask & CAM_PARAM_MIRROR) != 0) {
        edit.Want("video.mirror", profile.Mirror ? "1" : "0");
    }
    if ((mask & CAM_PARAM_FLIP) != 0) {
        edit.Want("video.flip", profile.Flip ? "1" : "0");
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) != 0) {
        edit.Want("video.cmosfreq", kVivo7v1PowerLine.ToCam(profile.ExposureControl));
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) != 0) {
        edit.Want("ircutcontrol.mode", kVivo7v1IrCut.ToCam(profile.ExposureMode));
        if (blSchedule) {
            edit.Want("ircutcontrol.daymodebegintime", std::to_string(profile.ScheduleStartHour) + ":00");
            edit.Want("ircutcontrol.daymodeendtime", std::to_string(profile.ScheduleEndHour) + ":00");
        }
    }
    if ((mask & CAM_PARAM_OSD) != 0) {
        edit.Want("video.imprinttimestamp", profile.OsdEnabled ? "1" : "0");
    }
    return edit.Commit();
}
