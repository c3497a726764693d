// Capability queries on the edge cases of their rules.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "cap_fixturepack.h"
#include "logcapture.h"

namespace {

using IntList = std::list<int>;
using StrList = std::list<std::string>;
using IntPair = std::pair<int, int>;

DeviceCap Cap(const KeyValueMap& section) { return DeviceCap(section); }

StreamCap Stream(KeyValueMap section)
{
    section.emplace(CAP_SECTION_NAME_KEY, "stream_1");
    StreamCap s;
    s.ParseStreamSection(section, "", "", "");
    return s;
}

TEST(StreamCapQueries, LensMaskAndCommands)
{
    const StreamCap panOnly = Stream({{"pan", "yes"}});
    for (int cmd : {1, 17, 5}) {
        EXPECT_TRUE(panOnly.IsPTZValid(cmd)) << cmd;
    }
    for (int cmd : {9, 25, 33, 34, 35, 0, 45}) {
        EXPECT_FALSE(panOnly.IsPTZValid(cmd)) << cmd;
    }
    EXPECT_EQ(0u, Stream({}).GetPTZCap());
    EXPECT_FALSE(Stream({}).IsPTZValid(2));
    EXPECT_EQ(0u, Stream({{"ptz_speed_max", "0"}}).GetPTZCap());
    EXPECT_EQ(0u, Stream({{"ptz_speed_max", "-1"}}).GetPTZCap());
    const StreamCap zoomSpeed = Stream({{"zoom_speed_range", "1-5"}});
    EXPECT_EQ(0x200u, zoomSpeed.GetPTZCap());
    EXPECT_EQ(IntPair(0, 0), zoomSpeed.GetZoomSpeedRange());
    EXPECT_EQ(0, Stream({{"auto_pan", "OW"}}).GetAutoPanType());
    EXPECT_EQ(3, Stream({{"auto_pan", "cam_once"}}).GetAutoPanType());
    EXPECT_EQ(IntPair(0, 0), Stream({{"cam_auto_pan_speed_range", "1,2,3"}}).GetAutoPanSpeedRange());
    EXPECT_EQ(IntPair(9, 1), Stream({{"cam_auto_pan_speed_range", "9,1"}}).GetAutoPanSpeedRange());
    EXPECT_EQ(4, Stream({{"pan", "yes"}, {"tilt", "yes"}}).GetPTZDirection());
    EXPECT_EQ(3, Stream({{"pan", "yes"}, {"ptz_direction", "3"}}).GetPTZDirection());
    EXPECT_EQ("1280x720", Stream({{"resolutions_h264", "1920x1080,640x480"}, {"resolutions_mjpeg", "640x480,1280x720"}}).GetMaxReso());
    EXPECT_EQ("0x0", Stream({}).GetMaxReso());
    EXPECT_EQ("D1", Stream({{"resolutions_h264", "352x240 D1"}}).GetMaxReso());
}

TEST(StreamCapQueries, PerCodecValues)
{
    const StreamCap s = Stream({{"resolutions_h264", "a,b"}, {"bitrate_control_h264", "vbr, cbr"}, {"default_bitrate_control_h264", " cbr"},
                                {"default_smart_bitrate_control_h264", "smart"}});
    for (int vdoType : {0, 4, 9}) {
        EXPECT_TRUE(s.GetResoList(vdoType).empty());
        EXPECT_EQ("", s.GetDefReso(vdoType));
        EXPECT_EQ(0u, s.GetBitrateCtrlCap(vdoType));
        EXPECT_TRUE(s.GetCbrInfoList(vdoType, false).empty());
        EXPECT_TRUE(s.GetRuleList(vdoType, 0).empty());
    }
    EXPECT_EQ(0x3u, s.GetBitrateCtrlCap(3));
    EXPECT_EQ(0, s.GetDefBitrateCtrl(3));
    EXPECT_EQ(4, s.GetDefSmartBitrateCtrl(3));
    {
        owtest::LogCapture log;
        EXPECT_EQ(0x1u, Stream({{"bitrate_control_h264", "vbr,abr"}}).GetBitrateCtrlCap(3));
        EXPECT_TRUE(log.Contains("Unknown bitrate capability!(3, abr)(bitrate=vbr,abr)\n"));
        EXPECT_EQ(0u, Stream({{"bitrate_control_h264", "VBR"}}).GetBitrateCtrlCap(3));
        EXPECT_EQ(2u, log.Records().size());
    }
    const StreamCap quality = Stream({{"default_image_quality", "2"}, {"bitrate_control_h265", "cbr"}});
    EXPECT_EQ(0x1u, quality.GetBitrateCtrlCap(6));
    EXPECT_EQ(1, quality.GetDefBitrateCtrl(6));
    EXPECT_EQ((StrList{"1", "2", "3", "4", "5"}), quality.GetVbrQualityList(6));
    EXPECT_EQ(0, quality.GetDefAvgBitrate(6, "640x480"));
}

TEST(StreamCapQueries, ConstantAndAverageBitRateRules)
{
    struct Case {
        const char* key;
        const char* value;
        bool list;
        StrList bitrates;
        StrList resos;
        StrList fpses;
    } const cases[] = {
        {"cbr_range_h264", "512-8192", false, {"512", "8192"}, {}, {}},
        {"cbr_range_h264", "4096", false, {"0", "0"}, {}, {}},
        {"cbr_range_h264_reso[1920x1080,1280x720]_fps[1-15]", "1024-4096", false, {"1024", "4096"}, {"1920x1080", "1280x720"}, {"1", "15"}},
        {"cbr_range_h264_reso[640x480]", "cbr_full_range", false, {"1", "500000"}, {"640x480"}, {"1", "480"}},
        {"cbr_range_h264_fps[1-15]", "1-2", false, {"1", "2"}, {}, {}},
        {"cbr_range_h264_reso[640x480", "1-2", false, {"1", "2"}, {"640x480"}, {"1", "480"}},
        {"cbr_list_h264", "512,1024 2048", true, {"512", "1024", "2048"}, {}, {}},
        {"cbr_list_h264", "2048", true, {"2048"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::list<CAM_CAP_CBR_INFO> rules = Stream({{c.key, c.value}}).GetCbrInfoList(3, c.list);
        ASSERT_EQ(1u, rules.size());
        EXPECT_EQ(3, rules.front().vdoType);
        EXPECT_EQ(c.bitrates, rules.front().bitrates);
        EXPECT_EQ(c.resos, rules.front().resos);
        EXPECT_EQ(c.fpses, rules.front().fpses);
    }
    EXPECT_TRUE(Stream({{"cbr_range_h264", ""}}).GetCbrInfoList(3, false).empty());
    EXPECT_TRUE(Stream({{"cbr_range_smart_264", "1-2"}}).GetCbrInfoList(3, false).empty());
    EXPECT_EQ(1u, Stream({{"cbr_range_smart_264", "1-2"}}).GetCbrInfoList(7, false).size());
    EXPECT_EQ((StrList{"3000"}), Stream({{"avg_bitrate_range_h264", "3000"}}).GetAvgBitrateInfoList(3, true).front().bitrates);
    EXPECT_EQ((StrList{"0", "0"}), Stream({{"avg_bitrate_range_h264", "3000"}}).GetAvgBitrateInfoList(3, false).front().bitrates);

    const StreamCap rules = Stream({{"rule_fps_h264_[1920x1080]", "x"}, {"rule_fps_h264_", "short"}, {"rule_cbr_h264_[a]", ""}});
    const std::list<CAM_CAP_RULE_INFO> fps = rules.GetRuleList(3, CAM_CAP_RULE_FPS);
    ASSERT_EQ(2u, fps.size());
    EXPECT_EQ("", fps.front().constraint);  // the key ends right after its prefix
    EXPECT_EQ("1920x1080", fps.back().constraint);
    EXPECT_TRUE(rules.GetRuleList(3, CAM_CAP_RULE_CBR).empty());
    EXPECT_TRUE(rules.GetRuleList(3, 3).empty());
    Json::Value notAnObject(Json::arrayValue);
    rules.GetRuleInfo(notAnObject);
    EXPECT_EQ(7u, notAnObject["ruleFpsInfoList"].size());
}

TEST(DeviceCapQueries, RangesAndDetectionParameters)
{
    struct Range {
        const char* key;
        const char* value;
        IntList expected;
        IntList (DeviceCap::*query)() const;
    } const ranges[] = {
        {"defog_level_range", "1-10", {1, 10}, &DeviceCap::GetDefogLevelRange},
        {"defog_level_range", "0-10", {0, 0}, &DeviceCap::GetDefogLevelRange},
        {"defog_level_range", "10-1", {0, 0}, &DeviceCap::GetDefogLevelRange},
        {"defog_level_range", "5", {0, 0}, &DeviceCap::GetDefogLevelRange},
        {"defog_level_range", "", {0, 0}, &DeviceCap::GetDefogLevelRange},
        {"qrcode_interval", "5-60", {5, 60}, &DeviceCap::GetQRCodeIntervalRange},
        {"qrcode_interval", "4-60", {-1, -1}, &DeviceCap::GetQRCodeIntervalRange},
        {"supplement_light_events_duration_range", "5-300", {5, 300}, &DeviceCap::GetSupplementLightDurationRange},
        {"supplement_light_events_duration_range", "3-300", {-1, -1}, &DeviceCap::GetSupplementLightDurationRange},
        {"white_led_intensity_range", "0-100", {0, 100}, &DeviceCap::GetWhiteLedIntensityRange},
        {"white_led_intensity_range", "100-0", {-1, -1}, &DeviceCap::GetWhiteLedIntensityRange},
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(r.expected, (Cap({{r.key, r.value}}).*r.query)()) << r.key << " " << r.value;
    }
    EXPECT_EQ(IntPair(10, 30), Cap({{"tampering_detect_duration_range", "10-30"}}).GetDetParamRange(3, 6));
    EXPECT_EQ(IntPair(0, 0), Cap({{"tampering_detect_duration_range", "10-30"}}).GetDetParamRange(3, 2));
    EXPECT_EQ(IntPair(0, 0), Cap({{"audio_detect_level_range", "1-50-100"}}).GetDetParamRange(4, 5));
    EXPECT_EQ(IntPair(30, 10), Cap({{"pir_detect_sensitivity_range", "30-10"}}).GetDetParamRange(6, 1));
    EXPECT_FALSE(Cap({{"tv_standard", "Yes"}}).IsTvStandardSup());
    EXPECT_FALSE(Cap({}).IsTvStandardSup());
}

TEST(DeviceCapQueries, PlainRules)
{
    const DeviceCap none = Cap({});
    EXPECT_EQ(0x1bu, none.GetRtspProtocolCap());
    EXPECT_EQ(5, none.GetDefRtspProtocol());
    EXPECT_EQ(2, Cap({{"rtp_tcp_only", "yes"}}).GetDefRtspProtocol());
    EXPECT_EQ(1, Cap({{"rtsp_keepalive", "GET_PARAM"}}).GetRtspKeepAliveType());
    EXPECT_EQ(0, Cap({{"rtsp_keepalive", "none"}}).GetRtspKeepAliveType());
    const DeviceCap codecs = Cap({{"h264", "rtsp"}, {"resolutions_h264", "a"}, {"default_field_of_view_h264", "w"}});
    for (int vdoType : {4, 0, 99}) {
        EXPECT_TRUE(codecs.GetResoList(vdoType).empty());
        EXPECT_EQ("", codecs.GetDefFov(vdoType));
        EXPECT_EQ(0, codecs.GetDefRecStm(vdoType));
        EXPECT_EQ(0, codecs.GetDefLiveStm(vdoType));
        EXPECT_EQ(0u, codecs.GetStreamingCap(vdoType));
        EXPECT_EQ(0, codecs.GetDefStreamingType(vdoType));
    }
    EXPECT_EQ("w", codecs.GetDefFov(3));
    EXPECT_EQ(3, Cap({{"mjpeg", "http"}, {"h265", "rtsp"}, {"h264", "rtsp"}}).GetDefVdoType());
    EXPECT_EQ(1, Cap({{"mjpeg", "http"}, {"h265", "rtsp"}}).GetDefVdoType());
    EXPECT_EQ(0, none.GetDefVdoType());

    struct KeyFrame {
        KeyValueMap section;
        IntList result;
        bool list;
    } const keyFrames[] = {
        {{{"key_frame_interval_range", "frame,0-10"}}, {-1, -1}, false},
        {{{"key_frame_interval_range", "frame,1-400"}}, {1, 400}, false},
        {{{"key_frame_interval_list", "1,2,5"}}, {1, 2, 5}, true},
        {{{"key_frame_interval_range", "frame,9"}, {"key_frame_interval_list", "1,2"}}, {-1, -1}, false},
        {{}, {-1, -1}, false},
    };
    for (const KeyFrame& k : keyFrames) {
        bool blList = !k.list;
        EXPECT_EQ(k.result, Cap(k.section).GetKeyFrameIntervalCap(blList));
        EXPECT_EQ(k.list, blList);
    }
    EXPECT_EQ(IntPair(0, 0), Cap({{"cam_auto_pan_speed_range", "1,2,3"}}).GetAutoPanSpeedRange());
    EXPECT_EQ(IntPair(1, 8), Cap({{"cam_auto_pan_speed_range", "1 8"}}).GetAutoPanSpeedRange());
    const DeviceCap snapshot = Cap({{"bypass_setting", "snapshot"}});
    EXPECT_TRUE(snapshot.IsSettingApplicable());
    EXPECT_TRUE(snapshot.IsBypassSetting());
    EXPECT_FALSE(Cap({{"bypass_setting", "yes"}}).IsSettingApplicable());
    for (int id : {24, -1, 39, 1000}) {
        EXPECT_FALSE(none.IsFeatureSup(id)) << id;
    }
    EXPECT_EQ("x Original View y", Cap({{"native_dewarp_support", "channel_fov"}}).GetNativeDewarpView("x Original View y", "f"));
    EXPECT_EQ("f", Cap({{"native_dewarp_support", "videomode_fov"}}).GetNativeDewarpView("c", "f"));
    EXPECT_EQ("", none.GetNativeDewarpView("c", "f"));
    EXPECT_TRUE(Cap({{"h264", "rtsp"}, {"edge_config", ""}}).GetEdgeStorageVdoTypeList().empty());
    EXPECT_EQ(2, Cap({{"digital_io", "2"}, {"alarm_input", "5"}}).GetDICnt());
    EXPECT_EQ(5, Cap({{"digital_io", "x"}, {"alarm_input", "5"}}).GetDICnt());
    EXPECT_EQ((IntList{1, 2, 3, 7}), Cap({{"relay", "1-3,7"}}).GetRelayList());

    EXPECT_EQ(0x1Fu, Cap({{"device_type", "intercom"}, {"intercom_cap", "rex"}, {"doorbell", "1"}, {"relay", "1"}, {"acs_duration", "yes"}})
                         .GetIntercomCap());
    EXPECT_EQ(0x2u, Cap({{"device_type", "intercom"}, {"alarm_input", "1"}}).GetIntercomCap());
    EXPECT_EQ(0u, Cap({{"intercom_cap", "rex"}}).GetIntercomCap());
}

TEST(DeviceCapQueries, QuirkFlagsAndDetection)
{
    const DeviceCap q = Cap({{"api_specific", "AO_FRAME_SIZE:320 KEY:x,EMPTY: TWO::3 DUP:2,DUP:1"}});
    int a = -1, b = -1;
    EXPECT_FALSE(q.IsApiSpecified("AO_FRAME_SIZE"));
    EXPECT_TRUE(q.GetApiSpecifiedVal("AO_FRAME_SIZE", a));
    EXPECT_EQ(320, a);
    EXPECT_FALSE(q.GetApiSpecifiedVals("AO_FRAME_SIZE", a, b));
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    EXPECT_TRUE(q.GetApiSpecifiedVal("KEY", a));
    EXPECT_EQ(0, a);
    EXPECT_TRUE(q.GetApiSpecifiedVal("EMPTY", a));
    EXPECT_TRUE(q.GetApiSpecifiedVals("TWO", a, b));
    EXPECT_EQ(0, a);
    EXPECT_EQ(3, b);
    EXPECT_TRUE(q.GetApiSpecifiedVal("DUP", a));
    EXPECT_EQ(1, a);  // the entries are visited in sorted order
    EXPECT_FALSE(Cap({{"api_specific", "onvif_do"}}).IsOnvifDOSup());
    EXPECT_TRUE(Cap({{"api_specific", "ONVIF_DO"}}).IsOnvifDOSup());
    EXPECT_FALSE(Cap({{"api", "ONVIF"}}).IsOnvifDOSup());
    EXPECT_TRUE(Cap({{"api", "imou"}}).IsOnvifDOSup());

    const DeviceCap m = Cap({{"motion", "h264,smart_264"}, {"qrcode_detect", "h264"}, {"motion_mode", "pir,keep,bogus"}});
    EXPECT_EQ(0x4u, m.GetDetCap(1));
    EXPECT_TRUE(m.IsDetCapSup(1, 7));
    EXPECT_FALSE(m.IsDetCapSup(1, 1));
    EXPECT_FALSE(m.IsDetCapSup(1, 4));
    EXPECT_EQ(0u, m.GetDetCap(2));
    EXPECT_TRUE(m.GetDetParamList(9).empty());
    EXPECT_EQ((IntList{16, 0}), m.GetDetModeList(1));
    EXPECT_TRUE(m.GetDetModeList(6).empty());
    EXPECT_EQ((IntList{0, 1}), Cap({}).GetDetModeList(1));
    EXPECT_EQ((IntList{6, 3, 3}), Cap({{"tampering_detect_param", "duration,threshold,x,threshold"}}).GetDetParamList(3));
    EXPECT_FALSE(Cap({{"pir_depend", "independent"}}).IsDetDependMotion(6));
    EXPECT_FALSE(Cap({{"pir_depend", "depend_motion"}}).IsDetDependMotion(1));

    struct Roi {
        const char* value;
        std::map<int, int> info;
    } const rois[] = {
        {"array,22", {{1, 2}}},
        {"array,x15", {{1, 2}}},
        {"circle,3", {{1, 0}}},
        {"", {{1, 0}}},
        {"rectangle,4", {{1, 1}, {2, 4}}},
        {"polygon,7,3,9", {{1, 3}, {5, 7}, {2, 3}}},
    };
    for (const Roi& r : rois) {
        EXPECT_EQ(r.info, Cap({{"motion_roi", r.value}}).GetMotionRoiInfo()) << r.value;
    }
    EXPECT_EQ((std::list<IntList>{{1, 3}, {4, 4}}),
              Cap({{"exposure_control_gain_range_illegal_pair", "1:3,5:2,7,4:4,1:2:3"}}).GetExposureGainIllegalPairs());
}

TEST(DeviceCapQueries, AudioOutputAndItemData)
{
    const DeviceCap two = Cap({{"audio_output_format", "PCMU/8000/8/1,PCM-LE/16000/16/1"}});
    const CAM_CAP_AUDIO_OUT_FORMAT le = two.GetAudioOutCap(0);
    EXPECT_EQ("PCM-LE", le.strFormat);
    EXPECT_EQ(16000, le.nSampleRate);
    EXPECT_EQ(16, le.nBitsPerSample);
    EXPECT_EQ(1, le.nChannels);
    EXPECT_EQ("pcm_s16le", le.strEncoder);
    EXPECT_EQ("wav", le.strContainer);
    EXPECT_EQ("s16", le.strSampleFmt);
    const CAM_CAP_AUDIO_OUT_FORMAT mu = two.GetAudioOutCap(2);
    EXPECT_EQ("PCMU", mu.strFormat);
    EXPECT_EQ("pcm_mulaw", mu.strEncoder);
    const CAM_CAP_AUDIO_OUT_FORMAT mp3 = Cap({{"audio_output_format", "MP3/44100/16/2"}}).GetAudioOutCap(3);
    EXPECT_EQ("libmp3lame", mp3.strEncoder);
    EXPECT_EQ("mp3", mp3.strContainer);
    EXPECT_EQ("s16p", mp3.strSampleFmt);

    owtest::LogCapture log;
    const CAM_CAP_AUDIO_OUT_FORMAT bad = Cap({{"audio_output_format", "G726/32"}}).GetAudioOutCap(0);
    EXPECT_TRUE(log.Contains("Audio out format error.[G726/32]\n"));
    EXPECT_EQ("", bad.strFormat);
    EXPECT_EQ(0, bad.nSampleRate);
    EXPECT_EQ("pcm_mulaw", bad.strEncoder);
    EXPECT_EQ("", bad.strContainer);
    log.Clear();
    EXPECT_EQ("pcm_mulaw", Cap({}).GetAudioOutCap(0).strEncoder);
    EXPECT_TRUE(log.Contains("No audio out cap.\n"));

    EXPECT_EQ(1, Cap({{"audio_format", "G726"}, {"g726_decode", "little_endian"}}).IsG726LittleEndian());
    EXPECT_EQ(0, Cap({{"audio_format", "G726"}}).IsG726LittleEndian());
    EXPECT_EQ(-1, Cap({{"audio_format", "G711"}, {"g726_decode", "little_endian"}}).IsG726LittleEndian());
    EXPECT_EQ(0x21u, Cap({{"audio_format", "PCM same_as_cam,pcm"}}).GetAudioFormatCap());
    EXPECT_EQ(6, Cap({{"default_audio_format", "same_as_cam"}}).GetDefAudioFormat());

    const CamCapItemData unitOnly = Cap({{"audio_output_gain_unit", "dB"}}).GetItemData(0);
    EXPECT_EQ(0, unitOnly.nType);
    EXPECT_EQ((std::vector<std::string>{"unit"}), unitOnly.jsonExtra.getMemberNames());
    const CamCapItemData list = Cap({{"audio_output_gain_list", "1 2,3"}, {"audio_output_gain_range", "0,9"}}).GetItemData(0);
    EXPECT_EQ(1, list.nType);
    EXPECT_EQ((StrList{"1", "2", "3"}), list.listItems);
    EXPECT_EQ(2, Cap({{"default_tv_standard", "pal"}}).GetItemData(1).jsonExtra["defTvStd"].asInt());
    log.Clear();
    const CamCapItemData invalid = Cap({}).GetItemData(2);
    EXPECT_TRUE(invalid.jsonExtra.isNull());
    EXPECT_TRUE(log.Contains("Invalid key\n"));
}

TEST(DeviceCapQueries, LensCategoryAndStreamLookup)
{
    const DeviceCap pan = Cap({{"pan", "continuous"}});
    EXPECT_EQ(0x1u, pan.GetPTZCap());
    EXPECT_EQ(0x1u, pan.GetContinuousLensCap());
    EXPECT_EQ(2, pan.GetPTZDirection());
    EXPECT_EQ(CAM_CATEGORY_PTZ, pan.GetCamType());
    EXPECT_EQ(CAM_CATEGORY_CAMERA, Cap({{"focus", "yes"}, {"iris", "yes"}}).GetCamType());
    EXPECT_EQ(CAM_CATEGORY_THERMAL, Cap({{"device_type", "thermal"}, {"pan", "yes"}}).GetCamType());
    EXPECT_EQ(CAM_CATEGORY_MULTILENS, Cap({{"device_type", "thermal"}, {"pan", "yes"}, {"multilens", "2"}}).GetCamType());
    EXPECT_EQ(CAM_CATEGORY_PHONE, Cap({{"api", "zelvo"}}).GetCamType());
    EXPECT_EQ(CAM_CATEGORY_FISHEYE, Cap({{"fisheye", "axis"}, {"pan", "yes"}}).GetCamType());
    EXPECT_EQ(0x800u, Cap({{"ptz_control", "zoom_step_min:1,zoom_step_max:10"}}).GetPTZCap());
    EXPECT_EQ(0u, Cap({{"ptz_control", "zoom_step_min:5,zoom_step_max:5"}}).GetPTZCap());
    EXPECT_EQ(0u, Cap({{"ptz_control", "zoom_step_max:10"}}).GetPTZCap());
    EXPECT_EQ(6, Cap({{"home", "preset,edit"}}).GetHomeType());
    EXPECT_EQ(1, Cap({{"home", "yes"}}).GetHomeType());


    captest::FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/camera_support/Beta.conf",
               "[Beta*B-3]\n\tchannel_list = 1,2\n\tvideo_mode_list = quad\n"
               "{stream_1,2}\n\tmount_type = ceiling\n{stream_1}\n\tk = 1\n{stream_2,quad}\n\tk = 2\n");
    const DeviceCap cap = captest::LoadCamera("Beta", "B-3");
    ASSERT_EQ(4u, cap.GetStmCapList().size());
    const StreamCap* any = cap.GetStmCap(0, "", 1, "", 0, "");
    ASSERT_NE(nullptr, any);
    EXPECT_EQ("2", any->GetChannel());
    const StreamCap* ch1 = cap.GetStmCap(0, "", 1, "1", 0, "");
    ASSERT_NE(nullptr, ch1);
    EXPECT_EQ("stream_1", ch1->GetSectionName());
    const StreamCap* wall = cap.GetStmCap(0, "", 1, "", 1, "");
    ASSERT_NE(nullptr, wall);
    EXPECT_EQ("stream_1", wall->GetSectionName());
    EXPECT_EQ(nullptr, cap.GetStmCap(0, "", 2, "", 0, "single"));
    EXPECT_NE(nullptr, cap.GetStmCap(0, "", 2, "", 0, "quad"));
    EXPECT_EQ(nullptr, cap.GetStmCap(1, "", 1, "", 0, ""));
    std::map<std::string, std::string> empty;
    EXPECT_EQ(static_cast<DPObjectBase*>(cap.GetStmCapList().front()), cap.GetStmCapByMap(empty));  // the traditional one
}

TEST(DeviceCapQueries, SectionListRewrites)
{
    auto sections = [](std::initializer_list<KeyValueMap> l) { return std::list<KeyValueMap>(l); };
    std::list<KeyValueMap> onlyMjpeg = sections({{{CAP_SECTION_NAME_KEY, "BasicSettings"}, {"mjpeg", "http"}}, {{"x", "1"}}});
    const std::list<KeyValueMap> before = onlyMjpeg;
    RemoveMjpegFromCapList(onlyMjpeg);
    EXPECT_EQ(before, onlyMjpeg);

    owtest::LogCapture log;
    std::list<KeyValueMap> list = sections({
        {{CAP_SECTION_NAME_KEY, "stream_1"}, {"resolutions_mjpeg", "640x480"}, {"fps_mjpeg_640x480", "1-30"}},
        {{CAP_SECTION_NAME_KEY, "BasicSettings"}, {"mjpeg", "http"}, {"h264", "rtsp"}, {"multi_streams", "3"},
         {"motion", "mjpeg,h264"}, {"audio_detect", "mjpeg"}},
        {{CAP_SECTION_NAME_KEY, "stream_2"}, {"fps_[mjpeg,h264,h265]_1920x1080", "1"}, {"fps_[mjpeg,h264]_1280x720", "2"},
         {"fps_[mjpeg]_640x480", "3"}, {"fps_[h264,h265]_320x240", "4"}, {"default_resolution_mjpeg", "x"}},
        {{CAP_SECTION_NAME_KEY, "BasicSettings"}, {"mjpeg", "http"}, {"h264", "rtsp"}, {"multi_streams", "3"},
         {"motion", "mjpeg,h264"}, {"audio_detect", "mjpeg"}},
    });
    RemoveMjpegFromCapList(list);
    ASSERT_EQ(2u, list.size());
    // The second BasicSettings replaced the first, after stream_1 had been dropped.
    EXPECT_EQ((KeyValueMap{{CAP_SECTION_NAME_KEY, "BasicSettings"}, {"h264", "rtsp"}, {"multi_streams", "3"}, {"motion", "h264"}}),
              list.front());
    EXPECT_EQ((KeyValueMap{{CAP_SECTION_NAME_KEY, "stream_2"}, {"fps_[h264,h265]_1920x1080", "1"}, {"fps_h264_1280x720", "2"},
                           {"fps_[h264,h265]_320x240", "4"}}),
              list.back());
    EXPECT_TRUE(log.Contains("removed strKey: default_resolution_mjpeg strVal:x\n"));
    EXPECT_TRUE(log.Contains("strKey: motion strVal:mjpeg,h264\n"));

    for (const char* count : {"3", "1"}) {
        std::list<KeyValueMap> lower = sections({{{CAP_SECTION_NAME_KEY, "BasicSettings"}, {"h264", "rtsp"}, {"multi_streams", count}},
                                                 {{CAP_SECTION_NAME_KEY, "s"}, {"resolutions_mjpeg", "a"}},
                                                 {{CAP_SECTION_NAME_KEY, "t"}, {"resolutions_h264", "a"}}});
        RemoveMjpegFromCapList(lower);
        ASSERT_EQ(2u, lower.size());
        EXPECT_EQ(std::string(count) == "3" ? "2" : "1", lower.front().at("multi_streams"));
        EXPECT_EQ("t", lower.back().at(CAP_SECTION_NAME_KEY));
    }

    std::list<KeyValueMap> noBasic = sections({{{CAP_SECTION_NAME_KEY, "stream_1"}, {"a", "1"}}});
    AppendGenericConf(noBasic);
    EXPECT_EQ("yes", noBasic.front().at("generic_conf"));
    std::list<KeyValueMap> emptyList;
    AppendGenericConf(emptyList);
    RemoveMjpegFromCapList(emptyList);
    EXPECT_TRUE(emptyList.empty());

    EXPECT_EQ((std::map<std::string, int>{{"enc1", 3}, {"enc2", 2}}),
              Cap({{"onvif_stream_encoders", "enc1,enc2,enc1"}}).GetOnvifStmEncoderMap());
    DeviceCap added = Cap({});
    added.AddApiSpecified("RUNTIME");
    EXPECT_TRUE(added.IsApiSpecified("RUNTIME"));
}

TEST(DeviceCapQueries, FisheyeSettingsByAspectRatio)
{
    captest::FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/camera_support/fisheye.conf",
               "[ratios]\n{4:3}\n\tk = four\n{16:9}\n\tk = sixteen\n{BasicSettings}\n\tk = basic\n"
               "[basicfirst]\n{BasicSettings}\n\tk = basic\n{16:9}\n\tk = sixteen\n"
               "[square]\n{4:3}\n\tk = four\n{1:1}\n\tk = one\n"
               "[zero]\n{4:3}\n\tk = four\n{16:0}\n\tk = any\n");
    const DeviceCap ratios = Cap({{"fisheye", "ratios"}});
    EXPECT_EQ("sixteen", ratios.GetFisheyeConf("1080P").at("k"));
    EXPECT_EQ(0u, ratios.GetFisheyeConf("1080P").count(CAP_SECTION_NAME_KEY));
    EXPECT_EQ("four", ratios.GetFisheyeConf("640x480").at("k"));
    EXPECT_EQ("basic", ratios.GetFisheyeConf("1920x0").at("k"));
    EXPECT_EQ("basic", ratios.GetFisheyeConf("").at("k"));  // -1 by -1: ratio 1.00
    EXPECT_EQ("sixteen", Cap({{"fisheye", "basicfirst"}}).GetFisheyeConf("1080P").count("k") ? "sixteen" : "");
    EXPECT_EQ("basic", Cap({{"fisheye", "basicfirst"}}).GetFisheyeConf("1080P").at("k"));
    EXPECT_EQ("one", Cap({{"fisheye", "square"}}).GetFisheyeConf("").at("k"));
    EXPECT_EQ("any", Cap({{"fisheye", "zero"}}).GetFisheyeConf("1080P").at("k"));
    EXPECT_TRUE(Cap({{"fisheye", "none"}}).GetFisheyeConf("1080P").empty());
    EXPECT_TRUE(Cap({}).GetFisheyeConf("1080P").empty());
    const DeviceCap checked = ratios;
    ratios.GetFisheyeConf("1080P");
    EXPECT_EQ(checked.GetCapChecksum(), ratios.GetCapChecksum());  // a query leaves the checksum alone
}

TEST(DeviceCapQueries, ConcurrentQueriesSeeOneUnchangedCapability)
{
    captest::FixturePack pack;
    const DeviceCap cap = captest::LoadCamera("Acme", "AC-Q");
    auto snapshot = [&cap]() {
        std::ostringstream s;
        bool blList = false;
        s << cap.GetPTZDirection() << cap.GetCamType() << cap.GetPTZCap() << cap.GetIntercomCap()
          << cap.GetKeyFrameIntervalCap(blList).size() << cap.GetAudioOutCap(0).strEncoder << cap.GetFisheyeType()
          << cap.GetDetCap(1) << cap.GetEdgeStorageVdoTypeList().size() << cap.GetStmCapList().size()
          << cap.GetFisheyeConf("1080P").size() << cap.GetCapChecksum();
        for (DPObjectBase* o : cap.GetStmCapList()) {
            const StreamCap* stm = static_cast<StreamCap*>(o);
            s << stm->GetPTZDirection() << stm->GetMaxReso() << stm->GetCbrInfoList(3, false).size();
        }
        return s.str();
    };
    const std::string expected = snapshot();
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            for (int n = 0; n < 50; ++n) {
                mismatches[i] += snapshot() != expected;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), mismatches);
    EXPECT_EQ(expected, snapshot());
}

}  // namespace

namespace {

TEST(DeviceCapQueries, TextFormsForTheCapabilityTable)
{
    EXPECT_EQ("mjpeg,mxpeg,h264,smart_265", Cap({{"smart_265", "rtsp"}, {"h264", "rtsp"}, {"mxpeg", "http"}, {"mjpeg", "http"}}).GetVdoTypeText());
    EXPECT_EQ("", Cap({}).GetVdoTypeText());
    EXPECT_EQ("-", GenDetCapCell("", ""));
    EXPECT_EQ("-(level)", GenDetCapCell("", "level"));
    EXPECT_EQ("yes(sensitivity)", GenDetCapCell("h264", "sensitivity"));
    const StreamCap s = Stream({{"fps_h264_1x1", "1-25"}, {"fps_h265_1x1", "5,30,10"}, {"pan", "yes"}, {"abs_ptz", "yes"},
                                {"ptz_speed_max", "7"}, {"zoom_speed_range", "1-5"}});
    EXPECT_EQ("25", s.GetMaxFps());  // the last entry of each list counts
    EXPECT_EQ("0", Stream({}).GetMaxFps());
    EXPECT_EQ("pan,abs ptz,ptz speed: 7,zoom speed: 1-5", s.GetPTZCapText());
    EXPECT_EQ("", Stream({}).GetPTZCapText());
}

}  // namespace
