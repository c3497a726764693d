// The second-generation i-PRO driver's streams: image mode and stream settings written once
// with only what differs, unused streams off, smart coding and the stream paths.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IPro2StmRig = owtest::DriverRig<PanasonicIPro2API>;
using IPro2StmCap = std::map<std::string, std::string>;

const char* const kIPro2StmRead = "GET /cgi-bin/setdata";

// The fixture camera's own profile: H.264 stream 1, 1920x1080 at 30 fps, CBR 6144.
STM_PROFILE IPro2FixtureProfile()
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.Fov = "2 mega [16:9] 30fps";
    p.RecStm = {1, "1920x1080", "30", 2, 0, "3", 6144, 0};
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    return p;
}

// A camera that keeps what it is told: the keys written take the new values, under the names
// the camera reports them by.
void IPro2StmStatefulCamera(IPro2StmRig& rig, std::string& page)
{
    auto keep = [&page](const owtest::FakeRequest& r) {
        static const std::map<std::string, std::string> kReported = {
            {"img_mode", "IMAGESELECT"}, {"imgratio", "IMAGERATIO"}, {"img_fps", "IMAGEFPS"},
            {"LIVEQUAL1280", "LIVEQUAL"}};
        for (const auto& kv : r.queryList) {
            std::string key = kv.first;
            if (key.rfind("ENCODE_TYPE", 0) == 0) {
                key = "STREAMENCMODE" + key.substr(11);
            }
            if (kReported.count(key) != 0) {
                key = kReported.at(key);
            }
            const size_t at = page.find("\n" + key + ",");
            if (at == std::string::npos) {
                page += key + "," + kv.second + "\n";
                continue;
            }
            const size_t end = page.find('\n', at + 1);
            page.replace(at + 1, end - at - 1, key + "," + kv.second);
        }
        return FakeReply::Ok(r.queryString.empty() ? page : "");
    };
    rig.dev.On("GET", "/cgi-bin/setdata").Handle(keep);
    rig.dev.On("GET", "/cgi-bin/set_imgmode").Handle(keep);
}

TEST(PanaIPro2Stream, ProfileWritesOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"the camera's own profile", [](STM_PROFILE&) {}, {kIPro2StmRead, kIPro2StmRead}},
        {"new rate and a second stream", [](STM_PROFILE& p) {
             p.RecStm.Fps = "7"; p.LiveStm = {2, "640x360", "15", 2, 0, "3", 1024, 0}; p.MobileStm = p.LiveStm; },
         {kIPro2StmRead, kIPro2StmRead,
          "GET /cgi-bin/setdata?ENCODE_TYPE_2=1&H264BWC_2=1024&H264FPRIORITY_2=0&H264NRFRAMERATE=7.5"
          "&H264NRFRAMERATE_2=15&H264RINT_2=1&H264RTSPMODE_2=1&H264_2=1"}},
        {"image ratio and mode", [](STM_PROFILE& p) { p.Fov = "3 mega [4:3] 30fps"; },
         {kIPro2StmRead, "GET /cgi-bin/set_imgmode?img_mode=3m&imgratio=4_3", kIPro2StmRead}},
        {"MJPEG: every encoder stream off", [](STM_PROFILE& p) {
             p.VdoType = VDO_TYPE_MJPEG; p.StmType = STM_TYPE_HTTP;
             p.RecStm = {1, "640x360", "15", 1, 0, "1", 0, 0}; p.LiveStm = p.RecStm; p.MobileStm = p.RecStm; },
         {kIPro2StmRead, kIPro2StmRead, "GET /cgi-bin/setdata?H264=0&LIVEQUAL1280=9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPro2StmRig rig(IPro2StmCap{{"multi_streams", "4"}});
        std::string page = rig.Fixture("panasonic/ipro2_setdata.txt");
        IPro2StmStatefulCamera(rig, page);
        STM_PROFILE p = IPro2FixtureProfile();
        c.edit(p);
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        EXPECT_EQ(c.targets, rig.Targets());
        // The camera keeps what it took: the same profile again writes nothing and matches.
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        EXPECT_EQ((std::vector<std::string>{kIPro2StmRead, kIPro2StmRead}), rig.Targets());
        bool matched = false;
        EXPECT_EQ(0, rig.api.CheckStmProfile(p, matched));
        EXPECT_TRUE(matched);
    }
}

TEST(PanaIPro2Stream, RefusalsAndFailures)
{
    IPro2StmRig limited(IPro2StmCap{{"multi_streams", "4"}, {"api_specific", "LIMITED_STM_FPS"}});
    STM_PROFILE p = IPro2FixtureProfile();
    p.RecStm.Fps = "auto";
    bool matched = true;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, limited.api.SetStmProfile(p));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, limited.api.CheckStmProfile(p, matched));
    EXPECT_FALSE(matched);
    EXPECT_TRUE(limited.Targets().empty());

    IPro2StmRig failed(IPro2StmCap{{"multi_streams", "4"}});
    failed.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(401, ""));
    p = IPro2FixtureProfile();
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, failed.api.SetStmProfile(p));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, failed.api.CheckStmProfile(p, matched));
    EXPECT_TRUE(matched);
    std::string path = "untouched";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, failed.api.GetPathPort(path, port));  // no profile saved
    EXPECT_EQ("untouched", path);
}

TEST(PanaIPro2Stream, SmartCodingAndPaths)
{
    struct Case {
        const char* setdata;
        const char* text;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"SMARTCODING,0\nSTREAMENCMODE,1\nH264FPRIORITY,0\n", "On(Mid)",
         {kIPro2StmRead, "GET /cgi-bin/setdata?H264FPRIORITY=0&SMARTCODING=2&STREAMENCMODE=1"}},
        {"SMARTCODING,0\nSTREAMENCMODE,2\nH264FPRIORITY,0\n", "On(Mid)", {kIPro2StmRead}},
        {"SMARTCODING,1\nSTREAMENCMODE,2\nH264FPRIORITY,4\n", "On(Low)", {kIPro2StmRead}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setdata);
        IPro2StmRig rig;
        rig.dev.On("GET", "/cgi-bin/setdata").WithQueryString("").Reply(FakeReply::Ok(c.setdata));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        STM_PROFILE p = IPro2FixtureProfile();
        rig.api.SaveStmProfileParams(p);
        EXPECT_EQ(0, rig.api.SetCodecOptimizationText(c.text));
        EXPECT_EQ(c.targets, rig.Targets());
    }

    struct PathCase {
        const char* channel;
        const char* quirks;
        int vdo;
        int stm;
        int proto;
        int stmNo;
        const char* path;
        bool rtsp;
    };
    const PathCase paths[] = {
        {"1", "", VDO_TYPE_H264, STM_TYPE_RTSP, 1, 1, "/MediaInput/h264/stream_1", true},
        {"3", "", VDO_TYPE_H264, STM_TYPE_RTSP, 3, 2, "/Src/MediaInput/h264/stream_2/ch_3", true},
        {"1", "H264_RTSP_PATH_V2", VDO_TYPE_H264, STM_TYPE_RTSP, 1, 2, "/Src/MediaInput/stream_2", true},
        {"2", "", VDO_TYPE_H265, STM_TYPE_RTSP, 1, 1, "/Src/MediaInput/stream_1/ch_2", true},
        {"3", "", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 2, "/cgi-bin/mjpeg?ch=3&stream=2", false},
    };
    for (const PathCase& c : paths) {
        SCOPED_TRACE(c.path);
        owtest::FakeDevice dev;
        dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok("RTSPPORT,8554\n"));
        PanasonicIPro2API api("127.0.0.1", dev.Port(), "admin", "pass", c.channel,
                              DeviceCap(IPro2StmCap{{"api_specific", c.quirks}}));
        STM_PROFILE p;
        p.VdoType = c.vdo;
        p.StmType = c.stm;
        p.RtspProtocol = c.proto;
        p.RecStm.StmNo = c.stmNo;
        api.SaveStmProfileParams(p);
        std::string path;
        int port = 0;
        EXPECT_EQ(0, api.GetPathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.rtsp ? 8554 : dev.Port(), port);
    }
}

TEST(PanaIPro2Stream, ValueRules)
{
    STM_PROFILE p;
    EXPECT_EQ("7.5", PanasonicIPro2API::GetRealFpsText("7", p));
    EXPECT_EQ("12", PanasonicIPro2API::GetRealFpsText("12", p));
    p.VideoMode = "25fps";
    EXPECT_EQ("12.5", PanasonicIPro2API::GetRealFpsText("12", p));
    EXPECT_EQ("30", PanasonicIPro2API::GetImgModeFps("25fps 30fps"));
    EXPECT_EQ("", PanasonicIPro2API::GetImgModeFps(""));
    EXPECT_EQ("double_f_4", PanasonicIPro2API::GetFisheyeImgModeText("Fisheye + Quad PTZ"));
    EXPECT_EQ("", PanasonicIPro2API::GetFisheyeImgModeText("fisheye"));
}

}  // namespace
