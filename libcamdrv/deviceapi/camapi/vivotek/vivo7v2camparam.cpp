// The generation-7 v2 Vivotek driver: time, mirror, flip, power line, day/night and time stamp.
#include <vector>

#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const kit::ValueMap kVivo7v2IrCut{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};
const kit::ValueMap kVivo7v2Color{{1, "1"}, {2, "0"}};
const kit::ValueMap kVivo7v2PowerLine{{1, "50"}, {2, "60"}};

std::string Vivo7v2Hour(int hour)
{
    return std::to_string(hour) + ":00";
}

}  // namespace

int Vivotek7v2API::SetCamParam(DevParamProfile& profile)
{
    const bool blColor = m_DevCap.IsApiSpecified("EXP_MODE_COLOR");
    const bool blRevert = m_DevCap.IsApiSpecified("MIRROR_FLIP_REVERT");
    const std::string modeKey = blColor ? "videoin_c0_color" : "ircutcontrol_mode";
    const uint32_t mask = profile.ParamMask;
    std::string server;
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        const int ret = vivocgi::NtpServerFor(*this, profile.NtpServer, server);
        if (ret != 0) {
            return ret;
        }
    }
    std::vector<std::string> keys;
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        keys.insert(keys.end(), {"system_ntp", "system_updateinterval"});
    }
    if ((mask & CAM_PARAM_MIRROR) != 0) {
        keys.push_back("videoin_c0_mirror");
    }
    if ((mask & CAM_PARAM_FLIP) != 0) {
        keys.push_back("videoin_c0_flip");
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) != 0) {
        keys.push_back("videoin_cmosfreq");
    }
    const bool blSchedule = profile.ExposureMode == 3;
    if ((mask & CAM_PARAM_EXPOSURE_MODE) != 0) {
        keys.push_back(modeKey);
        if (blSchedule) {
            keys.insert(keys.end(), {"ircutcontrol_daymodebegintime", "ircutcontrol_daymodeendtime"});
        }
    }
    if ((mask & CAM_PARAM_OSD) != 0) {
        keys.push_back("videoin_c0_imprinttimestamp");
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = vivocgi::ReadKeys(edit, keys);
    if (ret != 0) {
        return ret;
    }
    // An empty wanted text (a code outside the tables) is never sent: the camera keeps it.
    auto want = [&edit](const std::string& key, const std::string& value) {
        if (!value.empty()) {
            edit.Want(key, value);
        }
    };
    if ((mask & CAM_PARAM_NTP_SERVER) != 0) {
        vivocgi::WantTime(edit, profile.NtpServer, server, "system_ntp", "system_updateinterval");
    }
    if ((mask & CAM_PARAM_MIRROR) != 0) {
        want("videoin_c0_mirror", profile.Mirror != blRevert ? "1" : "0");
    }
    if ((mask & CAM_PARAM_FLIP) != 0) {
        want("videoin_c0_flip", profile.Flip != blRevert ? "1" : "0");
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) != 0) {
        want("videoin_cmosfreq", kVivo7v2PowerLine.ToCam(profile.ExposureControl));
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) != 0) {
        want(modeKey, (blColor ? kVivo7v2Color : kVivo7v2IrCut).ToCam(profile.ExposureMode));
        if (blSchedule) {
            want("ircutcontrol_daymodebegintime", Vivo7v2Hour(profile.ScheduleStartHour));
            want("ircutcontrol_daymodeendtime", Vivo7v2Hour(profile.ScheduleEndHour));
        }
    }
    if ((mask & CAM_PARAM_OSD) != 0) {
        want("videoin_c0_imprinttimestamp", profile.OsdEnabled ? "1" : "0");
    }
    return edit.Commit();
}
