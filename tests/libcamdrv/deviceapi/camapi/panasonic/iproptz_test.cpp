// The i-PRO driver's lens: steps per quirk, continuous moves with speed, stops, centring on a
// point, auto pan and tracking.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IProPtzRig = owtest::DriverRig<PanasonicIProAPI>;

void IProPtzAnswerAll(IProPtzRig& rig)
{
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
    rig.dev.OnPrefix("POST", "/cgi-bin/").Reply(FakeReply::Ok("OK"));
}

TEST(PanaIProPtz, StepsPerQuirk)
{
    struct Case {
        const char* quirks;
        int dir;
        int ret;
        const char* target;  // "" for no request
    };
    const Case cases[] = {
        {"", 1, 0, "GET /cgi-bin/camctrl?pan=2&tilt=0"},
        {"", 9, 0, "GET /cgi-bin/camctrl?pan=0&tilt=-2"},
        {"", 17, 0, "GET /cgi-bin/camctrl?pan=-2&tilt=0"},
        {"", 25, 0, "GET /cgi-bin/camctrl?pan=0&tilt=2"},
        {"", 33, 0, "GET /cgi-bin/camctrl?preset=0"},
        {"", 34, 0, "GET /cgi-bin/camctrl?zoom=3"},
        {"", 35, 0, "GET /cgi-bin/camctrl?zoom=-3"},
        {"ZOOM_V2,ZOOM_V3", 34, 0, "GET /cgi-bin/set_vzoom?times=up"},
        {"ZOOM_V3", 35, 0, "GET /cgi-bin/set_zoom?times=down"},
        {"", 36, 0, "GET /cgi-bin/camctrl?iris=2"},
        {"", 37, 0, "GET /cgi-bin/camctrl?iris=-2"},
        {"", 38, 0, "GET /cgi-bin/directctrl?focus=-3"},
        {"FOCUS_V2", 39, 0, "GET /cgi-bin/back_focus?manual=far"},
        {"", 40, 0, "GET /cgi-bin/back_focus?auto=on"},
        {"AUTO_FOCUS_V2", 40, 0, "GET /cgi-bin/camctrl?af=on"},
        {"PTZ_BY_POST", 1, 0, "POST /cgi-bin/camctrl?pan=2&tilt=0"},
        {"", 5, RET_CAMAPI_INVALID_PARAM, ""},
        {"", 41, RET_CAMAPI_INVALID_PARAM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quirks) + " " + std::to_string(c.dir));
        IProPtzRig rig(std::map<std::string, std::string>{{"api_specific", c.quirks}});
        IProPtzAnswerAll(rig);
        EXPECT_EQ(c.ret, rig.api.LensPTZ(c.dir, 3));
        const std::vector<std::string> want =
            *c.target ? std::vector<std::string>{c.target} : std::vector<std::string>{};
        EXPECT_EQ(want, rig.Targets());
        if (std::string(c.target).rfind("POST", 0) == 0) {
            EXPECT_EQ("?", rig.dev.Request(0).body);
        }
    }
}

TEST(PanaIProPtz, ContinuousMovesAndStops)
{
    struct Case {
        std::map<std::string, std::string> cap;
        int (*call)(PanasonicIProAPI&);
        int ret;
        const char* target;
    };
    const Case cases[] = {
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(1, 5, 0); }, 0,
         "GET /cgi-bin/directctrl?rpan=100&rtilt=0"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(9, 5, 0); }, 0,
         "GET /cgi-bin/directctrl?rpan=0&rtilt=-100"},
        {{{"api_specific", "PTZ_V2"}, {"ptz_speed_max", "50"}},
         [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(25, 2, 0); }, 0,
         "GET /cgi-bin/directctrl?pan=0&tilt=20"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(34, 3, 0); }, 0,
         "GET /cgi-bin/directctrl?rzoom=2"},
        {{{"zoom_speed_range", "1,9"}}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(34, 3, 0); }, 0,
         "GET /cgi-bin/directctrl?rzoom=5"},
        {{{"zoom_speed_range", "1,9"}}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(35, 5, 0); }, 0,
         "GET /cgi-bin/directctrl?rzoom=-9"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(38, 3, 0); }, 0,
         "POST /cgi-bin/back_focus?rfocus=2"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(39, 3, 0); }, 0,
         "POST /cgi-bin/back_focus?rfocus=-2"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZSpeedStart(36, 3, 0); }, RET_CAMAPI_INVALID_PARAM, ""},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZStart(17, 1); }, 0,
         "GET /cgi-bin/directctrl?rpan=-60&rtilt=0"},
        {{{"api_specific", "ZOOM_V2"}}, [](PanasonicIProAPI& a) { return a.LensPTZStart(35, 1); }, 0,
         "GET /cgi-bin/set_vzoom?rzoom=-2"},
        {{{"api_specific", "PTZ_V2"}}, [](PanasonicIProAPI& a) { return a.LensPTZStop(5, 0); }, 0,
         "GET /cgi-bin/directctrl?rpan=0&rtilt=0"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZStop(34, 0); }, 0, "GET /cgi-bin/directctrl?rzoom=0"},
        {{{"api_specific", "ZOOM_V2"}}, [](PanasonicIProAPI& a) { return a.LensPTZStop(35, 0); }, 0,
         "GET /cgi-bin/set_vzoom?rzoom=0"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZStop(39, 0); }, 0, "POST /cgi-bin/back_focus?rfocus=0"},
        {{}, [](PanasonicIProAPI& a) { return a.LensPTZStop(33, 0); }, RET_CAMAPI_INVALID_PARAM, ""},
        {{}, [](PanasonicIProAPI& a) { return a.AutoPanStart(3, true); }, 0, "GET /cgi-bin/camctrl?atmode=atpan"},
        {{}, [](PanasonicIProAPI& a) { return a.AutoPanStop(); }, 0, "GET /cgi-bin/camctrl?atmode=off"},
        {{}, [](PanasonicIProAPI& a) { return a.StartObjTracking(); }, 0, "GET /cgi-bin/camctrl?atmode=attrack"},
        {{}, [](PanasonicIProAPI& a) { return a.StopObjTracking(); }, 0, "GET /cgi-bin/camctrl?atmode=off"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        IProPtzRig rig(c.cap);
        IProPtzAnswerAll(rig);
        EXPECT_EQ(c.ret, c.call(rig.api));
        const std::vector<std::string> want =
            *c.target ? std::vector<std::string>{c.target} : std::vector<std::string>{};
        EXPECT_EQ(want, rig.Targets());
    }
}

TEST(PanaIProPtz, CentreFollowsTheLiveAspect)
{
    struct Case {
        const char* liveReso;
        const char* target;
    };
    const Case cases[] = {
        {"1920x1080", "GET /cgi-bin/camctrl?center_x=320&center_y=180&resolution=640"},
        {"640x480", "GET /cgi-bin/camctrl?center_x=320&center_y=240&resolution=640"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liveReso);
        IProPtzRig rig;
        IProPtzAnswerAll(rig);
        rig.api.SetLiveStream(c.liveReso, "30", "3");
        EXPECT_EQ(0, rig.api.LensABSPosition(320, 240));
        EXPECT_EQ(std::vector<std::string>{c.target}, rig.Targets());
    }
}

TEST(PanaIProPtz, FailedRequestIsTheResult)
{
    IProPtzRig rig;
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Status(401, ""));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.LensPTZ(1, 3));
}

}  // namespace
