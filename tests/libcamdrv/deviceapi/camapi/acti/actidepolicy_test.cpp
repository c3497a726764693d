// The DE driver's stream resolution and frame-rate policies on the ACTi camera model, with the
// stream capabilities of a capability file.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeProfile;
using actidetest::DeRig;

namespace {

std::string DeCapFile(const std::string& quirks)
{
    return "{BasicSettings}\n\tapi = actide\n\tvendor = ACTi\n\tmodel = E33\n\th264 = rtsp\n\tmjpeg = rtsp\n"
           "\tactivate_time = 7\n\tapi_specific = " + quirks + "\n"
           "{stream_1}\n"
           "\tresolutions_h264 = N640x480,N1280x720,N2048x1536,N2592x1944\n"
           "\tresolutions_mjpeg = N640x480,N1280x720\n"
           "\tdefault_resolution_h264 = N1280x720\n"
           "\tfps_h264_N640x480 = 5,10,15,30\n"
           "\tfps_h264_N1280x720 = 10,15,20,30\n"
           "\tfps_h264_N2048x1536 = 10,15,20\n"
           "\tfps_h264_N2592x1944 = 6,7\n"
           "{stream_2}\n"
           "\tresolutions_h264 = N320x240,N640x480,N1280x720\n"
           "\tresolutions_mjpeg = N320x240,N640x360\n";
}

std::vector<std::string> DePolicyWrites(const DeRig& r)
{
    std::vector<std::string> out;
    for (const auto& w : r.cam.Writes()) {
        out.push_back(std::to_string(w.channel) + ":" + w.key + "=" + w.value);
    }
    return out;
}

}  // namespace

TEST(ActiDePolicy, StreamOneResolutions)
{
    struct Case {
        std::string name;
        std::string quirks;
        std::string camera;  // stream 1's resolution
        std::function<int(actidetest::Rig::Api&, STM_PROFILE&)> run;
        int ret;
        std::vector<std::string> writes;
    };
    const std::vector<std::string> none;
    const auto byFps = [](int fps) {
        return [fps](actidetest::Rig::Api& a, STM_PROFILE&) { return a.SetStm1ResoByStm2Fps(fps); };
    };
    const auto specific = [](int stm, const std::string& sel) {
        return [stm, sel](actidetest::Rig::Api& a, STM_PROFILE& p) { return a.SetStmSpecificReso(p, stm, sel); };
    };
    const Case cases[] = {
        {"dropped from the largest", "FORCE_DROP_STM1_RESO", "N2592x1944", byFps(25), 0, {"1:VIDEO_RESOLUTION=N640x480"}},
        {"not dropped from another", "FORCE_DROP_STM1_RESO", "N2048x1536", byFps(6), 0, none},
        {"six frames", "", "N640x480", byFps(6), 0, {"1:VIDEO_RESOLUTION=N2048x1536"}},
        {"seven frames", "", "N640x480", byFps(7), 0, {"1:VIDEO_RESOLUTION=N2048x1536"}},
        {"other frame rates", "", "N2048x1536", byFps(8), 0, {"1:VIDEO_RESOLUTION=N640x480"}},
        {"no frame rate", "", "N2048x1536", byFps(0), 0, {"1:VIDEO_RESOLUTION=N640x480"}},
        {"already", "", "N640x480", byFps(25), 0, none},
        {"minimum", "", "N1920x1080", specific(1, "MIN"), 0, {"1:VIDEO_RESOLUTION=N640x480"}},
        {"maximum", "", "N1920x1080", specific(1, "MAX"), 0, {"1:VIDEO_RESOLUTION=N2592x1944"}},
        {"a given text, listed or not", "", "N1920x1080", specific(1, "N999x9"), 0, {"1:VIDEO_RESOLUTION=N999x9"}},
        {"stream 2 minimum", "", "N1920x1080", specific(2, "MIN"), 0, {"2:VIDEO_RESOLUTION=N320x240"}},
        {"default of H.264", "", "N1920x1080",
         [](actidetest::Rig::Api& a, STM_PROFILE& p) { return a.SetStmSpecificReso(p, 1, "N1280x720"); }, 0,
         {"1:VIDEO_RESOLUTION=N1280x720"}},
        {"stream 2's largest of the saved video type", "", "N1920x1080",
         [](actidetest::Rig::Api& a, STM_PROFILE& p) { return a.SetStm1ResoByStm2MaxReso(p); }, 0,
         {"1:VIDEO_RESOLUTION=N640x360"}},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json");
        r.LoadCap(DeCapFile(c.quirks));
        r.cam.SetValue("encoder", "VIDEO_RESOLUTION", c.camera);
        r.cam.SetValue("encoder", "VIDEO_RESOLUTION", "N1280x720", 2);
        // The saved video type (MJPEG) chooses the lists of MIN, MAX and stream 2's largest.
        r.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
        STM_PROFILE p = DeProfile(VDO_TYPE_H264, 1, 2, 2);
        if (c.name == "minimum" || c.name == "maximum") {
            r.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
        }
        EXPECT_EQ(c.ret, c.run(r.rig.api, p)) << c.name;
        EXPECT_EQ(c.writes, DePolicyWrites(r)) << c.name;
        EXPECT_TRUE(r.WaitSeconds().empty()) << c.name;
    }
}

TEST(ActiDePolicy, FrameRatesAndOtherStreams)
{
    DeRig m("decam.json");
    m.LoadCap(DeCapFile(""));
    STM_PROFILE p = DeProfile(VDO_TYPE_H264, 2, 3, 3);
    m.cam.SetValue("encoder", "VIDEO_FPS_NUM", "10", 2);
    EXPECT_EQ(0, m.rig.api.SetStmMinFps(p, 2, 15));
    EXPECT_EQ(std::vector<std::string>{"2:VIDEO_FPS_NUM=15"}, DePolicyWrites(m));
    EXPECT_EQ(std::vector<int64_t>{7}, m.WaitSeconds());
    EXPECT_EQ(0, m.rig.api.SetStmMinFps(p, 2, 15));
    EXPECT_EQ(1u, DePolicyWrites(m).size());

    struct Case {
        std::string name;
        int rec, live, mobile;
        std::string fps2, fps3, reso3;
        bool byStm3;  // SetStm1ResoByStm3Reso, else SetStm1ResoByOtherStmFps
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"stream 3 unused", 1, 2, 2, "15", "15", "N2048x1536", true, 0, {}},
        {"stream 3's resolution", 1, 2, 3, "15", "15", "N2048x1536", true, 0, {"1:VIDEO_RESOLUTION=N2048x1536"}},
        {"stream 3's resolution unlisted", 1, 2, 3, "15", "15", "N800x600", true, 0, {}},
        {"first resolution with both rates", 2, 3, 3, "10", "15", "", false, 0, {"1:VIDEO_RESOLUTION=N640x480"}},
        {"later resolution", 2, 3, 3, "20", "10", "", false, 0, {"1:VIDEO_RESOLUTION=N1280x720"}},
        {"all on stream 3: both rates from it", 3, 3, 3, "6", "6", "", false, 0, {"1:VIDEO_RESOLUTION=N2592x1944"}},
        {"none fits", 2, 3, 3, "6", "30", "", false, RET_CAMAPI_KEY_NOT_FOUND, {}},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json");
        r.LoadCap(DeCapFile(""));
        STM_PROFILE q = DeProfile(VDO_TYPE_H264, c.rec, c.live, c.mobile);
        q.LiveStm.Fps = c.fps2;
        q.MobileStm.Fps = c.fps3;
        q.MobileStm.Reso = c.reso3;
        if (c.rec == 3) {
            q.RecStm.Fps = c.fps3;
            q.MobileStm.Fps = c.fps3;
        }
        const int ret = c.byStm3 ? r.rig.api.SetStm1ResoByStm3Reso(q) : r.rig.api.SetStm1ResoByOtherStmFps(q);
        EXPECT_EQ(c.ret, ret) << c.name;
        EXPECT_EQ(c.writes, DePolicyWrites(r)) << c.name;
        if (c.name == "stream 3 unused") {
            EXPECT_TRUE(r.Targets().empty());
        }
    }
}

TEST(ActiDePolicy, InTheStreamProfile)
{
    // Stream 1 unused: the minimum frame rate of the quirk and the common resolution of
    // streams 2 and 3; none fitting ends the profile unsaved.
    DeRig r("decam.json");
    r.LoadCap(DeCapFile("STM_MIN_FPS:2:15,USE_SAME_FPS_LIST"));
    r.cam.SetValue("encoder", "VIDEO_FPS_NUM", "10", 2);
    STM_PROFILE p = DeProfile(VDO_TYPE_H264, 2, 3, 3);
    p.RecStm.Fps = "6";
    p.LiveStm.Fps = "30";
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, r.rig.api.SetStmProfile(p));
    EXPECT_EQ("15", r.cam.Value("encoder", "VIDEO_FPS_NUM", 2));
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, r.rig.api.GetPathPort(path, port));

    p.RecStm.Fps = "15";
    p.LiveStm.Fps = "15";
    r.cam.ClearWrites();
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_EQ("N640x480", r.cam.Value("encoder", "VIDEO_RESOLUTION", 1));
    EXPECT_EQ(0, r.rig.api.GetPathPort(path, port));
}
