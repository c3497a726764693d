// The user-defined speaker driver: answers from the recorder's fetcher in normal mode, runs
// the fetcher's loop on a thread of its own per send-only transfer, passes buffers unchanged,
// and leaves no thread behind, also when released mid-transfer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deviceapi/speakerapi/speakerapi-user.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "scriptedfetcher.h"

namespace {

using owtest::FetcherRecord;
using owtest::ScriptedFetcher;

const int kAudioOutStmType = 8;  // the streaming type whose fetch method is the fetcher's loop

struct SpeakerRig {
    SpeakerRig() : api("10.0.0.9", 80, "u", "p", "7") {}
    // A fetcher handed to the driver; its record outlives it.
    std::shared_ptr<FetcherRecord> Give(int connectAfter, int busyAsks = 0, bool blQuickRun = false)
    {
        auto record = std::make_shared<FetcherRecord>();
        api.SetFetcher(new ScriptedFetcher(record, connectAfter, busyAsks, blQuickRun));
        return record;
    }
    void SendOnly(int stmType = kAudioOutStmType)
    {
        api.SetVdoStmType(1, stmType);
        api.SetSendOnly(true);
    }
    owtest::FakeClock clock;
    UserDefinedSpeakerAPI api;
};

TEST(UserSpeaker, IdentityAndNoFetcher)
{
    SpeakerRig s;
    EXPECT_TRUE(s.api.IsDefinedAPI());
    EXPECT_EQ("user_defined", s.api.GetAPIName());
    EXPECT_EQ("1", s.api.GetCH());
    char data[2] = {1, 2};
    int length = 2;
    for (bool blSendOnly : {false, true}) {
        s.api.SetSendOnly(blSendOnly);
        EXPECT_EQ(4, s.api.TestConn());
        EXPECT_EQ(4, s.api.AudioOutConnect());
        EXPECT_EQ(4, s.api.AudioOutSendData(data, length));
        EXPECT_EQ(0, s.api.AudioOutFinish());
    }
    EXPECT_TRUE(s.clock.Sleeps().empty());
}

TEST(UserSpeaker, NormalModeAnswersFromTheFetcherAndKeepsIt)
{
    SpeakerRig s;
    auto up = s.Give(0);
    EXPECT_EQ(0, s.api.TestConn());
    EXPECT_EQ(0, s.api.AudioOutConnect());
    EXPECT_EQ(0, s.api.AudioOutFinish());
    EXPECT_NE(nullptr, s.api.GetFetcher());
    EXPECT_EQ(0, up->runs.load());
    delete s.api.GetFetcher();  // the recorder's
    s.api.SetFetcher(nullptr);

    auto down = s.Give(-1);
    EXPECT_EQ(4, s.api.TestConn());
    EXPECT_EQ(4, s.api.AudioOutConnect());
    EXPECT_EQ(0, down->runs.load());
    EXPECT_TRUE(s.clock.Sleeps().empty());
    delete s.api.GetFetcher();
}

TEST(UserSpeaker, SendOnlyTransferPassesBuffersUnchangedThenEnds)
{
    SpeakerRig s;
    s.SendOnly();
    auto rec = s.Give(2, 3);
    ASSERT_EQ(0, s.api.AudioOutConnect());
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000}), s.clock.Sleeps());
    std::string sent;
    for (int i = 0; i < 4; ++i) {
        std::string chunk(160, '\0');
        for (size_t k = 0; k < chunk.size(); ++k) {
            chunk[k] = static_cast<char>((i * 53 + k * 11) & 0xff);
        }
        int length = static_cast<int>(chunk.size());
        EXPECT_EQ(0, s.api.AudioOutSendData(&chunk[0], length));
        sent += chunk;
    }
    EXPECT_EQ(0, s.api.AudioOutFinish());
    EXPECT_TRUE(rec->deleted.load());
    EXPECT_EQ(nullptr, s.api.GetFetcher());
    EXPECT_EQ(1, rec->runs.load());
    EXPECT_EQ(1, rec->stops.load());
    EXPECT_TRUE(sent == rec->audio);
    // Three busy answers: three 500 ms waits before the stop.
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000, 500000, 500000, 500000}), s.clock.Sleeps());
}

TEST(UserSpeaker, SendOnlyTestConnIsACompleteTransfer)
{
    SpeakerRig s;
    s.SendOnly();
    auto rec = s.Give(0);
    EXPECT_EQ(0, s.api.TestConn());
    EXPECT_TRUE(rec->deleted.load());
    EXPECT_EQ(nullptr, s.api.GetFetcher());
    EXPECT_EQ(1, rec->stops.load());
}

TEST(UserSpeaker, NeverConnectedWaitsOneHundredSecondsThenEnds)
{
    SpeakerRig s;
    s.SendOnly();
    auto rec = s.Give(-1);
    owtest::LogCapture log;
    EXPECT_EQ(4, s.api.AudioOutConnect());
    EXPECT_EQ(std::vector<int64_t>(100, 1000000), s.clock.Sleeps());
    EXPECT_TRUE(log.Contains("Retry 99 times"));
    EXPECT_FALSE(log.Contains("Retry 100 times"));
    EXPECT_TRUE(rec->deleted.load());
}

TEST(UserSpeaker, WrongFetchMethodEndsTheThreadAndTheWait)
{
    SpeakerRig s;
    s.SendOnly(1);
    auto rec = s.Give(-1);
    owtest::LogCapture log;
    EXPECT_EQ(4, s.api.AudioOutConnect());
    EXPECT_EQ(0, rec->runs.load());
    EXPECT_TRUE(rec->deleted.load());
    EXPECT_TRUE(log.Contains("Unknown fetch method[1]."));
}

TEST(UserSpeaker, SecondConnectWhileRunningEndsTheTransfer)
{
    SpeakerRig s;
    s.SendOnly();
    auto rec = s.Give(0);
    ASSERT_EQ(0, s.api.AudioOutConnect());
    EXPECT_EQ(4, s.api.AudioOutConnect());
    EXPECT_TRUE(rec->deleted.load());
    EXPECT_EQ(nullptr, s.api.GetFetcher());
}

TEST(UserSpeaker, BusyFetcherIsStoppedAfterFiveSeconds)
{
    SpeakerRig s;
    s.SendOnly();
    auto rec = s.Give(0, 1000);
    ASSERT_EQ(0, s.api.AudioOutConnect());
    EXPECT_EQ(0, s.api.AudioOutFinish());
    EXPECT_EQ(11, rec->sendingAsks.load());
    EXPECT_EQ(std::vector<int64_t>(10, 500000), s.clock.Sleeps());
    EXPECT_EQ(1, rec->stops.load());
}

TEST(UserSpeaker, ReleasedMidTransferLeavesNoThread)
{
    auto rec = std::make_shared<FetcherRecord>();
    {
        SpeakerRig s;
        s.SendOnly();
        s.api.SetFetcher(new ScriptedFetcher(rec, 0));
        ASSERT_EQ(0, s.api.AudioOutConnect());
    }
    // The destructor stopped the loop and joined the thread before the fetcher went.
    EXPECT_EQ(1, rec->stops.load());
    EXPECT_TRUE(rec->deleted.load());
}

}  // namespace
