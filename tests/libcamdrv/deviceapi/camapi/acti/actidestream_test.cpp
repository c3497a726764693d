// The DE driver's stream profile on the ACTi camera model: prerequisites, view and mounting,
// the encoder steps, and a profile applied twice.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeProfile;
using actidetest::DeRig;
using actidetest::Section;

TEST(ActiDeStream, Prerequisites)
{
    struct Case {
        std::string name;
        std::string fixture;
        std::string quirks;
        std::vector<std::string> targets;
        std::vector<int64_t> waits;
    };
    const Case cases[] = {
        {"already set", "decam.json", "", {"GET /cgi-bin/cmd/system?RTSP_AUTHEN&V2_STREAMING_METHOD"}, {}},
        {"method and authentication",
         "deserver.json",
         "",
         {"GET /cgi-bin/cmd/system?RTSP_AUTHEN&V2_STREAMING_METHOD",
          "GET /cgi-bin/cmd/system?RTSP_AUTHEN=2&V2_STREAMING_METHOD=3"},
         {3, 10}},
        {"no streaming method",
         "deserver.json",
         "NO_STREAMING_METHOD",
         {"GET /cgi-bin/cmd/system?RTSP_AUTHEN", "GET /cgi-bin/cmd/system?RTSP_AUTHEN=2"},
         {3}},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, {{"api", "actide"}, {"activate_time", "10"}, {"api_specific", c.quirks}});
        EXPECT_EQ(0, r.rig.api.SetRtpOverUdpAndRtspAuth()) << c.name;
        EXPECT_EQ(c.targets, r.Targets()) << c.name;
        EXPECT_EQ(c.waits, r.WaitSeconds()) << c.name;
    }

    // B2 frames: "0" is switched off, a missing key is left alone.
    DeRig b("deserver.json");
    STM_PROFILE p = DeProfile(VDO_TYPE_H264, 1, 1, 1);
    b.cam.SetStatus("RTSP_AUTHEN", 500);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, b.rig.api.SetStmProfile(p));
    DeRig b2("deserver.json", {{"api", "actide"}, {"device_type", "video_server"}});
    b2.cam.SetWriteStatus("RTSP_AUTHEN", 0);
    b2.cam.SetValue("system", "RTSP_AUTHEN", "2");
    b2.cam.SetValue("system", "V2_STREAMING_METHOD", "3");
    b2.cam.SetStatus("VIDEO_TV", 500);  // the step after B2 fails: the profile stops there
    p.TvStandard = 1;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, b2.rig.api.SetStmProfile(p));
    EXPECT_EQ("1", b2.cam.Value("system", "RTP_B2"));
    DeRig b3("decam.json");
    b3.cam.Erase("system", "RTP_B2");
    b3.cam.SetStatus("LINE_FREQ", 500);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, b3.rig.api.SetStmProfile(p));
    EXPECT_TRUE(b3.cam.Writes().empty());
}

TEST(ActiDeStream, TvStandard)
{
    struct Case {
        bool server;
        int tv;
        bool changeBefore;
        std::string write;  // empty: none
    };
    const Case cases[] = {
        {true, 1, false, "GET /cgi-bin/cmd/system?VIDEO_TV=NTSC"},
        {true, 2, false, ""},
        {true, 2, true, "GET /cgi-bin/cmd/system?VIDEO_TV=PAL"},
        {false, 2, false, "GET /cgi-bin/cmd/encoder?LINE_FREQ=50HZ"},
        {false, 1, false, ""},
        {false, 0, false, "GET /cgi-bin/cmd/encoder?LINE_FREQ=50HZ"},
    };
    for (const Case& c : cases) {
        DeRig r(c.server ? "deserver.json" : "decam.json");
        bool blChange = c.changeBefore;
        const int ret = c.server ? r.rig.api.SetTvStandard_V2(c.tv, blChange) : r.rig.api.SetTvStandard(c.tv, blChange);
        EXPECT_EQ(0, ret);
        std::vector<std::string> want{c.server ? "GET /cgi-bin/cmd/system?VIDEO_TV" : "GET /cgi-bin/cmd/encoder?LINE_FREQ"};
        if (!c.write.empty()) {
            want.push_back(c.write);
        }
        EXPECT_EQ(want, r.Targets()) << c.server << c.tv;
        EXPECT_EQ(!c.write.empty(), blChange);
        EXPECT_EQ(c.write.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{5}, r.WaitSeconds());
    }
}

TEST(ActiDeStream, FieldOfViewAndViews)
{
    struct Case {
        std::string name;
        Section cap;
        std::string fov;
        int tv;
        int rec, live;
        std::vector<std::string> writes;  // the write requests of SetFov
    };
    const Section v2{{"api", "actide"}, {"api_specific", "FISHEYE_V2"}};
    const Section v3{{"api", "actide"}, {"api_specific", "FISHEYE_V3"}};
    const Section high{{"api", "actide"}, {"api_specific", "HIGH_FPS_MODE"}};
    const Case cases[] = {
        {"surveillance layout", v2, "Surveillance Mode(Fish eye)", 0, 1, 2,
         {"GET /cgi-bin/cmd/encoder?VIDEO_STREAM=SURVEILLANCE"}},
        // No camera value: counted as a change, though an empty value is never sent.
        {"a blank before the parenthesis names nothing", v2, "Surveillance Mode (Fish eye)", 0, 1, 2, {}},
        {"original view previews", v2, "Original View", 0, 1, 2, {"GET /cgi-bin/cmd/encoder?VIDEO_STREAM=PREVIEW"}},
        {"panorama without V3", {{"api", "actide"}}, "Panorama View", 0, 1, 2,
         {"GET /cgi-bin/cmd/encoder?VIDEO_STREAM=DUAL"}},
        {"panorama with V3: the views", v3, "Panorama View", 0, 1, 2,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VIEW_MODE=PANORAMA", "GET /cgi-bin/cmd/encoder?CHANNEL=2&VIEW_MODE=PANORAMA"}},
        {"high frame mode PAL", high, "High Frame Mode 720P", 2, 1, 2, {"GET /cgi-bin/cmd/encoder?HIGH_FPS_MODE=720P50"}},
        {"high frame mode NTSC", high, "High Frame Mode 1080P", 1, 1, 2,
         {"GET /cgi-bin/cmd/encoder?HIGH_FPS_MODE=1080P60"}},
        {"no field of view, three streams", {{"api", "actide"}, {"multi_streams", "3"}}, "", 0, 1, 2,
         {"GET /cgi-bin/cmd/encoder?VIDEO_STREAM=TRIPLE"}},
        {"no field of view, one stream", {{"api", "actide"}, {"multi_streams", "1"}}, "", 0, 1, 2, {}},
    };
    for (const Case& c : cases) {
        DeRig r("defisheye.json", c.cap);
        r.cam.SetValue("encoder", "HIGH_FPS_MODE", "OFF");
        r.cam.SetValue("encoder", "VIDEO_STREAM", "SINGLE");
        STM_PROFILE p = DeProfile(VDO_TYPE_H264, c.rec, c.live, c.live);
        p.Fov = c.fov;
        p.TvStandard = c.tv;
        bool blChange = false;
        EXPECT_EQ(0, r.rig.api.SetFov(p, blChange)) << c.name;
        std::vector<std::string> writes;
        for (const std::string& t : r.Targets()) {
            if (t.find("&VIEW_MODE=") != std::string::npos || t.find("?VIDEO_STREAM=") != std::string::npos ||
                t.find("?HIGH_FPS_MODE=") != std::string::npos) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(c.writes, writes) << c.name;
        const bool blBlank = c.name.find("blank") != std::string::npos;
        EXPECT_EQ(!c.writes.empty() || blBlank, blChange) << c.name;
        EXPECT_EQ(std::vector<int64_t>(blBlank ? 1 : c.writes.size(), 5), r.WaitSeconds()) << c.name;
    }
}

TEST(ActiDeStream, SubStreamViews)
{
    struct Case {
        std::string name;
        std::string fov;
        int rec, live;
        bool changeBefore;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"fish eye on the streams that differ", "Surveillance Mode(Fish eye)", 1, 2, false,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=2&VIEW_MODE=FISHEYE_VIEW"}},
        {"a change before: every stream written", "Surveillance Mode(Fish eye)", 1, 2, true,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VIEW_MODE=FISHEYE_VIEW",
          "GET /cgi-bin/cmd/encoder?CHANNEL=2&VIEW_MODE=FISHEYE_VIEW"}},
        {"ePTZ: a sub-stream first clears the view", "ePTZ(Fish eye)", 2, 1, false, {}},
        {"ePTZ: stream 1 first", "ePTZ(Fish eye)", 1, 2, false, {}},
        // The later stream gets no view of its own but is written with its value all the same.
        {"ePTZ: stream 1 differs", "ePTZ(Panorama)", 1, 2, false,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VIEW_MODE=PANORAMA", "GET /cgi-bin/cmd/encoder?CHANNEL=2&VIEW_MODE=PANORAMA"}},
    };
    for (const Case& c : cases) {
        DeRig r("defisheye.json", {{"api", "actide"}, {"api_specific", "FISHEYE_V2"}});
        STM_PROFILE p = DeProfile(VDO_TYPE_H264, c.rec, c.live, c.live);
        p.Fov = c.fov;
        bool blChange = c.changeBefore;
        EXPECT_EQ(0, r.rig.api.SetSubFov(p, blChange)) << c.name;
        std::vector<std::string> writes;
        for (const std::string& t : r.Targets()) {
            if (t.find("VIEW_MODE=") != std::string::npos) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(c.writes, writes) << c.name;
    }
}

TEST(ActiDeStream, FisheyeMounting)
{
    struct Case {
        std::string name;
        std::string quirks;
        std::string camera;
        int mount;
        std::string fov;
        std::string after;
    };
    const Case cases[] = {
        {"suffix kept", "", "CEILING,0,0", 1, "", "WALL,0,0"},
        {"no comma: untouched", "", "CEILING", 1, "", "CEILING"},
        {"same mounting", "", "CEILING,0,0", 0, "", "CEILING,0,0"},
        {"V2 without suffix", "FISHEYE_V2", "CEILING,0,0", 2, "Surveillance Mode", "GROUND"},
        {"V2 original view keeps the suffix", "FISHEYE_V2", "CEILING,0,0", 2, "Original View", "GROUND,0,0"},
        {"unknown mount type", "", "CEILING,0,0", 5, "", "CEILING,0,0"},
    };
    for (const Case& c : cases) {
        DeRig r("defisheye.json", {{"api", "actide"}, {"api_specific", c.quirks}});
        r.cam.SetValue("encoder", "FISHEYE_INSTALL", c.camera);
        EXPECT_EQ(0, r.rig.api.SetFisheyeMountType(c.mount, c.fov)) << c.name;
        EXPECT_EQ(c.after, r.cam.Value("encoder", "FISHEYE_INSTALL")) << c.name;
        EXPECT_EQ(c.after == c.camera ? 1u : 2u, r.Targets().size()) << c.name;
    }
}

TEST(ActiDeStream, ProfileAppliedTwiceWritesNothing)
{
    struct Case {
        std::string fixture;
        Section cap;
        STM_PROFILE profile;
    };
    STM_PROFILE cam = DeProfile(VDO_TYPE_H264, 1, 2, 2);
    cam.TvStandard = 2;
    STM_PROFILE server = DeProfile(VDO_TYPE_H264, 1, 1, 1);
    server.TvStandard = 1;
    STM_PROFILE fisheye = DeProfile(VDO_TYPE_H264, 1, 2, 3);
    fisheye.Fov = "Surveillance Mode(Fish eye)";
    fisheye.MountType = 1;
    fisheye.TvStandard = 2;
    const Case cases[] = {
        {"decam.json", {{"api", "actide"}, {"multi_streams", "2"}}, cam},
        {"deserver.json", {{"api", "actide"}, {"device_type", "video_server"}}, server},
        {"defisheye.json",
         {{"api", "actide"}, {"api_specific", "FISHEYE_V2,SAFE_REBOOT"}, {"native_dewarp_support", "fov"}},
         fisheye},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, c.cap, "1");
        STM_PROFILE p = c.profile;
        ASSERT_EQ(0, r.rig.api.SetStmProfile(p)) << c.fixture;
        EXPECT_FALSE(r.cam.Writes().empty()) << c.fixture;
        r.cam.ClearWrites();
        r.rig.dev.ClearRequests();
        ASSERT_EQ(0, r.rig.api.SetStmProfile(p)) << c.fixture;
        for (const auto& w : r.cam.Writes()) {
            ADD_FAILURE() << c.fixture << ": " << w.group << " " << w.channel << " " << w.key << "=" << w.value;
        }
        EXPECT_EQ(0, r.cam.Reboots() > 1) << c.fixture;
        std::string path;
        int port = 0;
        EXPECT_EQ(0, r.rig.api.GetPathPort(path, port));
    }
}

TEST(ActiDeStream, ProfileSteps)
{
    // Streams 0 count as stream 1: one encoder step; the profile is saved at the end.
    DeRig r("decam.json");
    STM_PROFILE p = DeProfile(VDO_TYPE_H264, 0, 0, 0);
    p.RecStm.Fps = "10";
    ASSERT_EQ(0, r.rig.api.SetStmProfile(p));
    std::vector<std::string> encoderWrites;
    for (const auto& w : r.cam.Writes()) {
        if (w.key == "VIDEO_FPS_NUM") {
            encoderWrites.push_back(std::to_string(w.channel) + ":" + w.value);
        }
    }
    EXPECT_EQ(std::vector<std::string>{"1:10"}, encoderWrites);

    // A failed recording stream leaves the others alone and the profile unsaved.
    DeRig f("decam.json", {{"api", "actide"}, {"audio_format", "G711"}});
    f.cam.SetWriteStatus("VIDEO_ENCODER", 500);
    STM_PROFILE q = DeProfile(VDO_TYPE_MJPEG, 2, 1, 1);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, f.rig.api.SetStmProfile(q));
    for (const std::string& t : f.Targets()) {
        EXPECT_EQ(std::string::npos, t.find("CHANNEL=1&VIDEO")) << t;
    }
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, f.rig.api.GetPathPort(path, port));

    // High-frame models set only stream 1 in a high-frame mode.
    DeRig h("decam.json", {{"api", "actide"}, {"api_specific", "HIGH_FPS_MODE,HIGH_FPS_NO_SET_SUBSTREAM"}});
    h.cam.SetValue("encoder", "HIGH_FPS_MODE", "1080P50");
    STM_PROFILE hp = DeProfile(VDO_TYPE_H264, 1, 2, 3);
    hp.Fov = "High Frame Mode 1080P";
    hp.LiveStm.Fps = "5";
    hp.MobileStm.Fps = "5";
    ASSERT_EQ(0, h.rig.api.SetStmProfile(hp));
    for (const auto& w : h.cam.Writes()) {
        EXPECT_EQ(1, w.channel) << w.key;
    }
}
