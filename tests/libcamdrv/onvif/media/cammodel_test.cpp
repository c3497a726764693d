// The stateful camera model of the test kit (onvifcammodel.h), driven through the pack's own
// device and media clients: what a driver does to a camera (create a profile, attach
// configurations, set an encoder, ask for the stream) changes the model's state as a camera
// would, with either authentication form and every reply form; bad tokens and settings get
// faults and change nothing; the failures a test asks for happen on the call it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/services/onvifdeviceioservice.h"
#include "onvif/services/onvifdeviceservice.h"
#include "onvif/services/onvifptzservice.h"
#include "onvifcammodel.h"
#include "soaptesttransport.h"

using owtest::OnvifCameraModel;
using owtest::OnvifMediaForms;
using owtest::SoapForm;

namespace {

// The model with a client of each service bound to it.
struct ModelRig {
    OnvifCameraModel cam;
    SoapTestTransport transport{cam.Port(), "admin", "secret"};
    OnvifDeviceService dev;
    OnvifMediaService media;
    OnvifMedia2Service media2;

    explicit ModelRig(OnvifMediaForms forms, bool tokenCam = true, SoapForm form = SoapForm::Pretty)
    {
        cam.SetMediaForms(forms);
        cam.SetForm(form);
        cam.Soap().AcceptToken(tokenCam);
        cam.Soap().AcceptDigest(!tokenCam);
        cam.Serve();
        // The one method the camera takes, as a driver knows it from its capability: a fault
        // is then the camera's answer, not a reason to try the other method.
        transport.authMethods = {tokenCam ? "ws_token" : "digest"};
        dev.UpdateServiceParam(SoapTestTransport::Owner(), OnvifCameraModel::kDevicePath, "2", "60");
        media.UpdateServiceParam(SoapTestTransport::Owner(), OnvifCameraModel::kMediaPath, "2", "60");
        media2.UpdateServiceParam(SoapTestTransport::Owner(), OnvifCameraModel::kMedia2Path, "2", "60");
    }
};

// The H264 settings a driver writes.
struct H264 {
    int width, height, quality, fps, bitrate, gov;
};

OVF_MED_VDO_ENC_CONF H264Set(const char* token, const H264& v)
{
    OVF_MED_VDO_ENC_CONF conf;
    conf.Token = token;
    conf.Encoding = "H264";
    conf.Resolution = {std::to_string(v.width), std::to_string(v.height)};
    conf.Quality = std::to_string(v.quality);
    conf.FrameRateLimit = std::to_string(v.fps);
    conf.BitrateLimit = std::to_string(v.bitrate);
    conf.GovLength = std::to_string(v.gov);
    return conf;
}

void ExpectH264(const owtest::OnvifModelEncoder& e, const H264& v)
{
    EXPECT_EQ("H264", e.encoding);
    EXPECT_EQ(v.width, e.resolution.width);
    EXPECT_EQ(v.height, e.resolution.height);
    EXPECT_EQ(v.quality, e.quality);
    EXPECT_EQ(v.fps, e.frameRate);
    EXPECT_EQ(v.bitrate, e.bitrate);
    EXPECT_EQ(v.gov, e.gov);
}

std::string Tokens(const std::list<OVF_MED_PROFILE>& profiles)
{
    std::string out;
    for (const OVF_MED_PROFILE& p : profiles) {
        out += (out.empty() ? "" : " ") + p.Token + ":" + p.VideoEncoderConfiguration.Token;
    }
    return out;
}

using CamParam = std::tuple<bool, SoapForm>;

class ModelMedia1 : public ::testing::TestWithParam<CamParam> {
protected:
    ModelRig rig{OnvifMediaForms::Media1, std::get<0>(GetParam()), std::get<1>(GetParam())};
};

std::string CamName(const ::testing::TestParamInfo<CamParam>& info)
{
    return std::string(std::get<0>(info.param) ? "Token" : "Digest") + owtest::SoapFormName(std::get<1>(info.param));
}

}  // namespace

// A driver's stream set-up, step by step: each change is in the camera's state and in what the
// camera answers next.
TEST_P(ModelMedia1, ProfileAndEncoderChangesReachTheState)
{
    auto& cam = rig.cam;
    auto& media = rig.media;
    std::list<OVF_MED_PROFILE> profiles;
    ASSERT_EQ(0, media.GetProfiles(profiles));
    EXPECT_EQ("Profile_1:VideoEncoder_1 Profile_2:VideoEncoder_2", Tokens(profiles));
    EXPECT_EQ("VideoSourceConfig_1", profiles.front().VideoSourceConfiguration.Token);
    EXPECT_EQ("2", profiles.front().VideoSourceConfiguration.UseCount);

    OVF_MED_PROFILE made;
    ASSERT_EQ(0, media.CreateProfile("KorvProfile", made));
    EXPECT_EQ("Profile_3", made.Token);
    ASSERT_EQ(0, media.AddVideoSourceConfiguration("Profile_3", "VideoSourceConfig_1"));
    ASSERT_EQ(0, media.AddVideoEncoderConfiguration("Profile_3", "VideoEncoder_3"));

    // The set reads the camera's configuration and options, then writes the record over it.
    OVF_MED_VDO_ENC_CONF conf = H264Set("VideoEncoder_3", {1280, 720, 70, 15, 2048, 30});
    ASSERT_EQ(0, media.SetVideoEncoderConfiguration(conf));
    ExpectH264(cam.Encoder("VideoEncoder_3"), {1280, 720, 70, 15, 2048, 30});

    std::list<OVF_MED_VDO_ENC_CONF> confs;
    ASSERT_EQ(0, media.GetVideoEncoderConfigurations(confs));
    ASSERT_EQ(3u, confs.size());
    EXPECT_EQ("1", confs.back().UseCount);
    EXPECT_EQ("H264", confs.back().Encoding);
    EXPECT_EQ("30", confs.back().GovLength);

    OVF_MED_URI uri;
    ASSERT_EQ(0, media.GetStreamUri("Profile_3", 2, uri));
    EXPECT_EQ("rtsp://127.0.0.1:554/live/Profile_3", uri.Uri);
    ASSERT_EQ(0, media.DeleteProfile("Profile_3"));
    EXPECT_EQ(2u, cam.Profiles().size());
    EXPECT_EQ("", cam.Profile("Profile_3").token);
    // Every request was answered by the model, authenticated the camera's way.
    for (const owtest::SoapCall& call : cam.Calls()) {
        EXPECT_EQ(std::get<0>(GetParam()) ? owtest::SoapAuth::Token : owtest::SoapAuth::Digest,
                  call.answered ? call.auth : owtest::SoapAuth::Digest)
            << call.op;
    }
}

INSTANTIATE_TEST_SUITE_P(Cams, ModelMedia1,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(SoapForm::Pretty, SoapForm::Compact,
                                                                                  SoapForm::Prefixed)),
                         CamName);

namespace {

class ModelMedia2 : public ::testing::TestWithParam<CamParam> {
protected:
    ModelRig rig{OnvifMediaForms::Media2, std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

// The same set-up through Media 2: configurations attached and removed by type, the encoder
// set over the camera's own configuration, options and instances of the camera's state.
TEST_P(ModelMedia2, ConfigurationsAndEncoderReachTheState)
{
    auto& cam = rig.cam;
    auto& media2 = rig.media2;
    std::list<OVF_MED_PROFILE> profiles;
    ASSERT_EQ(0, media2.GetProfiles(profiles));
    EXPECT_EQ("Profile_1:VideoEncoder_1 Profile_2:VideoEncoder_2", Tokens(profiles));

    OVF_MED_PROFILE made;
    ASSERT_EQ(0, media2.CreateProfile("KorvProfile", made));
    EXPECT_EQ("Profile_3", made.Token);
    ASSERT_EQ(0, media2.AddConfiguration("VideoSource", "VideoSourceConfig_1", "Profile_3"));
    ASSERT_EQ(0, media2.AddConfiguration("VideoEncoder", "VideoEncoder_3", "Profile_3"));
    ASSERT_EQ(0, media2.AddPTZConfiguration("PTZConfig_1", "Profile_3"));

    std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
    ASSERT_EQ(0, media2.GetVideoEncoderConfigurationOptions("VideoEncoder_3", opts));
    ASSERT_EQ(2u, opts.size());
    EXPECT_EQ("H264", opts.front().Encoding);
    EXPECT_EQ("Baseline Main High", opts.front().ProfilesSupported);
    EXPECT_EQ("1", opts.front().GovLengthRangeMin);
    EXPECT_EQ("150", opts.front().GovLengthRangeMax);
    EXPECT_EQ(3u, opts.front().ResolutionsAvailable.size());

    OVF_MED_VDO_ENC_CONF conf = H264Set("VideoEncoder_3", {1280, 720, 80, 12, 1536, 24});
    conf.Profile = "High";
    conf.ConstantBitRate = "none";
    ASSERT_EQ(0, media2.SetVideoEncoderConfiguration(conf));
    ExpectH264(cam.Encoder("VideoEncoder_3"), {1280, 720, 80, 12, 1536, 24});
    EXPECT_EQ("High", cam.Encoder("VideoEncoder_3").profile);

    OVF_MED_GUAR_NUM_INST inst;
    ASSERT_EQ(0, media2.GetMaxVideoEncoderInstances("VideoSourceConfig_1", inst, false));
    EXPECT_EQ("3", inst.TotalNumber);
    EXPECT_EQ("2", inst.H264);
    EXPECT_EQ("1", inst.JPEG);

    profiles.clear();
    ASSERT_EQ(0, media2.GetProfiles("Profile_3", profiles));
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ("VideoEncoder_3", profiles.front().VideoEncoderConfiguration.Token);
    EXPECT_EQ("24", profiles.front().VideoEncoderConfiguration.GovLength);
    EXPECT_EQ("PTZConfig_1", profiles.front().PTZConfigurationToken);

    OVF_MED_URI uri;
    ASSERT_EQ(0, media2.GetStreamUri("Profile_3", 2, uri));
    EXPECT_EQ("rtsp://127.0.0.1:554/live/Profile_3", uri.Uri);
    // Without its encoder the profile streams nothing.
    ASSERT_EQ(0, media2.RemoveConfiguration("VideoEncoder", "VideoEncoder_3", "Profile_3"));
    EXPECT_EQ("", cam.Profile("Profile_3").videoEncoder);
    EXPECT_EQ(4, media2.GetStreamUri("Profile_3", 2, uri));
    ASSERT_EQ(0, media2.DeleteProfile("Profile_3"));
    EXPECT_EQ(2u, cam.Profiles().size());

    // Source modes: the enabled one is marked; setting another tells whether it restarts.
    auto sources = cam.VideoSources();
    sources[0].modes = {{"Mode_1080p", 25, {1920, 1080}, "H264 JPEG", false}, {"Mode_4K", 15, {3840, 2160}, "H264", true}};
    sources[0].mode = "Mode_1080p";
    cam.SetVideoSources(sources);
    std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>> modes;
    ASSERT_EQ(0, media2.GetVideoSourceModeMap({"VideoSource_1"}, modes));
    ASSERT_EQ(2u, modes["VideoSource_1"].size());
    EXPECT_EQ("true", modes["VideoSource_1"].front().Enabled);
    EXPECT_EQ("false", modes["VideoSource_1"].back().Enabled);
    EXPECT_EQ("3840", modes["VideoSource_1"].back().MaxResolutionWidth);
    std::string reboot;
    ASSERT_EQ(0, media2.SetVideoSourceMode("VideoSource_1", "Mode_4K", reboot));
    EXPECT_EQ("true", reboot);
    EXPECT_EQ("Mode_4K", cam.VideoSources()[0].mode);
    EXPECT_EQ(3840, cam.VideoSources()[0].resolution.width);
}

INSTANTIATE_TEST_SUITE_P(Cams, ModelMedia2,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(SoapForm::Pretty, SoapForm::Compact,
                                                                                  SoapForm::Prefixed)),
                         CamName);

// Each media form offers its services only: in the service list, in the capabilities and on
// the wire; the device information and the RTSP port are the model's.
TEST(CameraModel, ServicesFollowTheForms)
{
    const struct {
        OnvifMediaForms forms;
        bool media1;
        bool media2;
    } rows[] = {
        {OnvifMediaForms::Media1, true, false},
        {OnvifMediaForms::Media2, false, true},
        {OnvifMediaForms::Both, true, true},
    };
    for (const auto& row : rows) {
        ModelRig rig(row.forms);
        SCOPED_TRACE(static_cast<int>(row.forms));
        OVF_DEV_CAP cap;
        ASSERT_EQ(0, rig.dev.GetCapabilities(cap));
        ASSERT_EQ(0, rig.dev.GetMedia2Service(cap));
        EXPECT_EQ(row.media1 ? OnvifCameraModel::kMediaPath : "", cap.strMediaEntry);
        EXPECT_EQ(row.media2 ? OnvifCameraModel::kMedia2Path : "", cap.strMedia2Entry);
        EXPECT_EQ(OnvifCameraModel::kDevicePath, cap.strDeviceEntry);
        EXPECT_EQ(row.media1 ? "8" : "", cap.strMaxProfileCnt);
        std::list<OVF_MED_PROFILE> p1, p2;
        EXPECT_EQ(row.media1, rig.media.GetProfiles(p1) == 0);
        EXPECT_EQ(row.media2, rig.media2.GetProfiles(p2) == 0);
        EXPECT_EQ(row.media1 ? 2u : 0u, p1.size());
        EXPECT_EQ(row.media2 ? 2u : 0u, p2.size());
    }

    ModelRig rig(OnvifMediaForms::Both);
    owtest::OnvifModelDeviceInfo info;
    info.manufacturer = "Maker & Sons";
    info.model = "M<1>";
    rig.cam.SetDeviceInfo(info);
    rig.cam.SetRtspPort(8554);
    OVF_DEV_INFO got;
    ASSERT_EQ(0, rig.dev.GetDeviceInformation(got, 10));
    EXPECT_EQ("Maker & Sons", got.strManufacturer);
    EXPECT_EQ("M<1>", got.strModel);
    std::list<OVF_DEV_NET_PROTOCOL> protocols;
    ASSERT_EQ(0, rig.dev.GetNetworkProtocols(protocols));
    ASSERT_EQ(3u, protocols.size());
    EXPECT_EQ("RTSP", protocols.back().strName);
    EXPECT_EQ(8554, protocols.back().nPort);
    EXPECT_TRUE(protocols.back().blEnabled);

    // The device I/O and PTZ services the capabilities name answer from the same state.
    OVF_DEV_CAP cap;
    ASSERT_EQ(0, rig.dev.GetCapabilities(cap));
    OnvifDeviceIoService io;
    io.UpdateServiceParam(SoapTestTransport::Owner(), cap.strDeviceIoEntry, "2", "60");
    std::list<std::string> sources;
    ASSERT_EQ(0, io.GetVideoSources(sources));
    EXPECT_EQ(std::list<std::string>{"VideoSource_1"}, sources);
    OnvifPtzService ptz;
    ptz.UpdateServiceParam(SoapTestTransport::Owner(), cap.strPtzEntry, "2", "60");
    std::string ptzConf;
    ASSERT_EQ(0, ptz.GetConfigurations(ptzConf));
    EXPECT_EQ("PTZConfig_1", ptzConf);
}

// What a camera refuses, it refuses with a fault and leaves its state as it was: unknown
// tokens, settings outside the options, a fixed profile, one profile too many, an encoder
// beyond the guaranteed instances.
TEST(CameraModel, RefusalsLeaveTheStateAlone)
{
    auto encoderSet = [](OnvifMediaService& m, int width, int fps) {
        OVF_MED_VDO_ENC_CONF conf = H264Set("VideoEncoder_2", {width, 360, 60, fps, 512, 50});
        return m.SetVideoEncoderConfiguration(conf);
    };
    const struct {
        const char* fault;
        std::function<int(ModelRig&)> call;
    } rows[] = {
        {"GetStreamUri ter:NoProfile", [](ModelRig& r) { OVF_MED_URI u; return r.media.GetStreamUri("Nope", 2, u); }},
        {"SetVideoEncoderConfiguration ter:ConfigModify", [&](ModelRig& r) { return encoderSet(r.media, 720, 25); }},
        {"SetVideoEncoderConfiguration ter:ConfigModify", [&](ModelRig& r) { return encoderSet(r.media, 640, 26); }},
        {"AddVideoEncoderConfiguration ter:NoConfig",
         [](ModelRig& r) { return r.media.AddVideoEncoderConfiguration("Profile_2", "Nope"); }},
        {"DeleteProfile ter:DeletionOfFixedProfile", [](ModelRig& r) { return r.media.DeleteProfile("Profile_1"); }},
        {"CreateProfile ter:MaxNVTProfiles", [](ModelRig& r) {
             r.cam.SetMaxProfiles(2);
             OVF_MED_PROFILE p;
             return r.media2.CreateProfile("KorvProfile", p);
         }},
        {"AddConfiguration ter:NoConfig", [](ModelRig& r) { return r.media2.AddConfiguration("Bogus", "X", "Profile_2"); }},
        {"SetVideoEncoderConfiguration ter:ConfigurationConflict", [](ModelRig& r) {
             r.cam.EnforceInstances(true);
             OVF_MED_VDO_ENC_CONF conf = H264Set("VideoEncoder_3", {640, 360, 60, 15, 1024, 30});
             OVF_MED_PROFILE p;
             r.media.CreateProfile("KorvProfile", p);
             r.media.AddVideoSourceConfiguration(p.Token, "VideoSourceConfig_1");
             // The JPEG encoder fits beside the two H264 ones; as H264 it does not.
             const int added = r.media.AddVideoEncoderConfiguration(p.Token, "VideoEncoder_3");
             const int set = r.media.SetVideoEncoderConfiguration(conf);
             r.media.DeleteProfile(p.Token);
             return added == 0 ? set : -1;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fault);
        ModelRig rig(OnvifMediaForms::Both);
        const auto profiles = rig.cam.Profiles();
        const auto encoders = rig.cam.Encoders();
        EXPECT_EQ(4, row.call(rig));
        ASSERT_EQ(profiles.size(), rig.cam.Profiles().size());
        for (size_t i = 0; i < profiles.size(); ++i) {
            EXPECT_EQ(profiles[i].token, rig.cam.Profiles()[i].token);
            EXPECT_EQ(profiles[i].videoEncoder, rig.cam.Profiles()[i].videoEncoder);
        }
        for (size_t i = 0; i < encoders.size(); ++i) {
            EXPECT_EQ(encoders[i].encoding, rig.cam.Encoders()[i].encoding);
            EXPECT_EQ(encoders[i].resolution.width, rig.cam.Encoders()[i].resolution.width);
        }
        // The one fault names what was wrong the way cameras do.
        EXPECT_EQ(std::vector<std::string>{row.fault}, rig.cam.Faults());
    }
}

// A failure asked for hits the named call of the operation only; a cut connection is a
// connection failure of the client.
TEST(CameraModel, FailuresHitTheNamedCall)
{
    ModelRig rig(OnvifMediaForms::Media1);
    rig.cam.FailCall("GetProfiles", OnvifCameraModel::ArgFault("ter:NoProfile"), 2);
    std::list<OVF_MED_PROFILE> list;
    EXPECT_EQ(0, rig.media.GetProfiles(list));
    EXPECT_EQ(4, rig.media.GetProfiles(list));
    EXPECT_EQ(0, rig.media.GetProfiles(list));
    EXPECT_EQ(4u, list.size());

    rig.cam.FailCall("GetStreamUri", OnvifCameraModel::Cut(), 1, 0);
    OVF_MED_URI uri;
    EXPECT_EQ(2, rig.media.GetStreamUri("Profile_1", 2, uri));
    EXPECT_EQ(2, rig.media.GetStreamUri("Profile_1", 2, uri));
    rig.cam.ClearFailures();
    EXPECT_EQ(0, rig.media.GetStreamUri("Profile_1", 2, uri));
    EXPECT_EQ("rtsp://127.0.0.1:554/live/Profile_1", uri.Uri);
}

// Two-way audio: a profile takes the audio decoder configurations the camera calls compatible,
// through either service, and shows the one it took.
TEST(CameraModel, AudioDecodersFollowCompatibility)
{
    for (bool compatible : {true, false}) {
        SCOPED_TRACE(compatible);
        ModelRig rig(OnvifMediaForms::Both);
        rig.cam.SetAudioDecoders({{"AudioDecoderConfig_1", "Decoder", compatible}});
        std::vector<OVF_MED_AUD_DEC_CONF> m1, m2;
        rig.media.GetCompatibleAudioDecoderConfigurations("Profile_1", m1);
        rig.media2.GetCompatibleAudioDecoderConfigurations("Profile_1", m2);
        EXPECT_EQ(compatible ? 1u : 0u, m1.size());
        EXPECT_EQ(compatible ? 1u : 0u, m2.size());
        EXPECT_EQ(compatible ? 0 : 4, rig.media.AddAudioDecoderConfiguration("AudioDecoderConfig_1", "Profile_2"));
        std::list<OVF_MED_PROFILE> profiles;
        ASSERT_EQ(0, rig.media2.GetProfiles("Profile_2", profiles));
        ASSERT_EQ(1u, profiles.size());
        EXPECT_EQ(compatible ? "AudioDecoderConfig_1" : "", profiles.front().AudioDecoderConfiguration.Token);
        if (compatible) {
            ASSERT_EQ(0, rig.media2.RemoveAudioDecoderConfiguration("AudioDecoderConfig_1", "Profile_2"));
            EXPECT_EQ("", rig.cam.Profile("Profile_2").audioDecoder);
        }
    }
}
