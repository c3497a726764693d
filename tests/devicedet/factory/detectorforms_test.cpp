// The constructor forms a detector's file names in its row: each hands the set and the values
// of the decision to the class's constructor.
#include <gtest/gtest.h>

#include <memory>

#include "detregistrycheck.h"
#include "dethost.h"
#include "factory/detectorregistry.h"
#include "testfactorydetectors.h"

namespace {

// One class per form, recording what its constructor got.
struct FormProbe : StandInDetector {
    FormProbe(const DetHandlerSet& set, bool flag, int first, int second, std::vector<DetAppParam> apps)
        : StandInDetector(set, 0, DetectorArgs())
    {
        m_Args.flag = flag;
        m_Args.first = first;
        m_Args.second = second;
        m_Args.apps = std::move(apps);
    }
};
struct SetProbe : FormProbe {
    explicit SetProbe(const DetHandlerSet& s) : FormProbe(s, false, 0, 0, {}) {}
};
struct FlagProbe : FormProbe {
    FlagProbe(const DetHandlerSet& s, bool f) : FormProbe(s, f, 0, 0, {}) {}
};
struct FlagIntIntProbe : FormProbe {
    FlagIntIntProbe(const DetHandlerSet& s, bool f, int a, int b) : FormProbe(s, f, a, b, {}) {}
};
struct IntIntProbe : FormProbe {
    IntIntProbe(const DetHandlerSet& s, int a, int b) : FormProbe(s, false, a, b, {}) {}
};
struct IntProbe : FormProbe {
    IntProbe(const DetHandlerSet& s, int a) : FormProbe(s, false, a, 0, {}) {}
};
struct AppListProbe : FormProbe {
    AppListProbe(const DetHandlerSet& s, const std::vector<DetAppParam>& l) : FormProbe(s, false, 0, 0, l) {}
};
struct AppListTypeProbe : FormProbe {
    AppListTypeProbe(const DetHandlerSet& s, const std::vector<DetAppParam>& l, int t) : FormProbe(s, false, t, 0, l) {}
};

}  // namespace

// Rows as a detector's file declares them (outside any unnamed namespace).
OW_DETECTOR(SetProbe, NewSetForm);
OW_DETECTOR(FlagProbe, NewFlagForm);
OW_DETECTOR(FlagIntIntProbe, NewFlagIntIntForm);
OW_DETECTOR(IntIntProbe, NewIntIntForm);
OW_DETECTOR(IntProbe, NewIntForm);
OW_DETECTOR(AppListProbe, NewAppListForm);
OW_DETECTOR(AppListTypeProbe, NewAppListTypeForm);

namespace {

class DetectorFormsTest : public owtest::DetRegistryTest {};

TEST_F(DetectorFormsTest, EachFormPassesItsValues)
{
    struct Case {
        const DetectorRow& row;
        const char* name;
        bool flag;
        int first;
        int second;
        size_t apps;
    };
    const Case cases[] = {
        {kDetectorRow_SetProbe, "SetProbe", false, 0, 0, 0},
        {kDetectorRow_FlagProbe, "FlagProbe", true, 0, 0, 0},
        {kDetectorRow_FlagIntIntProbe, "FlagIntIntProbe", true, 3, 6, 0},
        {kDetectorRow_IntIntProbe, "IntIntProbe", false, 3, 6, 0},
        {kDetectorRow_IntProbe, "IntProbe", false, 3, 0, 0},
        {kDetectorRow_AppListProbe, "AppListProbe", false, 0, 0, 2},
        {kDetectorRow_AppListTypeProbe, "AppListTypeProbe", false, 3, 0, 2},
    };
    owtest::DetHost host({{"api", "acme"}}, 9);
    DetectorArgs args;
    args.flag = true;
    args.first = 3;
    args.second = 6;
    args.apps.resize(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, c.row.name);
        std::unique_ptr<DPObjectBase> obj(c.row.make(host.HandlerSet(), args));
        auto* probe = dynamic_cast<FormProbe*>(obj.get());
        ASSERT_NE(nullptr, probe);
        EXPECT_EQ(9, probe->CamId());
        EXPECT_EQ(c.flag, probe->m_Args.flag);
        EXPECT_EQ(c.first, probe->m_Args.first);
        EXPECT_EQ(c.second, probe->m_Args.second);
        EXPECT_EQ(c.apps, probe->m_Args.apps.size());
    }
}

}  // namespace
