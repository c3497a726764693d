// The i-PRO driver's presets: recall, store (the slot cleared first), delete, and the two
// listings, which clear from the camera the presets whose names they reject.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IProPresetRig = owtest::DriverRig<PanasonicIProAPI>;
using IProPresetCap = std::map<std::string, std::string>;

TEST(PanaIProPreset, RecallStoreDelete)
{
    struct Case {
        const char* name;
        const char* count;
        int (*call)(PanasonicIProAPI&);
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"recall position 0", "8", [](PanasonicIProAPI& a) { return a.LensPreset(0, ""); }, 0,
         {"GET /cgi-bin/camctrl?preset=1"}},
        {"recall past the count", "8", [](PanasonicIProAPI& a) { return a.LensPreset(8, ""); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"no presets", "0", [](PanasonicIProAPI& a) { return a.LensPreset(0, ""); }, RET_CAMAPI_NO_CAPABILITY, {}},
        {"delete", "8", [](PanasonicIProAPI& a) { return a.DelPreset(2, "x"); }, 0,
         {"GET /cgi-bin/camposiset?presetdel=3"}},
        {"delete without presets", "0", [](PanasonicIProAPI& a) { return a.DelPreset(2, "x"); },
         RET_CAMAPI_NO_CAPABILITY, {}},
        {"store", "8", [](PanasonicIProAPI& a) { return a.SetPreset(3, "korv3"); }, 0,
         {"GET /cgi-bin/camposiset?presetdel=4",
          "GET /cgi-bin/set_preposi?preno=4&preposiid=KORV3&preposiid_display=1&stoptime=10",
          "GET /cgi-bin/camposiset?presetset=4"}},
        {"store: another position's name", "8", [](PanasonicIProAPI& a) { return a.SetPreset(3, "korv4"); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"store: a 16-byte name", "8", [](PanasonicIProAPI& a) { return a.SetPreset(3, "korv3-abcdefghij"); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"store: a space", "8", [](PanasonicIProAPI& a) { return a.SetPreset(3, "korv3 a"); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"store: an ampersand", "8", [](PanasonicIProAPI& a) { return a.SetPreset(3, "korv3&x=1"); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"store: no number after the marker", "8", [](PanasonicIProAPI& a) { return a.SetPreset(0, "korvA"); },
         RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProPresetRig rig(IProPresetCap{{"preset", c.count}});
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
    }

    // A failed clearing stops the store.
    IProPresetRig failed(IProPresetCap{{"preset", "8"}});
    failed.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Status(500, ""));
    EXPECT_NE(0, failed.api.SetPreset(1, "korv1"));
    EXPECT_EQ(1u, failed.Targets().size());
}

TEST(PanaIProPreset, CamdetailListingClearsForeignNames)
{
    IProPresetRig rig(IProPresetCap{{"preset", "6"}, {"api_specific", "GET_PRESET_V2"}});
    rig.dev.On("GET", "/cgi-bin/get_camdetail").Reply(FakeReply::Ok(rig.Fixture("panasonic/ipro_camdetail_preset.txt")));
    rig.dev.OnPrefix("GET", "/cgi-bin/camposiset").Reply(FakeReply::Ok(""));
    std::map<int, std::string> presets;
    EXPECT_EQ(0, rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), presets);
    // "Gate" lacks the marker, "korv2" stands at position 3.
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/get_camdetail?picture=preset&presetno=0",
                                        "GET /cgi-bin/camposiset?presetdel=2", "GET /cgi-bin/camposiset?presetdel=4"}),
              rig.Targets());

    IProPresetRig noStatus(IProPresetCap{{"preset", "6"}, {"api_specific", "GET_PRESET_V2"}});
    noStatus.dev.On("GET", "/cgi-bin/get_camdetail").Reply(FakeReply::Ok("var x = 1;\n"));
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, noStatus.api.GetPresets(presets));
    IProPresetRig none(IProPresetCap{{"api_specific", "GET_PRESET_V2"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.GetPresets(presets));
    EXPECT_TRUE(none.Targets().empty());
}

TEST(PanaIProPreset, SetdataListingKeepsUtf8Names)
{
    struct Case {
        const char* name;
        std::string page;
        std::map<int, std::string> presets;
        std::vector<std::string> targets;
    };
    const std::string read = "GET /cgi-bin/setdata";
    const Case cases[] = {
        {"names end at a space or the closing quote",
         "PREPOSI,1101\nPREPOSINAME,\"KORV0 \",\"Gate\",\"unused\",\"Door 2\"\n",
         {{0, "korv0"}, {1, "gate"}, {3, "door"}}, {read}},
        {"a name that is not UTF-8 is cleared", "PREPOSI,11\nPREPOSINAME,\"ok\",\"bad\xff\"\n", {{0, "ok"}},
         {read, "GET /cgi-bin/camposiset?presetdel=2"}},
        {"a status shorter than the count", "PREPOSI,01\nPREPOSINAME,\"a\",\"b\",\"c\"\n", {{1, "b"}}, {read}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProPresetRig rig(IProPresetCap{{"preset", "4"}});
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok(c.page));
        rig.dev.OnPrefix("GET", "/cgi-bin/camposiset").Reply(FakeReply::Ok(""));
        std::map<int, std::string> presets;
        EXPECT_EQ(0, rig.api.GetPresets(presets));
        EXPECT_EQ(c.presets, presets);
        EXPECT_EQ(c.targets, rig.Targets());
    }

    IProPresetRig failed(IProPresetCap{{"preset", "4"}});
    failed.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(401, ""));
    std::map<int, std::string> presets{{7, "kept"}};
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, failed.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{7, "kept"}}), presets);
}

}  // namespace
