// The DE driver's frame on the ACTi camera model: connection test, model, restart, the stream,
// detector, alarm and snapshot locations, the analytics applications.

#include <gtest/gtest.h>

#include "actiderig.h"
#include "logcapture.h"

using actidetest::DeRig;
using actidetest::Section;

TEST(ActiDeFrame, ConnectionModelAndRestart)
{
    DeRig r;
    EXPECT_EQ(0, r.rig.api.TestConn());
    std::string model = "old";
    EXPECT_EQ(0, r.rig.api.GetModel(model));
    EXPECT_EQ("E33", model);
    EXPECT_EQ(0, r.rig.api.RestartCam());
    EXPECT_EQ(1, r.cam.Reboots());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?VIDEO_RESOLUTION", "GET /cgi-bin/cmd/system?SYSTEM_INFO",
                                        "GET /cgi-bin/cmd/system?SAVE_REBOOT"}),
              r.Targets());

    r.cam.SetRaw("SYSTEM_INFO", "Firmware Version=A1D\n");
    model = "old";
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, r.rig.api.GetModel(model));
    EXPECT_EQ("old", model);

    r.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, r.rig.api.TestConn());
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, r.rig.api.GetModel(model));
}

TEST(ActiDeFrame, StreamLocations)
{
    struct Case {
        std::string name;
        Section cap;
        std::string fixture;
        std::string channel;
        int vdoType;
        int stmType;
        int stmNo;
        int ret;
        std::string path;
        int port;
    };
    const Section audio{{"api", "actide"}, {"audio_format", "G711"}};
    const Section plain{{"api", "actide"}};
    const Section server{{"api", "actide"}, {"audio_format", "G711"}, {"device_type", "video_server"}};
    const Case cases[] = {
        {"audio, H.264 stream 2", audio, "decam.json", "1", VDO_TYPE_H264, STM_TYPE_RTSP, 2, 0, "/stream2", 7070},
        {"no audio: track", plain, "decam.json", "1", VDO_TYPE_H264, STM_TYPE_RTSP, 2, 0, "/track2", 7070},
        {"stream 0 counts as 1", audio, "decam.json", "1", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 0, 0, "/stream1", 7070},
        {"H.265, stream -1", plain, "defisheye.json", "1", VDO_TYPE_H265, STM_TYPE_RTSP, -1, 0, "/track1", 554},
        {"video server channel 3", server, "deserver.json", "3", VDO_TYPE_H264, STM_TYPE_RTSP, 2, 0,
         "/channel3/stream2", 7070},
        {"MPEG4 has no path", audio, "decam.json", "1", VDO_TYPE_MPEG4, STM_TYPE_RTSP, 1, RET_CAMAPI_NO_CAPABILITY, "?", -1},
        {"HTTP has no path", audio, "decam.json", "1", VDO_TYPE_H264, STM_TYPE_HTTP, 1, RET_CAMAPI_NO_CAPABILITY, "?", -1},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, c.cap, c.channel);
        r.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(c.ret, r.rig.api.GetStmPathPort(path, port, c.stmNo)) << c.name;
        EXPECT_EQ(c.path, path) << c.name;
        EXPECT_EQ(c.port, port) << c.name;
        EXPECT_EQ(c.ret == 0 ? std::vector<std::string>{"GET /cgi-bin/cmd/system?V2_PORT_RTSP"} : std::vector<std::string>{},
                  r.Targets())
            << c.name;
    }

    // The three profile locations use the saved stream numbers.
    DeRig r("decam.json", audio);
    STM_PROFILE p = actidetest::DeProfile(VDO_TYPE_H264, 1, 2, 3);
    r.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, r.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/stream1", path);
    EXPECT_EQ(0, r.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/stream2", path);
    EXPECT_EQ(0, r.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/stream3", path);

    // A failed port read leaves path and port alone.
    r.cam.SetStatus("V2_PORT_RTSP", 500);
    path = "?";
    port = -1;
    EXPECT_NE(0, r.rig.api.GetPathPort(path, port));
    EXPECT_EQ("?", path);
    EXPECT_EQ(-1, port);
}

TEST(ActiDeFrame, DetectorAlarmAndSnapshotLocations)
{
    {
        DeRig r;
        std::string path = "x";
        int port = 0;
        EXPECT_EQ(0, r.rig.api.GetDetPathPort(path, port));
        EXPECT_EQ("", path);
        EXPECT_EQ(6001, port);
        EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/cmd/system?PORT_CONTROL"}, r.Targets());
    }
    struct Case {
        Section cap;
        std::string channel;
        std::string alarm;
        std::string shot;
    };
    const Case cases[] = {
        {{{"api", "actide"}}, "1", "/cgi-bin/cmd/mpeg4?DIO_STATUS", "/cgi-bin/cmd/encoder?SNAPSHOT=N640x480"},
        {{{"api", "actide"}, {"api_specific", "DI_V2,NO_RESO_SNAPSHOT"}}, "1", "/cgi-bin/cmd/encoder?DIO_STATUS",
         "/cgi-bin/cmd/encoder?SNAPSHOT"},
        {{{"api", "actide"}, {"device_type", "video_server"}}, "2", "/cgi-bin/cmd/mpeg4?DIO_STATUS",
         "/cgi-bin/cmd/encoder?CHANNEL=2&SNAPSHOT=N640x480"},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", c.cap, c.channel);
        std::string path;
        int port = 0;
        int kind = 0;
        EXPECT_EQ(0, r.rig.api.GetAlarmPathPort(path, port));
        EXPECT_EQ(c.alarm, path);
        EXPECT_EQ(r.rig.conn.port, port);
        EXPECT_EQ(0, r.rig.api.GetShotPathPort(path, port, kind, 7));
        EXPECT_EQ(c.shot, path);
        EXPECT_EQ(r.rig.conn.port, port);
        EXPECT_EQ(1, kind);
        EXPECT_EQ(0, r.rig.api.SetKeyFrameInterval(60));
        EXPECT_TRUE(r.Targets().empty());
    }
}

TEST(ActiDeFrame, ApplicationInfo)
{
    struct Case {
        std::string name;
        std::string quirks;
        int status;
        int ret;
        std::vector<std::string> installed;
        std::vector<std::string> targets;
    };
    const std::string withAccount = "GET /cgi-bin/cmd/encoder?USER=admin&PWD=pass&IVS_CAP";
    const Case cases[] = {
        {"account in the query", "", 200, 0, {"yes", "no", "yes"}, {withAccount}},
        {"no account needed", "APP_INFO_V2", 200, 0, {"yes", "no", "yes"}, {"GET /cgi-bin/cmd/encoder?IVS_CAP"}},
        {"no analytics", "DISABLE_IVS", 200, 0, {"no", "no", "no"}, {}},
        {"read fails", "", 500, RET_CAMAPI_RESPONSE_ERROR, {"?", "?", "?"}, {withAccount}},
    };
    for (const Case& c : cases) {
        owtest::LogCapture log;
        DeRig r("decam.json", {{"api", "actide"}, {"api_specific", c.quirks}});
        r.cam.SetQueryLogin("admin", "pass");
        if (c.status != 200) {
            r.cam.SetStatus("IVS_CAP", c.status);
        }
        std::list<std::map<std::string, std::string>> apps{{{"name", "Face Detection"}, {"installed", "?"}},
                                                           {{"name", "Intrusion"}, {"installed", "?"}},
                                                           {{"name", "People Counting"}, {"installed", "?"}}};
        EXPECT_EQ(c.ret, r.rig.api.GetApplicationInfo(apps)) << c.name;
        std::vector<std::string> installed;
        for (auto& app : apps) {
            installed.push_back(app["installed"]);
        }
        EXPECT_EQ(c.installed, installed) << c.name;
        EXPECT_EQ(c.targets, r.Targets()) << c.name;
        EXPECT_FALSE(log.Contains("PWD=pass")) << c.name << ": the password in the query is masked in the log";
        EXPECT_EQ(c.targets.size() == 1 && c.name != "no account needed", log.Contains("PWD=********")) << c.name;
    }
}
