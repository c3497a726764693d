// The Acumen stream profile against its camera: the streaming profile switch by field of
// view, the frame-rate dependency write, each distinct stream's changed settings in key
// order, and a repeated profile that writes nothing (the dependency write aside).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "acumencam.h"
#include "deviceapi/camapi/acumen/acumenapi.h"
#include "drivertest.h"

namespace {

using AcumenStmRig = owtest::DriverRig<AcumenAPI>;
using AcumenStmSection = std::map<std::string, std::string>;

STM_PROFILE AcumenProfile(int vdoType, const std::string& fov, int rec, int live, int mob)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.Fov = fov;
    p.RecStm = {rec, "1280x720", "25", 1, 0, "3", 0, 0};
    p.LiveStm = {live, "720x480", "15", 2, 0, "3", 3000, 0};
    p.MobileStm = {mob, "352x240", "5", 1, 0, "1", 0, 0};
    return p;
}

// The profile-3 MJPEG stream at the frame rate its dependency holds it to.
STM_PROFILE AcumenMjpeg15()
{
    STM_PROFILE p = AcumenProfile(VDO_TYPE_MJPEG, "JPEG1080P", 1, 1, 1);
    p.RecStm.Fps = "15";
    return p;
}

TEST(AcumenStream, ProfilesAndRepeats)
{
    struct Case {
        const char* name;
        AcumenStmSection cap;
        STM_PROFILE profile;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
        size_t repeatTargets;
    };
    const Case cases[] = {
        {"H.264, profile 1 already, two streams", {{"multi_streams", "3"}},
         AcumenProfile(VDO_TYPE_H264, "H2641080P", 1, 2, 2), 0,
         {"GET /getprofile", "GET /getprofile",
          "GET /setstreaming?iframeperiod=25&outrate=25&profilename=stream%201",
          "GET /setstreaming?bitrate=3000&profilename=stream%202&vbrcbr=0"},
         {15000000, 15000000}, 2},
        {"switch to profile 2 with the activation wait", {{"multi_streams", "3"}, {"activate_time", "6"}},
         AcumenProfile(VDO_TYPE_H264, "H264720P", 1, 1, 1), 0,
         {"GET /getprofile", "GET /setstreaming?changeprofile=2", "GET /getprofile",
          "GET /setstreaming?iframeperiod=25&outrate=25&profilename=stream%201"},
         {6000000, 15000000}, 2},
        {"frame-rate dependency written every call", {{"multi_streams", "3"}, {"api_specific", "FPS_DEPENDENCY"}},
         AcumenMjpeg15(), 0,
         {"GET /getprofile", "GET /setstreaming?changeprofile=3", "GET /setstreaming?outrate=15&profilename=stream%201",
          "GET /getprofile", "GET /setstreaming?profilename=stream%201&quality=60"},
         {15000000, 15000000}, 3},
        {"field of view outside the table", {{"multi_streams", "3"}},
         AcumenProfile(VDO_TYPE_H264, "H2641080P(4 profile)", 1, 1, 1), RET_CAMAPI_INVALID_PARAM, {}, {}, 0},
        {"stream count neither 3 nor 4", {{"multi_streams", "2"}}, AcumenProfile(VDO_TYPE_H264, "H2641080P", 1, 1, 1),
         RET_CAMAPI_INVALID_PARAM, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcumenStmRig rig(c.cap);
        owtest::AcumenCam cam(rig.dev);
        STM_PROFILE profile = c.profile;
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
        std::string path;
        int port = 0;
        EXPECT_EQ(c.ret == 0 ? 0 : RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
        if (c.ret != 0) {
            continue;
        }
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.repeatTargets, rig.Targets().size()) << "two reads (and the dependency write)";
    }
}

TEST(AcumenStream, ValuesOutsideTheTablesAndFailures)
{
    {
        SCOPED_TRACE("MJPEG quality 6: counted as changed, left out");
        AcumenStmRig rig(AcumenStmSection{{"multi_streams", "3"}});
        owtest::AcumenCam cam(rig.dev);
        cam.Set("profile_00_fps", "25");
        cam.Set("profile_00_quality", "60");
        STM_PROFILE profile = AcumenProfile(VDO_TYPE_MJPEG, "H2641080P", 1, 1, 1);
        profile.RecStm.Quality = "6";
        EXPECT_EQ(0, rig.api.SetStmProfile(profile));
        EXPECT_EQ("GET /setstreaming?profilename=stream%201", rig.Targets().back());
        EXPECT_EQ(std::vector<int64_t>{15000000}, rig.clock.Sleeps());
    }
    {
        SCOPED_TRACE("H.265: frame rate and name only");
        AcumenStmRig rig(AcumenStmSection{{"multi_streams", "3"}});
        owtest::AcumenCam cam(rig.dev);
        STM_PROFILE profile = AcumenProfile(VDO_TYPE_H265, "H2641080P", 1, 1, 1);
        EXPECT_EQ(0, rig.api.SetStmProfile(profile));
        EXPECT_EQ("GET /setstreaming?outrate=25&profilename=stream%201", rig.Targets().back());
    }
    {
        SCOPED_TRACE("failed profile read: unsaved");
        AcumenStmRig rig(AcumenStmSection{{"multi_streams", "3"}});
        rig.dev.On("GET", "/getprofile").Reply(owtest::FakeReply::Status(401));
        STM_PROFILE profile = AcumenProfile(VDO_TYPE_H264, "H2641080P", 1, 1, 1);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(profile));
        std::string path;
        int port = 0;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
    }
}

}  // namespace
