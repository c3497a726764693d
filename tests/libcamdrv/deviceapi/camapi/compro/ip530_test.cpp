// The Compro IP530 driver against an IP530 camera on loopback: its groups answered from the
// camera's listings, updates applied, so a second identical profile writes nothing.
#include <gtest/gtest.h>

#include <mutex>

#include "deviceapi/camapi/compro/comproip530api.h"
#include "drivertest.h"
#include "logcapture.h"

namespace {

using owtest::FakeReply;
using Ip530Group = std::map<std::string, std::string>;

const char* const kIp530ListVideo = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=Video&Stream=S1";
const char* const kIp530ListStatus = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=Status";
const char* const kIp530ListAudio = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=Audio&Stream=S1";
const char* const kIp530ListMotion = "GET /cgi-bin/view/list_param.cgi?Action=List&Group=MotionDetect&Region=0";
const char* const kIp530Update = "GET /cgi-bin/admin/param.cgi?Action=Update&Group=";

// The IP530 camera: "key=value" listings by group (stream S1 only), the motion group in
// "key: value" lines, updates applied to the listed keys.
struct Ip530Camera {
    explicit Ip530Camera(const std::map<std::string, std::string>& cap) : rig(cap)
    {
        Load("Video", "compro/ip530_video.txt");
        Load("Status", "compro/ip530_status.txt");
        Load("Audio", "compro/ip530_audio.txt");
        Load("HttpServer", "compro/ip530_httpserver.txt");
        Load("RTSPPort", "compro/rtspport.txt");
        rig.dev.On("GET", "/cgi-bin/view/list_param.cgi").Handle([this](const owtest::FakeRequest& r) {
            std::lock_guard<std::mutex> lock(mu);
            const std::string group = r.Query("Group");
            if (group == "MotionDetect") {
                return FakeReply::Ok(rig.Fixture(motionFixture));
            }
            std::string out;
            for (const auto& kv : groups[group]) {
                out += kv.first + "=" + kv.second + "\r\n";
            }
            return FakeReply::Ok(out);
        });
        rig.dev.On("GET", "/cgi-bin/admin/param.cgi").Handle([this](const owtest::FakeRequest& r) {
            std::lock_guard<std::mutex> lock(mu);
            const std::string group = r.Query("Group");
            for (const auto& kv : r.queryList) {
                if (kv.first == "Action" || kv.first == "Group" || kv.first == "Stream") {
                    continue;
                }
                if (group == "Camera") {
                    groups["Status"][kv.first == "DualStreamMode" ? "DualMode" : kv.first] = kv.second;
                } else {
                    groups[group][group + "." + kv.first] = kv.second;
                }
            }
            return FakeReply::Ok("OK\r\n");
        });
    }

    // The camera-move CGI answering "OK" to every command (after any more specific route).
    void MoveAnswers() { rig.dev.On("GET", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Ok("OK\r\n")); }

    void Load(const std::string& group, const std::string& fixture)
    {
        const std::string text = rig.Fixture(fixture);
        Ip530Group g;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end;
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const size_t eq = line.find('=');
            if (eq != std::string::npos) {
                g[line.substr(0, eq)] = line.substr(eq + 1);
            }
            at = end + 1;
        }
        std::lock_guard<std::mutex> lock(mu);
        groups[group] = g;
    }

    void Set(const std::string& group, const std::string& key, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(mu);
        groups[group][key] = value;
    }

    owtest::DriverRig<COMPROIP530API> rig;
    std::mutex mu;
    std::map<std::string, Ip530Group> groups;
    std::string motionFixture = "compro/motion_window.txt";
};

const std::map<std::string, std::string> kIp530Cap{{"api", "comproip530"}, {"pan", "yes"},     {"tilt", "yes"},
                                                   {"zoom", "yes"},         {"home", "yes"},    {"preset", "3"},
                                                   {"audio_format", "G711"}};

STM_PROFILE Ip530Profile(int vdoType, int stmType, const std::string& reso, const std::string& fps,
                         const std::string& quality)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    p.RecStm.StmNo = 1;
    p.RecStm.Reso = reso;
    p.RecStm.Fps = fps;
    p.RecStm.Quality = quality;
    return p;
}

TEST(ComproIp530, StreamProfileWritesWhatDiffersAndRepeatsNothing)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const std::string video = std::string(kIp530Update) + "Video&Stream=S1&";
    const Case cases[] = {
        {"320x240 MJPEG: turbo off, dual stream off, the codec and size",
         Ip530Profile(VDO_TYPE_MJPEG, STM_TYPE_RTSP, "320x240", "15", "5"), 0,
         {kIp530ListVideo, kIp530ListStatus, kIp530ListStatus,
          std::string(kIp530Update) + "Camera&DualStreamMode=NO",
          video + "Codec=MJPEG&Compression=9&DynamicFPS=100&FPS=15&Resolution=320x240"},
         {4000000, 4000000}},
        {"1280x1024: turbo on", Ip530Profile(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "1280x1024", "", ""), 0,
         {kIp530ListVideo, kIp530ListStatus, std::string(kIp530Update) + "Camera&TurboPictureMode=YES",
          kIp530ListStatus, std::string(kIp530Update) + "Camera&DualStreamMode=NO",
          video + "Codec=MPEG4&Compression=7&DynamicFPS=100&FPS=30&Resolution=1280x1024"},
         {4000000, 4000000, 4000000}},
        {"H.264 is refused before anything", Ip530Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "640x480", "", ""),
         RET_CAMAPI_NO_CAPABILITY, {}, {}},
        {"HTTP is refused before anything", Ip530Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "640x480", "", ""),
         RET_CAMAPI_NO_CAPABILITY, {}, {}},
        {"a quality outside 1 to 5 is refused before anything",
         Ip530Profile(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "640x480", "", "6"), RET_CAMAPI_INVALID_PARAM, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ip530Camera cam(kIp530Cap);
        STM_PROFILE profile = c.profile;
        EXPECT_EQ(c.ret, cam.rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.targets, cam.rig.Targets());
        EXPECT_EQ(c.sleeps, cam.rig.clock.Sleeps());
        if (c.ret != 0) {
            continue;
        }
        // The same profile again: the camera holds it, only the reads go out.
        cam.rig.dev.ClearRequests();
        EXPECT_EQ(0, cam.rig.api.SetStmProfile(profile));
        for (const std::string& t : cam.rig.Targets()) {
            EXPECT_EQ(std::string::npos, t.find("/cgi-bin/admin/")) << t;
        }
        std::string path;
        int port = 0;
        EXPECT_EQ(0, cam.rig.api.GetPathPort(path, port));
        EXPECT_EQ("/medias1", path);
        EXPECT_EQ(8554, port);
    }
}

TEST(ComproIp530, PathsByCodecAndStreamType)
{
    struct Case {
        const char* name;
        int vdoType;
        int stmType;
        bool blPortLine;
        int ret;
        std::string path;
        int port;
    };
    const Case cases[] = {
        {"MJPEG over RTSP", VDO_TYPE_MJPEG, STM_TYPE_RTSP, true, 0, "/medias1", 8554},
        {"MPEG-4 over RTSP", VDO_TYPE_MPEG4, STM_TYPE_RTSP, true, 0, "/medias1", 8554},
        {"H.264", VDO_TYPE_H264, STM_TYPE_RTSP, true, RET_CAMAPI_NO_CAPABILITY, "", -5},
        {"MJPEG over HTTP", VDO_TYPE_MJPEG, STM_TYPE_HTTP, true, RET_CAMAPI_NO_CAPABILITY, "", -5},
        {"no RTSPPort line", VDO_TYPE_MJPEG, STM_TYPE_RTSP, false, RET_CAMAPI_KEY_NOT_FOUND, "/medias1", -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ip530Camera cam(kIp530Cap);
        if (!c.blPortLine) {
            std::lock_guard<std::mutex> lock(cam.mu);
            cam.groups["RTSPPort"].clear();
        }
        cam.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        for (int live = 0; live < 2; ++live) {
            std::string path;
            int port = -5;
            EXPECT_EQ(c.ret, live ? cam.rig.api.GetLivePathPort(path, port) : cam.rig.api.GetPathPort(path, port));
            EXPECT_EQ(c.path, path);
            EXPECT_EQ(c.port, port);
        }
    }
}

TEST(ComproIp530, OneStepMoves)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        int cmd;
        int ret;
        std::vector<std::string> targets;
    };
    const std::map<std::string, std::string> noZoom{{"api", "comproip530"}, {"pan", "yes"}, {"tilt", "yes"}};
    const Case cases[] = {
        {"zoom in is tele", kIp530Cap, 34, 0, {"GET /cgi-bin/view/cammove.cgi?move=tele"}},
        {"left", kIp530Cap, 17, 0, {"GET /cgi-bin/view/cammove.cgi?move=left"}},
        {"right and up has no command", kIp530Cap, 5, RET_CAMAPI_INVALID_PARAM, {}},
        {"zoom on a camera without it", noZoom, 35, RET_CAMAPI_NO_CAPABILITY, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ip530Camera cam(c.cap);
        cam.MoveAnswers();
        EXPECT_EQ(c.ret, cam.rig.api.LensPTZ(c.cmd, -1));
        EXPECT_EQ(c.ret, cam.rig.api.LensPTZStart(c.cmd, -1));
        std::vector<std::string> twice = c.targets;
        twice.insert(twice.end(), c.targets.begin(), c.targets.end());
        EXPECT_EQ(twice, cam.rig.Targets());
        EXPECT_EQ(0, cam.rig.api.LensPTZStop(c.cmd, -1));
    }
}

TEST(ComproIp530, AudioIsG711Only)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        std::string enabled;
        int type;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"enabling G.711", kIp530Cap, "NO", 2, 0,
         {kIp530ListAudio, std::string(kIp530Update) + "Audio&Enable=YES&Stream=S1"}, {5000000}},
        {"already enabled", kIp530Cap, "YES", 2, 0, {kIp530ListAudio}, {}},
        {"AAC after the read", kIp530Cap, "NO", 4, RET_CAMAPI_INVALID_PARAM, {kIp530ListAudio}, {}},
        {"a camera without audio", {{"api", "comproip530"}}, "NO", 2, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ip530Camera cam(c.cap);
        cam.Set("Audio", "Audio.Enable", c.enabled);
        EXPECT_EQ(c.ret, cam.rig.api.SetAudio(c.type));
        EXPECT_EQ(c.targets, cam.rig.Targets());
        EXPECT_EQ(c.sleeps, cam.rig.clock.Sleeps());
    }
}

TEST(ComproIp530, MotionWindowAndSensitivity)
{
    const std::string motion = std::string(kIp530Update) + "MotionDetect&";
    {
        SCOPED_TRACE("a fresh camera: notification address, whole picture, trigger");
        Ip530Camera cam(kIp530Cap);
        cam.motionFixture = "compro/motion_unset.txt";
        EXPECT_EQ(0, cam.rig.api.SetMotion(0));
        EXPECT_EQ((std::vector<std::string>{
                      "GET /cgi-bin/view/list_param.cgi?Action=List&Group=HttpServer",
                      std::string(kIp530Update) + "HttpServer&Url=http://127.0.0.1", kIp530ListMotion,
                      motion + "Region=0&Sensitivity=5&x0=0&x1=100&y0=0&y1=100",
                      std::string(kIp530Update) + "Event&EventTrigger=motion_detection0&EventAction=httpNotify"}),
                  cam.rig.Targets());
        EXPECT_TRUE(cam.rig.clock.Sleeps().empty());
    }
    struct Case {
        const char* name;
        std::map<int, std::string> params;
        const char* fixture;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"level 5 keeps the window, Y1 included", {{1, "100"}}, "compro/motion_window.txt", 0,
         {kIp530ListMotion, motion + "Region=0&Sensitivity=5&x0=10&x1=60&y0=20&y1=70"}},
        {"the camera's level", {{1, "50"}}, "compro/motion_window.txt", 0, {kIp530ListMotion}},
        {"no sensitivity", {{2, "50"}}, "compro/motion_window.txt", RET_CAMAPI_INVALID_PARAM, {}},
        {"a window without Y1", {{1, "100"}}, "compro/ip530_motion_noy1.txt", RET_CAMAPI_KEY_NOT_FOUND,
         {kIp530ListMotion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ip530Camera cam(kIp530Cap);
        cam.motionFixture = c.fixture;
        EXPECT_EQ(c.ret, cam.rig.api.SetMDParam(c.params));
        EXPECT_EQ(c.targets, cam.rig.Targets());
    }
}

TEST(ComproIp530, PresetListingSearchedWholeClearsOnlyForeignOnes)
{
    owtest::LogCapture log;
    Ip530Camera cam(kIp530Cap);
    cam.rig.dev.On("GET", "/cgi-bin/view/cammove.cgi")
        .WithQuery("query", "presetposall")
        .Reply(FakeReply::Ok("presetposno1=korv0\r\npresetposno2=Lobby\r\n"));
    cam.MoveAnswers();
    std::map<int, std::string> presets;
    EXPECT_EQ(0, cam.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/view/cammove.cgi?query=presetposall",
                                        "GET /cgi-bin/view/cammove.cgi?removePresetPoint=2"}),
              cam.rig.Targets());
    EXPECT_TRUE(log.Contains("Lobby"));
    cam.rig.dev.ClearRequests();
    EXPECT_EQ(0, cam.rig.api.LensPreset(1, ""));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, cam.rig.api.LensPreset(3, ""));
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/view/cammove.cgi?gotoPresetPoint=2,3"}, cam.rig.Targets());
}

}  // namespace

namespace {

// Both authentication forms: the IP530's group update and the preset removal POST are
// answered (the preset is then set); a wrong password is refused at once and nothing follows.
TEST(ComproIp530, BothAuthenticationForms)
{
    const owtest::FakeAuth forms[] = {owtest::FakeAuth::Basic("admin", "pass"), owtest::FakeAuth::Digest("admin", "pass"),
                                      owtest::FakeAuth::Digest("admin", "other")};
    for (const owtest::FakeAuth& auth : forms) {
        const bool blRight = &auth != &forms[2];
        SCOPED_TRACE(blRight ? "right password" : "wrong password");
        Ip530Camera cam(kIp530Cap);
        cam.rig.dev.SetAuth(auth);
        cam.rig.dev.On("POST", "/cgi-bin/view/cammove.cgi").Reply(FakeReply::Ok("OK\r\n"));
        cam.MoveAnswers();
        EXPECT_EQ(blRight ? 0 : RET_CAMAPI_UNAUTHORIZED, cam.rig.api.SetAudio(2));
        EXPECT_EQ(blRight ? 0 : RET_CAMAPI_UNAUTHORIZED, cam.rig.api.SetPreset(1, "korv1"));
        bool blEnabled = false;
        bool blRemoved = false;
        bool blSet = false;
        for (const owtest::FakeRequest& r : cam.rig.dev.Requests()) {
            blEnabled |= r.target == "/cgi-bin/admin/param.cgi?Action=Update&Group=Audio&Enable=YES&Stream=S1";
            blRemoved |= r.method == "POST" && r.target == "/cgi-bin/view/cammove.cgi?removePresetPoint=2" &&
                         r.body == "?";
            blSet |= r.target.find("setPresetPoint=2&") != std::string::npos;
        }
        EXPECT_EQ(blRight, blEnabled);
        EXPECT_TRUE(blRemoved);
        EXPECT_EQ(blRight, blSet);
        std::lock_guard<std::mutex> lock(cam.mu);
        EXPECT_EQ(blRight ? "YES" : "NO", cam.groups["Audio"]["Audio.Enable"]);
    }
}

}  // namespace
