// The older Vivotek drivers when the camera refuses a write: the result is the request's, there
// is no wait, and the profile is not saved.
#include <gtest/gtest.h>

#include "deviceapi/camapi/vivotek/vivotek7v1api.h"
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "deviceapi/camapi/vivotek/vivotekvsapi.h"
#include "drivertest.h"
#include "vivomodel.h"

namespace {

// A write refused by the camera, the profile it was for, and the locations still unsaved.
template <typename Driver>
void ExpectRefusedWriteKeepsProfileUnsaved(const std::map<std::string, std::string>& cap, const char* fixture,
                                           STM_PROFILE p)
{
    owtest::DriverRig<Driver> rig(cap);
    rig.dev.On("GET", "/cgi-bin/admin/setparam.cgi").Reply(owtest::FakeReply::Status(500));
    owtest::VivoModel cam(rig.dev);
    cam.Load(rig.Fixture(fixture));
    EXPECT_NE(0, rig.api.SetStmProfile(p)) << fixture;
    EXPECT_TRUE(rig.clock.Sleeps().empty()) << fixture;
    EXPECT_TRUE(cam.Updates().empty()) << fixture;
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port)) << fixture;
}

TEST(VivotekFailures, RefusedWriteSavesNoProfile)
{
    STM_PROFILE v1 = owtest::DriverRig<Vivotek7v1API>::Profile(VDO_TYPE_MPEG4, "640x480", "30", "5");
    v1.StmType = STM_TYPE_RTSP;
    ExpectRefusedWriteKeepsProfileUnsaved<Vivotek7v1API>({{"api", "vivotek7v1"}}, "vivotek/7v1.params", v1);
    STM_PROFILE v2 = v1;
    v2.LiveStm.StmNo = 1;
    v2.MobileStm.StmNo = 1;
    ExpectRefusedWriteKeepsProfileUnsaved<Vivotek7v2API>({{"api", "vivotek7v2"}}, "vivotek/7v2.params", v2);
    STM_PROFILE vs = v1;
    vs.RecStm.BitrateCtrl = 1;
    ExpectRefusedWriteKeepsProfileUnsaved<VivotekVsAPI>({{"api", "vivotekvs"}, {"h264", "rtsp"}}, "vivotek/vs4.params",
                                                        vs);
}

TEST(VivotekFailures, UnreachableCameraFailsEveryReadFirst)
{
    owtest::DriverRig<Vivotek7v2API> rig({{"api", "vivotek7v2"}, {"preset", "4"}});
    rig.dev.Stop();
    std::map<int, std::string> presets{{1, "korv1"}};
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv1"}}), presets);
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, rig.api.SetPreset(1, "korv1"));
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_MIRROR;
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, rig.api.SetCamParam(p));
    EXPECT_TRUE(rig.clock.Sleeps().empty());
}

}  // namespace
