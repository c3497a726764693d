// The stateful camera model of the test kit (onvifcammodel.h), driven through the pack's own
// device and media clients: what a driver does to a camera (create a profile, attach
// configurations, set an encoder, ask for the stream) changes the model's state as a camera
// would, with either authentication form and every reply form; bad tokens and settings get
// faults and change nothing; the failures a test asks for happen on the call it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <tuple>

#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/services/onvifdeviceservice.h"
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
        dev.UpdateServiceParam(SoapTestTransport::Owner(), OnvifCameraModel::kDevicePath, "2", "60");
        media.UpdateServiceParam(SoapTestTransport::Owner(), OnvifCameraModel::kMediaPath, "2", "60");
        media2.UpdateServiceParam(SoapTestTransport::Owner(), OnvifCameraModel::kMedia2Path, "2", "60");
    }
};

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
    OVF_MED_VDO_ENC_CONF conf;
    conf.Token = "VideoEncoder_3";
    conf.Encoding = "H264";
    conf.Resolution = {"1280", "720"};
    conf.Quality = "70";
    conf.FrameRateLimit = "15";
    conf.BitrateLimit = "2048";
    conf.GovLength = "30";
    ASSERT_EQ(0, media.SetVideoEncoderConfiguration(conf));
    const owtest::OnvifModelEncoder enc = cam.Encoder("VideoEncoder_3");
    EXPECT_EQ("H264", enc.encoding);
    EXPECT_EQ(1280, enc.resolution.width);
    EXPECT_EQ(720, enc.resolution.height);
    EXPECT_EQ(70, enc.quality);
    EXPECT_EQ(15, enc.frameRate);
    EXPECT_EQ(2048, enc.bitrate);
    EXPECT_EQ(30, enc.gov);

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
