// Two-way audio on the fake device (the audioData upload takes the connection over) and the
// audio of the streams on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kAudioData = "/ISAPI/System/TwoWayAudio/channels/1/audioData";
const char* const kOpen = "/ISAPI/System/TwoWayAudio/channels/1/open";
const char* const kClose = "/ISAPI/System/TwoWayAudio/channels/1/close";

// The camera model with the audioData upload served before the model's documents.
struct AudioRig {
    AudioRig()
        : rig([](const owtest::RigConn& c) {
              DeviceCap cap(hiktest::Section{{"api", "hikvisionv3"}});
              return std::make_unique<hiktest::Rig::Api>(c.host, c.port, c.user, c.password, "1", cap, false);
          }),
          upload(rig.dev.On("PUT", kAudioData)
                     .Auth(owtest::FakeAuth::Digest("admin", "pass"))
                     .Reply(owtest::FakeReply::Ok())
                     .TakeOver(owtest::FakeSession::Drain)),
          cam(rig.dev)
    {
        cam.Command(kOpen);
        cam.Command(kClose);
    }
    owtest::TempDir dir;
    hiktest::Rig rig;
    owtest::FakeRoute& upload;
    owtest::IsapiModel cam;
};

TEST(HikAudioOut, OpenThenTheExactHeadAndTheBytesUnchangedThenClose)
{
    AudioRig a;
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    std::string sent;
    for (int i = 0; i < 20; ++i) {
        std::string chunk(640, '\0');
        for (size_t k = 0; k < chunk.size(); ++k) {
            chunk[k] = static_cast<char>((i * 29 + k * 11) & 0xff);  // every byte value, "\r\n" and NUL among them
        }
        int length = static_cast<int>(chunk.size());
        ASSERT_EQ(0, a.rig.api.AudioOutSendData(&chunk[0], length));
        EXPECT_EQ(640, length);
        sent += chunk;
    }
    // The open command and its challenge, the upload's challenge and the upload.
    ASSERT_TRUE(a.rig.dev.WaitForRequests(4));
    std::vector<owtest::FakeRequest> all = a.rig.dev.Requests();
    size_t up = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].path == kAudioData && all[i].auth == owtest::AuthOutcome::Accepted) {
            up = i;
        }
    }
    ASSERT_LT(up, all.size());
    ASSERT_TRUE(a.rig.dev.WaitForBody(up, sent.size()));
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    all = a.rig.dev.Requests();
    const owtest::FakeRequest& probe = all[up - 1];
    EXPECT_EQ("PUT /ISAPI/System/TwoWayAudio/channels/1/audioData HTTP/1.1", probe.requestLine);
    EXPECT_EQ(401, probe.replyStatus);
    EXPECT_FALSE(probe.HasHeader("Authorization"));
    const owtest::FakeRequest& u = all[up];
    EXPECT_EQ("PUT /ISAPI/System/TwoWayAudio/channels/1/audioData HTTP/1.1", u.requestLine);
    EXPECT_EQ("0", u.Header("Content-Length"));
    EXPECT_EQ("application/octet-stream", u.Header("Content-Type"));
    EXPECT_EQ("keep-alive", u.Header("Connection"));
    EXPECT_FALSE(u.HasHeader("Cache-Control"));
    EXPECT_EQ("Korvanto Ostwatch Suite", u.Header("User-Agent"));
    EXPECT_EQ(0u, u.Header("Authorization").find("Digest "));
    EXPECT_TRUE(sent == u.body) << "body differs";
    EXPECT_EQ((std::vector<std::string>{kOpen, kClose}), a.cam.Puts());
    // A second finish sends nothing; writes need an open upload again.
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    EXPECT_EQ(2u, a.cam.Puts().size());
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
}

TEST(HikAudioOut, ReconnectRefusalsAndWritesWithoutAnUpload)
{
    AudioRig a;
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(4, length);
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    length = 0;
    EXPECT_EQ(3, a.rig.api.AudioOutSendData(data, length));
    // Connecting again replaces the upload.
    ASSERT_EQ(0, a.rig.api.AudioOutConnect());
    EXPECT_EQ((std::vector<std::string>{kOpen, kOpen}), a.cam.Puts());
    length = 4;
    EXPECT_EQ(0, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(4, length);
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    // A refused open command: 4; writes are held but go nowhere.
    a.cam.Refuse("PUT", kOpen, 403);
    EXPECT_EQ(4, a.rig.api.AudioOutConnect());
    length = 4;
    EXPECT_EQ(0, a.rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(-1, length);
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
    // The camera gone.
    a.rig.dev.Stop();
    EXPECT_EQ(4, a.rig.api.AudioOutConnect());
    EXPECT_EQ(0, a.rig.api.AudioOutFinish());
}

std::string Channel(const std::string& id, const std::string& enabled, const std::string& codec)
{
    return "<StreamingChannel version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"><id>" + id +
           "</id><Audio><enabled>" + enabled + "</enabled><audioInputChannelID>1</audioInputChannelID>"
           "<audioCompressionType>" + codec + "</audioCompressionType></Audio></StreamingChannel>";
}

TEST(HikAudio, StreamAudioByProfile)
{
    struct Row {
        const char* name;
        const char* quirks;
        int rec, live, mobile;
        int type;
        int ret;
        std::vector<std::string> puts;
        const char* codec;  // of stream 1 afterwards
        int readBack;
    } rows[] = {
        {"one stream once", "", 1, 1, 1, 2, 0, {"/ISAPI/Streaming/channels/1"}, "G.711ulaw", 2},
        {"streams 1 and 2", "", 1, 2, 1, 3, 0, {"/ISAPI/Streaming/channels/1", "/ISAPI/Streaming/channels/2"}, "G.726",
         3},
        {"a-law", "SET_G711A", 1, 1, 1, 2, 0, {"/ISAPI/Streaming/channels/1"}, "G.711alaw", 0},
        {"AAC", "", 1, 1, 1, 4, 0, {"/ISAPI/Streaming/channels/1"}, "AAC", 0},
        {"unknown type", "", 1, 1, 1, 1, 3, {}, "G.711ulaw", 2},
        {"standing", "", 1, 1, 1, 2, 0, {}, "G.711ulaw", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", r.quirks}});
        const bool blStanding = std::string(r.name) == "standing";
        for (const char* id : {"1", "2", "3"}) {
            h.cam.SetDoc(std::string("/ISAPI/Streaming/channels/") + id,
                         Channel(id, blStanding ? "true" : "false", "G.711ulaw"));
        }
        h.rig.api.SaveStmProfileParams(hiktest::Profile(r.rec, r.live, r.mobile));
        EXPECT_EQ(r.ret, h.rig.api.SetAudio(r.type));
        EXPECT_EQ(r.puts, h.cam.Puts());
        EXPECT_EQ(std::vector<int64_t>(r.puts.size(), 5000000), h.rig.clock.Sleeps());
        EXPECT_EQ(r.codec, h.cam.Value("/ISAPI/Streaming/channels/1", "StreamingChannel/Audio/audioCompressionType"));
        int type = -1;
        EXPECT_EQ(0, h.rig.api.GetCurAudioType(type));
        EXPECT_EQ(r.readBack, type);
    }
    // The first failing stream ends the walk; earlier ones stay set.
    HikRig h("");
    h.cam.SetDoc("/ISAPI/Streaming/channels/1", Channel("1", "false", "G.726"));
    h.rig.api.SaveStmProfileParams(hiktest::Profile(1, 2, 1));
    EXPECT_EQ(6, h.rig.api.SetAudio(2));
    EXPECT_EQ("true", h.cam.Value("/ISAPI/Streaming/channels/1", "StreamingChannel/Audio/enabled"));
    h.rig.api.SaveStmProfileParams(hiktest::Profile(3, 3, 3));
    int type = 7;
    EXPECT_EQ(6, h.rig.api.GetCurAudioType(type));
    EXPECT_EQ(7, type);
}

}  // namespace
