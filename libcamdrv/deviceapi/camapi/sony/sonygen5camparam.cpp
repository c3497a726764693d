// SONYAPI_GEN5: the camera parameters. Time server and superimposed date and time through
// "system.cgi", day/night with its schedule and the flip through "camera.cgi".
#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonywants.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"

namespace {

// The format key of a time-stamp position ("" for none): codes 0..5.
std::string Gen5OsdFormatKey(int position)
{
    static const char* const kKeys[] = {"SiFormat5", "SiFormat6", "SiFormat1", "SiFormat2", "SiFormat3", "SiFormat4"};
    return position >= 0 && position <= 5 ? kKeys[position] : "";
}

std::string Gen5HourText(int hour)
{
    return (hour <= 9 ? "0" : "") + std::to_string(hour);
}

// Seven equal days of "1,<end>00,<begin>00".
std::string Gen5DnSchedule(int beginHour, int endHour)
{
    const std::string day = "1," + Gen5HourText(endHour) + "00," + Gen5HourText(beginHour) + "00";
    std::string text = day;
    for (int i = 1; i < 7; ++i) {
        text += "," + day;
    }
    return text;
}

}  // namespace

int SONYAPI_GEN5::SetCamParamSystem(const DevParamProfile& profile)
{
    const bool ntp = (profile.ParamMask & 0x01) != 0;
    const bool osd = (profile.ParamMask & 0x40) != 0;
    if (!ntp && !osd) {
        return 0;
    }
    std::string server;
    if (ntp && profile.NtpServer != "disable") {
        // Without an address of this system for the camera nothing is switched.
        server = GetCamParamNtpServer(profile);
        if (server.empty() || server == "0.0.0.0") {
            return RET_CAMAPI_FAIL;
        }
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("system", "system.cgi", 10, 8192, "<>"));
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    // Format keys of the per-image form are not listed by the camera: they go out as wanted.
    edit.OnMissing(kit::MissingKey::Write);
    sony::MarkedWants wants(edit);
    std::string current;
    if (ntp) {
        for (const char* key : {"NtpService", "NtpServer"}) {
            if ((ret = edit.Current(key, current)) != 0) {
                return ret;
            }
        }
        wants.Want("NtpService", server.empty() ? "off" : "on");
        if (!server.empty()) {
            wants.Want("NtpServer", server);
        }
    }
    if (osd) {
        const bool v2 = m_DevCap.IsApiSpecified("OSD_V2");
        const int count = std::max(1, m_DevCap.GetMultiStmCnt());
        const std::string enable = profile.OsdEnabled ? "on" : "off";
        const std::string format = profile.OsdPosition == 6 ? "" : Gen5OsdFormatKey(profile.OsdPosition);
        if (v2) {
            if ((ret = edit.Current("SiEnable", current)) != 0) {
                return ret;
            }
            wants.Want("SiEnable", enable);
            if (!format.empty()) {
                wants.Want(format, "<datetime>");
            }
        }
        for (int i = 1; !v2 && i <= count; ++i) {
            const std::string n = std::to_string(i);
            if ((ret = edit.Current("SiEnableImage" + n, current)) != 0) {
                return ret;
            }
            wants.Want("SiEnableImage" + n, enable);
            if (!format.empty()) {
                wants.Want(format + "Image" + n, "<datetime>");
            }
        }
    }
    return wants.Commit(0);
}

int SONYAPI_GEN5::SetCamParamImage(const DevParamProfile& profile)
{
    const bool dn = (profile.ParamMask & 0x20) != 0;
    const bool flip = (profile.ParamMask & 0x08) != 0;
    if (!dn && !flip) {
        return 0;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    if (dn) {
        const int mode = profile.ExposureMode;
        edit.Want("DayNightMode", mode == 0 ? "auto" : mode == 3 ? "timer" : "manual");
        if (mode == 1 || mode == 2) {
            edit.Want("DayNight", mode == 1 ? "off" : "on");
        } else if (mode == 3) {
            edit.Want("DnSchedule", Gen5DnSchedule(profile.ScheduleStartHour, profile.ScheduleEndHour));
        }
    }
    if (flip) {
        edit.Want("Eflip", profile.Rotation == 2 ? "on" : "off");
    }
    return edit.Commit();
}

int SONYAPI_GEN5::SetCamParam(DevParamProfile& profile)
{
    // A day/night mode the camera has no text for is refused before anything is written.
    if ((profile.ParamMask & 0x20) && (profile.ExposureMode < 0 || profile.ExposureMode > 3)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = SetCamParamSystem(profile);
    return ret != 0 ? ret : SetCamParamImage(profile);
}
