// The i-PRO driver's access: the request members, connection test, model, restart, snapshot
// path and the credentials of the first request.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "drivertest.h"
#include "owhttp_authmemo.h"

namespace {

using owtest::FakeReply;
using IProRig = owtest::DriverRig<PanasonicIProAPI>;

TEST(PanaIProAccess, ModelAndPageReads)
{
    IProRig rig;
    rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok(rig.Fixture("panasonic/ipro_setdata.txt")));
    std::string model;
    EXPECT_EQ(0, rig.api.GetModel(model));
    EXPECT_EQ("WV-S2131L", model);

    std::map<std::string, std::string> params{{"FIRMVER", "x"}, {"NOPE", "y"}, {"H264_4STREAM", ""}};
    EXPECT_EQ(0, rig.api.GetParams("setdata", params, ","));
    EXPECT_EQ((std::map<std::string, std::string>{{"FIRMVER", "2.80"}, {"NOPE", ""}, {"H264_4STREAM", "on"}}),
              params);
    std::map<std::string, std::string> none;
    EXPECT_EQ(0, rig.api.GetParams("setdata", none, ","));
    EXPECT_EQ(0, rig.api.TestConn());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/setdata", "GET /cgi-bin/setdata", "GET /cgi-bin/setdata"}),
              rig.Targets());
}

TEST(PanaIProAccess, MissingKeyAndFailedRead)
{
    IProRig rig;
    rig.dev.On("GET", "/cgi-bin/setdata").Replies({FakeReply::Ok("FIRMVER,1\n"), FakeReply::Status(500, "")});
    std::string model = "old";
    EXPECT_EQ(0, rig.api.GetModel(model));
    EXPECT_EQ("", model);
    std::map<std::string, std::string> params{{"FIRMVER", "kept"}};
    EXPECT_NE(0, rig.api.GetParams("setdata", params, ","));
    EXPECT_EQ("kept", params["FIRMVER"]);
    model = "kept";
    EXPECT_NE(0, rig.api.GetModel(model));
    EXPECT_EQ("kept", model);
    EXPECT_NE(0, rig.api.TestConn());
}

TEST(PanaIProAccess, CgiUrlsAndWrites)
{
    EXPECT_EQ("/cgi-bin/camctrl?pan=2&tilt=0",
              PanasonicIProAPI::BuildCgiUrl("camctrl", {{"tilt", "0"}, {"pan", "2"}}));
    EXPECT_EQ("/cgi-bin/x?K10=a&K2=b", PanasonicIProAPI::BuildCgiUrl("x", {{"K2", "b"}, {"K10", "a"}}));
    EXPECT_EQ("/cgi-bin/x?b=2", PanasonicIProAPI::BuildCgiUrl("x", {{"a", ""}, {"b", "2"}}));
    EXPECT_EQ("/cgi-bin/x?", PanasonicIProAPI::BuildCgiUrl("x", {{"a", ""}}));

    IProRig rig;
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
    EXPECT_EQ(0, rig.api.RestartCam());
    EXPECT_EQ(0, rig.api.SetParams("setvideo", {{"a", ""}}));
    EXPECT_EQ(0, rig.api.SetParam("setvideo", "K", "v"));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/initial?cmd=reset", "GET /cgi-bin/setvideo?",
                                        "GET /cgi-bin/setvideo?K=v"}),
              rig.Targets());
}

TEST(PanaIProAccess, SnapshotPathAndAspect)
{
    struct Case {
        const char* shotReso;
        const char* channel;
        const char* path;
    };
    const Case cases[] = {
        {"1280x720", "2", "/cgi-bin/camera?resolution=1280&ch=2"},
        {"1920x1080", "1", "/cgi-bin/camera?resolution=1920"},
        {"", "2", "/cgi-bin/camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        IProRig rig;
        PanasonicIProAPI api("127.0.0.1", rig.dev.Port(), "admin", "pass", c.channel, DeviceCap());
        api.SetShotReso(c.shotReso);
        std::string path;
        int port = 0;
        int type = 0;
        EXPECT_EQ(0, api.GetShotPathPort(path, port, type, 2));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(rig.dev.Port(), port);
        EXPECT_EQ(1, type);
        EXPECT_TRUE(rig.Targets().empty());
    }
    EXPECT_EQ("16_9", PanasonicIProAPI::GetAspectRatioText("1920x1080"));
    EXPECT_EQ("4_3", PanasonicIProAPI::GetAspectRatioText("640x480"));
    EXPECT_EQ("4_3", PanasonicIProAPI::GetAspectRatioText("640x0"));
    EXPECT_EQ("4_3", PanasonicIProAPI::GetAspectRatioText("1280"));
    EXPECT_EQ("16_9", PanasonicIProAPI::GetAspectRatioText("1280x768"));

    IProRig rig;
    EXPECT_EQ(0, rig.api.SetKeyFrameInterval(30));
    EXPECT_TRUE(rig.Targets().empty());
}

// A camera known to ask for Basic gets the credentials with the first request unless it is
// marked PASSIVE_AUTH; the zoom starts and the POSTs always send them first.
TEST(PanaIProAccess, PassiveAuthWaitsForTheChallenge)
{
    struct Case {
        const char* quirks;
        size_t testConnRequests;
    };
    const Case cases[] = {{"", 1}, {"PASSIVE_AUTH", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirks);
        DPNet::ForgetAuthSchemes();
        IProRig rig(std::map<std::string, std::string>{{"api_specific", std::string(c.quirks) + ",ZOOM_V2"}});
        rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "pass"));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        rig.dev.OnPrefix("POST", "/cgi-bin/").Reply(FakeReply::Ok("OK"));
        DPNet::RememberAuthScheme("127.0.0.1", rig.dev.Port(), DPNet::AuthScheme::BASIC);
        EXPECT_EQ(0, rig.api.TestConn());
        EXPECT_EQ(c.testConnRequests, rig.dev.Requests().size());
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.LensPTZStart(34, 1));
        EXPECT_EQ(0, rig.api.LensPTZStop(38, 0));
        ASSERT_EQ(2u, rig.dev.Requests().size());
        EXPECT_EQ("GET /cgi-bin/set_vzoom?rzoom=2", rig.Targets()[0]);
        EXPECT_EQ("POST /cgi-bin/back_focus?rfocus=0", rig.Targets()[1]);
        EXPECT_EQ("?", rig.dev.Request(1).body);
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            EXPECT_EQ("Basic ", r.Header("authorization").substr(0, 6));
        }
    }
    DPNet::ForgetAuthSchemes();
}

}  // namespace
