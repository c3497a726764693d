// The older Vivotek drivers behind Basic and behind Digest authentication: settings, presets
// and the connection test go through, a wrong password is refused.
#include <gtest/gtest.h>

#include "deviceapi/camapi/vivotek/vivotek2api.h"
#include "deviceapi/camapi/vivotek/vivotek7v1api.h"
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "deviceapi/camapi/vivotek/vivotekvsapi.h"
#include "drivertest.h"
#include "vivomodel.h"

namespace {

const owtest::FakeAuth kVivoAuthForms[] = {owtest::FakeAuth::Basic("admin", "pass"),
                                           owtest::FakeAuth::Digest("admin", "pass")};

TEST(VivotekAuth, Generation7v2BehindBothForms)
{
    for (const owtest::FakeAuth& auth : kVivoAuthForms) {
        owtest::DriverRig<Vivotek7v2API> rig({{"api", "vivotek7v2"}, {"preset", "4"}});
        owtest::VivoModel cam(rig.dev);
        cam.Load(rig.Fixture("vivotek/7v2.params"));
        cam.ServePresets(owtest::VivoModel::PresetPages::Operator(), 4);
        rig.dev.SetAuth(auth);
        EXPECT_EQ(0, rig.api.TestConn());
        STM_PROFILE p = rig.Profile(VDO_TYPE_MPEG4, "1280x720", "30", "3");
        p.LiveStm.StmNo = 1;
        p.MobileStm.StmNo = 1;
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        EXPECT_EQ("1280x720", cam.Param("videoin_c0_s0_resolution"));
        EXPECT_EQ(0, rig.api.SetPreset(2, "korv2"));
        std::map<int, std::string> listed;
        EXPECT_EQ(0, rig.api.GetPresets(listed));
        EXPECT_EQ((std::map<int, std::string>{{0, "korv2"}}), cam.Presets());
        EXPECT_EQ(0, rig.api.LensPreset(0, "korv2"));
        EXPECT_EQ(std::vector<std::string>{"korv2"}, cam.Recalls());
    }
    owtest::DriverRig<Vivotek7v2API> wrong([](const owtest::RigConn& c) {
        return std::make_unique<owtest::DriverRig<Vivotek7v2API>::Api>(c.host, c.port, c.user, "nope", c.channel,
                                                                         DeviceCap());
    });
    owtest::VivoModel wrongCam(wrong.dev);
    wrongCam.Load(wrong.Fixture("vivotek/7v2.params"));
    for (const owtest::FakeAuth& auth : kVivoAuthForms) {
        wrong.dev.SetAuth(auth);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, wrong.api.TestConn());
    }
}

TEST(VivotekAuth, Generation7v1VideoServerAndJpegBehindBothForms)
{
    for (const owtest::FakeAuth& auth : kVivoAuthForms) {
        owtest::DriverRig<Vivotek7v1API> v1({{"api", "vivotek7v1"}, {"preset", "4"}});
        owtest::VivoModel cam1(v1.dev);
        cam1.Load(v1.Fixture("vivotek/7v1.params"));
        cam1.ServePresets(owtest::VivoModel::PresetPages::Admin(), 4);
        v1.dev.SetAuth(auth);
        EXPECT_EQ(0, v1.api.TestConn());
        STM_PROFILE p = v1.Profile(VDO_TYPE_MPEG4, "640x480", "30", "4");
        EXPECT_EQ(0, v1.api.SetStmProfile(p));
        EXPECT_EQ("4", cam1.Param("video_quant"));
        EXPECT_EQ(0, v1.api.SetPreset(1, "korv1"));
        EXPECT_EQ((std::map<int, std::string>{{0, "korv1"}}), cam1.Presets());

        owtest::DriverRig<VivotekVsAPI> vs({{"api", "vivotekvs"}, {"preset", "4"}, {"h264", "rtsp"}});
        owtest::VivoModel cam2(vs.dev);
        cam2.Load(vs.Fixture("vivotek/vs4.params"));
        cam2.ServePresets(owtest::VivoModel::PresetPages::Operator(), 4, 4);
        vs.dev.SetAuth(auth);
        EXPECT_EQ(0, vs.api.TestConn());
        STM_PROFILE q = vs.Profile(VDO_TYPE_H264, "352x240", "30", "3");
        q.RecStm.BitrateCtrl = 1;
        EXPECT_EQ(0, vs.api.SetStmProfile(q));
        EXPECT_EQ("352x240", cam2.Param("videoin_c0_s0_resolution"));
        EXPECT_EQ(0, vs.api.SetPreset(3, "korv3"));
        EXPECT_EQ((std::map<int, std::string>{{0, "korv3"}}), cam2.Presets(0));

        owtest::DriverRig<Vivotek2API> jpeg;
        jpeg.dev.On("GET", "/cgi-bin/video1.jpg").Reply(owtest::FakeReply::Ok("\xff\xd8\xff\xd9", "image/jpeg"));
        jpeg.dev.SetAuth(auth);
        EXPECT_EQ(0, jpeg.api.TestConn());
    }
}

}  // namespace
