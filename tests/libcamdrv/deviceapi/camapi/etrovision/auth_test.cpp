// The Etrovision drivers under both authentication forms of the camera: the "/config/" page
// write (a POST), the JSON video page; a wrong password is refused before anything is written.
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionapi.h"
#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;

std::vector<std::string> EtroAuthWrites(const std::vector<std::string>& targets)
{
    std::vector<std::string> out;
    for (const std::string& t : targets) {
        if (t.find('?') != std::string::npos && t.find("profileid=1&") != std::string::npos) {
            out.push_back(t);
        }
    }
    return out;
}

TEST(EtroAuth, BothFormsWriteAndAWrongPasswordWritesNothing)
{
    const owtest::FakeAuth forms[] = {owtest::FakeAuth::Basic("admin", "pass"), owtest::FakeAuth::Digest("admin", "pass"),
                                      owtest::FakeAuth::Digest("admin", "other")};
    for (const owtest::FakeAuth& auth : forms) {
        const bool blRight = &auth != &forms[2];
        SCOPED_TRACE(blRight ? "right password" : "wrong password");
        {
            owtest::DriverRig<ETROVISIONAPI> rig;
            rig.dev.SetAuth(auth);
            rig.dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok(rig.Fixture("etrovision/video_profile1.txt")));
            rig.dev.On("GET", "/config/stream_info.cgi")
                .Reply(FakeReply::Ok(rig.Fixture("etrovision/stream_info_ntsc.txt")));
            rig.dev.On("POST", "/config/video.cgi").Reply(FakeReply::Ok("OK"));
            STM_PROFILE p = owtest::DriverRig<ETROVISIONAPI>::Profile(VDO_TYPE_H264, "CIF", "30", "3");
            p.StmType = STM_TYPE_RTSP;
            p.LiveStm = p.RecStm;
            EXPECT_EQ(blRight ? 0 : RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(p));
            // Under Digest the write goes twice: challenged, then answered.
            EXPECT_EQ(blRight, !EtroAuthWrites(rig.Targets()).empty());
        }
        {
            owtest::DriverRig<ETROVISIONAPI_MP_V2> rig;
            rig.dev.SetAuth(auth);
            rig.dev.On("GET", "/config/video.cgi").WithQueryString("").Reply(
                FakeReply::Ok(rig.Fixture("etrovision/mpv2_video.json"), "application/json"));
            rig.dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok("OK"));
            STM_PROFILE p;
            p.VdoType = VDO_TYPE_H264;
            p.StmType = STM_TYPE_RTSP;
            p.RecStm = {1, "1920x1080", "25", 1, 0, "3", 0, 0};
            p.LiveStm = p.RecStm;
            p.MobileStm = p.RecStm;
            EXPECT_EQ(blRight ? 0 : RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(p));
            size_t writes = 0;
            for (const owtest::FakeRequest& r : rig.dev.Requests()) {
                writes += r.target == "/config/video.cgi?framerate_p1=25" ? 1 : 0;
            }
            EXPECT_EQ(blRight, writes > 0);
        }
    }
}

}  // namespace
