// The JVC parameter driver on the JVC camera: encoder 1's frame size and quality written once
// when they differ (the quality row by the resolution as the recorder writes it), motion
// detection and level, values cut at "&", paths, and the stream that ffprobe plays.
#include <gtest/gtest.h>

#include "deviceapi/camapi/jvc/jvcapi.h"
#include "drivertest.h"
#include "jvcmodel.h"
#include "rtsppeer.h"

namespace {

using JvcRig = owtest::DriverRig<JVCAPI>;

struct JvcCamera {
    JvcRig rig;
    JvcModel cam{rig.dev, rig.Fixture("jvc/vn-h37.txt")};
};

TEST(Jvc, EncoderValuesWrittenOnceWhenTheyDiffer)
{
    struct Case {
        const char* name;
        const char* size;  // on the camera
        const char* reso;
        const char* quality;
        int ret;
        std::vector<std::string> sets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"VGA in capitals takes the other row: 13k", "vga", "VGA", "3", 0,
         {"GET /api/param?encode(1).quality=13k"}, {2000000}},
        {"vga and 40k already", "vga", "vga", "3", 0, {}, {}},
        {"a new size", "qvga", "vga", "3", 0, {"GET /api/param?encode(1).framesize=vga"}, {2000000}},
        {"a quality outside the table writes it empty", "vga", "", "9", 0, {"GET /api/param?encode(1).quality="},
         {2000000}},
        {"nothing asked", "vga", "", "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JvcCamera t;
        t.cam.Set("encode(1).framesize", c.size);
        EXPECT_EQ(c.ret, t.rig.api.SetStream(c.reso, "", c.quality));
        EXPECT_EQ(c.ret, t.rig.api.SetLiveStream(c.reso, "", c.quality));
        std::vector<std::string> sets;
        for (const std::string& target : t.rig.Targets()) {
            if (target.find('=') != std::string::npos) {
                sets.push_back(target);
            }
        }
        EXPECT_EQ(c.sets, sets);
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
        EXPECT_EQ("GET /api/param?encode(1).framesize&encode(1).quality", t.rig.Targets().front());
    }
}

TEST(Jvc, ReadsCutAtAmpersandAndFailures)
{
    JvcRig rig;
    rig.dev.On("GET", "/api/param").Reply(owtest::FakeReply::Ok("encode(1).framesize=vga&x=1\nencode(1).quality=40k&x\n"));
    EXPECT_EQ(0, rig.api.SetStream("vga", "10", "3"));
    EXPECT_EQ(1u, rig.Targets().size());
    EXPECT_EQ(std::make_pair(std::string("?"), -1), [&] {
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
        return std::make_pair(path, port);
    }());

    JvcCamera missing;
    missing.cam.Remove("encode(1).quality");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, missing.rig.api.SetStream("qvga", "", "3"));
    EXPECT_EQ(0, missing.cam.Sets());

    // A write the camera answers oddly is a failure: nothing stored, no wait.
    JvcRig refused;
    refused.dev.On("GET", "/api/param").Handle([](const owtest::FakeRequest& r) {
        return r.queryString.find('=') != std::string::npos
                   ? owtest::FakeReply::Status(500, "")
                   : owtest::FakeReply::Ok("encode(1).framesize=qvga\nencode(1).quality=40k\n");
    });
    ASSERT_EQ(0, refused.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, refused.api.SetStream("vga", "10", "3"));
    EXPECT_EQ(std::make_pair(std::string("/api/video?encode=jpeg&boundary=on"), static_cast<int>(refused.dev.Port())),
              PathPort(refused.api));
    EXPECT_TRUE(refused.clock.Sleeps().empty());
}

TEST(Jvc, MotionAndLevel)
{
    JvcCamera t;
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ("on", t.cam.Value("camera.detection.status"));
    EXPECT_EQ("FFFFFFFFFFFFFFFFFFFF", t.cam.Value("camera.detection.area"));
    EXPECT_EQ(1, t.cam.Sets());
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "150"}}));
    EXPECT_EQ("100", t.cam.Value("camera.detection.level"));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "100"}}));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "-5"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetMDParam({{2, "5"}}));
    EXPECT_EQ(2, t.cam.Sets());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), t.rig.clock.Sleeps());
    EXPECT_EQ("GET /api/param?camera.detection.area=FFFFFFFFFFFFFFFFFFFF&camera.detection.status=on",
              t.rig.Targets()[1]);
}

TEST(Jvc, PathsAndTheStreamThatPlays)
{
    JvcCamera t;
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
    ASSERT_EQ(0, t.rig.api.SetLiveStream("vga", "10", "3"));
    const int port = static_cast<int>(t.rig.dev.Port());
    EXPECT_EQ(std::make_pair(std::string("/api/video?encode=jpeg&boundary=on"), port), PathPort(t.rig.api));
    std::string path;
    int p = 0;
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, p));
    EXPECT_EQ("/api/video?encode=jpeg&boundary=on&framerate=10", path);
    EXPECT_EQ(0, t.rig.api.GetDetPathPort(path, p));
    EXPECT_EQ("/api/video?encode=jpeg&boundary=on&framerate=5", path);
    int kind = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, p, kind, 0));
    EXPECT_EQ("/api/video?encode=jpeg", path);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, t.rig.api.TestConn());
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens("http://127.0.0.1:" + std::to_string(port) +
                                            "/api/video?encode=jpeg&boundary=on&framerate=10"));
}

}  // namespace
