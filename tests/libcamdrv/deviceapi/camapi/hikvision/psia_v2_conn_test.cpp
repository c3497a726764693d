// The second-generation driver on the camera model: document helpers, connection, restart,
// stream, view and snapshot paths.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

using V2Rig = psiatest::PsiaRig<HIKVISIONV2API>;

TEST(PsiaV2Conn, ConnectionModelAndRestart)
{
    V2Rig h("gen2cam.isapi", {{"activate_time", "90"}});
    EXPECT_EQ(0, h.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, h.rig.api.GetModel(model));
    EXPECT_EQ("DS-2CD864FWD-E", model);
    // Without a namespace the same keys; without a name still the camera.
    h.cam.SetDoc("/System/deviceInfo", "<DeviceInfo><deviceName/><model>DS-2CD7153-E</model></DeviceInfo>");
    EXPECT_EQ(0, h.rig.api.TestConn());
    EXPECT_EQ(0, h.rig.api.GetModel(model));
    EXPECT_EQ("DS-2CD7153-E", model);
    DeviceCap cap;
    HIKVISIONV2API wrong("127.0.0.1", h.rig.conn.port, "admin", "nope", "1", cap);
    EXPECT_EQ(5, wrong.TestConn());
    h.Clear();
    EXPECT_EQ(0, h.rig.api.RestartAndWait());
    EXPECT_EQ(std::vector<std::string>{"PUT /System/reboot"}, h.Requests());
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<Reboot/>\n", h.LastBody("/System/reboot"));
    // The wait follows the restart whatever its result.
    h.cam.Refuse("PUT", "/System/reboot", 403);
    EXPECT_NE(0, h.rig.api.RestartAndWait());
    EXPECT_EQ((std::vector<int64_t>{90000000, 90000000}), h.rig.clock.Sleeps());
    EXPECT_EQ(0, h.rig.api.SetKeyFrameInterval(40));
}

TEST(PsiaV2Conn, DocumentHelpers)
{
    V2Rig h("gen2cam.isapi");
    std::string value;
    // An element present but empty: 8 for an empty text, the text kept otherwise.
    h.cam.SetDoc("/x", "<A xmlns=\"urn:x\"><B><c></c><d>4</d></B></A>");
    EXPECT_EQ(8, h.rig.api.GetParam("/x", "A/B/c", value));
    value = "kept";
    EXPECT_EQ(0, h.rig.api.GetParam("/x", "A/B/c", value));
    EXPECT_EQ("kept", value);
    // A one-name key finds the element anywhere.
    value.clear();
    EXPECT_EQ(0, h.rig.api.GetParam("/x", "d", value));
    EXPECT_EQ("4", value);
    HIKVISIONV2API::KeyMap keys{{"A/B/d", ""}, {"A/B/none", "old"}};
    EXPECT_EQ(0, h.rig.api.GetParams("/x", keys));
    EXPECT_EQ("4", keys["A/B/d"]);
    EXPECT_EQ("old", keys["A/B/none"]);
    // Missing elements are added in the root's namespace; a foreign root is refused unwritten.
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetParam("/x", "A/E/f", "7"));
    EXPECT_EQ("7", h.cam.Value("/x", "A/E/f"));
    EXPECT_EQ(std::string::npos, h.LastBody("/x").find("xmlns=\"\""));
    EXPECT_EQ(3, h.rig.api.SetParam("/x", "Z/f", "7"));
    EXPECT_EQ(3, h.rig.api.SetParams("/x", {{"A/B/d", "5"}, {"Z/f", "7"}}));
    EXPECT_EQ("4", h.cam.Value("/x", "A/B/d"));
    EXPECT_EQ(std::vector<std::string>{"PUT /x"}, h.Requests(true));
    // An empty map writes the document back unchanged.
    EXPECT_EQ(0, h.rig.api.SetParams("/x", {}));
    EXPECT_EQ(2u, h.Requests(true).size());
    h.cam.Refuse("GET", "/x", 404);
    EXPECT_NE(0, h.rig.api.GetParams("/x", keys));
}

TEST(PsiaV2Conn, CameraStreamIndex)
{
    struct Case {
        const char* quirk;
        int vdoType;
        const char* reso;
        int index;
    } cases[] = {
        {"", VDO_TYPE_H264, "704x576", 2},  {"", VDO_TYPE_H264, "1280x720", 1}, {"", VDO_TYPE_MPEG4, "352x288", 2},
        {"", VDO_TYPE_H264, "320x240", 2},  {"", VDO_TYPE_MJPEG, "1920x1080", 2}, {"", VDO_TYPE_H265, "704x576", 0},
        {"", 0, "704x576", 0},              {"H264_MAIN_INDEX", VDO_TYPE_H264, "352x240", 1},
        {"H264_MAIN_INDEX", VDO_TYPE_MJPEG, "352x240", 2}, {"", VDO_TYPE_H264, "", 1},
    };
    for (const Case& c : cases) {
        V2Rig h("", {{"api_specific", c.quirk}});
        EXPECT_EQ(c.index, h.rig.api.GetCamStreamIndex(c.vdoType, c.reso)) << c.vdoType << " " << c.reso;
    }
}

TEST(PsiaV2Conn, StreamPaths)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        const char* channel;
        int vdoType;
        int recStmNo;
        const char* liveReso;
        int ret;
        const char* recPath;
        int recPort;
        const char* livePath;
        int livePort;
        const char* shot;
    } cases[] = {
        {"camera", {}, "1", VDO_TYPE_H264, 2, "1280x720", 0, "/h264/ch2/sub/av_stream", 1554,
         "/h264/ch1/main/av_stream", 554, "/Streaming/channels/1/picture"},
        {"camera mjpeg", {}, "1", VDO_TYPE_MJPEG, 0, "", 0, "/mjpeg/ch2/sub/av_stream", 1554,
         "/mjpeg/ch2/sub/av_stream", 1554, "/Streaming/channels/1/picture"},
        {"camera mpeg4", {{"api_specific", "SNAPSHOT_WITH_RESO_2"}}, "1", VDO_TYPE_MPEG4, 1, "704x576", 0,
         "/mpeg4/ch1/main/av_stream", 554, "/mpeg4/ch2/sub/av_stream", 1554,
         "/Streaming/channels/1/picture?videoResolutionWidth=960&videoResolutionHeight=576"},
        {"no codec", {}, "1", VDO_TYPE_H265, 1, "", 7, "old", -1, "old", -1, "/Streaming/channels/1/picture"},
        {"video server", {{"device_type", "video_server"}}, "2", VDO_TYPE_H264, 1, "352x288", 0,
         "/Streaming/channels/201", 8554, "/Streaming/channels/202", 554, "/Streaming/channels/2/picture"},
        {"fisheye view", {{"native_dewarp_support", "video_channel"},
                          {"api_specific", "SNAPSHOT_WITH_RESO SNAPSHOT_WITH_RESO_2"}},
         "PTZ 2", VDO_TYPE_H264, 1, "", 0, "/h264/ch4/main/av_stream", 5544, "/h264/ch4/main/av_stream", 5544,
         "/Streaming/channels/401/picture?videoResolutionWidth=1280&videoResolutionHeight=960"},
        {"fisheye mpeg4", {{"native_dewarp_support", "video_channel"}}, "Original View", VDO_TYPE_MPEG4, 1, "", 0,
         "/mpeg4/ch1/sub/av_stream", 554, "/mpeg4/ch1/sub/av_stream", 554, "/Streaming/channels/101/picture"},
    };
    for (const Case& c : cases) {
        const std::string fixture = c.cap.count("device_type") ? "videoserver.isapi"
                                    : c.cap.count("native_dewarp_support") ? "fisheye.isapi" : "gen2cam.isapi";
        V2Rig h(fixture, c.cap, c.channel);
        STM_PROFILE p;
        p.VdoType = c.vdoType;
        p.RecStm.StmNo = c.recStmNo;
        p.LiveStm.Reso = c.liveReso;
        h.rig.api.SaveStmProfileParams(p);
        std::string path = "old";
        int port = -1;
        EXPECT_EQ(c.ret, h.rig.api.GetPathPort(path, port)) << c.name;
        EXPECT_EQ(c.recPath, path) << c.name;
        EXPECT_EQ(c.recPort, port) << c.name;
        path = "old";
        port = -1;
        EXPECT_EQ(c.ret, h.rig.api.GetLivePathPort(path, port)) << c.name;
        EXPECT_EQ(c.livePath, path) << c.name;
        EXPECT_EQ(c.livePort, port) << c.name;
        int shotType = 0;
        EXPECT_EQ(0, h.rig.api.GetShotPathPort(path, port, shotType, 0));
        EXPECT_EQ(c.shot, path) << c.name;
        EXPECT_EQ(h.rig.conn.port, port);
        EXPECT_EQ(1, shotType);
    }
    // A view outside the table: channel 0.
    V2Rig h("fisheye.isapi", {{"native_dewarp_support", "video_channel"}}, "PTZ 9");
    h.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    std::string path;
    int port = 0;
    h.rig.api.GetPathPort(path, port);
    EXPECT_EQ("/h264/ch0/main/av_stream", path);
    int shotType = 0;
    h.rig.api.GetShotPathPort(path, port, shotType, 0);
    EXPECT_EQ("/Streaming/channels/0/picture", path);
    EXPECT_EQ(3, h.rig.api.GetChannelIdByView("PTZ 1", false));
    EXPECT_EQ(201, h.rig.api.GetChannelIdByView("Panorama(Wall)", true));
    // The mobile stream of a camera: its saved number, else the codec's.
    V2Rig cam("gen2cam.isapi");
    cam.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(0, cam.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/h264/ch1/main/av_stream", path);
    EXPECT_EQ("302", V2Rig("", {}, "3").rig.api.GetStreamingChannelId(2));
}

}  // namespace
