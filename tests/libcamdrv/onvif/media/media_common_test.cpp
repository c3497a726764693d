// What the Media and Media 2 clients do alike, run on both against their own fake camera:
// refused and faulted requests pass the SOAP core's result on, wrong credentials give 3 and
// never show the password, and the encoder sets fail before anything is set.
#include <gtest/gtest.h>

#include <type_traits>

#include "logcapture.h"
#include "media_testrig.h"

using namespace mediatest;

namespace {

// Per client: where its encoder sets read their template, and what a set answers for a
// template reply that holds no configuration.
template <typename Client>
struct SetOf;

template <>
struct SetOf<OnvifMediaService> {
    // The configuration of the token, else the profiles.
    static constexpr const char* kVideoTemplate = "GetVideoEncoderConfiguration";
    static constexpr const char* kVideoFallback = "GetProfiles";
    static constexpr const char* kAudioTemplate = "GetProfiles";
    static constexpr int kAudioWithoutTemplate = 5;
};

template <>
struct SetOf<OnvifMedia2Service> {
    static constexpr const char* kVideoTemplate = "GetVideoEncoderConfigurations";
    static constexpr const char* kVideoFallback = nullptr;
    static constexpr const char* kAudioTemplate = "GetAudioEncoderConfigurations";
    static constexpr int kAudioWithoutTemplate = 1;
};

struct ClientName {
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same<T, OnvifMediaService>::value ? "Media" : "Media2";
    }
};

using Clients = ::testing::Types<OnvifMediaService, OnvifMedia2Service>;

template <typename Client>
class MediaCommon : public ::testing::Test {
protected:
    MediaCommon() { rig.TokenOnly(); }
    Rig<Client> rig;
};

TYPED_TEST_SUITE(MediaCommon, Clients, ClientName);

OVF_MED_AUD_ENC_CONF AudioRecord()
{
    OVF_MED_AUD_ENC_CONF conf;
    conf.Token = "AudioEncoderToken_1";
    conf.Encoding = "G711";
    conf.Bitrate = "64";
    conf.SampleRate = "16";
    return conf;
}

}  // namespace

TYPED_TEST(MediaCommon, FaultsAndRefusals)
{
    auto& rig = this->rig;
    rig.cam.Answer("GetProfiles", "fault-ActionNotSupported.xml", 500);
    std::list<OVF_MED_PROFILE> list;
    EXPECT_EQ(4, rig.client.GetProfiles(list));
    EXPECT_TRUE(list.empty());
    // A create answered with a fault is not sent again with the other method.
    rig.cam.Answer("CreateProfile", "fault-InvalidArgVal.xml", 400);
    OVF_MED_PROFILE p;
    EXPECT_EQ(4, rig.client.CreateProfile("x", p));
    EXPECT_EQ(1u, rig.cam.Answered("CreateProfile").size());
    OVF_MED_SERV_CAP cap;
    EXPECT_EQ(4, rig.client.GetServiceCapabilites(cap));  // not an answered operation
    EXPECT_EQ("", cap.MaximumNumberOfProfiles);

    // Wrong credentials, both methods: 3, and the password is never logged.
    const char* path = ServiceOf<TypeParam>::kPath;
    owtest::SoapDevice other("admin", "other");
    other.Serve(path);
    SoapTestTransport transport(other.Port(), "admin", "secret");
    TypeParam client;
    client.UpdateServiceParam(SoapTestTransport::Owner(), path, "2", "60");
    owtest::LogCapture log;
    OVF_MED_URI uri;
    EXPECT_EQ(3, client.GetStreamUri("Profile_1", 1, uri));
    EXPECT_EQ(3, client.GetSnapshotUri("Profile_1", uri));
    EXPECT_EQ("", uri.Uri);
    EXPECT_FALSE(log.Contains("secret"));
}

TYPED_TEST(MediaCommon, VideoEncoderSetFailsBeforeSetting)
{
    using Set = SetOf<TypeParam>;
    auto& rig = this->rig;
    rig.Serve("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    OVF_MED_VDO_ENC_CONF conf = H264Record();
    // A template reply without the configuration: 5, no other template asked, nothing set.
    rig.ServeEmpty(Set::kVideoTemplate);
    EXPECT_EQ(5, rig.client.SetVideoEncoderConfiguration(conf));
    EXPECT_TRUE(rig.cam.Answered("GetProfiles").empty());
    EXPECT_TRUE(rig.cam.Answered("SetVideoEncoderConfiguration").empty());
    // Every template refused: the refusal's result.
    rig.cam.Answer(Set::kVideoTemplate, "fault-ActionNotSupported.xml", 500);
    if (Set::kVideoFallback) {
        rig.cam.Answer(Set::kVideoFallback, "fault-ActionNotSupported.xml", 500);
    }
    EXPECT_EQ(4, rig.client.SetVideoEncoderConfiguration(conf));
    EXPECT_TRUE(rig.cam.Answered("SetVideoEncoderConfiguration").empty());
    // The set refused by the camera: its result, logged.
    rig.Serve(Set::kVideoTemplate);
    rig.cam.Answer("SetVideoEncoderConfiguration", "fault-InvalidArgVal.xml", 400);
    owtest::LogCapture log;
    EXPECT_EQ(4, rig.client.SetVideoEncoderConfiguration(conf));
    EXPECT_TRUE(log.Contains("Send <SetVideoEncoderConfiguration> SOAP xml failed. [4]"));
}

TYPED_TEST(MediaCommon, AudioEncoderSetFailsBeforeSetting)
{
    using Set = SetOf<TypeParam>;
    auto& rig = this->rig;
    rig.ServeEmpty("SetAudioEncoderConfiguration");
    OVF_MED_AUD_ENC_CONF conf = AudioRecord();
    // No configuration in the template reply, then the template refused: nothing set.
    rig.ServeEmpty(Set::kAudioTemplate);
    EXPECT_EQ(Set::kAudioWithoutTemplate, rig.client.SetAudioEncoderConfiguration(conf));
    rig.cam.Answer(Set::kAudioTemplate, "fault-ActionNotSupported.xml", 500);
    EXPECT_EQ(4, rig.client.SetAudioEncoderConfiguration(conf));
    EXPECT_TRUE(rig.cam.Answered("SetAudioEncoderConfiguration").empty());
    // The set refused: its result, logged.
    rig.Serve(Set::kAudioTemplate);
    rig.cam.Answer("SetAudioEncoderConfiguration", "fault-InvalidArgVal.xml", 400);
    owtest::LogCapture log;
    EXPECT_EQ(4, rig.client.SetAudioEncoderConfiguration(conf));
    EXPECT_TRUE(log.Contains("SetAudioEncoderConfiguration failed. 4"));
    EXPECT_EQ("G711", conf.Encoding);  // the record is not changed
}
