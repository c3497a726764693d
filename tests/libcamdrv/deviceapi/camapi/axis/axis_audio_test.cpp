// The AXIS generation-5 driver's audio settings and two-way audio: the long upload answers the
// Digest challenge, announces its fixed length and carries the caller's bytes unchanged.
#include "axisrig.h"

namespace {

using axistest::AxisRig;

TEST(AxisAudioOut, ChallengeThenTheExactHeadAndTheBytesUnchanged)
{
    AxisRig a("operations.params");
    a.cam.ServeAudioOut("admin", "pass");
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    std::string sent;
    for (int i = 0; i < 40; ++i) {
        std::string chunk(800, '\0');
        for (size_t k = 0; k < chunk.size(); ++k) {
            chunk[k] = static_cast<char>((i * 31 + k * 7) & 0xff);  // every byte value, "\r\n" and NUL among them
        }
        int length = static_cast<int>(chunk.size());
        ASSERT_EQ(0, a.rig.api.AudioOutSendData(&chunk[0], length));
        EXPECT_EQ(800, length);
        sent += chunk;
    }
    // The read of the viewer setting, the zero-length request that meets the challenge, the upload.
    ASSERT_TRUE(a.rig.dev.WaitForRequests(3));
    const size_t upload = 2;
    ASSERT_TRUE(a.rig.dev.WaitForBody(upload, sent.size()));
    a.rig.api.AudioOutFinish();
    const auto all = a.rig.dev.Requests();
    const owtest::FakeRequest& probe = all[upload - 1];
    EXPECT_EQ("POST /axis-cgi/audio/transmit.cgi HTTP/1.1", probe.requestLine);
    EXPECT_EQ("0", probe.Header("Content-Length"));
    EXPECT_EQ(401, probe.replyStatus);
    const owtest::FakeRequest& up = all[upload];
    EXPECT_EQ("POST /axis-cgi/audio/transmit.cgi HTTP/1.1", up.requestLine);
    EXPECT_EQ("99959999", up.Header("Content-Length"));
    EXPECT_EQ("audio/axis-mulaw-128", up.Header("Content-Type"));
    EXPECT_EQ("Keep-Alive", up.Header("Connection"));
    EXPECT_EQ("no-cache", up.Header("Cache-Control"));
    EXPECT_EQ("Korvanto Ostwatch Suite", up.Header("User-Agent"));
    EXPECT_EQ(0u, up.Header("Authorization").find("Digest "));
    EXPECT_EQ(owtest::AuthOutcome::Accepted, up.auth);
    EXPECT_TRUE(sent == up.body) << "body differs";
}

TEST(AxisAudioOut, ABasicViewerCameraGetsNoPasswordUnaskedOnPlainHttp)
{
    AxisRig a("operations.params");
    a.cam.Set("root.System.BoaProtViewer", "anonymous");
    a.cam.ServeAudioOut("admin", "pass");
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    ASSERT_TRUE(a.rig.dev.WaitForRequests(3));
    const auto all = a.rig.dev.Requests();
    EXPECT_FALSE(all[1].HasHeader("Authorization"));
    EXPECT_EQ(0u, all[2].Header("Authorization").find("Digest "));
}

TEST(AxisAudioOut, WritesWithoutAnOpenUpload)
{
    AxisRig a("operations.params");
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(4, length);
    a.rig.dev.Stop();  // the camera is gone
    EXPECT_EQ(4, a.rig.api.AudioOutConnect());
    length = 0;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    length = 4;
    EXPECT_EQ(0, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(-1, length);
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
}

TEST(AxisAudio, OutputGainFormsAndAFailureIsReturned)
{
    struct Row {
        const char* quirks;
        const char* path;
        const char* body;
    } rows[] = {
        {"", "/sm/sm.srv", "root_AudioSource_A0_OutputGain=-6&action=modify"},
        {"SET_AO_PARAM_V2", "/axis-cgi/admin/param.cgi", "action=update&AudioSource.A0.OutputGain=-6"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        AxisRig a("operations.params", {{"api_specific", r.quirks}});
        a.rig.dev.On("POST", r.path).Reply(owtest::FakeReply::Ok("OK\r\n", "text/plain"));
        EXPECT_EQ(0, a.rig.api.SetAudioOutputGain("-6"));
        EXPECT_EQ(r.body, a.rig.dev.LastRequest().body);
        // A gain text that would add a parameter stays one value.
        EXPECT_EQ(0, a.rig.api.SetAudioOutputGain("0&action=remove"));
        EXPECT_NE(std::string::npos, a.rig.dev.LastRequest().body.find("0%26action%3Dremove"));
    }
    AxisRig refused("operations.params");
    EXPECT_NE(0, refused.rig.api.SetAudioOutputGain("-6"));
}

TEST(AxisAudio, EncodingAndRatesInOneUpdate)
{
    AxisRig a("operations.params", {{"audio_format", "G711,G726,AAC"}, {"api_specific", "FILL_AUDIO_RATE"}});
    Json::Value caps;
    caps["data"]["encoders"]["g711"]["sample_rate"] = 8000;
    caps["data"]["encoders"]["g711"]["bit_rates"] = 64000;
    a.cam.Json("/axis-cgi/audio/streamingcapabilities.cgi", "list", caps);
    ASSERT_EQ(0, a.rig.api.SetAudio(2));
    const auto updates = a.cam.Updates();
    ASSERT_EQ(2u, updates.size());
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"root.AudioSource.A0.AudioEncoding", "g711"},
                                                                {"root.AudioSource.A0.AudioSupport", "yes"},
                                                                {"root.AudioSource.A0.BitRate", "64000"},
                                                                {"root.AudioSource.A0.SampleRate", "8000"}}),
              updates[0]);
    EXPECT_EQ("yes", a.cam.Param("root.Audio.A0.Enabled"));
    // Again: nothing to write.
    ASSERT_EQ(0, a.rig.api.SetAudio(2));
    EXPECT_EQ(2u, a.cam.Updates().size());
    EXPECT_EQ(3, a.rig.api.SetAudio(5));
    EXPECT_EQ(2u, a.cam.Updates().size());
}

}  // namespace
