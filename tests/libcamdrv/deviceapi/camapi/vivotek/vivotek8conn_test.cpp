// The generation-8 driver's names, stream numbers, connection test, model and locations.
#include <gtest/gtest.h>

#include <algorithm>

#include "deviceapi/stmprofile.h"
#include "vivotek8rig.h"

namespace {

using owtest::Vivo8Cam;
using owtest::Vivo8Options;

Vivo8Options Vivo8On(const std::string& channel, const std::map<std::string, std::string>& cap = {})
{
    Vivo8Options o;
    o.channel = channel;
    o.cap = cap;
    return o;
}

TEST(Vivotek8Names, ChannelIndexPrefixesAndVcaPath)
{
    struct Case {
        std::string channel;
        std::string base;
        int stmNo;
        bool withChannel;
        std::string name;
    };
    const Case cases[] = {
        {"1", "videoin", 0, true, "videoin_c0"},
        {"1", "videoin", 2, true, "videoin_c0_s1"},
        {"1", "network_rtsp", 1, false, "network_rtsp_s0"},
        {"3", "videoin", 1, true, "videoin_c2_s0"},
        {"Original View", "videoin", -1, true, "videoin_c0"},
        {"0", "x", 4, true, "x_c0_s3"},
    };
    for (const Case& c : cases) {
        Vivo8Cam v(Vivo8On(c.channel));
        EXPECT_EQ(c.name, v.api->GetParamPrefix(c.base, c.stmNo, c.withChannel)) << c.channel << c.stmNo;
    }
    Vivo8Cam second(Vivo8On("2"));
    EXPECT_EQ("1", second.api->GetChannelIdx());
    EXPECT_EQ("/VCA/Config", second.api->GetVcaConfigPath());
    second.api->Cap() = DeviceCap(std::map<std::string, std::string>{{"multilens", "2"}});
    EXPECT_EQ("/VCA/c1/Config", second.api->GetVcaConfigPath());
    std::string target = "ab";
    EXPECT_FALSE(Vivotek8API::UpdateIfDiff(target, "ab"));
    EXPECT_TRUE(Vivotek8API::UpdateIfDiff(target, "abc"));
    EXPECT_EQ("abc", target);
}

TEST(Vivotek8Names, StreamNumbersQuirksWinThenWantedThenDefault)
{
    struct Case {
        std::map<std::string, std::string> cap;
        int wanted;
        int rec;
        int live;
    };
    const Case cases[] = {
        {{}, 0, 1, 2},
        {{}, 3, 3, 3},
        {{{"api_specific", "REC_FROM_STM2,LIVE_FROM_STM3"}}, 1, 2, 3},
        {{{"api_specific", "REC_FROM_STM3"}}, 1, 3, 1},
        {{{"api_specific", "LIVE_FROM_STM4"}}, 0, 1, 4},
        {{{"default_rec_stream_h264", "2"}, {"default_live_stream_h264", "3"}}, 0, 2, 3},
    };
    Vivo8Cam v;
    for (const Case& c : cases) {
        v.api->Cap() = DeviceCap(c.cap);
        EXPECT_EQ(c.rec, v.api->GetRecStmNo(VDO_TYPE_H264, c.wanted)) << c.wanted;
        EXPECT_EQ(c.live, v.api->GetLiveStmNo(VDO_TYPE_H264, c.wanted)) << c.wanted;
    }
}

TEST(Vivotek8Paths, StreamPathsByCodecTransportChannelAndStream)
{
    struct Case {
        std::string channel;
        int vdoType;
        int stmType;
        int recNo;
        int liveNo;
        std::map<std::string, std::string> cap;
        int ret;
        std::string recPath;
        int recPort;  // -2: the HTTP port
        std::string livePath;
        std::vector<std::string> reads;
    };
    const Case cases[] = {
        {"1", VDO_TYPE_H264, STM_TYPE_RTSP, 2, 0, {}, 0, "/live1s2.sdp", 554, "/live1s2.sdp",
         {"network_rtsp_s1_accessname", "network_rtsp_port", "network_rtsp_s1_accessname", "network_rtsp_port",
          "network_rtsp_s1_accessname", "network_rtsp_port"}},
        {"1", VDO_TYPE_H265, STM_TYPE_RTSP, 0, 0, {}, 0, "/live1s1.sdp", 554, "/live1s2.sdp",
         {"network_rtsp_s0_accessname", "network_rtsp_port", "network_rtsp_s1_accessname", "network_rtsp_port",
          "network_rtsp_s1_accessname", "network_rtsp_port"}},
        {"2", VDO_TYPE_MPEG4, STM_TYPE_RTSP, 1, 1, {}, 0, "/live2s1.sdp", 554, "/live2s1.sdp",
         {"network_rtsp_c1_s0_accessname", "network_rtsp_port", "network_rtsp_c1_s0_accessname",
          "network_rtsp_port", "network_rtsp_c1_s0_accessname", "network_rtsp_port"}},
        {"1", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 1, {{"api_specific", "LIVE_FROM_STM3"}}, 0, "/video.mjpg", -2,
         "/video3.mjpg", {"network_http_s0_accessname", "network_http_s2_accessname", "network_http_s2_accessname"}},
        {"1", VDO_TYPE_H264, STM_TYPE_HTTP, 1, 1, {}, 7, "?", -1, "?", {}},
        {"1", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 1, 1, {}, 7, "?", -1, "?", {}},
        {"1", 7, STM_TYPE_RTSP, 1, 1, {}, 7, "?", -1, "?", {}},
    };
    for (const Case& c : cases) {
        Vivo8Cam v(Vivo8On(c.channel, c.cap));
        STM_PROFILE profile;
        profile.VdoType = c.vdoType;
        profile.RecStm.StmNo = c.recNo;
        profile.LiveStm.StmNo = c.liveNo;
        profile.MobileStm.StmNo = c.liveNo;
        v.api->SaveStmProfileParams(profile);
        v.api->SetVdoStmType(c.vdoType, c.stmType);
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(c.ret, v.api->GetPathPort(path, port)) << c.recPath;
        EXPECT_EQ(c.recPath, path);
        EXPECT_EQ(c.recPort == -2 ? v.dev.Port() : c.recPort, port);
        std::string live = "?";
        std::string mobile = "?";
        EXPECT_EQ(c.ret, v.api->GetLivePathPort(live, port));
        EXPECT_EQ(c.ret, v.api->GetMobilePathPort(mobile, port));
        EXPECT_EQ(c.livePath, live);
        EXPECT_EQ(c.livePath, mobile);
        EXPECT_EQ(c.reads, v.DriverReads()) << c.recPath;
    }
}

TEST(Vivotek8Paths, FailedReadsReturnTheirCodeThePathSetFirst)
{
    Vivo8Cam v;
    v.cam.Remove("network_rtsp_port");
    v.api->SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    std::string path;
    int port = 9;
    // A reply without the name is no value: the read fails rather than answering "/".
    EXPECT_EQ(8, v.api->GetStmPathPort(path, port, 1));
    EXPECT_EQ("/live1s1.sdp", path);
    EXPECT_EQ(9, port);
    v.cam.Remove("network_rtsp_s1_accessname");
    path = "?";
    EXPECT_EQ(8, v.api->GetStmPathPort(path, port, 2));
    EXPECT_EQ("?", path);
    v.dev.Stop();
    EXPECT_EQ(4, v.api->GetStmPathPort(path, port, 1));
    EXPECT_EQ("?", path);
}

TEST(Vivotek8Paths, SnapshotPathAndDewarpedViews)
{
    struct Case {
        std::string channel;
        std::string dewarp;
        std::string reso;
        int ret;
        std::string path;
    };
    const Case cases[] = {
        {"1", "", "", 0, "/cgi-bin/viewer/video.jpg?channel=0"},
        {"2", "", "1280x720", 0, "/cgi-bin/viewer/video.jpg?channel=1&resolution=1280x720"},
        {"Original View", "fov", "1280x720", 0, "/cgi-bin/viewer/video.jpg?channel=0&resolution=1280x720"},
        {"Panorama", "fov", "1280x720", 7, "?"},
        {"Panorama", "fov", "", 0, "/cgi-bin/viewer/video.jpg?channel=0"},
    };
    for (const Case& c : cases) {
        Vivo8Cam v(Vivo8On(c.channel, {{"native_dewarp_support", c.dewarp}}));
        v.api->SetShotReso(c.reso);
        std::string path = "?";
        int port = -1;
        int kind = -1;
        EXPECT_EQ(c.ret, v.api->GetShotPathPort(path, port, kind, 0)) << c.channel;
        EXPECT_EQ(c.path, path);
        if (c.ret == 0) {
            EXPECT_EQ(v.dev.Port(), port);
            EXPECT_EQ(1, kind);
        }
        EXPECT_TRUE(v.dev.Requests().empty());
    }
}

TEST(Vivotek8Conn, TestConnModelUserAgentAndStoredSettings)
{
    Vivo8Cam v;
    EXPECT_EQ(0, v.api->TestConn());
    std::string model;
    EXPECT_EQ(8, v.api->GetModel(model));  // not in the test catalogs
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/getparam.cgi?system_hostname",
                                        "GET /cgi-bin/admin/getparam.cgi?system_info_modelname"}),
              v.Targets());
    EXPECT_EQ("DIZAzIdodiv", v.api->GetUsrAgent());
    EXPECT_EQ(0, v.api->SetCodecOptimizationText("high"));
    EXPECT_EQ(0, v.api->SetKeyFrameInterval(60));
    EXPECT_EQ(0, v.api->SetDynamicGop(true));
    EXPECT_EQ(0, v.api->SetDynamicFps(true));
    EXPECT_EQ(2u, v.dev.Requests().size());

    owtest::FakeDevice refusing;
    refusing.SetFallback(owtest::FakeReply::Status(401, ""));
    owtest::Vivo8Driver denied(refusing.Host(), refusing.Port(), "admin", "wrong", "1", DeviceCap(), false);
    EXPECT_EQ(5, denied.TestConn());
    model = "x";
    EXPECT_EQ(5, denied.GetModel(model));
    EXPECT_EQ("x", model);
}

TEST(Vivotek8Conn, HttpVersionFromTheHostnameProbe)
{
    Vivo8Cam v;
    EXPECT_EQ(0, v.api->GetHttpVersion());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/getparam.cgi?system_hostname"}), v.Targets());
    v.dev.Stop();
    EXPECT_EQ(2, v.api->GetHttpVersion());
}

TEST(Vivotek8Conn, EventWebSocketFromTheAnalyticsConfiguration)
{
    struct Case {
        bool blHttps;
        std::string channel;
        std::string lenses;
        std::string reply;
        std::string page;
        std::string path;
        int port;  // -2: the HTTP port
        std::string protocol;
    };
    const Case cases[] = {
        {false, "1", "1", R"({"AuthWSPort":8080,"ProtocolName":"vca-proto"})", "/VCA/Config/AE/WebSocket",
         "/ws/vca?data=event,meta", 8080, "vca-proto"},
        {false, "2", "2", R"({"AuthWSPort":"8080","AuthWSSPort":443})", "/VCA/c1/Config/AE/WebSocket",
         "/ws/vca/c1?data=event,meta", -2, "tracker-protocol"},
        {true, "1", "1", R"({"AuthWSPort":8080,"AuthWSSPort":8443,"ProtocolName":5})", "/VCA/Config/AE/WebSocket",
         "/ws/vca?data=event,meta", 8443, "tracker-protocol"},
    };
    for (const Case& c : cases) {
        Vivo8Options o = Vivo8On(c.channel, {{"multilens", c.lenses}});
        o.tls = c.blHttps;
        Vivo8Cam v(o);
        v.dev.On("GET", c.page).Reply(owtest::FakeReply::Ok(c.reply, "application/json"));
        std::string path = "?";
        int port = -1;
        std::string protocol = "?";
        EXPECT_EQ(0, v.api->GetDetPathPortProtocol(path, port, protocol)) << c.page;
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port == -2 ? v.dev.Port() : c.port, port);
        EXPECT_EQ(c.protocol, protocol);
        EXPECT_EQ((std::vector<std::string>{"GET " + c.page}), v.Targets());
    }
    Vivo8Cam failing;
    std::string path = "?";
    int port = -1;
    std::string protocol = "?";
    EXPECT_EQ(6, failing.api->GetDetPathPortProtocol(path, port, protocol));
    EXPECT_EQ("?", path);
    EXPECT_EQ(-1, port);
    EXPECT_EQ("?", protocol);
}

}  // namespace
