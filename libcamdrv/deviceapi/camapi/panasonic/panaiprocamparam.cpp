// The i-PRO driver's camera parameters and time: NTP source, rotation, exposure control,
// black-and-white mode and the on-screen display, each CGI written once with only the keys
// that differ from the camera's "setdata" values.
#include <ctime>
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "owclock.h"

namespace {

const uint32_t kPanaIProNtpBit = 0x01;
const uint32_t kPanaIProRotateBit = 0x08;
const uint32_t kPanaIProExpCtrlBit = 0x10;
const uint32_t kPanaIProExpModeBit = 0x20;
const uint32_t kPanaIProOsdBit = 0x40;

const char* const kPanaIProNasNtp = "Ostwatch Suite";

// Sets the key when the wanted value differs from the camera's.
void PanaIProWantIf(PanasonicIProAPI::ParamMap& changes, const std::string& key, const std::string& current,
                    const std::string& wanted)
{
    if (current != wanted) {
        changes[key] = wanted;
    }
}

}  // namespace

int PanasonicIProAPI::SetIProNtp(ParamMap& read, const std::string& serverText)
{
    ParamMap changes;
    if (serverText == "disable") {
        PanaIProWantIf(changes, "time_adjust", read["TIMEADJUST"], "0");
    } else {
        const std::string server = GetCamParamNtpServer(serverText);
        if (server.empty()) {
            // This NAS as the server, but no address of it the camera could use: the camera's
            // time source stays as it is, and the caller learns that it was not set.
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Failed to get nx ip address\n");
            return RET_CAMAPI_FAIL;
        }
        PanaIProWantIf(changes, "time_adjust", read["TIMEADJUST"], "1");
        if (read["NTPADD"] != server) {
            changes["ntp_addr"] = server;
            changes["ntp_addr_dhcp"] = "1";
        }
    }
    if (changes.empty()) {
        return 0;
    }
    // The server is the recorder's text: encoded once.
    kit::QueryBuilder query;
    for (const auto& kv : changes) {
        query.Add(kv.first, kv.second);
    }
    const std::string url = query.AppendTo("/cgi-bin/time");
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "set: %s\n", url.c_str());
    return SendGet(url);
}

int PanasonicIProAPI::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool rotateV2 = m_DevCap.IsApiSpecified("ROTATE_V2");
    const bool rotateV3 = m_DevCap.IsApiSpecified("ROTATE_V3");
    const bool osdV2 = m_DevCap.IsApiSpecified("OSD_TEXT_PARAM_V2");

    ParamMap read;
    if (mask & kPanaIProNtpBit) {
        read["TIMEADJUST"] = read["NTPADD"] = "";
    }
    if (mask & kPanaIProExpCtrlBit) {
        read["ALCELC"] = "";
    }
    if (mask & kPanaIProExpModeBit) {
        read["BW"] = "";
    }
    if (rotateV3) {
        read["IMAGE_ROTATION"] = "";
    } else if (mask & kPanaIProRotateBit) {
        read["UPSIDEDOWN"] = "";
    }
    if (mask & kPanaIProOsdBit) {
        read["TIMEDISP"] = read["OSDNAMEDISP"] = read["OSDPOSI"] = "";
        if (osdV2) {
            read["CAMIDPOSI"] = "";
        }
    }
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        return ret;
    }

    if ((mask & kPanaIProNtpBit) && (ret = SetIProNtp(read, profile.NtpServer)) != 0) {
        return ret;
    }

    const std::string rotateCgi = rotateV2 || rotateV3 ? "set_basic" : "set_camfunc";
    if (mask & kPanaIProRotateBit) {
        static const kit::ValueMap kImgRotate{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
        static const kit::ValueMap kUpsideV2{{0, "0"}, {2, "1"}};
        static const kit::ValueMap kUpside{{0, "1"}, {2, "0"}};
        ParamMap changes;
        if (rotateV3) {
            PanaIProWantIf(changes, "img_rotate", read["IMAGE_ROTATION"], kImgRotate.ToCam(profile.Rotation));
        } else {
            PanaIProWantIf(changes, "upsidedown", read["UPSIDEDOWN"],
                           (rotateV2 ? kUpsideV2 : kUpside).ToCam(profile.Rotation));
        }
        if (!changes.empty() && (ret = SetParams(rotateCgi, changes)) != 0) {
            return ret;
        }
    } else if (rotateV3) {
        // The camera's rotation goes back into the profile.
        const std::string& deg = read["IMAGE_ROTATION"];
        profile.Rotation = deg == "90" ? 1 : deg == "270" ? 3 : 0;
    }

    ParamMap image;
    if (mask & kPanaIProExpCtrlBit) {
        static const kit::ValueMap kAlcV2{{1, "flickeress50hz"}, {2, "flickeress60hz"}, {4, "shutter"}};
        static const kit::ValueMap kAlc{{1, "flickeress"}, {2, "flickeress_60"}};
        PanaIProWantIf(image, "alc_elc", read["ALCELC"],
                       (m_DevCap.IsApiSpecified("EXP_CTRL_V2") ? kAlcV2 : kAlc).ToCam(profile.ExposureControl));
    }
    if (mask & kPanaIProExpModeBit) {
        static const kit::ValueMap kBw{{0, "auto1"}, {1, "off"}, {2, "on"}};
        PanaIProWantIf(image, "black_white", read["BW"], kBw.ToCam(profile.ExposureMode));
    }
    if (!image.empty() && (ret = SetParams("image_adjust", image)) != 0) {
        return ret;
    }

    if (!(mask & kPanaIProOsdBit)) {
        return 0;
    }
    ParamMap osd;
    const std::string& timeDisp = read["TIMEDISP"];
    if (profile.OsdEnabled) {
        if (profile.OsdItems & 0x3) {
            if (timeDisp == "off") {
                osd["time_display"] = "24";
                osd["set_time"] = "0";
            }
        } else if (timeDisp != "off") {
            osd["time_display"] = "off";
        }
        PanaIProWantIf(osd, "camid_display", read["OSDNAMEDISP"], (profile.OsdItems & 0x4) ? "1" : "0");
        std::string place;
        if (osdV2) {
            static const kit::ValueMap kPlaceV2{{0, "uc"}, {1, "bc"}, {2, "ul"}, {3, "ur"}, {4, "bl"}, {5, "br"}};
            place = kPlaceV2.ToCam(profile.OsdPosition);
        } else {
            // Top and bottom keep the side the camera shows now.
            const std::string& posi = read["OSDPOSI"];
            const std::string side = posi.size() >= 2 ? posi.substr(1, 1) : std::string();
            static const kit::ValueMap kPlace{{2, "ul"}, {3, "ur"}, {4, "bl"}, {5, "br"}};
            place = profile.OsdPosition == 0 ? "u" + side
                    : profile.OsdPosition == 1 ? "b" + side
                                               : kPlace.ToCam(profile.OsdPosition);
        }
        PanaIProWantIf(osd, "display_place", read["OSDPOSI"], place);
        if (osdV2) {
            PanaIProWantIf(osd, "camid_display_place", read["CAMIDPOSI"], place);
        }
    } else {
        PanaIProWantIf(osd, "time_display", timeDisp, "off");
        PanaIProWantIf(osd, "camid_display", read["OSDNAMEDISP"], "0");
    }
    if (osd.empty()) {
        return 0;
    }
    return SetParams("set_basic", osd);
}

int PanasonicIProAPI::ForceSyncTime(std::string& syncTime)
{
    const int64_t now = OWClock::NowSec();
    ParamMap read{{"TIMEADJUST", ""}, {"NTPADD", ""}};
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        return ret;
    }
    if ((ret = SetIProNtp(read, kPanaIProNasNtp)) != 0) {
        return ret;
    }
    const time_t local = static_cast<time_t>(now);
    struct tm tmv;
    char buf[32] = "";
    if (localtime_r(&local, &tmv)) {
        strftime(buf, sizeof(buf), "%Y/%m/%d %T", &tmv);
    }
    syncTime = buf;
    return 0;
}
