// Truen connection test over both authentication forms, stream and snapshot paths.
#include <gtest/gtest.h>

#include "fakeauth.h"
#include "truenrig.h"

using truentest::Cam;
using truentest::Rig;

TEST(TruenConn, TestConnReadsTheSystemPageWithEitherAuthentication)
{
    for (int digest = 0; digest < 2; ++digest) {
        SCOPED_TRACE(digest);
        Cam c;
        c.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "pass") : owtest::FakeAuth::Basic("admin", "pass"));
        EXPECT_EQ(0, c.rig.api.TestConn());
        EXPECT_EQ("GET /httpapi/ReadParam?action=readpage&page=system", c.rig.Targets().back());
        c.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "other") : owtest::FakeAuth::Basic("admin", "other"));
        EXPECT_EQ(5, c.rig.api.TestConn());
    }
}

TEST(TruenConn, StreamPathsFollowTheSavedStreamNumbers)
{
    struct Row {
        int vdoType;
        int stmType;
        int stmNo;
        int ret;
        const char* path;
        int port;  // 0: the connection port
    } rows[] = {
        {1, 2, 1, 0, "/capture/ch1.mjpg", 0},   {1, 2, 2, 0, "/capture/ch1.mjpg", 0},
        {1, 2, 3, 0, "/capture/ch1_2.mjpg", 0}, {1, 2, 4, 0, "/capture/ch1_3.mjpg", 0},
        {3, 1, 1, 0, "/video1+audio1", 8554},   {3, 1, 2, 0, "/video1s1+audio1", 8554},
        {3, 1, 4, 0, "/video1s3+audio1", 8554}, {2, 1, 1, 7, "?", -1},
        {6, 1, 1, 7, "?", -1},                  {1, 1, 1, 7, "?", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.vdoType) + "/" + std::to_string(r.stmNo));
        Cam c;
        STM_PROFILE p = Rig::Profile(r.vdoType, "1280x720", "30", "3", r.stmNo);
        p.StmType = r.stmType;
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        c.rig.api.SaveStmProfileParams(p);
        c.rig.api.SetVdoStmType(r.vdoType, r.stmType);
        for (int which = 0; which < 3; ++which) {
            std::string path = "?";
            int port = -1;
            const int ret = which == 0   ? c.rig.api.GetPathPort(path, port)
                            : which == 1 ? c.rig.api.GetLivePathPort(path, port)
                                         : c.rig.api.GetMobilePathPort(path, port);
            EXPECT_EQ(r.ret, ret);
            EXPECT_EQ(r.path, path);
            EXPECT_EQ(r.port == 0 ? c.rig.dev.Port() : r.port, port);
        }
    }
}

TEST(TruenConn, RtspPortReadFailureKeepsThePort)
{
    Cam c;
    c.cam.FailReads(503);
    c.rig.api.SetVdoStmType(3, 1);
    std::string path;
    int port = 77;
    EXPECT_NE(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/video1+audio1", path);
    EXPECT_EQ(77, port);
    EXPECT_EQ((std::vector<std::string>{"GET /httpapi/ReadParam?action=readparam&NET_RTSPPORT=0"}), c.rig.Targets());
}

TEST(TruenConn, SnapshotPathWithoutRequest)
{
    Cam c;
    std::string path;
    int port = 0;
    int kind = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/capture/ch1.jpg", path);
    EXPECT_EQ(c.rig.dev.Port(), port);
    EXPECT_EQ(3, kind);
    EXPECT_TRUE(c.rig.Targets().empty());
}
