// The Etrovision generations 1 and 2 against their key=value profile pages: reads, one POST per
// changed profile with the query in the path and "?" as the body, the pause, the paths.
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;

template <typename Driver>
void EtroKvCamera(owtest::DriverRig<Driver>& rig, const std::string& streamInfo)
{
    rig.dev.On("GET", "/config/video.cgi").WithQuery("profileid", "1").Reply(
        FakeReply::Ok(rig.Fixture("etrovision/video_profile1.txt")));
    rig.dev.On("GET", "/config/video.cgi").WithQuery("profileid", "2").Reply(
        FakeReply::Ok(rig.Fixture("etrovision/video_profile2.txt")));
    rig.dev.On("GET", "/config/stream_info.cgi").Reply(FakeReply::Ok(rig.Fixture(streamInfo)));
    rig.dev.On("POST", "/config/video.cgi").Reply(FakeReply::Ok("OK"));
}

STM_PROFILE EtroKvProfile(int vdoType, int stmType, const std::string& reso, const std::string& fps,
                          const std::string& quality)
{
    STM_PROFILE p = owtest::DriverRig<ETROVISIONAPI>::Profile(vdoType, reso, fps, quality);
    p.StmType = stmType;
    p.LiveStm = p.RecStm;
    return p;
}

const char* const kGet1 = "GET /config/video.cgi?profileid=1";
const char* const kGet2 = "GET /config/video.cgi?profileid=2";
const char* const kInfo = "GET /config/stream_info.cgi";

TEST(EtroKvStream, GenerationOneWritesOneProfile)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        const char* info;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"the camera holds the profile", EtroKvProfile(VDO_TYPE_MJPEG, STM_TYPE_RTSP, "720x480", "30", "3"),
         "etrovision/stream_info_ntsc.txt", 0, {kGet1}},
        {"H.264 CIF on an NTSC camera", EtroKvProfile(VDO_TYPE_H264, STM_TYPE_RTSP, "CIF", "30", "3"),
         "etrovision/stream_info_ntsc.txt", 0,
         {kGet1, kInfo, "POST /config/video.cgi?bitrate=500&codec=H264&format=RTP&framerate=30&goplength=30&"
                        "profileid=1&resolution=352x240"}},
        {"H.264 CIF on a PAL camera, at most 25 frames", EtroKvProfile(VDO_TYPE_H264, STM_TYPE_RTSP, "CIF", "50", "3"),
         "etrovision/stream_info_pal.txt", 0,
         {kGet1, kInfo, "POST /config/video.cgi?bitrate=500&codec=H264&format=RTP&framerate=25&goplength=30&"
                        "profileid=1&resolution=352x288"}},
        {"MPEG-4 is profile 2, switched on", EtroKvProfile(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "", "", ""),
         "etrovision/stream_info_ntsc.txt", 0,
         {kGet2, "POST /config/video.cgi?bitrate=256&codec=MPEG4&enable=on&format=RTP&framerate=15&goplength=15&"
                 "profileid=2&resolution=352x240"}},
        {"a quality outside the table is left out", EtroKvProfile(VDO_TYPE_MJPEG, STM_TYPE_RTSP, "", "", "7"),
         "etrovision/stream_info_ntsc.txt", 0,
         {kGet1, "POST /config/video.cgi?codec=MJPEG&format=RTP&framerate=30&goplength=30&profileid=1&"
                 "resolution=720x480"}},
        {"stream type HTTP after the read", EtroKvProfile(VDO_TYPE_H264, STM_TYPE_HTTP, "", "", ""),
         "etrovision/stream_info_ntsc.txt", RET_CAMAPI_NO_CAPABILITY, {kGet1}},
        {"an undetermined TV standard", EtroKvProfile(VDO_TYPE_H264, STM_TYPE_RTSP, "D1", "", ""),
         "etrovision/video_profile2.txt", RET_CAMAPI_NO_CAPABILITY, {kGet1, kInfo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DriverRig<ETROVISIONAPI> rig;
        EtroKvCamera(rig, c.info);
        STM_PROFILE p = c.profile;
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(p));
        EXPECT_EQ(c.targets, rig.Targets());
        const bool blPosted = c.targets.back().compare(0, 4, "POST") == 0;
        EXPECT_EQ(blPosted ? std::vector<int64_t>{2000000} : std::vector<int64_t>{}, rig.clock.Sleeps());
        if (blPosted) {
            EXPECT_EQ("?", rig.dev.Requests().back().body);
        }
        std::string path = "kept";
        int port = -1;
        if (c.ret == 0) {
            rig.dev.ClearRequests();
            EXPECT_EQ(0, rig.api.GetPathPort(path, port));
            EXPECT_EQ("", path);
            EXPECT_EQ(p.VdoType == VDO_TYPE_MPEG4 ? 556 : 554, port);
        } else {
            EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
            EXPECT_EQ("kept", path);
        }
    }
}

TEST(EtroKvStream, GenerationTwoWritesBothProfiles)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        int ret;
        std::vector<std::string> targets;
        size_t sleeps;
    };
    STM_PROFILE both = EtroKvProfile(VDO_TYPE_MJPEG, STM_TYPE_RTSP, "720x480", "30", "3");
    both.LiveStm.Reso = "CIF";
    both.LiveStm.Fps = "15";
    const Case cases[] = {
        {"stream type HTTP sends nothing", EtroKvProfile(VDO_TYPE_H264, STM_TYPE_HTTP, "", "", ""),
         RET_CAMAPI_NO_CAPABILITY, {}, 0},
        {"profile 2 switched on in MJPEG", both, 0,
         {kGet1, kGet2, kInfo, "POST /config/video.cgi?codec=MJPEG&enable=on&format=RTP&framerate=15&goplength=15&"
                               "profileid=2&quality=3&resolution=352x240"},
         1},
        {"H.264 on both", EtroKvProfile(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "5"), 0,
         {kGet1, kGet2, "POST /config/video.cgi?bitrate=2000&codec=H264&format=RTP&framerate=30&goplength=30&"
                        "profileid=1&resolution=720x480",
          "POST /config/video.cgi?bitrate=2000&codec=H264&enable=on&format=RTP&framerate=15&goplength=15&"
          "profileid=2&resolution=352x240"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DriverRig<ETROVISION_V2API> rig;
        EtroKvCamera(rig, "etrovision/stream_info_ntsc.txt");
        STM_PROFILE p = c.profile;
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(p));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(std::vector<int64_t>(c.sleeps, 2000000), rig.clock.Sleeps());
    }
    owtest::DriverRig<ETROVISION_V2API> rig;
    EtroKvCamera(rig, "etrovision/stream_info_ntsc.txt");
    std::string path = "kept";
    int port = -1;
    EXPECT_EQ(0, rig.api.GetPathPort(path, port));
    EXPECT_EQ(554, port);
    EXPECT_EQ(0, rig.api.GetLivePathPort(path, port));
    EXPECT_EQ(556, port);
    EXPECT_EQ("", path);
}

TEST(EtroKvStream, ConfigLinesAndFixedPaths)
{
    std::string value = "x";
    EXPECT_EQ(0, EtroVisionKvAPI::FindConfigValue("port\nport=554\r\nport=1\n", "port", value));
    EXPECT_EQ("554", value);
    EXPECT_EQ(-1, EtroVisionKvAPI::FindConfigValue("rtsp_port=1\nports=2\n", "port", value));
    EXPECT_EQ("", value);
    EXPECT_EQ(0, EtroVisionKvAPI::FindConfigValue("a= b \n", "a", value));
    EXPECT_EQ(" b ", value);

    owtest::DriverRig<ETROVISIONAPI> rig;
    rig.dev.On("GET", "/config/motion.cgi").Reply(FakeReply::Status(401));
    rig.dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok("codec=H264\n"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.TestConn());
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/jpeg.cgi", path);
    EXPECT_EQ(1, type);
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/config/notify_stream.cgi", path);
    EXPECT_EQ(rig.conn.port, port);
    STM_PROFILE p = EtroKvProfile(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "");
    rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.GetLivePathPort(path, port));
}

}  // namespace
