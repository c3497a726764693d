// The lock order of the detectors and the shared-detector registry: a detector's own m_Mutex
// before the registry's lock on every path. The owner's walk serves a registered detector (which
// takes that detector's m_Mutex) while the detector, holding its m_Mutex, asks the registry;
// both paths run at the same time and must both end. Also run under ThreadSanitizer
// (scripts/test-tsan.sh), which reports an inverted order even when the timing does not bite.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/shareddetregistry.h"
#include "detregistrycheck.h"
#include "dethost.h"
#include "testdetectors.h"

namespace {

using owtest::DetHost;

// A one-shot signal between two threads.
class Latch {
public:
    void Set()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Set = true;
        m_Cv.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Cv.wait(lock, [this] { return m_Set; });
    }
    // Waits at most `ms` of real time (a deadlock would otherwise hang the run).
    bool WaitFor(int ms)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_Set; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_Set = false;
};

// Both threads of a case ended, or the process ends: threads stuck in a deadlock cannot be
// joined, and leaving them would hang the whole run.
void JoinOrDie(std::thread& a, std::thread& b, Latch& aDone, Latch& bDone, const char* what)
{
    if (!aDone.WaitFor(10000) || !bDone.WaitFor(10000)) {
        std::fprintf(stderr, "DEADLOCK: %s did not end (lock order inverted)\n", what);
        std::fflush(stderr);
        std::_Exit(1);
    }
    a.join();
    b.join();
}

class SharedLockOrderTest : public owtest::DetRegistryTest {
protected:
    DetHost m_Cam{{{"api", "acme"}}, 1};
};

// Owner: its own m_Mutex, then the walk, which resets the registered input detector (that
// detector's m_Mutex). Member: its own m_Mutex, then a registry question. Each waits until the
// other is in place, so on a registry that holds its lock through the walk both would block.
TEST_F(SharedLockOrderTest, WalkServingADetectorAndThatDetectorAskingTheRegistry)
{
    LoopDetector owner(m_Cam.HandlerSet(), 1);
    LoopDetector di(m_Cam.HandlerSet(), 2);
    ASSERT_TRUE(di.IsSharedMember());

    Latch memberHolds, walkInside, walkDone, memberDone;
    int served = 0;
    bool asked = false;
    std::thread walk([&] {
        owner.UnderOwnMutex([] {},
                            [&] {
                                owner.ForEachSharedDet([&](DeviceDetector& d) {
                                    walkInside.Set();
                                    memberHolds.Wait();
                                    d.ResetDetStatus();  // type 2: the detector's m_Mutex
                                    ++served;
                                });
                                return 0;
                            });
        walkDone.Set();
    });
    std::thread member([&] {
        asked = di.UnderOwnMutex(
            [&] {
                memberHolds.Set();
                walkInside.Wait();
            },
            [&] { return di.IsSharedMember() && di.HasSharedDet(); });
        memberDone.Set();
    });
    JoinOrDie(walk, member, walkDone, memberDone, "walk and registry question");
    EXPECT_EQ(1, served);
    EXPECT_TRUE(asked);
}

// Many rounds of both paths on two detectors without a fixed interleaving, for the sanitizer:
// the owner's walks under its own mutex, the members' registry questions under theirs.
TEST_F(SharedLockOrderTest, ConcurrentWalksAndQuestionsNeverInvertTheOrder)
{
    LoopDetector owner(m_Cam.HandlerSet(), 1);
    LoopDetector di(m_Cam.HandlerSet(), 2);
    LoopDetector audio(m_Cam.HandlerSet(), 4);
    const int kRounds = 300;
    Latch walksDone, questionsDone;
    int served = 0;
    int answered = 0;
    std::thread walks([&] {
        for (int i = 0; i < kRounds; ++i) {
            owner.UnderOwnMutex([] {},
                                [&] {
                                    owner.ForEachSharedDet([&](DeviceDetector& d) {
                                        d.ResetDetStatus();
                                        served += d.IsSharedMember() ? 1 : 0;
                                    });
                                    return 0;
                                });
        }
        walksDone.Set();
    });
    std::thread questions([&] {
        for (int i = 0; i < kRounds; ++i) {
            LoopDetector& det = (i % 2) ? di : audio;
            answered += det.UnderOwnMutex([] {}, [&] { return det.IsSharedMember() && !det.IsSharedOwner(); }) ? 1 : 0;
        }
        questionsDone.Set();
    });
    JoinOrDie(walks, questions, walksDone, questionsDone, "walks and registry questions");
    EXPECT_EQ(2 * kRounds, served);
    EXPECT_EQ(kRounds, answered);
}

// The walk no longer holds the registry's lock, so a detector may leave while a walk serves it:
// it is gone from the registry at once, its leave returns once the walk has finished with it,
// and a walk that began before and reaches it afterwards skips it.
TEST_F(SharedLockOrderTest, LeavingWaitsForTheWalkThatServesTheDetector)
{
    LoopDetector owner(m_Cam.HandlerSet(), 1);
    LoopDetector di(m_Cam.HandlerSet(), 2);
    LoopDetector audio(m_Cam.HandlerSet(), 4);

    Latch inside, release, walkDone, leaveDone, left;
    std::vector<int> seen;
    std::thread walk([&] {
        owner.ForEachSharedDet([&](DeviceDetector& d) {
            seen.push_back(d.GetDetType());
            if (d.GetDetType() == 2) {
                inside.Set();
                release.Wait();
            }
        });
        walkDone.Set();
    });
    inside.Wait();
    std::thread leaver([&] {
        audio.LeaveSharedChannel();  // not being served: returns at once
        di.LeaveSharedChannel();     // being served: waits for the walk
        left.Set();
        leaveDone.Set();
    });
    // The registry already lost both; the leave of the served one is still waiting.
    while (SharedDetRegistry::MemberCount() != 0) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(left.WaitFor(50));
    release.Set();
    JoinOrDie(walk, leaver, walkDone, leaveDone, "walk and leave");
    EXPECT_EQ(std::vector<int>{2}, seen) << "the detector that left during the walk is skipped";
    EXPECT_FALSE(di.IsSharedMember());
}

}  // namespace
