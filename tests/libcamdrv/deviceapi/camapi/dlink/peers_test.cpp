// The D-Link drivers against real peers on loopback: the factory's rows build every class and
// its paths answer from the saved profile; the connection test and the model over Digest on
// lighttpd; the RTSP paths played on the RTSP server and the HTTP MJPEG paths on the model's
// stream, both opened by ffprobe.
#include <json/json.h>

#include <set>

#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/factory/driverregistry.h"
#include "dlinkmodel.h"
#include "dlinktest.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "rtsppeer.h"

namespace {

const char kDLinkRightPassword[] = "Right-pass-1";
const char kDLinkWrongPassword[] = "Wrong-pass-2";

struct DLinkClassRow {
    const char* api;
    const char* fixture;
    int vdo;
    int stm;
    const char* capFlags;
    const char* recPath;
    const char* livePath;
};

// The model names the RTSP server's port; profile 1 and 2 are the RTSP server's mounts.
const DLinkClassRow kDLinkClasses[] = {
    {"dlinknipcav4", "nipca4-fisheye.pages", VDO_TYPE_H264, STM_TYPE_RTSP, "", "/live1.sdp", "/live2.sdp"},
    {"dlinknipcav2", "nipca2-ptzdome.pages", VDO_TYPE_H264, STM_TYPE_RTSP, "", "/live1.sdp", "/live2.sdp"},
    {"dlinknipca", "nipca1.pages", VDO_TYPE_H264, STM_TYPE_RTSP, "", "/play1.sdp", "/play1.sdp"},
    {"dlinkdcsv9v2", "dcsv9v2.pages", VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "/mjpeg.cgi", "/mjpeg.cgi"},
    {"dlinkdcsv9", "dcsv9.pages", VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "/mjpeg.cgi", "/mjpeg.cgi"},
    {"dlinknipcav2", "nipca2-ptzdome.pages", VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "/video/mjpg.cgi?profileid=1",
     "/video/mjpg.cgi?profileid=2"},
};

std::unique_ptr<DeviceAPI> DLinkFromFactory(const std::string& api, int port, const std::string& password,
                                            const std::string& flags)
{
    const DriverMaker make = BuiltinApiNameRegistry().Find(api);
    EXPECT_NE(nullptr, make) << api;
    if (make == nullptr) {
        return nullptr;
    }
    DeviceCap cap({{"api", api}, {"api_specific", flags}, {"multi_streams", "0"}});
    DriverArgs args;
    args.host = "127.0.0.1";
    args.port = port;
    args.user = "admin";
    args.password = password;
    args.channel = "1";
    args.cap = &cap;
    return std::unique_ptr<DeviceAPI>(make(args, BuiltinApiNameRegistry()));
}

STM_PROFILE DLinkRecorderProfile(int vdo, int stm)
{
    STM_PROFILE p;
    p.VdoType = vdo;
    p.StmType = stm;
    p.RecStm.StmNo = 1;
    p.LiveStm.StmNo = 2;
    p.MobileStm.StmNo = 2;
    return p;
}

TEST(DLinkPeers, FactoryPathsOpenBeforeAnyProfileIsSet)
{
    owtest::RtspPeer rtsp({"/live1.sdp", "/live2.sdp", "/play1.sdp"});
    const bool blRtsp = rtsp.Start();
    std::set<std::string> opened;
    for (const DLinkClassRow& r : kDLinkClasses) {
        SCOPED_TRACE(std::string(r.api) + " " + r.recPath);
        owtest::FakeDevice dev;
        owtest::DLinkModel cam(dev);
        cam.LoadPages(owtest::DriverRig<DeviceAPI>::Fixture(std::string("dlink/") + r.fixture));
        const bool blIsRtsp = r.stm == STM_TYPE_RTSP;
        if (blIsRtsp) {
            if (!blRtsp) {
                continue;
            }
            cam.Set("/config/network.cgi", "rtspport", std::to_string(rtsp.Port()));
        }
        const std::unique_ptr<DeviceAPI> api = DLinkFromFactory(r.api, dev.Port(), "pass", r.capFlags);
        ASSERT_TRUE(api);
        api->SaveStmProfileParams(DLinkRecorderProfile(r.vdo, r.stm));  // as NewDeviceAPIFactory does
        for (const auto& want : {std::make_pair(CAM_PROFILE_REC, r.recPath), std::make_pair(CAM_PROFILE_LIVE, r.livePath)}) {
            std::string path;
            int port = 0;
            ASSERT_EQ(0, api->GetPathPortByProfile(want.first, path, port));
            EXPECT_EQ(want.second, path);
            const int wantPort = blIsRtsp ? rtsp.Port() : dev.Port();
            EXPECT_EQ(wantPort, port);
            const std::string url = std::string(blIsRtsp ? "rtsp" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
            if (opened.insert(url).second) {  // each mount played once (an RTSP probe takes seconds)
                EXPECT_EQ("mjpeg", owtest::FfprobeOpens(url)) << url;
            }
        }
    }
    if (!blRtsp) {
        GTEST_SKIP() << "RTSP paths not played: " << rtsp.Error();
    }
}

TEST(DLinkPeers, ConnectionTestAndModelOverDigest)
{
    owtest::LogCapture logs;
    owtest::LighttpdPeer http;
    // The camera pages are scripts, so that a form post to them is answered too.
    const std::string page = "printf 'Content-Type: text/plain\\r\\n\\r\\n";
    http.AddFile("config/video.cgi", page + "profileid=1\\r\\ncodec=H264\\r\\n'\n");
    http.AddFile("config/stream_info.cgi", page + "videos=MJPEG,H.264\\r\\n'\n");
    http.AddFile("common/info.cgi", page + "model=DCS-942L\\r\\nbrand=D-Link\\r\\n'\n");
    http.AddFile("image.cgi", page + "VideoResolution=2\\r\\n'\n");
    http.AddUser("admin", kDLinkRightPassword);
    http.Protect("/", "digest");
    http.AddConfig("cgi.assign += ( \".cgi\" => \"/bin/sh\" )");
    http.AddConfig("server.feature-flags += ( \"auth.delay-invalid-creds\" => \"disable\" )");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    for (const char* api : {"dlinknipcav4", "dlinknipcav2", "dlinknipca", "dlinkdcsv9v2", "dlinkdcsv9"}) {
        SCOPED_TRACE(api);
        const auto right = DLinkFromFactory(api, http.Port(), kDLinkRightPassword, "");
        ASSERT_TRUE(right);
        EXPECT_EQ(0, right->TestConn());
        std::string model;
        EXPECT_EQ(0, right->GetModel(model));
        EXPECT_EQ("DCS-942L", model);
        const auto wrong = DLinkFromFactory(api, http.Port(), kDLinkWrongPassword, "");
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, wrong->TestConn());
    }
    EXPECT_FALSE(logs.Contains(kDLinkRightPassword));
    EXPECT_FALSE(logs.Contains(kDLinkWrongPassword));
}

}  // namespace
