// The registry of API names against the list of the driver table: the same names, sorted and
// once each, every driver row building its own class, the probes and their candidates from the
// same registry; prints the names still without a driver.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <typeinfo>

#include "apinames.h"
#include "capmodel/devicecap.h"
#include "deviceapi/factory/deviceapifactory.h"

namespace {

std::set<std::string> ListedNames()
{
    std::set<std::string> names;
    for (const auto& spec : facttest::AllApiNameSpecs()) {
        names.insert(spec.name);
    }
    return names;
}

std::string ClassOf(const DeviceAPI& api)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(api).name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 ? name.get() : typeid(api).name();
}

TEST(ApiNameTable, RowsAreTheListedNamesSortedAndOnce)
{
    const ApiNameRegistry& reg = BuiltinApiNameRegistry();
    EXPECT_TRUE(reg.IsSortedUnique());
    const std::set<std::string> listed = ListedNames();
    EXPECT_EQ(200u, listed.size());
    EXPECT_EQ(facttest::AllApiNameSpecs().size(), listed.size()) << "a name is listed twice";
    std::set<std::string> rows;
    for (const ApiNameRow& row : reg.Rows()) {
        EXPECT_EQ(1u, listed.count(row.name)) << "row without a listed name: " << row.name;
        rows.insert(row.name);
    }
    for (const std::string& name : listed) {
        EXPECT_EQ(1u, rows.count(name)) << "listed name without a row: " << name;
    }
    EXPECT_EQ(listed.size(), reg.Rows().size());
}

TEST(ApiNameTable, ListsTheNamesStillWithoutADriver)
{
    const ApiNameRegistry& reg = BuiltinApiNameRegistry();
    std::string missing;
    size_t present = 0;
    for (const auto& spec : facttest::AllApiNameSpecs()) {
        if (reg.Find(spec.name)) {
            ++present;
        } else {
            missing += std::string("  ") + spec.name + " (" + spec.cls + ", " + spec.form + " form)\n";
        }
    }
    std::cout << present << " of " << facttest::AllApiNameSpecs().size() << " API names have a driver; missing:\n"
              << missing;
    EXPECT_EQ(&RunGeneralProbe, reg.Find("general"));
    EXPECT_EQ(&RunDLinkGenericProbe, reg.Find("dlinkgeneric"));
    EXPECT_NE(nullptr, reg.Find("modeled"));
    EXPECT_GE(present, 3u);
}

// Each row with a driver builds the class that the list names for it; the fallback row builds
// the user-defined driver.
TEST(ApiNameTable, EachDriverRowBuildsItsListedClass)
{
    const ApiNameRegistry& reg = BuiltinApiNameRegistry();
    DeviceCap cap;
    const DriverArgs args{"127.0.0.1", 9, "", "", "1", &cap, false, true, "rtsp://cam/live"};
    int built = 0;
    for (const auto& spec : facttest::AllApiNameSpecs()) {
        const DriverMaker make = reg.Find(spec.name);
        if (!make || std::string(spec.form) == "probe") {
            continue;
        }
        std::unique_ptr<DeviceAPI> api(make(args, reg));
        ASSERT_NE(nullptr, api) << spec.name;
        EXPECT_EQ(spec.cls, ClassOf(*api)) << spec.name;
        ++built;
    }
    EXPECT_GE(built, 1);
    std::unique_ptr<DeviceAPI> fallback(UserDefinedFallbackRow().make(args, reg));
    ASSERT_NE(nullptr, fallback);
    EXPECT_EQ("UserDefinedAPI", ClassOf(*fallback));
}

TEST(ApiNameTable, ProbeCandidatesAreNamesOfTheTable)
{
    const std::set<std::string> known = ListedNames();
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

TEST(ApiNameTable, ANameWithoutADriverYetFindsNoMaker)
{
    const ApiNameRow rows[] = {{"a", nullptr}, {"b", &RunGeneralProbe}};
    const ApiNameRegistry reg(std::vector<ApiNameRow>(std::begin(rows), std::end(rows)));
    EXPECT_TRUE(reg.IsSortedUnique());
    EXPECT_EQ(nullptr, reg.Find("a"));
    EXPECT_EQ(&RunGeneralProbe, reg.Find("b"));
    EXPECT_EQ(nullptr, BuiltinApiNameRegistry().Find("bosch"));
}

}  // namespace
