#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dethost.h"
#include "detkit/bytereader.h"
#include "detkit/holdlatch.h"
#include "detkit/lentdriver.h"
#include "detkit/linescan.h"
#include "detkit/messageskip.h"
#include "detkit/pacedloop.h"
#include "detkit/sidethread.h"
#include "detkit/triggerrule.h"
#include "fakeclock.h"
#include "owclock.h"

namespace {

using detkit::Outcome;

TEST(DetKitRules, KeysPredicatesAndLevels)
{
    struct Case {
        const char* name;
        detkit::TriggerRule rule;
        std::string text;
        int stored;
        Outcome outcome;
        int level;
    };
    const std::vector<Case> cases = {
        {"equals", {detkit::KeyVal("md1"), detkit::Equals("on"), detkit::Fixed(100)}, "x=1\nmd1=on\n", 0, Outcome::ON, 100},
        {"equals off", {detkit::KeyVal("md1"), detkit::Equals("on"), detkit::Fixed(100)}, "md1=off\n", 0, Outcome::OFF, 0},
        {"missing", {detkit::KeyVal("md1"), detkit::Equals("on"), detkit::Fixed(100)}, "md2=on\n", 0, Outcome::NOT_FOUND, -1},
        {"contains", {detkit::KeyVal("state"), detkit::Contains("act"), detkit::Fixed(1)}, "state=active\n", 0, Outcome::ON, 1},
        {"bit set", {detkit::KeyVal("result"), detkit::BitSet(2), detkit::Fixed(100)}, "result=5\n", 0, Outcome::ON, 100},
        {"bit clear hex", {detkit::KeyVal("DIO", " :="), detkit::BitClear(8, 16), detkit::Fixed(1)}, "DIO=0E\n", 0, Outcome::ON, 1},
        {"at least stored", {detkit::KeyVal("mdv1"), detkit::AtLeastStored(), detkit::ValueAsLevel()}, "mdv1=49\n", 50, Outcome::OFF, 49},
        {"xml", {detkit::XmlElement("eventState"), detkit::Equals("active"), detkit::Fixed(100)},
         "<eventState>active</eventState>", 0, Outcome::ON, 100},
        {"xml unclosed", {detkit::XmlElement("eventState"), detkit::Equals("active"), detkit::Fixed(100)},
         "<eventState>active", 0, Outcome::NOT_FOUND, -1},
        {"text ends at NUL", {detkit::KeyVal("md1"), detkit::Equals("on"), detkit::Fixed(100)},
         std::string("a=1\n\0md1=on\n", 12), 0, Outcome::NOT_FOUND, -1},
    };
    for (const Case& c : cases) {
        int level = -1;
        EXPECT_EQ(c.outcome, detkit::Apply(c.rule, c.text, level, c.stored)) << c.name;
        EXPECT_EQ(c.level, level) << c.name;
    }
    EXPECT_EQ("input2", detkit::PortKey("input%d", 1));
    EXPECT_EQ("port1.state", detkit::PortKey("port%d.state", 0));
    EXPECT_EQ("output3", detkit::PortKey("output", 3, 0));
    EXPECT_EQ("ab", detkit::MessageText("ab\0cd", 5));
    EXPECT_EQ("2,3", detkit::PortNumberList(2, 2));
}

TEST(DetKitLines, FirstDecidingLineEndsTheWalk)
{
    std::vector<std::string> seen;
    const char text[] = "a\r\n\nb\rc\nd";
    const bool on = detkit::ScanLines(text, sizeof(text), 8, [&](const char* line, int) {
        seen.push_back(line);
        return std::string(line) == "c" ? detkit::LineVerdict::DECIDE_ON : detkit::LineVerdict::NEXT;
    });
    EXPECT_TRUE(on);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), seen);
    EXPECT_FALSE(detkit::ScanLines(text, sizeof(text), 8, [](const char*, int) { return detkit::LineVerdict::DECIDE_OFF; }));
    EXPECT_FALSE(detkit::ScanLines(nullptr, 4, 8, [](const char*, int) { return detkit::LineVerdict::DECIDE_ON; }));
}

TEST(DetKitHold, HoldUntilFalseAndCarry)
{
    owtest::FakeClock clock;
    detkit::HoldLatch hold;
    EXPECT_FALSE(hold.HeldFor(10));
    hold.Raise();
    clock.Advance(9 * 1000000LL);
    EXPECT_TRUE(hold.HeldFor(10));
    clock.Advance(1000000LL);
    EXPECT_FALSE(hold.HeldFor(10));

    detkit::HoldLatch until;
    until.Raise();
    clock.Advance(3600 * 1000000LL);
    EXPECT_TRUE(until.IsSet());
    until.Drop();
    EXPECT_FALSE(until.IsSet());

    detkit::HoldLatch carry;
    carry.Raise();
    EXPECT_TRUE(carry.CarryOneCycle());
    EXPECT_TRUE(carry.CarryOneCycle());
    EXPECT_FALSE(carry.CarryOneCycle());
}

// The side thread waits out its first delay in passes, runs the job every n-th pass while the
// condition holds, idles otherwise, and ends at Stop.
TEST(DetKitSideThread, PacesTheJobOnTheClockSeam)
{
    owtest::FakeClock clock;
    std::atomic<bool> active{false};
    std::vector<int64_t> runs;
    std::mutex m;
    detkit::SidePace pace = detkit::SideThread::RoutinePace(20);
    pace.everyPasses = 5;
    detkit::SideThread thread;
    const int64_t start = OWClock::MonotonicUs();
    ASSERT_TRUE(thread.Start(pace, [&] { return active.load(); }, [&] {
        std::lock_guard<std::mutex> lock(m);
        runs.push_back(OWClock::MonotonicUs() - start);
    }));
    EXPECT_FALSE(thread.Start(pace, [] { return true; }, [] {}));
    for (int i = 0; i < 20000 && OWClock::MonotonicUs() - start < 40 * 1000000LL; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_TRUE(runs.empty()) << "no job while the condition is false";
    }
    active = true;
    for (int i = 0; i < 20000; ++i) {
        {
            std::lock_guard<std::mutex> lock(m);
            if (runs.size() >= 4) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread.Stop();
    std::lock_guard<std::mutex> lock(m);
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(5000000, runs[i] - runs[i - 1]);
    }
    EXPECT_GE(runs.front(), 40 * 1000000LL);
    EXPECT_TRUE(detkit::IsRoutineMessage("Code=OWR routine;"));
}

// One lock per driver object, shared by its detectors and gone with the last of them; the
// stream type and the path are asked for in one step.
TEST(DetKitLentDriver, OneLockPerDriverAndOneStep)
{
    owtest::DetHost host({{"api", "acme"}}, 1);
    host.driver.detPath = "/events";
    host.driver.detPort = 8080;
    {
        detkit::LentDriver a(&host.driver);
        detkit::LentDriver b(&host.driver);
        detkit::LentDriver none(nullptr);
        EXPECT_EQ(1u, detkit::LentDriver::LockCount());
        std::string path;
        int port = 0;
        EXPECT_EQ(0, a.DetPathPort(1, 3, path, port));
        EXPECT_EQ("/events", path);
        EXPECT_EQ(8080, port);
        EXPECT_EQ(-1, none.DetPathPort(1, 3, path, port));
        EXPECT_EQ(7, b.Call([](DeviceAPI&) { return 7; }));
    }
    EXPECT_EQ(0u, detkit::LentDriver::LockCount());
}

TEST(DetKitBytes, BoundedReads)
{
    const unsigned char data[] = {0x41, 0x43, 0x54, 0x69, 0x39, 0x00, 0x01, 0x00, 0x02};
    detkit::ByteReader r(data, sizeof(data));
    uint32_t magic = 0;
    uint32_t type = 0;
    uint32_t more = 0;
    EXPECT_TRUE(r.U32LE(magic));
    EXPECT_TRUE(r.U32LE(type));
    EXPECT_EQ(0x69544341u, magic);
    EXPECT_EQ(0x10039u, type);
    EXPECT_FALSE(r.U32LE(more));
    EXPECT_EQ(1u, r.Left());
    EXPECT_FALSE(r.Skip(2));
    bool bit = false;
    EXPECT_TRUE(detkit::BitAt(data, sizeof(data), 65, bit));
    EXPECT_TRUE(bit);
    EXPECT_FALSE(detkit::BitAt(data, sizeof(data), 72, bit));
    EXPECT_TRUE(detkit::AnyNonZero(data, sizeof(data), 5, 7));
    EXPECT_FALSE(detkit::AnyNonZero(data, sizeof(data), 5, 6));
    EXPECT_FALSE(detkit::AnyNonZero(data, sizeof(data), 8, 10));

    detkit::ByteReader be(data, sizeof(data));
    uint16_t word = 0;
    EXPECT_TRUE(be.U16BEAt(7, word));
    EXPECT_EQ(0x0002u, word);
    EXPECT_FALSE(be.U16BEAt(8, word));
    EXPECT_FALSE(be.U16BEAt(100, word));
    EXPECT_TRUE(be.U16BE(word));
    EXPECT_EQ(0x4143u, word);
    EXPECT_EQ(7u, be.Left());
}

// Messages passed unjudged at the start and after each verdict; a judged message that decides
// nothing does not count. 'd': a message that decides when judged, 'n': one that does not;
// the walk gives 'P' for a message passed, 'J' for one judged.
TEST(DetKitMessageSkip, PassesAtTheStartAndAfterEachVerdict)
{
    struct Case {
        int first;
        int after;
        std::string messages;
        std::string walk;
    };
    const std::vector<Case> cases = {
        {3, 3, "nnnnndnnnnd", "PPPJJJPPPJJ"},
        {3, 3, "dddddddd", "PPPJPPPJ"},
        {2, 1, "ddddd", "PPJPJ"},
        {2, 1, "nnnnddn", "PPJJJPJ"},
        {0, 0, "dnd", "JJJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages);
        detkit::MessageSkip skip(c.first, c.after);
        std::string walk;
        for (char m : c.messages) {
            if (skip.Pass()) {
                walk += 'P';
                continue;
            }
            walk += 'J';
            if (m == 'd') {
                skip.Decided();
            }
        }
        EXPECT_EQ(c.walk, walk);
    }
}

}  // namespace
