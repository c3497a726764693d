// The camera-parameter step of the capability report: NTP servers by address and by name
// (probed by setting test servers; the camera's own setting is put back), image rotation, the
// date and time overlay (Media 2) and day/night mode (imaging IR-cut filter).
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/vendordefaults.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "utils/dputils.h"

namespace {

using kit::CapAdd;

// The address the IPv4 probe sets; never used as a server.
const char* const kNtpProbeIpv4 = "10.1.1.1";
// The recorder's own NTP server as the capability offers it.
const char* const kNasNtpLabel = "Ostwatch Suite";

bool SameNtpAddr(const OVF_DEV_NTP_ADDR& a, const OVF_DEV_NTP_ADDR& b)
{
    return a.strType == b.strType && a.strIpv4Addr == b.strIpv4Addr && a.strIpv6Addr == b.strIpv6Addr &&
           a.strDnsName == b.strDnsName;
}

bool SameNtp(const OVF_DEV_NTP_INFO& a, const OVF_DEV_NTP_INFO& b)
{
    if (a.strFromDHCP != b.strFromDHCP || a.listNtpAddr.size() != b.listNtpAddr.size()) {
        return false;
    }
    auto ia = a.listNtpAddr.begin();
    for (auto ib = b.listNtpAddr.begin(); ib != b.listNtpAddr.end(); ++ia, ++ib) {
        if (!SameNtpAddr(*ia, *ib)) {
            return false;
        }
    }
    return true;
}

// "type address" of each server, for the log of a failed restore.
std::string NtpServersText(const OVF_DEV_NTP_INFO& ntp)
{
    std::list<std::string> servers;
    for (const OVF_DEV_NTP_ADDR& a : ntp.listNtpAddr) {
        const std::string& addr = a.strType == "IPv4" ? a.strIpv4Addr : a.strType == "IPv6" ? a.strIpv6Addr : a.strDnsName;
        servers.push_back(a.strType + " " + addr);
    }
    return StrList2String(servers, ",");
}

OVF_DEV_NTP_INFO ManualNtp(const OVF_DEV_NTP_ADDR& server)
{
    OVF_DEV_NTP_INFO ntp;
    ntp.strFromDHCP = "false";
    ntp.listNtpAddr.push_back(server);
    return ntp;
}

bool Holds(const std::vector<std::string>& list, const char* item)
{
    for (const std::string& s : list) {
        if (s == item) {
            return true;
        }
    }
    return false;
}

// The texts of a JSON value that is one text or an array of texts.
std::vector<std::string> JsonTexts(const Json::Value& value)
{
    std::vector<std::string> out;
    if (value.isArray()) {
        for (const Json::Value& v : value) {
            out.push_back(v.isString() ? v.asString() : std::string());
        }
    } else if (value.isString()) {
        out.push_back(value.asString());
    }
    return out;
}

}  // namespace

std::string CvtOnvifOsdTextType(const std::string& type)
{
    return type == "Date" ? "date" : type == "Time" ? "time" : type == "DateAndTime" ? "datetime" : "";
}

std::string CvtOnvifOsdPosition(const std::string& position)
{
    return position == "UpperLeft"    ? "top_left"
           : position == "UpperRight" ? "top_right"
           : position == "LowerLeft"  ? "bottom_left"
           : position == "LowerRight" ? "bottom_right"
                                      : "";
}

void ONVIFAPI::GetOptCap(CapSection& basic)
{
    const auto tok = basic.find("onvif_vdo_src_conf_token");
    const std::string confTok = tok == basic.end() ? "" : tok->second;
    const int ntp = IsNtpSup();
    const bool rot = IsRotationSup();
    Json::Value osdOptions;
    const bool osd = IsOSDSup(confTok, osdOptions);
    std::list<std::string> irCutModes;
    const bool dn = IsDayNightModeSup(confTok, irCutModes);

    CapAdd(basic, "camera_parameters", "yes");
    CapAdd(basic, "force_restart_time", "90");
    if (ntp == 0 && !rot && !osd && !dn) {
        return;
    }
    std::list<std::string> servers;
    if (ntp & 1) {
        servers.push_back(kNasNtpLabel);
        CapAdd(basic, "force_sync_time", "yes");
    }
    if (ntp & 2) {
        servers.push_back(GetPublicNtpHost(0));
        servers.push_back(GetPublicNtpHost(1));
    }
    if (ntp != 0) {
        servers.push_back("disable");
        CapAdd(basic, "ntp_server", StrList2String(servers, ","));
    }
    if (rot) {
        CapAdd(basic, "video_rotation", "0,180");
    }
    if (osd) {
        FillOSDCap(basic, osdOptions);
    }
    if (dn) {
        bool autoMode = false;
        bool off = false;
        bool on = false;
        for (const std::string& mode : irCutModes) {
            if (mode == "AUTO") {
                autoMode = true;
            } else if (mode == "OFF") {
                off = true;
            } else if (mode == "ON") {
                on = true;
            } else {
                DRVLOG(LOG_LEVEL_INFO, "Unsupported ir cut filter mode. [%s]\n", mode.c_str());
            }
        }
        if (off && on) {
            CapAdd(basic, "exposure_mode", autoMode ? "auto,day,night" : "day,night");
            CapAdd(basic, "default_exposure_mode", "day");
        }
    }
}

int ONVIFAPI::IsNtpSup()
{
    OVF_DEV_NTP_INFO current;
    int ret = m_DeviceService.GetNTP(current);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Fail to get NTP info. [%d]\n", ret);
        return 0;
    }
    if (current.strFromDHCP == onvifapi::kUnknown) {
        DRVLOG(LOG_LEVEL_INFO, "NTP information is invalid.\n");
        return 0;
    }

    // The camera serves while it is probed: whatever test setting it may have taken is replaced
    // by the setting read above before this returns.
    kit::CameraChangeGuard guard;
    bool restoreQueued = false;
    auto queueRestore = [&] {
        if (restoreQueued) {
            return;
        }
        restoreQueued = true;
        guard.OnUndo([this, current] {
            OVF_DEV_NTP_INFO setting = current;
            const int restored = m_DeviceService.SetNTP(setting);
            if (restored != RET_ONVIFSOAP_SUCCESS) {
                DRVLOG(LOG_LEVEL_ERROR, "Fail to restore NTP info. [%d] FromDHCP [%s] servers [%s]\n", restored,
                       current.strFromDHCP.c_str(), NtpServersText(current).c_str());
            }
        });
    };
    // One test setting; true when the camera took it (the read-back is then judged by `check`).
    // A SOAP fault refuses the setting; a lost or unreadable answer may hide an applied one, which
    // a read-back that differs from the camera's setting (or fails) is taken to be.
    auto probe = [&](const OVF_DEV_NTP_ADDR& server, const char* setFailMsg, const char* getFailMsg) {
        OVF_DEV_NTP_INFO test = ManualNtp(server);
        const int set = m_DeviceService.SetNTP(test);
        if (set != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, setFailMsg, set);
            if (set == RET_ONVIFSOAP_REPLY_ERR || set == RET_ONVIFSOAP_HTTP_FAIL || set == RET_ONVIFSOAP_FAULT) {
                OVF_DEV_NTP_INFO now;
                if (m_DeviceService.GetNTP(now) != RET_ONVIFSOAP_SUCCESS || !SameNtp(now, current)) {
                    queueRestore();
                }
            }
            return false;
        }
        queueRestore();
        OVF_DEV_NTP_INFO back;
        const int got = m_DeviceService.GetNTP(back);
        if (got != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, getFailMsg, got);
            return false;
        }
        if (back.strFromDHCP == "false" && back.listNtpAddr.size() == 1 && SameNtpAddr(back.listNtpAddr.front(), server)) {
            return true;
        }
        DRVLOG(LOG_LEVEL_INFO, "Current NTP configuration is not valid.\n");
        return false;
    };

    int result = 0;
    OVF_DEV_NTP_ADDR ipv4;
    ipv4.strType = "IPv4";
    ipv4.strIpv4Addr = kNtpProbeIpv4;
    if (probe(ipv4, "Fail to set NTP info of test IPv4. [%d]\n", "Fail to get NTP info of test IPv4. [%d]\n")) {
        result |= 1;
    }
    if (m_DevInfo.strManufacturer == "H264") {
        DRVLOG(LOG_LEVEL_INFO, "Skip try DNS for some camera.\n");
    } else {
        OVF_DEV_NTP_ADDR dns;
        dns.strType = "DNS";
        dns.strDnsName = GetPublicNtpHost(0);
        if (probe(dns, "Fail to set NTP info of test DNS. [%d]\n", "Fail to get NTP info of test DNS. [%d]\n")) {
            result |= 2;
        }
    }
    return result;
}

bool ONVIFAPI::IsRotationSup()
{
    OVF_MED_VDO_SRC_CONF_OPT opt;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetVideoSourceConfigurationOptions, std::string(), opt);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video source configuration options. [%d]\n", ret);
        return false;
    }
    return Holds(opt.RotateModes, "OFF") && Holds(opt.RotateModes, "ON");
}

bool ONVIFAPI::IsDayNightModeSup(std::string confTok, std::list<std::string>& irCutModes)
{
    if (!m_ImagingService.IsSupported()) {
        return false;
    }
    std::string srcTok;
    if (GetVdoSrcTokByConfTok(confTok, srcTok) != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video source token by conf token.\n");
        return false;
    }
    OVF_IMG_OPTIONS options;
    const int ret = m_ImagingService.GetOptions(srcTok, options);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get imaging options. [%d]\n", ret);
        return false;
    }
    irCutModes = options.IrCutFilterModes;
    const std::vector<std::string> modes(irCutModes.begin(), irCutModes.end());
    if (Holds(modes, "OFF") && Holds(modes, "ON")) {
        return true;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Ir cut filter is not supported.\n");
    return false;
}

bool ONVIFAPI::IsOSDSup(const std::string& confTok, Json::Value& osdOptions)
{
    if (!m_Media2Service.IsSupported()) {
        return false;
    }
    const int ret = m_Media2Service.GetOSDOptions(confTok, osdOptions);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get imaging options. [%d]\n", ret);
        return false;
    }
    std::string total;
    if (!GetJsonValueByPath(osdOptions, "OSDOptions.MaximumNumberOfOSDs._xmlAttr.Total", total)) {
        DRVLOG(LOG_LEVEL_INFO, "Get MaximumNumberOfOSDs failed.\n");
        return false;
    }
    return atoi(total.c_str()) > 0;
}

void ONVIFAPI::FillOSDCap(CapSection& basic, Json::Value& osdOptions)
{
    if (osdOptions.isNull()) {
        return;
    }
    bool missing = false;
    const Json::Value& types = GetJsonValueByPath(osdOptions, "OSDOptions.TextOption.Type", missing);
    if (missing) {
        DRVLOG(LOG_LEVEL_INFO, "Get OSD Date time failed.\n");
    } else {
        std::list<std::string> formats;
        for (const std::string& type : JsonTexts(types)) {
            const std::string format = CvtOnvifOsdTextType(type);
            // "datetime" only as the first format: a camera that also shows date and time apart
            // is offered those.
            if (!format.empty() && (format != "datetime" || formats.empty())) {
                formats.push_back(format);
            }
        }
        if (!formats.empty()) {
            CapAdd(basic, "osd_timestamp", "yes");
            CapAdd(basic, "osd_format", StrList2String(formats, ","));
        }
    }
    missing = false;
    const Json::Value& positions = GetJsonValueByPath(osdOptions, "OSDOptions.PositionOption", missing);
    if (missing) {
        DRVLOG(LOG_LEVEL_INFO, "Get OSD PositionOption failed.\n");
        return;
    }
    std::list<std::string> taken;
    for (const std::string& position : JsonTexts(positions)) {
        const std::string p = CvtOnvifOsdPosition(position);
        if (!p.empty()) {
            taken.push_back(p);
        }
    }
    if (!taken.empty() && basic.count("osd_timestamp") != 0) {
        CapAdd(basic, "osd_position", StrList2String(taken, ","));
    }
}
