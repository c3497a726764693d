// The shared event channel of a camera: one owner per camera, the detectors of the other types
// registered under their type, walks that visit one camera, and removal of only what a
// detector holds. Two cameras in one process never meet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "detregistrycheck.h"
#include "dethost.h"
#include "testdetectors.h"

namespace {

using owtest::DetHost;

class SharedDetTest : public owtest::DetRegistryTest {
protected:
    // The detectors registered on the camera of `det`, by type.
    static std::vector<std::pair<int, const DeviceDetector*>> Walk(const DeviceDetector& det)
    {
        std::vector<std::pair<int, const DeviceDetector*>> seen;
        det.ForEachSharedDet([&seen](DeviceDetector& d) { seen.emplace_back(d.GetDetType(), &d); });
        return seen;
    }

    DetHost m_CamA{{{"api", "acme"}}, 1};
    DetHost m_CamB{{{"api", "acme"}}, 2};
};

TEST_F(SharedDetTest, FirstDetectorOfACameraOwnsItsChannel)
{
    LoopDetector plain(m_CamA.HandlerSet());
    EXPECT_FALSE(plain.HasSharedDet());

    LoopDetector owner(m_CamA.HandlerSet(), 1);
    EXPECT_TRUE(owner.IsSharedOwner());
    EXPECT_FALSE(owner.IsSharedMember());
    EXPECT_TRUE(plain.HasSharedDet());
    EXPECT_TRUE(owner.HasSharedDet());

    LoopDetector di(m_CamA.HandlerSet(), 2);
    LoopDetector di2(m_CamA.HandlerSet(), 2);
    LoopDetector audio(m_CamA.HandlerSet(), 4);
    EXPECT_TRUE(di.IsSharedMember());
    EXPECT_FALSE(di2.IsSharedMember()) << "the first registration of a type stays";
    EXPECT_FALSE(di2.IsSharedOwner());
    EXPECT_TRUE(audio.IsSharedMember());
    EXPECT_EQ((std::vector<std::pair<int, const DeviceDetector*>>{{2, &di}, {4, &audio}}), Walk(owner));
    EXPECT_EQ(1u, SharedDetRegistry::OwnerCount());
    EXPECT_EQ(2u, SharedDetRegistry::MemberCount());
}

// The fault of a registry keyed by type alone: the second camera's detectors joined the first
// camera's owner and never read their own camera.
TEST_F(SharedDetTest, TwoCamerasKeepTheirOwnChannels)
{
    LoopDetector ownerA(m_CamA.HandlerSet(), 1);
    LoopDetector ownerB(m_CamB.HandlerSet(), 1);
    LoopDetector diA(m_CamA.HandlerSet(), 2);
    LoopDetector diB(m_CamB.HandlerSet(), 2);
    EXPECT_TRUE(ownerA.IsSharedOwner());
    EXPECT_TRUE(ownerB.IsSharedOwner());
    EXPECT_TRUE(diA.IsSharedMember());
    EXPECT_TRUE(diB.IsSharedMember());
    EXPECT_EQ((std::vector<std::pair<int, const DeviceDetector*>>{{2, &diA}}), Walk(ownerA));
    EXPECT_EQ((std::vector<std::pair<int, const DeviceDetector*>>{{2, &diB}}), Walk(ownerB));

    // The owners hand their messages to their own camera's detectors only.
    ASSERT_EQ(0, ownerA.Start());
    ASSERT_EQ(0, ownerB.Start());
    ownerA.ForEachSharedDet([](DeviceDetector& d) { d.ResetDetStatus(); });
    EXPECT_EQ(0u, m_CamB.eventBuf.Log().Count());
    EXPECT_EQ(0, ownerA.Stop());
    EXPECT_EQ(0, ownerB.Stop());
}

// A destructor removes only its own entry or ownership: a duplicate of a registered type, or a
// detector that never joined, leaves the registry as it is.
TEST_F(SharedDetTest, DestructorRemovesOnlyWhatItHolds)
{
    auto owner = std::make_unique<LoopDetector>(m_CamA.HandlerSet(), 1);
    auto di = std::make_unique<LoopDetector>(m_CamA.HandlerSet(), 2);
    auto di2 = std::make_unique<LoopDetector>(m_CamA.HandlerSet(), 2);
    auto plain = std::make_unique<LoopDetector>(m_CamA.HandlerSet());
    auto ownerB = std::make_unique<LoopDetector>(m_CamB.HandlerSet(), 2);

    di2.reset();
    EXPECT_TRUE(di->IsSharedMember());
    plain.reset();
    EXPECT_TRUE(owner->IsSharedOwner());
    ownerB.reset();
    EXPECT_TRUE(owner->IsSharedOwner());
    EXPECT_TRUE(di->IsSharedMember());
    EXPECT_EQ(1u, SharedDetRegistry::OwnerCount());

    // The owner gone, the camera has none until the next detector joins.
    owner.reset();
    EXPECT_FALSE(di->HasSharedDet());
    EXPECT_TRUE(di->IsSharedMember());
    LoopDetector next(m_CamA.HandlerSet(), 4);
    EXPECT_TRUE(next.IsSharedOwner());
    di.reset();
    EXPECT_EQ(0u, SharedDetRegistry::MemberCount());
}

// A detector served during a walk may ask the registry again on the walking thread.
TEST_F(SharedDetTest, WalkMayAskTheRegistryAgain)
{
    LoopDetector owner(m_CamA.HandlerSet(), 1);
    LoopDetector di(m_CamA.HandlerSet(), 2);
    int asked = 0;
    owner.ForEachSharedDet([&asked](DeviceDetector& d) {
        asked += d.HasSharedDet() && d.IsSharedMember() && !d.IsSharedOwner() ? 1 : 0;
    });
    EXPECT_EQ(1, asked);
}

TEST_F(SharedDetTest, SecondSetDetTypeMovesTheRegistration)
{
    LoopDetector owner(m_CamA.HandlerSet(), 1);
    LoopDetector det(m_CamA.HandlerSet(), 2);
    det.SetDetType(3);
    EXPECT_EQ(3, det.GetDetType());
    EXPECT_EQ((std::vector<std::pair<int, const DeviceDetector*>>{{3, &det}}), Walk(owner));
}

}  // namespace
