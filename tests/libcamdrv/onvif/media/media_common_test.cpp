// What the Media and Media 2 clients do alike, run on both against their own fake camera:
// refused and faulted requests pass the SOAP core's result on, wrong credentials give 3 and
// never show the password, and the encoder sets fail before anything is set.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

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
    static std::vector<const char*> VideoTemplates() { return {"GetVideoEncoderConfiguration", "GetProfiles"}; }
    static constexpr const char* kAudioTemplate = "GetProfiles";
    static constexpr int kAudioWithoutTemplate = 5;
};

template <>
struct SetOf<OnvifMedia2Service> {
    static std::vector<const char*> VideoTemplates() { return {"GetVideoEncoderConfigurations"}; }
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

TYPED_TEST(MediaCommon, EncoderSetsFailBeforeSetting)
{
    using Set = SetOf<TypeParam>;
    auto& rig = this->rig;
    OVF_MED_VDO_ENC_CONF video = H264Record();
    OVF_MED_AUD_ENC_CONF audio = AudioRecord();
    const struct {
        const char* op;
        std::vector<const char*> templates;  // the one served first, then its fallbacks
        int withoutTemplate;
        std::function<int()> set;
        const char* refusedLog;
    } cases[] = {
        {"SetVideoEncoderConfiguration", Set::VideoTemplates(), 5,
         [&] { return rig.client.SetVideoEncoderConfiguration(video); },
         "Send <SetVideoEncoderConfiguration> SOAP xml failed. [4]"},
        {"SetAudioEncoderConfiguration", {Set::kAudioTemplate}, Set::kAudioWithoutTemplate,
         [&] { return rig.client.SetAudioEncoderConfiguration(audio); }, "SetAudioEncoderConfiguration failed. 4"},
    };
    rig.Serve("GetVideoEncoderConfigurationOptions");
    for (const auto& c : cases) {
        rig.cam.ClearCalls();
        rig.ServeEmpty(c.op);
        // A template reply without the configuration: no fallback asked, nothing set.
        rig.ServeEmpty(c.templates.front());
        EXPECT_EQ(c.withoutTemplate, c.set()) << c.op;
        for (size_t i = 1; i < c.templates.size(); ++i) {
            EXPECT_TRUE(rig.cam.Answered(c.templates[i]).empty()) << c.op;
        }
        // Every template refused: the refusal's result, nothing set.
        for (const char* t : c.templates) {
            rig.cam.Answer(t, "fault-ActionNotSupported.xml", 500);
        }
        EXPECT_EQ(4, c.set()) << c.op;
        EXPECT_TRUE(rig.cam.Answered(c.op).empty()) << c.op;
        // The set refused by the camera: its result, logged.
        rig.Serve(c.templates.front());
        rig.cam.Answer(c.op, "fault-InvalidArgVal.xml", 400);
        owtest::LogCapture log;
        EXPECT_EQ(4, c.set()) << c.op;
        EXPECT_TRUE(log.Contains(c.refusedLog)) << c.op;
    }
    EXPECT_EQ("G711", audio.Encoding);  // the record is not changed
}
