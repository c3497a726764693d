// MOBOTIX motion detection: the 12/22 window and the image motion profiles and areas.
#include <gtest/gtest.h>

#include "mobotixrig.h"

namespace {

using mxtest::CapMap;
using mxtest::MxCam;
using mxtest::Rig;

const std::map<int, std::string> kMxMd{{1, "90"}, {2, "50"}, {3, "10"}, {4, "50"}};

TEST(MobotixMotion, Series12WindowFromTheLastMjpegResolution)
{
    MxCam c("m12.sections", {{"model", "M12D"}, {"resolutions_mjpeg", "640x480,1280x960"}});
    ASSERT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"eventcontrol: motioncheck=1",
                                        "eventcontrol: edactiv=enable&edacttimetable=&motiondef=0,0,0,1280,960,s=20,a=25"}),
              c.cam.Sets());
    EXPECT_EQ(1, c.cam.Stores());
    EXPECT_EQ((std::vector<int64_t>{2000000}), c.rig.clock.Sleeps());
    // Again: switches and window fit, nothing sent.
    ASSERT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(2u, c.cam.Sets().size());
    EXPECT_EQ(1, c.cam.Stores());

    ASSERT_EQ(0, c.rig.api.SetMDParam(kMxMd));
    EXPECT_EQ("0,0,0,1280,960,s=9,a=50", c.cam.Param("eventcontrol", "motiondef"));
    ASSERT_EQ(0, c.rig.api.SetMDParam_12_22(-1, -1, 50, -1));
    EXPECT_EQ("0,0,0,1280,960,a=50", c.cam.Param("eventcontrol", "motiondef"));
    int s = 0, t = 0, a = 0, pct = 0;
    ASSERT_EQ(0, c.rig.api.GetMDParam_12_22(s, t, a, pct));
    EXPECT_EQ(99, s);
    EXPECT_EQ(50, a);
    EXPECT_EQ(3, c.rig.api.SetMDParam({{1, "90"}, {4, "50"}}));
    EXPECT_EQ(0, c.rig.api.SetDefMotion());

    // A PIR camera keeps its switch; no MJPEG resolution: no window.
    MxCam pir("m12.sections", {{"model", "M22M"}});
    pir.cam.Set("eventcontrol", "pircheck", "1");
    EXPECT_EQ(7, pir.rig.api.SetMotion(0));
    EXPECT_TRUE(pir.cam.Sets().empty());
}

TEST(MobotixMotion, Series14ProfileSettingsAndAreas)
{
    MxCam c("m16.sections", {{"model", "M16B"}});
    ASSERT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"settings: edactiv=enable&edacttimetable=",
                                        "event_ima: ima=ima_korv:_profilename=ow_md_ima:ima_dead=5:ima_sens=vm:ot_type=line:"
                                        "ot_line_list=:ot_time_value=60:ot_speed_value=2:vm_list=&motionreftime=100"}),
              c.cam.Sets());
    EXPECT_EQ(1, c.cam.Saves());
    // Again: profile present, settings right; the PIR profile is off: the events are saved.
    c.cam.Set("event_ima", "ima", "ima_korv:_profilestate=i:ow_md_ima");
    const size_t sets = c.cam.Sets().size();
    ASSERT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(sets, c.cam.Sets().size());
    EXPECT_EQ("GET /control/events?save_config=Set", c.cam.Admin().back());
    EXPECT_EQ(1, c.cam.Saves());

    // Areas: lens 0 takes the new fields; lens 1 on a one-lens camera stays.
    std::map<int, std::string> md = kMxMd;
    md[1] = "80";
    ASSERT_EQ(0, c.rig.api.SetMDParam(md));
    EXPECT_EQ("0,10,10,500,400,s=19,a=50,id=3\n1,0,0,100,100,s=1,a=1,id=7", c.cam.Param("event_ima", "motion_area"));
    EXPECT_EQ(2, c.cam.Saves());
    ASSERT_EQ(0, c.rig.api.SetMDParam(md));
    EXPECT_EQ(2, c.cam.Saves());

    EXPECT_EQ(0, c.rig.api.SetDefMotion());  // the profile exists
}

TEST(MobotixMotion, DualLensAreasAndDefaults)
{
    MxCam c("dual.sections", {{"model", "D16"}, {"multilens", "2"}});
    ASSERT_EQ(0, c.rig.api.SetDefMotion());
    EXPECT_EQ("0,0,0,1279,959,s=9,a=50,id=1\n1,0,0,1279,959,s=9,a=50,id=2", c.cam.Param("event_ima", "motion_area"));
    EXPECT_EQ(2, c.cam.Saves());
    const size_t sets = c.cam.Sets().size();
    ASSERT_EQ(0, c.rig.api.SetMDParam(kMxMd));
    ASSERT_EQ(0, c.rig.api.SetDefMotion());
    EXPECT_EQ(sets, c.cam.Sets().size());
    EXPECT_EQ(2, c.cam.Saves());
}

}  // namespace
