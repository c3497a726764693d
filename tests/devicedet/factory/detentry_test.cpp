// The three entry points: the detector function table, DetectFactory's detection types and
// ReleaseDetDPObj, on detectors and on objects that are none.
#include <gtest/gtest.h>

#include <thread>

#include "core/devicedetector.h"
#include "detentry.h"
#include "detregistrycheck.h"
#include "dethost.h"
#include "testfactorydetectors.h"

namespace {

using owtest::DetHost;

class DetEntryTest : public owtest::DetRegistryTest {
protected:
    template <typename R, typename... A, typename... Args>
    static R Call(int id, DPObjectBase* obj, Args&&... args)
    {
        MemFuncBase* base = GetDetectorFuncTable()->at(id);
        auto* iface = dynamic_cast<MemFuncInterface<R, A...>*>(base);
        EXPECT_NE(nullptr, iface) << "id " << id;
        return iface ? iface->Invoke(obj, std::forward<Args>(args)...) : R();
    }

    DetHost m_Host{{{"api", "onvif"}}, 3};
};

TEST_F(DetEntryTest, TableHasTheEightIdsOnce)
{
    std::map<int, MemFuncBase*>* table = GetDetectorFuncTable();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(table, GetDetectorFuncTable());
    ASSERT_EQ(8u, table->size());
    for (int id = 0; id < 8; ++id) {
        EXPECT_NE(nullptr, table->at(id));
        for (int other = 0; other < id; ++other) {
            EXPECT_NE(table->at(other), table->at(id));
        }
    }
}

// Through the table: the detector's own overrides; null and foreign objects give defaults.
TEST_F(DetEntryTest, TableDrivesADetectorAndRefusesOthers)
{
    StandInDetector det(m_Host.HandlerSet(), 0, DetectorArgs());
    det.SetDetType(1);
    DPObjectBase* obj = &det;
    EXPECT_FALSE(Call<bool>(2, obj));
    EXPECT_TRUE(Call<bool>(3, obj)) << "HasSharedDet of DeviceDetector";
    EXPECT_EQ(0, Call<int>(0, obj));
    EXPECT_TRUE(Call<bool>(2, obj));
    EXPECT_EQ(-1, Call<int>(0, obj));
    Call<void, int, const std::map<int, std::string>&, int>(4, obj, 1, std::map<int, std::string>{{1, "5"}}, 0);
    EXPECT_EQ((std::vector<std::string>{"SetDetParam(1,{1=5,2=0,3=0,4=0,8=0},0)"}), m_Host.driver.Calls());
    EXPECT_TRUE(Call<Json::Value>(5, obj).isNull());
    Call<void>(6, obj);
    EXPECT_TRUE(Call<std::vector<std::string>>(7, obj).empty());
    EXPECT_EQ(0, Call<int>(1, obj));
    EXPECT_EQ(-2, Call<int>(1, obj));
    EXPECT_FALSE(Call<bool>(2, obj));

    for (DPObjectBase* other : {static_cast<DPObjectBase*>(nullptr), static_cast<DPObjectBase*>(&m_Host.cap)}) {
        EXPECT_EQ(0, Call<int>(0, other));
        EXPECT_EQ(0, Call<int>(1, other));
        EXPECT_FALSE(Call<bool>(2, other));
        EXPECT_FALSE(Call<bool>(3, other));
        Call<void, int, const std::map<int, std::string>&, int>(4, other, 1, std::map<int, std::string>{{1, "5"}}, 0);
        EXPECT_TRUE(Call<Json::Value>(5, other).isNull());
        Call<void>(6, other);
        EXPECT_TRUE(Call<std::vector<std::string>>(7, other).empty());
    }
    EXPECT_EQ(1u, m_Host.driver.Calls().size());
}

TEST_F(DetEntryTest, TypesOutsideOneToTenGiveNoDetector)
{
    ScopedDetectorRegistry registry({{"OnvifMD", &MakeStandIn<1>}});
    DetFactoryParams p;
    p.pCamMediator = &m_Host.mediator;
    p.pDeviceAPI = &m_Host.driver;
    p.pEventBuf = &m_Host.eventBuf;
    p.pEventBufMap = &m_Host.eventBufMap;
    p.pDevCap = &m_Host.cap;
    p.MotionSetting = 4;
    for (int type : {0, 11, -1}) {
        EXPECT_EQ(nullptr, DetectFactory(0, type, p));
    }
    EXPECT_TRUE(m_Host.driver.Calls().empty());
    DPObjectBase* md = DetectFactory(0, 1, p);
    EXPECT_NE(nullptr, dynamic_cast<StandInDetector*>(md));
    ReleaseDetDPObj(md);
    EXPECT_EQ(nullptr, md);
}

// Release stops a running detector (its thread ended when the call returns) and deletes it;
// anything else is left alive; the pointer is null after either.
TEST_F(DetEntryTest, ReleaseStopsDetectorsAndLeavesOthersAlive)
{
    auto* det = new StandInDetector(m_Host.HandlerSet(), 0, DetectorArgs());
    ASSERT_EQ(0, det->Start());
    DPObjectBase* obj = det;
    ReleaseDetDPObj(obj);
    EXPECT_EQ(nullptr, obj);
    // The loop ended by resetting the status.
    ASSERT_FALSE(m_Host.eventBuf.Log().History().empty());
    EXPECT_FALSE(m_Host.eventBuf.Log().History().back().trig);

    obj = &m_Host.cap;
    ReleaseDetDPObj(obj);
    EXPECT_EQ(nullptr, obj);
    EXPECT_EQ("onvif", m_Host.cap.GetAPIName());
    obj = nullptr;
    ReleaseDetDPObj(obj);
    EXPECT_EQ(nullptr, obj);
}

// Notes, as its own destructor runs, whether it is still in its camera's channel.
struct CheckedDetector : StandInDetector {
    CheckedDetector(const DetHandlerSet& set, int detType, bool& registered)
        : StandInDetector(set, 0, DetectorArgs()), m_Registered(registered)
    {
        SetDetType(detType);
    }
    ~CheckedDetector() override { m_Registered = IsSharedMember() || IsSharedOwner(); }
    bool& m_Registered;
};

// Release takes a detector out of its camera's channel before any of its parts is destroyed,
// so that no owner's walk reaches a detector half gone.
TEST_F(DetEntryTest, ReleaseLeavesTheChannelBeforeDestruction)
{
    StandInDetector owner(m_Host.HandlerSet(), 0, DetectorArgs());
    owner.SetDetType(1);
    bool registered = true;
    DPObjectBase* member = new CheckedDetector(m_Host.HandlerSet(), 2, registered);
    ASSERT_TRUE(dynamic_cast<CheckedDetector*>(member)->IsSharedMember());
    ReleaseDetDPObj(member);
    EXPECT_FALSE(registered);
    EXPECT_EQ(0u, SharedDetRegistry::MemberCount());
}

}  // namespace
