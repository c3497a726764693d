// The JPEG driver of early Vivotek cameras: its connection test and picture locations.
#include <gtest/gtest.h>

#include "deviceapi/camapi/vivotek/vivotek2api.h"
#include "drivertest.h"

namespace {

using Vivo2Rig = owtest::DriverRig<Vivotek2API>;

TEST(Vivotek2Jpeg, StreamLocationsFromTheStoredTexts)
{
    struct Case {
        const char* reso;
        const char* quality;
        std::string path;
    };
    const Case cases[] = {
        {"standard", "3", "/cgi-bin/video.jpg?size=2&quality=3"},
        {"", "5", "/cgi-bin/video.jpg?quality=5"},
        {"", "", "/cgi-bin/video.jpg"},
        {"half", "", "/cgi-bin/video.jpg?size=1"},
        {"640x480", "1", "/cgi-bin/video.jpg?size=&quality=1"},
    };
    for (const Case& c : cases) {
        Vivo2Rig rig;
        rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
        rig.api.SetStream(c.reso, "10", c.quality);
        rig.api.SetLiveStream(c.reso, "10", c.quality);
        std::string path;
        int port = 0;
        EXPECT_EQ(0, rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(rig.conn.port, port);
        path.clear();
        EXPECT_EQ(0, rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(0u, rig.dev.RequestCount());
    }
}

TEST(Vivotek2Jpeg, OtherTypesDetectionAndSnapshot)
{
    Vivo2Rig rig;
    std::string path = "?";
    int port = 0;
    const std::pair<int, int> refused[] = {{VDO_TYPE_H264, STM_TYPE_HTTP}, {VDO_TYPE_MJPEG, STM_TYPE_RTSP}};
    for (const auto& types : refused) {
        rig.api.SetVdoStmType(types.first, types.second);
        rig.api.SetDetVdoStmType(types.first, types.second);
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetDetPathPort(path, port));
        EXPECT_EQ("?", path);
    }
    rig.api.SetDetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/cgi-bin/video.jpg?size=2&quality=3", path);
    int kind = 0;
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 9));
    EXPECT_EQ("/cgi-bin/video1.jpg?quality=3", path);
    EXPECT_EQ(1, kind);
    rig.api.SetShotReso("double");
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 9));
    EXPECT_EQ("/cgi-bin/video1.jpg?quality=3&size=3", path);
    EXPECT_EQ(rig.conn.port, port);
    STM_PROFILE p;
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, rig.api.SetStmProfile(p));
    EXPECT_EQ(0u, rig.dev.RequestCount());
}

TEST(Vivotek2Jpeg, ConnectionTestFetchesOnePicture)
{
    Vivo2Rig rig;
    rig.dev.On("GET", "/cgi-bin/video1.jpg").Reply(owtest::FakeReply::Ok("\xff\xd8\xff\xd9", "image/jpeg"));
    EXPECT_EQ(0, rig.api.TestConn());
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/video1.jpg?quality=3"}, rig.Targets());
    Vivo2Rig refused;
    refused.dev.On("GET", "/cgi-bin/video1.jpg").Reply(owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, refused.api.TestConn());
}

}  // namespace
