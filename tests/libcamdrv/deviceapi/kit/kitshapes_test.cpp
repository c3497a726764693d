// The kit's smaller shapes, most of them on the wire: a model driver written with the kit
// (value maps, stream keys, path table, parameter edit, wait), the query builder, named
// request options, the waits on the fake clock and the camera-change guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "drivertest.h"
#include "logcapture.h"

namespace {

using owtest::FakeReply;

const char kGet[] = "/cgi-bin/admin/getparam.cgi";
const char kSet[] = "/cgi-bin/admin/setparam.cgi";
const kit::ValueMap kCodec{{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_H264, "h264"}, {VDO_TYPE_H265, "h265"}};
const kit::ValueMap kQuality{{1, "lowest"}, {2, "low"}, {3, "normal"}, {4, "high"}, {5, "best"}};
const kit::StreamKeys kStreamKeys{"video%d_codec", "video%d_resolution", "video%d_fps", "video%d_quality"};
const kit::StreamPathRow kPaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/video%d.mjpg"},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/live%d.sdp", 554},
    {VDO_TYPE_H265, 0, "/h265/%d/%d"},
};

// A driver the way a vendor driver file is meant to look.
class KitModelAPI : public DeviceAPI {
public:
    using DeviceAPI::DeviceAPI;

    int SetStmProfile(STM_PROFILE& profile) override
    {
        SaveStmProfileParams(profile);
        kit::ParamEdit edit(*this, kit::KeyValPage(kGet, kSet));
        const STM_ELEMENT stm(CAM_PROFILE_REC, profile);
        edit.Want(kStreamKeys, stm.StmNo, kCodec.ToCam(stm.VdoType), stm.Reso, stm.Fps,
                  kQuality.ToCam(atoi(stm.Quality.c_str())));
        return edit.Commit(kit::WaitAfterChange(m_DevCap.GetForceRestartTime()));
    }
    int GetPathPort(std::string& path, int& port) override
    {
        return kit::PathPortFromTable(*this, kPaths, CAM_PROFILE_REC, path, port);
    }
    int GetLivePathPort(std::string& path, int& port) override
    {
        return kit::PathPortFromTable(*this, kPaths, CAM_PROFILE_LIVE, path, port);
    }
};

using ModelRig = owtest::DriverRig<KitModelAPI>;

// Paths built from the stream number and the driver's channel, the RTSP port read from a page.
const char kRtspConfigCgi[] = "/cgi-bin/configManager.cgi";
const char kRtspConfig[] = "/cgi-bin/configManager.cgi?action=getConfig&name=RTSP";
const kit::StreamPathRow kPagePaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/mjpg/%c/video%d.cgi"},
    {VDO_TYPE_MPEG4, 0, "/fixed/%d", 8554},
    {0, 0, "/cam/realmonitor?channel=%c&subtype=%d", kit::kPortOnPage, -1},
};

class KitPagePortAPI : public DeviceAPI {
public:
    using DeviceAPI::DeviceAPI;

    int GetPathPort(std::string& path, int& port) override { return ByProfile(CAM_PROFILE_REC, path, port); }
    int GetLivePathPort(std::string& path, int& port) override { return ByProfile(CAM_PROFILE_LIVE, path, port); }
    int GetMobilePathPort(std::string& path, int& port) override
    {
        return ByProfile(CAM_PROFILE_MOBILE, path, port);
    }

private:
    int ByProfile(CAM_PROFILE_TYPE type, std::string& path, int& port)
    {
        kit::PortOnPage rtsp(kit::KeyValPage(kRtspConfig, kRtspConfig).ExactKeys(), "table.RTSP.Port");
        return kit::PathPortFromTable(*this, kPagePaths, type, rtsp, path, port);
    }
};

using PagePortRig = owtest::DriverRig<KitPagePortAPI>;

TEST(KitModelDriver, StreamProfileWritesOnlyChangedKeysOnceAndWaits)
{
    ModelRig rig({{"api", "kitmodel"}, {"force_restart_time", "7"}});
    rig.dev.On("GET", kGet).Reply(FakeReply::Ok("video1_codec=h264\nvideo1_resolution=1920x1080\n"
                                                 "video1_fps=30\nvideo1_quality=normal\n"));
    rig.dev.On("GET", kSet).Reply(FakeReply::Ok("OK\n"));
    STM_PROFILE p = ModelRig::Profile(VDO_TYPE_H264, "1920x1080", "25", "4");
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{std::string("GET ") + kGet,
                                        std::string("GET ") + kSet + "?video1_fps=25&video1_quality=high"}),
              rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{7000000}, rig.clock.Sleeps());
}

TEST(KitModelDriver, PathAndPortFromTheTable)
{
    struct Case {
        int vdoType;
        int stmType;
        int recNo;
        int liveNo;
        int ret;
        const char* recPath;
        int recPort;
        const char* livePath;
    };
    const Case cases[] = {
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, 1, 2, 0, "/video1.mjpg", -2, "/video2.mjpg"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, 2, 3, 0, "/live2.sdp", 554, "/live3.sdp"},
        {VDO_TYPE_H264, 0, 1, 1, 0, "/live1.sdp", 554, "/live1.sdp"},  // no saved stream type: any row
        {VDO_TYPE_H265, STM_TYPE_RTSP, 4, 4, 0, "/h265/4/4", -2, "/h265/4/4"},  // any stream type
        {VDO_TYPE_H264, STM_TYPE_HTTP, 1, 1, RET_CAMAPI_NO_CAPABILITY, "?", -1, "?"},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, 1, 1, RET_CAMAPI_NO_CAPABILITY, "?", -1, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vdoType * 100 + c.stmType);
        ModelRig rig;
        STM_PROFILE p;
        p.VdoType = c.vdoType;
        p.StmType = c.stmType;
        p.RecStm.StmNo = c.recNo;
        p.LiveStm.StmNo = c.liveNo;
        rig.api.SaveStmProfileParams(p);
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(c.ret, rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.recPath, path);
        EXPECT_EQ(c.recPort == -2 ? rig.conn.port : c.recPort, port);
        path = "?";
        EXPECT_EQ(c.ret, rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(c.livePath, path);
    }
    // the base applies the capability's customised RTSP port over the table's
    ModelRig rig;
    rig.Cap({{"h264", "rtsp"}, {"api_specific", "CUSTOMIZED_RTSP_PORT:8554"}});
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.StmNo = 1;
    rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, rig.api.GetPathPortByProfile(CAM_PROFILE_REC, path, port));
    EXPECT_EQ("/live1.sdp", path);
    EXPECT_EQ(8554, port);
}

TEST(KitModelDriver, PathFromStreamNumberAndChannelPortFromPage)
{
    struct Case {
        int vdoType;
        int stmType;
        const char* page;  // the RTSP page's reply; nullptr: the page fails
        int ret;
        const char* recPath;
        const char* livePath;
        const char* mobilePath;
        int port;  // -2: the connection port; -1: untouched
        int requests;
    };
    const Case cases[] = {
        {VDO_TYPE_H264, STM_TYPE_RTSP, "table.RTSP.Port=8554\r\ntable.RTSP.Enable=true\r\n", 0,
         "/cam/realmonitor?channel=3&subtype=0", "/cam/realmonitor?channel=3&subtype=1",
         "/cam/realmonitor?channel=3&subtype=2", 8554, 3},
        {VDO_TYPE_H265, 0, "table.RTSP.Port= 10554abc\n", 0, "/cam/realmonitor?channel=3&subtype=0",
         "/cam/realmonitor?channel=3&subtype=1", "/cam/realmonitor?channel=3&subtype=2", 10554, 3},
        // a page without the key (or without a number there) names port 0, as the cameras' own pages do
        {VDO_TYPE_H264, 0, "table.RTSP.Enable=true\n", 0, "/cam/realmonitor?channel=3&subtype=0",
         "/cam/realmonitor?channel=3&subtype=1", "/cam/realmonitor?channel=3&subtype=2", 0, 3},
        {VDO_TYPE_H264, 0, "table.RTSP.Port=auto\n", 0, "/cam/realmonitor?channel=3&subtype=0",
         "/cam/realmonitor?channel=3&subtype=1", "/cam/realmonitor?channel=3&subtype=2", 0, 3},
        // a failed read: its code, the path set, the port untouched
        {VDO_TYPE_H264, 0, nullptr, RET_CAMAPI_RESPONSE_ERROR, "/cam/realmonitor?channel=3&subtype=0",
         "/cam/realmonitor?channel=3&subtype=1", "/cam/realmonitor?channel=3&subtype=2", -1, 3},
        // rows with a port of their own read no page
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, nullptr, 0, "/mjpg/3/video1.cgi", "/mjpg/3/video2.cgi", "/mjpg/3/video3.cgi",
         -2, 0},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, nullptr, 0, "/fixed/1", "/fixed/2", "/fixed/3", 8554, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vdoType * 100 + c.stmType);
        PagePortRig rig([](const owtest::RigConn& conn) {
            return std::make_unique<PagePortRig::Api>(conn.host, conn.port, conn.user, conn.password, "3", false,
                                                      false);
        });
        if (c.page != nullptr) {
            rig.dev.On("GET", kRtspConfigCgi).Reply(FakeReply::Ok(c.page));
        } else {
            rig.dev.On("GET", kRtspConfigCgi).Reply(FakeReply::Status(404, "Not Found"));
        }
        STM_PROFILE p;
        p.VdoType = c.vdoType;
        p.StmType = c.stmType;
        p.RecStm.StmNo = 1;
        p.LiveStm.StmNo = 2;
        p.MobileStm.StmNo = 3;
        rig.api.SaveStmProfileParams(p);
        const int wantPort = c.port == -2 ? rig.conn.port : c.port;
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(c.ret, rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.recPath, path);
        EXPECT_EQ(wantPort, port);
        port = -1;
        EXPECT_EQ(c.ret, rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(c.livePath, path);
        EXPECT_EQ(wantPort, port);
        port = -1;
        EXPECT_EQ(c.ret, rig.api.GetMobilePathPort(path, port));
        EXPECT_EQ(c.mobilePath, path);
        EXPECT_EQ(wantPort, port);
        EXPECT_EQ(std::vector<std::string>(c.requests, std::string("GET ") + kRtspConfig), rig.Targets());
    }
}

// A JSON page's port: a number is the port, anything else (a text, a missing key) names port 0.
TEST(KitModelDriver, PortOnAJsonPage)
{
    struct Case {
        const char* reply;
        int port;
    };
    const Case cases[] = {
        {R"({"rtsp":8554,"srtp":8322})", 8554}, {R"({"rtsp":554.0})", 554}, {R"({"rtsp":"554"})", 0},
        {R"({"srtp":8322})", 0},                {R"([554])", 0},            {R"({"rtsp":null})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ModelRig rig;
        rig.dev.On("GET", "/api/network/port").Reply(FakeReply::Ok(c.reply));
        kit::PortOnPage rtsp(kit::JsonPage("/api/network/port", "").JsonValues(), "rtsp");
        int port = -1;
        EXPECT_EQ(0, rtsp.Read(rig.api, port));
        EXPECT_EQ(c.port, port);
        EXPECT_EQ(std::vector<std::string>{"GET /api/network/port"}, rig.Targets());
    }
}

TEST(KitValueMap, BothWaysWithDefaults)
{
    EXPECT_EQ("h265", kCodec.ToCam(VDO_TYPE_H265));
    EXPECT_EQ("", kCodec.ToCam(VDO_TYPE_MPEG4));
    EXPECT_EQ("h264", kCodec.ToCam(VDO_TYPE_MPEG4, "h264"));
    EXPECT_EQ(5, kQuality.ToRec("best"));
    EXPECT_EQ(-1, kQuality.ToRec("Best"));
    EXPECT_EQ(5, kQuality.ToRecNoCase("Best"));
    EXPECT_EQ(3, kQuality.ToRec("odd", 3));
    EXPECT_TRUE(kCodec.HasCode(VDO_TYPE_MJPEG));
    EXPECT_FALSE(kCodec.HasCode(0));
    const kit::ValueMap twice{{1, "on"}, {2, "on"}, {1, "yes"}};
    EXPECT_EQ("on", twice.ToCam(1));  // first row wins both ways
    EXPECT_EQ(1, twice.ToRec("on"));
    EXPECT_EQ(1, twice.ToRec("yes"));
    EXPECT_EQ("video2_fps", kStreamKeys.Key(2, 2));
    EXPECT_EQ("", kStreamKeys.Key(4, 2));
    EXPECT_EQ("a7b%s%7", kit::FillNumber("a%db%s%%d", 7));
}

TEST(KitValueMap, TextsBothWaysFirstRowWins)
{
    const kit::ValueMap audio = kit::ValueMap::Texts({{"G711", "G.711ulaw"}, {"G711", "G.711alaw"}, {"G726", "G.726"}});
    struct Case {
        const char* cam;
        const char* rec;
        const char* recNoCase;
    };
    const Case cases[] = {
        {"G.711ulaw", "G711", "G711"}, {"G.711alaw", "G711", "G711"}, {"G.726", "G726", "G726"},
        {"g.726", "", "G726"},         {"", "", ""},                  {"G711", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cam);
        EXPECT_EQ(c.rec, audio.TextToRec(c.cam));
        EXPECT_EQ(c.recNoCase, audio.TextToRecNoCase(c.cam));
    }
    EXPECT_EQ("G.711ulaw", audio.TextToCam("G711"));  // first row of the recorder text
    EXPECT_EQ("G.726", audio.TextToCam("G726"));
    EXPECT_EQ("", audio.TextToCam("AAC"));
    EXPECT_EQ("off", audio.TextToCam("AAC", "off"));
    EXPECT_EQ("none", audio.TextToRec("AAC", "none"));
    EXPECT_EQ("none", audio.TextToRecNoCase("aac", "none"));
    // the code rows and the text rows are apart: a text map has no codes, a code map no texts
    EXPECT_FALSE(audio.HasCode(0));
    EXPECT_EQ(-1, audio.ToRec("G.726"));
    EXPECT_EQ("", kQuality.TextToRec("best"));
    EXPECT_EQ("", kQuality.TextToCam("5"));
}

// Recorder texts that try to add or cut parameters, on the wire: one parameter each.
TEST(KitQueryBuilder, EachValueEncodedOnceAndNeverAParameterMore)
{
    const char* const texts[] = {"a&admin=1", "x=1", "50%", "a+b", "a b", "line\r\nHost: evil", "#frag", "?q", "é"};
    ModelRig rig;
    rig.dev.On("GET", "/preset.cgi").Reply(FakeReply::Ok("OK\n"));
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        rig.dev.ClearRequests();
        kit::QueryBuilder q;
        q.Add("action", "set").Add("name", text).Add("pos", 3);
        EXPECT_EQ(0, kit::Get(rig.api, q.AppendTo("/preset.cgi")));
        ASSERT_EQ(1u, rig.dev.RequestCount());
        const owtest::FakeRequest r = rig.dev.Request(0);
        ASSERT_EQ(3u, r.queryList.size()) << r.target;
        EXPECT_EQ("set", r.Query("action"));
        EXPECT_EQ("3", r.Query("pos"));
        EXPECT_EQ(text, r.Query("name"));  // as given, line breaks included
        if (std::string(text).find('\r') != std::string::npos) {
            EXPECT_EQ("action=set&name=line%0D%0AHost%3A%20evil&pos=3", r.queryString);  // no header line
        }
    }
    kit::QueryBuilder kept(":,&=");
    kept.Add("time", "12:00,a&b=c");
    EXPECT_EQ("time=12:00,a%26b%3Dc", kept.Str());
    EXPECT_EQ("/a.cgi?x=1&time=12:00,a%26b%3Dc", kept.AppendTo("/a.cgi?x=1"));
    EXPECT_EQ("/a.cgi", kit::QueryBuilder().AppendTo("/a.cgi"));
    // the driver's own path encoding does not encode the built query again
    owtest::DriverRig<KitModelAPI> encoding([](const owtest::RigConn& c) {
        return std::make_unique<owtest::RiggedDriver<KitModelAPI>>(c.host, c.port, c.user, c.password, c.channel,
                                                                    true, false);
    });
    encoding.dev.On("GET", "/preset.cgi").Reply(FakeReply::Ok("OK\n"));
    EXPECT_EQ(0, kit::Get(encoding.api, kit::QueryBuilder().Add("name", "a b%").AppendTo("/preset.cgi")));
    EXPECT_EQ("name=a%20b%25", encoding.dev.Request(0).queryString);
}

TEST(KitRequestOptions, NamedOptionsReachTheWire)
{
    ModelRig rig;
    rig.dev.On("GET", "/status.cgi").Reply(FakeReply::Ok("state=idle\n"));
    rig.dev.On("POST", "/apply.cgi").Reply(FakeReply::Ok("done"));
    owtest::LogCapture log;
    std::string reply;
    EXPECT_EQ(0, kit::Get(rig.api, "/status.cgi", reply,
                          kit::RequestOptions().Cookie("sid=42").UserAgent("KitTest/1").Timeout(3)));
    EXPECT_EQ("state=idle\n", reply);
    EXPECT_EQ(0, kit::Get(rig.api, "/status.cgi", reply, kit::RequestOptions().ReplyBytes(5)));
    EXPECT_EQ("state", reply);
    EXPECT_EQ(0, kit::Post(rig.api, "/apply.cgi", "{\"a\":1}", "application/json", reply,
                           kit::RequestOptions().Cookie("sid=43")));
    EXPECT_EQ("done", reply);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, kit::Get(rig.api, "/missing.cgi"));
    const auto reqs = rig.dev.Requests();
    ASSERT_EQ(4u, reqs.size());
    EXPECT_EQ("42", reqs[0].Cookie("sid"));
    EXPECT_EQ("KitTest/1", reqs[0].Header("User-Agent"));
    EXPECT_FALSE(reqs[1].HasCookie("sid"));
    EXPECT_EQ("{\"a\":1}", reqs[2].body);
    EXPECT_EQ("application/json", reqs[2].Header("Content-Type"));
    EXPECT_EQ("43", reqs[2].Cookie("sid"));
    // the kit logs through the drivers' macro, secrets masked
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, kit::Get(rig.api, "/login.cgi?user=admin&pwd=s3cret"));
    EXPECT_TRUE(log.Contains("strPath: [/login.cgi?user=admin&pwd=********]"));
    EXPECT_FALSE(log.Contains("s3cret"));
    int kitLines = 0;
    for (const OWLogRecord& r : log.Records()) {
        if (r.file == "requestoptions.cpp") {
            ++kitLines;
            EXPECT_EQ(DEVICE_LOG, r.type);
            EXPECT_EQ("device_api", r.categ);
        }
    }
    EXPECT_EQ(5, kitLines);  // one path line per request
}

TEST(KitWaits, RestartAndWaitWhileApplyingOnTheClock)
{
    ModelRig rig;
    rig.dev.On("GET", "/reboot.cgi").Replies({FakeReply::Ok("OK"), FakeReply::Status(500)});
    rig.dev.On("GET", "/status.cgi")
        .Replies({FakeReply::Ok("state=busy\n"), FakeReply::Ok("state=busy\n"), FakeReply::Ok("state=idle\n")});
    auto restart = [&rig] { return kit::Get(rig.api, "/reboot.cgi"); };
    EXPECT_EQ(0, kit::RestartAndWait(restart, kit::WaitAfterChange(60)));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, kit::RestartAndWait(restart, kit::WaitAfterChange(60)));
    EXPECT_EQ(std::vector<int64_t>{60000000}, rig.clock.Sleeps());

    auto applying = [&rig](bool& blBusy) {
        std::string reply;
        const int ret = kit::Get(rig.api, "/status.cgi", reply);
        blBusy = reply.find("state=busy") != std::string::npos;
        return ret;
    };
    EXPECT_EQ(0, kit::WaitWhileApplying(applying, 500, 10000));
    EXPECT_EQ((std::vector<int64_t>{60000000, 500000, 500000}), rig.clock.Sleeps());
    // still busy after the time allowed: a failure after the last ask
    rig.dev.On("GET", "/stuck.cgi").Reply(FakeReply::Ok("state=busy\n"));
    auto stuck = [&rig](bool& blBusy) {
        std::string reply;
        const int ret = kit::Get(rig.api, "/stuck.cgi", reply);
        blBusy = reply.find("state=busy") != std::string::npos;
        return ret;
    };
    rig.dev.ClearRequests();
    EXPECT_EQ(RET_CAMAPI_FAIL, kit::WaitWhileApplying(stuck, 1000, 3000));
    EXPECT_EQ(4u, rig.dev.RequestCount());
    // a failed ask ends the wait with its result
    rig.dev.ClearRequests();
    auto broken = [&rig](bool& blBusy) {
        blBusy = true;
        return kit::Get(rig.api, "/gone.cgi");
    };
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, kit::WaitWhileApplying(broken, 1000, 3000));
    EXPECT_EQ(1u, rig.dev.RequestCount());
    kit::WaitAfterChange::None()();
    kit::WaitAfterChange(-3)();
    EXPECT_EQ(6u, rig.clock.Sleeps().size());
}

// A probe that turns motion detection on to test it and must leave the camera as it was.
int ProbeMotion(DeviceAPI& api, bool blFailEarly, bool blKeep)
{
    kit::CameraChangeGuard guard;
    if (kit::Get(api, "/set.cgi?motion=on") != 0) {
        return RET_CAMAPI_FAIL;
    }
    guard.OnUndo([&api] { kit::Get(api, "/set.cgi?motion=off"); });
    if (kit::Get(api, "/set.cgi?sensitivity=9") != 0) {
        return RET_CAMAPI_FAIL;
    }
    guard.OnUndo([&api] { kit::Get(api, "/set.cgi?sensitivity=5"); });
    if (blFailEarly) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (blKeep) {
        guard.Commit();
    }
    return 0;
}

TEST(KitChangeGuard, UndoesOnEveryExitUnlessCommitted)
{
    struct Case {
        const char* name;
        bool blFailEarly;
        bool blKeep;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"return", false, false, 0,
         {"GET /set.cgi?motion=on", "GET /set.cgi?sensitivity=9", "GET /set.cgi?sensitivity=5",
          "GET /set.cgi?motion=off"}},
        {"early failure", true, false, RET_CAMAPI_RESPONSE_ERROR,
         {"GET /set.cgi?motion=on", "GET /set.cgi?sensitivity=9", "GET /set.cgi?sensitivity=5",
          "GET /set.cgi?motion=off"}},
        {"committed", false, true, 0, {"GET /set.cgi?motion=on", "GET /set.cgi?sensitivity=9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelRig rig;
        rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("OK"));
        EXPECT_EQ(c.ret, ProbeMotion(rig.api, c.blFailEarly, c.blKeep));
        EXPECT_EQ(c.targets, rig.Targets());
    }
    // a failed second change undoes the first only
    ModelRig rig;
    rig.dev.On("GET", "/set.cgi").WithQuery("sensitivity", "9").Reply(FakeReply::Status(500));
    rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("OK"));
    EXPECT_EQ(RET_CAMAPI_FAIL, ProbeMotion(rig.api, false, false));
    EXPECT_EQ((std::vector<std::string>{"GET /set.cgi?motion=on", "GET /set.cgi?sensitivity=9",
                                        "GET /set.cgi?motion=off"}),
              rig.Targets());
}

// Checked undo steps (test profiles to delete): each runs even after a failed one, in the
// guard's order, and the guard answers the first failure.
TEST(KitChangeGuard, CheckedStepsAllRunAndTheFirstFailureCounts)
{
    struct Case {
        const char* name;
        kit::CameraChangeGuard::Order order;
        std::vector<int> results;  // of the steps, in registration order
        std::vector<int> ran;      // step numbers in run order
        int ret;
    };
    using Order = kit::CameraChangeGuard::Order;
    const Case cases[] = {
        {"all succeed", Order::OldestFirst, {0, 0, 0}, {0, 1, 2}, 0},
        {"middle fails", Order::OldestFirst, {0, 4, 0}, {0, 1, 2}, 4},
        {"two fail, oldest first", Order::OldestFirst, {3, 4, 0}, {0, 1, 2}, 3},
        {"two fail, newest first", Order::NewestFirst, {3, 4, 0}, {2, 1, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ran;
        int ret = -1;
        {
            kit::CameraChangeGuard guard(c.order);
            for (size_t i = 0; i < c.results.size(); ++i) {
                guard.OnUndoChecked([&ran, &c, i] {
                    ran.push_back(static_cast<int>(i));
                    return c.results[i];
                });
            }
            guard.OnUndo(nullptr);
            ret = guard.Undo();
            EXPECT_TRUE(guard.Empty());
        }
        EXPECT_EQ(c.ran, ran);  // once: the guard's end runs nothing more
        EXPECT_EQ(c.ret, ret);
    }
    // unchecked steps count as successes and still run in order with the checked ones
    std::vector<int> ran;
    kit::CameraChangeGuard guard;
    guard.OnUndoChecked([&ran] {
        ran.push_back(1);
        return 6;
    });
    guard.OnUndo([&ran] { ran.push_back(2); });
    EXPECT_EQ(6, guard.Undo());
    EXPECT_EQ((std::vector<int>{2, 1}), ran);
}

}  // namespace
