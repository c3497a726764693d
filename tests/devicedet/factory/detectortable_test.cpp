// The central table of detector classes: sorted, each name once, exactly the classes the
// decision rows name, and each row that has a maker builds its class. Prints the classes still
// missing.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "core/detectorbase.h"
#include "dethost.h"
#include "factory/detectortable.h"
#include "factory/detrules.h"

namespace {

std::set<std::string> ClassesNamedByRows()
{
    std::set<std::string> names;
    for (const DetRuleTable& table : AllDetRuleTables()) {
        for (const DetRule& rule : *table.rules) {
            if (rule.detector) {
                names.insert(rule.detector);
            }
        }
    }
    return names;
}

TEST(DetectorTable, ListsEveryClassOfTheRowsOnceInByteOrder)
{
    const DetectorRegistry& registry = BuiltinDetectorRegistry();
    EXPECT_TRUE(registry.IsSortedUnique());
    std::set<std::string> listed;
    std::vector<std::string> missing;
    for (const DetectorRow& row : registry.Rows()) {
        listed.insert(row.name);
        if (!row.make) {
            missing.push_back(row.name);
        }
    }
    EXPECT_EQ(ClassesNamedByRows(), listed);
    EXPECT_EQ(242u, listed.size());

    std::string text;
    for (const std::string& name : missing) {
        text += (text.empty() ? "" : " ") + name;
    }
    std::cout << "Detector classes not built yet (" << missing.size() << " of " << listed.size() << "): " << text
              << "\n";
    RecordProperty("missing_detectors", static_cast<int>(missing.size()));
}

// A row with a maker builds a detector of its class from a handler set.
TEST(DetectorTable, EachBuiltRowMakesADetector)
{
    owtest::DetHost host({{"api", "acme"}}, 1);
    for (const DetectorRow& row : BuiltinDetectorRegistry().Rows()) {
        if (!row.make) {
            continue;
        }
        SCOPED_TRACE(row.name);
        DPObjectBase* obj = row.make(host.HandlerSet(), DetectorArgs());
        EXPECT_NE(nullptr, dynamic_cast<DetectorBase*>(obj));
        delete obj;
    }
}

TEST(DetectorTable, LookupIsExactAndRowsOutOfOrderStillWork)
{
    const DetectorRegistry registry({{"b", nullptr}, {"a", nullptr}, {"b", nullptr}});
    EXPECT_FALSE(registry.IsSortedUnique());
    ASSERT_EQ(2u, registry.Rows().size());
    EXPECT_STREQ("a", registry.Rows()[0].name);
    EXPECT_EQ(nullptr, registry.Find("a"));
    EXPECT_EQ(nullptr, registry.Find("c"));
    EXPECT_EQ(nullptr, registry.Find(nullptr));
    EXPECT_EQ(nullptr, BuiltinDetectorRegistry().Find("OnvifM"));
}

}  // namespace
