// The Sanyo HD PTZ driver: moves with their stops, presets kept as titles (foreign titles put
// back to the default, each logged), alarm inputs one request per input, RTSP paths for MJPEG.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sanyo/sanyohdv5api.h"
#include "drivertest.h"
#include "fakeauth.h"

namespace {

using Hdv5Rig = owtest::DriverRig<SANYOAPI_HDV5>;

std::map<std::string, std::string> Hdv5Cap(const std::string& home = "no")
{
    return {{"mjpeg", "http"}, {"h264", "rtsp"}, {"preset", "4"},  {"pan", "yes"},
            {"tilt", "yes"},   {"zoom", "yes"},  {"home", home},   {"alarm_input", "2"}};
}

struct Hdv5Cam {
    explicit Hdv5Cam(const std::map<std::string, std::string>& cap = Hdv5Cap()) : rig(cap)
    {
        rig.dev.On("GET", "/cgi-bin/preset_position.cgi")
            .WithQuery("status", "1")
            .Reply(owtest::FakeReply::Ok(Hdv5Rig::Fixture("sanyo/hdv5_ptz.txt")));
        rig.dev.On("GET", "/cgi-bin/preset_position.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
        rig.dev.On("POST", "/cgi-bin/preset_position.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
        rig.dev.On("GET", "/cgi-bin/opecmd.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
        rig.dev.On("GET", "/cgi-bin/alarm_set.cgi")
            .WithQuery("status", "1")
            .Reply(owtest::FakeReply::Ok("alarm_in1_alarm_in1:0\r\nalarm_in2_alarm_in1:0\r\n"));
        rig.dev.On("GET", "/cgi-bin/alarm_set.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
        rig.dev.On("GET", "/cgi-bin/net.cgi")
            .Reply(owtest::FakeReply::Ok("rtsp_port:8554\r\nh_stream1:h264\r\nj_stream1:mjpeg\r\n"));
    }
    Hdv5Rig rig;
};

}  // namespace

TEST(SanyoHdv5Ptz, MovesAndStops)
{
    const struct {
        int code;
        std::string home;
        int ret;
        std::vector<std::string> targets;
    } cases[] = {
        {17, "no", 0,
         {"GET /cgi-bin/opecmd.cgi?ope=51&cmd=4&p_speed=5&t_speed=0", "GET /cgi-bin/opecmd.cgi?ope=51&cmd=12"}},
        {9, "no", 0,
         {"GET /cgi-bin/opecmd.cgi?ope=51&cmd=2&p_speed=0&t_speed=5", "GET /cgi-bin/opecmd.cgi?ope=51&cmd=12"}},
        {35, "no", 0, {"GET /cgi-bin/opecmd.cgi?ope=51&cmd=10", "GET /cgi-bin/opecmd.cgi?ope=51&cmd=11"}},
        {33, "yes", 3, {}},
        {33, "no", 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Hdv5Cam h(Hdv5Cap(c.home));
        EXPECT_EQ(c.ret, h.rig.api.LensPTZ(c.code, 0));
        EXPECT_EQ(c.targets, h.rig.Targets());
        EXPECT_EQ(c.ret == 0 ? std::vector<int64_t>{300000} : std::vector<int64_t>{}, h.rig.clock.Sleeps());
    }
}

TEST(SanyoHdv5Presets, SetGoDeleteAndList)
{
    Hdv5Cam h;
    EXPECT_EQ(3, h.rig.api.SetPreset(2, "korv2-a-very-long-name"));
    EXPECT_EQ(3, h.rig.api.SetPreset(2, "korv1"));
    EXPECT_EQ(3, h.rig.api.SetPreset(4, "korv4"));
    EXPECT_TRUE(h.rig.Targets().empty());
    ASSERT_EQ(0, h.rig.api.SetPreset(2, "korv2 hall"));
    EXPECT_EQ((std::vector<std::string>{"POST /cgi-bin/preset_position.cgi", "GET /cgi-bin/opecmd.cgi?ope=8&registration=3"}),
              h.rig.Targets());
    EXPECT_EQ("preset_no3=1&preset_title3=korv2%20hall", h.rig.dev.Requests()[0].body);
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000}), h.rig.clock.Sleeps());

    h.rig.dev.ClearRequests();
    ASSERT_EQ(0, h.rig.api.LensPreset(1, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/opecmd.cgi?ope=11&execution=2"}), h.rig.Targets());

    // A preset with its default title: one read, no write.
    h.rig.dev.ClearRequests();
    ASSERT_EQ(0, h.rig.api.DelPreset(0, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/preset_position.cgi?status=1"}), h.rig.Targets());
    h.rig.dev.ClearRequests();
    ASSERT_EQ(0, h.rig.api.DelPreset(1, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/preset_position.cgi?status=1",
                                        "GET /cgi-bin/preset_position.cgi?preset_title2=PRESET%202"}),
              h.rig.Targets());

    // The list keeps the recorder's title and puts the foreign one back to its default.
    h.rig.dev.ClearRequests();
    std::map<int, std::string> presets;
    ASSERT_EQ(0, h.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv1"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/preset_position.cgi?status=1",
                                        "GET /cgi-bin/preset_position.cgi?preset_title3=PRESET%203"}),
              h.rig.Targets());

    Hdv5Cam none(std::map<std::string, std::string>{{"h264", "rtsp"}});
    EXPECT_EQ(7, none.rig.api.GetPresets(presets));
    EXPECT_EQ(7, none.rig.api.LensPreset(0, ""));
}

TEST(SanyoHdv5, AlarmInputsAndRtspPaths)
{
    Hdv5Cam h;
    ASSERT_EQ(0, h.rig.api.SetAlarm());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/alarm_set.cgi?status=1",
                                        "GET /cgi-bin/alarm_set.cgi?alarm_num=1_alarm_in1&alarm_in1=1",
                                        "GET /cgi-bin/alarm_set.cgi?alarm_num=2_alarm_in1&alarm_in1=1"}),
              h.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000}), h.rig.clock.Sleeps());

    const struct {
        int vdoType;
        int stmType;
        int ret;
        std::string path;
        int port;
    } cases[] = {
        {1, 1, 0, "/mjpeg", 8554},
        {3, 1, 0, "/h264", 8554},
        {1, 2, 0, "/liveimg.cgi?serverpush=1&stream=0&rate=5&framerate=15", 0},
        {3, 2, 7, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vdoType * 10 + c.stmType);
        STM_PROFILE p = Hdv5Rig::Profile(c.vdoType, "1920x1080", "15", "3");
        p.StmType = c.stmType;
        h.rig.api.SaveStmProfileParams(p);
        h.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        std::string path;
        int port = 0;
        ASSERT_EQ(c.ret, h.rig.api.GetPathPort(path, port));
        if (c.ret == 0) {
            EXPECT_EQ(c.path, path);
            EXPECT_EQ(c.port == 0 ? h.rig.dev.Port() : c.port, port);
        }
    }
}
