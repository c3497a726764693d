// Compro two-way audio: the long POST to the audio FIFO without credentials, the bytes unchanged
// across the roll-over to a new POST on a new connection, and the pause after each head.
#include <gtest/gtest.h>

#include "comprorig.h"

namespace {

using ComproAudioRig = owtest::DriverRig<COMPROAPI>;

void ComproFifo(ComproAudioRig& rig)
{
    // The FIFO answers nothing while the body comes.
    rig.dev.On("POST", "/cgi-bin/fifo.cgi").NoAuth().Reply(owtest::FakeReply::Raw("")).TakeOver(owtest::FakeSession::Drain);
}

TEST(ComproAudioOut, BytesArriveUnchangedAcrossRollOvers)
{
    ComproAudioRig rig;
    ComproFifo(rig);
    ASSERT_EQ(0, rig.api.AudioOutConnect());
    ASSERT_TRUE(rig.dev.WaitForRequests(1));
    std::string sent;
    for (int i = 0; i < 410; ++i) {
        std::string chunk(1000, static_cast<char>(i % 251));
        chunk[0] = '\0';
        int length = static_cast<int>(chunk.size());
        ASSERT_EQ(0, rig.api.AudioOutSendData(&chunk[0], length));
        EXPECT_EQ(1000, length);
        sent += chunk;
    }
    ASSERT_TRUE(rig.dev.WaitForBody(0, 409000));
    ASSERT_TRUE(rig.dev.WaitForBody(1, 1000));
    EXPECT_EQ(0, rig.api.AudioOutFinish());
    const auto reqs = rig.dev.Requests();
    ASSERT_EQ(2u, reqs.size());
    for (const auto& r : reqs) {
        EXPECT_EQ("POST /cgi-bin/fifo.cgi HTTP/1.1", r.requestLine);
        EXPECT_EQ("409600", r.Header("Content-Length"));
        EXPECT_EQ("Korvanto Ostwatch Suite", r.Header("User-Agent"));
        EXPECT_EQ("Keep-Alive", r.Header("Connection"));
        EXPECT_FALSE(r.HasHeader("Authorization"));
    }
    EXPECT_EQ(409000u, reqs[0].body.size());
    EXPECT_TRUE(sent == reqs[0].body + reqs[1].body);
    EXPECT_EQ((std::vector<int64_t>{150000, 150000}), rig.clock.Sleeps());
}

TEST(ComproAudioOut, ChunkEdges)
{
    struct Case {
        const char* name;
        std::vector<int> chunks;
        size_t posts;
    };
    const Case cases[] = {
        {"a chunk making exactly the declared length opens a new POST", {409000, 600}, 2},
        {"a chunk one short of it stays", {409000, 599}, 1},
        {"a chunk beyond the length goes whole into a fresh POST", {10, 500000}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproAudioRig rig;
        ComproFifo(rig);
        ASSERT_EQ(0, rig.api.AudioOutConnect());
        // The pause after the head is on the fake clock: the first POST is captured before the next.
        ASSERT_TRUE(rig.dev.WaitForRequests(1));
        for (int n : c.chunks) {
            std::string chunk(static_cast<size_t>(n), 'a');
            int length = n;
            ASSERT_EQ(0, rig.api.AudioOutSendData(&chunk[0], length));
            EXPECT_EQ(n, length);
        }
        ASSERT_TRUE(rig.dev.WaitForBody(c.posts - 1, static_cast<size_t>(c.chunks.back())));
        EXPECT_EQ(c.posts, rig.dev.Requests().size());
        rig.api.AudioOutFinish();
    }
}

TEST(ComproAudioOut, StatesAndFailures)
{
    ComproAudioRig rig;
    ComproFifo(rig);
    char data[4] = {1, 2, 3, 4};
    int length = 4;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.AudioOutSendData(data, length));
    EXPECT_EQ(0, rig.api.AudioOutFinish());
    ASSERT_EQ(0, rig.api.AudioOutConnect());
    ASSERT_TRUE(rig.dev.WaitForRequests(1));
    ASSERT_EQ(0, rig.api.AudioOutConnect());
    ASSERT_TRUE(rig.dev.WaitForRequests(2));
    length = 0;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.AudioOutSendData(data, length));
    length = 4;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.AudioOutSendData(nullptr, length));
    EXPECT_EQ(0, rig.api.AudioOutSendData(data, length));
    ASSERT_TRUE(rig.dev.WaitForBody(1, 4));
    EXPECT_EQ(2u, rig.dev.Requests().size());
    EXPECT_EQ(0, rig.api.AudioOutFinish());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.AudioOutSendData(data, length));

    // Nobody listening: the connection fails.
    ComproAudioRig closed([](const owtest::RigConn&) {
        return std::make_unique<ComproAudioRig::Api>("127.0.0.1", 1, "admin", "pass", "1", DeviceCap());
    });
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, closed.api.AudioOutConnect());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, closed.api.AudioOutSendData(data, length));
}

}  // namespace
