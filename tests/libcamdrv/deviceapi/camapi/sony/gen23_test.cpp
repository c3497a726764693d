// The generation-2 and generation-3 drivers' connection test, model, stream profile and paths
// against the Sony camera model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen2api.h"
#include "deviceapi/camapi/sony/sonygen3api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

template <typename Driver>
struct Gen23Cam {
    explicit Gen23Cam(const char* fixture) { cam.Load(rig.Fixture(fixture)); }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("inquiry.cgi") == std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }
    owtest::DriverRig<Driver> rig;
    owtest::SonyModel cam{rig.dev};
};

STM_PROFILE Gen23Profile(int vdoType, int stmType, const std::string& reso, const std::string& fps,
                         const std::string& quality)
{
    STM_PROFILE p = owtest::DriverRig<SONYAPI_GEN2>::Profile(vdoType, reso, fps, quality);
    p.StmType = stmType;
    p.LiveStm = p.RecStm;
    p.LiveStm.Fps = "5";
    return p;
}

TEST(SonyGen2, ConnModelProfileAndPaths)
{
    Gen23Cam<SONYAPI_GEN2> c("sony/gen2.params");
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("SNC-RZ30", model);
    std::string path = "keep";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));

    struct Case {
        const char* name;
        STM_PROFILE profile;
        int result;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"holds it", Gen23Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "640x480", "", "3"), 0, {}},
        {"h.264 has no stream here", Gen23Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "640x480", "", "3"),
         RET_CAMAPI_NO_CAPABILITY, {}},
        {"quality 7 has no camera text", Gen23Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "640x480", "", "7"),
         RET_CAMAPI_INVALID_PARAM, {}},
        {"size and quality, the area select along",
         Gen23Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "320x240", "10", "5"), 0,
         {"GET /command/camera.cgi?AreaSelect=off&ImageSize=320&JpQuality=5"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen23Cam<SONYAPI_GEN2> d("sony/gen2.params");
        d.cam.Set("camera.AreaSelect", "on");
        STM_PROFILE p = tc.profile;
        EXPECT_EQ(tc.result, d.rig.api.SetStmProfile(p));
        EXPECT_EQ(tc.writes, d.Writes());
        EXPECT_EQ(std::vector<int64_t>(tc.writes.size(), 4000000), d.rig.clock.Sleeps());
        EXPECT_EQ(tc.writes.empty() ? "on" : "off", d.cam.Param("camera.AreaSelect"));
        if (tc.result == 0) {
            EXPECT_EQ((std::pair<std::string, int>{p.RecStm.Fps.empty() ? "/mjpeg" : "/mjpeg?speed=10",
                                                   d.rig.conn.port}),
                      PathPort(d.rig.api));
            EXPECT_EQ(0, d.rig.api.GetLivePathPort(path, port));
            EXPECT_EQ("/mjpeg?speed=5", path);
        }
    }
}

TEST(SonyGen3, ConnModelAndPaths)
{
    Gen23Cam<SONYAPI_GEN3> c("sony/gen3.params");
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("SNC-RZ50", model);
    STM_PROFILE p = Gen23Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "640x480", "30", "3");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.Writes().empty());
    EXPECT_EQ((std::pair<std::string, int>{"/media/video0", 554}), PathPort(c.rig.api));
    p.StmType = STM_TYPE_HTTP;
    c.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetLivePathPort(path, port));
}

TEST(SonyGen3, ProfilesKeepTheThreeCodecSetsInStep)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        void (*prepare)(owtest::SonyModel&);
        int result;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"h.264 1280x720 quality 4",
         Gen23Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "1280x720", "30", "4"), nullptr, 0,
         {"GET /command/camera.cgi?H264BitRate=1024&H264ImageSize=1280,0&JpImageSize=1280,0&JpQuality=8&"
          "M4BitRate=1536&M4ImageSize=1280,0"}},
        {"mpeg-4: the expiry alone is no change",
         Gen23Profile(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "", "", ""),
         [](owtest::SonyModel& m) {
             m.Set("camera.ImageCodec", "mpeg4");
             m.Set("camera.RtpExpire", "10");
         },
         0, {}},
        {"mpeg-4 codec change takes the expiry along", Gen23Profile(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "", "", ""),
         [](owtest::SonyModel& m) { m.Set("camera.RtpExpire", "10"); }, 0,
         {"GET /command/camera.cgi?ImageCodec=mpeg4&RtpExpire=60000"}},
        {"jpeg: the bandwidth alone is no change", Gen23Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "", ""),
         [](owtest::SonyModel& m) {
             m.Set("camera.ImageCodec", "jpeg");
             m.Set("camera.JpBandwidth", "2.0");
         },
         0, {}},
        {"jpeg area select is a change", Gen23Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "", ""),
         [](owtest::SonyModel& m) {
             m.Set("camera.ImageCodec", "jpeg");
             m.Set("camera.JpAreaSelect", "on");
             m.Set("camera.JpBandwidth", "2.0");
         },
         0, {"GET /command/camera.cgi?JpAreaSelect=off&JpBandwidth=0.0"}},
        {"mxpeg is not served", Gen23Profile(VDO_TYPE_MXPEG, STM_TYPE_RTSP, "", "", ""), nullptr,
         RET_CAMAPI_NO_CAPABILITY, {}},
        {"quality 9 has no camera text", Gen23Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "9"), nullptr,
         RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen23Cam<SONYAPI_GEN3> c("sony/gen3.params");
        if (tc.prepare) {
            tc.prepare(c.cam);
        }
        STM_PROFILE p = tc.profile;
        EXPECT_EQ(tc.result, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(std::vector<int64_t>(tc.writes.size(), 4000000), c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

}  // namespace
