// The factory's Arecont plain parameter driver: its path operations answer from the profile
// saved right after construction, and the RTSP path it gives opens on a real RTSP server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "arecontmodel.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/factory/driverregistry.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "fixturefile.h"
#include "rtsppeer.h"

TEST(ArecontPeers, FactoryDriverPathOpens)
{
    owtest::FakeClock clock;
    unsigned int seed = 0;  // the fake clock's time has no microseconds
    const std::string path = "/h264.sdp3?x0=0&y0=0&x1=2592&y1=1944&res=full&bitrate=2048&fps=15&ssn=" +
                             std::to_string(rand_r(&seed) % 0xFFFF);
    owtest::RtspPeer rtsp({path});
    if (!rtsp.Start()) {
        GTEST_SKIP() << rtsp.Error();
    }
    owtest::FakeDevice dev;
    owtest::ArecontModel cam(dev);
    cam.Load(owtest::ReadFixture("arecont/multisensor.txt"));
    cam.Set("rtspport", std::to_string(rtsp.Port()));
    const DriverMaker make = BuiltinApiNameRegistry().Find("arecont");
    ASSERT_NE(nullptr, make);
    const std::map<std::string, std::string> section{
        {"api", "arecont"}, {"multilens", "4"}, {"h264", "rtsp"}, {"resolutions_h264", "1296x972,2592x1944"}};
    DeviceCap cap(section);
    DriverArgs args;
    args.host = "127.0.0.1";
    args.port = dev.Port();
    args.user = "admin";
    args.password = "pass";
    args.channel = "1";
    args.cap = &cap;
    const std::unique_ptr<DeviceAPI> api(make(args, BuiltinApiNameRegistry()));
    ASSERT_TRUE(api);
    STM_PROFILE p;
    p.VdoType = 3;
    p.StmType = 1;
    p.RecStm.Reso = "2592x1944";
    p.RecStm.Fps = "15";
    p.RecStm.BitrateCtrl = 2;
    p.RecStm.Cbr = 2048;
    api->SaveStmProfileParams(p);  // as the factory does right after construction
    api->SetVdoStmType(3, 1);
    std::string got;
    int port = 0;
    ASSERT_EQ(0, api->GetPathPortByProfile(CAM_PROFILE_REC, got, port));
    EXPECT_EQ(path, got);
    EXPECT_EQ(rtsp.Port(), port);
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + got));
}
