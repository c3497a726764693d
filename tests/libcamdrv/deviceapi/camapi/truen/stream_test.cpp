// Truen stream profile: one read of every stream key, one write of the whole read set when
// anything differs, unused streams switched off, tables and refusals.
#include <gtest/gtest.h>

#include "truenrig.h"

using truentest::Cam;
using truentest::Rig;

namespace {

const char kTwoStreamRead[] =
    "GET /httpapi/ReadParam?action=readparam&VID_BANDWIDTH=0&VID_DUALALGORITHM=0&VID_DUALBANDWIDTH=0&"
    "VID_DUALFRAMERATE=0&VID_DUALIINTERVAL=0&VID_DUALPREFERENCE=0&VID_DUALQUALITY=0&VID_DUALRESOLUTION=0&"
    "VID_FRAMERATE=0&VID_IINTERVAL=0&VID_PREFERENCE=0&VID_QUALITY=0&VID_RESOLUTION=0&VID_USEDUAL=0&"
    "VID_USETRIPLE1=0&VID_USETRIPLE2=0";

}  // namespace

TEST(TruenStream, OneWriteOfTheReadSetThenNothing)
{
    Cam c;
    STM_PROFILE p = truentest::TwoStreams();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kTwoStreamRead,
                                        std::string("GET /httpapi/WriteParam?action=writeparam&") +
                                            "VID_BANDWIDTH=4096&VID_DUALALGORITHM=0&VID_DUALBANDWIDTH=1024&"
                                            "VID_DUALFRAMERATE=3&VID_DUALIINTERVAL=15&VID_DUALPREFERENCE=0&"
                                            "VID_DUALQUALITY=1&VID_DUALRESOLUTION=8&VID_FRAMERATE=1&"
                                            "VID_IINTERVAL=25&VID_PREFERENCE=0&VID_QUALITY=1&VID_RESOLUTION=17&"
                                            "VID_USEDUAL=1&VID_USETRIPLE1=0&VID_USETRIPLE2=0"}),
              c.rig.Targets());
    EXPECT_EQ("0", c.cam.Get("VID_USETRIPLE1"));
    EXPECT_TRUE(c.rig.clock.Sleeps().empty());
    // The same profile again: only the read.
    c.rig.dev.ClearRequests();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kTwoStreamRead}), c.rig.Targets());
    EXPECT_EQ(1u, c.cam.Writes().size());
    // The profile is saved: the live path is stream 2's.
    c.rig.api.SetVdoStmType(3, 1);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/video1s1+audio1", path);
    EXPECT_EQ(8554, port);
}

TEST(TruenStream, StreamValueTables)
{
    struct Row {
        const char* reso;
        const char* fps;
        int ctrl;
        int cbr;
        const char* quality;
        const char* wantReso;
        const char* wantFps;
        const char* wantPref;
        const char* wantQuality;
        const char* wantBandwidth;
        const char* wantInterval;
    } rows[] = {
        {"1280x720", "0.2", 1, 0, "5", "16", "14", "0", "0", "4096", "0"},
        {"1280x720", "30", 2, 2048, "5", "16", "0", "1", "3", "2048", "30"},
        {"1400x1050", "60", 1, 0, "1", "56", "160", "0", "7", "4096", "60"},
        {"176x120", "0.6", 1, 0, "2", "18", "12", "0", "5", "4096", "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.reso) + "@" + r.fps);
        Cam c;
        STM_PROFILE p = Rig::Profile(3, r.reso, r.fps, r.quality, 1);
        p.RecStm.BitrateCtrl = r.ctrl;
        p.RecStm.Cbr = r.cbr;
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.wantReso, c.cam.Get("VID_RESOLUTION"));
        EXPECT_EQ(r.wantFps, c.cam.Get("VID_FRAMERATE"));
        EXPECT_EQ(r.wantPref, c.cam.Get("VID_PREFERENCE"));
        EXPECT_EQ(r.wantQuality, c.cam.Get("VID_QUALITY"));
        EXPECT_EQ(r.wantBandwidth, c.cam.Get("VID_BANDWIDTH"));
        EXPECT_EQ(r.wantInterval, c.cam.Get("VID_IINTERVAL"));
        // Streams 2 to 4 are unused: switched off.
        EXPECT_EQ("0", c.cam.Get("VID_USEDUAL"));
        EXPECT_EQ("0", c.cam.Get("VID_USETRIPLE1"));
    }
}

TEST(TruenStream, ValuesOutsideTheTablesAreRefusedBeforeAnyRequest)
{
    struct Row {
        int vdoType;
        const char* reso;
        const char* fps;
        int tv;
        const char* fov;
    } rows[] = {
        {3, "3840x2160", "25", 0, ""},
        {3, "1920x1080", "12", 0, ""},
        {3, "1920x1080", "25", 3, ""},
        {3, "1920x1080", "25", 0, "4k30"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reso);
        Cam c;
        STM_PROFILE p = Rig::Profile(r.vdoType, r.reso, r.fps, "3", 1);
        p.TvStandard = r.tv;
        p.Fov = r.fov;
        EXPECT_EQ(3, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.rig.Targets().empty());
    }
    // An H.265 stream 2 has no codec code.
    Cam c;
    STM_PROFILE p = truentest::TwoStreams();
    p.VdoType = 6;
    EXPECT_EQ(3, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(TruenStream, TvStandardAndInputFormatAreSingleWrites)
{
    Cam c;
    STM_PROFILE p = Rig::Profile(3, "1280x720", "30", "3", 1);
    p.RecStm.BitrateCtrl = 1;
    p.TvStandard = 2;
    p.Fov = "1080p25";
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    const std::vector<std::string> t = c.rig.Targets();
    ASSERT_EQ(6u, t.size());
    EXPECT_EQ("GET /httpapi/ReadParam?action=readparam&CAM_NTSC_PAL=0", t[1]);
    EXPECT_EQ("GET /httpapi/WriteParam?action=writeparam&CAM_NTSC_PAL=1", t[2]);
    EXPECT_EQ("GET /httpapi/ReadParam?action=readparam&VID_INPUTFORMAT=0", t[3]);
    EXPECT_EQ("GET /httpapi/WriteParam?action=writeparam&VID_INPUTFORMAT=776", t[4]);
    EXPECT_EQ("1", c.cam.Get("CAM_NTSC_PAL"));
    EXPECT_EQ("16", c.cam.Get("VID_RESOLUTION"));
}

TEST(TruenStream, FailedReadOrWriteIsReturned)
{
    {
        Cam c;
        c.cam.FailReads(401);
        STM_PROFILE p = truentest::TwoStreams();
        EXPECT_EQ(5, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.cam.Writes().empty());
    }
    {
        Cam c;
        c.cam.FailWrites(500);
        STM_PROFILE p = truentest::TwoStreams();
        EXPECT_NE(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(1u, c.cam.Writes().size());
    }
}
