// The factory's Truen driver: its path operations answer from the profile saved right after
// construction, and the RTSP paths it gives open on a real RTSP server.
#include <gtest/gtest.h>

#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/factory/driverregistry.h"
#include "rtsppeer.h"
#include "truenrig.h"

TEST(TruenPeers, FactoryDriverPathsOpen)
{
    owtest::RtspPeer rtsp({"/video1+audio1", "/video1s1+audio1"});
    if (!rtsp.Start()) {
        GTEST_SKIP() << rtsp.Error();
    }
    owtest::FakeDevice dev;
    owtest::TruenModel cam(dev);
    cam.Load(truentest::Rig::Fixture("truen/nxp_4stream.txt"));
    cam.Set("NET_RTSPPORT", std::to_string(rtsp.Port()));
    const DriverMaker make = BuiltinApiNameRegistry().Find("truen");
    ASSERT_NE(nullptr, make);
    std::map<std::string, std::string> section = truentest::NxpCap();
    section["api"] = "truen";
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
    STM_PROFILE p = truentest::TwoStreams();
    api->SaveStmProfileParams(p);  // as the factory does right after construction
    api->SetVdoStmType(3, 1);
    for (const auto& want : {std::make_pair(CAM_PROFILE_REC, "/video1+audio1"),
                             std::make_pair(CAM_PROFILE_LIVE, "/video1s1+audio1")}) {
        std::string path;
        int port = 0;
        ASSERT_EQ(0, api->GetPathPortByProfile(want.first, path, port));
        EXPECT_EQ(want.second, path);
        EXPECT_EQ(rtsp.Port(), port);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path)) << path;
    }
}
