// Group 4: audio input, speaker gain and the audio-out upload on port 7878.
#include <gtest/gtest.h>

#include "gr4rig.h"
#include "netns.h"

namespace {

using l1test::Gr4Cam;
using l1test::Pairs;
using l1test::Section;
using l1test::Upd;

TEST(LevelOneGr4Audio, InputSettingsByPrefixRule)
{
    struct Row {
        const char* flags;
        const char* fixture;
        bool withRoot;
        const char* prefix;
    } rows[] = {{"", "levelone/gr4.params", true, "root."},
                {"SET_WITHOUT_ROOT", "levelone/gr4oem.params", false, ""}};
    for (const Row& r : rows) {
        Gr4Cam c(Section{{"api_specific", r.flags}, {"audio_format", "G711"}}, r.fixture, r.withRoot);
        EXPECT_EQ(0, c.rig.api.SetAudio(2));
        EXPECT_EQ(0, c.rig.api.SetAudio(2));
        ASSERT_EQ(1u, c.cam.Updates().size());
        // The bit rate goes without the prefix, the other names with it, in byte order.
        const std::string p = r.prefix;
        const std::map<std::string, std::string> sorted{
            {p + "Audio.DuplexMode", "full"}, {"AudioSource.A0.BitRate", "ulaw"}, {p + "AudioSource.A0.InputGain", "6"}};
        std::string query = "GET /cgi-bin/admin/param.cgi?action=update&Image.I0.TriggerData.IOStatus=1";
        for (const auto& kv : sorted) {
            query += "&" + kv.first + "=" + kv.second;
        }
        EXPECT_EQ(query, c.rig.Targets()[1]);
        EXPECT_EQ("full", c.cam.Param("Audio.DuplexMode"));
        EXPECT_EQ("ulaw", c.cam.Param("AudioSource.A0.BitRate"));
        EXPECT_EQ("6", c.cam.Param("AudioSource.A0.InputGain"));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetAudio(5));
        EXPECT_EQ(1u, c.cam.Updates().size());
    }
    Gr4Cam mute;
    EXPECT_EQ(0, mute.rig.api.SetAudio(2));  // no audio format: nothing asked
    EXPECT_TRUE(mute.rig.Targets().empty());
}

TEST(LevelOneGr4Audio, SpeakerGain)
{
    Gr4Cam c;
    EXPECT_EQ(0, c.rig.api.SetAudioOutputGain("3"));
    EXPECT_EQ(0, c.rig.api.SetAudioOutputGain("mute"));
    EXPECT_EQ(0, c.rig.api.SetAudioOutputGain("mute"));
    EXPECT_EQ(std::vector<Pairs>{Upd("root.", {{"AudioSource.A0.OutputGain", "0"}})}, c.cam.Updates());
}

TEST(LevelOneGr4Audio, SendWithoutConnectionOrData)
{
    Gr4Cam c;
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(0, c.rig.api.AudioOutFinish());
}

// The audio reaches port 7878 unchanged after the camera's head; a refused port fails the
// connection and the writes find no connection.
TEST(LevelOneGr4Audio, AudioOutOnItsOwnPort)
{
    const auto body = [] {
        std::string out;
        {
            owtest::FakeDeviceOptions o;
            o.fixedPort = 7878;
            owtest::FakeDevice speaker(o);
            speaker.On("POST", "/cgi-bin/audio/transmit.cgi")
                .Reply(owtest::FakeReply::Raw(""))
                .TakeOver(owtest::FakeSession::Drain);
            Gr4Cam c;
            out += std::to_string(c.rig.api.AudioOutConnect()) + " ";
            out += std::to_string(c.rig.api.AudioOutConnect()) + " ";  // the first one closed
            char data[5] = {'\x7f', '\0', '\xff', '\r', '\n'};
            int length = 5;
            const int sent = c.rig.api.AudioOutSendData(data, length);
            out += std::to_string(sent) + " " + std::to_string(length) + "|";
            // The two connections' heads may be captured in either order.
            speaker.WaitForRequests(2);
            if (!speaker.WaitForBody(0, 33, 1000)) {
                speaker.WaitForBody(1, 33);
            }
            c.rig.api.AudioOutFinish();
            speaker.Stop();
            const auto reqs = speaker.Requests();
            out += std::to_string(reqs.size()) + "|";
            for (const auto& req : reqs) {
                out += req.body.size() > 28 ? req.raw + "|" : "";
            }
        }
        Gr4Cam refused;
        out += std::to_string(refused.rig.api.AudioOutConnect());
        char data[1] = {1};
        int length = 1;
        const int sent = refused.rig.api.AudioOutSendData(data, length);
        out += " " + std::to_string(sent) + " " + std::to_string(length);
        return out;
    };
    RUN_OR_SKIP(run, {}, body);
    const std::string head = "POST /cgi-bin/audio/transmit.cgi HTTP/1.1\r\nUser-Agent: Korvanto Ostwatch Suite\r\n"
                             "Host: 127.0.0.1:7878\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
                             "Content-Type: audio/basic\r\n\r\nContent-Length: 99959999\r\n\r\n";
    const std::string audio = std::string("\x7f") + std::string(1, '\0') + "\xff\r\n";
    EXPECT_EQ("0 0 0 5|2|" + head + audio + "|4 0 -1", run.output);
}

}  // namespace
