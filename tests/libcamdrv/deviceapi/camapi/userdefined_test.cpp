// The user-defined driver end to end: from the stream path it is given to the stream locations
// and capability it reports.
#include <gtest/gtest.h>

#include "drivertest.h"
#include "deviceapi/camapi/userdefinedapi.h"

namespace {

// The API name inside the driver's own capability.
std::string DeviceCapApiName(DeviceAPI& drv)
{
    struct Peek : DeviceAPI {
        static std::string Api(DeviceAPI& d) { return (d.*(&Peek::m_DevCap)).GetAPIName(); }
    };
    return Peek::Api(drv);
}

}  // namespace

TEST(UserDefinedAPITest, StreamPathIsNormalisedAndSourcesRecognised)
{
    struct Row { const char* given; const char* path; int stmType; int format; int shot; };
    const Row rows[] = {
        {"live.sdp", "/live.sdp", 2, 3, 2},
        {"/live.sdp", "/live.sdp", 2, 3, 2},
        {"", "", 2, 3, 2},
        {"rtsp://h/x", "/rtsp://h/x", 2, 3, 2},
        {"FILE:/a.mp4", "/FILE:/a.mp4", 2, 3, 2},
        {"file:/a.mp4", "file:/a.mp4", 3, 5, 5},
        {"rtmp://h/app", "rtmp://h/app", 7, 9, 7},
    };
    for (const Row& r : rows) {
        UserDefinedAPI drv("cam", 554, "u", "p", "1", r.given);
        EXPECT_EQ(std::make_pair(std::string(r.path), 554), PathPort(drv)) << r.given;
        std::string live;
        int port = 0, shot = -3;
        EXPECT_EQ(0, drv.GetLivePathPort(live, port));
        EXPECT_EQ(r.path, live);
        EXPECT_EQ(0, drv.GetShotPathPort(live, port, shot, 0));
        EXPECT_EQ(r.shot, shot) << r.given;
        EXPECT_EQ(r.format, drv.GetStreamFormat()) << r.given;
        EXPECT_TRUE(drv.IsDefinedAPI());
        EXPECT_FALSE(drv.IsModeledAPI());
        EXPECT_EQ(2, drv.TestConn());
        EXPECT_EQ("user_defined", drv.GetAPIName());
    }
}

TEST(UserDefinedAPITest, StreamTypeChoiceAndProfiles)
{
    struct Row { const char* path; int vdo; int stm; int stored; };
    const Row rows[] = {{"/a", 1, 0, 2}, {"/a", 3, 0, 1}, {"/a", 3, 2, 2}, {"file:x", 3, 1, 3}, {"rtmp:x", 1, 2, 7}};
    for (const Row& r : rows) {
        UserDefinedAPI drv("cam", 80, "u", "p", "1", r.path);
        EXPECT_EQ(0, drv.SetVdoStmType(r.vdo, r.stm));
        std::string path;
        int port = 0, shot = 0;
        drv.GetShotPathPort(path, port, shot, 0);
        const int want = r.stored == 1 ? 4 : r.stored == 2 ? 2 : r.stored == 3 ? 5 : 7;
        EXPECT_EQ(want, shot) << r.path << " " << r.vdo << "/" << r.stm;
    }
    // A profile with stream type 5 leaves the caller's snapshot code alone.
    UserDefinedAPI drv("cam", 80, "u", "p", "1", "/a");
    STM_PROFILE profile;
    profile.VdoType = 3;
    profile.StmType = 5;
    drv.SaveStmProfileParams(profile);
    std::string path;
    int port = 0, shot = 11;
    drv.GetShotPathPort(path, port, shot, 0);
    EXPECT_EQ(11, shot);
    EXPECT_EQ(6, drv.GetStreamFormat());
    UserDefinedAPI file("cam", 80, "u", "p", "1", "file:/x");
    EXPECT_EQ(0, file.SetStmProfile(profile));
    EXPECT_EQ(5, file.GetStreamFormat());
}

TEST(UserDefinedAPITest, AsksTheDeviceNothing)
{
    UserDefinedAPI drv("cam", 80, "u", "p", "1", "/a");
    EXPECT_EQ(7, drv.IsPTZValid(1, -1));  // no lens declared
    EXPECT_EQ(2, drv.LensPTZ(1, 0));
    EXPECT_EQ("userdefined", DeviceCapApiName(drv));
}
