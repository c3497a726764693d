// The 2N stream profile: the recording stream's codec and its frame rate, resolution and bit
// rate as positions in the capability's lists (or the JPEG quality), written in one cycle.
#include "intercomrig.h"

namespace {

using namespace zntest;

STM_PROFILE ZnProfile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality,
                      int cbr, int tvStd = 0)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = 1;
    p.TvStandard = tvStd;
    p.RecStm.StmNo = 1;
    p.RecStm.Reso = reso;
    p.RecStm.Fps = fps;
    p.RecStm.Quality = quality;
    p.RecStm.Cbr = cbr;
    p.LiveStm = {2, "640x480", "5", 1, 0, "1", 256, 0};  // not used
    return p;
}

TEST(ZnStream, ProfileWrittenAsListPositions)
{
    const std::string v = "DeviceDatabase/RtspServer/Video/";
    struct Row {
        const char* name;
        STM_PROFILE profile;
        std::map<std::string, std::string> values;  // after the write
        int mpeg4Elements;
    } rows[] = {
        {"H.264", ZnProfile(3, "1280x720", "25", "3", 2048),
         {{"DeviceDatabase/RtspServer/Enabled", "1"}, {v + "Enabled", "1"}, {v + "Codec", "1"},
          {v + "h264/Framerate", "1"}, {v + "h264/Resolution", "1"}, {v + "h264/Bitrate", "2"},
          {v + "mjpeg/Resolution", "1"}, {v + "mjpeg/JpegQuality", "70"}},
         0},
        {"MJPEG quality 4", ZnProfile(1, "640x480", "15", "4", 4096),
         {{v + "Codec", "5"}, {v + "mjpeg/Framerate", "0"}, {v + "mjpeg/Resolution", "0"},
          {v + "mjpeg/JpegQuality", "85"}, {v + "h264/Bitrate", "3"}, {v + "h264/Framerate", "0"}},
         0},
        {"MPEG-4 without bit-rate rules", ZnProfile(2, "1280x720", "15", "3", 999),
         {{v + "Codec", "2"}, {v + "mpeg4/Framerate", "1"}, {v + "mpeg4/Resolution", "1"}, {v + "mpeg4/Bitrate", ""},
          {v + "h264/Bitrate", "3"}},
         1},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        IntercomRig rig("a,b");
        EXPECT_EQ(0, rig.api->SetStmProfile(r.profile));
        EXPECT_EQ((Lines{"GET /api/config", "PUT /api/config"}), rig.Api());
        for (const auto& kv : r.values) {
            EXPECT_EQ(kv.second, rig.intercom.Value(kv.first)) << kv.first;
        }
        EXPECT_EQ(r.mpeg4Elements, rig.intercom.Count(v + "mpeg4"));
        EXPECT_EQ(0, rig.intercom.Count(v + "mpeg4/Bitrate"));
        EXPECT_EQ("Main entrance", rig.intercom.Value("DeviceDatabase/System/Name"));
        EXPECT_EQ(std::vector<int64_t>{15}, rig.SleepSecs());
        // Applied again: the intercom has it already.
        rig.Clear();
        EXPECT_EQ(0, rig.api->SetStmProfile(r.profile));
        EXPECT_EQ(Lines{"GET /api/config"}, rig.Api());
        EXPECT_EQ(1u, rig.intercom.Puts().size());
        // The profile is not saved: the paths follow the last stream type given.
        std::string path = "unchanged";
        int port = 0;
        EXPECT_EQ(7, rig.api->GetPathPort(path, port));
        EXPECT_EQ(554, port);
    }
}

// Values the intercom has no position or code for, and a profile without a stream section,
// are refused before any request.
TEST(ZnStream, RefusedBeforeAnyRequest)
{
    struct Row {
        const char* name;
        STM_PROFILE profile;
        int result;
    } rows[] = {
        {"frame rate not listed", ZnProfile(3, "1280x720", "24", "3", 2048), 3},
        {"frame rate of no list", ZnProfile(3, "640x480", "25", "3", 2048), 3},
        {"resolution not listed", ZnProfile(1, "800x600", "15", "3", 0), 3},
        {"bit rate not listed", ZnProfile(3, "1280x720", "25", "3", 3000), 3},
        {"quality not in the table", ZnProfile(1, "640x480", "15", "9", 0), 3},
        {"no codec of the intercom", ZnProfile(6, "1280x720", "25", "3", 2048), 3},
        {"no stream section", ZnProfile(3, "1280x720", "25", "3", 2048, 1), 1},
    };
    IntercomRig rig("a,b");
    for (Row& r : rows) {
        EXPECT_EQ(r.result, rig.api->SetStmProfile(r.profile)) << r.name;
    }
    EXPECT_TRUE(rig.Api().empty());
    EXPECT_TRUE(rig.SleepSecs().empty());
    IntercomRig wrong("a,b", "guess");
    STM_PROFILE p = ZnProfile(3, "1280x720", "25", "3", 2048);
    EXPECT_EQ(5, wrong.api->SetStmProfile(p));
    EXPECT_TRUE(wrong.intercom.Puts().empty());
}

}  // namespace
