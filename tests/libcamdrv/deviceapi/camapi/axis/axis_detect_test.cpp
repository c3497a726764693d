// The AXIS generation-5 driver's detection settings, motion regions and I/O ports on the model.
#include "axisrig.h"

namespace {

using axistest::AxisRig;
using Roi = std::map<int, std::string>;

TEST(AxisDetect, MotionWindowOnceThenOnlyTheTriggerData)
{
    AxisRig a("operations.params");
    ASSERT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ("ow_md_win", a.cam.Param("root.Motion.M0.Name"));
    EXPECT_EQ("9999", a.cam.Param("root.Motion.M0.Right"));
    EXPECT_EQ("yes", a.cam.Param("root.Image.I0.TriggerData.MotionLevelEnabled"));
    a.rig.dev.ClearRequests();
    ASSERT_EQ(0, a.rig.api.SetMotion(0));
    const auto t = a.rig.Targets();
    ASSERT_EQ(2u, t.size());
    EXPECT_NE(std::string::npos, t[0].find("/axis-cgi/param.cgi?action=update&Image.I0.MPEG.UserDataEnabled=yes"));
    EXPECT_NE(std::string::npos, t[1].find("action=list&group=Motion.M0.Name"));
    // A window of another name is renamed and made full-frame.
    a.cam.Set("root.Motion.M0.Name", "Corridor");
    a.cam.Set("root.Motion.M0.Right", "5000");
    ASSERT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ("ow_md_win", a.cam.Param("root.Motion.M0.Name"));
    EXPECT_EQ("9999", a.cam.Param("root.Motion.M0.Right"));
}

TEST(AxisDetect, ParameterMapsWithoutTheirIdsAreRefused)
{
    AxisRig a("operations.params");
    EXPECT_EQ(3, a.rig.api.SetMDParam({{1, "50"}}));
    EXPECT_EQ(3, a.rig.api.SetPDParam({{4, "50"}}));
    EXPECT_EQ(3, a.rig.api.SetADParam({}));
    EXPECT_EQ(3, a.rig.api.SetTDParam({{1, "5"}}));
    EXPECT_TRUE(a.rig.Targets().empty());
    EXPECT_EQ(0, a.rig.api.SetTDParam({{6, "30"}}));
    EXPECT_EQ("30", a.cam.Param("root.Tampering.T0.MinDuration"));
    EXPECT_EQ(0, a.rig.api.SetPDParam({{1, "80"}}));
    EXPECT_EQ("80", a.cam.Param("root.PIRSensor.Sensitivity"));
}

TEST(AxisDetect, MotionParametersWriteOnlyListedNames)
{
    AxisRig a("operations.params");
    a.cam.Set("root.Motion.M0.Sensitivity", "90");
    a.cam.Set("root.Motion.M0.ObjectSize", "20");  // no History on this camera
    ASSERT_EQ(0, a.rig.api.SetMDParam({{1, "-1"}, {4, "20"}, {8, "5"}}));
    EXPECT_TRUE(a.cam.Updates().empty());
    ASSERT_EQ(0, a.rig.api.SetMDParam({{1, "70"}, {4, "20"}, {8, "5"}}));
    ASSERT_EQ(1u, a.cam.Updates().size());
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"root.Motion.M0.ObjectSize", "20"},
                                                                {"root.Motion.M0.Sensitivity", "70"}}),
              a.cam.Updates()[0]);
}

TEST(AxisDetect, AlarmSetsPortDirectionsAfterTheDoorbells)
{
    AxisRig a("operations.params",
              {{"api_specific", "CONFIGURABLE_IO_TYPE"}, {"alarm_input", "2"}, {"digital_output", "1"}, {"doorbell", "1"}});
    a.rig.dev.On("GET", "/axis-cgi/param.cgi").Reply(owtest::FakeReply::Ok("OK\r\n", "text/plain"));
    ASSERT_EQ(0, a.rig.api.SetAlarm());
    EXPECT_EQ("GET /axis-cgi/param.cgi?action=update&Image.I0.MPEG.UserDataEnabled=yes&Image.TriggerDataEnabled=yes"
              "&Image.I0.TriggerData.IOEnabled=yes&IOPort.I1.Direction=input&IOPort.I2.Direction=input"
              "&IOPort.I3.Direction=output",
              a.rig.Targets().back());
    AxisRig bypass("operations.params", {{"bypass_setting", "snapshot"}});
    EXPECT_EQ(0, bypass.rig.api.SetAlarm());
    EXPECT_EQ(0, bypass.rig.api.SetMotion(0));
    EXPECT_TRUE(bypass.rig.Targets().empty());
}

TEST(AxisRoi, AddListRotateAndDelete)
{
    AxisRig a("operations.params", {{"motion_roi", "rectangle,4"}, {"video_rotation", "0,90"}});
    a.cam.Set("root.Image.I0.Appearance.Rotation", "90");
    Roi roi{{0, "Door & hall"}, {1, "0"}, {2, "0"}, {3, "1000"}, {4, "3000"}, {5, "2000"}, {6, "4000"}};
    const Roi original = roi;
    int id = -1;
    ASSERT_EQ(0, a.rig.api.AddRoi(roi, id));
    EXPECT_EQ(0, id);
    EXPECT_EQ("Door & hall", a.cam.Param("root.Motion.M0.Name"));
    // The add sends the edges as given; the camera's view comes back turned.
    EXPECT_EQ("5999", roi[3]);
    EXPECT_EQ("1000", roi[5]);
    ASSERT_EQ(0, a.rig.api.SetRoiList({{0, original}}));
    // Written in the camera's turned coordinates, read back in the recorder's.
    EXPECT_EQ("2000", a.cam.Param("root.Motion.M0.Left"));
    EXPECT_EQ("8999", a.cam.Param("root.Motion.M0.Bottom"));
    std::map<int, Roi> listed;
    ASSERT_EQ(0, a.rig.api.GetRoiList(listed));
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ("1000", listed[0][3]);
    EXPECT_EQ("3000", listed[0][4]);
    EXPECT_EQ("2000", listed[0][5]);
    EXPECT_EQ("4000", listed[0][6]);
    EXPECT_EQ("0", listed[0][2]);
    EXPECT_EQ(6, a.rig.api.DelRoi({3}));
    EXPECT_EQ(0, a.rig.api.DelRoi({3, 0}));
    EXPECT_FALSE(a.cam.Has("root.Motion.M0.Name"));
    EXPECT_EQ(1, a.rig.api.DelRoi({}));
    AxisRig array("operations.params", {{"motion_roi", "array,22x15"}});
    EXPECT_EQ(7, array.rig.api.GetRoiList(listed));
    EXPECT_TRUE(listed.empty());
}

TEST(AxisIo, OutputsDoorAndNormalStates)
{
    AxisRig a("operations.params", {{"alarm_input", "2"}, {"digital_output", "1"}, {"doorbell", "0"}});
    a.cam.ServeOutputs(2);
    ASSERT_EQ(0, a.rig.api.TriggerDO(0, true));
    EXPECT_EQ("GET /axis-cgi/io/output.cgi?action=1%3A%2F", a.rig.Targets().back());
    std::map<int, int> states{{0, 9}, {1, 9}, {4, 9}};
    ASSERT_EQ(0, a.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}, {4, -1}}), states);
    ASSERT_EQ(0, a.rig.api.ControlDoor(1, 2, 5));
    EXPECT_EQ("GET /axis-cgi/io/output.cgi?action=1%3A%2F5000%5C", a.rig.Targets().back());
    EXPECT_EQ(0, a.cam.OutputStates()[1]);
    ASSERT_EQ(0, a.rig.api.SetDINormalState({{1, 1}, {0, 2}}));
    EXPECT_EQ("open", a.cam.Param("root.IOPort.I1.Input.Trig"));
    EXPECT_EQ(3, a.rig.api.SetDINormalState({}));
    // Output 0 is IOPort 2 (after two inputs); IOPort 3 is an input and stays alone.
    ASSERT_EQ(0, a.rig.api.SetDONormalState({{0, 1}, {1, 1}}));
    EXPECT_EQ("open", a.cam.Param("root.IOPort.I2.Output.Active"));
    EXPECT_EQ("closed", a.cam.Param("root.IOPort.I3.Output.Active"));
}

TEST(AxisIo, LightAndSpeedDry)
{
    AxisRig a("operations.params", {{"api_specific", "SPEED_DRY_V2"}});
    a.rig.dev.OnPrefix("", "/axis-cgi/").Reply(owtest::FakeReply::Ok("", "text/plain"));
    ASSERT_EQ(0, a.rig.api.ControlLight(5));
    EXPECT_EQ("GET /axis-cgi/io/lightcontrol.cgi?action=L1%3A100", a.rig.Targets().back());
    ASSERT_EQ(0, a.rig.api.TriggerSpeedDry());
    EXPECT_EQ("{\"apiVersion\": \"1.0\", \"context\": \"lvc_context\", \"method\": \"start\", \"params\": {\"id\": 0}}",
              a.rig.dev.LastRequest().body);
}

}  // namespace
