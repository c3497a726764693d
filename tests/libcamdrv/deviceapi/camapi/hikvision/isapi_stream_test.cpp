// Stream profiles on the camera model: the exact writes, the documents they leave, the check
// that follows, values refused before any write, failures that are not success, and the
// stream paths of the channel forms.
#include "hikrig.h"

namespace {

using hiktest::HikRig;
using hiktest::Profile;

const char* const k101 = "/ISAPI/Streaming/channels/101";
const char* const k102 = "/ISAPI/Streaming/channels/102";

std::string V(const HikRig& h, const std::string& path, const std::string& key)
{
    return h.cam.Value(path, "StreamingChannel/Video/" + key);
}

TEST(HikStream, ProfileWritesEachStreamOnceThenChecksSameAndRepeatsWithoutWrites)
{
    HikRig h;
    STM_PROFILE p = Profile(1, 2, 2);
    p.LiveStm.Reso = "640x360";
    p.LiveStm.Fps = "15";
    p.LiveStm.Cbr = 9999;  // above the stream's range: clamped to its maximum
    ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /ISAPI/Image/channels/1/CaptureMode", "GET /ISAPI/Streaming/channels/1",
                                        "GET /ISAPI/Streaming/channels/1/capabilities",
                                        "GET /ISAPI/Streaming/channels/1", "PUT /ISAPI/Streaming/channels/1",
                                        "GET /ISAPI/Streaming/channels/2",
                                        "GET /ISAPI/Streaming/channels/2/capabilities",
                                        "GET /ISAPI/Streaming/channels/2", "PUT /ISAPI/Streaming/channels/2"}),
              h.Requests());
    EXPECT_EQ((std::vector<int64_t>{5000000, 5000000}), h.rig.clock.Sleeps());
    const std::vector<std::pair<std::string, std::string>> want101 = {
        {"videoCodecType", "H.264"},  {"videoResolutionWidth", "1920"}, {"videoResolutionHeight", "1080"},
        {"maxFrameRate", "2000"},     {"videoQualityControlType", "CBR"}, {"constantBitRate", "3072"},
        {"keyFrameInterval", "1000"}, {"GovLength", "20"},               {"fixedQuality", "60"},
        {"snapShotImageType", "JPEG"}};
    for (const auto& kv : want101) {
        EXPECT_EQ(kv.second, V(h, k101, kv.first)) << kv.first;
    }
    EXPECT_EQ("640", V(h, k102, "videoResolutionWidth"));
    EXPECT_EQ("1500", V(h, k102, "maxFrameRate"));
    EXPECT_EQ("2048", V(h, k102, "constantBitRate"));
    EXPECT_EQ("554", h.cam.Value(k101, "StreamingChannel/Transport/rtspPortNo"));  // untouched
    bool blSame = false;
    EXPECT_EQ(0, h.rig.api.CheckStmProfile(p, blSame));
    EXPECT_TRUE(blSame);
    const size_t puts = h.cam.Puts().size();
    ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
    EXPECT_EQ(puts, h.cam.Puts().size());
    EXPECT_EQ(2u, h.rig.clock.Sleeps().size());
    // The camera changed behind the recorder's back: the check sees it.
    h.cam.SetValue(k102, "StreamingChannel/Video/maxFrameRate", "2500");
    EXPECT_EQ(0, h.rig.api.CheckStmProfile(p, blSame));
    EXPECT_FALSE(blSame);
}

TEST(HikStream, StreamsSharingANumberAreWrittenOnceInProfileOrder)
{
    struct Row {
        int rec, live, mobile;
        std::vector<std::string> puts;
    } rows[] = {
        {1, 1, 1, {"/ISAPI/Streaming/channels/1"}},
        {2, 1, 1, {"/ISAPI/Streaming/channels/2", "/ISAPI/Streaming/channels/1"}},
        {1, 2, 1, {"/ISAPI/Streaming/channels/1", "/ISAPI/Streaming/channels/2"}},
    };
    for (const Row& r : rows) {
        HikRig h;
        STM_PROFILE p = Profile(r.rec, r.live, r.mobile, "1280x720", "10", 1024);
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.puts, h.cam.Puts()) << r.rec << r.live << r.mobile;
    }
}

TEST(HikStream, RecorderValuesWithoutACameraTextAreRefusedBeforeAnyWrite)
{
    struct Row {
        const char* name;
        void (*change)(STM_PROFILE&);
    } rows[] = {
        {"video type", [](STM_PROFILE& p) { p.VdoType = 5; }},
        {"TV standard", [](STM_PROFILE& p) { p.TvStandard = 3; }},
        {"quality", [](STM_PROFILE& p) { p.LiveStm.BitrateCtrl = 1; p.LiveStm.Quality = "9"; }},
        {"resolution", [](STM_PROFILE& p) { p.MobileStm.Reso = "1080p"; }},
    };
    for (const Row& r : rows) {
        HikRig h;
        STM_PROFILE p = Profile(1, 2, 2);
        r.change(p);
        EXPECT_EQ(3, h.rig.api.SetStmProfile(p)) << r.name;
        EXPECT_TRUE(h.rig.dev.Requests().empty()) << r.name;
    }
}

TEST(HikStream, TvStandardAndSecondWriteAndBitratePassReturnTheirFailures)
{
    {
        // 60 Hz wanted on a 50 Hz camera: one write, then the restart it needs.
        HikRig h("plain.isapi", {{"api", "hikvisionv3"}, {"activate_time", "30"}});
        STM_PROFILE p = Profile(1, 1, 1);
        p.TvStandard = 1;
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ("60hz", h.cam.Value("/ISAPI/Image/channels/1/powerLineFrequency",
                                      "powerLineFrequency/powerLineFrequencyMode"));
        EXPECT_EQ(1, h.cam.Restarts());
        EXPECT_EQ((std::vector<int64_t>{30000000, 5000000}), h.rig.clock.Sleeps());
    }
    {
        // H.264 to H.265 with the bit rate already standing: the same document goes twice; the
        // second refusal is the result.
        HikRig h;
        h.cam.SetValue(k101, "StreamingChannel/Video/constantBitRate", "3072");
        STM_PROFILE p = Profile(1, 1, 1);
        p.VdoType = VDO_TYPE_H265;
        h.cam.Refuse("PUT", "/ISAPI/Streaming/channels/1", 500, 1);
        EXPECT_EQ(6, h.rig.api.SetStmProfile(p));
        EXPECT_EQ("H.265", V(h, k101, "videoCodecType"));
        EXPECT_EQ((std::vector<int64_t>{5000000, 5000000}), h.rig.clock.Sleeps());
        bool blSame = true;
        EXPECT_EQ(0, h.rig.api.CheckStmProfile(Profile(1, 1, 1), blSame));
        EXPECT_FALSE(blSame);
    }
    {
        // A switch to VBR on a document without bit rates: they follow in a pass of their own,
        // whose refusal is the result.
        HikRig h;
        h.cam.SetDoc(k101, "<StreamingChannel><id>101</id><Video><videoCodecType>H.264</videoCodecType>"
                           "<videoQualityControlType>CBR</videoQualityControlType></Video></StreamingChannel>");
        STM_PROFILE p = Profile(1, 1, 1);
        p.RecStm.BitrateCtrl = 1;
        ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
        EXPECT_EQ("VBR", V(h, k101, "videoQualityControlType"));
        EXPECT_EQ("40", V(h, k101, "fixedQuality"));
        EXPECT_EQ("", V(h, k101, "GovLength"));  // a GOV element the camera lacks is not added
        // The same switch whose bit-rate read is refused: the refusal is the result.
        h.cam.SetDoc(k101, "<StreamingChannel><id>101</id><Video><videoCodecType>H.264</videoCodecType>"
                           "<videoQualityControlType>CBR</videoQualityControlType></Video></StreamingChannel>");
        h.cam.Refuse("GET", "/ISAPI/Streaming/channels/1", 500, 2);
        EXPECT_EQ(6, h.rig.api.SetStmProfile(p));
        EXPECT_EQ("VBR", V(h, k101, "videoQualityControlType"));
    }
}

TEST(HikStream, StreamPathsByChannelForm)
{
    struct Row {
        const char* name;
        hiktest::Section cap;
        const char* channel;
        int stm;
        const char* path;
    } rows[] = {
        {"plain", {{"api", "hikvisionv3"}}, "1", 2, "/Streaming/channels/102"},
        {"full numbers", {{"api_specific", "FULL_STM_NUM"}}, "2", 1, "/Streaming/channels/201"},
        {"multi-channel", {{"api_specific", "MULTI_CHANNELS"}, {"channel_list", "1,2"}}, "2", 3, "/Streaming/channels/203"},
        {"single listed channel", {{"api_specific", "MULTI_CHANNELS"}, {"channel_list", "1"}}, "2", 3,
         "/Streaming/channels/103"},
        {"fisheye channel view", {{"native_dewarp_support", "video_channel"}}, "PTZ 2", 3, "/Streaming/channels/401"},
        {"fisheye view by fov", {{"native_dewarp_support", "channel_fov"}}, "Fisheye + 3PTZ", 2,
         "/Streaming/channels/402"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("plain.isapi", r.cap, r.channel);
        STM_PROFILE p = Profile(r.stm, r.stm, r.stm);
        p.Fov = "PTZ 3";
        h.rig.api.SaveStmProfileParams(p);
        EXPECT_EQ(std::make_pair(std::string(r.path), 554), PathPort(h.rig.api));
    }
}

TEST(HikStream, RtspPortFromTheAccessListOrTheChannel)
{
    HikRig h;
    h.rig.api.SaveStmProfileParams(Profile(1, 2, 2));
    h.cam.SetValue("/ISAPI/Security/adminAccesses", "AdminAccessProtocolList/AdminAccessProtocol/portNo", "80");
    std::string doc = h.cam.Doc("/ISAPI/Security/adminAccesses");
    doc.replace(doc.find("<portNo>554</portNo>"), 20, "<portNo>8554</portNo>");
    h.cam.SetDoc("/ISAPI/Security/adminAccesses", doc);
    EXPECT_EQ(std::make_pair(std::string("/Streaming/channels/101"), 8554), PathPort(h.rig.api));
    // No RTSP entry: the channel's own port, else 554.
    h.cam.SetDoc("/ISAPI/Security/adminAccesses", "<AdminAccessProtocolList><AdminAccessProtocol><protocol>HTTP"
                                                  "</protocol><portNo>80</portNo></AdminAccessProtocol></AdminAccessProtocolList>");
    h.cam.SetDoc("/Streaming/channels/101", "<StreamingChannel><Transport><rtspPortNo>10554</rtspPortNo></Transport>"
                                            "</StreamingChannel>");
    EXPECT_EQ(std::make_pair(std::string("/Streaming/channels/101"), 10554), PathPort(h.rig.api));
    h.cam.Remove("/Streaming/channels/101");
    EXPECT_EQ(std::make_pair(std::string("/Streaming/channels/101"), 554), PathPort(h.rig.api));
    // Neither the list nor the channel answers: the failure.
    h.cam.Refuse("GET", "/ISAPI/Security/adminAccesses", 401);
    std::string path;
    int port = 0;
    EXPECT_EQ(6, h.rig.api.GetPathPort(path, port));
    int kind = 0;
    EXPECT_EQ(0, h.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/ISAPI/Streaming/channels/1/picture?videoResolutionWidth=1280&videoResolutionHeight=720", path);
    EXPECT_EQ(h.rig.conn.port, port);
    EXPECT_EQ(3, kind);
}

}  // namespace
