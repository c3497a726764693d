// The second-generation driver's stream profiles on the camera model.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

using V2Rig = psiatest::PsiaRig<HIKVISIONV2API>;
const char* const kV2Stm1 = "/Streaming/channels/1";
const char* const kV2Stm2 = "/Streaming/channels/2";

STM_PROFILE V2Profile(int vdoType, int rec, const std::string& recReso, int live, const std::string& liveReso)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = {rec, recReso, "25", 1, 0, "4", 0, 0};
    p.LiveStm = {live, liveReso, "15", 2, 0, "3", 1024, 0};
    p.MobileStm = p.LiveStm;
    return p;
}

std::string V2Video(const V2Rig& h, const char* path, const std::string& key)
{
    return h.cam.Value(path, "StreamingChannel/Video/" + key);
}

TEST(PsiaV2Profile, StreamsWrittenOnceAndNotAgain)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        STM_PROFILE profile;
        std::vector<std::string> requests;
        std::vector<int64_t> sleeps;
    } cases[] = {
        {"all on stream 1", {}, V2Profile(VDO_TYPE_H264, 1, "1280x720", 1, "1280x720"),
         {"GET /Streaming/channels/1", "GET /Streaming/channels/1", "PUT /Streaming/channels/1"}, {5000000}},
        {"main and sub", {}, V2Profile(VDO_TYPE_H264, 1, "1920x1088", 2, "704x576"),
         {"GET /Streaming/channels/1", "GET /Streaming/channels/1", "PUT /Streaming/channels/1",
          "GET /Streaming/channels/1", "GET /Streaming/channels/2", "GET /Streaming/channels/2",
          "PUT /Streaming/channels/2"},
         {5000000, 5000000}},
        {"mpeg4 sub aligns main", {}, V2Profile(VDO_TYPE_MPEG4, 2, "352x288", 2, "352x288"),
         {"GET /Streaming/channels/1", "GET /Streaming/channels/1", "PUT /Streaming/channels/1",
          "GET /Streaming/channels/2", "GET /Streaming/channels/2", "PUT /Streaming/channels/2"},
         {5000000, 5000000}},
        {"number from resolution", {}, V2Profile(VDO_TYPE_H264, 0, "352x240", 0, "352x240"),
         {"GET /Streaming/channels/1", "GET /Streaming/channels/2", "GET /Streaming/channels/2",
          "PUT /Streaming/channels/2"},
         {5000000}},
        {"main index quirk", {{"api_specific", "H264_MAIN_INDEX"}}, V2Profile(VDO_TYPE_H264, 0, "352x240", 0, "352x240"),
         {"GET /Streaming/channels/1", "GET /Streaming/channels/1", "PUT /Streaming/channels/1"}, {5000000}},
    };
    for (Case& c : cases) {
        V2Rig h("gen2cam.isapi", c.cap);
        EXPECT_EQ(0, h.rig.api.SetStmProfile(c.profile)) << c.name;
        EXPECT_EQ(c.requests, h.Requests()) << c.name;
        EXPECT_EQ(c.sleeps, h.rig.clock.Sleeps()) << c.name;
        // A second application only reads.
        h.Clear();
        EXPECT_EQ(0, h.rig.api.SetStmProfile(c.profile)) << c.name;
        EXPECT_TRUE(h.Requests(true).empty()) << c.name;
        EXPECT_EQ(c.sleeps.size(), h.rig.clock.Sleeps().size()) << c.name;
    }
}

TEST(PsiaV2Profile, ValuesWritten)
{
    V2Rig h("gen2cam.isapi");
    STM_PROFILE p = V2Profile(VDO_TYPE_H264, 1, "1920x1088", 2, "704x576");
    EXPECT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ("1920", V2Video(h, kV2Stm1, "videoResolutionWidth"));
    EXPECT_EQ("1080", V2Video(h, kV2Stm1, "videoResolutionHeight"));
    EXPECT_EQ("2500", V2Video(h, kV2Stm1, "maxFrameRate"));
    EXPECT_EQ("25", V2Video(h, kV2Stm1, "keyFrameInterval"));
    EXPECT_EQ("VBR", V2Video(h, kV2Stm1, "videoQualityControlType"));
    EXPECT_EQ("80", V2Video(h, kV2Stm1, "fixedQuality"));
    EXPECT_EQ("JPEG", V2Video(h, kV2Stm1, "snapShotImageType"));
    EXPECT_EQ("RTSP", h.cam.Value(kV2Stm1, "StreamingChannel/ControlProtocolList/ControlProtocol/streamingTransport"));
    EXPECT_EQ("CBR", V2Video(h, kV2Stm2, "videoQualityControlType"));
    EXPECT_EQ("1024", V2Video(h, kV2Stm2, "constantBitRate"));
    EXPECT_EQ("40", V2Video(h, kV2Stm2, "fixedQuality"));  // left as read under CBR
    EXPECT_EQ("1500", V2Video(h, kV2Stm2, "maxFrameRate"));
    // The saved profile names the paths.
    std::string path;
    int port = 0;
    EXPECT_EQ(0, h.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/h264/ch2/sub/av_stream", path);
    EXPECT_EQ(1554, port);
    // A stored key-frame interval, and at one frame a second the quirk's minimum of two.
    V2Rig k("gen2cam.isapi", {{"api_specific", "IFRAME_ATLEAST_TWO"}});
    k.rig.api.SetKeyFrameInterval(60);
    p = V2Profile(VDO_TYPE_H264, 1, "1280x720", 1, "");
    EXPECT_EQ(0, k.rig.api.SetStmProfile(p));
    EXPECT_EQ("60", V2Video(k, kV2Stm1, "keyFrameInterval"));
    p.RecStm.Fps = "1";
    EXPECT_EQ(0, k.rig.api.SetStmProfile(p));
    EXPECT_EQ("2", V2Video(k, kV2Stm1, "keyFrameInterval"));
    EXPECT_EQ("100", V2Video(k, kV2Stm1, "maxFrameRate"));
}

TEST(PsiaV2Profile, RefusalsAndFailures)
{
    struct Case {
        const char* name;
        int vdoType;
        const char* quality;
        int mount;
        bool blFisheye;
        int ret;
    } cases[] = {
        {"h265", VDO_TYPE_H265, "4", 0, false, 7},
        {"quality", VDO_TYPE_H264, "7", 0, false, 3},
        {"mount", VDO_TYPE_H264, "4", 5, true, 3},
    };
    for (const Case& c : cases) {
        V2Rig h(c.blFisheye ? "fisheye.isapi" : "gen2cam.isapi",
                c.blFisheye ? std::map<std::string, std::string>{{"native_dewarp_support", "video_channel"}}
                            : std::map<std::string, std::string>{},
                c.blFisheye ? "PTZ 2" : "1");
        STM_PROFILE p = V2Profile(c.vdoType, 1, "1280x720", 1, "");
        p.RecStm.Quality = c.quality;
        p.MountType = c.mount;
        EXPECT_EQ(c.ret, h.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_TRUE(h.Requests().empty()) << c.name;
    }
    // A refused write: its code, and the previous profile stays saved.
    V2Rig h("gen2cam.isapi");
    h.cam.Refuse("PUT", kV2Stm2, 403);
    STM_PROFILE p = V2Profile(VDO_TYPE_MJPEG, 2, "704x576", 2, "704x576");
    EXPECT_NE(0, h.rig.api.SetStmProfile(p));
    std::string path = "old";
    int port = 0;
    EXPECT_EQ(7, h.rig.api.GetPathPort(path, port));
    EXPECT_EQ("old", path);
}

TEST(PsiaV2Profile, MainsFrequencyQuirksAndFisheye)
{
    const char* const kMains = "/Image/channels/1/powerLineFrequency";
    V2Rig h("gen2cam.isapi", {{"activate_time", "40"}});
    STM_PROFILE p = V2Profile(VDO_TYPE_H264, 1, "1280x720", 1, "");
    p.TvStandard = 2;
    EXPECT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ(std::vector<std::string>{"PUT /Streaming/channels/1"}, h.Requests(true));
    h.Clear();
    p.TvStandard = 1;
    EXPECT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ("60hz", h.cam.Value(kMains, "powerLineFrequency/powerLineFrequencyMode"));
    EXPECT_EQ((std::vector<std::string>{"PUT /Image/channels/1/powerLineFrequency", "PUT /System/reboot"}),
              h.Requests(true));
    EXPECT_EQ((std::vector<int64_t>{5000000, 40000000}), h.rig.clock.Sleeps());

    // Stream 1 above the frame-rate limit is lowered first; stream 2 kept below stream 1.
    V2Rig q("gen2cam.isapi", {{"api_specific", "MODIFY_STM1_RESO_FOR_FPS_LIMIT STM2_RESO_LOWER_THAN_STM1"}});
    q.cam.SetValue(kV2Stm1, "StreamingChannel/Video/videoResolutionWidth", "2048");
    p = V2Profile(VDO_TYPE_H264, 1, "2048x1536", 1, "");
    EXPECT_EQ(0, q.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"PUT /Streaming/channels/1", "PUT /Streaming/channels/2",
                                        "PUT /Streaming/channels/1"}),
              q.Requests(true));
    EXPECT_EQ("320", V2Video(q, kV2Stm2, "videoResolutionWidth"));
    EXPECT_EQ("240", V2Video(q, kV2Stm2, "videoResolutionHeight"));
    EXPECT_EQ("2048", V2Video(q, kV2Stm1, "videoResolutionWidth"));
    EXPECT_EQ((std::vector<int64_t>{5000000, 5000000, 5000000}), q.rig.clock.Sleeps());

    // Fisheye: the mount type without a mode change waits; a mode change restarts.
    V2Rig f("fisheye.isapi", {{"native_dewarp_support", "video_channel"}, {"activate_time", "20"}}, "PTZ 2");
    p = V2Profile(VDO_TYPE_H264, 1, "", 1, "");
    p.RecStm.Fps = p.LiveStm.Fps = p.MobileStm.Fps = "";
    p.RecStm.Quality = "";
    p.MountType = 1;
    EXPECT_EQ(0, f.rig.api.SetStmProfile(p));
    EXPECT_EQ("wall", f.cam.Value("/System/fisheye", "FishEye/type"));
    EXPECT_EQ("PUT /System/fisheye", f.Requests(true).front());
    EXPECT_EQ(5000000, f.rig.clock.Sleeps().front());
    f.cam.SetValue("/System/fisheye", "FishEye/streamingMode", "mode3");
    f.Clear();
    EXPECT_EQ(0, f.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"PUT /System/fisheye", "PUT /System/reboot"}), f.Requests(true));
    EXPECT_EQ("mode1", f.cam.Value("/System/fisheye", "FishEye/streamingMode"));
}

TEST(PsiaV2Profile, VideoServerStreamingChannels)
{
    V2Rig h("videoserver.isapi", {{"device_type", "video_server"}}, "2");
    STM_PROFILE p = V2Profile(VDO_TYPE_H264, 1, "704x576", 2, "352x288");
    EXPECT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"PUT /Streaming/channels/201", "PUT /Streaming/channels/202"}),
              h.Requests(true));
    EXPECT_EQ("352", V2Video(h, "/Streaming/channels/202", "videoResolutionWidth"));
}

}  // namespace
