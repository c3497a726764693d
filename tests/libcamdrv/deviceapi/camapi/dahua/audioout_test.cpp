// The Dahua driver's two-way audio on the wire: the audio CGI upload in both framings, with and
// without the answer check, against the camera model's upload CGI.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

const char kSingleLine[] = "POST /cgi-bin/audio.cgi?action=postAudio&httptype=singlepart&channel=1 HTTP/1.1";
const char kMultiLine[] = "POST /cgi-bin/audio.cgi?action=postAudio&httptype=multipart&channel=1 HTTP/1.1";

struct AudioRig : CamRig {
    AudioRig(const std::string& flags, bool blDigest, const std::string& format = "PCMU/8000/8/1")
        : CamRig("dahua/single.json")
    {
        rig.Cap({{"api_specific", flags}, {"audio_output_format", format}});
        cam.ServeAudioOut(rig.conn.user, rig.conn.password, blDigest);
    }

    // Sends `chunks` chunks of `size` bytes (every byte value, "\r\n" and NUL among them); what
    // the camera should receive of them.
    std::string Send(int chunks, int size, int expectCount)
    {
        std::string sent;
        for (int i = 0; i < chunks; ++i) {
            std::string chunk(static_cast<size_t>(size), '\0');
            for (size_t k = 0; k < chunk.size(); ++k) {
                chunk[k] = static_cast<char>((i * 31 + k * 7) & 0xff);
            }
            int count = size;
            EXPECT_EQ(0, rig.api.AudioOutSendData(&chunk[0], count));
            EXPECT_EQ(expectCount, count);
            sent += chunk.substr(0, static_cast<size_t>(expectCount));
        }
        return sent;
    }

    // The index of the request of connection `c` (connections count in accept order; requests
    // are captured as each connection's thread reads them).
    size_t OnConnection(int c) const
    {
        const auto all = rig.dev.Requests();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].connection == c) {
                return i;
            }
        }
        ADD_FAILURE() << "no request on connection " << c;
        return 0;
    }
};

TEST(DahuaAudioOut, SinglepartHeadOnceWithBasicAndTheBytesUnchanged)
{
    AudioRig t("", false);
    ASSERT_EQ(0, t.rig.api.AudioOutConnect());
    const std::string sent = t.Send(20, 800, 800);
    ASSERT_TRUE(t.rig.dev.WaitForBody(0, sent.size()));
    t.rig.api.AudioOutFinish();
    const auto all = t.rig.dev.Requests();
    ASSERT_EQ(1u, all.size());
    const owtest::FakeRequest& up = all[0];
    EXPECT_EQ(kSingleLine, up.requestLine);
    EXPECT_EQ("9999999", up.Header("Content-Length"));
    EXPECT_EQ("Audio/G.711Mu", up.Header("Content-Type"));
    EXPECT_EQ("Keep-Alive", up.Header("Connection"));
    EXPECT_EQ("no-cache", up.Header("Cache-Control"));
    EXPECT_EQ("Korvanto Ostwatch Suite", up.Header("User-Agent"));
    EXPECT_EQ(0u, up.Header("Authorization").find("Basic "));
    EXPECT_EQ(owtest::AuthOutcome::Accepted, up.auth);
    EXPECT_TRUE(sent == up.body) << "body differs";
    // The pause after a head whose answer is not read.
    EXPECT_EQ(std::vector<int64_t>{150000}, t.rig.clock.Sleeps());
}

TEST(DahuaAudioOut, MultipartAfterTheChallengeWithAPartHeadPerChunk)
{
    AudioRig t("AUDIO_OUT_MULTIPART,AUDIO_OUT_CHECK_RESPONSE", true, "MP3/16000/16/1");
    ASSERT_EQ(0, t.rig.api.AudioOutConnect());
    const std::string a = t.Send(1, 160, 160);
    const std::string b = t.Send(1, 7, 7);
    const std::string want = "--korvantoboundary\r\n"
                             "Content-Type: Audio/MP3\r\nContent-Length: 160\r\n\r\n" +
                             a + "\r\n--korvantoboundary\r\n" +
                             "Content-Type: Audio/MP3\r\nContent-Length: 7\r\n\r\n" + b +
                             "\r\n--korvantoboundary\r\n";
    ASSERT_TRUE(t.rig.dev.WaitForRequests(2));
    ASSERT_TRUE(t.rig.dev.WaitForBody(1, want.size()));
    t.rig.api.AudioOutFinish();
    const auto all = t.rig.dev.Requests();
    EXPECT_EQ(kMultiLine, all[0].requestLine);
    EXPECT_EQ("0", all[0].Header("Content-Length"));
    EXPECT_FALSE(all[0].HasHeader("Authorization"));
    EXPECT_EQ(401, all[0].replyStatus);
    const owtest::FakeRequest& up = all[1];
    EXPECT_EQ(kMultiLine, up.requestLine);
    EXPECT_EQ("1000", up.Header("Content-Length"));
    EXPECT_EQ("multipart/x-mixed-replace; boundary=korvantoboundary", up.Header("Content-Type"));
    EXPECT_EQ(0u, up.Header("Authorization").find("Digest "));
    EXPECT_EQ(owtest::AuthOutcome::Accepted, up.auth);
    EXPECT_TRUE(want == up.body) << "body differs";
}

TEST(DahuaAudioOut, SizeLimitCutsAChunk)
{
    AudioRig t("AUDIO_OUT_SIZE_LIMIT", false);
    ASSERT_EQ(0, t.rig.api.AudioOutConnect());
    std::string sent = t.Send(1, 2000, 1420);
    sent += t.Send(1, 500, 500);
    ASSERT_TRUE(t.rig.dev.WaitForBody(0, sent.size()));
    t.rig.api.AudioOutFinish();
    EXPECT_TRUE(sent == t.rig.dev.Requests()[0].body);
}

TEST(DahuaAudioOut, HeadTwice)
{
    AudioRig t("AUDIO_OUT_BUILD_CONN_TWICE", false);
    ASSERT_EQ(0, t.rig.api.AudioOutConnect());
    const std::string sent = t.Send(1, 100, 100);
    // The client sends the second head on a connection of its own; the body follows it.
    ASSERT_TRUE(t.rig.dev.WaitForRequests(2));
    const size_t second = t.OnConnection(2);
    ASSERT_TRUE(t.rig.dev.WaitForBody(second, sent.size()));
    t.rig.api.AudioOutFinish();
    const auto all = t.rig.dev.Requests();
    ASSERT_EQ(2u, all.size());
    for (const auto& r : all) {
        EXPECT_EQ(kSingleLine, r.requestLine);
        EXPECT_EQ("9999999", r.Header("Content-Length"));
        EXPECT_EQ(owtest::AuthOutcome::Accepted, r.auth);
    }
    EXPECT_TRUE(all[1 - second].body.empty());
    EXPECT_TRUE(sent == all[second].body);
    EXPECT_EQ((std::vector<int64_t>{150000, 150000}), t.rig.clock.Sleeps());
}

TEST(DahuaAudioOut, WithoutASessionOrData)
{
    char data[4] = {1, 2, 3, 4};
    for (const char* flags : {"", "AUDIO_OUT_MULTIPART", "AO_BY_ONVIF"}) {
        AudioRig t(flags, false);
        int count = 4;
        EXPECT_EQ(3, t.rig.api.AudioOutSendData(data, count)) << flags;
        EXPECT_EQ(4, count);
        EXPECT_EQ(0, t.rig.api.AudioOutFinish()) << flags;
        EXPECT_TRUE(t.rig.dev.Requests().empty()) << flags;
    }
    struct Case {
        const char* flags;
        int ret;
    };
    for (const Case& c : {Case{"", 0}, Case{"AUDIO_OUT_MULTIPART", 4}}) {
        AudioRig t(c.flags, false);
        t.rig.dev.Stop();  // the camera is gone
        EXPECT_EQ(4, t.rig.api.AudioOutConnect()) << c.flags;
        int count = 0;
        EXPECT_EQ(3, t.rig.api.AudioOutSendData(data, count)) << c.flags;
        EXPECT_EQ(3, t.rig.api.AudioOutSendData(nullptr, count)) << c.flags;
        count = 4;
        EXPECT_EQ(c.ret, t.rig.api.AudioOutSendData(data, count)) << c.flags;
        EXPECT_EQ(-1, count) << c.flags;
        EXPECT_EQ(0, t.rig.api.AudioOutFinish());
        count = 4;
        EXPECT_EQ(3, t.rig.api.AudioOutSendData(data, count)) << c.flags;
    }
}

TEST(DahuaAudioOut, ASecondConnectReplacesTheFirst)
{
    AudioRig t("", false);
    ASSERT_EQ(0, t.rig.api.AudioOutConnect());
    ASSERT_EQ(0, t.rig.api.AudioOutConnect());
    const std::string sent = t.Send(1, 64, 64);
    ASSERT_TRUE(t.rig.dev.WaitForRequests(2));
    const size_t second = t.OnConnection(2);
    ASSERT_TRUE(t.rig.dev.WaitForBody(second, sent.size()));
    t.rig.api.AudioOutFinish();
    const auto all = t.rig.dev.Requests();
    EXPECT_TRUE(all[1 - second].body.empty());
    EXPECT_TRUE(sent == all[second].body);
}

}  // namespace
