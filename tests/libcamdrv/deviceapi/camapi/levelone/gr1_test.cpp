// Group 1: named parameter groups, stream profile, audio, paths, presets and steps.
#include <gtest/gtest.h>

#include "deviceapi/camapi/levelone/levelonegr1api.h"
#include "drivertest.h"
#include "levelonemodel.h"

namespace {

using Gr1Section = std::map<std::string, std::string>;
using Gr1Pairs = std::vector<std::pair<std::string, std::string>>;

struct Gr1Cam {
    explicit Gr1Cam(const Gr1Section& extra = {}) : rig(Section(extra)), cam(rig.dev)
    {
        cam.Load(rig.Fixture("levelone/gr1.params"));
    }
    static Gr1Section Section(const Gr1Section& extra)
    {
        Gr1Section s{{"api", "level1gr1"}, {"vendor", "LevelOne"}, {"model", "FCS-1010"}};
        for (const auto& kv : extra) {
            s[kv.first] = kv.second;
        }
        return s;
    }
    owtest::DriverRig<LevelOneGr1API> rig;
    owtest::LevelOneGr1Model cam;
};

TEST(LevelOneGr1, GroupReadStopsAtTheFirstMissingKey)
{
    Gr1Cam c;
    std::map<std::string, std::string> params{{"frame_rate", "?"}, {"nope", "?"}, {"resolution", "?"}};
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.GetGroupParams("JPEG", params));
    EXPECT_EQ("30", params["frame_rate"]);
    EXPECT_EQ("?", params["resolution"]);
    std::string value;
    EXPECT_EQ(0, c.rig.api.GetGroupParam("RTSP_RTP", "rtsp_port", value));
    EXPECT_EQ("554", value);
    EXPECT_EQ(0, c.rig.api.SetGroupParams("AUDIO", {{"audio_mode", "1"}}));
    EXPECT_EQ("1", c.cam.Param("AUDIO.audio_mode"));
    EXPECT_EQ("GET /adm/get_group.cgi?group=JPEG", c.rig.Targets()[0]);
}

TEST(LevelOneGr1, StreamProfileWritesTheGroupOfItsCodec)
{
    Gr1Cam c;
    STM_PROFILE p = owtest::DriverRig<LevelOneGr1API>::Profile(VDO_TYPE_H264, "1280x960", "15", "4");
    p.StmType = STM_TYPE_RTSP;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));  // the driver held no codec: still the H264 group
    EXPECT_EQ((std::vector<Gr1Pairs>{{{"H264.frame_rate", "15"}, {"H264.quality_level", "4"}, {"H264.resolution", "4"}},
                                     {{"JPEG.frame_rate", "15"}, {"JPEG.quality_level", "4"}, {"JPEG.resolution", "4"}}}),
              c.cam.Updates());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), c.rig.clock.Sleeps());
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(2u, c.cam.Updates().size());
    EXPECT_EQ(std::make_pair(std::string("/img/media.sav"), 554), PathPort(c.rig.api));
    // MPEG4 with a quality: the quality type goes to 1; an empty profile writes nothing.
    p.VdoType = VDO_TYPE_MPEG4;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((Gr1Pairs{{"MPEG4.frame_rate", "15"}, {"MPEG4.quality_level", "4"}, {"MPEG4.quality_type", "1"},
                        {"MPEG4.resolution", "4"}}),
              c.cam.Updates()[2]);
    STM_PROFILE empty = owtest::DriverRig<LevelOneGr1API>::Profile(VDO_TYPE_MJPEG, "", "", "");
    empty.StmType = STM_TYPE_HTTP;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(empty));
    EXPECT_EQ(3u, c.cam.Updates().size());
    EXPECT_EQ(std::make_pair(std::string("/img/video.mjpeg"), static_cast<int>(c.rig.conn.port)), PathPort(c.rig.api));
}

TEST(LevelOneGr1, StreamProfileOfACameraLackingAKeyWritesNothing)
{
    Gr1Cam c;
    c.cam.Remove("JPEG.quality_level");
    STM_PROFILE p = owtest::DriverRig<LevelOneGr1API>::Profile(VDO_TYPE_H264, "640x480", "10", "3");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.cam.Updates().empty());
}

TEST(LevelOneGr1, PathsAndSnapshot)
{
    Gr1Cam ch2(Gr1Section{{"api_specific", "MPEG4_USE_CH2"}});
    ch2.rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    EXPECT_EQ(std::make_pair(std::string("/img/media.sav?channel=2"), 554), PathPort(ch2.rig.api));
    ch2.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(std::make_pair(std::string("/img/media.sav"), 554), PathPort(ch2.rig.api));
    ch2.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, ch2.rig.api.GetLivePathPort(path, port));
    int type = 0;
    const std::pair<const char*, const char*> shots[] = {
        {"", "/img/snapshot.cgi?quality=3"},
        {"640x480", "/img/snapshot.cgi?quality=3&size=3"},
        {"1920x1080", "/img/snapshot.cgi?quality=3&size="},
    };
    for (const auto& s : shots) {
        Gr1Cam c;
        c.rig.api.SetShotReso(s.first);
        EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
        EXPECT_EQ(s.second, path);
        EXPECT_EQ(1, type);
    }
}

TEST(LevelOneGr1, AudioType)
{
    Gr1Cam none;
    EXPECT_EQ(0, none.rig.api.SetAudio(3));
    EXPECT_TRUE(none.rig.Targets().empty());
    Gr1Cam c(Gr1Section{{"audio_format", "G711,G726"}});
    EXPECT_EQ(0, c.rig.api.SetAudio(3));
    EXPECT_EQ(0, c.rig.api.SetAudio(3));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetAudio(4));
    EXPECT_EQ((std::vector<Gr1Pairs>{{{"AUDIO.audio_mode", "1"}, {"AUDIO.in_audio_type", "2"}}}), c.cam.Updates());
}

TEST(LevelOneGr1, PresetsAndSteps)
{
    Gr1Cam c(Gr1Section{{"preset", "3"}, {"pan", "continuous"}, {"tilt", "continuous"}, {"home", "yes"},
                        {"zoom", "continuous"}});
    EXPECT_EQ(0, c.rig.api.SetPreset(2, "korv2 door"));
    EXPECT_EQ("korv2 door", c.cam.Param("PTZ.Preset3Name"));
    std::map<int, std::string> list;
    EXPECT_EQ(0, c.rig.api.GetPresets(list));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv1"}, {2, "korv2 door"}}), list);
    EXPECT_EQ(0, c.rig.api.LensPreset(1, ""));
    EXPECT_EQ(0, c.rig.api.DelPreset(1, ""));
    EXPECT_EQ("", c.cam.Param("PTZ.Preset2Name"));
    EXPECT_EQ(0, c.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(33, 0));
    const size_t sent = c.rig.Targets().size();
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv2"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv1&preset=set,9"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(3, "korv3"));
    EXPECT_EQ(sent, c.rig.Targets().size());
    EXPECT_EQ((std::vector<std::string>{"preset=set,3", "preset=move,2", "mv=R,5,5", "preset=move,103"}),
              c.cam.PtCommands());
    Gr1Cam none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.GetPresets(list));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.SetPreset(0, "korv0"));
}

TEST(LevelOneGr1, ConnectionTest)
{
    Gr1Cam c;
    EXPECT_EQ(0, c.rig.api.TestConn());
    EXPECT_EQ(std::vector<std::string>{"GET /adm/get_group.cgi?group=SYSTEM"}, c.rig.Targets());
}

}  // namespace
