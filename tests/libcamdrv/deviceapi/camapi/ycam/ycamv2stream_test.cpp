// Second-generation Y-cam: the recorder's streams on the camera's numbered profiles and their paths.
#include <gtest/gtest.h>

#include <set>

#include "deviceapi/camapi/ycam/ycamv2api.h"
#include "drivertest.h"
#include "ycamv2model.h"

namespace {

using Ycam2StmRig = owtest::DriverRig<YCAMAPI_V2>;

STM_SETTING Ycam2Stream(int stmNo, const std::string& reso, const std::string& fps, const std::string& quality,
                        int bitrateCtrl = 1, int cbr = 0)
{
    STM_SETTING s;
    s.StmNo = stmNo;
    s.Reso = reso;
    s.Fps = fps;
    s.Quality = quality;
    s.BitrateCtrl = bitrateCtrl;
    s.Cbr = cbr;
    return s;
}

STM_PROFILE Ycam2Profile(int vdoType, const STM_SETTING& rec, const STM_SETTING& live, const STM_SETTING& mob)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = rec;
    p.LiveStm = live;
    p.MobileStm = mob;
    return p;
}

// The profiles an update touched ("profile_1" of "profile_1.framerate").
std::set<std::string> Ycam2Touched(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::set<std::string> out;
    for (const auto& kv : pairs) {
        out.insert(kv.first.substr(0, kv.first.find('.')));
    }
    return out;
}

}  // namespace

TEST(Ycam2Stream, ProfileIndex)
{
    EXPECT_EQ(0, YCAMAPI_V2::GetProfileIndex(1, "640x360"));
    EXPECT_EQ(2, YCAMAPI_V2::GetProfileIndex(3, ""));
    EXPECT_EQ(1, YCAMAPI_V2::GetProfileIndex(0, "640x360"));
    EXPECT_EQ(1, YCAMAPI_V2::GetProfileIndex(0, "1280x720"));
    EXPECT_EQ(2, YCAMAPI_V2::GetProfileIndex(0, "320x180"));
    EXPECT_EQ(0, YCAMAPI_V2::GetProfileIndex(0, "2560x1440"));
}

TEST(Ycam2Stream, StreamsOnProfiles)
{
    const STM_SETTING s1 = Ycam2Stream(1, "1280x720", "15", "2");
    const STM_SETTING s2 = Ycam2Stream(2, "640x360", "10", "5");
    const STM_SETTING s3 = Ycam2Stream(3, "320x180", "5", "1");
    struct Case {
        const char* name;
        STM_PROFILE profile;
        std::set<std::string> touched;
        std::vector<std::pair<const char*, const char*>> values;
    };
    const Case cases[] = {
        {"1,2,3", Ycam2Profile(VDO_TYPE_H264, s1, s2, s3), {"profile_0", "profile_1", "profile_2"},
         {{"profile_0.resolution.width", "1280"}, {"profile_0.quality.value", "20"},
          {"profile_0.ratecontrol.bitrate", "1000"}, {"profile_1.gop", "10"}, {"profile_1.quality.value", "50"},
          {"profile_1.ratecontrol.bitrate", "4000"}, {"profile_2.encode_type", "0"},
          {"profile_2.ratecontrol.bitrate", "60"}, {"profile_2.jpeg_quality", "40"}}},
        {"1,1,1", Ycam2Profile(VDO_TYPE_H264, s1, s1, s1), {"profile_0"}, {}},
        {"1,2,2", Ycam2Profile(VDO_TYPE_H264, s1, s2, s2), {"profile_0", "profile_1"}, {}},
        // The mobile stream shares the recording profile: written last, it wins.
        {"1,2,1", Ycam2Profile(VDO_TYPE_H264, s1, s2, Ycam2Stream(1, "1920x1080", "25", "3")),
         {"profile_0", "profile_1"},
         {{"profile_0.framerate", "25"}, {"profile_0.resolution.width", "1920"}}},
        {"mjpeg", Ycam2Profile(VDO_TYPE_MJPEG, Ycam2Stream(1, "1920x1080", "30", "1"), s1, s1), {"profile_0"},
         {{"profile_0.jpeg_quality", "1"}, {"profile_0.encode_type", "2"}, {"profile_0.quality.value", "30"}}},
        {"cbr", Ycam2Profile(VDO_TYPE_H264, s1, Ycam2Stream(3, "320x180", "10", "3", 2, 3000), s1),
         {"profile_0", "profile_2"},
         {{"profile_2.quality.value", "130"}, {"profile_2.ratecontrol.bitrate", "3000"}}},
        {"no x", Ycam2Profile(VDO_TYPE_H264, Ycam2Stream(1, "1080p", "30", "3"), s1, s1), {"profile_0"},
         {{"profile_0.dptz.width", ""}, {"profile_0.encode.resolution.height", ""}, {"profile_0.resolution.width", ""}}},
    };
    for (const Case& c : cases) {
        Ycam2StmRig rig(std::map<std::string, std::string>{{"activate_time", "2"}});
        owtest::Ycam2Model cam(rig.dev, Ycam2StmRig::Fixture("ycam/ycamv2.params"));
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        const auto updates = cam.Updates();
        ASSERT_EQ(1u, updates.size()) << c.name;
        EXPECT_EQ(c.touched, Ycam2Touched(updates[0])) << c.name;
        for (const auto& kv : c.values) {
            EXPECT_EQ(kv.second, cam.Param(kv.first)) << c.name << " " << kv.first;
        }
        EXPECT_EQ("GET /cgi-bin/param.cgi?action=list&group=profile", rig.Targets().front()) << c.name;
        EXPECT_EQ(2u, rig.dev.RequestCount()) << c.name;
        EXPECT_EQ(std::vector<int64_t>{2000000}, rig.clock.Sleeps()) << c.name;
        EXPECT_TRUE(cam.Refused().empty()) << c.name;

        // The same profile again writes nothing, still waits and saves.
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(1u, cam.Updates().size()) << c.name;
        EXPECT_EQ(1u, rig.dev.RequestCount()) << c.name;
        EXPECT_EQ(2u, rig.clock.Sleeps().size()) << c.name;
    }
}

TEST(Ycam2Stream, FrameRateOnBothFields)
{
    Ycam2StmRig rig;
    owtest::Ycam2Model cam(rig.dev, Ycam2StmRig::Fixture("ycam/ycamv2.params"));
    STM_PROFILE p = Ycam2Profile(VDO_TYPE_H264, Ycam2Stream(1, "1920x1080", "12", "3"), Ycam2Stream(1, "", "", ""),
                                 Ycam2Stream(1, "", "", ""));
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ("GET /cgi-bin/param.cgi?action=update&profile_0.framerate=12&profile_0.gop=12", rig.Targets().back());
}

TEST(Ycam2Stream, RefusedAndFailed)
{
    Ycam2StmRig rig;
    owtest::Ycam2Model cam(rig.dev, Ycam2StmRig::Fixture("ycam/ycamv2.params"));
    const STM_SETTING ok = Ycam2Stream(1, "1920x1080", "10", "3");
    // Codecs and qualities outside the camera's tables: nothing sent.
    STM_PROFILE p = Ycam2Profile(VDO_TYPE_MPEG4, ok, ok, ok);
    EXPECT_EQ(3, rig.api.SetStmProfile(p));
    p = Ycam2Profile(VDO_TYPE_H264, ok, Ycam2Stream(2, "640x360", "10", "7"), ok);
    EXPECT_EQ(3, rig.api.SetStmProfile(p));
    EXPECT_EQ(0u, rig.dev.RequestCount());

    // A refused update: no wait, the profile not saved.
    cam.Verb("update", [](const owtest::FakeRequest&) { return owtest::FakeReply::Status(500); });
    p = Ycam2Profile(VDO_TYPE_H264, ok, ok, ok);
    EXPECT_NE(0, rig.api.SetStmProfile(p));
    EXPECT_TRUE(rig.clock.Sleeps().empty());
    std::string path;
    int port = -1;
    EXPECT_EQ(7, rig.api.GetPathPort(path, port));
}

TEST(Ycam2Stream, Paths)
{
    struct Case {
        int stmType;
        int which;  // 0 recording, 1 live, 2 mobile
        int ret;
        const char* path;
        int port;
        const char* group;
    };
    const Case cases[] = {
        {STM_TYPE_RTSP, 0, 0, "/v02", 554, "rtsp"},
        {STM_TYPE_HTTP, 0, 0, "/v02", 80, "http"},
        {STM_TYPE_RTSP, 1, 0, "/v01", 554, "rtsp"},
        {STM_TYPE_RTSP, 2, 0, "/v03", 554, "rtsp"},
        {5, 0, 7, "", -1, nullptr},
    };
    for (const Case& c : cases) {
        Ycam2StmRig rig;
        owtest::Ycam2Model cam(rig.dev, Ycam2StmRig::Fixture("ycam/ycamv2.params"));
        STM_PROFILE p = Ycam2Profile(VDO_TYPE_H264, Ycam2Stream(2, "", "", ""), Ycam2Stream(1, "", "", ""),
                                     Ycam2Stream(0, "320x180", "", ""));
        p.StmType = c.stmType;
        rig.api.SaveStmProfileParams(p);
        std::string path;
        int port = -1;
        const int ret = c.which == 0 ? rig.api.GetPathPort(path, port)
                                     : (c.which == 1 ? rig.api.GetLivePathPort(path, port)
                                                     : rig.api.GetMobilePathPort(path, port));
        EXPECT_EQ(c.ret, ret);
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port, port);
        if (c.group) {
            EXPECT_EQ(std::vector<std::string>{std::string("GET /cgi-bin/param.cgi?action=list&group=") + c.group},
                      rig.Targets());
        } else {
            EXPECT_EQ(0u, rig.dev.RequestCount());
        }
        EXPECT_TRUE(cam.Updates().empty());
    }
}
