// The video-input modes, VCA resource modes, smart codec and camera limitations that a stream
// profile brings along, on the camera model: the writes, the restarts and the check after them.
#include <algorithm>

#include "hikrig.h"

namespace {

using hiktest::HikRig;
using hiktest::Profile;

const char* const kApps = "/ISAPI/Custom/OpenPlatform/App/";

std::vector<std::string> Commands(const HikRig& h)
{
    std::vector<std::string> out;
    for (const std::string& p : h.cam.Puts()) {
        if (p.compare(0, std::string(kApps).size(), kApps) == 0) {
            out.push_back(p.substr(std::string(kApps).size()));
        }
    }
    return out;
}

void Apps(HikRig& h, const std::vector<std::pair<std::string, std::string>>& apps)
{
    std::string list = "<AppList>";
    int id = 1;
    for (const auto& app : apps) {
        const std::string n = std::to_string(id++);
        list += "<App><id>" + n + "</id></App>";
        h.cam.SetDoc(kApps + n, "<App><id>" + n + "</id><packageName>" + app.first + "</packageName><runStatus>" +
                                    app.second + "</runStatus></App>");
        h.cam.Command(kApps + n + "/stop");
        h.cam.Command(kApps + n + "/start");
    }
    h.cam.SetDoc(kApps, list + "</AppList>");
}

TEST(HikModes, OpenPlatformApplicationsSwitchOnlyToAnInstalledPackage)
{
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> apps;
        const char* wanted;
        std::vector<std::string> commands;
    } rows[] = {
        {"already running", {{"people", "true"}, {"heat", "false"}}, "people", {}},
        {"two others running", {{"people", "true"}, {"heat", "true"}, {"faces", "false"}}, "faces",
         {"1/stop", "2/stop", "3/start"}},
        // The wanted package is not on the camera, or none is wanted: the running ones keep running.
        {"not installed", {{"people", "true"}, {"heat", "true"}}, "faces", {}},
        {"nothing wanted", {{"people", "true"}}, "", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("plain.isapi", {{"api", "hikvisionv3"}, {"api_specific", "VCA_RESOURCE_V2"}});
        Apps(h, r.apps);
        STM_PROFILE p = Profile(1, 1, 1);
        p.Fov = r.wanted;
        EXPECT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.commands, Commands(h));
    }
    // A camera without any application fails the list read and sends no command.
    HikRig h("plain.isapi", {{"api", "hikvisionv3"}, {"api_specific", "VCA_RESOURCE_V2"}});
    h.cam.SetDoc(kApps, "<AppList/>");
    STM_PROFILE p = Profile(1, 1, 1);
    p.Fov = "faces";
    EXPECT_EQ(8, h.rig.api.SetStmProfile(p));
    EXPECT_TRUE(h.cam.Puts().empty());
}

TEST(HikModes, ModeChangesRestartOnceAndCheckSameAfterwards)
{
    const char* const vca = "/ISAPI/System/Video/inputs/channels/1/VCAResource";
    struct Row {
        const char* name;
        const char* fixture;
        hiktest::Section cap;
        const char* channel;
        void (*profile)(STM_PROFILE&);
        std::vector<std::pair<std::string, std::string>> values;  // "path|key" -> value afterwards
        int restarts;
        std::vector<int64_t> sleeps;
    } rows[] = {
        {"VCA resource", "panoramic.isapi", {{"api_specific", "VCA_RESOURCE,FULL_STM_NUM,SET_VCA_RESOURCE_TIMEOUT:60"}},
         "1", [](STM_PROFILE& p) { p.Fov = "Face Capture"; }, {{std::string(vca) + "|VCAResource/type", "facesnap"}}, 1,
         {10000000, 5000000}},
        {"unknown VCA field of view", "panoramic.isapi", {{"api_specific", "VCA_RESOURCE,FULL_STM_NUM"}}, "1",
         [](STM_PROFILE& p) { p.Fov = "Wide"; }, {{std::string(vca) + "|VCAResource/type", "smart"}}, 0, {5000000}},
        {"panorama", "panoramic.isapi", {{"api_specific", "PANORAMIC_CAM,FULL_STM_NUM"}, {"channel_list", "1,2"}}, "1",
         [](STM_PROFILE& p) { p.Fov = "Panorama Image"; },
         {{"/ISAPI/Panorama/channels/1/imageParam|ImageParam/fusionMode", "panorama"}}, 1, {10000000, 5000000}},
        {"fisheye mount and view", "fisheye.isapi", {{"native_dewarp_support", "channel_fov"}}, "4 PTZ",
         [](STM_PROFILE& p) { p.MountType = 1; },
         {{"/ISAPI/System/fisheye|FishEye/type", "wall"}, {"/ISAPI/System/fisheye|FishEye/streamingMode", "mode5"}}, 1,
         {5000000, 10000000, 5000000}},
        {"fisheye mount only", "fisheye.isapi", {{"native_dewarp_support", "fov"}}, "1",
         [](STM_PROFILE& p) { p.MountType = 2; p.VideoMode = "4 PTZ"; },
         {{"/ISAPI/System/fisheye|FishEye/type", "desktop"}, {"/ISAPI/System/fisheye|FishEye/streamingMode", "mode1"}},
         0, {5000000, 5000000}},
        {"smart codec", "ptzdome.isapi", {{"smart_264", "rtsp"}, {"h264", "rtsp"}}, "1",
         [](STM_PROFILE& p) { p.VdoType = VDO_TYPE_SMART_264; p.RecStm.BitrateCtrl = 4; p.RecStm.SmartBitrateCtrl = 1;
                              p.RecStm.AvgBitrate = 1024; },
         {{"/ISAPI/Streaming/channels/101|StreamingChannel/Video/SmartCodec/enabled", "true"},
          {"/ISAPI/Streaming/channels/101|StreamingChannel/Video/vbrAverageCap", "1024"},
          {"/ISAPI/Streaming/channels/101|StreamingChannel/Video/keyFrameInterval", "2000"}},
         1, {10000000, 5000000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hiktest::Section cap = r.cap;
        cap["api"] = "hikvisionv3";
        cap["activate_time"] = "10";
        HikRig h(r.fixture, cap, r.channel);
        STM_PROFILE p = Profile(1, 1, 1);
        r.profile(p);
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        for (const auto& kv : r.values) {
            const size_t bar = kv.first.find('|');
            EXPECT_EQ(kv.second, h.cam.Value(kv.first.substr(0, bar), kv.first.substr(bar + 1))) << kv.first;
        }
        EXPECT_EQ(r.restarts, h.cam.Restarts());
        EXPECT_EQ(r.sleeps, h.rig.clock.Sleeps());
        bool blSame = false;
        EXPECT_EQ(0, h.rig.api.CheckStmProfile(p, blSame));
        EXPECT_TRUE(blSame);
        const size_t puts = h.cam.Puts().size();
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ(puts, h.cam.Puts().size());
    }
}

TEST(HikModes, CameraLimitationsLowerStreamsFirst)
{
    const char* const k101 = "/ISAPI/Streaming/channels/101";
    {
        // Stream 1 at 25 fps and 2560 wide: lowered to 20 fps, then to 1280x720, before the
        // profile's own stream 2 is written.
        HikRig h("plain.isapi", {{"api", "hikvisionv3"}, {"api_specific", "MODIFY_STM1_RESO_FOR_FPS_LIMIT"}});
        h.cam.SetValue(k101, "StreamingChannel/Video/maxFrameRate", "5000");
        STM_PROFILE p = Profile(2, 2, 2, "640x480", "15", 1024);
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ((std::vector<std::string>{"/ISAPI/Streaming/channels/1", "/ISAPI/Streaming/channels/1",
                                            "/ISAPI/Streaming/channels/2"}),
                  h.cam.Puts());
        EXPECT_EQ("1280", h.cam.Value(k101, "StreamingChannel/Video/videoResolutionWidth"));
        EXPECT_EQ("2000", h.cam.Value(k101, "StreamingChannel/Video/maxFrameRate"));
    }
    {
        // Only stream 1 used: stream 3 goes to 1 fps.
        HikRig h("ptzdome.isapi", {{"api", "hikvisionv3"}, {"api_specific", "FPS_RULE"}});
        STM_PROFILE p = Profile(1, 1, 1);
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ("100", h.cam.Value("/ISAPI/Streaming/channels/103", "StreamingChannel/Video/maxFrameRate"));
        EXPECT_EQ("/ISAPI/Streaming/channels/3", h.cam.Puts().front());
    }
    {
        // Every stream to its lowest resolution at 1 fps; a refused earlier stream is the result
        // and stops the profile before its own writes.
        HikRig h;
        hiktest::LoadCapFile(h, "{BasicSettings}\n\tapi = hikvisionv3\n\th264 = rtsp\n\tapi_specific = RESET_ALL_STM\n"
                                "\tmulti_streams = 2\n{stream_1}\n\tresolutions_[h264] = 1280x720,1920x1080\n"
                                "{stream_2}\n\tresolutions_[h264] = 320x240,640x480\n");
        ASSERT_TRUE(h.rig.api.Cap().IsApiSpecified("RESET_ALL_STM"));
        h.cam.Refuse("PUT", "/ISAPI/Streaming/channels/1", 403);
        STM_PROFILE p = Profile(2, 2, 2, "640x480", "15", 1024);
        EXPECT_EQ(5, h.rig.api.SetStmProfile(p));
        EXPECT_EQ(std::vector<std::string>{"/ISAPI/Streaming/channels/2"}, h.cam.Puts());
        EXPECT_EQ("100", h.cam.Value("/ISAPI/Streaming/channels/102", "StreamingChannel/Video/maxFrameRate"));
        EXPECT_EQ("320", h.cam.Value("/ISAPI/Streaming/channels/102", "StreamingChannel/Video/videoResolutionWidth"));
    }
}

}  // namespace
