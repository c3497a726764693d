// The Sanyo HD first-generation driver: registration with the session cookie, the stream
// profile on the codec page, paths, motion, alarm inputs and sensitivity.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sanyo/sanyohd2v1api.h"
#include "drivertest.h"
#include "fakeauth.h"

namespace {

using Hd1Rig = owtest::DriverRig<SANYOAPI_HD2V1>;

struct Hd1Cam {
    explicit Hd1Cam(const std::string& noSession = "1", const std::string& codec = Hd1Rig::Fixture("sanyo/hd2v1_codec_stream.txt"))
        : rig(std::map<std::string, std::string>{{"mjpeg", "http"}, {"h264", "rtsp"}, {"alarm_input", "2"}, {"activate_time", "5"}})
    {
        rig.dev.On("GET", "/cgi-bin/user_registration.cgi")
            .WithQuery("status", "1")
            .Reply(owtest::FakeReply::Ok("no_session:" + noSession + "\r\n"));
        rig.dev.On("GET", "/").Reply(owtest::FakeReply::Ok("<html></html>").SetCookie("sid=s3cret; Path=/"));
        register_ = &rig.dev.On("GET", "/cgi-bin/user_registration.cgi")
                         .WithQuery("no_session", "1")
                         .RequireCookie("sid", "s3cret")
                         .Reply(owtest::FakeReply::Ok(""));
        rig.dev.On("GET", "/cgi-bin/codec_stream.cgi").WithQuery("status", "1").Reply(owtest::FakeReply::Ok(codec));
        rig.dev.On("GET", "/cgi-bin/codec_stream.cgi").Reply(owtest::FakeReply::Ok(""));
        rig.dev.On("GET", "/cgi-bin/net.cgi").Reply(owtest::FakeReply::Ok("rtsp_port:(554)\r\nh_stream1:h264_1\r\n"));
        rig.dev.On("GET", "/cgi-bin/motion.cgi")
            .WithQuery("status", "1")
            .Reply(owtest::FakeReply::Ok("motion_sw:0\r\nm_detect_sensitivity1:4\r\n"));
        rig.dev.On("GET", "/cgi-bin/motion.cgi").Reply(owtest::FakeReply::Ok(""));
        rig.dev.On("GET", "/cgi-bin/alarm_set.cgi")
            .WithQuery("status", "1")
            .Reply(owtest::FakeReply::Ok("alarm_in1:1\r\nalarm_in2:0\r\n"));
        rig.dev.On("GET", "/cgi-bin/alarm_set.cgi").Reply(owtest::FakeReply::Ok(""));
    }
    Hd1Rig rig;
    owtest::FakeRoute* register_ = nullptr;
};

}  // namespace

TEST(SanyoHd2v1, RegistrationOnlyWhileNoSessionIsNotOne)
{
    {
        Hd1Cam c("1");
        EXPECT_EQ(0, c.rig.api.TestConn());
        EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/user_registration.cgi?status=1"}), c.rig.Targets());
    }
    // Basic only: the client's Digest retry of a cookie request goes without the cookie.
    for (int digest = 0; digest < 1; ++digest) {
        Hd1Cam c("(0)");
        c.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "pass") : owtest::FakeAuth::Basic("admin", "pass"));
        SCOPED_TRACE(digest);
        EXPECT_EQ(0, c.rig.api.TestConn());
        EXPECT_EQ(1, c.register_->Served());
        const std::vector<owtest::FakeRequest> reqs = c.rig.dev.Requests();
        int cookies = 0;
        for (const owtest::FakeRequest& r : reqs) {
            cookies += r.raw.find("s3cret") != std::string::npos ? 1 : 0;
        }
        // The cookie goes with the registration only.
        EXPECT_EQ(1, cookies);
    }
}

TEST(SanyoHd2v1, StreamProfileWritesTheWholeSetOnce)
{
    struct Row {
        int vdoType;
        int stmType;
        const char* reso;
        const char* fps;
        const char* quality;
        int ret;
        const char* write;  // "" none
    } rows[] = {
        {1, 2, "1920x1080", "15", "3", 0, ""},
        {1, 2, "1280x720", "15", "5", 0, "GET /cgi-bin/codec_stream.cgi?jpeg_quality=4&jpeg_resol=2"},
        {3, 1, "1920x1080", "10", "3", 0,
         "GET /cgi-bin/codec_stream.cgi?h264_frame_rate=1&h264_priority_sw=0&h264_quality=2&h264_resol=3&rtsp_rtp=1"},
        {3, 2, "1920x1080", "10", "3", 7, ""},
        {3, 1, "1920x1080", "12", "3", 3, ""},
        {1, 2, "800x600", "12", "3", 3, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.reso) + " " + r.fps);
        Hd1Cam c;
        STM_PROFILE p = Hd1Rig::Profile(r.vdoType, r.reso, r.fps, r.quality, 1);
        p.StmType = r.stmType;
        EXPECT_EQ(r.ret, c.rig.api.SetStmProfile(p));
        std::vector<std::string> writes;
        for (const std::string& t : c.rig.Targets()) {
            if (t.find("codec_stream.cgi?") != std::string::npos && t.find("status=1") == std::string::npos) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(*r.write ? std::vector<std::string>{r.write} : std::vector<std::string>{}, writes);
        EXPECT_EQ(*r.write ? std::vector<int64_t>{5000000} : std::vector<int64_t>{}, c.rig.clock.Sleeps());
        if (r.ret != 0) {
            EXPECT_EQ(r.ret == 7 || r.ret == 3 ? 0u : 1u, c.rig.Targets().size());
        }
    }
}

TEST(SanyoHd2v1, AspectRatioForcesTheWrite)
{
    std::string codec = Hd1Rig::Fixture("sanyo/hd2v1_codec_stream.txt");
    codec.replace(codec.find("aspect_ratio:0"), 14, "aspect_ratio:1");
    Hd1Cam c("1", codec);
    STM_PROFILE p = Hd1Rig::Profile(1, "1920x1080", "15", "3", 1);
    p.StmType = 2;
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ("GET /cgi-bin/codec_stream.cgi?aspect_ratio=0&jpeg_quality=2&jpeg_resol=3", c.rig.Targets().back());
    // The saved profile gives the MJPEG path with the frame rate.
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/liveimg.cgi?serverpush=1&framerate=15", path);
    EXPECT_EQ(c.rig.dev.Port(), port);
}

TEST(SanyoHd2v1, PathsMotionAlarmAndSensitivity)
{
    Hd1Cam c;
    c.rig.api.SetVdoStmType(3, 2);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/h264_1", path);
    EXPECT_EQ(554, port);
    c.rig.api.SetVdoStmType(1, 1);
    EXPECT_EQ(7, c.rig.api.GetPathPort(path, port));
    ASSERT_EQ(0, c.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/liveimg.cgi?pol=1", path);
    int kind = 0;
    ASSERT_EQ(0, c.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/liveimg.cgi", path);
    EXPECT_EQ(1, kind);
    c.rig.dev.ClearRequests();
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(0, c.rig.api.SetAlarm());
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "50"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "11"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "0"}}));
    EXPECT_EQ(3, c.rig.api.SetMDParam({{1, "108"}}));
    EXPECT_EQ(3, c.rig.api.SetMDParam({{2, "50"}}));
    std::vector<std::string> writes;
    for (const std::string& t : c.rig.Targets()) {
        if (t.find("status=1") == std::string::npos) {
            writes.push_back(t);
        }
    }
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/motion.cgi?m_detect_area_data=0,0,15,15,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"
                  "-1&m_detect_sensitivity1=4&m_detect_sw1=1&m_mask_area_data=" +
                      std::string(64, '0') + "&motion_sw=2",
                  "GET /cgi-bin/alarm_set.cgi?alarm_in1=1&alarm_in2=1",
                  "GET /cgi-bin/motion.cgi?m_detect_sensitivity1=8"}),
              writes);
}
