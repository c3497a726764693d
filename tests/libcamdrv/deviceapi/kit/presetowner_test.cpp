// Preset ownership on the wire: a listing read whole, the recorder's presets kept, every other
// one cleared (one by one or in one batch) and logged by name, nothing cleared from a failed or
// cut listing, a name read back going into the clearing request encoded once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "drivertest.h"
#include "logcapture.h"
#include "utils/textint.h"

namespace {

using owtest::FakeReply;
using OwnRig = owtest::DriverRig<DeviceAPI>;

// "1=korv0\n" lines: the camera's preset number (from 1), then the name.
const char kOwnListing[] = "1=korv0\n2=Gate &x=1\n3=korv5\n4=\xff" "korv3\n5=\n6=korv5\n";

std::vector<kit::ListedPreset> OwnEntries(const std::string& reply)
{
    std::vector<kit::ListedPreset> out;
    size_t at = 0;
    while (at < reply.size()) {
        size_t end = reply.find('\n', at);
        if (end == std::string::npos) {
            end = reply.size();
        }
        const std::string line = reply.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            out.push_back({TextToInt(line.substr(0, eq)) - 1, line.substr(eq + 1)});
        }
        at = end + 1;
    }
    return out;
}

int OwnRemoveOne(DeviceAPI& api, const kit::ListedPreset& p)
{
    return kit::Get(api, kit::QueryBuilder().Add("del", p.pos + 1).Add("name", p.name).AppendTo("/preset"));
}

TEST(PresetOwnership, KeepsTheRecordersPresetsAndClearsTheOthersByName)
{
    struct Case {
        const char* name;
        kit::PresetOwnership::Rule rule;
        std::map<int, std::string> own;
        std::vector<std::string> clears;
    };
    const Case cases[] = {
        {"marker with its own position", kit::PresetOwnership::Rule::Marker,
         {{0, "korv0"}, {3, "\xffkorv3"}, {5, "korv5"}},
         {"GET /preset?del=2&name=Gate%20%26x%3D1", "GET /preset?del=3&name=korv5"}},
        {"marker, position and UTF-8", kit::PresetOwnership::Rule::MarkerUtf8,
         {{0, "korv0"}, {5, "korv5"}},
         {"GET /preset?del=2&name=Gate%20%26x%3D1", "GET /preset?del=3&name=korv5",
          "GET /preset?del=4&name=%FFkorv3"}},
        {"only names that are not UTF-8", kit::PresetOwnership::Rule::ClearNonUtf8,
         {{0, "korv0"}, {5, "korv5"}}, {"GET /preset?del=4&name=%FFkorv3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnRig rig;
        owtest::LogCapture log;
        rig.dev.On("GET", "/preset").WithQueryString("list").Reply(FakeReply::Ok(kOwnListing));
        rig.dev.On("GET", "/preset").Reply(FakeReply::Ok("OK\n"));
        kit::PresetListing listing;
        ASSERT_EQ(0, kit::ReadPresetListing(rig.api, "/preset?list", listing));
        EXPECT_TRUE(listing.blWhole);
        std::map<int, std::string> own{{1, "before"}};
        const kit::PresetOwnership owner(c.rule);
        EXPECT_EQ(0, owner.Settle(listing, OwnEntries(listing.reply), own,
                                  [&rig](const kit::ListedPreset& p) { return OwnRemoveOne(rig.api, p); }));
        std::map<int, std::string> want = c.own;
        want[1] = "before";
        EXPECT_EQ(want, own);
        std::vector<std::string> targets{"GET /preset?list"};
        targets.insert(targets.end(), c.clears.begin(), c.clears.end());
        EXPECT_EQ(targets, rig.Targets());
        int notices = 0;
        for (const OWLogRecord& r : log.Records()) {
            if (r.message.find("Clear preset") != std::string::npos) {
                EXPECT_EQ("notice", r.level);
                ++notices;
            }
        }
        EXPECT_EQ(static_cast<int>(c.clears.size()), notices);
        if (c.rule != kit::PresetOwnership::Rule::ClearNonUtf8) {
            EXPECT_TRUE(log.Contains("named [Gate &x=1]"));
        }
    }
}

TEST(PresetOwnership, ClearsNothingFromAFailedOrCutListing)
{
    struct Case {
        const char* name;
        FakeReply reply;
        int ret;
    };
    const Case cases[] = {
        {"listing answered 404", FakeReply::Status(404), RET_CAMAPI_RESPONSE_ERROR},
        {"listing cut short", FakeReply::Truncated(kOwnListing, 12), RET_CAMAPI_RESPONSE_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnRig rig;
        rig.dev.On("GET", "/preset").WithQueryString("list").Reply(c.reply);
        rig.dev.On("GET", "/preset").Reply(FakeReply::Ok("OK\n"));
        kit::PresetListing listing;
        EXPECT_EQ(c.ret, kit::ReadPresetListing(rig.api, "/preset?list", listing));
        std::map<int, std::string> own{{1, "before"}};
        int removes = 0;
        EXPECT_EQ(c.ret, kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
                             .Settle(listing, OwnEntries(listing.reply), own, [&removes](const kit::ListedPreset&) {
                                 ++removes;
                                 return 0;
                             }));
        EXPECT_EQ((std::map<int, std::string>{{1, "before"}}), own);
        EXPECT_EQ(0, removes);
        EXPECT_EQ((std::vector<std::string>{"GET /preset?list"}), rig.Targets());
    }

    // A listing the driver read some other way and could not read whole: own presets are
    // still reported, foreign ones kept.
    kit::PresetListing partial;
    partial.ret = 0;
    partial.blWhole = false;
    std::map<int, std::string> own;
    int removes = 0;
    EXPECT_EQ(0, kit::PresetOwnership(kit::PresetOwnership::Rule::Marker)
                     .Settle(partial, OwnEntries(kOwnListing), own, [&removes](const kit::ListedPreset&) {
                         ++removes;
                         return 0;
                     }));
    EXPECT_EQ(0, removes);
    EXPECT_EQ(3u, own.size());
}

TEST(PresetOwnership, FailedClearingEndsAndBatchClearsInOneRequest)
{
    {
        SCOPED_TRACE("first failed clearing is returned, nothing after it");
        OwnRig rig;
        rig.dev.On("GET", "/preset").WithQueryString("list").Reply(FakeReply::Ok(kOwnListing));
        rig.dev.On("GET", "/preset").Reply(FakeReply::Status(500));
        kit::PresetListing listing;
        ASSERT_EQ(0, kit::ReadPresetListing(rig.api, "/preset?list", listing));
        std::map<int, std::string> own;
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR,
                  kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
                      .Settle(listing, OwnEntries(listing.reply), own,
                              [&rig](const kit::ListedPreset& p) { return OwnRemoveOne(rig.api, p); }));
        EXPECT_EQ((std::vector<std::string>{"GET /preset?list", "GET /preset?del=2&name=Gate%20%26x%3D1"}),
                  rig.Targets());
    }
    {
        SCOPED_TRACE("one batch of every foreign preset");
        OwnRig rig;
        owtest::LogCapture log;
        rig.dev.On("GET", "/preset").WithQueryString("list").Reply(FakeReply::Ok(kOwnListing));
        rig.dev.On("GET", "/preset").Reply(FakeReply::Ok("OK\n"));
        kit::PresetListing listing;
        ASSERT_EQ(0, kit::ReadPresetListing(rig.api, "/preset?list", listing));
        std::map<int, std::string> own;
        EXPECT_EQ(0, kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
                         .SettleBatch(listing, OwnEntries(listing.reply), own,
                                      [&rig](const std::vector<kit::ListedPreset>& all) {
                                          std::string nos;
                                          for (const kit::ListedPreset& p : all) {
                                              nos += (nos.empty() ? "" : ",") + std::to_string(p.pos + 1);
                                          }
                                          return kit::Get(rig.api, kit::QueryBuilder(",").Add("del", nos).AppendTo("/preset"));
                                      }));
        EXPECT_EQ((std::vector<std::string>{"GET /preset?list", "GET /preset?del=2,3,4"}), rig.Targets());
        EXPECT_TRUE(log.Contains("named [korv5]"));
        EXPECT_TRUE(log.Contains("named [Gate &x=1]"));
    }
    {
        SCOPED_TRACE("batch without foreign presets: no call");
        kit::PresetListing listing;
        listing.ret = 0;
        listing.blWhole = true;
        std::map<int, std::string> own;
        int calls = 0;
        EXPECT_EQ(0, kit::PresetOwnership(kit::PresetOwnership::Rule::Marker)
                         .SettleBatch(listing, {{0, "korv0"}, {2, ""}}, own,
                                      [&calls](const std::vector<kit::ListedPreset>&) { return ++calls; }));
        EXPECT_EQ(0, calls);
        EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), own);
    }
}

}  // namespace
