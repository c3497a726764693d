// The BasicSettings section: device-wide members, quirk flags and feature flags.
#include <cstring>
#include <utility>

#include "capfile/caplist.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"
#include "capmodel/fisheye.h"

namespace {

// Splits a key-frame interval value into its unit and text; an empty value keeps both.
void SplitKeyFrameValue(const std::string& value, std::string& unit, std::string& text)
{
    if (value.empty()) {
        return;
    }
    for (const char* word : {"second", "frame"}) {
        const size_t pos = value.find(word);
        if (pos != std::string::npos) {
            unit = word;
            const size_t start = pos + strlen(word) + 1;
            text = start < value.size() ? value.substr(start) : std::string();
            return;
        }
    }
    unit = "frame";
    text = value;
}

}  // namespace

void DeviceCap::ParseBasicSettings(KeyValueMap& section)
{
    static const std::pair<const char*, std::string DeviceCap::*> kTextKeys[] = {
        {"api", &DeviceCap::m_strApi},
        {"vendor", &DeviceCap::m_strVendor},
        {"model", &DeviceCap::m_strModel},
        {"firmware", &DeviceCap::m_strFirmware},
        {"device_type", &DeviceCap::m_strDeviceType},
        {"firmware_version", &DeviceCap::m_strFirmwareVersion},
        {"firmware_list", &DeviceCap::m_strFirmwareList},
        {"information_hint", &DeviceCap::m_strInformationHint},
        {"bypass_setting", &DeviceCap::m_strBypassSetting},
        {"intercom_cap", &DeviceCap::m_strIntercomCap},
        {"network_interface", &DeviceCap::m_strNetworkInterface},
        {"relay", &DeviceCap::m_strRelay},
        {"field_of_view", &DeviceCap::m_strFieldOfView},
        {"video_mode_list", &DeviceCap::m_strVideoModeList},
        {"default_video_mode", &DeviceCap::m_strDefVideoMode},
        {"channel_list", &DeviceCap::m_strChannelList},
        {"default_channel", &DeviceCap::m_strDefChannel},
        {"mjpeg", &DeviceCap::m_strMjpeg},
        {"mpeg4", &DeviceCap::m_strMpeg4},
        {"h264", &DeviceCap::m_strH264},
        {"smart_264", &DeviceCap::m_strSmart264},
        {"h265", &DeviceCap::m_strH265},
        {"smart_265", &DeviceCap::m_strSmart265},
        {"mxpeg", &DeviceCap::m_strMxpeg},
        {"resolution_independent", &DeviceCap::m_strResoIndependent},
        {"fps_independent", &DeviceCap::m_strFpsIndependent},
        {"quality_independent", &DeviceCap::m_strQualityIndependent},
        {"rtsp_keepalive", &DeviceCap::m_strRtspKeepAlive},
        {"default_extra_data_src", &DeviceCap::m_strDefExtraDataSrc},
        {"url_unencoded_chars", &DeviceCap::m_strUrlUnencodedChars},
        {"audio_format", &DeviceCap::m_strAudioFormat},
        {"default_audio_format", &DeviceCap::m_strDefAudioFormat},
        {"multi_channel_audio", &DeviceCap::m_strMultiChannelAudio},
        {"audio_output_gain_list", &DeviceCap::m_strAudioOutGainList},
        {"audio_output_gain_range", &DeviceCap::m_strAudioOutGainRange},
        {"audio_output_gain_unit", &DeviceCap::m_strAudioOutGainUnit},
        {"g726_decode", &DeviceCap::m_strG726Decode},
        {"motion", &DeviceCap::m_strMotion},
        {"motion_mode", &DeviceCap::m_strMotionMode},
        {"motion_param", &DeviceCap::m_strMotionParam},
        {"motion_roi", &DeviceCap::m_strMotionRoi},
        {"motion_roi_channel", &DeviceCap::m_strMotionRoiChannel},
        {"audio_detect", &DeviceCap::m_strAudioDetect},
        {"audio_detect_param", &DeviceCap::m_strAudioDetectParam},
        {"tampering_detect", &DeviceCap::m_strTamperDetect},
        {"tampering_detect_param", &DeviceCap::m_strTamperDetectParam},
        {"pir", &DeviceCap::m_strPir},
        {"pir_depend", &DeviceCap::m_strPirDepend},
        {"pir_detect_param", &DeviceCap::m_strPirDetectParam},
        {"qrcode_detect", &DeviceCap::m_strQrcodeDetect},
        {"qrcode_interval", &DeviceCap::m_strQrcodeInterval},
        {"application", &DeviceCap::m_strApplication},
        {"pan", &DeviceCap::m_strPan},
        {"tilt", &DeviceCap::m_strTilt},
        {"zoom", &DeviceCap::m_strZoom},
        {"focus", &DeviceCap::m_strFocus},
        {"iris", &DeviceCap::m_strIris},
        {"home", &DeviceCap::m_strHome},
        {"ptz_speed_config", &DeviceCap::m_strPTZSpeedConfig},
        {"ptz_control", &DeviceCap::m_strPTZControl},
        {"ptz_config", &DeviceCap::m_strPTZConfig},
        {"preset_speed_range", &DeviceCap::m_strPresetSpeedRange},
        {"preset_prefix", &DeviceCap::m_strPresetPrefix},
        {"zoom_speed_range", &DeviceCap::m_strZoomSpeedRange},
        {"auto_pan", &DeviceCap::m_strAutoPan},
        {"cam_auto_pan_speed_range", &DeviceCap::m_strCamAutoPanSpeedRange},
        {"default_username", &DeviceCap::m_strDefUserName},
        {"default_password", &DeviceCap::m_strDefPassword},
        {"default_port", &DeviceCap::m_strDefPort},
        {"auth_method_list", &DeviceCap::m_strAuthMethodList},
        {"srtp_support", &DeviceCap::m_strSrtpSupport},
        {"defog_level_range", &DeviceCap::m_strDefogLevelRange},
        {"supplement_light_mode", &DeviceCap::m_strSupplementLightMode},
        {"supplement_light_events", &DeviceCap::m_strSupplementLightEvents},
        {"supplement_light_events_duration_range", &DeviceCap::m_strSupplementLightEventsDurationRange},
        {"white_led_intensity_range", &DeviceCap::m_strWhiteLedIntensityRange},
        {"edge_storage_trig_mode", &DeviceCap::m_strEdgeStorageTrigMode},
        {"default_edge_storage_trig_mode", &DeviceCap::m_strDefEdgeStorageTrigMode},
        {"edge_storage_download_type", &DeviceCap::m_strEdgeStorageDownloadType},
        {"edge_storage_clip_len", &DeviceCap::m_strEdgeStorageClipLen},
        {"edge_storage_pre_rec", &DeviceCap::m_strEdgeStoragePreRec},
        {"edge_storage_post_rec", &DeviceCap::m_strEdgeStoragePostRec},
        {"edge_config", &DeviceCap::m_strEdgeConfig},
    };
    static const std::pair<const char*, bool DeviceCap::*> kYesFlags[] = {
        {"tv_standard", &DeviceCap::m_blTvStandard},
        {"single_stream", &DeviceCap::m_blSingleStream},
        {"rtp_tcp_only", &DeviceCap::m_blRtpTcpOnly},
        {"mjpeg_output_force_http", &DeviceCap::m_blMjpegOutputForceHttp},
        {"auto_focus", &DeviceCap::m_blAutoFocus},
        {"abs_ptz", &DeviceCap::m_blAbsPTZ},
        {"object_tracking", &DeviceCap::m_blObjectTracking},
        {"audio_separated", &DeviceCap::m_blAudioSeparated},
        {"https_connection", &DeviceCap::m_blHttpsConnection},
        {"eap", &DeviceCap::m_blEap},
        {"video_360_degree", &DeviceCap::m_blVideo360Degree},
        {"auto_generic", &DeviceCap::m_blAutoGeneric},
        {"generic_conf", &DeviceCap::m_blGenericConf},
        {"dynamic_key_frame", &DeviceCap::m_blDynamicKeyFrame},
        {"dynamic_fps", &DeviceCap::m_blDynamicFps},
    };
    static const std::pair<const char*, int DeviceCap::*> kIntKeys[] = {
        {"multi_streams", &DeviceCap::m_MultiStreams},
        {"audio_denoise_level_max", &DeviceCap::m_AudioDenoiseLevelMax},
        {"ptz_direction", &DeviceCap::m_PTZDirection},
        {"ptz_speed_max", &DeviceCap::m_PTZSpeedMax},
        {"preset", &DeviceCap::m_PresetCnt},
        {"alarm_input", &DeviceCap::m_DICnt},
        {"digital_output", &DeviceCap::m_DOCnt},
        {"digital_io", &DeviceCap::m_DIOCnt},
        {"doorbell", &DeviceCap::m_Doorbell},
        {"activate_time", &DeviceCap::m_ActivateTime},
        {"edge_storage_trig_time_inc", &DeviceCap::m_EdgeStorageTrigTimeInc},
        {"default_edge_storage_clip_len", &DeviceCap::m_DefEdgeStorageClipLen},
        {"default_edge_storage_pre_rec", &DeviceCap::m_DefEdgeStoragePreRec},
        {"default_edge_storage_post_rec", &DeviceCap::m_DefEdgeStoragePostRec},
    };

    for (const auto& key : kTextKeys) {
        this->*key.second = section[key.first];
    }
    for (const auto& key : kYesFlags) {
        this->*key.second = section[key.first] == "yes";
    }
    for (const auto& key : kIntKeys) {
        this->*key.second = CapStr2Int(section[key.first]);
    }
    auto lens = section.find("multilens");
    m_MultilensCnt = lens == section.end() ? 1 : CapStr2Int(lens->second);

    const std::string& defTv = section["default_tv_standard"];
    m_DefTvStandard = (m_blTvStandard && defTv.empty()) ? TV_STD_NTSC
                                                        : static_cast<TV_STD>(TvStandardStr2Type(defTv));
    static const std::pair<const char*, int> kDewarpTypes[] = {
        {"fov", 1}, {"video_channel", 2}, {"channel_fov", 3}, {"videomode_channel", 4}, {"videomode_fov", 5}};
    const std::string& dewarp = section["native_dewarp_support"];
    m_NativeDewarpType = 0;
    for (const auto& type : kDewarpTypes) {
        if (dewarp == type.first) {
            m_NativeDewarpType = type.second;
        }
    }

    m_AudioOutFormats = String2StrList(section["audio_output_format"], ",");
    m_setApiSpecific = String2StrSet(section["api_specific"], " ,");

    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        const std::pair<std::string, KeyValueMap*> perCodec[] = {
            {"default_field_of_view_" + codec, &m_mapDefFov},
            {"default_rec_stream_" + codec, &m_mapDefRecStm},
            {"default_live_stream_" + codec, &m_mapDefLiveStm},
        };
        for (const auto& entry : perCodec) {
            const std::string& value = section[entry.first];
            if (!value.empty()) {
                entry.second->emplace(entry.first, value);
            }
        }
    }

    const std::pair<const char*, KeyValueMap*> kRanges[] = {
        {"audio_detect_level_range", &m_mapAudioDetRange},
        {"tampering_detect_duration_range", &m_mapTamperDetRange},
        {"tampering_detect_threshold_range", &m_mapTamperDetRange},
        {"tampering_detect_sensitivity_range", &m_mapTamperDetRange},
        {"pir_detect_sensitivity_range", &m_mapPirDetRange},
    };
    for (const auto& range : kRanges) {
        const std::string& value = section[range.first];
        if (!value.empty()) {
            (*range.second)[range.first] = value;
        }
    }

    m_blHomeSup = m_strHome == "yes" || CapContains(m_strHome, "edit") || CapContains(m_strHome, "preset");
    m_blApplication = !m_strApplication.empty();
    m_strBitrateCtrlIndependent = section["bitrate_control_independent"];
    if (m_strBitrateCtrlIndependent.empty()) {
        m_strBitrateCtrlIndependent = m_strQualityIndependent;
    }
    m_strRtspProtocol = section["rtsp_protocol"];
    m_strDefRtspProtocol = section["default_rtsp_protocol"];
    if (m_strRtspProtocol.empty() && m_strDefRtspProtocol.empty()) {
        m_strRtspProtocol = "auto,udp,tcp";
        m_strDefRtspProtocol = m_blRtpTcpOnly ? "tcp" : "auto";
    }
    m_strCodecOptimization = section["codec_optimization"];
    m_strDefCodecOptimization = section["default_codec_optimization"];
    if (m_strDefCodecOptimization.empty() && !m_strCodecOptimization.empty()) {
        m_strDefCodecOptimization = m_strCodecOptimization.substr(0, m_strCodecOptimization.find(','));
    }
    SplitKeyFrameValue(section["key_frame_interval_range"], m_strKeyFrameIntervalUnit,
                       m_strKeyFrameIntervalRange);
    SplitKeyFrameValue(section["key_frame_interval_list"], m_strKeyFrameIntervalUnit,
                       m_strKeyFrameIntervalList);

    SetFeatureFlags(section);
}

void DeviceCap::SetFeatureFlags(KeyValueMap& section)
{
    const std::string& liveview = section["extra_liveview_stream"];
    const std::string& io = section["io_configurable"];
    const std::string& external = section["external_function"];
    const std::list<std::string> audioFormats = String2StrList(m_strAudioFormat, " ,");
    bool g726 = false;
    for (const std::string& fmt : audioFormats) {
        g726 = g726 || fmt == "G726";
    }

    std::map<int, bool>& f = m_mapFeatures;
    f[0] = CapContains(liveview, "mobile");
    f[1] = !m_strCamAutoPanSpeedRange.empty();
    f[2] = !m_strPresetSpeedRange.empty();
    f[3] = m_blObjectTracking;
    f[4] = !m_strZoomSpeedRange.empty();
    f[5] = CapContains(io, "di_set_normal");
    f[6] = CapContains(io, "do_set_normal");
    f[7] = CapContains(io, "per_di_detect");
    f[8] = !section["device_entry"].empty();
    f[9] = !m_AudioOutFormats.empty();
    f[10] = !CapContains(m_strEdgeConfig, "no_set_day");
    f[11] = !CapContains(m_strEdgeConfig, "no_set_time");
    f[12] = !CapContains(m_strEdgeConfig, "no_resume_retrieve");
    f[13] = !CapContains(m_strEdgeConfig, "no_schedule_retrieve");
    f[14] = !CapContains(m_strEdgeConfig, "no_format");
    f[15] = !CapContains(m_strEdgeConfig, "no_check_space");
    f[16] = m_blApplication;
    f[17] = CapContains(external, "wiper");
    f[18] = CapContains(external, "led");
    f[19] = CapContains(external, "speed_dry");
    f[20] = CapContains(section["acs_duration"], "yes");
    f[21] = g726 && m_strG726Decode == "little_endian";
    f[22] = !m_strKeyFrameIntervalRange.empty() || !m_strKeyFrameIntervalList.empty();
    f[23] = m_AudioOutFormats.size() >= 2;
    f[25] = m_blHttpsConnection;
    f[26] = CapContains(section["exposure_mode_config"], "configurable_auto");
    f[27] = !m_strQrcodeDetect.empty();
    f[28] = !m_strDefogLevelRange.empty();
    f[30] = !m_strSupplementLightMode.empty();
    f[31] = !m_strSupplementLightEvents.empty();
    f[32] = !m_strSupplementLightEventsDurationRange.empty();
    f[33] = !m_strWhiteLedIntensityRange.empty();
    f[34] = section["exposure_control_gain_range_overlap"] == "yes";
    f[35] = m_blEap;
    f[36] = m_blVideo360Degree;
    f[37] = m_blAutoGeneric;
    f[38] = m_blGenericConf;
    SetFisheyeFeature();
}

bool DeviceCap::HasFisheyeStream() const
{
    for (const StreamCap& stm : m_StmCapList) {
        if (Str2FisheyeType(stm.GetFisheyeText()) != 0) {
            return true;
        }
    }
    return false;
}

void DeviceCap::SetFisheyeFeature()
{
    const bool notFisheyeKind = m_strDeviceType == "video_server" || m_strDeviceType == "intercom" ||
                                m_strDeviceType == "removable_lens" || m_strDeviceType == "thermal";
    m_mapFeatures[29] = !notFisheyeKind && m_MultilensCnt <= 1 && HasFisheyeStream();
}
