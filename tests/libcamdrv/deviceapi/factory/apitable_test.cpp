// The registry of API names against the driver table: sorted, exact, only known names, the
// probes and their candidates from the same registry; prints the names still without a driver.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <set>

#include "apinames.h"
#include "deviceapi/factory/deviceapifactory.h"

namespace {

TEST(ApiNameTable, BuiltinRegistryIsSortedAndHoldsOnlyNamesOfTheTable)
{
    const ApiNameRegistry& reg = BuiltinApiNameRegistry();
    EXPECT_TRUE(reg.IsSortedUnique());
    std::set<std::string> known;
    for (const auto& spec : facttest::AllApiNameSpecs()) {
        known.insert(spec.name);
    }
    EXPECT_EQ(200u, known.size());
    for (const ApiNameRow& row : reg.Rows()) {
        EXPECT_EQ(1u, known.count(row.name)) << row.name;
        EXPECT_NE(nullptr, row.make) << row.name;
    }
    EXPECT_NE(nullptr, reg.Find("general"));
    EXPECT_NE(nullptr, reg.Find("dlinkgeneric"));
    EXPECT_NE(nullptr, reg.Find("modeled"));
}

TEST(ApiNameTable, ListsTheNamesStillWithoutADriver)
{
    const ApiNameRegistry& reg = BuiltinApiNameRegistry();
    std::string missing;
    int present = 0;
    for (const auto& spec : facttest::AllApiNameSpecs()) {
        if (reg.Find(spec.name)) {
            ++present;
        } else {
            missing += std::string("  ") + spec.name + " (" + spec.cls + ", " + spec.form + " form)\n";
        }
    }
    std::cout << present << " of " << facttest::AllApiNameSpecs().size() << " API names have a driver; missing:\n"
              << missing;
    EXPECT_EQ(present, static_cast<int>(reg.Rows().size()));
}

TEST(ApiNameTable, ProbeCandidatesAreNamesOfTheTable)
{
    std::set<std::string> known;
    for (const auto& spec : facttest::AllApiNameSpecs()) {
        known.insert(spec.name);
    }
    for (const auto& name : GeneralProbeCandidates()) {
        EXPECT_EQ(1u, known.count(name)) << name;
    }
    for (const auto& name : DLinkGenericProbeCandidates()) {
        EXPECT_EQ(1u, known.count(name)) << name;
    }
}

TEST(ApiNameTable, UnsortedRowsStillLookUpAndAreReported)
{
    const ApiNameRow rows[] = {{"b", &RunGeneralProbe}, {"a", &RunDLinkGenericProbe}, {"b", &RunDLinkGenericProbe}};
    const ApiNameRegistry reg(std::vector<ApiNameRow>(std::begin(rows), std::end(rows)));
    EXPECT_FALSE(reg.IsSortedUnique());
    EXPECT_EQ(&RunDLinkGenericProbe, reg.Find("a"));
    EXPECT_EQ(&RunGeneralProbe, reg.Find("b"));
    EXPECT_EQ(nullptr, reg.Find(""));
    EXPECT_EQ(2u, reg.Rows().size());
}

}  // namespace
