// The Compro stream profile against the camera's parameter groups: one read and one update of
// the changed keys per stream, the dual-stream and turbo steps, the waits, the paths.
#include <gtest/gtest.h>

#include "comprorig.h"

namespace {

const char* const kListS1 = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=Video&Stream=S1";
const char* const kListS2 = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=Video&Stream=S2";
const char* const kListStatus = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=Status";

STM_PROFILE ComproProfile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality,
                          int recNo, int liveNo = 0, int mobileNo = 0)
{
    STM_PROFILE p = owtest::DriverRig<COMPROAPI>::Profile(vdoType, reso, fps, quality, recNo);
    p.StmType = vdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    p.LiveStm = p.RecStm;
    p.LiveStm.StmNo = liveNo == 0 ? recNo : liveNo;
    p.MobileStm = p.RecStm;
    p.MobileStm.StmNo = mobileNo == 0 ? recNo : mobileNo;
    return p;
}

TEST(ComproStream, WritesOnlyTheChangedKeysOfEachStreamThenWaits)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    STM_PROFILE cbr = ComproProfile(VDO_TYPE_H264, "1280x720", "30", "3", 1);
    cbr.RecStm.BitrateCtrl = 2;
    cbr.RecStm.Cbr = 3072;
    const Case cases[] = {
        {"the camera holds the profile", ComproProfile(VDO_TYPE_H264, "1280x720", "30", "3", 1), {kListS1}, {}},
        {"a new frame rate adds the dynamic rate",
         ComproProfile(VDO_TYPE_H264, "1280x720", "15", "3", 1),
         {kListS1, "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Video&Stream=S1&DynamicFPS=100&FPS=15"},
         {30000000}},
        {"resolution and quality step (quality 1 is step 4)",
         ComproProfile(VDO_TYPE_H264, "640x480", "30", "1", 1),
         {kListS1,
          "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Video&Stream=S1&Compression=4&Resolution=640x480"},
         {30000000}},
        {"constant bit rate takes the bit-rate step", cbr,
         {kListS1, "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Video&Stream=S1&Compression=9"}, {30000000}},
        {"MJPEG on stream 0 is stream 2, after the dual-stream switch",
         ComproProfile(VDO_TYPE_MJPEG, "640x480", "15", "2", 0),
         {kListStatus, "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&DualStreamMode=YES",
          "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&3GPPMode=NO", kListS2},
         {5000000, 4000000}},
        {"a live stream of its own is updated after the recording stream",
         ComproProfile(VDO_TYPE_H264, "1280x720", "30", "3", 1, 2),
         {kListS1, kListStatus, "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&DualStreamMode=YES",
          "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&3GPPMode=NO", kListS2,
          "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Video&Stream=S2&Codec=H264&Compression=7&"
          "DynamicFPS=100&FPS=30&Resolution=1280x720"},
         {5000000, 4000000, 30000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproRig t;
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(c.targets, t.rig.Targets());
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
        // The camera holds the profile now: the same profile again writes nothing.
        t.rig.dev.ClearRequests();
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_TRUE(t.Updates().empty() ||
                    t.Updates() == std::vector<std::string>{
                                       "GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&3GPPMode=NO"});
    }
}

TEST(ComproStream, ValuesOutsideTheTablesFailBeforeAnyRequest)
{
    STM_PROFILE badQuality = ComproProfile(VDO_TYPE_H264, "1280x720", "30", "7", 1);
    STM_PROFILE badRate = ComproProfile(VDO_TYPE_H264, "1280x720", "30", "3", 1);
    badRate.RecStm.BitrateCtrl = 2;
    badRate.RecStm.Cbr = 2000;
    STM_PROFILE badCodec = ComproProfile(9, "1280x720", "30", "3", 1);
    for (STM_PROFILE* p : {&badQuality, &badRate, &badCodec}) {
        ComproRig t;
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetStmProfile(*p));
        EXPECT_TRUE(t.rig.Targets().empty());
    }
}

TEST(ComproStream, AFailedReadOrWriteStopsTheProfile)
{
    {
        owtest::DriverRig<COMPROAPI> rig;
        rig.dev.On("GET", "/cgi-bin/view/list_param.cgi").Reply(owtest::FakeReply::Status(401));
        STM_PROFILE p = ComproProfile(VDO_TYPE_H264, "1280x720", "30", "3", 1);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(p));
        std::string path;
        int port = 0;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
    }
    {
        owtest::DriverRig<COMPROAPI> rig;
        rig.dev.On("GET", "/cgi-bin/view/list_param.cgi").Reply(owtest::FakeReply::Ok(rig.Fixture("compro/video_s1.txt")));
        rig.dev.On("GET", "/cgi-bin/admin/param.cgi").Reply(owtest::FakeReply::Status(500));
        STM_PROFILE p = ComproProfile(VDO_TYPE_H264, "640x480", "30", "3", 1);
        EXPECT_NE(0, rig.api.SetStmProfile(p));
        EXPECT_EQ(2u, rig.Targets().size());
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
}

TEST(ComproStream, TurboModeFollowsTheFieldOfViewOrTheWidth)
{
    struct Case {
        const char* name;
        const char* quirks;
        const char* fov;
        const char* reso;
        const char* status;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"turbo asked and on", "SET_FOV_TURBO_MODE", "Turbo Picture (Max. 15FPS)", "640x480", "Turbo", {}},
        {"motion asked, turbo on", "SET_FOV_TURBO_MODE", "Motion Adaptive (Max. 30FPS)", "640x480", "Turbo",
         {"GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&TurboPictureMode=NO"}},
        {"wide picture asks for turbo", "SET_FOV_TURBO_MODE", "", "1280x720", "Motion",
         {"GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&TurboPictureMode=YES"}},
        {"no x counts as width 0", "SET_FOV_TURBO_MODE", "", "D1", "Motion", {}},
        {"newer firmware echoes the mode", "SET_FOV_TURBO_MODE,TURBO_MODE_V2", "", "640x480", "NO", {}},
        {"newer firmware, other mode", "SET_FOV_TURBO_MODE,TURBO_MODE_V2", "", "1280x720", "NO",
         {"GET /cgi-bin/admin/param.cgi?Action=Update&Group=Camera&TurboPictureMode=YES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproRig t({{"api", "compro"}, {"api_specific", c.quirks}});
        t.groups["Status"]["TurboPictureMode"] = c.status;
        EXPECT_EQ(0, t.rig.api.SetFovTurboMode(c.fov, c.reso));
        EXPECT_EQ(c.sets, t.Updates());
        EXPECT_EQ(c.sets.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{10000000}, t.rig.clock.Sleeps());
    }
}

TEST(ComproStream, PathsFollowTheSavedTypesAndStreamNumbers)
{
    struct Case {
        const char* name;
        const char* quirks;
        int vdoType;
        int stmType;
        int stmNo;
        int ret;
        std::string path;
        bool httpPort;
    };
    const Case cases[] = {
        {"H.264 over RTSP on the camera's RTSP port", "", VDO_TYPE_H264, STM_TYPE_RTSP, 2, 0, "/medias2", false},
        {"stream 0 of H.264 is stream 1", "", VDO_TYPE_MPEG4, STM_TYPE_RTSP, 0, 0, "/medias1", false},
        {"MJPEG over HTTP", "", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 0, "/mjpeg.cgi", true},
        {"MJPEG over RTSP has no path", "", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 1, RET_CAMAPI_NO_CAPABILITY, "kept", false},
        {"the push stream answers every type", "GET_PUSH_MJPEG", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 1, 0,
         "/cgi-bin/push_mjpeg.cgi", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComproRig t({{"api", "compro"}, {"api_specific", c.quirks}});
        STM_PROFILE p = ComproProfile(c.vdoType, "", "", "", c.stmNo);
        p.StmType = c.stmType;
        t.rig.api.SaveStmProfileParams(p);
        std::string path = "kept";
        int port = -1;
        EXPECT_EQ(c.ret, t.rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.path, path);
        if (c.ret == 0) {
            EXPECT_EQ(c.httpPort ? t.rig.conn.port : 8554, port);
        }
    }
    ComproRig t;
    t.groups.erase("RTSPPort");
    STM_PROFILE p = ComproProfile(VDO_TYPE_H264, "", "", "", 1);
    t.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = -1;
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ(0, port);
}

TEST(ComproStream, SnapshotAndConnectionTest)
{
    ComproRig t;
    t.rig.dev.On("GET", "/").Reply(owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, t.rig.api.TestConn());
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/snapshot.jpg", path);
    EXPECT_EQ(t.rig.conn.port, port);
    EXPECT_EQ(1, type);
    EXPECT_EQ("GET /cgi-bin/view/ss.cgi", t.rig.Targets().back());
}

}  // namespace
