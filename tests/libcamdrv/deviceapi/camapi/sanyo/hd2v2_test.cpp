// The four-stream Sanyo HD driver: stream resets, the aspect ratio, stream 1's change set,
// the final submit, paths and audio.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sanyo/sanyohd2v2api.h"
#include "drivertest.h"

namespace {

using Hd2Rig = owtest::DriverRig<SANYOAPI_HD2V2>;

struct Hd2Cam {
    explicit Hd2Cam(const std::string& codec = Hd2Rig::Fixture("sanyo/hd2v2_codec_stream.txt"))
        : rig(std::map<std::string, std::string>{
              {"mjpeg", "http"}, {"h264", "rtsp"}, {"activate_time", "4"}, {"audio_format", "G711"}})
    {
        rig.dev.On("GET", "/cgi-bin/user_registration.cgi").Reply(owtest::FakeReply::Ok("no_session:1\r\n"));
        rig.dev.On("GET", "/cgi-bin/codec_stream.cgi").WithQuery("status", "1").Reply(owtest::FakeReply::Ok(codec));
        rig.dev.On("GET", "/cgi-bin/codec_stream.cgi").Reply(owtest::FakeReply::Ok(""));
        rig.dev.On("GET", "/cgi-bin/net.cgi").Reply(owtest::FakeReply::Ok("rtsp_port:8554\r\nh_stream1:/h264\r\n"));
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("status=1") == std::string::npos) {
                out.push_back(t.substr(4));
            }
        }
        return out;
    }
    Hd2Rig rig;
};

}  // namespace

TEST(SanyoHd2v2, ResetsAspectAndStreamOneChanges)
{
    struct Row {
        const char* codecPatch;  // "old>new" on the page, "" none
        int vdoType;
        const char* reso;
        const char* fps;
        const char* quality;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    } rows[] = {
        // Streams 2 and 4 on: two resets; stream 1 matches.
        {"", 3, "1920x1080", "30", "3", {"/cgi-bin/codec_stream.cgi?default=1&submit=1", "/cgi-bin/codec_stream.cgi?default=3&submit=1"},
         {2000000, 2000000}},
        {"stream2_sw:1>stream2_sw:0", 3, "1280x720", "15", "3",
         {"/cgi-bin/codec_stream.cgi?default=3&submit=1",
          "/cgi-bin/codec_stream.cgi?frame_rate=2&resol=2&stream_set=0&submit=1", "/cgi-bin/codec_stream.cgi?submit_sw=1"},
         {2000000, 1000000, 4000000}},
        {"aspect_ratio:0>aspect_ratio:1", 1, "", "3", "4",
         {"/cgi-bin/codec_stream.cgi?default=1&submit=1", "/cgi-bin/codec_stream.cgi?default=3&submit=1",
          "/cgi-bin/codec_stream.cgi?aspect_ratio=0&submit=1",
          "/cgi-bin/codec_stream.cgi?codec=0&frame_rate=4&picture_quality=3&priority=0&stream_set=0&submit=1",
          "/cgi-bin/codec_stream.cgi?submit_sw=1"},
         {2000000, 2000000, 3000000, 1000000, 4000000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.codecPatch);
        std::string codec = Hd2Rig::Fixture("sanyo/hd2v2_codec_stream.txt");
        const std::string patch = r.codecPatch;
        if (!patch.empty()) {
            const size_t gt = patch.find('>');
            codec.replace(codec.find(patch.substr(0, gt)), gt, patch.substr(gt + 1));
        }
        Hd2Cam c(codec);
        STM_PROFILE p = Hd2Rig::Profile(r.vdoType, r.reso, r.fps, r.quality, 1);
        p.StmType = r.vdoType == 3 ? 1 : 2;
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.writes, c.Writes());
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps());
    }
}

TEST(SanyoHd2v2, RefusalsAndMissingStreamKey)
{
    Hd2Cam c;
    STM_PROFILE p = Hd2Rig::Profile(3, "1920x1080", "3", "2", 1);
    p.StmType = 1;
    EXPECT_EQ(3, c.rig.api.SetStmProfile(p));
    p.RecStm.Fps = "30";
    p.StmType = 2;
    EXPECT_EQ(7, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.rig.Targets().empty());
    std::string codec = Hd2Rig::Fixture("sanyo/hd2v2_codec_stream.txt");
    codec.replace(codec.find("stream4_sw:1"), 12, "");
    Hd2Cam missing(codec);
    p.StmType = 1;
    EXPECT_EQ(8, missing.rig.api.SetStmProfile(p));
    EXPECT_TRUE(missing.Writes().empty());
}

TEST(SanyoHd2v2, PathsAndAudio)
{
    Hd2Cam c;
    STM_PROFILE p = Hd2Rig::Profile(1, "1920x1080", "30", "2", 1);
    p.StmType = 2;
    c.rig.api.SetVdoStmType(1, 2);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/liveimg.cgi?serverpush=1&stream=0&rate=5", path);
    c.rig.api.SetVdoStmType(3, 2);
    EXPECT_EQ(7, c.rig.api.GetPathPort(path, port));
    c.rig.api.SetVdoStmType(3, 1);
    ASSERT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/h264", path);
    EXPECT_EQ(8554, port);
    c.rig.dev.ClearRequests();
    ASSERT_EQ(0, c.rig.api.SetAudio(0));
    EXPECT_EQ((std::vector<std::string>{"/cgi-bin/codec_stream.cgi?audio_sw=1&snd_vol=3&submit_sw=1"}), c.Writes());
    EXPECT_EQ((std::vector<int64_t>{10000000}), c.rig.clock.Sleeps());
}
