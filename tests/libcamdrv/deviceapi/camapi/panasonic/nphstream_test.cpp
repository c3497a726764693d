// The nph drivers' streams: paths per generation, the detection and snapshot paths, and the
// stream settings each generation writes, only what differs.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasonicfw1api.h"
#include "deviceapi/camapi/panasonic/panasonicfw3api.h"
#include "deviceapi/camapi/panasonic/panasonicfw4api.h"
#include "deviceapi/camapi/panasonic/panasonicmpapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using NphStmCap = std::map<std::string, std::string>;

template <typename Api>
struct NphStmRig {
    explicit NphStmRig(const NphStmCap& cap = NphStmCap())
        : api("127.0.0.1", dev.Port(), "admin", "pass", "1", DeviceCap(cap))
    {
    }
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& r : dev.Requests()) {
            out.push_back(r.method + " " + r.target);
        }
        return out;
    }
    owtest::FakeDevice dev;
    owtest::FakeClock clock;
    Api api;
};

template <typename Api>
std::pair<int, std::string> NphStmPath(int vdo, int stm, const std::string& reso, const std::string& fps,
                                       const std::string& quality, int& port, size_t& requests)
{
    NphStmRig<Api> rig;
    rig.dev.On("GET", "/Get").Reply(FakeReply::Ok("RTSPPortNo:8554\n"));
    rig.api.SetVdoStmType(vdo, stm);
    rig.api.DeviceAPI::SetStream(reso, fps, quality);
    std::string path = "untouched";
    port = -1;
    const int ret = rig.api.GetPathPort(path, port);
    requests = rig.dev.Requests().size();
    if (ret == 0 && port != 8554) {
        port = port == rig.dev.Port() ? 80 : port;  // the driver's own port, as 80 in the table
    }
    return {ret, path};
}

TEST(PanaNphStream, PathsPerGeneration)
{
    int port = 0;
    size_t requests = 0;
    auto fw1 = NphStmPath<PanaFw1API>(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "15", "3", port, requests);
    EXPECT_EQ(std::make_pair(0, std::string("/nphMotionJpeg?Resolution=320x240&Quality=Standard")), fw1);
    EXPECT_EQ(80, port);
    auto fw3 = NphStmPath<PanaFw3API>(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "640x480", "15", "4", port, requests);
    EXPECT_EQ(std::make_pair(0, std::string("/nphMotionJpeg?Resolution=640x480&Framerate=15&Quality=Standard")), fw3);
    auto odd = NphStmPath<PanaFw4API>(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "", "6", port, requests);
    EXPECT_EQ(std::make_pair(0, std::string("/nphMotionJpeg?Resolution=320x240&Quality=")), odd);
    auto mpeg4 = NphStmPath<PanaFw3API>(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "", "", "", port, requests);
    EXPECT_EQ(std::make_pair(0, std::string("/nphMpeg4/g726-320x240")), mpeg4);
    EXPECT_EQ(8554, port);
    auto fw1Mpeg4 = NphStmPath<PanaFw1API>(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "", "", "", port, requests);
    EXPECT_EQ(std::make_pair(static_cast<int>(RET_CAMAPI_NO_CAPABILITY), std::string("untouched")), fw1Mpeg4);
    EXPECT_EQ(0u, requests);
    auto fw4H264 = NphStmPath<PanaFw4API>(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "", port, requests);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, fw4H264.first);
    auto mpH264 = NphStmPath<PanaMPAPI>(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "", port, requests);
    EXPECT_EQ(std::make_pair(0, std::string("/MediaInput/h264")), mpH264);
    EXPECT_EQ(8554, port);

    NphStmRig<PanaFw3API> noPort;
    noPort.dev.On("GET", "/Get").Reply(FakeReply::Ok("Other:1\n"));
    noPort.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    noPort.api.DeviceAPI::SetLiveStream("640x480", "", "");
    std::string path;
    port = 5;
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, noPort.api.GetLivePathPort(path, port));
    EXPECT_EQ("/nphMpeg4/g726-640x480", path);
    EXPECT_EQ(5, port);
}

TEST(PanaNphStream, DetectionAndSnapshotPaths)
{
    NphStmRig<PanaMPAPI> rig(NphStmCap{{"api_specific", "SNAPSHOT_LOW_RESO"}});
    std::string path = "untouched";
    int port = 0;
    int method = 0;
    rig.api.SetDetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetDetPathPort(path, port));
    rig.api.SetDetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/cgi-bin/nphContinuousServerPush?Resolution=320x240&Quality=Motion&MDetect=Setting&Framerate=2", path);
    rig.api.SetShotReso("1280x960");
    rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, method, 0));
    EXPECT_EQ("/SnapshotJPEG?Resolution=320x240&Quality=Standard", path);
    EXPECT_EQ(1, method);
    rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, method, 0));
    EXPECT_EQ("/SnapshotJPEG?Resolution=1280x960&Quality=Standard", path);
    EXPECT_TRUE(rig.Targets().empty());
}

const char* const kNphRates =
    "640framerate:15\n320framerate:15\n192framerate:15\n640bitrateL:192\n320bitrateL:64\n192bitrateL:32\n"
    "640bitrateH:1024\n320bitrateH:512\n192bitrateH:256\nFormat:MPEG-4\n";

TEST(PanaNphStream, Fw3EncoderRates)
{
    const std::string read = "GET /Get?Func=VDelivery&Kind=1";
    struct Case {
        const char* name;
        const char* fps;
        const char* quality;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"same rates", "15", "3", {read}},
        {"new frame rate: all nine keys", "10", "",
         {read, "GET /Set?Func=VDelivery&Kind=1&192bitrateH=256&192bitrateL=32&192framerate=10&320bitrateH=512"
                "&320bitrateL=64&320framerate=10&640bitrateH=1024&640bitrateL=192&640framerate=10"}},
        {"a quality outside the levels", "", "6",
         {read, "GET /Set?Func=VDelivery&Kind=1&192bitrateH=&192bitrateL=32&192framerate=15&320bitrateH="
                "&320bitrateL=64&320framerate=15&640bitrateH=&640bitrateL=192&640framerate=15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NphStmRig<PanaFw3API> rig;
        rig.dev.On("GET", "/Get").Reply(FakeReply::Ok(kNphRates));
        rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
        EXPECT_EQ(0, rig.api.SetStream("640x480", c.fps, c.quality));
        EXPECT_EQ(c.targets, rig.Targets());
    }
    NphStmRig<PanaFw3API> http;
    http.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, http.api.SetStream("640x480", "15", "3"));
    EXPECT_TRUE(http.Targets().empty());

    // The privacy mode of this model is released first, with the wait, even when refused.
    NphStmRig<PanaFw3API> privacy(NphStmCap{{"model", "BL-C131"}});
    privacy.dev.On("GET", "/Get").WithQuery("Func", "Powerdown").Reply(FakeReply::Ok("Data:1\n"));
    privacy.dev.On("GET", "/Get").Reply(FakeReply::Ok(kNphRates));
    privacy.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Status(500, ""));
    EXPECT_EQ(0, privacy.api.SetStream("", "15", ""));
    EXPECT_EQ((std::vector<std::string>{"GET /Get?Func=Powerdown&Kind=1", "GET /Set?Func=Powerdown&Kind=1&Data=0",
                                        read}),
              privacy.Targets());
    EXPECT_EQ(std::vector<int64_t>{5000000}, privacy.clock.Sleeps());
}

TEST(PanaNphStream, ProfilesOfFw4AndMp)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_MPEG4;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.Reso = "1280x960";
    p.RecStm.Fps = "15";
    p.RecStm.Quality = "3";
    {
        NphStmRig<PanaFw4API> same(NphStmCap{{"activate_time", "3"}});
        same.dev.On("GET", "/Get").Reply(FakeReply::Ok(kNphRates));
        EXPECT_EQ(0, same.api.SetStmProfile(p));
        EXPECT_EQ(std::vector<std::string>{"GET /Get?Func=VDelivery&Kind=1"}, same.Targets());
    }
    {
        NphStmRig<PanaFw4API> codec(NphStmCap{{"activate_time", "3"}});
        std::string page = std::string(kNphRates);
        page.replace(page.find("MPEG-4"), 6, "MJPEG");
        codec.dev.On("GET", "/Get").Reply(FakeReply::Ok(page));
        codec.dev.OnPrefix("POST", "/Set").Reply(FakeReply::Ok("OK"));
        EXPECT_EQ(0, codec.api.SetStmProfile(p));
        EXPECT_EQ((std::vector<std::string>{
                      "GET /Get?Func=VDelivery&Kind=1",
                      "POST /Set?Func=VDelivery&Kind=1&192bitrateH=256&192bitrateL=32&192framerate=15&320bitrateH=512"
                      "&320bitrateL=64&320framerate=15&640bitrateH=1024&640bitrateL=192&640framerate=15&Format=MPEG-4"
                      "&MaxConH264Mpeg=4&MaxConHttpsH264Mpeg=2&MaxConHttpsMjpeg=3&MaxConMjpeg=5"}),
                  codec.Targets());
        EXPECT_EQ(std::vector<int64_t>{3000000}, codec.clock.Sleeps());
        STM_PROFILE h264 = p;
        h264.VdoType = VDO_TYPE_H264;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, codec.api.SetStmProfile(h264));
    }
    {
        NphStmRig<PanaMPAPI> mp(NphStmCap{{"activate_time", "2"}});
        mp.dev.On("GET", "/Get").Reply(FakeReply::Ok("Format:MPEG-4\nMaxResolution:640x480\n640H264framerate:15\n"
                                                      "640H264bitrateL:512\n640H264bitrateH:512\n"));
        mp.dev.OnPrefix("POST", "/Set").Reply(FakeReply::Ok("OK"));
        STM_PROFILE h264;
        h264.VdoType = VDO_TYPE_H264;
        h264.StmType = STM_TYPE_RTSP;
        h264.RecStm.Reso = "640x480";
        h264.RecStm.Fps = "15";
        h264.RecStm.Quality = "2";
        EXPECT_EQ(0, mp.api.SetStmProfile(h264));
        EXPECT_EQ((std::vector<std::string>{"GET /Get?Func=VDelivery&Kind=1",
                                            "POST /Set?Func=VDelivery&Kind=1&Format=H.264", "GET /Get?Func=VDelivery&Kind=1",
                                            "POST /Set?Func=VDelivery&Kind=1&640H264bitrateH=768"}),
                  mp.Targets());
        EXPECT_EQ(std::vector<int64_t>{2000000}, mp.clock.Sleeps());
    }
}

}  // namespace
