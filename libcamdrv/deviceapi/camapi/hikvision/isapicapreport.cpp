// The capability report: the stream part first, then the basic settings frame with its image,
// time, OSD, I/O, audio-out, PTZ and edge-storage sub-reports, handed back as sections.
#include <algorithm>
#include <set>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/edgestoragecap.h"
#include "deviceapi/vendordefaults.h"
#include "host/dputils_host.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kImageCap = "/ISAPI/Image/channels/1/capabilities";

bool Has(const std::map<std::string, std::string>& section, const std::string& key)
{
    return section.count(key) > 0;
}

// The options of the text that are in `allowed`, sorted and joined with ",".
std::string SortedAllowed(const std::string& options, std::initializer_list<const char*> allowed)
{
    std::list<std::string> kept;
    for (const std::string& o : String2StrList(options, ",")) {
        for (const char* a : allowed) {
            if (o == a) {
                kept.push_back(o);
            }
        }
    }
    kept.sort();
    return StrList2String(kept, ",");
}

}  // namespace

void HIKVISIONV3API::ResetReport()
{
    m_CapMap.clear();
    m_MinKeyFrameInterval = 0;
    m_MaxKeyFrameInterval = 1000;
    m_CodecList.clear();
    m_AudioFormatList.clear();
    m_QuirkList.clear();
    m_blSmartCodec = false;
}

int HIKVISIONV3API::GetCapability(std::list<std::map<std::string, std::string>>& sections)
{
    // Each report starts from nothing: a second report on the same driver repeats no quirk.
    ResetReport();
    const int ret = GetStmSettings();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get stream settings. %d\n", ret);
        return ret;
    }
    GetBasicCap();
    kit::AppendNamedCapSections(m_CapMap, sections);
    GetValidCapability(sections);
    return 0;
}

std::string HIKVISIONV3API::DetectionValue() const
{
    return StrVector2String(m_CodecList, ",");
}

void HIKVISIONV3API::GetBasicCap()
{
    Section& basic = BasicSection();
    basic["api"] = "hikvisionv3";
    basic["vendor"] = "HIKVISION";
    PutVendorDefaultAccount("hikvisionv3", basic);
    basic["rtsp_protocol"] = "auto,udp,tcp,http";
    basic["key_frame_interval_range"] =
        "frame," + std::to_string(m_MinKeyFrameInterval) + "-" + std::to_string(m_MaxKeyFrameInterval);
    basic["force_restart_time"] = "120";
    std::string https;
    if (GetParam("/ISAPI/System/Network/capabilities", "NetworkCap/isSupportHttps", https) == 0 && https == "true") {
        basic["https_connection"] = "yes";
    }
    for (const char* codec : {"mjpeg", "mpeg4", "h264", "h265", "smart_264", "smart_265"}) {
        if (HasVideoCodec(codec, false)) {
            basic[codec] = "rtsp";
            if (std::string(codec).compare(0, 6, "smart_") == 0) {
                basic["activate_time"] = "120";
            }
        }
    }
    KeyMap info{{"DeviceInfo/model", ""}, {"DeviceInfo/firmwareVersion", ""}};
    if (GetParams("/ISAPI/System/deviceInfo", info) == 0) {
        basic["model"] = info["DeviceInfo/model"];
        basic["firmware_version"] = info["DeviceInfo/firmwareVersion"];
    }
    GetIOAOCap();
    GetDetCap();
    GetPtzCap();
    GetOptCap();
    GetEdgeStorageCap();
    std::vector<std::string> formats = m_AudioFormatList;
    if (Has(basic, "audio_output_format")) {
        formats.erase(std::remove(formats.begin(), formats.end(), "G726"), formats.end());
    }
    basic["audio_format"] = formats.empty() ? "same_as_cam" : StrVector2String(formats, ",");
    if (m_MinKeyFrameInterval > 1) {
        AddQuirk("IFRAME_ATLEAST_TWO");
    }
    if (!m_QuirkList.empty()) {
        basic["api_specific"] = StrVector2String(m_QuirkList, ",");
    }
}

void HIKVISIONV3API::GetOptCap()
{
    Section& basic = BasicSection();
    std::string ntp;
    if (GetParam(isapipath::kSystemCapabilities, "DeviceCap/SysCap/NetworkCap/isSupportNtp", ntp) == 0 &&
        ntp == "true") {
        basic["ntp_server"] = "Ostwatch Suite," + GetPublicNtpHost() + ",disable";
        basic["force_sync_time"] = "yes";
    }
    GetOsdCap();
    KeyMap opts{{"ImageChannel/Scene/mode", ""},
                {"ImageChannel/ImageFlip/ImageFlipStyle", ""},
                {"ImageChannel/IrcutFilter/IrcutFilterType", ""},
                {"ImageChannel/corridor/enabled", ""}};
    const int ret = GetParamAttrs(kImageCap, "opt", opts);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get image cap. [%d]\n", ret);
        for (auto& kv : opts) {
            kv.second.clear();
        }
    }
    const std::list<std::string> styles = String2StrList(opts["ImageChannel/ImageFlip/ImageFlipStyle"], ",");
    const bool blMirror = std::find(styles.begin(), styles.end(), "LEFTRIGHT") != styles.end();
    const bool blFlip = std::find(styles.begin(), styles.end(), "UPDOWN") != styles.end();
    for (const std::string& style : styles) {
        if (style == "LEFTRIGHT") {
            basic["video_mirror"] = "yes";
        } else if (style == "UPDOWN") {
            basic["video_flip"] = "yes";
        } else if (style == "CENTER") {
            if (!opts["ImageChannel/corridor/enabled"].empty()) {
                basic["video_rotation"] = "0,90";
                AddQuirk("SUPPORT_REAL_ROTATE");
            } else if (!(blMirror && blFlip)) {
                basic["video_rotation"] = "0,180";
            }
        }
    }
    if (!opts["ImageChannel/Scene/mode"].empty()) {
        basic["exposure_control"] = SortedAllowed(opts["ImageChannel/Scene/mode"], {"indoor", "outdoor", "auto"});
    }
    const std::string modes =
        SortedAllowed(opts["ImageChannel/IrcutFilter/IrcutFilterType"], {"auto", "day", "night", "schedule"});
    if (!modes.empty()) {
        basic["exposure_mode"] = modes;
    }
    for (const char* key : {"osd_timestamp", "ntp_server", "video_mirror", "video_rotation", "exposure_control",
                            "exposure_mode"}) {
        if (Has(basic, key)) {
            basic["camera_parameters"] = "yes";
        }
    }
}

void HIKVISIONV3API::GetOsdCap()
{
    Section& basic = BasicSection();
    KeyMap keys{{"VideoOverlay/DateTimeOverlay/enabled", ""}, {"VideoOverlay/channelNameOverlay/enabled", ""}};
    const int ret = GetParams("/ISAPI/System/Video/inputs/channels/1/overlays", keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get osd cap. [%d]\n", ret);
        return;
    }
    std::list<std::string> formats;
    if (!keys["VideoOverlay/DateTimeOverlay/enabled"].empty()) {
        formats.push_back("datetime");
    }
    if (!keys["VideoOverlay/channelNameOverlay/enabled"].empty()) {
        formats.push_back("text");
    }
    if (!formats.empty()) {
        basic["osd_timestamp"] = "yes";
        basic["osd_format"] = StrList2String(formats, ",");
    }
}

void HIKVISIONV3API::GetIOAOCap()
{
    Section& basic = BasicSection();
    KeyMap keys{{"DeviceCap/SysCap/IOCap/IOInputPortNums", ""},
                {"DeviceCap/SysCap/IOCap/IOOutputPortNums", ""},
                {"DeviceCap/SysCap/AudioCap/audioOutputNums", ""}};
    const int ret = GetParams(isapipath::kSystemCapabilities, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get DI/O,AO cap. %d\n", ret);
        return;
    }
    if (TextToInt(keys["DeviceCap/SysCap/IOCap/IOInputPortNums"]) > 0) {
        basic["alarm_input"] = keys["DeviceCap/SysCap/IOCap/IOInputPortNums"];
        basic["io_configurable"] = "per_di_detect,di_set_normal";
    }
    if (TextToInt(keys["DeviceCap/SysCap/IOCap/IOOutputPortNums"]) > 0) {
        basic["digital_output"] = keys["DeviceCap/SysCap/IOCap/IOOutputPortNums"];
    }
    if (TextToInt(keys["DeviceCap/SysCap/AudioCap/audioOutputNums"]) > 0 &&
        std::find(m_QuirkList.begin(), m_QuirkList.end(), "SET_G711A") == m_QuirkList.end()) {
        basic["audio_output_format"] = "PCMU/8000/8/1";
    }
}

void HIKVISIONV3API::GetPtzCap()
{
    Section& basic = BasicSection();
    KeyMap support{{"PTZChannel/panSupport", ""}, {"PTZChannel/tiltSupport", ""}, {"PTZChannel/zoomSupport", ""}};
    if (GetParams("/ISAPI/PTZCtrl/channels/1", support) == 0) {
        const char* const axes[][2] = {{"PTZChannel/panSupport", "pan"},
                                       {"PTZChannel/tiltSupport", "tilt"},
                                       {"PTZChannel/zoomSupport", "zoom"}};
        for (const auto& axis : axes) {
            if (support[axis[0]] == "true") {
                basic[axis[1]] = "continuous";
            }
        }
        if (Has(basic, "pan") || Has(basic, "tilt")) {
            basic["ptz_direction"] = "8";
            basic["ptz_speed_max"] = "100";
            basic["home"] = "yes";
            std::string presets;
            if (GetParam("/ISAPI/PTZCtrl/channels/1/capabilities", "PTZChanelCap/maxPresetNum", presets) == 0 &&
                TextToInt(presets) > 0) {
                basic["preset"] = presets;
            }
        }
    }
    KeyMap focus{{"ImageChannel/FocusConfiguration/focusStyle", ""}};
    if (GetParamAttrs(kImageCap, "opt", focus) == 0) {
        for (const std::string& style : String2StrList(focus.begin()->second, ",")) {
            if (style == "MANUAL") {
                basic["focus"] = "continuous";
            } else if (style == "AUTO") {
                basic["auto_focus"] = "yes";
            }
        }
    }
    // Asking whether one-push focus exists starts a focus run on a camera that has it.
    if (LensPTZPush("/ISAPI/PTZCtrl/channels/1/onepushfoucs/start") == 0) {
        basic["auto_focus"] = "yes";
        AddQuirk("ONE_SHOT_AF");
    }
    const std::string model = Has(basic, "model") ? basic["model"] : "";
    const bool blCamPan = model.find("DS-2DF") != std::string::npos ||
                          (model.find("DS-2DE") != std::string::npos && model.find("DS-2DE2") == std::string::npos);
    if (blCamPan) {
        basic["auto_pan"] = "cam";
    } else if (Has(basic, "pan")) {
        basic["auto_pan"] = "ow";
    }
}

int HIKVISIONV3API::LensPTZPush(const std::string& path)
{
    if (SendHttpPut(path, 10, "", "") != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to send lens PTZ command.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

void HIKVISIONV3API::GetEdgeStorageCap()
{
    Section& basic = BasicSection();
    KeyMap opts{{"Track/Enable", ""}, {"Track/DefaultRecordingMode", ""}, {"Track/SrcDescriptor/SrcUrl", ""}};
    const int ret = GetParamAttrs("/ISAPI/ContentMgmt/record/tracks/101/capabilities", "opt", opts);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get edge storage capabilities. %d\n", ret);
        return;
    }
    if (opts["Track/Enable"] != "true" || opts["Track/DefaultRecordingMode"].empty() ||
        opts["Track/SrcDescriptor/SrcUrl"].empty()) {
        return;
    }
    std::string modes;
    std::string def;
    GetEdgeTrigModes(opts["Track/DefaultRecordingMode"], modes, def);
    if (modes.empty()) {
        return;
    }
    kit::PutEdgeStorageCap(basic, modes, def, {"0,5,10,15,20,25,30", "5,10,30,60,120,300,600"});
    if (String2StrList(opts["Track/SrcDescriptor/SrcUrl"], ",").size() == 1) {
        AddQuirk("EDGE_MAIN_STREAM");
    }
}

int HIKVISIONV3API::GetEdgeTrigModes(const std::string& modes, std::string& list, std::string& def)
{
    const Section& basic = BasicSection();
    std::set<std::string> found;
    for (const std::string& mode : String2StrList(modes, ",")) {
        if (mode == "CMR") {
            found.insert("continuous");
        } else if (mode == "MOTION" && Has(basic, "motion")) {
            found.insert("motion");
        } else if (mode == "ALARM" && Has(basic, "alarm_input")) {
            found.insert("alarm");
        }
    }
    if (!found.empty()) {
        def = found.count("motion") ? "motion" : found.count("continuous") ? "continuous" : *found.begin();
    }
    list = StrList2String(std::list<std::string>(found.begin(), found.end()), ",");
    return 0;
}
