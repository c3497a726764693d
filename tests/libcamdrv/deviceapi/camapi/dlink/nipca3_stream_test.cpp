// NIPCA generation 3 stream profiles on the camera model: set, then checked the same, then set
// again without a write; the value encodings per quirk flag; the device-wide steps (aspect
// ratio, flicker, stream rules, profile 1's frame rate); the web codec form; the stream paths.
#include <gtest/gtest.h>

#include <functional>

#include "nipca3rig.h"

namespace {

using owtest::Nipca3Cam;
using owtest::Nipca3Flags;

const char kNipca3StreamFixture[] = "dlink/nipca3-plain.txt";
// The flags the plain camera's report finds.
const char kNipca3PlainFlags[] = "MJPEG_SKIP_BITRATE,MJPEG_SKIP_QUALMODE,SET_TIME_CONN_FAIL,QUALITY_SET_TEXT";

std::map<std::string, std::string> Nipca3StreamCap(const std::string& flags)
{
    std::map<std::string, std::string> cap = Nipca3Flags(flags);
    cap["key_frame_interval_range"] = "frame,1-30";
    return cap;
}

STM_SETTING Nipca3Stream(int stmNo, const std::string& reso, const std::string& fps, int ctrl,
                         const std::string& quality, int cbr)
{
    STM_SETTING s;
    s.StmNo = stmNo;
    s.Reso = reso;
    s.Fps = fps;
    s.BitrateCtrl = ctrl;
    s.Quality = quality;
    s.Cbr = cbr;
    return s;
}

STM_PROFILE Nipca3Profile(int vdoType, const STM_SETTING& rec, const STM_SETTING& live, const STM_SETTING& mobile)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = rec;
    p.LiveStm = live;
    p.MobileStm = mobile;
    return p;
}

TEST(Nipca3Stream, SetThenCheckSameThenSetAgainWritesNothing)
{
    Nipca3Cam c(kNipca3StreamFixture, Nipca3StreamCap(kNipca3PlainFlags));
    STM_PROFILE p = Nipca3Profile(VDO_TYPE_H264, Nipca3Stream(1, "1920x1080", "30", 1, "5", 0),
                                  Nipca3Stream(2, "640x360", "15", 2, "3", 512),
                                  Nipca3Stream(3, "640x360", "15", 1, "3", 0));
    bool blSame = true;
    ASSERT_EQ(0, c.api.CheckStmProfile(p, blSame));
    EXPECT_FALSE(blSame);
    EXPECT_TRUE(c.Sets().empty());
    ASSERT_EQ(0, c.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{
                  "/config/video.cgi?profileid=1&bitrate=2M&codec=H.264&framerate=30&goplength=30&quality=Excellent"
                  "&qualitymode=Fixquality&resolution=1920x1080&viewwindow=1920x1080",
                  "/config/video.cgi?profileid=3&codec=H.264&framerate=15&goplength=15&quality=Good"
                  "&qualitymode=Fixquality&resolution=640x360"}),
              c.Sets());
    EXPECT_EQ((std::vector<int64_t>{25000000, 25000000}), c.rig.clock.Sleeps());
    ASSERT_EQ(0, c.api.CheckStmProfile(p, blSame));
    EXPECT_TRUE(blSame);
    ASSERT_EQ(0, c.api.SetStmProfile(p));
    EXPECT_TRUE(c.Sets().empty());
    EXPECT_EQ(2u, c.rig.clock.Sleeps().size());

    // The paths of the applied profile: the camera's URL entry, else the default one.
    const std::pair<CAM_PROFILE_TYPE, const char*> paths[] = {
        {CAM_PROFILE_REC, "/live1.sdp"}, {CAM_PROFILE_LIVE, "/live2.sdp"}, {CAM_PROFILE_MOBILE, "/live3.sdp"}};
    for (const auto& want : paths) {
        std::string path;
        int port = 0;
        ASSERT_EQ(0, c.api.GetPathPortByProfile(want.first, path, port));
        EXPECT_EQ(want.second, path);
        EXPECT_EQ(554, port);
    }
}

TEST(Nipca3Stream, ValueEncodingsPerQuirkFlag)
{
    struct Row {
        const char* name;
        const char* flags;
        std::map<std::string, std::string> camera;  // profile 1's values
        STM_SETTING rec;
        int vdoType;
        int keyFrameInterval;
        const char* want;  // the write of profile 1, "" for none
    };
    const Row rows[] = {
        {"H.264 name", "QUALITY_SET_TEXT", {{"codec", "MPEG4"}}, Nipca3Stream(1, "1280x720", "30", 1, "2", 0),
         VDO_TYPE_H264, -1,
         "bitrate=2M&codec=H.264&framerate=30&goplength=30&quality=Good&qualitymode=Fixquality&resolution=1280x720"
         "&viewwindow=1280x720"},
        {"H264 name", "QUALITY_SET_TEXT,H264_CODEC_NAME_V2", {}, Nipca3Stream(1, "1280x720", "30", 1, "2", 0),
         VDO_TYPE_H264, -1,
         "bitrate=2M&codec=H264&framerate=30&goplength=30&quality=Good&qualitymode=Fixquality&resolution=1280x720"
         "&viewwindow=1280x720"},
        {"CBR listed", "", {}, Nipca3Stream(1, "1280x720", "30", 2, "3", 4000), VDO_TYPE_H264, -1,
         "bitrate=4M&codec=H.264&framerate=30&goplength=30&quality=Good&qualitymode=CBR&resolution=1280x720"
         "&viewwindow=1280x720"},
        {"CBR plain number", "BITRATE_V2", {}, Nipca3Stream(1, "1280x720", "30", 2, "3", 1500), VDO_TYPE_H264, -1,
         "bitrate=1500&codec=H.264&framerate=30&goplength=30&quality=Good&qualitymode=CBR&resolution=1280x720"
         "&viewwindow=1280x720"},
        // An unlisted rate stays out: the camera keeps its rate.
        {"CBR unlisted", "", {}, Nipca3Stream(1, "1280x720", "30", 2, "3", 1500), VDO_TYPE_H264, -1,
         "codec=H.264&framerate=30&goplength=30&quality=Good&qualitymode=CBR&resolution=1280x720"
         "&viewwindow=1280x720"},
        {"numeric quality same", "QUALITY_V5,QUALITY_CHECK_V2", {{"quality", "95"}},
         Nipca3Stream(1, "1280x720", "30", 1, "5", 0), VDO_TYPE_H264, -1, ""},
        {"numeric quality written", "QUALITY_V5,QUALITY_CHECK_V2", {{"quality", "55"}},
         Nipca3Stream(1, "1280x720", "30", 1, "5", 0), VDO_TYPE_H264, -1,
         "bitrate=2M&codec=H.264&framerate=30&goplength=30&quality=95&qualitymode=Fixquality"
         "&resolution=1280x720&viewwindow=1280x720"},
        {"GOP in seconds", "QUALITY_SET_TEXT,SET_GOP_BY_FPS", {}, Nipca3Stream(1, "1280x720", "25", 1, "2", 0),
         VDO_TYPE_H264, 2,
         "bitrate=2M&codec=H.264&framerate=25&goplength=50&quality=Good&qualitymode=Fixquality"
         "&resolution=1280x720&viewwindow=1280x720"},
        {"GOP capped", "QUALITY_SET_TEXT", {}, Nipca3Stream(1, "1280x720", "30", 1, "2", 0), VDO_TYPE_H264, 60, ""},
        {"MJPEG skips keys", "MJPEG_SKIP_BITRATE,MJPEG_SKIP_QUALMODE,QUALITY_SET_TEXT", {},
         Nipca3Stream(1, "1280x720", "30", 1, "2", 0), VDO_TYPE_MJPEG, -1,
         "codec=MJPEG&framerate=30&goplength=30&quality=Good&resolution=1280x720&viewwindow=1280x720"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Nipca3Cam c(kNipca3StreamFixture, Nipca3StreamCap(row.flags));
        for (const auto& kv : row.camera) {
            c.cam.SetValue("/config/video.cgi?profileid=1", kv.first, kv.second);
        }
        c.api.SetKeyFrameInterval(row.keyFrameInterval);
        STM_PROFILE p = Nipca3Profile(row.vdoType, row.rec, row.rec, row.rec);
        ASSERT_EQ(0, c.api.SetStmProfile(p));
        const std::vector<std::string> sets = c.Sets();
        if (*row.want == '\0') {
            EXPECT_TRUE(sets.empty());
        } else {
            EXPECT_EQ(std::vector<std::string>{std::string("/config/video.cgi?profileid=1&") + row.want}, sets);
        }
    }
}

TEST(Nipca3Stream, ReadOnlyCamerasOnlyStoreTheProfile)
{
    Nipca3Cam c(kNipca3StreamFixture, Nipca3StreamCap("STREAM_READ_ONLY"));
    STM_PROFILE p = Nipca3Profile(VDO_TYPE_MJPEG, Nipca3Stream(0, "640x360", "15", 1, "3", 0), {}, {});
    p.StmType = STM_TYPE_HTTP;
    ASSERT_EQ(0, c.api.SetStmProfile(p));
    bool blSame = false;
    ASSERT_EQ(0, c.api.CheckStmProfile(p, blSame));
    EXPECT_TRUE(blSame);
    EXPECT_EQ(0u, c.rig.dev.RequestCount());
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.api.GetPathPort(path, port));
    EXPECT_EQ("/video/mjpg.cgi?profileid=1", path);
    EXPECT_EQ(c.rig.conn.port, port);
    p.VdoType = VDO_TYPE_H264;
    c.api.SaveStmProfileParams(p);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.api.GetPathPort(path, port));
}

TEST(Nipca3Stream, DeviceWideStepsBeforeTheStreams)
{
    // Aspect ratio and profile number on /vb.htm; flicker of PAL with a restart; a wait after the
    // aspect change although no stream changes; the CBR target through configd.
    Nipca3Cam c(kNipca3StreamFixture, Nipca3StreamCap(std::string(kNipca3PlainFlags) + ",TVSTD_REBOOT,SET_CBR_BY_WEB,REBOOT_AFTER_SETTING"));
    const STM_SETTING rec = Nipca3Stream(1, "640x480", "30", 2, "3", 2000);
    STM_PROFILE p = Nipca3Profile(VDO_TYPE_H264, rec, rec, rec);
    p.TvStandard = 1;
    c.cam.SetValue("/config/video.cgi?profileid=1", "qualitymode", "CBR");
    ASSERT_EQ(0, c.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"/vb.htm?aspectratio=4:3&profilenumber=1&videocodec=1",
                                        "/config/sensor.cgi?flicker=0",
                                        "/config/video.cgi?profileid=1&bitrate=2M&codec=H.264&framerate=30"
                                        "&goplength=30&quality=Good&qualitymode=CBR&resolution=640x480"
                                        "&viewwindow=640x480",
                                        "/config/configd.cgi?action=update&Image.I0.RateControl1.TargetBitrate=2M"}),
              c.Sets());
    EXPECT_EQ((std::vector<int64_t>{20000000, 80000000, 80000000}), c.rig.clock.Sleeps());
}

TEST(Nipca3Stream, StreamRulesLowerEveryProfileFirstAndWaitOnce)
{
    std::map<std::string, std::string> cap = Nipca3StreamCap(std::string(kNipca3PlainFlags) + ",STM_RULE");
    cap["multi_streams"] = "2";
    Nipca3Cam c("dlink/nipca3-stmrule.txt", cap);
    c.cam.SetValue("/config/stream_info.cgi", "profilenumber", "2");
    const STM_SETTING rec = Nipca3Stream(1, "1280x720", "30", 1, "2", 0);
    STM_PROFILE p = Nipca3Profile(VDO_TYPE_H264, rec, rec, rec);
    ASSERT_EQ(0, c.api.SetStmProfile(p));
    const std::vector<std::string> sets = c.Sets();
    ASSERT_GE(sets.size(), 3u);
    EXPECT_EQ("/config/video.cgi?profileid=1&framerate=1&resolution=640x480", sets[0]);
    EXPECT_EQ("/config/video.cgi?profileid=2&framerate=1&resolution=640x480", sets[1]);
    EXPECT_EQ(25000000, c.rig.clock.Sleeps().front());
}

// A kept profile's "512K" has no form value and MJPEG's quality mode is skipped: both stay out.
TEST(Nipca3Stream, WebCodecFormCarriesEveryProfile)
{
    std::map<std::string, std::string> cap = Nipca3StreamCap(std::string(kNipca3PlainFlags) + ",SET_STM_FROM_WEB");
    cap["multi_streams"] = "3";
    Nipca3Cam c(kNipca3StreamFixture, cap);
    c.cam.SetValue("/cgi-bin/setcodec.cgi", "videocodec", "1");
    c.cam.SetValue("/config/video.cgi?profileid=1", "bitrate", "2048");
    const STM_SETTING rec = Nipca3Stream(1, "1920x1080", "30", 2, "3", 2048);
    STM_PROFILE p = Nipca3Profile(VDO_TYPE_H264, rec, rec, rec);
    ASSERT_EQ(0, c.api.SetStmProfile(p));
    const std::vector<std::string> targets = c.rig.Targets();
    EXPECT_EQ("GET /cgi-bin/setcodec.cgi?videocodec=1&profile1bps=2M&profile1format=H.264&profile1fps=30"
              "&profile1qmode=0&profile1resolution=1920x1080&profile2format=H.264&profile2fps=15"
              "&profile2qmode=0&profile2quality=2&profile2resolution=640x360&profile3format=MJPEG&profile3fps=15"
              "&profile3quality=2&profile3resolution=640x360",
              targets.back());
    EXPECT_EQ(std::vector<int64_t>{25000000}, c.rig.clock.Sleeps());
}

}  // namespace
