// The Arecont plain parameter driver against the Arecont camera model: sensor numbers, stream
// paths carrying the stream settings, key-frame interval, motion, camera parameters and the
// connection test, on the wire with the fake clock counting the pauses between batch requests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "arecontmodel.h"
#include "deviceapi/camapi/arecont/arecontapi.h"
#include "deviceapi/devparamprofile.h"
#include "drivertest.h"
#include "fakeauth.h"

namespace {

using ArecontRig = owtest::DriverRig<ARECONTAPI>;

std::map<std::string, std::string> ArecontCap(const std::string& lenses, const std::string& quirks = "")
{
    return {{"multilens", lenses},
            {"api_specific", quirks},
            {"h264", "rtsp"},
            {"mjpeg", "http"},
            {"resolutions_h264", "1296x972,2592x1944"},
            {"resolutions_mjpeg", "1296x972,2592x1944"}};
}

struct ArecontCam {
    explicit ArecontCam(const std::map<std::string, std::string>& cap) : rig(cap), cam(rig.dev)
    {
        cam.Load(ArecontRig::Fixture("arecont/multisensor.txt"));
    }
    ArecontRig rig;
    owtest::ArecontModel cam;
};

// The session number the driver appends, for the fake clock's time (whole seconds) and this process.
std::string ArecontExpectedSsn(int64_t microseconds)
{
    unsigned int seed = static_cast<unsigned int>(getpid()) * static_cast<unsigned int>(microseconds);
    return std::to_string(rand_r(&seed) % 0xFFFF);
}

STM_PROFILE ArecontH264(int bitrateCtrl, const std::string& quality, const std::string& fps)
{
    STM_PROFILE p = ArecontRig::Profile(3, "2592x1944", fps, quality);
    p.StmType = 1;
    p.RecStm.BitrateCtrl = bitrateCtrl;
    p.RecStm.Cbr = 2048;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    p.MobileStm.Reso = "1296x972";
    p.MobileStm.Fps = "10";
    return p;
}

}  // namespace

TEST(ArecontSensor, SuffixOfSingleAndMultiSensorCameras)
{
    const struct {
        const char* name;
        std::string lenses;
        std::string quirks;
        std::string channel;
        std::string read;
        std::string shot;
    } cases[] = {
        {"single sensor", "1", "", "1", "GET /get?mdmode", "img.jpg"},
        {"four sensors, remapped", "4", "", "1", "GET /get3?mdmode", "image3.jpg"},
        {"four sensors, channel 3", "4", "", "3", "GET /get4?mdmode", "image4.jpg"},
        {"four sensors, original numbers", "4", "ORIGIN_CHANNEL_NO", "1", "GET /get1?mdmode", "image1.jpg"},
        {"channel outside the table", "4", "", "5", "GET /get?mdmode", "image.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArecontRig rig([&](const owtest::RigConn& conn) {
            return std::make_unique<ArecontRig::Api>(conn.host, conn.port, conn.user, conn.password, c.channel,
                                                    DeviceCap(ArecontCap(c.lenses, c.quirks)));
        });
        owtest::ArecontModel cam(rig.dev);
        cam.Load(ArecontRig::Fixture("arecont/multisensor.txt"));
        cam.Set("mdzonesize", "10");
        cam.Set("mdmode", "off");
        cam.Set("motiondetect", "on");
        ASSERT_EQ(0, rig.api.SetMotion(0));
        ASSERT_EQ(3u, rig.Targets().size());
        EXPECT_EQ(c.read, rig.Targets()[0]);
        std::string path;
        int port = 0;
        int kind = 0;
        ASSERT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 0));
        EXPECT_EQ(c.shot, path);
        EXPECT_EQ(rig.dev.Port(), port);
        EXPECT_EQ(1, kind);
    }
}

TEST(ArecontPaths, StreamSettingsInThePath)
{
    const std::string ssn = ArecontExpectedSsn(0);
    const struct {
        const char* name;
        std::string quirks;
        int vdoType;
        int stmType;
        int bitrateCtrl;
        std::string quality;
        std::string fps;
        int ret;
        std::string path;
        int port;  // 0: the HTTP port
    } cases[] = {
        {"h264 by bit rate, fixed port", "FIXED_RTSP_PORT", 3, 1, 2, "3", "15", 0,
         "/h264.sdp3?x0=0&y0=0&x1=2592&y1=1944&res=full&bitrate=2048&fps=15&ssn=" + ssn, 554},
        {"h264 without frame rate, port read", "", 3, 1, 2, "3", "", 0,
         "/h264.sdp3?x0=0&y0=0&x1=2592&y1=1944&res=full&bitrate=2048&&ssn=" + ssn, 8554},
        {"h264 by quality", "FIXED_RTSP_PORT", 3, 1, 1, "5", "15", 0,
         "/h264.sdp3?x0=0&y0=0&x1=2592&y1=1944&res=full&qp=16&fps=15&ssn=" + ssn, 554},
        {"h264 by quality without quality", "FIXED_RTSP_PORT", 3, 1, 1, "", "15", 0,
         "/h264.sdp3?x0=0&y0=0&x1=2592&y1=1944&res=full&fps=15&ssn=" + ssn, 554},
        {"mjpeg over http", "", 1, 2, 1, "3", "10", 0,
         "/mjpeg3?x0=0&y0=0&x1=2592&y1=1944&res=full&quality=12&fps=10&doublescan=0&ssn=" + ssn, 0},
        {"h264 over http", "", 3, 2, 1, "3", "10", 7, "", 0},
        {"mjpeg over rtsp", "", 1, 1, 1, "3", "10", 7, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArecontCam a(ArecontCap("4", c.quirks));
        std::string path;
        int port = 0;
        EXPECT_EQ(7, a.rig.api.GetPathPort(path, port));  // no profile saved yet
        STM_PROFILE p = ArecontH264(c.bitrateCtrl, c.quality, c.fps);
        p.VdoType = c.vdoType;
        p.StmType = c.stmType;
        a.rig.api.SaveStmProfileParams(p);
        a.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        a.rig.dev.ClearRequests();
        ASSERT_EQ(c.ret, a.rig.api.GetPathPort(path, port));
        if (c.ret != 0) {
            EXPECT_TRUE(a.rig.Targets().empty());
            continue;
        }
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port == 0 ? a.rig.dev.Port() : c.port, port);
        const bool blRead = c.vdoType == 3 && c.quirks.empty();
        EXPECT_EQ(blRead ? std::vector<std::string>{"GET /get3?rtspport"} : std::vector<std::string>{},
                  a.rig.Targets());
        EXPECT_TRUE(a.rig.clock.Sleeps().empty());
    }
    // The mobile stream's first resolution is the half scale; a failed port read is returned.
    ArecontCam a(ArecontCap("1"));
    STM_PROFILE p = ArecontH264(2, "3", "15");
    a.rig.api.SaveStmProfileParams(p);
    a.rig.api.SetVdoStmType(3, 1);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, a.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/h264.sdp?x0=0&y0=0&x1=2592&y1=1944&res=half&bitrate=2048&fps=10&ssn=" + ssn, path);
    a.cam.FailReads(500);
    EXPECT_NE(0, a.rig.api.GetLivePathPort(path, port));
    std::string det;
    ASSERT_EQ(0, a.rig.api.GetDetPathPort(det, port));
    EXPECT_EQ("/get?mdresult", det);
}

TEST(ArecontStream, KeyFrameIntervalFromTheMobileStream)
{
    ArecontCam a(ArecontCap("4"));
    STM_PROFILE p = ArecontH264(2, "3", "15");
    ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /get3?keyframeinterval", "GET /set3?keyframeinterval=10"}),
              a.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000}), a.rig.clock.Sleeps());
    // The profile is saved: the paths answer from it.
    a.rig.api.SetVdoStmType(3, 1);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, a.rig.api.GetPathPort(path, port));
    // Repeated: the camera holds the value, nothing is written.
    a.rig.dev.ClearRequests();
    ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /get3?keyframeinterval"}), a.rig.Targets());
    // A failed read is returned and nothing written.
    a.cam.FailReads(500);
    a.rig.dev.ClearRequests();
    EXPECT_NE(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, a.rig.Targets().size());
}

TEST(ArecontMotion, SwitchesDetectionOnInTheGrid)
{
    ArecontCam a(ArecontCap("4"));
    ASSERT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /get3?mdmode", "GET /set3?mdmode=off", "GET /get3?mdzonesize",
                                        "GET /set3?mdzonesize=10", "GET /get3?motiondetect",
                                        "GET /set3?mdtotalzones=64", "GET /set3?motiondetect=on"}),
              a.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000}), a.rig.clock.Sleeps());
    a.rig.dev.ClearRequests();
    ASSERT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /get3?mdmode", "GET /get3?mdzonesize", "GET /get3?motiondetect"}),
              a.rig.Targets());
}

TEST(ArecontMotion, ParametersScaledToTheCameraRanges)
{
    const struct {
        const char* name;
        std::map<int, std::string> params;
        int ret;
        std::vector<std::string> writes;
    } cases[] = {
        {"top levels", {{1, "99"}, {3, "99"}, {4, "99"}}, 0,
         {"set3?mddetail=255", "set3?mdlevelthreshold=31", "set3?mdsensitivity=64"}},
        {"lower clamp, negative kept as read", {{1, "0"}, {3, "-1"}, {4, "50"}}, 0,
         {"set3?mddetail=128", "set3?mdlevelthreshold=15", "set3?mdsensitivity=1"}},
        {"as the camera holds them", {{1, "50"}, {3, "48"}, {4, "39"}}, 0, {}},
        {"without the object size", {{1, "50"}, {3, "48"}}, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArecontCam a(ArecontCap("4"));
        a.cam.Set("mdsensitivity", "32");
        a.cam.Set("mdlevelthreshold", "15");
        a.cam.Set("mddetail", "100");
        EXPECT_EQ(c.ret, a.rig.api.SetMDParam(c.params));
        EXPECT_EQ(c.writes, a.cam.Writes());
        if (c.ret != 0) {
            EXPECT_TRUE(a.rig.Targets().empty());
        } else {
            EXPECT_EQ(3u + c.writes.size(), a.rig.clock.Sleeps().size());
        }
    }
}

TEST(ArecontCamParam, RotationFrequencyAndDayNight)
{
    ArecontCam a(ArecontCap("1"));
    DevParamProfile prof;
    prof.ParamMask = CAM_PARAM_ROTATION | CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE;
    prof.Rotation = 2;
    prof.ExposureControl = 2;  // 60 Hz, as the camera holds it
    prof.ExposureMode = 2;
    ASSERT_EQ(0, a.rig.api.SetCamParam(prof));
    EXPECT_EQ((std::vector<std::string>{"GET /get?freq", "GET /get?rotate", "GET /set?daynight=night",
                                        "GET /set?rotate=180"}),
              a.rig.Targets());
    // A recorder value outside the tables is refused before anything is sent.
    a.rig.dev.ClearRequests();
    prof.ExposureControl = 7;
    EXPECT_EQ(3, a.rig.api.SetCamParam(prof));
    EXPECT_TRUE(a.rig.Targets().empty());
}

TEST(ArecontConn, TestConnWithEitherAuthentication)
{
    for (int digest = 0; digest < 2; ++digest) {
        ArecontCam a(ArecontCap("4"));
        a.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "pass") : owtest::FakeAuth::Basic("admin", "pass"));
        EXPECT_EQ(0, a.rig.api.TestConn());
        EXPECT_EQ("GET /get?mdmode", a.rig.Targets().back());
    }
    ArecontRig rig([](const owtest::RigConn& conn) {
        return std::make_unique<ArecontRig::Api>(conn.host, conn.port, conn.user, "wrong", conn.channel,
                                                DeviceCap(ArecontCap("1")));
    });
    owtest::ArecontModel cam(rig.dev);
    rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_NE(0, rig.api.TestConn());
}
