// The DE driver's audio on the ACTi camera model: the audio input, the speaker volume, and the
// recorder's audio over the long multipart upload, arriving unchanged.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeRig;
using actidetest::Section;

TEST(ActiDeAudio, InputAndVolume)
{
    struct Case {
        std::string name;
        std::string fixture;
        Section cap;
        int type;
        std::vector<std::string> targets;
    };
    const Section audio{{"api", "actide"}, {"audio_format", "G711"}};
    const std::string read = "GET /cgi-bin/cmd/system?AUDIO_IN_FORMAT&V2_AUDIO_ENABLED";
    const Case cases[] = {
        {"no audio", "decam.json", {{"api", "actide"}}, 2, {}},
        {"as it is", "decam.json", audio, 1, {read}},
        {"G.711", "decam.json", audio, 2, {read, "GET /cgi-bin/cmd/system?AUDIO_IN_FORMAT=G711U&V2_AUDIO_ENABLED=1"}},
        {"other type, audio on", "decam.json", audio, 3, {read}},
        {"other type, audio off", "deserver.json", audio, 3,
         {read, "GET /cgi-bin/cmd/system?AUDIO_IN_FORMAT=PCM&V2_AUDIO_ENABLED=1"}},
        {"video server", "deserver.json", {{"api", "actide"}, {"audio_format", "G711"}, {"device_type", "video_server"}},
         1,
         {"GET /cgi-bin/cmd/system?CHANNEL=1&AUDIO_IN_FORMAT&V2_AUDIO_ENABLED",
          "GET /cgi-bin/cmd/system?CHANNEL=1&AUDIO_IN_FORMAT=PCM&V2_AUDIO_ENABLED=1"}},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, c.cap);
        EXPECT_EQ(0, r.rig.api.SetAudio(c.type)) << c.name;
        EXPECT_EQ(c.targets, r.Targets()) << c.name;
    }

    DeRig v;
    EXPECT_EQ(0, v.rig.api.SetAudioOutputGain("5"));
    EXPECT_EQ(0, v.rig.api.SetAudioOutputGain("7"));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/system?AUDIO_OUT_VOLUME", "GET /cgi-bin/cmd/system?AUDIO_OUT_VOLUME",
                                        "GET /cgi-bin/cmd/system?AUDIO_OUT_VOLUME=7"}),
              v.Targets());
    v.cam.SetStatus("AUDIO_OUT_VOLUME", 401);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, v.rig.api.SetAudioOutputGain("3"));
    EXPECT_EQ("7", v.cam.Value("system", "AUDIO_OUT_VOLUME"));
}

TEST(ActiDeAudio, UploadArrivesUnchanged)
{
    struct Case {
        std::string format;
        std::string partType;
    };
    const Case cases[] = {
        {"PCM-LE/8000/16/1", "audio/pcm"},
        {"PCMU/8000/8/1", "audio/g711u"},
        {"", "audio/g711u"},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", {{"api", "actide"}, {"audio_output_format", c.format}});
        std::string bytes;
        for (int i = 0; i < 2500; ++i) {
            bytes += static_cast<char>((i * 7) & 0xff);
        }
        int count = static_cast<int>(bytes.size());
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, r.rig.api.AudioOutSendData(&bytes[0], count));
        EXPECT_EQ(2500, count);
        ASSERT_EQ(0, r.rig.api.AudioOutConnect()) << c.format;
        EXPECT_EQ(0, r.rig.api.AudioOutSendData(&bytes[0], count));
        EXPECT_EQ(2500, count);
        int zero = 0;
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, r.rig.api.AudioOutSendData(&bytes[0], zero));
        EXPECT_EQ(0, r.rig.api.AudioOutFinish());
        EXPECT_EQ(0, r.rig.api.AudioOutFinish());

        const std::string delim = "----------AoutBoundary\r\n";
        std::string want = delim;
        for (size_t at = 0; at < bytes.size(); at += 1024) {
            const std::string part = bytes.substr(at, 1024);
            want += "Content-Type: " + c.partType + "\r\nContent-Length: " + std::to_string(part.size()) + "\r\n\r\n" +
                    part + "\r\n" + delim;
        }
        // The challenge, then the upload (captured on the device's own thread).
        ASSERT_TRUE(r.rig.dev.WaitForRequests(2));
        owtest::FakeRequest upload;
        for (const auto& req : r.rig.dev.Requests()) {
            if (req.method == "POST" && req.auth == owtest::AuthOutcome::Accepted) {
                upload = req;
            }
        }
        ASSERT_EQ("/cgi-bin/cmd/encoder?SEND_AUDIO", upload.target);
        ASSERT_TRUE(r.rig.dev.WaitForBody(upload.id - 1, want.size()));
        upload = r.rig.dev.Request(upload.id - 1);
        EXPECT_EQ(want, upload.body) << c.format;
        EXPECT_EQ("multipart/x-mixed-replace;boundary=----------AoutBoundary", upload.Header("content-type"));
        EXPECT_EQ("Korvanto Ostwatch Suite", upload.Header("user-agent"));
        EXPECT_EQ("Basic " + owtest::Base64Encode("admin:pass"), upload.Header("authorization"));
        // Basic only after the camera asked for it.
        EXPECT_EQ(owtest::AuthOutcome::Missing, r.rig.dev.Request(upload.id - 2).auth);
    }
}

TEST(ActiDeAudio, ReconnectAndBrokenConnection)
{
    DeRig r;
    ASSERT_EQ(0, r.rig.api.AudioOutConnect());
    ASSERT_EQ(0, r.rig.api.AudioOutConnect());
    char data[10] = "abcdefghi";
    int count = 9;
    EXPECT_EQ(0, r.rig.api.AudioOutSendData(data, count));
    r.rig.api.AudioOutFinish();
    // Each connection answers its challenge; only the second carries the data.
    ASSERT_TRUE(r.rig.dev.WaitForRequests(4));
    std::vector<owtest::FakeRequest> uploads;
    for (const auto& req : r.rig.dev.Requests()) {
        if (req.method == "POST" && req.auth == owtest::AuthOutcome::Accepted) {
            uploads.push_back(req);
        }
    }
    ASSERT_EQ(2u, uploads.size());
    // Each body arrives on its own connection: wait for both before reading them.
    ASSERT_TRUE(r.rig.dev.WaitForBody(uploads[0].id - 1, 24));
    ASSERT_TRUE(r.rig.dev.WaitForBody(uploads[1].id - 1, 24 + 60));
    EXPECT_EQ("----------AoutBoundary\r\n", r.rig.dev.Request(uploads[0].id - 1).body);
    EXPECT_NE(std::string::npos, r.rig.dev.Request(uploads[1].id - 1).body.find("\r\n\r\nabcdefghi\r\n"));

    // A camera that cannot be reached: 4, then every write fails with the count -1.
    DeRig gone;
    gone.rig.dev.Stop();
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, gone.rig.api.AudioOutConnect());
    count = 9;
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, gone.rig.api.AudioOutSendData(data, count));
    EXPECT_EQ(-1, count);
    EXPECT_EQ(0, gone.rig.api.AudioOutFinish());
}
