// Truen lens commands, presets and digital inputs and outputs.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "truenrig.h"

using truentest::Cam;
using truentest::Rig;

TEST(TruenPtz, LensCommandTable)
{
    struct Row {
        int cmd;
        const char* query;
    } rows[] = {
        {1, "PTZ_MOVE=rightup,3,0"},   {2, "PTZ_MOVE=rightup,3,1"},    {5, "PTZ_MOVE=rightup,2,2"},
        {9, "PTZ_MOVE=rightup,0,3"},   {10, "PTZ_MOVE=leftup,1,3"},    {17, "PTZ_MOVE=leftup,3,0"},
        {18, "PTZ_MOVE=leftdown,3,1"}, {25, "PTZ_MOVE=rightdown,0,3"}, {32, "PTZ_MOVE=rightdown,3,1"},
        {34, "PTZ_MOVE=zoomin,3"},     {35, "PTZ_MOVE=zoomout,3"},     {38, "PTZ_MOVE=focusnear,3"},
        {39, "PTZ_MOVE=focusfar,3"},   {40, "PTZ_FOCUSAUTO=1"},
    };
    std::map<std::string, std::string> cap = truentest::NxpCap();
    cap["focus"] = "yes";
    cap["auto_focus"] = "yes";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cmd);
        Cam c(cap);
        EXPECT_EQ(0, c.rig.api.LensPTZ(r.cmd, 7));
        EXPECT_EQ((std::vector<std::string>{std::string("action=sendptz&") + r.query}), c.cam.Commands());
    }
}

TEST(TruenPtz, CodesOutsideTheTableOrTheCapability)
{
    std::map<std::string, std::string> cap = truentest::NxpCap();
    cap["home"] = "yes";
    {
        Cam c(cap);
        owtest::LogCapture log;
        EXPECT_EQ(3, c.rig.api.LensPTZ(33, 1));
        EXPECT_NE(std::string::npos, log.Text().find("type [33] not support"));
        EXPECT_TRUE(c.rig.Targets().empty());
    }
    {
        Cam c;
        EXPECT_EQ(7, c.rig.api.LensPTZ(33, 1));
        EXPECT_TRUE(c.rig.Targets().empty());
    }
}

TEST(TruenPtz, SetDeleteAndGoToPresets)
{
    Cam c;
    ASSERT_EQ(0, c.rig.api.SetPreset(2, "korv2 Gate&1"));
    ASSERT_EQ(0, c.rig.api.LensPreset(2, ""));
    ASSERT_EQ(0, c.rig.api.DelPreset(0, "ignored"));
    EXPECT_EQ((std::vector<std::string>{"GET /httpapi/SendPTZ?action=sendptz&PTZ_PRESETSET=3",
                                        "GET /httpapi/WriteParam?action=writeparam&PTZ_PRESET003=korv2%20Gate%261",
                                        "GET /httpapi/SendPTZ?action=sendptz&PTZ_PRESETGOTO=3",
                                        "GET /httpapi/SendPTZ?action=sendptz&PTZ_PRESETCLR=1",
                                        "GET /httpapi/WriteParam?action=writeparam&PTZ_PRESET001="}),
              c.rig.Targets());
    EXPECT_EQ("korv2 Gate&1", c.cam.Get("PTZ_PRESET003"));
    // Out of range and names not in the recorder's form: nothing sent.
    c.rig.dev.ClearRequests();
    EXPECT_EQ(3, c.rig.api.SetPreset(4, "korv4"));
    EXPECT_EQ(3, c.rig.api.SetPreset(1, "korv2"));
    EXPECT_EQ(3, c.rig.api.LensPreset(9, ""));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(TruenPtz, GetPresetsClearsOnlyForeignNamesEachLogged)
{
    Cam c;
    c.cam.Set("PTZ_PRESET001", "korv0 Door");
    c.cam.Set("PTZ_PRESET002", "Parking");
    c.cam.Set("PTZ_PRESET003", "korv2");
    c.cam.Set("PTZ_PRESET004", "");
    owtest::LogCapture log;
    std::map<int, std::string> presets{{1, "stale"}};
    ASSERT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0 Door"}, {1, "stale"}, {2, "korv2"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /httpapi/ReadParam?action=readpage&page=preset",
                                        "GET /httpapi/SendPTZ?action=sendptz&PTZ_PRESETCLR=2",
                                        "GET /httpapi/WriteParam?action=writeparam&PTZ_PRESET002="}),
              c.rig.Targets());
    EXPECT_NE(std::string::npos, log.Text().find("Parking"));
    // A failed listing clears nothing; no presets in the capability: 7.
    Cam failing;
    failing.cam.FailReads(500);
    std::map<int, std::string> none;
    EXPECT_NE(0, failing.rig.api.GetPresets(none));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(failing.cam.Commands().empty());
    std::map<std::string, std::string> cap = truentest::NxpCap();
    cap["preset"] = "0";
    Cam noPresets(cap);
    EXPECT_EQ(7, noPresets.rig.api.GetPresets(none));
    EXPECT_TRUE(noPresets.rig.Targets().empty());
}

TEST(TruenIo, InputNormalStateAndSchedules)
{
    Cam c;
    ASSERT_EQ(0, c.rig.api.SetDINormalState({{0, 1}, {1, 5}}));
    ASSERT_EQ(1u, c.cam.Writes().size());
    const std::string all = "111111111111111111111111";
    std::string want;
    for (const char* no : {"1", "2"}) {
        for (const char* day : {"FRI", "MON", "SAT", "SUN", "THU", "TUE", "WED"}) {
            want += std::string("SER_SEN") + no + "SCHE" + day + "=" + all + "&";
        }
    }
    // Input 2's state 5 has no code: its key is left out of the write.
    want += "SER_SENSORTYPE_1=2";
    EXPECT_EQ(want, c.cam.Writes()[0]);
    EXPECT_EQ("2", c.cam.Get("SER_SENSORTYPE_1"));
    EXPECT_EQ("1", c.cam.Get("SER_SENSORTYPE_2"));
    EXPECT_EQ(0, c.rig.api.SetDINormalState({}));
}

TEST(TruenIo, OutputStatesAndTrigger)
{
    Cam c;
    c.rig.dev.On("GET", "/httpapi/GetState").Reply(owtest::FakeReply::Ok("GIS_ALARM2=1\r\nGIS_ALARM3=x\r\n"));
    std::map<int, int> states{{0, 9}, {1, 9}, {2, 9}};
    ASSERT_EQ(0, c.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, -1}, {1, 1}, {2, -1}}), states);
    ASSERT_EQ(0, c.rig.api.TriggerDO(1, true));
    ASSERT_EQ(0, c.rig.api.TriggerDO(0, false));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /httpapi/GetState?action=getinput&GIS_ALARM1=0&GIS_ALARM2=0&GIS_ALARM3=0",
                  "GET /httpapi/SetState?action=setoutput&OUT_ALARM2=1",
                  "GET /httpapi/SetState?action=setoutput&OUT_ALARM1=0"}),
              c.rig.Targets());
}
