// The second-generation driver's stream audio and two-way audio: the audioData upload takes
// the connection over on the fake device, the model serves the documents and commands.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

const char* const kPsia2Open = "/PSIA/Custom/SelfExt/TwoWayAudio/channels/1/open";
const char* const kPsia2Close = "/PSIA/Custom/SelfExt/TwoWayAudio/channels/1/close";
const char* const kPsia2Data = "/PSIA/Custom/SelfExt/TwoWayAudio/channels/1/audioData";
const char* const kPsia2TwoWayDoc = "/PSIA/Custom/SelfExt/TwoWayAudio/channels/1";

// The camera model of the two-way-audio fixture, with the audioData upload served before the
// model's documents (Digest, the connection taken over and drained).
struct Psia2AudioRig {
    using Rig = owtest::DriverRig<HIKVISIONV2API>;
    explicit Psia2AudioRig(const std::map<std::string, std::string>& cap = {})
        : rig([cap](const owtest::RigConn& c) {
              DeviceCap devCap(cap);
              return std::make_unique<Rig::Api>(c.host, c.port, c.user, c.password, "1", devCap);
          }),
          upload(rig.dev.On("PUT", kPsia2Data)
                     .Auth(owtest::FakeAuth::Digest("admin", "pass"))
                     .Reply(owtest::FakeReply::Ok())
                     .TakeOver(owtest::FakeSession::Drain)),
          cam(rig.dev, "psia/two_way_audio.isapi")
    {
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            if (r.auth == owtest::AuthOutcome::Accepted && r.method != "GET" && r.path != kPsia2Data) {
                out.push_back(r.method + " " + r.target);
            }
        }
        return out;
    }
    void Streams(int rec, int live)
    {
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.RecStm.StmNo = rec;
        p.LiveStm.StmNo = live;
        p.MobileStm.StmNo = live;
        rig.api.SaveStmProfileParams(p);
    }
    Rig rig;
    owtest::FakeRoute& upload;
    owtest::IsapiModel cam;
};

std::string Psia2Audio(const Psia2AudioRig& a, int stm, const char* key)
{
    return a.cam.Value("/Streaming/channels/" + std::to_string(stm), std::string("StreamingChannel/Audio/") + key);
}

TEST(PsiaV2Audio, StreamsOrTheTwoWayChannelTakeTheCodec)
{
    struct Case {
        const char* name;
        const char* quirk;
        int codec;
        int rec;
        int live;
        int result;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
        const char* codec1;  // the streams' codecs and the two-way channel's afterwards
        const char* codec2;
        const char* twoWay;
    } cases[] = {
        {"both streams", "", 2, 1, 2, 0, {"PUT /Streaming/channels/1"}, {5000000}, "G.711ulaw", "G.711ulaw",
         "G.711ulaw"},
        {"G.726 on both", "", 3, 1, 2, 0, {"PUT /Streaming/channels/1", "PUT /Streaming/channels/2"},
         {5000000, 5000000}, "G.726", "G.726", "G.711ulaw"},
        {"one stream", "", 2, 2, 2, 0, {}, {}, "G.726", "G.711ulaw", "G.711ulaw"},
        {"unknown codec", "", 4, 1, 2, 3, {}, {}, "G.726", "G.711ulaw", "G.711ulaw"},
        {"two-way channel", "TWO_WAY_AUDIO", 3, 1, 2, 0, {"PUT /Streaming/channels/1", "PUT " + std::string(kPsia2TwoWayDoc)},
         {5000000, 5000000}, "G.726", "G.711ulaw", "G.726"},
        {"two-way unknown codec", "TWO_WAY_AUDIO", 5, 2, 2, 3, {}, {}, "G.726", "G.711ulaw", "G.711ulaw"},
    };
    for (const Case& c : cases) {
        Psia2AudioRig a(std::map<std::string, std::string>{{"api_specific", c.quirk}});
        a.Streams(c.rec, c.live);
        EXPECT_EQ(c.result, a.rig.api.SetAudio(c.codec)) << c.name;
        EXPECT_EQ(c.writes, a.Writes()) << c.name;
        EXPECT_EQ(c.sleeps, a.rig.clock.Sleeps()) << c.name;
        EXPECT_EQ(c.codec1, Psia2Audio(a, 1, "audioCompressionType")) << c.name;
        EXPECT_EQ(c.codec2, Psia2Audio(a, 2, "audioCompressionType")) << c.name;
        EXPECT_EQ(c.twoWay, a.cam.Value(kPsia2TwoWayDoc, "TwoWayAudioChannel/audioCompressionType")) << c.name;
        if (c.result == 0 && c.rec == 1) {
            EXPECT_EQ("true", Psia2Audio(a, 1, "enabled")) << c.name;
        }
        // Once set, the same call writes nothing.
        a.rig.dev.ClearRequests();
        EXPECT_EQ(c.result, a.rig.api.SetAudio(c.codec)) << c.name;
        EXPECT_TRUE(a.Writes().empty()) << c.name;
    }
}

TEST(PsiaV2Audio, FailuresGiveTheRequestsCode)
{
    Psia2AudioRig a;
    a.Streams(1, 2);
    a.cam.Refuse("GET", "/Streaming/channels/2", 404);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, a.rig.api.SetAudio(2));
    EXPECT_EQ(std::vector<std::string>{"PUT /Streaming/channels/1"}, a.Writes());
    Psia2AudioRig t(std::map<std::string, std::string>{{"api_specific", "TWO_WAY_AUDIO"}});
    t.Streams(1, 1);
    t.cam.Refuse("PUT", kPsia2TwoWayDoc, 500);
    EXPECT_NE(0, t.rig.api.SetAudio(3));
    EXPECT_EQ("G.711ulaw", t.cam.Value(kPsia2TwoWayDoc, "TwoWayAudioChannel/audioCompressionType"));
}

TEST(PsiaV2AudioOut, OpenThenTheExactHeadAndTheBytesUnchangedThenClose)
{
    Psia2AudioRig a;
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    std::string sent;
    for (int i = 0; i < 16; ++i) {
        std::string chunk(512, '\0');
        for (size_t k = 0; k < chunk.size(); ++k) {
            chunk[k] = static_cast<char>((i * 31 + k * 7) & 0xff);  // every byte value, "\r\n" and NUL among them
        }
        int length = static_cast<int>(chunk.size());
        ASSERT_EQ(0, a.rig.api.AudioOutSendData(&chunk[0], length));
        EXPECT_EQ(512, length);
        sent += chunk;
    }
    ASSERT_TRUE(a.rig.dev.WaitForRequests(4));
    std::vector<owtest::FakeRequest> all = a.rig.dev.Requests();
    size_t up = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].path == kPsia2Data && all[i].auth == owtest::AuthOutcome::Accepted) {
            up = i;
        }
    }
    ASSERT_LT(up, all.size());
    ASSERT_TRUE(a.rig.dev.WaitForBody(up, sent.size()));
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    all = a.rig.dev.Requests();
    // The credentials answer the camera's challenge: none on the first head.
    const owtest::FakeRequest& probe = all[up - 1];
    EXPECT_EQ(std::string("PUT ") + kPsia2Data + " HTTP/1.1", probe.requestLine);
    EXPECT_EQ(401, probe.replyStatus);
    EXPECT_FALSE(probe.HasHeader("Authorization"));
    const owtest::FakeRequest& u = all[up];
    EXPECT_EQ(std::string("PUT ") + kPsia2Data + " HTTP/1.1", u.requestLine);
    EXPECT_EQ("0", u.Header("Content-Length"));
    EXPECT_EQ("application/octet-stream", u.Header("Content-Type"));
    EXPECT_EQ("keep-alive", u.Header("Connection"));
    EXPECT_FALSE(u.HasHeader("Cache-Control"));
    EXPECT_EQ("Korvanto Ostwatch Suite", u.Header("User-Agent"));
    EXPECT_EQ(0u, u.Header("Authorization").find("Digest "));
    EXPECT_TRUE(sent == u.body) << "body differs";
    EXPECT_EQ((std::vector<std::string>{kPsia2Open, kPsia2Close}), a.cam.Puts());
    // A second finish sends nothing; writes need a session again.
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    EXPECT_EQ(2u, a.cam.Puts().size());
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(4, length);
}

TEST(PsiaV2AudioOut, ReconnectRefusalsAndABrokenSession)
{
    Psia2AudioRig a;
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    length = 0;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    length = 4;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(nullptr, length));
    // Connecting again replaces the session without a close command.
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    EXPECT_EQ((std::vector<std::string>{kPsia2Open, kPsia2Open}), a.cam.Puts());
    EXPECT_EQ(0, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(4, length);
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    // A refused open command: 4; the broken session takes writes as -1 and still closes.
    a.cam.Refuse("PUT", kPsia2Open, 403);
    EXPECT_EQ(4, a.rig.api.AudioOutConnect());
    EXPECT_EQ(0, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(-1, length);
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    EXPECT_EQ((std::vector<std::string>{kPsia2Open, kPsia2Open, kPsia2Close, kPsia2Close}), a.cam.Puts());
    // The camera gone.
    a.rig.dev.Stop();
    EXPECT_EQ(4, a.rig.api.AudioOutConnect());
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
}

}  // namespace
