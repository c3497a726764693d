// The ACTi camera model on the wire, seen by a plain socket client.

#include <gtest/gtest.h>

#include "actimodel.h"
#include "fakeauth.h"
#include "fakedevice.h"
#include "rawclient.h"

using kittest::BodyOf;
using kittest::Exchange;
using kittest::StatusOf;
using owtest::ActiModel;
using owtest::FakeDevice;

namespace {

std::string ActiGet(FakeDevice& dev, const std::string& target, const std::string& extra = "")
{
    return Exchange(dev.Port(), "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extra +
                                    "\r\n");
}

}  // namespace

TEST(ActiModel, ReadsWritesAndChannels)
{
    FakeDevice dev;
    ActiModel cam(dev, "acti/decam.json");
    struct Case {
        std::string target;
        std::string body;
    };
    const Case cases[] = {
        {"/cgi-bin/cmd/encoder?VIDEO_FPS_NUM&VIDEO_RESOLUTION", "VIDEO_FPS_NUM='30'\nVIDEO_RESOLUTION='N1920x1080'\n"},
        // Channel 2 holds its own resolution and falls back to channel 1 for the rest.
        {"/cgi-bin/cmd/encoder?CHANNEL=2&VIDEO_RESOLUTION&VIDEO_ENCODER",
         "VIDEO_RESOLUTION='N640x360'\nVIDEO_ENCODER='H264'\n"},
        {"/cgi-bin/cmd/encoder?NO_SUCH_KEY", "ERROR: NO_SUCH_KEY\n"},
        {"/cgi-bin/cmd/encoder?CHANNEL=3&VIDEO_FPS_NUM=12%2C5", "OK: VIDEO_FPS_NUM='12,5'\n"},
        {"/cgi-bin/cmd/encoder?CHANNEL=3&VIDEO_FPS_NUM", "VIDEO_FPS_NUM='12,5'\n"},
        {"/cgi-bin/cmd/encoder?VIDEO_FPS_NUM", "VIDEO_FPS_NUM='30'\n"},
        {"/cgi-bin/cmd/encoder?OSD_FORMAT=2,1,000000,0,BOTTOM,x,0", "OK: OSD_FORMAT='2,1,000000,0,BOTTOM,x,0'\n"},
        {"/cgi-bin/cmd/system?SYSTEM_INFO", "Firmware Version=A1D-500-V6.12.27-AC\nModel Number=E33\nProduct Name=Mini Dome\n"},
        {"/cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,1,0,0,65535,3,3,5,10,korv2&PTZ_PRESET_SET=2,0",
         "OK: PTZ_PRESET_SET='3,1,0,0,65535,3,3,5,10,korv2'\nOK: PTZ_PRESET_SET='2,0'\n"},
        {"/cgi-bin/cmd/encoder?PTZ_PRESET_GET",
         "PTZ_PRESET_GET='1,0,0,65535,3,3,5,10,korv0'\nPTZ_PRESET_GET='3,0,0,65535,3,3,5,10,korv2'\n"},
        {"/cgi-bin/cmd/encoder?SET_DO=2,1", "OK: SET_DO='2,1'\n"},
        {"/cgi-bin/cmd/mpeg4?DIO_STATUS", "DIO_STATUS='0x20'\n"},
    };
    for (const Case& c : cases) {
        const std::string reply = ActiGet(dev, c.target);
        EXPECT_EQ(200, StatusOf(reply)) << c.target;
        EXPECT_EQ(c.body, BodyOf(reply)) << c.target;
    }
    EXPECT_EQ("12,5", cam.Value("encoder", "VIDEO_FPS_NUM", 3));
    EXPECT_EQ("30", cam.Value("encoder", "VIDEO_FPS_NUM"));
    EXPECT_EQ((std::vector<std::string>{"1,1,000000,0,TOP,%YYYY%X%MM%X%DD%W%hh%H%mm%H%ss,0",
                                        "2,1,000000,0,BOTTOM,x,0", "3,0,000000,0,UPRIGHT,,0",
                                        "4,0,000000,0,DOWNRIGHT,,0"}),
              cam.List("encoder", "OSD_FORMAT"));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {3, "korv2"}}), cam.Presets());
    ASSERT_EQ(5u, cam.Writes().size());
    EXPECT_EQ((ActiModel::Write{"encoder", 3, "VIDEO_FPS_NUM", "12,5"}), cam.Writes()[0]);
}

TEST(ActiModel, RefusalsAndUploads)
{
    FakeDevice dev;
    ActiModel cam(dev, "acti/decam.json");
    cam.SetWriteStatus("VIDEO_FPS_NUM", 500);
    cam.SetQueryLogin("admin", "pass");
    EXPECT_EQ(500, StatusOf(ActiGet(dev, "/cgi-bin/cmd/encoder?VIDEO_FPS_NUM=5")));
    EXPECT_EQ("VIDEO_FPS_NUM='30'\n", BodyOf(ActiGet(dev, "/cgi-bin/cmd/encoder?VIDEO_FPS_NUM")));
    EXPECT_EQ("IVS_CAP='Face Detection,People Counting'\n",
              BodyOf(ActiGet(dev, "/cgi-bin/cmd/encoder?USER=admin&PWD=pass&IVS_CAP")));
    EXPECT_EQ("ERROR: bad account/password\n", BodyOf(ActiGet(dev, "/cgi-bin/cmd/encoder?USER=admin&PWD=x&IVS_CAP")));
    EXPECT_TRUE(cam.Writes().empty());

    cam.SetBodyLogin("admin", "pass");
    EXPECT_EQ("ERROR: bad account/password\n", BodyOf(ActiGet(dev, "/cgi-bin/cmd/encoder?VIDEO_ENCODER")));
    EXPECT_EQ("VIDEO_ENCODER='H264'\n",
              BodyOf(ActiGet(dev, "/cgi-bin/cmd/encoder?VIDEO_ENCODER",
                             "Authorization: Basic " + owtest::Base64Encode("admin:pass") + "\r\n")));

    kittest::RawClient c(dev.Port());
    ASSERT_TRUE(c.Send("POST /cgi-bin/cmd/encoder?SEND_AUDIO HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 24\r\n\r\n"
                       "----------AoutBoundary\r\nabc"));
    c.ShutdownWrite();
    c.ReadToEnd();
    ASSERT_TRUE(dev.WaitForBody(dev.RequestCount() - 1, 27));
    EXPECT_EQ("----------AoutBoundary\r\nabc", dev.LastRequest().body);
}
