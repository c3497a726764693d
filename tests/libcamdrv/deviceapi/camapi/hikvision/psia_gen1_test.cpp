// The first-generation driver on the camera model: connection, paths, the streaming channel,
// motion, sensitivity, audio, and the PTZ calls it does not serve.
#include "deviceapi/camapi/hikvision/psiagen1api.h"
#include "psiarig.h"

namespace {

using Gen1Rig = psiatest::PsiaRig<HIKVISIONAPI>;
const char* const kGen1Ch1 = "/Streaming/channels/1";
const char* const kGen1Ch2 = "/Streaming/channels/2";

TEST(PsiaGen1, ConnectionAndModel)
{
    Gen1Rig h("gen1.isapi");
    EXPECT_EQ(0, h.rig.api.TestConn());
    std::string model = "old";
    EXPECT_EQ(0, h.rig.api.GetModel(model));
    EXPECT_EQ("DS-2CD852MF-E", model);
    // No name still answers as the camera; no model leaves the text alone.
    h.cam.SetDoc("/System/deviceInfo", "<DeviceInfo><deviceName/></DeviceInfo>");
    EXPECT_EQ(0, h.rig.api.TestConn());
    model = "old";
    EXPECT_EQ(8, h.rig.api.GetModel(model));
    EXPECT_EQ("old", model);
    DeviceCap cap;
    HIKVISIONAPI wrong("127.0.0.1", h.rig.conn.port, "admin", "nope", "1", cap);
    EXPECT_EQ(5, wrong.TestConn());
    h.cam.SetDoc("/System/deviceInfo", "not xml");
    EXPECT_EQ(6, h.rig.api.TestConn());
}

TEST(PsiaGen1, StreamPathsFollowTheSavedCodecAndChannel)
{
    struct Case {
        int vdoType;
        const char* channel;
        int ret;
        const char* path;
        int port;
    } cases[] = {
        {VDO_TYPE_MJPEG, "2", 0, "/mjpeg/ch2/sub/av_stream", 8554},
        {VDO_TYPE_MPEG4, "1", 0, "/mpeg4/ch1/main/av_stream", 554},
        {VDO_TYPE_H264, "1", 0, "/h264/ch1/main/av_stream", 554},
        {VDO_TYPE_MXPEG, "1", 7, "untouched", -5},
        {VDO_TYPE_H265, "1", 7, "untouched", -5},
    };
    for (const Case& c : cases) {
        Gen1Rig h("gen1.isapi", {}, c.channel);
        h.rig.api.SetVdoStmType(c.vdoType, STM_TYPE_RTSP);
        for (int live = 0; live < 2; ++live) {
            std::string path = "untouched";
            int port = -5;
            const int ret = live ? h.rig.api.GetLivePathPort(path, port) : h.rig.api.GetPathPort(path, port);
            EXPECT_EQ(c.ret, ret) << c.vdoType;
            EXPECT_EQ(c.path, path) << c.vdoType;
            EXPECT_EQ(c.port, port) << c.vdoType;
        }
        if (c.ret != 0) {
            EXPECT_TRUE(h.Requests().empty());
        }
    }
    // A port that cannot be read: the path, the read's code, the port as it was.
    Gen1Rig h("gen1.isapi");
    h.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    h.cam.Refuse("GET", kGen1Ch1, 404);
    std::string path;
    int port = 77;
    EXPECT_NE(0, h.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/h264/ch1/main/av_stream", path);
    EXPECT_EQ(77, port);
    int shotType = 0;
    EXPECT_EQ(0, h.rig.api.GetShotPathPort(path, port, shotType, 0));
    EXPECT_EQ("/Streaming/channels/1/picture", path);
    EXPECT_EQ(h.rig.conn.port, port);
    EXPECT_EQ(1, shotType);
}

TEST(PsiaGen1, ResolutionQualityAndFrameRateTexts)
{
    const char* const resos[][3] = {{"1280x720", "1280", "720"}, {"HD900P", "1600", "912"}, {"4CIF", "704", "576"},
                                    {"QCIF", "176", "144"}, {"UXGA", "1600", "1200"}, {"XGA", "", ""},
                                    {"vga", "", ""}};
    for (const auto& r : resos) {
        EXPECT_EQ(r[1], HIKVISIONAPI::ResoToWidth(r[0])) << r[0];
        EXPECT_EQ(r[2], HIKVISIONAPI::ResoToHeight(r[0])) << r[0];
    }
    EXPECT_EQ("60", HIKVISIONAPI::QualityToFixedQuality("4"));
    EXPECT_EQ("1", HIKVISIONAPI::QualityToFixedQuality("1"));
    EXPECT_EQ("", HIKVISIONAPI::QualityToFixedQuality("6"));
    EXPECT_EQ("1500", HIKVISIONAPI::FpsToMaxFrameRate("15"));
    EXPECT_EQ("", HIKVISIONAPI::FpsToMaxFrameRate("fast"));
    EXPECT_EQ("", HIKVISIONAPI::FpsToMaxFrameRate("-3"));
}

TEST(PsiaGen1, StreamProfileWritesOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        int vdoType;
        const char* reso;
        const char* fps;
        const char* quality;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
        const char* channel;
    } cases[] = {
        {"same", VDO_TYPE_H264, "4CIF", "25", "4", {}, {}, "1"},
        {"same, sizes", VDO_TYPE_H264, "704x576", "", "", {}, {}, "1"},
        {"fps and quality", VDO_TYPE_H264, "4CIF", "15", "2", {"PUT /Streaming/channels/1"}, {2000000}, "1"},
        {"mjpeg channel", VDO_TYPE_MJPEG, "CIF", "15", "2", {"PUT /Streaming/channels/2"}, {2000000}, "2"},
        {"codec change reboots", VDO_TYPE_MPEG4, "", "", "",
         {"PUT /Streaming/channels/1", "PUT /System/reboot"}, {2000000, 50000000}, "1"},
    };
    for (const Case& c : cases) {
        Gen1Rig h("gen1.isapi", {}, "9");
        STM_PROFILE p = Gen1Rig::Rig::Profile(c.vdoType, c.reso, c.fps, c.quality);
        p.StmType = STM_TYPE_RTSP;
        EXPECT_EQ(0, h.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.writes, h.Requests(true)) << c.name;
        EXPECT_EQ(c.sleeps, h.rig.clock.Sleeps()) << c.name;
        std::string path;
        int port = 0;
        int shotType = 0;
        h.rig.api.GetShotPathPort(path, port, shotType, 0);
        EXPECT_EQ(std::string("/Streaming/channels/") + c.channel + "/picture", path) << c.name;
        const std::string doc = std::string("/Streaming/channels/") + c.channel;
        EXPECT_EQ("true", h.cam.Value(doc, "StreamingChannel/enabled")) << c.name;
        EXPECT_EQ("RTSP", h.cam.Value(doc, "StreamingChannel/ControlProtocolList/ControlProtocol/streamingTransport"));
        EXPECT_EQ("VBR", h.cam.Value(doc, "StreamingChannel/Video/videoQualityControlType")) << c.name;
        if (*c.fps) {
            EXPECT_EQ(std::to_string(atoi(c.fps) * 100), h.cam.Value(doc, "StreamingChannel/Video/maxFrameRate"));
        }
        // The saved profile selects the stream path; a second run writes nothing.
        h.Clear();
        EXPECT_EQ(0, h.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(std::vector<std::string>{"GET " + doc}, h.Requests()) << c.name;
    }
    Gen1Rig h("gen1.isapi");
    STM_PROFILE p = Gen1Rig::Rig::Profile(VDO_TYPE_MJPEG, "CIF", "15", "2");
    EXPECT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ("MJPEG", h.cam.Value(kGen1Ch2, "StreamingChannel/Video/videoCodecType"));
    EXPECT_EQ("20", h.cam.Value(kGen1Ch2, "StreamingChannel/Video/fixedQuality"));
    std::string path;
    int port = 0;
    EXPECT_EQ(0, h.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/mjpeg/ch2/sub/av_stream", path);
    EXPECT_EQ(8554, port);
}

TEST(PsiaGen1, StreamProfileRefusalsKeepTheChannel)
{
    struct Case {
        const char* name;
        int vdoType;
        const char* reso;
        const char* fps;
        const char* quality;
        int ret;
        size_t requests;
    } cases[] = {
        {"codec without channel", VDO_TYPE_H265, "4CIF", "25", "4", 7, 0},
        {"resolution name", VDO_TYPE_H264, "XGA", "25", "4", 3, 0},
        {"quality", VDO_TYPE_H264, "4CIF", "25", "9", 3, 0},
        {"frame rate", VDO_TYPE_H264, "4CIF", "fast", "4", 3, 0},
    };
    for (const Case& c : cases) {
        Gen1Rig h("gen1.isapi", {}, "7");
        STM_PROFILE p = Gen1Rig::Rig::Profile(c.vdoType, c.reso, c.fps, c.quality);
        EXPECT_EQ(c.ret, h.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.requests, h.Requests().size()) << c.name;
    }
    // A refused write and a refused reboot: the code, and the channel stays.
    for (const char* refused : {kGen1Ch2, "/System/reboot"}) {
        Gen1Rig h("gen1.isapi", {}, "7");
        h.cam.Refuse("PUT", refused, 403);
        STM_PROFILE p = Gen1Rig::Rig::Profile(refused == kGen1Ch2 ? VDO_TYPE_MJPEG : VDO_TYPE_MPEG4, "CIF", "", "");
        EXPECT_NE(0, h.rig.api.SetStmProfile(p)) << refused;
        std::string path;
        int port = 0;
        int shotType = 0;
        h.rig.api.GetShotPathPort(path, port, shotType, 0);
        EXPECT_EQ("/Streaming/channels/7/picture", path) << refused;
    }
}

TEST(PsiaGen1, MotionSensitivityLevels)
{
    const char* const kLevel = "MotionDetection/MotionDetectionRegionList/sensitivityLevel";
    const std::pair<const char*, const char*> cases[] = {{"0", "1"}, {"19", "1"}, {"20", "2"}, {"79", "4"},
                                                         {"80", "5"}, {"100", "5"}, {"50", "3"}, {"-1", "3"}};
    for (const auto& c : cases) {
        Gen1Rig h("gen1.isapi");
        EXPECT_EQ(0, h.rig.api.SetMDParam({{1, c.first}, {2, "40"}})) << c.first;
        EXPECT_EQ(c.second, h.cam.Value("/MotionDetection/1", kLevel)) << c.first;
        const bool blWrite = std::string(c.second) != "3";
        EXPECT_EQ(blWrite ? 1u : 0u, h.Requests(true).size()) << c.first;
    }
    Gen1Rig h("gen1.isapi");
    EXPECT_EQ(3, h.rig.api.SetMDParam({{2, "40"}}));
    EXPECT_TRUE(h.Requests().empty());
    h.cam.Refuse("GET", "/MotionDetection/1", 404);
    EXPECT_NE(0, h.rig.api.SetMDParam({{1, "90"}}));
}

TEST(PsiaGen1, MotionWritesTheFixedRegionAndTrigger)
{
    Gen1Rig h("gen1.isapi");
    EXPECT_EQ(0, h.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /MotionDetection/1", "PUT /MotionDetection/1", "PUT /Event/triggers/2"}),
              h.Requests());
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<MotionDetection xmlns=\"http://www.hikvision.com/ver10/XMLSchema\" "
              "version=\"1.0\"><id>1</id><MotionDetectionRegionList><sensitivityLevel>4</sensitivityLevel>"
              "<MotionDetectionRegion><id>1</id><enabled>true</enabled><maskEnabled>false</maskEnabled>"
              "<RegionCoordinatesList><RegionCoordinates><positionX>1</positionX><positionY>1</positionY>"
              "</RegionCoordinates><RegionCoordinates><positionX>21</positionX><positionY>1</positionY>"
              "</RegionCoordinates><RegionCoordinates><positionX>1</positionX><positionY>17</positionY>"
              "</RegionCoordinates><RegionCoordinates><positionX>21</positionX><positionY>17</positionY>"
              "</RegionCoordinates></RegionCoordinatesList></MotionDetectionRegion></MotionDetectionRegionList>"
              "</MotionDetection>\n",
              h.LastBody("/MotionDetection/1"));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<EventTrigger><id>2</id><eventType>VMD</eventType><eventDescription>VMD "
              "Event is detected.</eventDescription><EventTriggerNotificationList><EventTriggerNotification>"
              "<id>1</id><notificationMethod>IO</notificationMethod><notificationRecurrence>beginning"
              "</notificationRecurrence><outputIOPortID>1</outputIOPortID></EventTriggerNotification>"
              "</EventTriggerNotificationList></EventTrigger>\n",
              h.LastBody("/Event/triggers/2"));
    // Written again on every call (the camera's own document names its state); a refused step
    // ends the run.
    h.cam.SetDoc("/MotionDetection/1", "<MotionDetection><id>1</id><enabled>true</enabled></MotionDetection>");
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetMotion(0));
    EXPECT_EQ(2u, h.Requests(true).size());
    h.Clear();
    h.cam.Refuse("PUT", "/MotionDetection/1", 403);
    EXPECT_NE(0, h.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /MotionDetection/1"}), h.Requests());
    h.cam.Refuse("GET", "/MotionDetection/1", 404);
    EXPECT_NE(0, h.rig.api.SetMotion(0));
}

TEST(PsiaGen1, AudioInput)
{
    Gen1Rig same("gen1.isapi");
    EXPECT_EQ(0, same.rig.api.SetAudio(2));
    EXPECT_EQ((std::vector<std::string>{"GET /Streaming/channels/1", "GET /Streaming/channels/1",
                                        "GET /Audio/channels/1"}),
              same.Requests());
    EXPECT_EQ(3, same.rig.api.SetAudio(3));
    // Channel 2 has the wrong codec and is off; the audio channel's microphone is off.
    Gen1Rig h("gen1.isapi", {}, "2");
    h.cam.SetValue("/Audio/channels/1", "AudioChannel/microphoneEnabled", "false");
    EXPECT_EQ(0, h.rig.api.SetAudio(2));
    EXPECT_EQ((std::vector<std::string>{"PUT /Streaming/channels/2", "PUT /Audio/channels/1"}), h.Requests(true));
    EXPECT_EQ("G.711ulaw", h.cam.Value(kGen1Ch2, "StreamingChannel/Audio/audioCompressionType"));
    EXPECT_EQ("true", h.cam.Value(kGen1Ch2, "StreamingChannel/Audio/enabled"));
    EXPECT_EQ("true", h.cam.Value("/Audio/channels/1", "AudioChannel/microphoneEnabled"));
    EXPECT_EQ("talkOrListen", h.cam.Value("/Audio/channels/1", "AudioChannel/audioMode"));
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), h.rig.clock.Sleeps());
    Gen1Rig refused("gen1.isapi");
    refused.cam.Refuse("GET", kGen1Ch1, 404);
    EXPECT_NE(3, refused.rig.api.SetAudio(3));
}

TEST(PsiaGen1, DocumentHelpers)
{
    Gen1Rig h("gen1.isapi");
    HIKVISIONAPI::KeyMap keys{{"StreamingChannel/Video/enabled", ""}, {"StreamingChannel/Video/nothing", "x"},
                              {"StreamingChannel/id", ""}};
    EXPECT_EQ(8, h.rig.api.GetParams(kGen1Ch1, keys));
    EXPECT_EQ("true", keys["StreamingChannel/Video/enabled"]);
    EXPECT_EQ("", keys["StreamingChannel/id"]);
    EXPECT_EQ("x", keys["StreamingChannel/Video/nothing"]);
    EXPECT_EQ(3, h.rig.api.SetParams(kGen1Ch1, {{"StreamingChannel/Video/nothing", "1"}}));
    EXPECT_EQ(3, h.rig.api.SetParam(kGen1Ch1, "Video/enabled", "false"));
    EXPECT_TRUE(h.Requests(true).empty());
    // The same keys whatever namespace the document declares.
    h.cam.SetDoc("/x", "<A><B><c>5</c></B></A>");
    std::string value;
    EXPECT_EQ(0, h.rig.api.GetParam("/x", "A/B/c", value));
    EXPECT_EQ("5", value);
    EXPECT_EQ(0, h.rig.api.SetParam("/x", "A/B/c", "6"));
    EXPECT_EQ("6", h.cam.Value("/x", "A/B/c"));
}

TEST(PsiaGen1, PtzAndPresetsAreNotServed)
{
    Gen1Rig h("gen1.isapi");
    std::map<int, std::string> presets{{1, "a"}};
    EXPECT_EQ(2, h.rig.api.GetPresets(presets));
    EXPECT_TRUE(presets.empty());
    EXPECT_EQ(2, h.rig.api.SetPreset(1, "korv1"));
    EXPECT_EQ(2, h.rig.api.DelPreset(1, "korv1"));
    EXPECT_EQ(2, h.rig.api.LensPreset(1, "korv1"));
    EXPECT_EQ(2, h.rig.api.LensPTZ(1, 0));
    EXPECT_TRUE(h.Requests().empty());
}

}  // namespace
