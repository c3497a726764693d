// The AXIS generation-5 driver's lens moves and presets on the VAPIX model.
#include "axisrig.h"

namespace {

using axistest::AxisRig;

std::string Target(AxisRig& a)
{
    const auto t = a.rig.Targets();
    return t.empty() ? "" : t.back();
}

TEST(AxisPtz, SingleStepsByQuirk)
{
    struct Row {
        const char* quirks;
        int cmd;
        int ret;
        const char* target;  // "" for no request
    } rows[] = {
        {"", 2, 3, ""},
        {"", 9, 0, "GET /axis-cgi/com/ptz.cgi?camera=1&move=up"},
        {"", 35, 0, "GET /axis-cgi/com/ptz.cgi?camera=1&rzoom=-1000"},
        {"PTZ_ZOOM_SMALL_STEPS", 35, 0, "GET /axis-cgi/com/ptz.cgi?camera=1&rzoom=-100"},
        {"ZOOM_FOCUS_OPTICS_CHANNEL", 34, 0, "GET /axis-cgi/opticssetup.cgi?rzoom=+bigstep&source=1"},
        {"ZOOM_FOCUS_OPTICS_CHANNEL", 38, 0, "GET /axis-cgi/opticssetup.cgi?rfocus=+bigstep&source=1"},
        {"", 39, 3, ""},
        {"IRIS_BIRGHTNESS", 36, 0, "GET /axis-cgi/com/ptz.cgi?camera=1&rbrightness=+500"},
        {"AUTO_FOCUS_PTZ", 40, 0, "GET /axis-cgi/com/ptz.cgi?camera=1&autofocus=on"},
        {"", 40, 0, "GET /axis-cgi/opticssetup.cgi?action=savefocusposition"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.cmd) + " " + r.quirks);
        AxisRig a("operations.params", {{"api_specific", r.quirks}, {"url_unencoded_chars", "+"}});
        a.rig.dev.OnPrefix("GET", "/axis-cgi/").Reply(owtest::FakeReply::Ok("", "text/plain"));
        EXPECT_EQ(r.ret, a.rig.api.LensPTZ(r.cmd, 0));
        EXPECT_EQ(r.target, Target(a));
    }
}

TEST(AxisPtz, DcIrisStepsStayWithinTheRange)
{
    AxisRig a("operations.params", {{"api_specific", "DC_IRIS_POS"}});
    a.cam.Set("root.ImageSource.I0.DCIris.Position", "98");
    EXPECT_EQ(0, a.rig.api.LensPTZ(37, 0));
    EXPECT_EQ("100", a.cam.Param("root.ImageSource.I0.DCIris.Position"));
    a.cam.Set("root.ImageSource.I0.DCIris.Position", "3");
    EXPECT_EQ(0, a.rig.api.LensPTZ(36, 0));
    EXPECT_EQ("0", a.cam.Param("root.ImageSource.I0.DCIris.Position"));
}

TEST(AxisPtz, ContinuousMovesAndStops)
{
    AxisRig a("operations.params", {{"ptz_speed_max", "60"}});
    a.rig.dev.OnPrefix("GET", "/axis-cgi/com/").Reply(owtest::FakeReply::Ok("", "text/plain"));
    const std::string ts = "&timestamp=" + std::to_string(a.rig.clock.RealtimeUs() / 1000);
    struct Row {
        int cmd;
        const char* move;
    } rows[] = {{1, "&continuouspantiltmove=60,0"}, {25, "&continuouspantiltmove=0,-60"},
                {5, "&continuouspantiltmove=42,42"}, {34, "&continuouszoommove=5"}};
    for (const Row& r : rows) {
        EXPECT_EQ(0, a.rig.api.LensPTZSpeedStart(r.cmd, 5, -1));
        EXPECT_EQ(std::string("GET /axis-cgi/com/ptz.cgi?camera=1") + r.move + ts, Target(a));
    }
    const size_t before = a.rig.Targets().size();
    EXPECT_EQ(0, a.rig.api.LensPTZSpeedStart(33, 5, -1));
    EXPECT_EQ(3, a.rig.api.LensPTZStop(40, 0));
    EXPECT_EQ(before, a.rig.Targets().size());
    EXPECT_EQ(0, a.rig.api.LensPTZStop(38, 0));
    EXPECT_EQ("GET /axis-cgi/com/ptz.cgi?camera=1&continuousfocusmove=0&autofocus=off" + ts, Target(a));
}

TEST(AxisPtz, CentreOnAPointOfTheStreamResolution)
{
    AxisRig a("operations.params", {{"api_specific", "SET_APPEAR_RESO_FOR_LENS_PTZ"}});
    a.rig.dev.OnPrefix("GET", "/axis-cgi/com/").Reply(owtest::FakeReply::Ok("", "text/plain"));
    STM_PROFILE p = axistest::Rig::Profile(3, "1280x720", "15", "3");
    a.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, a.rig.api.LensABSPosition(320, 240));
    EXPECT_EQ("GET /axis-cgi/com/ptz.cgi?camera=1&center=610,343&imagewidth=1221&imageheight=687", Target(a));
}

TEST(AxisPtz, TrackingIsWrittenOnlyWhenItDiffers)
{
    AxisRig a("operations.params");
    EXPECT_EQ(0, a.rig.api.StartObjTracking());
    EXPECT_EQ("yes", a.cam.Param("root.AutoTracking.A0.Running"));
    EXPECT_EQ(0, a.rig.api.StartObjTracking());
    EXPECT_EQ(1u, a.cam.Updates().size());
}

TEST(AxisPresets, StoreListRecallAndDeleteKeepingForeignPresets)
{
    AxisRig a("operations.params", {{"preset", "8"}, {"preset_speed_range", "1,100"}});
    a.cam.ServePresets();
    a.cam.SetPreset(5, "Entrance");  // another system's preset
    ASSERT_EQ(0, a.rig.api.SetPreset(0, "korv0"));
    ASSERT_EQ(0, a.rig.api.SetPreset(1, "gate&x=korv1"));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {2, "gate&x=korv1"}, {5, "Entrance"}}), a.cam.Presets());
    std::map<int, std::string> listed;
    ASSERT_EQ(0, a.rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {1, "gate&x=korv1"}, {4, "Entrance"}}), listed);
    ASSERT_EQ(0, a.rig.api.LensPreset(1, "gate&x=korv1"));
    ASSERT_EQ(0, a.rig.api.LensSpeedPreset(0, "korv0", 2));
    EXPECT_EQ((std::vector<int>{2, 1}), a.cam.Recalls());
    EXPECT_EQ("GET /axis-cgi/com/ptz.cgi?gotoserverpresetno=1&speed=25", Target(a));
    ASSERT_EQ(0, a.rig.api.DelPreset(0, ""));
    EXPECT_EQ((std::map<int, std::string>{{2, "gate&x=korv1"}, {5, "Entrance"}}), a.cam.Presets());
    // Each change settles for 2 s.
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000, 2000000}), a.rig.clock.Sleeps());
}

TEST(AxisPresets, RefusedNamesAndPositionsSendNothing)
{
    AxisRig a("operations.params", {{"preset", "4"}});
    a.cam.ServePresets();
    EXPECT_EQ(3, a.rig.api.SetPreset(0, "nomarker"));
    EXPECT_EQ(3, a.rig.api.SetPreset(0, "korv0~"));
    EXPECT_EQ(3, a.rig.api.SetPreset(0, "korv0" + std::string(27, 'x')));
    EXPECT_EQ(3, a.rig.api.LensPreset(4, "korv4"));
    EXPECT_TRUE(a.rig.Targets().empty());
    EXPECT_EQ(0, a.rig.api.SetPreset(0, "korv0" + std::string(26, 'x')));
}

TEST(AxisPresets, HomePosition)
{
    AxisRig a("operations.params", {{"preset", "4"}});
    a.cam.ServePresets();
    a.cam.SetPreset(3, "Home");
    ASSERT_EQ(0, a.rig.api.SetPTZHome(2, "korv2"));
    EXPECT_EQ("camera=1&setserverpresetname=Home&home=yes", a.rig.dev.LastRequest().body);
    int pos = -1;
    ASSERT_EQ(0, a.rig.api.GetPTZHomePosition(pos));
    EXPECT_EQ(2, pos);
    std::map<int, std::string> listed;
    ASSERT_EQ(0, a.rig.api.GetPresets(listed));
    EXPECT_TRUE(listed.empty());
}

}  // namespace
