// The i-PRO driver's streams: a stream profile applied through one read and one write of the
// "setdata" page, compared without a write, and the stream paths.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IProStmRig = owtest::DriverRig<PanasonicIProAPI>;
using IProStmCap = std::map<std::string, std::string>;

const char* const kIProStmRead = "GET /cgi-bin/setdata";

// The fixture camera's profile: streams 2, 3 and 4 over RTSP, 2 megapixel 16:9.
STM_PROFILE IProFixtureProfile()
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.Fov = "2 mega [16:9]";
    p.RecStm = {2, "1920x1080", "30", 1, 0, "3", 0, 0};
    p.LiveStm = {3, "1280x720", "15", 1, 0, "3", 0, 0};
    p.MobileStm = {4, "640x360", "7", 1, 0, "1", 0, 0};
    return p;
}

void IProStmServe(IProStmRig& rig, const std::string& page)
{
    rig.dev.On("GET", "/cgi-bin/setdata").WithQueryString("").Reply(FakeReply::Ok(page));
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
}

TEST(PanaIProStream, ProfileWritesOnlyTheChangedKeys)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        int keyFrame;
        std::vector<std::string> targets;
        bool matched = false;  // the comparison leaves out the capture mode and the switch-off
    };
    const Case cases[] = {
        {"the camera's own profile: no write", [](STM_PROFILE&) {}, -1, {kIProStmRead}, true},
        {"new frame rate, streams 4 and 5 unused", [](STM_PROFILE& p) { p.RecStm.Fps = "25"; p.MobileStm.StmNo = 3; },
         -1, {kIProStmRead, "GET /cgi-bin/setdata?H264NRFRAMERATE=25&H264_3=0"}},
        {"CBR and a key-frame interval", [](STM_PROFILE& p) { p.RecStm.BitrateCtrl = 2; p.RecStm.Cbr = 3000; },
         30, {kIProStmRead, "GET /cgi-bin/setdata?H264BWC=3000&H264RINT=30&H264RINT_2=30&H264RINT_3=30"}},
        {"a new capture mode and aspect", [](STM_PROFILE& p) { p.Fov = "3 mega [4:3]"; }, -1,
         {kIProStmRead, "GET /cgi-bin/set_imgmode?img_mode=3m&imgratio=4_3"}, true},
        {"MJPEG: the encoder streams off", [](STM_PROFILE& p) {
             p.VdoType = VDO_TYPE_MJPEG; p.StmType = STM_TYPE_HTTP;
             p.RecStm = {1, "640x360", "15", 1, 0, "3", 0, 0}; p.LiveStm.StmNo = 1; p.MobileStm.StmNo = 1; },
         -1, {kIProStmRead, "GET /cgi-bin/setdata?H264=0&H264_2=0&H264_3=0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProStmRig rig(IProStmCap{{"api_specific", "H264_4STREAM"}});
        IProStmServe(rig, rig.Fixture("panasonic/ipro_h264_4stream_setdata.txt"));
        STM_PROFILE p = IProFixtureProfile();
        c.edit(p);
        rig.api.SetKeyFrameInterval(c.keyFrame);
        bool matched = false;
        EXPECT_EQ(0, rig.api.CheckStmProfile(p, matched));
        EXPECT_EQ(c.matched, matched);
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

// A camera that took the write answers the same the next time: no second write, and the
// comparison finds nothing to change.
TEST(PanaIProStream, RepeatedProfileSendsNoWrite)
{
    IProStmRig rig(IProStmCap{{"api_specific", "H264_4STREAM"}});
    std::string page = rig.Fixture("panasonic/ipro_h264_4stream_setdata.txt");
    rig.dev.On("GET", "/cgi-bin/setdata").Handle([&page](const owtest::FakeRequest& r) {
        if (!r.queryString.empty()) {
            for (const auto& kv : r.queryList) {
                const size_t at = page.find("\n" + kv.first + ",");
                const size_t end = page.find('\n', at + 1);
                page.replace(at + 1, end - at - 1, kv.first + "," + kv.second);
            }
        }
        return FakeReply::Ok(r.queryString.empty() ? page : "");
    });
    STM_PROFILE p = IProFixtureProfile();
    p.RecStm.Fps = "20";
    p.MobileStm.StmNo = 2;
    p.LiveStm.StmNo = 2;
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kIProStmRead, "GET /cgi-bin/setdata?H264NRFRAMERATE=20&H264_2=0&H264_3=0"}),
              rig.Targets());
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ(std::vector<std::string>{kIProStmRead}, rig.Targets());
    bool matched = false;
    EXPECT_EQ(0, rig.api.CheckStmProfile(p, matched));
    EXPECT_TRUE(matched);
}

TEST(PanaIProStream, RefusalsAndFailures)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        int setdataStatus;
        int ret;
        size_t requests;
    };
    const Case cases[] = {
        {"MJPEG live view on stream 2", [](STM_PROFILE& p) {
             p.VdoType = VDO_TYPE_MJPEG; p.StmType = STM_TYPE_HTTP; p.RecStm.StmNo = 1; p.LiveStm.StmNo = 2; },
         200, RET_CAMAPI_NO_CAPABILITY, 0},
        {"MJPEG under CBR: refused before any write", [](STM_PROFILE& p) {
             p.VdoType = VDO_TYPE_MJPEG; p.StmType = STM_TYPE_HTTP; p.Fov = "3 mega";
             p.RecStm = {1, "640x360", "15", 2, 0, "1", 0, 0}; p.LiveStm.StmNo = 1; p.MobileStm.StmNo = 1; },
         200, RET_CAMAPI_NO_CAPABILITY, 0},
        {"H.264 over HTTP", [](STM_PROFILE& p) { p.StmType = STM_TYPE_HTTP; }, 200, RET_CAMAPI_NO_CAPABILITY, 0},
        {"an unknown video type", [](STM_PROFILE& p) { p.VdoType = 9; }, 200, RET_CAMAPI_NO_CAPABILITY, 0},
        {"the read fails", [](STM_PROFILE&) {}, 401, RET_CAMAPI_UNAUTHORIZED, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProStmRig rig(IProStmCap{{"api_specific", "H264_4STREAM"}});
        rig.dev.On("GET", "/cgi-bin/setdata")
            .Reply(c.setdataStatus == 200 ? FakeReply::Ok(rig.Fixture("panasonic/ipro_h264_4stream_setdata.txt"))
                                          : FakeReply::Status(c.setdataStatus, ""));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        STM_PROFILE p = IProFixtureProfile();
        c.edit(p);
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(p));
        EXPECT_EQ(c.requests, rig.dev.Requests().size());
        std::string path = "untouched";
        int port = -1;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));  // nothing saved
        EXPECT_EQ("untouched", path);
    }

    IProStmRig failedWrite(IProStmCap{{"api_specific", "H264_4STREAM"}});
    failedWrite.dev.On("GET", "/cgi-bin/setdata").WithQueryString("")
        .Reply(FakeReply::Ok(failedWrite.Fixture("panasonic/ipro_h264_4stream_setdata.txt")));
    failedWrite.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(500, ""));
    STM_PROFILE p = IProFixtureProfile();
    p.RecStm.Fps = "10";
    EXPECT_NE(0, failedWrite.api.SetStmProfile(p));
    EXPECT_EQ(2u, failedWrite.dev.Requests().size());
}

TEST(PanaIProStream, StreamPaths)
{
    struct Case {
        const char* name;
        const char* channel;
        const char* quirks;
        int vdo;
        int stm;
        int rtspProtocol;
        int rec;
        int live;
        const char* recPath;
        const char* livePath;
        bool rtspPort;
    };
    const Case cases[] = {
        {"H.264 streams 2 and 3", "1", "", VDO_TYPE_H264, STM_TYPE_RTSP, 1, 2, 3, "/MediaInput/h264",
         "/MediaInput/h264/stream_2", true},
        {"RTSP over HTTP", "1", "", VDO_TYPE_H264, STM_TYPE_RTSP, 3, 3, 4, "/Src/MediaInput/h264/stream_2",
         "/Src/MediaInput/h264/stream_3", true},
        {"second key form", "1", "STM_KEY_V2", VDO_TYPE_MPEG4, STM_TYPE_RTSP, 1, 2, 1, "/MediaInput/mpeg4/stream_1",
         "/MediaInput/mpeg4/stream", true},
        {"channel 2", "2", "", VDO_TYPE_H264, STM_TYPE_RTSP, 1, 3, 2, "/MediaInput/h264/stream_1/ch_2",
         "/MediaInput/h264/stream_1/ch_2", true},
        {"H.265", "2", "", VDO_TYPE_H265, STM_TYPE_RTSP, 3, 2, 3, "/Src/MediaInput", "/Src/MediaInput/stream_2", true},
        {"MJPEG", "1", "", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 1, 1, "cgi-bin/mjpeg", "cgi-bin/mjpeg", false},
        {"MJPEG on channel 3", "3", "", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 1, 1, "cgi-bin/mjpeg?ch=3",
         "cgi-bin/mjpeg?ch=3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::FakeDevice dev;
        dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok("CAMTITLE,x\nRTSPPORT,8554\n"));
        PanasonicIProAPI api("127.0.0.1", dev.Port(), "admin", "pass", c.channel,
                             DeviceCap(IProStmCap{{"api_specific", c.quirks}}));
        STM_PROFILE p;
        p.VdoType = c.vdo;
        p.StmType = c.stm;
        p.RtspProtocol = c.rtspProtocol;
        p.RecStm.StmNo = c.rec;
        p.LiveStm.StmNo = c.live;
        api.SaveStmProfileParams(p);
        std::string path;
        int port = 0;
        EXPECT_EQ(0, api.GetPathPort(path, port));
        EXPECT_EQ(c.recPath, path);
        EXPECT_EQ(c.rtspPort ? 8554 : dev.Port(), port);
        EXPECT_EQ(0, api.GetLivePathPort(path, port));
        EXPECT_EQ(c.livePath, path);
    }

    // Default stream numbers: stream 2 without a capability default; the port page failing
    // leaves path and port alone.
    owtest::FakeDevice dev;
    dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(401, ""));
    PanasonicIProAPI api("127.0.0.1", dev.Port(), "admin", "pass", "1", DeviceCap());
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    api.SaveStmProfileParams(p);
    EXPECT_EQ(2, api.GetRecStmNo(0, VDO_TYPE_H264));
    EXPECT_EQ(1, api.GetMobileStmNo(0, VDO_TYPE_MJPEG));
    std::string path = "untouched";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, api.GetMobilePathPort(path, port));
    EXPECT_EQ("untouched", path);
    EXPECT_EQ(-1, port);
}

TEST(PanaIProStream, ValueTables)
{
    IProStmRig rig;
    EXPECT_EQ("8192", rig.api.GetBitRateByReso("1280x720", "5"));
    EXPECT_EQ("64", rig.api.GetBitRateByReso("640x480", "1"));
    EXPECT_EQ("4096", rig.api.GetBitRateByReso("704", "4"));
    EXPECT_EQ("", rig.api.GetBitRateByReso("704", "6"));
    EXPECT_EQ("7.5", rig.api.GetCamFpsText("7"));
    EXPECT_EQ("6", rig.api.GetCamFpsText("6"));
    IProStmRig floatFps(IProStmCap{{"api_specific", "FLOAT_FPS,MAX_BITRATE_3072"}});
    EXPECT_EQ("6.25", floatFps.api.GetCamFpsText("6"));
    EXPECT_EQ("3072", floatFps.api.GetBitRateByReso("1920x1080", "5"));
    EXPECT_EQ("0", PanasonicIProAPI::GetQualityText("5"));
    EXPECT_EQ("", PanasonicIProAPI::GetQualityText("0"));
    EXPECT_EQ("fine", PanasonicIProAPI::GetMpeg4QualityText("5"));
    EXPECT_EQ("_4", PanasonicIProAPI::GetStmKeySuffix(5));
    EXPECT_EQ("", PanasonicIProAPI::GetStmKeySuffix(2));
}

}  // namespace
