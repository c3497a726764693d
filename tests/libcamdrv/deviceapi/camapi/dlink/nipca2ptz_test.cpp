// NIPCA generation 2: moves, positions from the view angle, presets, camera parameters and
// time on the PTZ dome model.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"
#include "dlinktest.h"

namespace {

using Cam2P = dlinktest::Camera<DLinkNIPCAAPI_V2>;
using dlinktest::Cap;

const char kDomeP[] = "nipca2-ptzdome.pages";

std::map<std::string, std::string> DomePtzCap(const std::string& flags = "", const std::string& presets = "4")
{
    return Cap(flags, {{"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}, {"preset", presets}});
}

TEST(DLinkNipca2Ptz, MovesZoomFocusHome)
{
    struct Row {
        int cmd;
        int ret;
        const char* target;  // "" for none
    } rows[] = {
        {9, 0, "GET /config/ptz_move_rel.cgi?p=0&t=16&z=0"},
        {2, 0, "GET /config/ptz_move_rel.cgi?p=16&t=3&z=0"},
        {5, 0, "GET /config/ptz_move_rel.cgi?p=11&t=11&z=0"},
        {17, 0, "GET /config/ptz_move_rel.cgi?p=-16&t=0&z=0"},
        {32, 0, "GET /config/ptz_move_rel.cgi?p=16&t=-3&z=0"},
        {33, 0, "GET /config/ptz_home.cgi?act=go"},
        {35, 0, "GET /config/ptz_move_rel.cgi?p=0&t=0&z=-2"},
        {38, 0, "GET /cgi/ptdc.cgi?command=set_relative_focus&focus_step=15"},
        {36, RET_CAMAPI_INVALID_PARAM, ""},
        {45, RET_CAMAPI_NO_CAPABILITY, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cmd);
        Cam2P c(kDomeP, DomePtzCap());
        EXPECT_EQ(r.ret, c.rig.api.LensPTZ(r.cmd, 3));
        EXPECT_EQ(r.target[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.target},
                  c.rig.Targets());
    }
    Cam2P z(kDomeP, Cap("", {{"pan", "yes"}}));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, z.rig.api.LensPTZ(34, 0));  // no zoom
    EXPECT_EQ(0, z.rig.api.SetPTZHome(0, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi/ptdc.cgi?command=set_home"}), z.rig.Targets());
}

TEST(DLinkNipca2Ptz, PositionFromTheViewAngle)
{
    struct Row {
        int h;
        int v;
        int x;
        int y;
        int ret;
        const char* move;  // "" for none
    } rows[] = {
        {60, 34, 320, 240, 0, "GET /cgi/ptdc.cgi?command=set_relative_pos&posX=0&posY=0"},
        {60, 34, 640, 0, 0, "GET /cgi/ptdc.cgi?command=set_relative_pos&posX=30&posY=17"},
        {60, 34, 0, 480, 0, "GET /cgi/ptdc.cgi?command=set_relative_pos&posX=-30&posY=-17"},
        {61, 35, 640, 0, 0, "GET /cgi/ptdc.cgi?command=set_relative_pos&posX=30&posY=17"},
        {60, -1, 640, 0, RET_CAMAPI_KEY_NOT_FOUND, ""},
    };
    for (const Row& r : rows) {
        Cam2P c(kDomeP, DomePtzCap());
        c.cam.SetViewAngle(r.h, r.v);
        EXPECT_EQ(r.ret, c.rig.api.LensABSPosition(r.x, r.y));
        std::vector<std::string> want{"GET /cgi/ptdc.cgi?command=get_view_angle"};
        if (r.move[0] != '\0') {
            want.push_back(r.move);
        }
        EXPECT_EQ(want, c.rig.Targets());
    }
    Cam2P f(kDomeP, DomePtzCap());
    f.cam.Answer("/cgi/ptdc.cgi", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.LensABSPosition(10, 10));
    EXPECT_EQ(1u, f.rig.dev.RequestCount());
}

TEST(DLinkNipca2Ptz, PresetsStoreRecallDelete)
{
    Cam2P c(kDomeP, DomePtzCap());
    EXPECT_EQ(0, c.rig.api.SetPreset(2, "Gate korv2"));
    EXPECT_EQ(0, c.rig.api.SetPreset(0, "korv0"));
    EXPECT_EQ((std::vector<std::string>{"Gate korv2", "korv0"}), c.cam.PresetNames());
    EXPECT_EQ(0, c.rig.api.LensPreset(2, "Gate korv2"));
    EXPECT_EQ("Gate korv2", c.cam.LastRecall());
    std::map<int, std::string> presets;
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {2, "Gate korv2"}}), presets);
    EXPECT_EQ(0, c.rig.api.DelPreset(2, "Gate korv2"));
    EXPECT_EQ((std::vector<std::string>{"korv0"}), c.cam.PresetNames());
    EXPECT_EQ("GET /config/ptz_preset.cgi?act=add&name=Gate%20korv2", c.rig.Targets().at(0));
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000, 2000000, 2000000, 2000000}), c.rig.clock.Sleeps());
    // A name with query characters stays one value.
    EXPECT_EQ(0, c.rig.api.SetPreset(1, "a&act=del korv1"));
    EXPECT_EQ("GET /config/ptz_preset.cgi?act=add&name=a%26act%3Ddel%20korv1", c.rig.Targets().back());
    EXPECT_EQ((std::vector<std::string>{"korv0", "a&act=del korv1"}), c.cam.PresetNames());

    struct Bad {
        int pos;
        std::string name;
        std::string presets;
        int ret;
    } bad[] = {
        {2, "korv3", "4", RET_CAMAPI_INVALID_PARAM},
        {2, "korv2" + std::string(26, 'x'), "4", RET_CAMAPI_INVALID_PARAM},
        {4, "korv4", "4", RET_CAMAPI_INVALID_PARAM},
        {0, "korv0", "0", RET_CAMAPI_NO_CAPABILITY},
    };
    for (const Bad& b : bad) {
        Cam2P d(kDomeP, DomePtzCap("", b.presets));
        EXPECT_EQ(b.ret, d.rig.api.SetPreset(b.pos, b.name));
        EXPECT_EQ(0u, d.rig.dev.RequestCount());
    }
    Cam2P n(kDomeP, DomePtzCap("", "0"));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, n.rig.api.GetPresets(presets));
}

TEST(DLinkNipca2Ptz, CameraListReadIntoPositions)
{
    Cam2P c(kDomeP, DomePtzCap());
    c.cam.SetPresetNames({"Door", "korv2", "Gate", "korv9", "Yard", "Back", std::string("bad\xff", 4)});
    std::map<int, std::string> presets;
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "Door"}, {1, "Gate"}, {2, "korv2"}, {3, "Yard"}}), presets);
    Cam2P e(kDomeP, DomePtzCap());
    presets.clear();
    EXPECT_EQ(0, e.rig.api.GetPresets(presets));
    EXPECT_TRUE(presets.empty());
    EXPECT_TRUE(e.rig.clock.Sleeps().empty());
}

TEST(DLinkNipca2Ptz, CamParamGroups)
{
    struct Row {
        const char* flags;
        uint32_t mask;
        std::function<void(DevParamProfile&)> edit;
        std::vector<std::string> bodies;
    } rows[] = {
        {"", 0x00, [](DevParamProfile&) {}, {}},
        {"", 0x08, [](DevParamProfile&) {}, {}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "pool.ntp.org"; }, {}},
        {"PARTIAL_NTP_PARAMS", 0x01, [](DevParamProfile& p) { p.NtpServer = "disable"; },
         {"/config/datetime.cgi method=0&timeserver=pool.ntp.org&timezone=21"}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "disable"; },
         {"/config/datetime.cgi date=2026-01-01&dstauto=yes&dstenable=yes&method=0&offset=%2B01:00&time=08:00:00&"
          "timeserver=pool.ntp.org&timezone=21"}},
        {"", 0x06, [](DevParamProfile& p) { p.Mirror = true; }, {"/config/sensor.cgi flicker=60&flip=off&mirror=on"}},
        {"", 0x10, [](DevParamProfile& p) { p.ExposureControl = 7; }, {"/config/sensor.cgi flicker=&flip=off&mirror=off"}},
        {"", 0x20, [](DevParamProfile& p) { p.ExposureMode = 0; }, {}},
        {"", 0x20, [](DevParamProfile& p) { p.ExposureMode = 2; }, {"/config/icr.cgi mode=night"}},
        {"", 0x40, [](DevParamProfile& p) { p.OsdEnabled = true; }, {"/config/timestamp.cgi enable=on&showtime=on"}},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Cam2P c(kDomeP, Cap(r.flags));
        DevParamProfile p;
        p.ParamMask = r.mask;
        r.edit(p);
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        std::vector<std::string> raw;
        for (const owtest::FakeRequest& q : c.rig.dev.Requests()) {
            if (q.method == "POST") {
                raw.push_back(q.path + " " + q.body);
            }
        }
        EXPECT_EQ(r.bodies, raw);
    }
    // A failed day/night read ends the run before the time stamp.
    Cam2P f(kDomeP, Cap(""));
    f.cam.Answer("/config/icr.cgi", owtest::FakeReply::Status(401));
    DevParamProfile p;
    p.ParamMask = 0x60;
    p.OsdEnabled = true;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{"GET /config/icr.cgi"}), f.rig.Targets());
}

TEST(DLinkNipca2Ptz, ForceSyncTime)
{
    Cam2P c(kDomeP, Cap(""));
    c.rig.clock.SetRealtimeSec(1767225600);  // 2026-01-01 00:00:00 UTC
    c.cam.Set("/config/datetime.cgi", "timezone", "0");
    std::string text;
    ASSERT_EQ(0, c.rig.api.ForceSyncTime(text));
    const std::string nas = c.rig.api.GetCamParamNtpServer("Ostwatch Suite");
    EXPECT_EQ((std::vector<std::string>{
                  "/config/datetime.cgi dstenable=no",
                  "/config/datetime.cgi date=2026-01-01&method=2&time=00:00:00",
                  "/config/datetime.cgi dstenable=yes&method=1&timeserver=" + nas,
              }),
              c.PostBodies());
    EXPECT_EQ(dlinktest::LocalTimeText(1767225600), text);
}

}  // namespace
