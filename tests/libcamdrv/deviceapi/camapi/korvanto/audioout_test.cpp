// Two-way audio: the kept-alive GET taken over by the model, which captures the mu-law bytes;
// and the output gain.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;
const auto Parse = owtest::JsonOfText;

TEST(KorvantoAudioOut, MuLawBytesOnTheKeptConnection)
{
    Rig rig;
    rig.dev.On("GET", "/korv-api/audio_out/socket").Reply(owtest::FakeReply::Ok()).TakeOver(owtest::FakeSession::Drain);
    char none[1] = {0};
    int length = 1;
    EXPECT_EQ(3, rig.api.AudioOutSendData(none, length));
    ASSERT_EQ(0, rig.api.AudioOutConnect());
    char mulaw[] = {'\xff', '\x7f', '\x00', '\x80', '\x55'};
    length = sizeof(mulaw);
    EXPECT_EQ(0, rig.api.AudioOutSendData(mulaw, length));
    EXPECT_EQ(5, length);
    // The bytes travel on the connection of the GET that the client keeps: the request whose
    // body carries them (it may be recorded only after the call returned).
    ASSERT_TRUE(rig.dev.WaitForRequests(1));
    size_t kept = 0;
    while (kept < rig.dev.RequestCount() && !rig.dev.WaitForBody(kept, 5, 2000)) {
        ++kept;
    }
    ASSERT_LT(kept, rig.dev.RequestCount());
    const owtest::FakeRequest req = rig.dev.Request(kept);
    EXPECT_EQ("GET /korv-api/audio_out/socket HTTP/1.1", req.requestLine);
    EXPECT_EQ("audio/mulaw", req.Header("content-type"));
    EXPECT_EQ("keep-alive", req.Header("connection"));
    EXPECT_EQ("Korvanto Ostwatch Suite", req.Header("user-agent"));
    EXPECT_EQ(std::string(mulaw, sizeof(mulaw)), req.body.substr(0, 5));
    int zero = 0;
    EXPECT_EQ(3, rig.api.AudioOutSendData(mulaw, zero));
    EXPECT_EQ(0, rig.api.AudioOutFinish());
    EXPECT_EQ(3, rig.api.AudioOutSendData(mulaw, length));
    EXPECT_EQ(0, rig.api.AudioOutFinish());
}

TEST(KorvantoAudioOut, OutputGainInHundredths)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetState("audio_output", Parse(R"({"gain":0.5,"enabled":true})"));
    EXPECT_EQ(0, rig.api.SetAudioOutputGain("50"));
    EXPECT_TRUE(cam.Puts().empty());
    EXPECT_EQ(0, rig.api.SetAudioOutputGain("75"));
    ASSERT_EQ(1u, cam.Puts().size());
    EXPECT_EQ(0.75, cam.State("audio_output")["gain"].asDouble());
    EXPECT_TRUE(cam.State("audio_output")["enabled"].asBool());
    cam.SetState("audio_output", Parse(R"({"enabled":true})"));
    EXPECT_EQ(0, rig.api.SetAudioOutputGain("10"));
    EXPECT_EQ(1u, cam.Puts().size());
}

}  // namespace
