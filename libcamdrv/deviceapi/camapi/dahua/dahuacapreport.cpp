// DAHUAAPI: the capability report's frame (connection test, guard, sections handed back) and the
// section "BasicSettings" with its fixed keys, model, vendor, firmware and run-time flags.
#include <algorithm>
#include <cctype>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/vendordefaults.h"
#include "host/dputils_host.h"
#include "utils/dputils.h"

namespace {

const char kMagicBox[] = "/cgi-bin/magicBox.cgi?action=";

}  // namespace

int DAHUAAPI::GetCapability(std::list<std::map<std::string, std::string>>& sections)
{
    // Each report starts from nothing: a driver object may be asked twice.
    m_CapSections.clear();
    m_ApiSpecific.clear();
    m_VideoCodecs.clear();
    m_AudioCodecs.clear();
    m_Stm1MaxReso.clear();
    int ret = TestConnTimed();
    if (ret != 0) {
        return ret;
    }
    // The report changes the camera while it probes (focus mode, stream settings): what it may
    // change is put back on every way out.
    std::map<std::string, std::string> saved;
    ret = ReadReportTables(saved);
    if (ret != 0) {
        return ret;
    }
    kit::CameraChangeGuard guard;
    guard.OnUndoChecked([this, &saved] { return RestoreReportTables(saved); });

    ret = AddStreamSections();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream settings. %d\n", ret);
        return ret;
    }
    GetBasicCap();
    // A camera left changed fails the report.
    ret = guard.Undo();
    if (ret != 0) {
        return ret;
    }
    kit::AppendNamedCapSections(m_CapSections, sections);
    GetValidCapability(sections);
    return 0;
}

int DAHUAAPI::AddStreamSections()
{
    // Cameras of one form answer "caps[0]..." keys, the others "caps...."; without an answer the
    // indexed form stays.
    std::string reply;
    if (SendDahuaHttpGet(GetEncodeCapsPath(), reply, 10, 8192, true, DPNet::HTTP_VER_DEF, "", "", true) == 0) {
        m_EncodeCapsIndexed = reply.find("caps[0]") != std::string::npos;
    }
    return GetStmSettings();
}

bool DAHUAAPI::IsLargeReso(const std::string& reso)
{
    const int w = DPCommonUtils::GetResoWidth(reso);
    const int h = DPCommonUtils::GetResoHeight(reso);
    if (w <= 0 || h <= 0) {
        return false;
    }
    return static_cast<long long>(w) * h >= 3145729 || w > 2048;
}

std::string DAHUAAPI::GetFirmwareNumber(const std::string& version)
{
    std::string c;
    for (const std::string& word : String2StrList(version, " ")) {
        if (!word.empty() && word.find('.') != std::string::npos) {
            c = word.substr(0, word.find(','));
            break;
        }
    }
    if (c.empty()) {
        c = version;
    }
    const size_t digit = c.find_first_of("0123456789");
    return digit == std::string::npos ? version : c.substr(digit);
}

bool DAHUAAPI::IsFirmwareFrom2800(const std::string& firmware)
{
    if (firmware.empty()) {
        return true;
    }
    const std::vector<int> f = String2IntVector(firmware, ".");
    const int r[] = {2, 800};
    const size_t count = firmware.size() == 1 ? 1 : 2;
    for (size_t i = 0; i < count; ++i) {
        const int mine = i < f.size() ? f[i] : 0;
        if (mine != r[i]) {
            return mine > r[i];
        }
    }
    return true;
}

void DAHUAAPI::GetBasicCap()
{
    std::map<std::string, std::string>& basic = BasicCapSection();
    basic["api"] = "dahua";
    PutVendorDefaultAccount("dahua", basic);
    basic["rtsp_protocol"] = "auto,udp,tcp,http";
    basic["key_frame_interval_range"] = "frame,1-150";
    basic["force_restart_time"] = "80";
    basic["activate_time"] = "5";
    basic["multi_streams"] = m_CapSections.count("stream_3") != 0 ? "3" : "2";
    basic["https_connection"] = "yes";
    for (const char* codec : {"mjpeg", "mpeg4", "h264", "h265", "smart_264", "smart_265"}) {
        if (std::find(m_VideoCodecs.begin(), m_VideoCodecs.end(), codec) != m_VideoCodecs.end()) {
            basic[codec] = "rtsp";
        }
    }

    // OEM cameras answer the device type "IP Camera"; their serial names the model.
    std::string model;
    if (GetParam(std::string(kMagicBox) + "getDeviceType", "type", model, false, 30, "\n", true) == 0 &&
        !model.empty() && model != "IP Camera") {
        basic["model"] = model;
    } else {
        model.clear();
        if (GetParam(std::string(kMagicBox) + "getSystemInfo", "updateSerial", model, false, 30, "\n", true) == 0) {
            basic["model"] = model;
        }
    }
    std::string vendor;
    if (GetParam(std::string(kMagicBox) + "getVendor", "vendor", vendor, false, 30, "\n", true) == 0) {
        basic["vendor"] = vendor;
    }
    std::string version;
    if (GetParam(std::string(kMagicBox) + "getSoftwareVersion", "version", version, false, 30, "\n", true) == 0) {
        basic["firmware_version"] = GetFirmwareNumber(version);
    }

    GetIOCap();
    GetMDCap();
    GetTDCap();
    GetADCap();
    GetPTCap(vendor, model);
    GetZoomFocusCap();
    GetOptCap(model);
    if (IsFirmwareFrom2800(basic["firmware_version"])) {
        GetOnvifAOCap();
    }
    if (basic.count("audio_output_format") == 0) {
        GetAOCap();
    }
    basic["audio_format"] = m_AudioCodecs.empty() ? "same_as_cam" : StrVector2String(m_AudioCodecs, ",");
    if (IsLargeReso(m_Stm1MaxReso) && !HasRunTimeFlag("SD_CAM")) {
        m_ApiSpecific.push_back("ROTATE_0");
    }
    if (m_DevCap.IsApiSpecified("GET_BY_CURL")) {
        m_ApiSpecific.push_back("GET_BY_CURL");
    }
    m_ApiSpecific.push_back("GENERIC_FPS_ERROR");
    basic["api_specific"] = StrVector2String(m_ApiSpecific, ",");
}
