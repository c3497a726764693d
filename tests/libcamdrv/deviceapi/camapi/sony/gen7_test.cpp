// The generation-7 driver against the Sony camera model: connection test, model, paths and
// the stream profile's read-compare-write with its waits.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen7api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

using Gen7Rig = owtest::DriverRig<SONYAPI_GEN7>;

const char kGen7Camera[] = "GET /command/inquiry.cgi?inq=camera";

struct Gen7Cam {
    Gen7Rig rig;
    owtest::SonyModel cam{rig.dev};
    Gen7Cam()
    {
        cam.Load(rig.Fixture("sony/gen7.params"));
        cam.Range("BitRate1", "64,8000");
        cam.Range("BitRate2", "512,8000");
        cam.Range("JpegQuality1", "1,10");
        cam.Range("JpegQuality3", "1,10");
    }
};

STM_PROFILE Gen7H264(const std::string& quality)
{
    STM_PROFILE p = Gen7Rig::Profile(VDO_TYPE_H264, "1920x1080", "30", quality);
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = 1;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    return p;
}

TEST(SonyGen7Conn, TestConnModelAndSnapshot)
{
    Gen7Cam c;
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("SNC-VB770", model);
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/oneshotimage.jpg", path);
    EXPECT_EQ(c.rig.conn.port, port);
    EXPECT_EQ(1, type);
    EXPECT_EQ((std::vector<std::string>{"GET /command/inquiry.cgi?inq=analytics", "GET /command/inquiry.cgi?inq=system"}),
              [&] {
                  std::vector<std::string> out;
                  for (const owtest::FakeRequest& r : c.rig.dev.Requests()) {
                      if (r.auth == owtest::AuthOutcome::Accepted) {
                          out.push_back(r.method + " " + r.target);
                      }
                  }
                  return out;
              }());
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.TestConn());
    EXPECT_TRUE(c.cam.Updates().empty());
}

TEST(SonyGen7Stream, H264ChangesOnlyTheBitRateAndRepeatsNothing)
{
    Gen7Cam c;
    STM_PROFILE p = Gen7H264("4");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    // Level 4 of 64..8000 on the ladder is 5000; everything else is on the camera already.
    EXPECT_EQ((std::vector<std::string>{kGen7Camera, kGen7Camera,
                                        "GET /command/capability-video?Format=text&Target=BitRate1",
                                        "GET /command/camera.cgi?BitRate1=5000"}),
              c.rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{5000000}, c.rig.clock.Sleeps());
    EXPECT_EQ("5000", c.cam.Param("camera.BitRate1"));
    EXPECT_EQ((std::pair<std::string, int>{"/media/video1", 554}), PathPort(c.rig.api));

    c.rig.dev.ClearRequests();
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kGen7Camera, kGen7Camera,
                                        "GET /command/capability-video?Format=text&Target=BitRate1"}),
              c.rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{5000000}, c.rig.clock.Sleeps());
}

TEST(SonyGen7Stream, ProfilesWriteTheirChangedKeysInNameOrder)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        std::vector<std::string> tail;  // after the WDR and stream inquiries
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"mjpeg cbr under pal",
         [](STM_PROFILE& p) {
             p = Gen7Rig::Profile(VDO_TYPE_MJPEG, "640x480", "2", "5");
             p.StmType = STM_TYPE_HTTP;
             p.TvStandard = 2;
             p.RecStm.BitrateCtrl = 2;
             p.RecStm.Cbr = 3000;
             p.LiveStm = p.MobileStm = p.RecStm;
         },
         {"GET /command/camera.cgi?BitRate1=3000&CBR1=on&FrameRate1=2.1&ImageCodec1=jpeg&ImageSize1=640,480"},
         {20000000, 5000000}},
        {"three streams",
         [](STM_PROFILE& p) {
             p.LiveStm = {2, "1280x720", "12", 1, 0, "2", 0, 0};
             p.MobileStm = {3, "5472x3648", "1", 1, 0, "3", 0, 0};
         },
         {"GET /command/capability-video?Format=text&Target=BitRate1",
          "GET /command/capability-video?Format=text&Target=BitRate2",
          "GET /command/capability-video?Format=text&Target=BitRate3",
          "GET /command/camera.cgi?BitRate1=5000&BitRate3=64&FrameRate2=12.5&FrameRate3=1.3&"
          "ImageCodec3=h264&ImageSize3=5472,3648"},
         {5000000}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen7Cam c;
        STM_PROFILE p = Gen7H264("4");
        tc.edit(p);
        EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
        std::vector<std::string> want;
        if (p.TvStandard != 0) {
            want = {"GET /command/inquiry.cgi?inq=system", kGen7Camera, "GET /command/camera.cgi?VideoStd=pal"};
        }
        want.push_back(kGen7Camera);
        want.push_back(kGen7Camera);
        want.insert(want.end(), tc.tail.begin(), tc.tail.end());
        EXPECT_EQ(want, c.rig.Targets());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen7Stream, FieldOfViewAndWideDynamicRange)
{
    Gen7Cam c;
    c.cam.Set("camera.WideDynamicRangeMode", "on");
    STM_PROFILE p = Gen7H264("4");
    p.Fov = "Evidence shot(3:2)";
    c.cam.Set("camera.BitRate1", "5000");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kGen7Camera, "GET /command/camera.cgi?CameraAspect=3_2&OperationMode=fullsize",
                                        kGen7Camera, "GET /command/camera.cgi?WideDynamicRangeMode=off", kGen7Camera,
                                        "GET /command/capability-video?Format=text&Target=BitRate1"}),
              c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), c.rig.clock.Sleeps());
}

TEST(SonyGen7Stream, ValuesWithoutCameraTextAreRefusedBeforeAnyRequest)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
    };
    const Case cases[] = {
        {"h.265", [](STM_PROFILE& p) { p.VdoType = VDO_TYPE_H265; }},
        {"unknown field of view", [](STM_PROFILE& p) { p.Fov = "Panorama"; }},
        {"quality off the levels", [](STM_PROFILE& p) { p.RecStm.Quality = "9"; }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen7Cam c;
        STM_PROFILE p = Gen7H264("4");
        tc.edit(p);
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.rig.Targets().empty());
    }
}

TEST(SonyGen7Stream, FailuresEndTheProfileUnsaved)
{
    {
        SCOPED_TRACE("a key the camera lacks");
        Gen7Cam c;
        c.cam.Remove("camera.BitRate1");
        STM_PROFILE p = Gen7H264("4");
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.cam.Updates().empty());
        std::string path;
        int port = 0;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));
    }
    {
        SCOPED_TRACE("capability inquiry fails: the lowest bit rate");
        Gen7Rig rig;
        rig.dev.On("GET", "/command/capability-video").Reply(owtest::FakeReply::Status(500));
        owtest::SonyModel cam(rig.dev);
        cam.Load(rig.Fixture("sony/gen7.params"));
        STM_PROFILE p = Gen7H264("3");
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        EXPECT_EQ("64", cam.Param("camera.BitRate1"));
    }
    {
        SCOPED_TRACE("a refused write");
        Gen7Rig rig;
        rig.dev.On("GET", "/command/camera.cgi").Reply(owtest::FakeReply::Status(401));
        owtest::SonyModel cam(rig.dev);
        cam.Load(rig.Fixture("sony/gen7.params"));
        cam.Range("BitRate1", "64,8000");
        STM_PROFILE p = Gen7H264("4");
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(p));
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
}

TEST(SonyGen7Paths, SavedTypesAndThePortInquiry)
{
    Gen7Cam c;
    STM_PROFILE p = Gen7H264("4");
    p.VdoType = VDO_TYPE_MJPEG;
    p.StmType = STM_TYPE_RTSP;
    c.rig.api.SaveStmProfileParams(p);
    std::string path = "keep";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("keep", path);
    p.StmType = STM_TYPE_HTTP;
    p.LiveStm.StmNo = 2;
    c.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/image2", path);
    EXPECT_EQ(c.rig.conn.port, port);
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    c.rig.api.SaveStmProfileParams(p);
    c.cam.Set("camera.RTSPPort", "8554");
    EXPECT_EQ((std::pair<std::string, int>{"/media/video1", 8554}), PathPort(c.rig.api));
    c.cam.Remove("camera.RTSPPort");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.GetMobilePathPort(path, port));
    EXPECT_TRUE(c.cam.Updates().empty());
}

}  // namespace
