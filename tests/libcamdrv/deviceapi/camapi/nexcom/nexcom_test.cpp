// Nexcom: stream profiles on the three streams, the published RTSP paths, the connection test.
#include <gtest/gtest.h>

#include "deviceapi/camapi/nexcom/nexcomapi.h"
#include "drivertest.h"
#include "nexcomcam.h"

namespace {

using NexcomPairs = owtest::NexcomCam::Pairs;

struct NexcomRig {
    explicit NexcomRig(const std::string& flags = "") : rig(Section(flags)), cam(rig.dev)
    {
        cam.Load(rig.Fixture("nexcom/camera.params"));
    }
    static std::map<std::string, std::string> Section(const std::string& flags)
    {
        std::map<std::string, std::string> s{{"api", "nexcom"}, {"vendor", "Nexcom"}, {"model", "NCb-200"}};
        if (!flags.empty()) {
            s["api_specific"] = flags;
        }
        return s;
    }
    owtest::DriverRig<NexcomAPI> rig;
    owtest::NexcomCam cam;
};

const char kNexcomVideoRead[] =
    "GET /cgi-bin/get_video.cgi?bitrate1&bitrate2&framerate1&framerate2&framerate3&gop1&gop2&quality3&"
    "ratecontrol1&ratecontrol2&resolution1&resolution2&resolution3";

// A profile whose live and mobile streams are its recording stream.
int NexcomApply(DeviceAPI& api, STM_PROFILE profile)
{
    profile.LiveStm = profile.RecStm;
    profile.MobileStm = profile.RecStm;
    return api.SetStmProfile(profile);
}

STM_PROFILE NexcomH264(const std::string& reso, int cbr)
{
    STM_PROFILE p = owtest::DriverRig<NexcomAPI>::Profile(VDO_TYPE_H264, reso, "15", "3");
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = 2;
    p.RecStm.Cbr = cbr;
    return p;
}

TEST(Nexcom, ProfileInTheCameraStateSendsOnlyTheRead)
{
    NexcomRig c;
    EXPECT_EQ(0, NexcomApply(c.rig.api, NexcomH264("1920x1080", 4000)));
    EXPECT_EQ((std::vector<std::string>{kNexcomVideoRead}), c.rig.Targets());
    EXPECT_TRUE(c.rig.clock.Sleeps().empty());
    EXPECT_EQ(std::make_pair(std::string("stream1"), 554), PathPort(c.rig.api));  // the profile was saved
}

TEST(Nexcom, NewFirstStreamSizeWritesOnceAndWaitsForTheEncoder)
{
    NexcomRig c;
    c.cam.Set("resolution1", "1");
    EXPECT_EQ(0, NexcomApply(c.rig.api, NexcomH264("1920x1080", 4000)));
    EXPECT_EQ((std::vector<std::string>{kNexcomVideoRead, "GET /cgi-bin/set_video.cgi?resolution1=0"}),
              c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{3000000, 35000000}), c.rig.clock.Sleeps());
    // Repeated: nothing more is written.
    EXPECT_EQ(0, NexcomApply(c.rig.api, NexcomH264("1920x1080", 4000)));
    EXPECT_EQ(1u, c.cam.Writes().size());
}

TEST(Nexcom, StreamTablesByCase)
{
    struct Case {
        const char* name;
        std::string flags;
        int vdoType;
        std::string reso;
        int ctrl;
        std::string quality;
        int stmNo;
        NexcomPairs written;
    };
    const Case cases[] = {
        {"h264 vbr stream 1 by quality", "", VDO_TYPE_H264, "1920x1080", 1, "4", 1,
         {{"bitrate1", "15000"}, {"ratecontrol1", "0"}}},
        {"h264 vbr stream 2 by quality", "", VDO_TYPE_H264, "1280x720", 1, "5", 2,
         {{"bitrate2", "9000"}, {"resolution2", "1"}}},
        {"stream 3 rows", "", VDO_TYPE_H264, "320x240", 2, "3", 3,
         {{"bitrate3", "0"}, {"framerate3", "15"}, {"gop3", "1"}, {"ratecontrol3", "1"}}},
        {"quirk rows with full size", "RESO_MAP_V2", VDO_TYPE_H264, "2048x1536", 2, "3", 1,
         {{"bitrate1", "0"}, {"fpsctrl", "1"}}},
        {"quirk rows stream 1", "RESO_MAP_V2", VDO_TYPE_H264, "720x576", 2, "3", 1,
         {{"bitrate1", "0"}, {"resolution1", "2"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NexcomRig c(k.flags);
        STM_PROFILE p = owtest::DriverRig<NexcomAPI>::Profile(k.vdoType, k.reso, "15", k.quality, k.stmNo);
        p.StmType = STM_TYPE_RTSP;
        p.RecStm.BitrateCtrl = k.ctrl;
        EXPECT_EQ(0, NexcomApply(c.rig.api, p));
        ASSERT_EQ(1u, c.cam.Writes().size());
        EXPECT_EQ(k.written, c.cam.Writes()[0]);
    }
}

TEST(Nexcom, QuirkPassesWriteTheLastStreamsFrameRateMode)
{
    NexcomRig c("RESO_MAP_V2");
    STM_PROFILE p = NexcomH264("2048x1536", 4000);
    p.LiveStm = p.RecStm;
    p.LiveStm.StmNo = 2;
    p.LiveStm.Reso = "640x480";
    p.MobileStm = p.RecStm;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Writes().size());
    // Each pass sets fpsctrl from its own size: the live pass's "0" is written; resolution1 is the full-size index.
    EXPECT_EQ("0", c.cam.Value("fpsctrl"));
    EXPECT_EQ("0", c.cam.Value("resolution1"));
    EXPECT_EQ("GET /cgi-bin/get_video.cgi?bitrate1&bitrate2&framerate1&framerate2&framerate3&gop1&gop2&quality3&"
              "ratecontrol1&ratecontrol2&resolution1&resolution2&resolution3&fpsctrl",
              c.rig.Targets()[0]);
}

TEST(Nexcom, MjpegMakesSureOfTheFirstStreamModeFirst)
{
    NexcomRig c;
    STM_PROFILE p = owtest::DriverRig<NexcomAPI>::Profile(VDO_TYPE_MJPEG, "320x240", "10", "3", 3);
    EXPECT_EQ(0, NexcomApply(c.rig.api, p));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/get_video.cgi?resolution1",
                                        "GET /cgi-bin/set_video.cgi?resolution1=1", kNexcomVideoRead,
                                        "GET /cgi-bin/set_video.cgi?framerate3=10"}),
              c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{30000000, 3000000}), c.rig.clock.Sleeps());
    EXPECT_EQ("1", c.cam.Value("quality3"));  // quality text 3 is the camera's 1, as it was
}

TEST(Nexcom, ValuesOutsideTheTablesAndFailuresWriteNothing)
{
    {
        NexcomRig c;  // 1280x960 is no size of stream 1
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, NexcomApply(c.rig.api, NexcomH264("1280x960", 4000)));
        EXPECT_TRUE(c.cam.Writes().empty());
    }
    {
        NexcomRig c;
        c.cam.FailReads(401);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, NexcomApply(c.rig.api, NexcomH264("1920x1080", 4000)));
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));  // not saved
    }
    {
        NexcomRig c;  // the video write's failure is the profile's
        c.cam.Set("resolution1", "1");
        c.cam.FailWrites(401);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, NexcomApply(c.rig.api, NexcomH264("1920x1080", 4000)));
        EXPECT_TRUE(c.rig.clock.Sleeps().empty());
    }
}

TEST(Nexcom, PathsAsTheCameraPublishesThem)
{
    NexcomRig c;
    STM_PROFILE p = NexcomH264("1920x1080", 4000);
    p.RecStm.StmNo = 2;
    c.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = -1;
    EXPECT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("live2.sdp", path);
    EXPECT_EQ(8554, port);  // leading digits
    EXPECT_EQ("GET /cgi-bin/get_rtspsvr.cgi?rtsppath2&rtspport2", c.rig.Targets().back());
    p.RecStm.StmNo = 3;
    c.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ(std::make_pair(std::string("mobile3"), 0), std::make_pair(path, port));
    for (const auto& types : {std::make_pair(VDO_TYPE_MPEG4, STM_TYPE_RTSP),
                                             std::make_pair(VDO_TYPE_H264, STM_TYPE_HTTP)}) {
        p.VdoType = types.first;
        p.StmType = types.second;
        c.rig.api.SaveStmProfileParams(p);
        const size_t before = c.rig.Targets().size();
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(before, c.rig.Targets().size());
    }
    p = NexcomH264("1920x1080", 4000);
    c.rig.api.SaveStmProfileParams(p);
    c.cam.FailReads(401);  // any failure of the read is a failed connection
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, c.rig.api.GetMobilePathPort(path, port));
}

TEST(Nexcom, ConnectionTestAndSnapshot)
{
    NexcomRig c;
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    EXPECT_EQ("/cgi-bin/get_firmware.cgi?model&id&version", c.rig.dev.Requests().back().target);
    const size_t before = c.rig.Targets().size();
    std::string path;
    int port = -1;
    int kind = -1;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("cgi-bin/get_snapshot.cgi", path);
    EXPECT_EQ(c.rig.dev.Port(), port);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(before, c.rig.Targets().size());
}

}  // namespace
