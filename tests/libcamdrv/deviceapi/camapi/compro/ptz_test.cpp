// Compro pan, tilt, zoom and presets on the camera-move CGI: exact commands, refusals before
// any request, preset waits, and the listing that clears only foreign presets.
#include <gtest/gtest.h>

#include "comprorig.h"
#include "logcapture.h"

namespace {

using owtest::FakeReply;

const std::map<std::string, std::string> kComproPtzCap{{"api", "compro"}, {"pan", "yes"},   {"tilt", "yes"},
                                                       {"zoom", "yes"},   {"focus", "yes"}, {"home", "yes"},
                                                       {"preset", "3"}};

// The camera-move CGI answering "OK" to every command.
void ComproMoveAnswers(owtest::FakeDevice& dev)
{
    dev.On("GET", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Ok("OK\r\n"));
    dev.On("POST", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Ok("OK\r\n"));
}

TEST(ComproPtz, LensCommandsSendTheCameraMoveTexts)
{
    struct Case {
        const char* name;
        std::function<int(COMPROAPI&)> call;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"step right", [](COMPROAPI& a) { return a.LensPTZ(1, 0); }, 0, {"GET /cgi-bin/view/cammove.cgi?move=right"}},
        {"zoom in", [](COMPROAPI& a) { return a.LensPTZ(34, 0); }, 0, {"GET /cgi-bin/view/cammove.cgi?move=rZoomIn"}},
        {"start is speed level 3", [](COMPROAPI& a) { return a.LensPTZStart(1, 0); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?continuousPanTiltMove=20,0"}},
        {"level 5 to the left", [](COMPROAPI& a) { return a.LensPTZSpeedStart(17, 5, 0); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?continuousPanTiltMove=-30,0"}},
        {"level 1 down and right", [](COMPROAPI& a) { return a.LensPTZSpeedStart(29, 1, 0); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?continuousPanTiltMove=10,-10"}},
        {"a speed level outside 1 to 5", [](COMPROAPI& a) { return a.LensPTZSpeedStart(1, 9, 0); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"zoom has no continuous move", [](COMPROAPI& a) { return a.LensPTZSpeedStart(34, 3, 0); },
         RET_CAMAPI_NO_CAPABILITY, {}},
        {"stop of a direction", [](COMPROAPI& a) { return a.LensPTZStop(25, 0); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?continuousPanTiltMove=0,0"}},
        {"stop of zoom", [](COMPROAPI& a) { return a.LensPTZStop(34, 0); }, RET_CAMAPI_NO_CAPABILITY, {}},
        {"centre of the frame", [](COMPROAPI& a) { return a.LensABSPosition(320, 240); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?center=5000,5000"}},
        {"left of the frame", [](COMPROAPI& a) { return a.LensABSPosition(-64, 0); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?center=-1000,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DriverRig<COMPROAPI> rig(kComproPtzCap);
        ComproMoveAnswers(rig.dev);
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
    }
    owtest::DriverRig<COMPROAPI> none(std::map<std::string, std::string>{{"api", "compro"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.LensPTZ(1, 0));
    EXPECT_TRUE(none.Targets().empty());
}

TEST(ComproPtz, PresetsAreCheckedThenStoredMovedAndRemoved)
{
    struct Case {
        const char* name;
        std::function<int(COMPROAPI&)> call;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"store point 1", [](COMPROAPI& a) { return a.SetPreset(0, "korv0 Door"); }, 0,
         {"POST /cgi-bin/view/cammove.cgi?removePresetPoint=1",
          "GET /cgi-bin/view/cammove.cgi?setPresetPoint=1&setPresetPointName=korv0%20Door"},
         {2000000}},
        {"a name of 32 bytes", [](COMPROAPI& a) { return a.SetPreset(0, "korv0" + std::string(27, 'a')); },
         RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"a name with &", [](COMPROAPI& a) { return a.SetPreset(0, "korv0&x"); }, RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"a marker of another index", [](COMPROAPI& a) { return a.SetPreset(1, "korv0"); }, RET_CAMAPI_INVALID_PARAM,
         {}, {}},
        {"an index past the count", [](COMPROAPI& a) { return a.SetPreset(3, "korv3"); }, RET_CAMAPI_INVALID_PARAM,
         {}, {}},
        {"remove point 2", [](COMPROAPI& a) { return a.DelPreset(1, ""); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?removePresetPoint=2"}, {2000000}},
        {"go to point 3", [](COMPROAPI& a) { return a.LensPreset(2, ""); }, 0,
         {"GET /cgi-bin/view/cammove.cgi?gotoPresetPoint=3,3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DriverRig<COMPROAPI> rig(kComproPtzCap);
        ComproMoveAnswers(rig.dev);
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
    // The removal POST carries "?" as its body.
    owtest::DriverRig<COMPROAPI> rig(kComproPtzCap);
    ComproMoveAnswers(rig.dev);
    EXPECT_EQ(0, rig.api.SetPreset(2, "korv2"));
    EXPECT_EQ("?", rig.dev.Request(0).body);
    // A failed removal leaves the point alone.
    owtest::DriverRig<COMPROAPI> refused(kComproPtzCap);
    refused.dev.On("POST", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, refused.api.SetPreset(0, "korv0"));
    EXPECT_EQ(1u, refused.Targets().size());
    owtest::DriverRig<COMPROAPI> none(std::map<std::string, std::string>{{"api", "compro"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.LensPreset(0, ""));
}

TEST(ComproPtz, ListingClearsOnlyForeignPresetsAndLogsThem)
{
    struct Case {
        const char* name;
        std::string listing;
        std::map<int, std::string> presets;
        std::vector<std::string> removals;
    };
    const Case cases[] = {
        {"all the recorder's", "status=ok\npresetposno1=korv0\npresetposno2=korv1 Gate\n",
         {{0, "korv0"}, {1, "korv1 Gate"}}, {}},
        {"a foreign name on point 2", "presetposno1=korv0\npresetposno2=Lobby\npresetposno3=korv0\n",
         {{0, "korv0"}}, {"GET /cgi-bin/view/cammove.cgi?removePresetPoint=2",
                          "GET /cgi-bin/view/cammove.cgi?removePresetPoint=3"}},
        {"only point 1 listed", "presetposno1=korv0\n", {{0, "korv0"}}, {}},
        {"point 11 is not point 1", "presetposno11=korv0\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::LogCapture log;
        owtest::DriverRig<COMPROAPI> rig(kComproPtzCap);
        rig.dev.On("GET", "/cgi-bin/view/cammove.cgi").WithQuery("query", "presetposall").Reply(FakeReply::Ok(c.listing));
        ComproMoveAnswers(rig.dev);
        std::map<int, std::string> presets;
        EXPECT_EQ(0, rig.api.GetPresets(presets));
        EXPECT_EQ(c.presets, presets);
        std::vector<std::string> removals = rig.Targets();
        removals.erase(removals.begin());
        EXPECT_EQ(c.removals, removals);
        EXPECT_EQ(std::vector<int64_t>(c.removals.size(), 1000000), rig.clock.Sleeps());
        if (!c.removals.empty()) {
            EXPECT_TRUE(log.Contains("Lobby"));
        }
    }
    // A listing cut short clears nothing.
    owtest::DriverRig<COMPROAPI> cut(kComproPtzCap);
    cut.dev.On("GET", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Truncated("presetposno1=Lobby\npresetposno2=x\n", 20));
    std::map<int, std::string> presets;
    EXPECT_NE(0, cut.api.GetPresets(presets));
    EXPECT_EQ(1u, cut.Targets().size());
}

}  // namespace
