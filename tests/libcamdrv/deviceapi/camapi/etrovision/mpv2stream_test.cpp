// The Etrovision megapixel generation-2 driver against its JSON pages: one read of the video
// page, one write of the differing keys of all streams, the check that sends nothing, paths.
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using MpV2Rig = owtest::DriverRig<ETROVISIONAPI_MP_V2>;

STM_SETTING EtroStream(int stmNo, const std::string& reso, const std::string& fps, int ctrl,
                       const std::string& quality, int cbr)
{
    STM_SETTING s;
    s.StmNo = stmNo;
    s.Reso = reso;
    s.Fps = fps;
    s.BitrateCtrl = ctrl;
    s.Quality = quality;
    s.Cbr = cbr;
    return s;
}

// The camera's own profiles 1 and 2 (the fixture; a frame rate given as a number), as the
// recorder would ask for them.
STM_PROFILE EtroCameraProfile()
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = EtroStream(1, "1920x1080", "30", 1, "3", 0);
    p.LiveStm = EtroStream(2, "1280x720", "15", 2, "", 2048);
    p.MobileStm = EtroStream(2, "1280x720", "15", 2, "", 2048);
    return p;
}

void EtroMpV2Camera(MpV2Rig& rig)
{
    rig.dev.On("GET", "/config/video.cgi").WithQueryString("").Reply(
        FakeReply::Ok(rig.Fixture("etrovision/mpv2_video.json"), "application/json"));
    rig.dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok("OK"));
    rig.dev.On("GET", "/config/stream.cgi").Reply(FakeReply::Ok(rig.Fixture("etrovision/mpv2_stream.json")));
    rig.dev.On("GET", "/config/httpset.cgi").Reply(FakeReply::Ok(rig.Fixture("etrovision/mpv2_httpset.json")));
}

TEST(EtroMpV2Stream, OneWriteOfTheDifferingKeysOfAllStreams)
{
    struct Case {
        const char* name;
        std::function<void(STM_PROFILE&)> change;
        int keyFrames;
        std::string write;
    };
    const Case cases[] = {
        {"the camera holds the profile", [](STM_PROFILE&) {}, -1, ""},
        {"three streams, keys in byte order",
         [](STM_PROFILE& p) {
             p.RecStm.Fps = "25";
             p.LiveStm.Cbr = 1024;
             p.MobileStm = EtroStream(3, "640x360", "5", 1, "4", 0);
         },
         -1, "GET /config/video.cgi?bitrate_p2=1024&codec_p3=H264HP&framerate_p1=25&quality_p3=good"},
        {"a key-frame interval", [](STM_PROFILE&) {}, 30, "GET /config/video.cgi?gop_p1=30&gop_p2=30"},
        {"a key-frame interval of 0 wants 1", [](STM_PROFILE&) {}, 0, ""},
        {"VBR compares the quality, not the bit rate",
         [](STM_PROFILE& p) {
             p.RecStm.Cbr = 99;
             p.RecStm.Quality = "5";
         },
         -1, "GET /config/video.cgi?quality_p1=excellent"},
        {"H.265 and a new size", [](STM_PROFILE& p) {
             p.VdoType = VDO_TYPE_H265;
             p.LiveStm.StmNo = 1;
             p.MobileStm.StmNo = 1;
             p.RecStm.Reso = "2560x1440";
         },
         -1, "GET /config/video.cgi?codec_p1=H265&height_p1=1440&width_p1=2560"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2Rig rig;
        EtroMpV2Camera(rig);
        if (c.keyFrames != -1) {
            rig.api.SetKeyFrameInterval(c.keyFrames);
        }
        STM_PROFILE p = EtroCameraProfile();
        c.change(p);
        bool blSame = false;
        EXPECT_EQ(0, rig.api.CheckStmProfile(p, blSame));
        EXPECT_EQ(c.write.empty(), blSame);
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        std::vector<std::string> expected{"GET /config/video.cgi", "GET /config/video.cgi"};
        if (!c.write.empty()) {
            expected.push_back(c.write);
        }
        EXPECT_EQ(expected, rig.Targets());
        EXPECT_TRUE(rig.clock.Sleeps().empty());
        std::string path;
        int port = 0;
        EXPECT_EQ(0, rig.api.GetPathPort(path, port));
        EXPECT_EQ("/ch" + std::to_string(p.RecStm.StmNo) + ".sdp", path);
        EXPECT_EQ(8554, port);
    }
}

TEST(EtroMpV2Stream, RefusedValuesAndFailedPages)
{
    struct Case {
        const char* name;
        std::function<void(STM_PROFILE&)> change;
        std::string video;
        int ret;
        size_t requests;
    };
    const Case cases[] = {
        {"MPEG-4 is outside the codec table", [](STM_PROFILE& p) { p.VdoType = VDO_TYPE_MPEG4; }, "", 3, 0},
        {"a quality outside the table", [](STM_PROFILE& p) { p.RecStm.Quality = "9"; }, "", 3, 0},
        {"a bit-rate control outside the table", [](STM_PROFILE& p) { p.RecStm.BitrateCtrl = 4; }, "", 3, 0},
        {"a page that is no array", [](STM_PROFILE&) {}, "{\"profile1\":{}}", RET_CAMAPI_RESPONSE_ERROR, 1},
        {"a page that is no JSON", [](STM_PROFILE&) {}, "<html>", RET_CAMAPI_RESPONSE_ERROR, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2Rig rig;
        if (!c.video.empty()) {
            rig.dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok(c.video));
        }
        EtroMpV2Camera(rig);
        STM_PROFILE p = EtroCameraProfile();
        c.change(p);
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(p));
        EXPECT_EQ(c.requests, rig.Targets().size());
        std::string path = "kept";
        int port = -1;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
        EXPECT_EQ("kept", path);
    }
    MpV2Rig rig;
    rig.dev.On("GET", "/config/video.cgi").WithQueryString("").Reply(
        FakeReply::Ok(rig.Fixture("etrovision/mpv2_video.json")));
    rig.dev.On("GET", "/config/video.cgi").Reply(FakeReply::Status(401));
    STM_PROFILE p = EtroCameraProfile();
    p.RecStm.Fps = "10";
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(p));
    std::string path = "kept";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
}

TEST(EtroMpV2Stream, PathsByTypes)
{
    struct Case {
        const char* name;
        int vdoType;
        int stmType;
        int ret;
        std::string path;
        int port;
        size_t requests;
    };
    const Case cases[] = {
        {"H.264 over RTSP", VDO_TYPE_H264, STM_TYPE_RTSP, 0, "/ch2.sdp", 8554, 1},
        {"MJPEG over HTTP", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 0, "/video.mjpg", 8080, 1},
        {"MJPEG over RTSP leaves path and port", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 0, "kept", -1, 0},
        {"H.265 over HTTP", VDO_TYPE_H265, STM_TYPE_HTTP, RET_CAMAPI_NO_CAPABILITY, "kept", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2Rig rig;
        EtroMpV2Camera(rig);
        STM_PROFILE p;
        p.VdoType = c.vdoType;
        p.StmType = c.stmType;
        p.LiveStm.StmNo = 2;
        rig.api.SaveStmProfileParams(p);
        std::string path = "kept";
        int port = -1;
        EXPECT_EQ(c.ret, rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port, port);
        EXPECT_EQ(c.requests, rig.Targets().size());
    }
    MpV2Rig rig;
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/config/notify_stream.cgi", path);
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/config/jpeg.cgi", path);
    EXPECT_EQ(rig.conn.port, port);
    EXPECT_EQ(1, type);
    rig.dev.On("GET", "/config/info.cgi").Reply(FakeReply::Status(401));
    rig.dev.On("GET", "/config/system_reboot.cgi").Reply(FakeReply::Ok("OK"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.TestConn());
    EXPECT_EQ(0, rig.api.RestartCam());
    EXPECT_TRUE(rig.clock.Sleeps().empty());
}

}  // namespace
