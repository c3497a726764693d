// The MOBOTIX section interface, connection test, stream paths, virtual PTZ, restart and time.
#include <gtest/gtest.h>

#include "mobotixrig.h"
#include "netns.h"

namespace {

using mxtest::CapMap;
using mxtest::MxCam;
using mxtest::Rig;

TEST(MobotixSections, ReadListSetAndStore)
{
    MxCam one("m16.sections", {{"model", "M16B"}});
    std::map<std::string, std::string> keys;
    keys["motiondef"];
    keys["pircheck"];
    keys["motioncheck"];
    one.cam.Set("eventcontrol", "motioncheck", "1");
    one.cam.Set("eventcontrol", "pircheck", "0");
    EXPECT_EQ(8, one.rig.api.GetParams("eventcontrol", keys));
    EXPECT_EQ("GET /control/control?list&section=eventcontrol&motioncheck&motiondef&pircheck",
              one.rig.Targets().back());
    EXPECT_EQ("1", keys["motioncheck"]);  // found before the missing key
    EXPECT_EQ("", keys["pircheck"]);      // after it: as it was

    std::map<std::string, std::string> all{{"ow_get_all", ""}};
    ASSERT_EQ(0, one.rig.api.GetParams("exposure", all));
    EXPECT_EQ("ca_linefreq=60\nca_night_improve=off\n", all["ow_get_all"]);

    std::string value;
    ASSERT_EQ(0, one.rig.api.GetParam("imagecontrol", "size", value));
    EXPECT_EQ("1280x960", value);
    EXPECT_EQ("GET /control/control?read&section=imagecontrol&size", one.rig.Targets().back());
    EXPECT_EQ(8, one.rig.api.GetParam("imagecontrol", "nothing", value));

    ASSERT_EQ(0, one.rig.api.SetParams("settings", {}));
    ASSERT_EQ(0, one.rig.api.SetParams("settings", {{"edacttimetable", ""}, {"edactiv", "enable"}}));
    EXPECT_EQ((std::vector<std::string>{"settings: ", "settings: edactiv=enable&edacttimetable="}), one.cam.Sets());
    EXPECT_EQ(2, one.cam.Stores());

    // A multi-lens camera may leave out "camera"; GET_PARAM_V2 reads instead of listing.
    MxCam dual("dual.sections", {{"multilens", "2"}, {"api_specific", "GET_PARAM_V2"}});
    dual.cam.Remove("imagecontrol", "camera");
    std::map<std::string, std::string> image{{"camera", "kept"}, {"size", ""}};
    ASSERT_EQ(0, dual.rig.api.GetParams("imagecontrol", image));
    EXPECT_EQ("kept", image["camera"]);
    EXPECT_EQ("GET /control/control?read&section=imagecontrol&camera&size", dual.rig.Targets().back());
    EXPECT_EQ("2048x1536", image["size"]);

    Rig refused;
    refused.dev.On("GET", "/control/control").Reply(owtest::FakeReply::Status(401));
    EXPECT_EQ(5, refused.api.SetParams("settings", {{"edactiv", "enable"}}));
    EXPECT_EQ(1u, refused.Targets().size());  // no store after a failed set
}

TEST(MobotixPaths, ByCodecAndStreamType)
{
    struct Row {
        int vdoType;
        int stmType;
        const char* fps;
        int ret;
        const char* path;
    } rows[] = {
        {1, 2, "15", 0, "/control/faststream.jpg?stream=full&needlength&fps=15"},
        {1, 1, "15", 7, "?"},
        {5, 2, "", 0, "/control/faststream.jpg?stream=MxPEG&iframerefresh=1&jpheaderrefresh=1&needlength"},
        {3, 1, "25", 0, "/stream/profile1"},
        {6, 1, "", 0, "/stream/profile1"},
        {2, 1, "", 7, "?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.vdoType);
        MxCam c("m16.sections", {});
        STM_PROFILE p = Rig::Profile(r.vdoType, "1280x960", r.fps, "3", 1);
        p.StmType = r.stmType;
        p.LiveStm = p.RecStm;
        p.LiveStm.StmNo = 2;
        c.rig.api.SaveStmProfileParams(p);
        std::string path = "?";
        int port = 0;
        EXPECT_EQ(r.ret, c.rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(r.path, path);
        if (r.ret == 0) {
            EXPECT_EQ(r.vdoType == 3 || r.vdoType == 6 ? 8554 : c.rig.conn.port, port);
        }
    }
    // Without the RTP server's port: 554.
    Rig bare;
    STM_PROFILE p = Rig::Profile(3, "1280x960", "25", "3", 1);
    bare.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, bare.api.GetPathPort(path, port));
    EXPECT_EQ("/stream/profile0", path);
    EXPECT_EQ(554, port);
    std::string shot;
    int type = 0;
    ASSERT_EQ(0, bare.api.GetShotPathPort(shot, port, type, 0));
    EXPECT_EQ("/record/current.jpg", shot);
    EXPECT_EQ(1, type);
}

TEST(MobotixPaths, FastStreamsPlayFromTheCamera)
{
    struct Row {
        int vdoType;
        const char* marker;
    } rows[] = {{1, "Content-Type: image/jpeg"}, {5, "MXF"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.vdoType);
        MxCam c("m16.sections", {});
        STM_PROFILE p = Rig::Profile(r.vdoType, "1280x960", "12", "3", 1);
        p.StmType = 2;
        c.rig.api.SaveStmProfileParams(p);
        std::string path;
        int port = 0;
        ASSERT_EQ(0, c.rig.api.GetPathPort(path, port));
        ASSERT_EQ(c.rig.conn.port, port);
        std::string reply;
        ASSERT_EQ(0, c.rig.api.SendHttpGet(path, reply, 10, 4096));
        EXPECT_NE(std::string::npos, reply.find(r.marker)) << reply;
        EXPECT_EQ("12", c.rig.dev.Requests().back().Query("fps"));
    }
}

TEST(MobotixPtz, ClicksOnTheRecordingResolution)
{
    struct Row {
        int cmd;
        int ret;
        const char* target;
    } rows[] = {
        {1, 0, "GET /control/click.cgi?x=960&y=480"}, {9, 0, "GET /control/click.cgi?x=640&y=240"},
        {17, 0, "GET /control/click.cgi?x=320&y=480"}, {25, 0, "GET /control/click.cgi?x=640&y=720"},
        {33, 0, "GET /control/click.cgi?center"},      {34, 0, "GET /control/click.cgi?zoomrel=200"},
        {35, 0, "GET /control/click.cgi?zoomrel=-200"}, {5, 3, nullptr},
    };
    const CapMap cap{{"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cmd);
        MxCam c("m16.sections", cap);
        STM_PROFILE p = Rig::Profile(1, "1280x960", "", "3", 1);
        c.rig.api.SaveStmProfileParams(p);
        EXPECT_EQ(r.ret, c.rig.api.LensPTZ(r.cmd, 1));
        EXPECT_EQ(r.target ? std::vector<std::string>{r.target} : std::vector<std::string>{}, c.rig.Targets());
    }
    MxCam c("m16.sections", cap);
    // No saved resolution: no click at a made-up point.
    EXPECT_EQ(7, c.rig.api.LensPTZ(1, 1));
    EXPECT_EQ(7, c.rig.api.LensABSPosition(320, 240));
    EXPECT_EQ(0, c.rig.api.LensPTZ(33, 1));
    EXPECT_EQ(1u, c.rig.Targets().size());
    STM_PROFILE p = Rig::Profile(3, "1920x1080", "", "3", 1);
    c.rig.api.SaveStmProfileParams(p);
    ASSERT_EQ(0, c.rig.api.LensABSPosition(320, 240));
    EXPECT_EQ("GET /control/click.cgi?x=960&y=540", c.rig.Targets().back());
    MxCam fixedCam("m16.sections", {});
    EXPECT_EQ(7, fixedCam.rig.api.LensPTZ(1, 1));
}

TEST(MobotixMaint, RestartFallsBackAndTestConn)
{
    MxCam c("m16.sections", {});
    EXPECT_EQ(0, c.rig.api.TestConn());
    ASSERT_EQ(0, c.rig.api.RestartCam());
    EXPECT_EQ("POST /admin/reboot?reboot=Reboot+Now", c.rig.Targets().back());
    EXPECT_EQ("?", c.rig.dev.Requests().back().body);

    Rig second;
    second.dev.On("POST", "/admin/reboot").Reply(owtest::FakeReply::Status(500));
    second.dev.On("GET", "/admin/rcontrol").Reply(owtest::FakeReply::Ok("OK\n"));
    EXPECT_EQ(0, second.api.RestartCam());
    EXPECT_EQ((std::vector<std::string>{"POST /admin/reboot?reboot=Reboot+Now", "GET /admin/rcontrol?action=reboot"}),
              second.Targets());
    Rig none;
    none.dev.On("GET", "/admin/rcontrol").Reply(owtest::FakeReply::Status(401));
    EXPECT_EQ(5, none.api.RestartCam());
}

TEST(MobotixTime, NtpForms)
{
    MxCam c("m16.sections", {});
    std::string server = "disable";
    ASSERT_EQ(0, c.rig.api.SetNTP(server));
    server = "pool.example.org&x=1";
    ASSERT_EQ(0, c.rig.api.SetNTP(server));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /admin/time?mode=off&save_config=Set",
                  "GET /admin/time?mode=ntp&TIMESERVER=pool.example.org%26x%3D1&server0=pool.example.org%26x%3D1&"
                  "save_config=Set"}),
              c.cam.Admin());
    std::string when;
    ASSERT_EQ(0, c.rig.api.ForceSyncTime(when));
    EXPECT_EQ(19u, when.size());
    EXPECT_EQ(0u, c.rig.Targets().back().find("GET /admin/time?mode=ntp&TIMESERVER="));
}

// A driver whose NAS address for the camera cannot be found.
class MxNoNas : public Rig::Api {
public:
    using Rig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(MobotixTime, WithoutTheNasAddressNothingIsSetAndTheSyncFails)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        Rig rig([](const owtest::RigConn& c) -> std::unique_ptr<Rig::Api> {
            return std::make_unique<MxNoNas>(c.host, c.port, c.user, c.password, c.channel, DeviceCap(), false);
        });
        owtest::MobotixModel cam(rig.dev);
        std::string when = "unset";
        const int sync = rig.api.ForceSyncTime(when);
        DevParamProfile p;
        p.ParamMask = 0x01;
        p.NtpServer = "Ostwatch Suite";
        const int set = rig.api.SetCamParam(p);
        return std::to_string(sync) + " " + std::to_string(set) + " " + when + " " +
               std::to_string(rig.Targets().size());
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 1 unset 0", run.output);
}

}  // namespace
