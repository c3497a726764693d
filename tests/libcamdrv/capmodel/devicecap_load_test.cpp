// Loading a DeviceCap from the fixture catalogs and capability files.
#include <gtest/gtest.h>

#include <filesystem>

#include "cap_fixturepack.h"
#include "capfile/capfilenames.h"
#include "logcapture.h"

namespace {

using captest::FixturePack;
using captest::LoadCamera;
using P = DeviceCapPeer;
using S = StreamCapPeer;

const char* const kOnvifCapFile = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/ONVIF_0_192_0_2_30_80";
const char* const kAutoGenericCapFile =
    "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/Acme_0_192_0_2_20_80_QUMtNjAwQUc=";

const StreamCap& StreamAt(const DeviceCap& cap, size_t i)
{
    auto it = P::m_StmCapList(cap).begin();
    std::advance(it, i);
    return *it;
}

std::string FpsRange(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; ++i) {
        s += (s.empty() ? "" : ",") + std::to_string(i);
    }
    return s;
}

TEST(DeviceCapLoad, CatalogModelFillsEveryKeyFamily)
{
    FixturePack pack;
    int ret = -2;
    const DeviceCap cap = LoadCamera("Acme", "AC-100", "", "", &ret);
    ASSERT_EQ(0, ret);

    // Identity: the catalog's vendor and model stay; the firmware comes from the options.
    EXPECT_EQ("Acme", P::m_strVendor(cap));
    EXPECT_EQ("AC-100", P::m_strModel(cap));
    EXPECT_EQ("", P::m_strFirmware(cap));
    EXPECT_EQ("acmev2", P::m_strApi(cap));
    std::list<KeyValueMap> list;
    int checksum = 0;
    ASSERT_GT(FileGetSectionMapList(captest::kCameraCatalog, "Acme*AC-100", list, checksum), 0);
    EXPECT_EQ(checksum, P::m_CapChecksum(cap));

    // Codecs, audio and quirks.
    EXPECT_EQ("http,rtsp", P::m_strMjpeg(cap));
    EXPECT_EQ("rtsp", P::m_strH264(cap));
    EXPECT_EQ("", P::m_strMpeg4(cap));
    EXPECT_EQ("G711,AAC", P::m_strAudioFormat(cap));
    EXPECT_EQ("G711", P::m_strDefAudioFormat(cap));
    EXPECT_EQ((std::list<std::string>{"PCMU/8000/8/1", "G726/8000/16/1"}), P::m_AudioOutFormats(cap));
    EXPECT_EQ((std::set<std::string>{"no_md5", "old_login", "quirk_three"}), P::m_setApiSpecific(cap));

    // Counts and coded values.
    EXPECT_EQ(2, P::m_DICnt(cap));
    EXPECT_EQ(1, P::m_DOCnt(cap));
    EXPECT_EQ(3, P::m_DIOCnt(cap));
    EXPECT_EQ(16, P::m_PresetCnt(cap));
    EXPECT_EQ(8, P::m_PTZDirection(cap));
    EXPECT_EQ(0, P::m_PTZSpeedMax(cap));
    EXPECT_EQ(0, P::m_MultilensCnt(cap));  // present but empty
    EXPECT_EQ(TV_STD_NTSC, P::m_DefTvStandard(cap));
    EXPECT_EQ(3, P::m_NativeDewarpType(cap));
    EXPECT_TRUE(P::m_blHomeSup(cap));
    EXPECT_EQ("tcp", P::m_strDefRtspProtocol(cap));
    EXPECT_EQ("auto,udp,tcp", P::m_strRtspProtocol(cap));
    EXPECT_EQ("zipstream-low", P::m_strDefCodecOptimization(cap));
    EXPECT_EQ("1-10", P::m_strKeyFrameIntervalRange(cap));
    EXPECT_EQ("1,5,10", P::m_strKeyFrameIntervalList(cap));
    EXPECT_EQ("frame", P::m_strKeyFrameIntervalUnit(cap));
    EXPECT_EQ("1", P::m_strDefChannel(cap));
    EXPECT_EQ("admin", P::m_strDefUserName(cap));
    EXPECT_EQ((KeyValueMap{{"audio_detect_level_range", "0-100"}}), P::m_mapAudioDetRange(cap));
    EXPECT_EQ((KeyValueMap{{"tampering_detect_threshold_range", "1,9"}}), P::m_mapTamperDetRange(cap));
    EXPECT_EQ((KeyValueMap{{"default_field_of_view_h264", "wide"},
                           {"default_field_of_view_h265", "wide"},
                           {"default_field_of_view_mjpeg", "wide"}}),
              P::m_mapDefFov(cap));
    EXPECT_EQ("1", P::m_mapDefRecStm(cap).at("default_rec_stream_h265"));
    EXPECT_EQ("1", P::m_mapDefLiveStm(cap).at("default_live_stream_mjpeg"));

    // ONVIF and camera parameters.
    EXPECT_EQ("http://192.0.2.10/onvif/device_service", P::m_OnvifServiceEnt(cap).strDevice);
    EXPECT_EQ("2", P::m_OnvifVersion(cap).strMajor);
    EXPECT_EQ("", P::m_OnvifVersion(cap).strMinor);
    EXPECT_EQ("-1.0", P::m_PTZSpaceRange(cap).strXMin);
    EXPECT_EQ("", P::m_PTZSpaceRange(cap).strZMax);
    EXPECT_TRUE(P::m_blNtpServerSup(cap));
    EXPECT_FALSE(P::m_blCamParamSup(cap));  // "Yes" is not "yes"
    EXPECT_TRUE(P::m_blVideoMirror(cap));
    EXPECT_EQ(3600, P::m_ForceRestartTime(cap));

    // Device resolutions and frame rates.
    EXPECT_EQ("1920x1080,1280x720,640x480", P::m_mapResolutions(cap).at("resolutions_h265"));
    EXPECT_EQ("640x480", P::m_mapDefResolutions(cap).at("default_resolution_mjpeg"));
    EXPECT_EQ(FpsRange(1, 30), P::m_mapFps(cap).at("fps_h264_1920x1080"));
    EXPECT_EQ(FpsRange(1, 25) + ",60", P::m_mapFps(cap).at("fps_h264_640x480"));
    EXPECT_EQ("15", P::m_mapDefFps(cap).at("default_fps_h264_1280x720"));
    EXPECT_EQ("15", P::m_mapDefFps(cap).at("default_fps_mjpeg_1280x720"));
    EXPECT_EQ(0u, P::m_mapFps(cap).count("fps_independent"));
    EXPECT_EQ("1,2,3,4,5", P::m_strImageQualityList(cap));
    EXPECT_EQ("3", P::m_strDefImageQuality(cap));
    EXPECT_TRUE(P::m_AppList(cap).empty());

    // Feature flags.
    const std::map<int, bool> features = P::m_mapFeatures(cap);
    for (int id : {5, 8, 9, 10, 11, 12, 13, 15, 17, 22, 23}) {
        EXPECT_TRUE(features.at(id)) << id;
    }
    for (int id : {0, 1, 2, 3, 4, 6, 7, 14, 16, 18, 19, 20, 21, 25, 26, 27, 28, 29, 30, 34, 35, 36, 37, 38}) {
        EXPECT_FALSE(features.at(id)) << id;
    }
    EXPECT_EQ(0u, features.count(24));
}

TEST(DeviceCapLoad, StreamSectionsWithSelectorsAndPerCodecMaps)
{
    FixturePack pack;
    const DeviceCap cap = LoadCamera("Acme", "AC-100");
    ASSERT_EQ(3u, P::m_StmCapList(cap).size());

    const StreamCap& s1 = StreamAt(cap, 0);
    EXPECT_FALSE(s1.IsTraditionalStm());
    EXPECT_EQ(TV_STD_NTSC, s1.GetTvStandard());
    EXPECT_EQ(1, s1.GetStmNo());
    EXPECT_EQ("wide", s1.GetFov());
    EXPECT_EQ("", s1.GetChannel());
    EXPECT_EQ("ntsc,stream_1,wide", s1.GetSectionName());
    EXPECT_EQ("1,2,3,4,5", S::m_strImageQuality(s1));  // the section's own value is overridden
    EXPECT_EQ((std::set<int>{MOUNT_TYPE_WALL, MOUNT_TYPE_FLOOR}), s1.GetMountTypeSet());
    EXPECT_EQ(LENS_CAP_CONTINUOUS, S::m_LensTypes(s1)[LENS_AXIS_PAN]);
    EXPECT_EQ(LENS_CAP_STEP, S::m_LensTypes(s1)[LENS_AXIS_TILT]);
    EXPECT_EQ(LENS_CAP_NONE, S::m_LensTypes(s1)[LENS_AXIS_ZOOM]);
    EXPECT_EQ(7, S::m_PTZSpeedMax(s1));
    EXPECT_EQ(8, S::m_PresetCnt(s1));
    EXPECT_EQ("Vivotek", s1.GetFisheyeText());
    EXPECT_EQ("1280x720", S::m_mapDefResolutions(s1).at("default_resolution_h264"));
    EXPECT_EQ(FpsRange(1, 30), S::m_mapFps(s1).at("fps_h264_1280x720"));
    EXPECT_EQ("15", S::m_mapDefFps(s1).at("default_fps_h264_1920x1080"));
    EXPECT_TRUE(S::m_mapBitrateCtrl(s1).empty());

    // A name-only section takes the keys of the next section and keeps its own selectors.
    const StreamCap& s2 = StreamAt(cap, 1);
    EXPECT_EQ(TV_STD_PAL, s2.GetTvStandard());
    EXPECT_EQ(2, s2.GetStmNo());
    EXPECT_EQ("narrow", s2.GetFov());
    EXPECT_EQ("2", s2.GetChannel());
    EXPECT_EQ("quad", s2.GetVideoMode());
    const StreamCap& s3 = StreamAt(cap, 2);
    EXPECT_EQ(3, s3.GetStmNo());
    EXPECT_EQ(TV_STD_NONE, s3.GetTvStandard());
    for (const StreamCap* s : {&s2, &s3}) {
        EXPECT_EQ("640x480,320x240", S::m_mapResolutions(*s).at("resolutions_h264"));
        EXPECT_EQ(FpsRange(1, 480), S::m_mapFps(*s).at("fps_h264_640x480"));  // 0-600 clipped
        EXPECT_EQ("", S::m_mapFps(*s).at("fps_h264_320x240"));                // 500 is out of range
        EXPECT_EQ(0u, S::m_mapDefFps(*s).count("default_fps_h264_320x240"));
        EXPECT_EQ("15", S::m_mapDefFps(*s).at("default_fps_h264_640x480"));
        EXPECT_EQ("4096", S::m_mapDefCbr(*s).at("default_cbr_h264_640x480"));
        EXPECT_EQ((std::list<std::string>{"cbr_list_h264_reso[640x480]_fps[30]"}), S::m_CbrListKeys(*s));
        EXPECT_EQ("512,1024", S::m_mapCbrList(*s).at("cbr_list_h264_reso[640x480]_fps[30]"));
        EXPECT_EQ((std::list<std::string>{"cbr_range_h264_reso[320x240]"}), S::m_CbrRangeKeys(*s));
        EXPECT_EQ((std::list<std::string>{"rule_reso_h264"}), S::m_RuleKeys(*s));
        EXPECT_EQ("vbr,cbr", S::m_mapSmartBitrateCtrl(*s).at("smart_bitrate_control_h264"));
        EXPECT_EQ("vbr", S::m_mapDefSmartBitrateCtrl(*s).at("default_smart_bitrate_control_h264"));
        EXPECT_EQ("5", S::m_mapDefVbrQuality(*s).at("default_vbr_quality_h264"));
        EXPECT_EQ("1,2,3,4,5", S::m_mapVbrQualityList(*s).at("vbr_quality_list_h264"));
    }
}

TEST(DeviceCapLoad, UnknownVendorGetsTheDefaultCameraSection)
{
    FixturePack pack;
    int ret = -2;
    const DeviceCap cap = LoadCamera("Nobody", "X-1", "fw1", "", &ret);
    EXPECT_EQ(0, ret);
    EXPECT_EQ("Nobody", P::m_strVendor(cap));
    EXPECT_EQ("X-1", P::m_strModel(cap));
    EXPECT_EQ("fw1", P::m_strFirmware(cap));
    EXPECT_EQ("http", P::m_strMjpeg(cap));
    EXPECT_EQ("rtsp", P::m_strMpeg4(cap));
    EXPECT_EQ(TV_STD_NONE, P::m_DefTvStandard(cap));
    EXPECT_EQ(-1, P::m_CapChecksum(cap));
    EXPECT_EQ("auto", P::m_strDefRtspProtocol(cap));
    ASSERT_EQ(1u, P::m_StmCapList(cap).size());
    EXPECT_TRUE(StreamAt(cap, 0).IsTraditionalStm());

    // A block that is absent, a catalog that is a folder, a vendor text that walks out of the
    // catalog folder: all give the default section.
    std::filesystem::create_directories(pack.Dir().Under("/var/packages/Ostwatch/target/device_pack/camera_support/Dir.conf"));
    for (const char* vendor : {"Acme", "Dir", "../camera_support/Acme", "../../../../../../etc/passwd"}) {
        const DeviceCap other = LoadCamera(vendor, "AC-999", "", "", &ret);
        EXPECT_EQ(0, ret) << vendor;
        EXPECT_EQ(-1, P::m_CapChecksum(other)) << vendor;
        EXPECT_EQ("http", P::m_strMjpeg(other)) << vendor;
    }
}

TEST(DeviceCapLoad, SpeakersAndIoModules)
{
    FixturePack pack;
    int ret = -2;
    const DeviceCap sp = LoadCamera("Acme", "SP-1", "", "", &ret, DEVICE_TYPE_SPEAKER);
    EXPECT_EQ(0, ret);
    EXPECT_EQ("acmespeaker", P::m_strApi(sp));
    EXPECT_EQ(2u, P::m_AudioOutFormats(sp).size());
    const DeviceCap spDefault = LoadCamera("Acme", "SP-9", "", "", &ret, DEVICE_TYPE_SPEAKER);
    EXPECT_EQ(0, ret);
    EXPECT_EQ("G711", P::m_strDefAudioFormat(spDefault));
    EXPECT_EQ((std::list<std::string>{"PCMU/8000/8/1"}), P::m_AudioOutFormats(spDefault));
    EXPECT_EQ("", P::m_strMjpeg(spDefault));

    const DeviceCap io = LoadCamera("Acme", "IO-8", "", "", &ret, DEVICE_TYPE_IOMODULE);
    EXPECT_EQ(0, ret);
    EXPECT_EQ(8, P::m_DICnt(io));
    EXPECT_EQ(4, P::m_DOCnt(io));
    EXPECT_TRUE(io.IsFeatureSup(5));
    EXPECT_TRUE(io.IsFeatureSup(6));
    EXPECT_TRUE(io.IsFeatureSup(7));
    const DeviceCap ioMissing = LoadCamera("Acme", "IO-9", "", "", &ret, DEVICE_TYPE_IOMODULE);
    EXPECT_EQ(-1, ret);
    EXPECT_EQ("", P::m_strVendor(ioMissing));
    EXPECT_EQ(-1, P::m_CapChecksum(ioMissing));
    EXPECT_TRUE(P::m_mapFeatures(ioMissing).empty());
}

TEST(DeviceCapLoad, CapabilityFileSources)
{
    FixturePack pack;
    int ret = -2;
    // A catalog model ignores the path it is given.
    const DeviceCap catalog = LoadCamera("Acme", "AC-100", "", kOnvifCapFile, &ret);
    EXPECT_EQ("acmev2", P::m_strApi(catalog));

    // A generic model reads its capability file; vendor ONVIF takes the options' model and
    // the file keeps its firmware.
    const DeviceCap onvif = LoadCamera("ONVIF", "NV-1", "9.9", kOnvifCapFile, &ret);
    ASSERT_EQ(0, ret);
    EXPECT_EQ("onvif", P::m_strApi(onvif));
    EXPECT_EQ("NV-1", P::m_strModel(onvif));
    EXPECT_EQ("1.2.3", P::m_strFirmware(onvif));
    EXPECT_EQ("http://192.0.2.30/onvif/media", P::m_OnvifServiceEnt(onvif).strMedia);
    EXPECT_EQ("tns1:VideoSource/MotionAlarm", P::m_strOnvifMDTopic(onvif));
    ASSERT_EQ(3u, P::m_StmCapList(onvif).size());
    EXPECT_TRUE(StreamAt(onvif, 0).IsTraditionalStm());
    EXPECT_EQ(2, StreamAt(onvif, 2).GetStmNo());
    EXPECT_EQ(FpsRange(1, 15), S::m_mapFps(StreamAt(onvif, 2)).at("fps_h264_640x480"));

    // A generic model without a path reads the vendor's catalog (absent here: defaults).
    const DeviceCap noPath = LoadCamera("ONVIF", "NV-1", "", "", &ret);
    EXPECT_EQ(0, ret);
    EXPECT_EQ(-1, P::m_CapChecksum(noPath));

    // Auto-generic: the second pass reads the device's own file when one is named.
    const DeviceCap ag = LoadCamera("Acme", "AC-600AG", "", kAutoGenericCapFile, &ret);
    ASSERT_EQ(0, ret);
    EXPECT_EQ("acmev3", P::m_strApi(ag));
    EXPECT_EQ(64, P::m_PresetCnt(ag));
    EXPECT_EQ("5.1", P::m_strFirmware(ag));
    const DeviceCap agCatalog = LoadCamera("Acme", "AC-600AG", "", "", &ret);
    EXPECT_EQ("acmev2", P::m_strApi(agCatalog));
    EXPECT_EQ(1, P::m_PresetCnt(agCatalog));
    EXPECT_TRUE(agCatalog.IsFeatureSup(37));

    // Integration-supported model: its own file, its own firmware.
    const DeviceCap inte = LoadCamera("Acme", "AC-900*", "x", "", &ret);
    ASSERT_EQ(0, ret);
    EXPECT_EQ("acmev2", P::m_strApi(inte));
    EXPECT_EQ("7.0", P::m_strFirmware(inte));

    // Two headers in a row share the body that follows the second.
    const DeviceCap first = LoadCamera("Acme", "AC-200");
    const DeviceCap second = LoadCamera("Acme", "AC-201");
    EXPECT_EQ("acmev1", P::m_strApi(first));
    EXPECT_EQ(P::m_CapChecksum(second), P::m_CapChecksum(first));
}

TEST(DeviceCapLoad, CrLfCatalogLoadsTheSameCapability)
{
    FixturePack pack;
    const DeviceCap lf = LoadCamera("Acme", "AC-100");
    std::string crlf;
    for (char c : pack.Read(captest::kCameraCatalog)) {
        crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
    }
    pack.Write(captest::kCameraCatalog, crlf);
    const DeviceCap dos = LoadCamera("Acme", "AC-100");
    EXPECT_EQ(P::m_strApi(lf), P::m_strApi(dos));
    EXPECT_EQ(P::m_mapFps(lf), P::m_mapFps(dos));
    EXPECT_EQ(P::m_mapFeatures(lf), P::m_mapFeatures(dos));
    EXPECT_EQ(P::m_setApiSpecific(lf), P::m_setApiSpecific(dos));
    ASSERT_EQ(P::m_StmCapList(lf).size(), P::m_StmCapList(dos).size());
    EXPECT_EQ(StreamAt(lf, 1).GetSectionName(), StreamAt(dos, 1).GetSectionName());
    EXPECT_EQ(S::m_mapFps(StreamAt(lf, 2)), S::m_mapFps(StreamAt(dos, 2)));
}

TEST(DeviceCapLoad, ApplicationsMarkedAgainstTheCatalog)
{
    FixturePack pack;
    const DeviceCap axis = LoadCamera("Acme", "AC-700APP");
    const std::list<KeyValueMap>& apps = P::m_AppList(axis);
    ASSERT_EQ(3u, apps.size());
    std::map<std::string, std::string> supported;
    for (const KeyValueMap& app : apps) {
        supported[app.at("name")] = app.at("supported");
    }
    EXPECT_EQ((std::map<std::string, std::string>{{"VMD4", "yes"}, {"Fence Guard", "yes"}, {"Object Analytics", "no"}}),
              supported);

    const DeviceCap ivs = LoadCamera("Acme", "AC-800IVS");
    ASSERT_EQ(2u, P::m_AppList(ivs).size());
    EXPECT_EQ("yes", P::m_AppList(ivs).front().at("installed"));
    EXPECT_EQ("unknown", P::m_AppList(ivs).back().at("installed"));

    // axisv5 without an application value: no list at all.
    const DeviceCap none(KeyValueMap{{"api", "axisv5"}});
    EXPECT_TRUE(P::m_AppList(none).empty());
    const DeviceCap dyn(KeyValueMap{{"api", "dynacolor"}});
    EXPECT_TRUE(P::m_AppList(dyn).empty());
}

TEST(DeviceCapLoad, ResetCopyAndSectionConstructor)
{
    FixturePack pack;
    DeviceCap cap = LoadCamera("Acme", "AC-100");
    DeviceCap copy;
    copy = cap;
    EXPECT_EQ(P::m_mapFps(cap), P::m_mapFps(copy));
    EXPECT_EQ(P::m_StmCapList(cap).size(), P::m_StmCapList(copy).size());
    copy = copy;
    EXPECT_EQ("acmev2", P::m_strApi(copy));

    cap.Reset();
    const DeviceCap fresh;
    EXPECT_EQ(P::m_strApi(fresh), P::m_strApi(cap));
    EXPECT_TRUE(P::m_StmCapList(cap).empty());
    EXPECT_TRUE(P::m_AudioOutFormats(cap).empty());
    EXPECT_EQ(-1, P::m_CapChecksum(cap));
    EXPECT_EQ(1, P::m_MultilensCnt(cap));
    EXPECT_EQ(TV_STD_NTSC, P::m_DefTvStandard(cap));
    EXPECT_EQ("0.0", P::m_PTZSpaceRange(cap).strYMax);
    EXPECT_EQ("0", P::m_OnvifVersion(cap).strMinor);

    const DeviceCap section(KeyValueMap{{"api", "modeled"}, {"h264", "rtsp"}, {"multilens", "4"}});
    EXPECT_EQ("modeled", P::m_strApi(section));
    EXPECT_EQ("", P::m_strImageQualityList(section));
    EXPECT_EQ(4, P::m_MultilensCnt(section));
    ASSERT_EQ(1u, P::m_StmCapList(section).size());
    EXPECT_TRUE(StreamAt(section, 0).IsTraditionalStm());
    EXPECT_EQ("", S::m_strImageQuality(StreamAt(section, 0)));
    EXPECT_EQ("", P::m_PTZSpaceRange(section).strXMin);  // read, absent: empty
}

TEST(DeviceCapLoad, RemoveStmCapDropsEveryEqualStream)
{
    FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/camera_support/Beta.conf",
               "[Beta*B-1]\n\tapi = b\n{stream_1}\n\tk = 1\n{stream_2}\n\tk = 2\n{stream_1}\n\tk = 3\n");
    DeviceCap cap = LoadCamera("Beta", "B-1");
    ASSERT_EQ(4u, P::m_StmCapList(cap).size());
    cap.RemoveStmCap(StreamAt(cap, 1));
    ASSERT_EQ(2u, P::m_StmCapList(cap).size());
    EXPECT_TRUE(StreamAt(cap, 0).IsTraditionalStm());
    EXPECT_EQ(2, StreamAt(cap, 1).GetStmNo());
}

TEST(DeviceCapLoad, QueriesLeaveTheCapabilityUnchanged)
{
    FixturePack pack;
    const DeviceCap cap = LoadCamera("Acme", "AC-100");
    const size_t features = P::m_mapFeatures(cap).size();
    EXPECT_FALSE(cap.IsFeatureSup(99));
    EXPECT_FALSE(cap.IsFeatureSup(24));
    EXPECT_FALSE(cap.IsFirmwareListed("1.0"));
    EXPECT_EQ(features, P::m_mapFeatures(cap).size());
}

TEST(DeviceCapLoad, VendorModelConstructorLogsAFailedLoad)
{
    FixturePack pack;
    owtest::LogCapture log;
    const DeviceCap ok("Acme", "AC-100", "ignored", "");
    EXPECT_FALSE(log.Contains("Failed to load camera cap.\n"));
    EXPECT_EQ("acmev2", P::m_strApi(ok));
    const DeviceCap bad("Acme", "AC-500BAD", "ignored", "");
    EXPECT_TRUE(log.Contains("Failed to load camera cap.\n"));
    EXPECT_EQ(3, P::m_PresetCnt(bad));
}

TEST(DeviceCapLoad, FisheyeFeatureNeedsAKnownFisheyeStream)
{
    FixturePack pack;
    EXPECT_TRUE(LoadCamera("Acme", "AC-400FE").IsFeatureSup(29));
    EXPECT_FALSE(LoadCamera("Acme", "AC-100").IsFeatureSup(29));  // "Vivotek" is unknown
    const DeviceCap server(KeyValueMap{{"fisheye", "vivotek"}, {"device_type", "video_server"}});
    EXPECT_FALSE(server.IsFeatureSup(29));
    const DeviceCap lenses(KeyValueMap{{"fisheye", "vivotek"}, {"multilens", "2"}});
    EXPECT_FALSE(lenses.IsFeatureSup(29));
    const DeviceCap single(KeyValueMap{{"fisheye", "vivotek"}});
    EXPECT_TRUE(single.IsFeatureSup(29));
}

}  // namespace

namespace {

TEST(DeviceCapHash, TextAndFileDigests)
{
    captest::FixturePack pack;
    const DeviceCap cap;
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", cap.GetHashStr("abc", true));
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", cap.GetHashStr("", true));
    pack.Write("/tmp/hash.txt", "abc");
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", cap.GetHashStr("/tmp/hash.txt", false));
    EXPECT_EQ("", cap.GetHashStr("/tmp/missing.txt", false));
}

}  // namespace

namespace {

// Options that are not texts count as empty, and an empty model name is no model: the load
// fails (it used to answer 0 with the default camera section, so a caller took a capability
// for a model that was never named).
TEST(DeviceCapLoad, OptionsThatAreNotTextsCountAsEmpty)
{
    captest::FixturePack pack;
    DeviceCap cap;
    EXPECT_EQ(-1, cap.Load(DEVICE_TYPE_CAMERA, Json::Value("not an object"), ""));
    EXPECT_EQ("", cap.GetVendor());
    EXPECT_EQ(-1, cap.GetCapChecksum());
    Json::Value options(Json::objectValue);
    options["vendor"] = 7;
    options["model"] = Json::Value(Json::arrayValue);
    options["firmware"] = true;
    EXPECT_EQ(-1, cap.Load(DEVICE_TYPE_CAMERA, options, ""));
    EXPECT_EQ("", cap.GetModel());
    EXPECT_EQ("", cap.GetFirmware());
    EXPECT_EQ(-1, cap.Load(DEVICE_TYPE_IOMODULE, Json::Value(), ""));
}

TEST(DeviceCapLoad, EmptyModelNameFailsForEveryDeviceType)
{
    captest::FixturePack pack;
    struct Row {
        int type;
        const char* vendor;
        const char* model;
        const char* path;
        int ret;
    };
    const Row rows[] = {
        {DEVICE_TYPE_CAMERA, "Acme", "", "", -1},         // a catalog vendor, no model
        {DEVICE_TYPE_CAMERA, "Nobody", "", "", -1},       // no catalog either
        {DEVICE_TYPE_SPEAKER, "Acme", "", "", -1},
        {DEVICE_TYPE_IOMODULE, "Acme", "", "", -1},
        {DEVICE_TYPE_CAMERA, "Nobody", "X-1", "", 0},     // a named model the catalog lacks
        {DEVICE_TYPE_SPEAKER, "Nobody", "S-1", "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + r.vendor + "*" + r.model);
        Json::Value options(Json::objectValue);
        options["vendor"] = r.vendor;
        options["model"] = r.model;
        DeviceCap cap;
        EXPECT_EQ(r.ret, cap.Load(r.type, options, r.path));
    }
}

}  // namespace
