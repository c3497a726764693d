// Third-generation Edimax: group reads, connection test, stream paths and stream profiles on
// one-stream and profile cameras, against the XML camera model.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/edimax/edimaxv3api.h"
#include "drivertest.h"
#include "edimaxv3model.h"
#include "tempdir.h"

namespace {

using V3Rig = owtest::DriverRig<EDIMAXAPI_V3>;
using V3Pairs = std::vector<std::pair<std::string, std::string>>;
using V3Cap = std::map<std::string, std::string>;

struct V3CamRig {
    V3CamRig(const V3Cap& cap, const std::string& video, const std::string& rtsp, const std::string& channel = "1")
        : rig([channel](const owtest::RigConn& c) {
              return std::make_unique<V3Rig::Api>(c.host, c.port, c.user, c.password, channel, DeviceCap());
          }),
          cam(rig.dev, {{"Video", V3Rig::Fixture("edimax/" + video)}, {"RTSP", V3Rig::Fixture("edimax/" + rtsp)},
                        {"MD1.Config", "<MD1><Config>x</Config></MD1>"}})
    {
        rig.Cap(cap);
    }
    V3Rig rig;
    owtest::Edimax3Model cam;
};

V3CamRig V3Profiles(const std::string& flags)
{
    return V3CamRig({{"h264", "rtsp"}, {"mjpeg", "http"}, {"activate_time", "5"}, {"api_specific", flags}},
                    "v3-profiles-video.xml", "v3-profiles-rtsp.xml");
}

STM_PROFILE V3Profile(int vdoType, int rec, int live, int mob, const std::string& fps, int cbr)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    for (STM_SETTING* s : {&p.RecStm, &p.LiveStm, &p.MobileStm}) {
        s->Fps = fps;
        s->Cbr = cbr;
        s->Quality = "3";
        s->BitrateCtrl = 2;
    }
    p.RecStm.StmNo = rec;
    p.LiveStm.StmNo = live;
    p.MobileStm.StmNo = mob;
    return p;
}

}  // namespace

TEST(Edimax3Params, GroupAndVideoReads)
{
    V3CamRig r({{"api_specific", "MULTI_CHANNEL"}}, "v3-multichannel-video.xml", "v3-profiles-rtsp.xml", "2");
    EXPECT_EQ("1", r.rig.api.ChannelIndex());
    EDIMAXAPI_V3::CurrentMap current{{"H264/profile0/FPS", ""}, {"MJPEG/profile0/quality", ""}};
    EXPECT_EQ(0, r.rig.api.GetVideoParams(current));
    EXPECT_EQ((EDIMAXAPI_V3::CurrentMap{{"H264/profile0/FPS", "30"}, {"MJPEG/profile0/quality", "1"}}), current);
    EDIMAXAPI_V3::CurrentMap group{{"H264/FPS", ""}};
    EXPECT_EQ(0, r.rig.api.GetGroupParams("Video", group, true));
    EXPECT_EQ("30", group["H264/FPS"]);
    // A path the document lacks: 8, values before it kept.
    EDIMAXAPI_V3::CurrentMap missing{{"H264/profile0/FPS", ""}, {"H264/profile9/FPS", "old"}};
    EXPECT_EQ(8, r.rig.api.GetVideoParams(missing));
    EXPECT_EQ("30", missing["H264/profile0/FPS"]);
    EXPECT_EQ("old", missing["H264/profile9/FPS"]);

    EXPECT_EQ(0, r.rig.api.TestConn());
    EXPECT_EQ("GET /camera-cgi/admin/param.cgi?action=list&group=MD1.Config", r.rig.Targets().back());
}

TEST(Edimax3Params, Texts)
{
    V3Rig rig;
    EXPECT_EQ("524288", rig.api.GetCbrText(512));
    rig.Cap({{"api_specific", "CBR_TEXT_V2"}});
    EXPECT_EQ("512000", rig.api.GetCbrText(512));
    EXPECT_EQ("2", EDIMAXAPI_V3::GetQualityText("3"));
    EXPECT_EQ("MJPEG", EDIMAXAPI_V3::GetCodecText(1));
    EXPECT_EQ("H264", EDIMAXAPI_V3::GetCodecText(3));
    EXPECT_EQ("", EDIMAXAPI_V3::GetCodecText(2));
}

TEST(Edimax3Paths, ByTypeAndStream)
{
    struct Case {
        const char* flags;
        int vdoType;
        int stmType;
        int stmNo;
        int ret;
        const char* path;
        int port;
        size_t requests;
    };
    const Case cases[] = {
        {"", VDO_TYPE_H264, STM_TYPE_RTSP, 1, 0, "/ipcam_h264.sdp", 554, 1},
        {"", VDO_TYPE_H264, STM_TYPE_RTSP, 3, 0, "/ipcam_h264_3.sdp", 554, 1},
        {"NEED_SET_RESO", VDO_TYPE_H264, STM_TYPE_RTSP, 0, 0, "/ipcam_h264.sdp", 554, 1},
        {"NEED_SET_RESO", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 1, 0, "/ipcam_mjpeg.sdp", 554, 1},
        {"", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 0, "/mjpg/video.mjpg", -2, 0},
        {"", VDO_TYPE_H264, STM_TYPE_HTTP, 1, 7, "", -1, 0},
        {"", VDO_TYPE_H264, STM_TYPE_RTSP, 5, 8, "", -1, 1},
    };
    for (const Case& c : cases) {
        V3CamRig r = V3Profiles(c.flags);
        r.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        std::string path;
        int port = -1;
        EXPECT_EQ(c.ret, r.rig.api.GetStreamPathPort(path, port, c.stmNo)) << c.stmNo;
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port == -2 ? r.rig.conn.port : c.port, port);
        EXPECT_EQ(c.requests, r.rig.dev.RequestCount());
    }
    V3CamRig r({}, "v3-single-video.xml", "v3-single-rtsp.xml");
    r.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ((std::pair<std::string, int>{"/KorvStream.sdp", 8554}), PathPort(r.rig.api));
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, r.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/mjpg/video.mjpg", path);
    EXPECT_EQ(0, r.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/jpg/image.jpg", path);
    EXPECT_EQ(1, type);
}

TEST(Edimax3Stream, ProfileCamera)
{
    struct Case {
        const char* name;
        const char* flags;
        STM_PROFILE profile;
        V3Pairs update;  // empty: nothing written
    };
    const Case cases[] = {
        {"matching", "", V3Profile(VDO_TYPE_H264, 1, 1, 1, "30", 4000), {}},
        {"stream 1 cbr", "", V3Profile(VDO_TYPE_H264, 1, 1, 1, "20", 2000),
         {{"Video_H264_profile0_FPS", "20"}, {"Video_H264_profile0_bitrate", "2048000"}}},
        // Profile 1 at 15 fps above nothing being written: lowered with the spare bit rates.
        {"spare lowered", "CBR_TEXT_V2", V3Profile(VDO_TYPE_H264, 1, 1, 1, "10", 4000),
         {{"Video_H264_profile0_FPS", "10"},
          {"Video_H264_profile0_bitrate", "4000000"},
          {"Video_H264_profile1_FPS", "10"},
          {"Video_H264_profile1_bitrate", "250000"},
          {"Video_H264_profile2_bitrate", "125000"}}},
        // Stream 3 sets profile 1's frame rate; unused profile 2 keeps its budget only when used.
        {"streams 1 and 3", "", V3Profile(VDO_TYPE_H264, 1, 3, 3, "30", 256),
         {{"Video_H264_profile0_bitrate", "262144"},
          {"Video_H264_profile1_FPS", "30"},
          {"Video_H264_profile1_bitrate", "256000"}}},
        // Profile 1 runs faster than nothing written to profile 0: the spare bit rates drop.
        {"need reso and default format", "NEED_SET_RESO SET_DEFAULT_FORMAT",
         V3Profile(VDO_TYPE_MJPEG, 1, 1, 1, "10", 0),
         {{"Video_H264_profile1_bitrate", "256000"},
          {"Video_H264_profile2_bitrate", "128000"},
          {"Video_MJPEG_profile0_height", "480"},
          {"Video_defaultFormat", "0"}}},
    };
    for (const Case& c : cases) {
        V3CamRig r = V3Profiles(c.flags);
        STM_PROFILE p = c.profile;
        for (STM_SETTING* s : {&p.RecStm, &p.LiveStm, &p.MobileStm}) {
            s->Reso = "640x480";
        }
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p)) << c.name;
        const auto updates = r.cam.Updates();
        if (c.update.empty()) {
            EXPECT_TRUE(updates.empty()) << c.name;
            EXPECT_TRUE(r.rig.clock.Sleeps().empty()) << c.name;
        } else {
            ASSERT_EQ(1u, updates.size()) << c.name;
            EXPECT_EQ(c.update, updates[0]) << c.name;
            EXPECT_EQ(std::vector<int64_t>{5000000}, r.rig.clock.Sleeps()) << c.name;
            EXPECT_EQ("POST /camera-cgi/admin/param.cgi", r.rig.Targets().back()) << c.name;
        }
        EXPECT_TRUE(r.cam.Unknown().empty()) << c.name;
        // Once more: the camera holds the profile, nothing is written.
        r.rig.dev.ClearRequests();
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.update.empty() ? 0u : 1u, r.cam.Updates().size()) << c.name;
        EXPECT_EQ(1u, r.rig.dev.RequestCount()) << c.name;
    }
}

TEST(Edimax3Stream, MultiChannelKeys)
{
    V3CamRig r({{"h264", "rtsp"}, {"api_specific", "MULTI_CHANNEL NEED_SET_RESO"}}, "v3-multichannel-video.xml",
               "v3-profiles-rtsp.xml");
    STM_PROFILE p = V3Profile(VDO_TYPE_MJPEG, 1, 1, 1, "15", 0);
    p.RecStm.Reso = "640x360";
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, r.cam.Updates().size());
    EXPECT_EQ((V3Pairs{{"Video_H264_profile1_bitrate", "256000"}, {"Video_cam0_MJPEG_profile0_FPS", "15"}}),
              r.cam.Updates()[0]);
    EXPECT_EQ("15", r.cam.At("Video", "//Video[@dev='cam0']//MJPEG[@id='profile0']//FPS"));
}

TEST(Edimax3Stream, OneStreamCamera)
{
    // The bit-rate rules of the camera's own section; one lists resolutions but no frame rates.
    const char* kCbrCap =
        "[Edimax*IC-3010]\n"
        "\th264 = rtsp\n"
        "\tmjpeg = http\n"
        "\tactivate_time = 2\n"
        "\tresolutions_h264 = 640x480,1280x720\n"
        "\tcbr_list_h264_reso[640x480]_fps[1-15] = 768,1024\n"
        "\tcbr_list_h264_reso[1280x720] = 2048,3072\n";
    struct Case {
        const char* name;
        int vdoType;
        const char* reso;
        const char* fps;
        int cbr;
        V3Pairs update;
    };
    const Case cases[] = {
        {"h264", VDO_TYPE_H264, "1280x720", "25", 2048, {{"Video_MJPEG_FPS", "25"}}},
        {"h264 fps", VDO_TYPE_H264, "1280x720", "15", 1024,
         {{"Video_H264_FPS", "15"}, {"Video_H264_bitrate", "1048576"}, {"Video_MJPEG_FPS", "15"}}},
        {"mjpeg", VDO_TYPE_MJPEG, "640x480", "10", 0,
         {{"Video_H264_FPS", "10"}, {"Video_H264_bitrate", "786432"}, {"Video_H264_height", "480"},
          {"Video_H264_width", "640"}}},
        // The rule without frame rates holds by resolution; its pick matches the camera's.
        {"mjpeg 720p", VDO_TYPE_MJPEG, "1280x720", "25", 0,
         {{"Video_MJPEG_FPS", "25"}, {"Video_MJPEG_height", "720"}, {"Video_MJPEG_width", "1280"}}},
        {"mjpeg no rule", VDO_TYPE_MJPEG, "640x480", "25", 0, {{"Video_H264_height", "480"}, {"Video_H264_width", "640"},
                                                               {"Video_MJPEG_FPS", "25"}}},
    };
    for (const Case& c : cases) {
        owtest::TempDir dir;
        V3Rig rig([&](const owtest::RigConn& conn) {
            dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Edimax.conf", kCbrCap);
            Json::Value options;
            options["vendor"] = "Edimax";
            options["model"] = "IC-3010";
            DeviceCap cap;
            EXPECT_EQ(0, cap.Load(1, options, ""));
            return std::make_unique<V3Rig::Api>(conn.host, conn.port, conn.user, conn.password, "1", cap);
        });
        owtest::Edimax3Model cam(rig.dev, {{"Video", V3Rig::Fixture("edimax/v3-single-video.xml")}});
        STM_PROFILE p = V3Profile(c.vdoType, 0, 0, 0, c.fps, c.cbr);
        p.RecStm.Reso = c.reso;
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        const auto updates = cam.Updates();
        ASSERT_EQ(1u, updates.size()) << c.name;
        EXPECT_EQ(c.update, updates[0]) << c.name;
        EXPECT_EQ(std::vector<int64_t>{2000000}, rig.clock.Sleeps()) << c.name;
        EXPECT_EQ("GET /camera-cgi/admin/param.cgi?action=list&group=Video", rig.Targets().front());
        EXPECT_TRUE(cam.Unknown().empty()) << c.name;
        // Repeated: the camera holds it all, nothing written.
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(1u, rig.dev.RequestCount()) << c.name;
        EXPECT_EQ(1u, cam.Updates().size()) << c.name;
    }
}

TEST(Edimax3Stream, FailuresAndSave)
{
    // A read that lacks a path: 8, nothing written, not saved.
    V3CamRig r = V3Profiles("SET_DEFAULT_FORMAT");
    r.cam.SetAt("Video", "//defaultFormat", "");
    STM_PROFILE p = V3Profile(VDO_TYPE_H264, 1, 1, 1, "10", 512);
    EXPECT_EQ(8, r.rig.api.SetStmProfile(p));
    EXPECT_TRUE(r.cam.Updates().empty());
    std::string path;
    int port = -1;
    EXPECT_EQ(7, r.rig.api.GetPathPort(path, port));

    // A refused update: its code, no wait, not saved.
    V3CamRig refused = V3Profiles("");
    refused.cam.FailUpdates(500);
    EXPECT_NE(0, refused.rig.api.SetStmProfile(p));
    EXPECT_TRUE(refused.rig.clock.Sleeps().empty());
    EXPECT_EQ(7, refused.rig.api.GetPathPort(path, port));
}
