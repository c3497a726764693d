// AXISAPI_V5 capability report: identity, account, audio, detection, I/O and edge-storage keys.
#include <json/json.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/edgestoragecap.h"
#include "deviceapi/vendordefaults.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// Models without RTSP over TLS, whatever their firmware.
const char* const kNoSrtpModels[] = {
    "Companion Cube L", "Companion Dome V", "Companion Cube LW", "Companion Dome WV", "M1045-LW", "M1065-L",
    "M1065-LW",         "M2026-LE",         "M2026-LE-MkII",     "M3044-V",           "M3044-WV", "M3045-V",
    "M3045-WV",         "M3046-V",          "M3106-L",           "M3106-LVE",         "M3106-LVE-MkII",
};

const char* const kIntDefPath = "parameterDefinitions/group/group/parameter/type/int";

}  // namespace

void AXISAPI_V5::GetBasicSettings()
{
    Section& basic = BasicSection();
    const std::string codecs = CodecText();
    basic["api"] = "axisv5";
    basic["vendor"] = "AXIS";
    basic["resolution_independent"] = codecs;
    basic["fps_independent"] = codecs;
    basic["bitrate_control_independent"] = codecs;
    PutVendorDefaultAccount("axisv5", basic);
    basic["extra_liveview_stream"] = "mobile";
    basic["rtsp_protocol"] = "auto,udp,tcp,http";
    basic["force_restart_time"] = "150";
    if (codecs.find("h264") != std::string::npos || codecs.find("h265") != std::string::npos) {
        basic["key_frame_interval_range"] = "frame,1-400";
    }
    std::string value;
    std::string model;
    if (vapix::GetParam(*this, "Brand.ProdNbr", value, false) == 0) {
        basic["model"] = value;
        model = value;
    }
    if (IsSrtpSupported(model)) {
        basic["srtp_support"] = "https";
    }
    if (vapix::GetParam(*this, "HTTPS.enabled", value, false) == 0) {
        basic["https_connection"] = "yes";
    }
    value.clear();
    if (vapix::GetParam(*this, "Properties.Firmware.Version", value, false) == 0) {
        basic["firmware_version"] = value;
    }
    if (!IsExternalAudioDevice()) {
        vapix::ParamMap audio = {{"Properties.Audio.Audio", ""}, {"Properties.Audio.Format", ""}};
        if (vapix::GetParams(*this, "Properties.Audio", audio, false) == 0 && audio["Properties.Audio.Audio"] != "no") {
            std::string format = audio["Properties.Audio.Format"];
            StringToUpperCase(format);
            SortAdoCodecList(format);
            basic["audio_format"] = format;
            std::string outFormat;
            std::string gains;
            if (format.find("G711") != std::string::npos && GetAudioOutputGainList(outFormat, gains) == 0 &&
                !gains.empty()) {
                basic["audio_output_format"] = outFormat;
                basic["audio_output_gain_list"] = gains;
                basic["audio_output_gain_unit"] = "dB";
                m_AddedQuirks.push_back("SET_AO_PARAM_V2");
            }
            std::string range;
            if (GetRangeDef("AudioSource.A0.AlarmLevel", range, nullptr) == 0) {
                basic["audio_detect"] = codecs;
                basic["audio_detect_param"] = "level";
                basic["audio_detect_level_range"] = range;
            }
        }
    } else {
        AXISLOG(LOG_LEVEL_INFO, "External audio device\n");
    }
    if (basic["audio_format"].empty()) {
        basic["audio_format"] = "same_as_cam";
    }
    std::string range;
    if (GetRangeDef("Tampering.T0.MinDuration", range, nullptr) == 0) {
        basic["tampering_detect"] = codecs;
        basic["tampering_detect_param"] = "duration";
        basic["tampering_detect_duration_range"] = range;
    }
    if (GetRangeDef("PIRSensor", range, "0-100") == 0) {
        basic["pir"] = codecs;
        basic["pir_depend"] = "independent";
        basic["pir_detect_param"] = "sensitivity";
        basic["pir_detect_sensitivity_range"] = range;
    }
    if (vapix::GetParam(*this, "Properties.Motion.Motion", value, false) == 0) {
        basic["motion"] = codecs;
        basic["motion_param"] = "sensitivity,object_size,history";
        basic["motion_roi"] = "rectangle,10";
    }
    std::string inputs;
    std::string outputs;
    if (GetIoPortNo(inputs, outputs) == 0) {
        std::vector<std::string> io;
        if (TextToInt(inputs) > 0) {
            basic["alarm_input"] = inputs;
            io.push_back("per_di_detect");
            io.push_back("di_set_normal");
        }
        if (TextToInt(outputs) > 0) {
            basic["digital_output"] = outputs;
            io.push_back("do_set_normal");
        }
        if (!io.empty()) {
            basic["io_configurable"] = StrVector2String(io, ",");
        }
    }
    if (IsSDCardSupported()) {
        std::string modes;
        std::string def;
        GetEdgeStorageTrigModes(modes, def);
        kit::PutEdgeStorageCap(basic, modes, def, {"5,10,15,20,25,30", "5,10,15,20,25,30,60,90,120"});
    }
    GetPtzCapSettings();
    GetImageSettings();
    GetCodecOptimizationCap();
    GetAcapCap();
}

bool AXISAPI_V5::IsExternalAudioDevice()
{
    Json::Value reply;
    const int ret = SendHttpJsonPost("/axis-cgi/audiodevicecontrol.cgi", vapix::JsonRequest("1.0", "getDevicesSettings"),
                                     reply, 10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get Audio Device Settings failed. [%d]\n", ret);
        return false;
    }
    if (!reply.isObject() || reply.isMember("error") || !reply["data"].isObject() ||
        !reply["data"]["devices"].isArray()) {
        AXISLOG(LOG_LEVEL_INFO, "Get Audio Device Settings invalid format\n");
        return false;
    }
    for (const Json::Value& dev : reply["data"]["devices"]) {
        if (dev.isObject() && dev.get("name", "").asString() == "Internal") {
            AXISLOG(LOG_LEVEL_INFO, "Found internal audio device. Return false.\n");
            return false;
        }
    }
    return true;
}

bool AXISAPI_V5::IsSrtpSupported(const std::string& model)
{
    if (!vapix::IsFirmwareAtLeast(*this, 7, 30)) {
        return false;
    }
    for (const char* name : kNoSrtpModels) {
        if (model == name) {
            return false;
        }
    }
    return true;
}

bool AXISAPI_V5::IsSDCardSupported()
{
    std::string value;
    if (vapix::GetParam(*this, "Properties.LocalStorage.SDCard", value, false) != 0 || value != "yes") {
        return false;
    }
    return vapix::IsFirmwareAtLeast(*this, 5, 50);
}

int AXISAPI_V5::GetIoPortNo(std::string& inputs, std::string& outputs)
{
    std::string reply;
    const int ret = SendHttpGetPassiveAuth("/axis-cgi/param.cgi?action=list&group=IOPort", reply, 10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get image IO settings.\n");
        return ret;
    }
    int in = 0;
    int out = 0;
    bool blConfigurable = true;
    for (int n = 0; n < 8; ++n) {
        const std::string prefix = "IOPort.I" + std::to_string(n);
        std::string value;
        if (kit::FindCaseFreeEnd(reply, prefix + ".Input.Name", value) &&
            value.find("PIR") != std::string::npos) {
            continue;
        }
        value.clear();
        if (kit::FindCaseFreeEnd(reply, prefix + ".Direction", value)) {
            if (value.find("input") != std::string::npos) {
                ++in;
            } else if (value.find("output") != std::string::npos) {
                ++out;
            }
        }
        value.clear();
        if (kit::FindCaseFreeEnd(reply, prefix + ".Configurable", value) &&
            value.find("no") != std::string::npos) {
            blConfigurable = false;
        }
    }
    inputs = std::to_string(in);
    outputs = std::to_string(out);
    if (blConfigurable) {
        m_AddedQuirks.push_back("CONFIGURABLE_IO_TYPE");
    }
    return 0;
}

// "min-max" of one integer definition; with `emptyMaxDefault`, that text when either is empty.
int AXISAPI_V5::GetRangeDef(const std::string& param, std::string& range, const char* emptyMaxDefault)
{
    std::pair<std::string, std::string> def;
    const int ret = vapix::GetOneXmlDef(*this, param, kIntDefPath, "min", "max", def);
    if (ret != 0) {
        return ret;
    }
    if (emptyMaxDefault && (def.first.empty() || def.second.empty())) {
        range = emptyMaxDefault;
    } else {
        range = def.first + "-" + def.second;
    }
    return 0;
}

int AXISAPI_V5::GetAudioOutputGainList(std::string& format, std::string& gains)
{
    vapix::DefList defs;
    const int ret = vapix::GetXmlCap(*this, "AudioSource.A0.OutputGain",
                                     "parameterDefinitions/group/group/parameter/type/enum/entry", "value", "", defs);
    if (ret != 0) {
        return ret;
    }
    std::vector<std::string> values;
    for (const auto& d : defs) {
        values.push_back(d.first);
    }
    gains = StrVector2String(values, ",");
    const size_t m = gains.find('m');
    if (m != std::string::npos) {
        gains[m] = 'M';
    }
    format = "PCMU/8000/8/2";
    return 0;
}

void AXISAPI_V5::GetEdgeStorageTrigModes(std::string& modes, std::string& def)
{
    Section& basic = BasicSection();
    modes = "continuous";
    def = "continuous";
    if (basic.count("motion")) {
        modes += ",motion";
        def = "motion";
    }
    if (basic.count("alarm_input")) {
        modes += ",alarm";
    }
    if (basic.count("audio_detect")) {
        modes += ",audio";
    }
    if (basic.count("tampering_detect")) {
        modes += ",tampering";
    }
}
