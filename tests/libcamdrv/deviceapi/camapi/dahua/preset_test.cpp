// The Dahua driver's presets and auto pan on the wire: the PTZ CGI and RPC2 "ptz.*" against the
// camera model.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

using Section = std::map<std::string, std::string>;

const char kStart[] = "GET /cgi-bin/ptz.cgi?action=start";

class TvDriver : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    void SetTvStandard(int tv) { m_TvStandard = tv; }
};

struct PresetRig : CamRigOf<TvDriver> {
    explicit PresetRig(const std::string& flags, bool blRpc = false) : CamRigOf<TvDriver>("dahua/single.json", blRpc)
    {
        rig.Cap({{"pan", "continuous"}, {"tilt", "continuous"}, {"preset", "5"}, {"ptz_speed_max", "8"},
                 {"api_specific", flags}});
        SetCgi("ptz.cgi?action=start", "OK");
        SetCgi("ptz.cgi?action=stop", "OK");
        if (blRpc) {
            cam.ServePtz();
        }
    }
};

Json::Value Presets(const std::string& text)
{
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

TEST(DahuaPreset, CgiStoresAndRecallsTheCameraNumber)
{
    struct Case {
        const char* name;
        std::function<int(DAHUAAPI&)> call;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"set 2", [](DAHUAAPI& a) { return a.SetPreset(2, "door"); }, 0,
         {std::string(kStart) + "&arg1=0&arg2=3&arg3=0&channel=0&code=SetPreset"}},
        {"go to 0", [](DAHUAAPI& a) { return a.LensPreset(0, "door"); }, 0,
         {std::string(kStart) + "&arg1=0&arg2=1&arg3=0&channel=0&code=GotoPreset"}},
        {"number past the count", [](DAHUAAPI& a) { return a.SetPreset(5, "x"); }, 3, {}},
        {"negative number", [](DAHUAAPI& a) { return a.LensPreset(-1, "x"); }, 3, {}},
        {"no listing by CGI", [](DAHUAAPI& a) {
             std::map<int, std::string> p;
             return a.GetPresets(p);
         }, 7, {}},
        {"no delete by CGI", [](DAHUAAPI& a) { return a.DelPreset(1, "x"); }, 7, {}},
        {"auto pan on", [](DAHUAAPI& a) { return a.AutoPanStart(3, false); }, 0,
         {std::string(kStart) + "&channel=0&code=AutoPanOn&arg1=0&arg2=0&arg3=0"}},
        {"auto pan off", [](DAHUAAPI& a) { return a.AutoPanStop(); }, 0,
         {std::string(kStart) + "&channel=0&code=AutoPanOff&arg1=0&arg2=0&arg3=0"}},
    };
    for (const Case& c : cases) {
        PresetRig t("");
        EXPECT_EQ(c.ret, c.call(t.rig.api)) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
    }
}

TEST(DahuaPreset, AutoPanByPtzStopsWithTheRightPanCode)
{
    PresetRig t("AUTO_PAN_BY_PTZ");
    EXPECT_EQ(0, t.rig.api.AutoPanStart(1, false));
    EXPECT_EQ(0, t.rig.api.AutoPanStop());
    const std::vector<std::string> want{std::string(kStart) + "&arg1=0&arg2=4&arg3=0&channel=0&code=Left",
                                        "GET /cgi-bin/ptz.cgi?action=stop&arg1=0&arg2=0&arg3=0&channel=0&code=Right"};
    EXPECT_EQ(want, t.Cgi());
}

TEST(DahuaPreset, StoreListRecallDeleteOverRpc)
{
    PresetRig t("PTZ_BY_WEB", true);
    auto& api = t.rig.api;
    EXPECT_EQ(0, api.SetPreset(0, "Gate & yard"));
    EXPECT_EQ(0, api.SetPreset(3, "Door"));
    EXPECT_EQ(Presets(R"([{"Index":1,"Name":"Gate & yard"},{"Index":4,"Name":"Door"}])"), t.cam.Table("_presets"));

    std::map<int, std::string> presets{{0, "stale"}, {2, "kept"}};
    EXPECT_EQ(0, api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "Gate & yard"}, {2, "kept"}, {3, "Door"}}), presets);

    EXPECT_EQ(0, api.LensPreset(3, "Door"));
    const Json::Value moves = t.cam.Table("_ptzMoves");
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ("GotoPreset", moves[0]["code"].asString());
    EXPECT_EQ(4, moves[0]["arg1"].asInt());

    EXPECT_EQ(0, api.DelPreset(0, "Gate & yard"));
    EXPECT_EQ(Presets(R"([{"Index":4,"Name":"Door"}])"), t.cam.Table("_presets"));
    // A preset the camera does not have.
    EXPECT_EQ(3, api.DelPreset(1, "none"));
    EXPECT_TRUE(t.Cgi().empty());
}

TEST(DahuaPreset, BadPresetListsLeaveTheMapAlone)
{
    const char* replies[] = {R"({"other":1})", R"({"presets":{"Index":1}})",
                             R"({"presets":[{"Index":1,"Name":"a"},{"Index":"2","Name":"b"}]})",
                             R"({"presets":[{"Index":0,"Name":"a"}]})"};
    for (const char* reply : replies) {
        PresetRig t("PTZ_BY_WEB", true);
        const Json::Value params = Presets(reply);
        t.cam.Rpc().Call("ptz.getPresets", [params](const Json::Value&, Json::Value& out) {
            out = params;
            return Json::Value(true);
        });
        std::map<int, std::string> presets{{1, "mine"}};
        EXPECT_EQ(6, t.rig.api.GetPresets(presets)) << reply;
        EXPECT_EQ((std::map<int, std::string>{{1, "mine"}}), presets) << reply;
    }
    PresetRig t("PTZ_BY_WEB", true);
    t.cam.Rpc().Call("ptz.getPresets", [](const Json::Value&, Json::Value&) { return Json::Value(false); });
    std::map<int, std::string> presets;
    EXPECT_EQ(1, t.rig.api.GetPresets(presets));
}

TEST(DahuaPreset, CountOfAnotherChannelNeedsItsStreamCapability)
{
    PresetRig t("PTZ_BY_WEB,PRESET_BY_DIFF_CHN:2", true);
    // The stream of the capability section counts for every channel of its TV standard.
    EXPECT_EQ(3, t.rig.api.SetPreset(5, "a"));
    t.rig.api.SetTvStandard(2);
    EXPECT_EQ(1, t.rig.api.SetPreset(0, "a"));
    EXPECT_EQ(1, t.rig.api.LensPreset(0, "a"));
    EXPECT_TRUE(t.cam.Table("_presets").isNull());
}

}  // namespace

namespace {

TEST(DahuaPreset, ARefusedStoreIsAFailureAndTheListStays)
{
    PresetRig t("PTZ_BY_WEB", true);
    EXPECT_EQ(0, t.rig.api.SetPreset(0, "Gate"));
    const Json::Value before = t.cam.Table("_presets");
    t.cam.Rpc().Call("ptz.setPreset", [](const Json::Value&, Json::Value&) { return Json::Value(false); });
    EXPECT_EQ(RET_CAMAPI_FAIL, t.rig.api.SetPreset(0, "Door"));
    EXPECT_EQ(RET_CAMAPI_FAIL, t.rig.api.SetPreset(1, "Door"));
    EXPECT_EQ(before, t.cam.Table("_presets"));
    t.cam.Rpc().Call("ptz.removePreset", [](const Json::Value&, Json::Value&) { return Json::Value(false); });
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.DelPreset(0, "Gate"));
    EXPECT_EQ(before, t.cam.Table("_presets"));
}

}  // namespace
