// The detector thread and its start/stop protocol, the stored detection parameters and their
// application through the driver, the status resets and the line reader.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "core/detthread.h"
#include "detregistrycheck.h"
#include "dethost.h"
#include "logcapture.h"
#include "testdetectors.h"

namespace {

using owtest::DetHost;

class DetectorBaseTest : public owtest::DetRegistryTest {
protected:
    // Waits (yielding, never sleeping) until the detector's loop has run `n` cycles.
    static void WaitCycles(const LoopDetector& det, int n)
    {
        while (det.m_Cycles.load() < n) {
            std::this_thread::yield();
        }
    }

    DetHost m_Host{{{"api", "acme"}, {"alarm_input", "2"}, {"digital_output", "3"}}, 7};
};

TEST_F(DetectorBaseTest, StartsAndStopsOnceEach)
{
    LoopDetector det(m_Host.HandlerSet());
    EXPECT_EQ(7, det.CamId());
    EXPECT_EQ(2, det.DICnt());
    EXPECT_EQ(3, det.DOCnt());
    EXPECT_EQ(500, det.CycleMs());
    EXPECT_FALSE(det.IsRunning());
    EXPECT_EQ(-2, det.Stop());

    EXPECT_EQ(0, det.Start());
    EXPECT_EQ(-1, det.Start());
    EXPECT_TRUE(det.IsRunning());
    WaitCycles(det, 1);
    EXPECT_EQ(0, det.Stop());
    EXPECT_FALSE(det.IsRunning());
    EXPECT_EQ(-2, det.Stop());

    // Started again after a stop: a new thread.
    const int cycles = det.m_Cycles.load();
    EXPECT_EQ(0, det.Start());
    WaitCycles(det, cycles + 1);
    EXPECT_EQ(0, det.Stop());
}

size_t g_SeenStack = 0;

int RecordingCreator(pthread_t* thread, const pthread_attr_t* attr, void* (*entry)(void*), void* arg)
{
    pthread_attr_getstacksize(attr, &g_SeenStack);
    return pthread_create(thread, attr, entry, arg);
}

int FailingCreator(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

TEST_F(DetectorBaseTest, ThreadHasOneMebibyteOfStack)
{
    LoopDetector det(m_Host.HandlerSet());
    const DetThreadCreator prev = InstallDetThreadCreator(&RecordingCreator);
    EXPECT_EQ(0, det.Start());
    InstallDetThreadCreator(prev);
    EXPECT_EQ(1048576u, g_SeenStack);
    EXPECT_EQ(0, det.Stop());
}

TEST_F(DetectorBaseTest, FailedThreadCreationLeavesTheDetectorStopped)
{
    owtest::LogCapture log;
    LoopDetector det(m_Host.HandlerSet());
    const DetThreadCreator prev = InstallDetThreadCreator(&FailingCreator);
    EXPECT_EQ(-1, det.Start());
    InstallDetThreadCreator(prev);
    EXPECT_FALSE(det.IsRunning());
    EXPECT_EQ(-2, det.Stop());
    EXPECT_TRUE(log.Contains("Failed to create thread.\n"));
    EXPECT_FALSE(det.m_blStarted.load());
}

// Stop returns within one cycle of the loop (fake clock): the loop sees the cleared flag at its
// next check; a loop in SleepWhileRunning within one second.
// Stop asked while the loop stands at the start of a cycle: the loop ends after that one
// cycle's wait (fake time), whatever it was doing.
TEST_F(DetectorBaseTest, StopEndsTheLoopWithinOneCycle)
{
    const auto stopWhileParked = [this](LoopDetector& det) -> int64_t {
        det.Hold();
        if (det.Start() != 0) {
            ADD_FAILURE() << "the detector did not start";
            return -1;
        }
        det.WaitParked();
        const int64_t before = m_Clock.MonotonicUs();
        std::thread stopper([&det] { EXPECT_EQ(0, det.Stop()); });
        while (det.IsRunning()) {
            std::this_thread::yield();
        }
        det.Release();
        stopper.join();
        return m_Clock.MonotonicUs() - before;
    };

    LoopDetector det(m_Host.HandlerSet());
    EXPECT_EQ(500000, stopWhileParked(det));
    // The loop ended by resetting its statuses.
    const EventHistory history = m_Host.eventBuf.Log().History();
    ASSERT_FALSE(history.empty());
    EXPECT_FALSE(history.back().trig);

    // A detector in an hour-long SleepWhileRunning wakes within its one-second step.
    SleeperDetector sleeper(m_Host.HandlerSet());
    EXPECT_LE(stopWhileParked(sleeper), 1000000);
}

TEST_F(DetectorBaseTest, SleepWhileRunningReturnsAtOnceWhenStoppedOrForNoTime)
{
    LoopDetector det(m_Host.HandlerSet());
    const int64_t before = m_Clock.MonotonicUs();
    det.SleepWhileRunning(30);  // not running
    det.SleepWhileRunning(0);
    det.SleepWhileRunning(-3);
    EXPECT_EQ(before, m_Clock.MonotonicUs());
}

// The thread runs the loop only with a usable handler set: a mediator, an event buffer or an
// indexed one, a driver and a capability.
TEST_F(DetectorBaseTest, ThreadRunsTheLoopOnlyWithUsableHandlers)
{
    struct Case {
        const char* name;
        bool eventBuf;
        bool eventBufMap;
        bool driver;
        bool cap;
        bool runs;
    };
    const Case cases[] = {
        {"all", true, true, true, true, true},
        {"indexed event buffer alone", false, true, true, true, true},
        {"event buffer alone", true, false, true, true, true},
        {"no event buffer", false, false, true, true, false},
        {"no driver", true, true, false, true, false},
        {"no capability", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::LogCapture log;
        DetHandlerSet set = m_Host.HandlerSet();
        if (!c.eventBuf) {
            set.EventBufHdlObj = EventBufHandler();
        }
        if (!c.eventBufMap) {
            set.EventBufMapHdlObj = EventBufMapHandler();
        }
        if (!c.driver) {
            set.pDeviceAPI = nullptr;
        }
        if (!c.cap) {
            set.DetCamCapHdlObj = DetCamCapHandler();
        }
        LoopDetector det(set);
        ASSERT_EQ(0, det.Start());
        if (c.runs) {
            WaitCycles(det, 1);
        }
        // Without usable handlers the thread ends at once; the detector stays marked running.
        EXPECT_TRUE(det.IsRunning());
        EXPECT_EQ(0, det.Stop());
        EXPECT_EQ(c.runs, det.m_blStarted.load());
        EXPECT_EQ(!c.runs, log.Contains("Cam[7] Wrong parameters.\n"));
    }
}

// What the recorder stores reaches the fields and, through ApplyDetParam, the driver.
TEST_F(DetectorBaseTest, StoredParametersAreAppliedThroughTheDriver)
{
    struct Case {
        int detType;
        std::map<int, std::string> params;
        int index;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, {{1, "5"}, {9, "7"}}, 0, {"SetDetParam(1,{1=5,2=0,3=0,4=0,8=0},0)"}},
        {1, {{2, "40"}, {3, "x"}, {4, "12"}, {8, "3"}}, 4, {"SetDetParam(1,{1=0,2=40,3=0,4=12,8=3},0)"}},
        {1, {{9, "7"}}, 0, {}},
        {2, {{7, "1"}}, 1, {"SetDetParam(2,{7=1},1)"}},
        {2, {{1, "1"}}, 1, {}},
        {3, {{1, "2"}, {3, "4"}, {6, "8"}}, 0, {"SetDetParam(3,{1=2,3=4,6=8},0)"}},
        {3, {{5, "2"}}, 0, {}},
        {4, {{5, "66"}}, 0, {"SetDetParam(4,{5=66},0)"}},
        {4, {}, 0, {"SetDetParam(4,{5=0},0)"}},
        {6, {{1, "9"}}, 0, {"SetDetParam(6,{1=9},0)"}},
        {9, {{6, "30"}, {11, "1"}}, 0, {"SetDetParam(9,{6=30,11=1},0)"}},
        {10, {{7, "1"}, {12, "0"}, {13, "5"}}, 2, {"SetDetParam(10,{7=1,12=0,13=5},2)"}},
        {10, {{13, "5"}}, 3, {"SetDetParam(10,{7=0,12=0,13=5},3)"}},
        {10, {{1, "5"}}, 3, {}},
        {5, {{1, "5"}, {7, "1"}}, 0, {}},
        {7, {{1, "5"}}, 0, {}},
        {8, {{7, "1"}}, 0, {}},
        {11, {{1, "5"}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detType);
        DetHost host;
        LoopDetector det(host.HandlerSet());
        det.StoreDetParam(c.detType, c.params, c.index);
        EXPECT_EQ(c.calls, host.driver.Calls());
    }

    // A port's trigger value stays; the next port's store applies only that port.
    LoopDetector det(m_Host.HandlerSet());
    det.StoreDetParam(2, {{7, "1"}}, 0);
    det.StoreDetParam(2, {{7, "0"}}, 1);
    EXPECT_EQ((std::vector<std::string>{"SetDetParam(2,{7=1},0)", "SetDetParam(2,{7=0},1)"}), m_Host.driver.Calls());
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}}), det.DITrig());
    det.StoreDetParam(1, {{1, "5"}}, 0);
    det.StoreDetParam(3, {{6, "8"}}, 0);
    EXPECT_EQ(5, det.Sensitivity());
    EXPECT_EQ(8, det.Duration());
}

TEST_F(DetectorBaseTest, RefusedParametersAreLoggedAndKept)
{
    struct Case {
        int result;
        bool logged;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE(c.result);
        owtest::LogCapture log;
        DetHost host({}, 4);
        host.driver.detParamResult = c.result;
        LoopDetector det(host.HandlerSet());
        det.StoreDetParam(4, {{5, "3"}}, 0);
        EXPECT_EQ(3, det.Level());
        EXPECT_EQ(c.logged, log.Contains("Cam[4]: Failed to apply detect param. Ret:" + std::to_string(c.result)));
    }
}

// The reset turns off the event buffer and, by type, every input, output or application index.
TEST_F(DetectorBaseTest, ResetTurnsTheTypesStatesOff)
{
    struct Case {
        int detType;
        std::map<int, bool> indexes;
    };
    const Case cases[] = {
        {1, {}},
        {2, {{0, false}, {1, false}}},
        {5, {{4, false}, {9, false}}},
        {8, {{0, false}, {1, false}, {2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detType);
        DetHost host({{"api", "acme"}, {"alarm_input", "2"}, {"digital_output", "3"}});
        LoopDetector det(host.HandlerSet());
        det.AddApp(4);
        det.AddApp(9);
        det.SetTypeOnly(c.detType);
        det.ResetDetStatus();
        ASSERT_EQ(1u, host.eventBuf.Log().Count());
        EXPECT_FALSE(host.eventBuf.Trig());
        EXPECT_EQ(c.indexes, host.eventBufMap.Trigs());
    }
}

TEST_F(DetectorBaseTest, BaseAnswersOfTheTable)
{
    LoopDetector det(m_Host.HandlerSet());
    det.AddInfo("QR-1");
    EXPECT_EQ(std::vector<std::string>{"QR-1"}, det.GetInfoList());
    EXPECT_TRUE(det.GetAppConfig().isNull());
    det.SyncConfig();
    EXPECT_FALSE(det.HasSharedDet());
}

TEST(GetLineFromBuf, SplitsLinesAndLongLines)
{
    struct Case {
        std::string buf;
        int size;
        std::vector<std::string> lines;
        std::vector<unsigned> positions;
    };
    const Case cases[] = {
        {"ab\r\ncd", 16, {"ab", "cd"}, {4, 6}},
        {"abcdef", 4, {"abc", "ef"}, {4, 6}},
        {"a\nb\rc\r", 16, {"a", "b", "c"}, {2, 4, 6}},
        {"\n\nx", 16, {"", "", "x"}, {1, 2, 3}},
        {"ab\r", 16, {"ab"}, {3}},
        {"abc", 1, {"", "", ""}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buf);
        unsigned pos = 0;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            char line[32];
            std::memset(line, 'Z', sizeof(line));
            const int n = GetLineFromBuf(c.buf.data(), static_cast<unsigned>(c.buf.size()), pos, line, c.size);
            EXPECT_EQ(c.lines[i], std::string(line));
            EXPECT_EQ(static_cast<int>(c.lines[i].size()), n);
            EXPECT_EQ(c.positions[i], pos);
        }
        char line[8];
        EXPECT_EQ(0, GetLineFromBuf(c.buf.data(), static_cast<unsigned>(c.buf.size()), pos, line, 8));
        EXPECT_EQ("", std::string(line));
    }
}

}  // namespace
