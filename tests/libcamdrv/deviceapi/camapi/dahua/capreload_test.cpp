// Each Dahua fixture's capability report, written as a capability file through the driver core
// and read back as the device's capability: a new driver built with it sends the requests its
// flags and stream sections call for. And the camera's tables after a report, also one cut short
// by a failed request.
#include <gtest/gtest.h>

#include <functional>

#include "dahuacamrig.h"
#include "deviceapi/remotecap/remotecapfile.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

using Section = std::map<std::string, std::string>;
using Sections = std::list<Section>;

const char kCatalog[] = "/var/packages/Ostwatch/target/device_pack/camera_support/Dahua.conf";
const char kCapOut[] = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/remote_cap";
const char kGet[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

// The capability query's tables of a camera with one plain channel, for the fixtures that have none.
Json::Value PlainCaps()
{
    Json::Value caps;
    Json::Value& main = caps[0]["MainFormat"][0]["Video"];
    main["FPSMax"] = 25;
    main["CompressionTypes"].append("H.264");
    main["ResolutionTypes"].append("1080P");
    main["ResolutionTypes"].append("720P");
    Json::Value& extra = caps[0]["ExtraFormat"][0]["Video"];
    extra["FPSMax"] = 15;
    extra["CompressionTypes"].append("H.264");
    extra["ResolutionTypes"].append("D1");
    return caps;
}

// The camera model of a fixture (with its capabilities over RPC2 too when `blRpc`), the pack's
// fixed paths in a folder of the test's, and the catalog that gives the test models the "dahua"
// driver and lets them take their capability from their own file.
struct ReloadRig {
    ReloadRig(const std::string& fixture, bool blRpc) : t("dahua/" + fixture, blRpc)
    {
        if (blRpc) {
            cam.ServeEncodeCapsRpc();
        }
        std::string catalog;
        for (const char* model : {"TEST-PLAIN", "TEST-FISHEYE", "TEST-AMCREST", "TEST-ENCODE", "TEST-MULTILENS",
                                  "TEST-SINGLE"}) {
            catalog += std::string("[Dahua*") + model + "]\n{BasicSettings}\n\tapi = dahua\n\tvendor = Dahua\n"
                       "\tmodel = " + model + "\n\th264 = rtsp\n\tauto_generic = yes\n";
        }
        dir.WriteFile(kCatalog, catalog);
        dir.WriteFile(std::string(kCapOut) + ".keep", "");
    }

    // Puts every table back as it was in `tables`.
    void Restore(const Json::Value& tables)
    {
        for (const std::string& name : tables.getMemberNames()) {
            cam.SetTable(name, tables[name]);
        }
    }

    owtest::TempDir dir;
    CamRig t;
    owtest::DriverRig<DahuaUnderTest>& rig = t.rig;
    owtest::DahuaModel& cam = t.cam;
};

STM_SETTING Stream(int stmNo, const std::string& reso, const std::string& fps)
{
    return ProfileStream(stmNo, reso, fps, 2048);
}

// Recording on stream `rec`, live and mobile on stream `other`.
STM_PROFILE Profile(int vdoType, const STM_SETTING& rec, const STM_SETTING& other)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.RecStm = rec;
    p.LiveStm = other;
    p.MobileStm = other;
    return p;
}

// The CGI requests of one operation of a driver.
using Operation = std::function<int(DAHUAAPI& api)>;

std::vector<std::string> Requests(ReloadRig& r, DAHUAAPI& api, const Operation& op)
{
    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, op(api));
    return r.t.Cgi();
}

TEST(DahuaCapReload, EachFixturesReportSwitchesANewDriversRequests)
{
    struct Row {
        const char* fixture;
        const char* model;
        bool blRpc;
        const char* channel;
        std::function<void(owtest::DahuaModel&)> prepare;
        std::vector<std::string> flags;  // in the file's "api_specific"
        std::vector<std::string> sections;
        std::vector<std::string> lines;  // of the file; "!" in front: absent
        Operation op;
        std::vector<std::string> want;  // the new driver's CGI requests
    };
    const Row rows[] = {
        // A GOP of twice the frame rate.
        {"single.json", "TEST-PLAIN", false, "1",
         [](owtest::DahuaModel& m) { m.SetTable("EncodeCaps", PlainCaps()); },
         {"GOP_TWICE_FPS", "GENERIC_FPS_ERROR"},
         {"BasicSettings", "stream_1", "stream_2"},
         {"\tmulti_streams = 2", "!\tchannel_list"},
         [](DAHUAAPI& api) {
             STM_PROFILE p = Profile(VDO_TYPE_H264, Stream(1, "1920x1080", "20"), Stream(2, "704x576", "10"));
             return api.SetStmProfile(p);
         },
         {std::string(kGet) + "Encode%5B0%5D",
          std::string(kSet) + "&Encode[0].ExtraFormat[0].Video.BitRate=2048&Encode[0].ExtraFormat[0].Video.FPS=10"
              "&Encode[0].ExtraFormat[0].Video.GOP=20&Encode[0].ExtraFormat[0].Video.Height=576"
              "&Encode[0].ExtraFormat[0].Video.resolution=704x576"
              "&Encode[0].MainFormat[0].Video.BitRate=2048&Encode[0].MainFormat[0].Video.BitRateControl=CBR"
              "&Encode[0].MainFormat[0].Video.FPS=20&Encode[0].MainFormat[0].Video.GOP=40"
              "&Encode[0].MainFormat[0].Video.resolution=1920x1080",
          std::string(kSet) + "&Encode[0].MainFormat[1].Video.FPS=20&Encode[0].MainFormat[1].Video.GOP=40"
              "&Encode[0].MainFormat[2].Video.FPS=20&Encode[0].MainFormat[2].Video.GOP=40"}},
        // Large main stream: the rotation reset first; a GOP of twice the frame rate.
        {"fisheye.json", "TEST-FISHEYE", false, "1", nullptr,
         {"FPS_RULE", "GOP_TWICE_FPS", "DO_VAL_V2", "ROTATE_0", "GENERIC_FPS_ERROR"},
         {"BasicSettings", "stream_1", "stream_2"},
         {"\tdigital_output = 2"},
         [](DAHUAAPI& api) {
             STM_PROFILE p = Profile(VDO_TYPE_H265, Stream(1, "2592x1944", "20"), Stream(2, "704x576", "10"));
             return api.SetStmProfile(p);
         },
         {std::string(kGet) + "Encode",
          std::string(kGet) + "Encode%5B0%5D",
          std::string(kGet) + "VideoInOptions",
          std::string(kSet) + "&VideoInOptions[0].NormalOptions.Rotate90=0",
          std::string(kSet) + "&Encode[0].ExtraFormat[0].Video.BitRate=2048"
              "&Encode[0].ExtraFormat[0].Video.Compression=H.265&Encode[0].ExtraFormat[0].Video.FPS=10"
              "&Encode[0].ExtraFormat[0].Video.GOP=20&Encode[0].ExtraFormat[0].Video.Height=576"
              "&Encode[0].ExtraFormat[0].Video.Width=704&Encode[0].ExtraFormat[0].Video.resolution=704x576"
              "&Encode[0].MainFormat[0].Video.BitRate=2048&Encode[0].MainFormat[0].Video.BitRateControl=CBR",
          std::string(kSet) + "&Encode[0].MainFormat[1].Video.FPS=20&Encode[0].MainFormat[1].Video.GOP=40"
              "&Encode[0].MainFormat[2].Video.FPS=20&Encode[0].MainFormat[2].Video.GOP=40"}},
        // Auto pan as a continuous pan of the PTZ CGI.
        {"amcrest.json", "TEST-AMCREST", false, "1",
         [](owtest::DahuaModel& m) {
             Json::Value cgi = m.Table(owtest::DahuaModel::kCgiTable);
             cgi["ptz.cgi?action=start"] = "OK";
             m.SetTable(owtest::DahuaModel::kCgiTable, cgi);
         },
         {"GOP_TWICE_FPS", "AUTO_PAN_BY_PTZ", "FOCUS_V2", "GENERIC_FPS_ERROR"},
         {"BasicSettings", "stream_1", "stream_2"},
         {"\tpan = continuous", "\tpreset = 255"},
         [](DAHUAAPI& api) { return api.AutoPanStart(3, true); },
         {"GET /cgi-bin/ptz.cgi?action=start&arg1=0&arg2=3&arg3=0&channel=0&code=Right"}},
        // Smart codecs in the report: switched off for a plain H.264 profile; the third stream.
        {"encode.json", "TEST-ENCODE", false, "1",
         [](owtest::DahuaModel& m) {
             Json::Value network;
             network["Hostname"] = "ENCODE";
             m.SetTable("Network", network);
         },
         {"GOP_TWICE_FPS", "GENERIC_FPS_ERROR"},
         {"BasicSettings", "stream_1", "stream_2", "stream_3"},
         {"\tmulti_streams = 3"},
         [](DAHUAAPI& api) {
             STM_PROFILE p = Profile(VDO_TYPE_H264, Stream(1, "1280x720", "20"), Stream(3, "704x576", "10"));
             return api.SetStmProfile(p);
         },
         {std::string(kGet) + "SmartEncode%5B0%5D.Enable",
          std::string(kSet) + "&SmartEncode[0].Enable=false",
          std::string(kGet) + "Encode%5B0%5D",
          std::string(kSet) + "&Encode[0].ExtraFormat[1].Video.BitRate=2048"
              "&Encode[0].ExtraFormat[1].Video.Compression=H.264&Encode[0].ExtraFormat[1].Video.GOP=20"
              "&Encode[0].ExtraFormat[1].Video.Height=576&Encode[0].ExtraFormat[1].Video.Width=704"
              "&Encode[0].ExtraFormat[1].Video.resolution=704x576&Encode[0].ExtraFormat[1].VideoEnable=true"
              "&Encode[0].MainFormat[0].Video.BitRate=2048&Encode[0].MainFormat[0].Video.BitRateControl=CBR"
              "&Encode[0].MainFormat[0].Video.FPS=20&Encode[0].MainFormat[0].Video.GOP=40"
              "&Encode[0].MainFormat[0].Video.Height=720&Encode[0].MainFormat[0].Video.Width=1280"
              "&Encode[0].MainFormat[0].Video.resolution=1280x720",
          std::string(kSet) + "&Encode[0].MainFormat[1].Video.FPS=20&Encode[0].MainFormat[1].Video.GOP=40"
              "&Encode[0].MainFormat[2].Video.FPS=20&Encode[0].MainFormat[2].Video.GOP=40"}},
        // The frame-rate rule on lens 2 parks its extra stream at the smallest resolution of the
        // lens's own section ("2,stream_2": 352x288; lens 1 has 704x576 only).
        {"multilens.json", "TEST-MULTILENS", true, "2", nullptr,
         {"FPS_RULE", "GOP_TWICE_FPS", "GENERIC_FPS_ERROR"},
         {"1,stream_1", "1,stream_2", "2,stream_1", "2,stream_2", "BasicSettings"},
         {"\tchannel_list = 1,2", "\tmultilens = 2", "\tmulti_channel_audio = 1,2", "\tmulti_streams = 2"},
         [](DAHUAAPI& api) {
             STM_PROFILE p = Profile(VDO_TYPE_H264, Stream(1, "1920x1080", "20"), Stream(1, "1920x1080", "20"));
             return api.SetStmProfile(p);
         },
         {std::string(kGet) + "Encode",
          std::string(kSet) + "&Encode[1].ExtraFormat[0].Video.BitRate=1024&Encode[1].ExtraFormat[0].Video.FPS=1"
              "&Encode[1].ExtraFormat[0].Video.GOP=2&Encode[1].ExtraFormat[0].Video.Height=288"
              "&Encode[1].ExtraFormat[0].Video.Width=352&Encode[1].ExtraFormat[0].Video.resolution=352x288",
          std::string(kGet) + "Encode%5B1%5D",
          std::string(kSet) + "&Encode[1].MainFormat[0].Video.BitRate=2048&Encode[1].MainFormat[0].Video.BitRateControl=CBR"
              "&Encode[1].MainFormat[0].Video.FPS=20&Encode[1].MainFormat[0].Video.GOP=40",
          std::string(kSet) + "&Encode[1].MainFormat[1].Video.FPS=20&Encode[1].MainFormat[1].Video.GOP=40"
              "&Encode[1].MainFormat[2].Video.FPS=20&Encode[1].MainFormat[2].Video.GOP=40"}},
        // The camera's G.711 is mu-law.
        {"singlechannel.json", "TEST-SINGLE", true, "1", nullptr,
         {"AUDIO_G711MU", "FPS_RULE_V2", "GOP_TWICE_FPS", "GENERIC_FPS_ERROR"},
         {"BasicSettings", "stream_1", "stream_2", "stream_3"},
         {"\tmulti_streams = 3", "!\tchannel_list", "!\tmultilens", "\taudio_output_format = PCMU/8000/8/1"},
         [](DAHUAAPI& api) {
             api.SaveStmProfileParams(
                 Profile(VDO_TYPE_H264, Stream(1, "1920x1080", "25"), Stream(2, "704x576", "15")));
             return api.SetAudio(2);
         },
         {std::string(kGet) + "Encode%5B0%5D",
          std::string(kSet) + "&Encode[0].ExtraFormat[0].Audio.Compression=G.711Mu"
              "&Encode[0].ExtraFormat[0].AudioEnable=true&Encode[0].MainFormat[0].Audio.Compression=G.711Mu"
              "&Encode[0].MainFormat[0].AudioEnable=true&Encode[0].MainFormat[1].Audio.Compression=G.711Mu"
              "&Encode[0].MainFormat[1].AudioEnable=true&Encode[0].MainFormat[2].Audio.Compression=G.711Mu"
              "&Encode[0].MainFormat[2].AudioEnable=true"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        ReloadRig r(row.fixture, row.blRpc);
        if (row.prepare) {
            row.prepare(r.cam);
        }
        const Json::Value before = r.cam.Tables();

        CamProfile profile;
        profile.host = r.rig.conn.host;
        profile.port = r.rig.conn.port;
        profile.user = r.rig.conn.user;
        profile.password = r.rig.conn.password;
        profile.channel = row.channel;
        profile.vendor = "Dahua";
        profile.model = row.model;
        ASSERT_EQ(0, CreateRemoteCamCapFile(profile, kCapOut));
        EXPECT_EQ(before, r.cam.Tables());
        const std::string text = r.dir.ReadFile(kCapOut);
        for (const std::string& name : row.sections) {
            EXPECT_NE(std::string::npos, text.find("{" + name + "}")) << name << "\n" << text;
        }
        for (const std::string& line : row.lines) {
            const bool absent = line[0] == '!';
            const std::string want = absent ? line.substr(1) : line + "\n";
            EXPECT_EQ(absent, text.find(want) == std::string::npos) << line << "\n" << text;
        }

        const DeviceCap cap("Dahua", row.model, "", kCapOut);
        EXPECT_EQ("dahua", cap.GetAPIName()) << text;
        for (const std::string& flag : row.flags) {
            EXPECT_TRUE(cap.IsApiSpecified(flag)) << flag << "\n" << text;
        }

        DAHUAAPI fresh(r.rig.conn.host, r.rig.conn.port, r.rig.conn.user, r.rig.conn.password, row.channel, cap,
                       false);
        const std::vector<std::string> got = Requests(r, fresh, row.op);
        EXPECT_EQ(row.want, got);
        r.Restore(before);

        // The same operation without the report's capability asks otherwise.
        DeviceCap bare(Section{{"api", "dahua"}, {"h264", "rtsp"}});
        DAHUAAPI plain(r.rig.conn.host, r.rig.conn.port, r.rig.conn.user, r.rig.conn.password, row.channel, bare,
                       false);
        const std::vector<std::string> other = Requests(r, plain, row.op);
        EXPECT_NE(got, other);
    }
}

// The target of the n-th (1-based) CGI request the camera model answered.
std::string ModelRequest(const ReloadRig& r, int n)
{
    int seen = 0;
    for (const owtest::FakeRequest& req : r.rig.dev.Requests()) {
        const std::string script = req.path.substr(req.path.rfind('/') + 1);
        for (const char* s : {"configManager.cgi", "encode.cgi", "magicBox.cgi", "alarm.cgi", "ptz.cgi",
                              "devVideoInput.cgi", "devAudioOutput.cgi"}) {
            if (script == s && req.path.compare(0, 9, "/cgi-bin/") == 0 && ++seen == n) {
                return req.target;
            }
        }
    }
    return "";
}

// A report cut short by one failed request, at each of its requests in turn: the camera's
// tables are as before. The connection test, the read of the stream settings before the report
// and each probing step end it with the request's code; the write back is tried twice.
TEST(DahuaCapReload, TheTablesAreTheSameAfterAReportAlsoOneCutShortAnywhere)
{
    struct Row {
        const char* fixture;
        bool blRpc;
    };
    const Row rows[] = {{"fisheye.json", false}, {"multilens.json", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        int count = 0;
        {
            ReloadRig r(row.fixture, row.blRpc);
            const Json::Value before = r.cam.Tables();
            Sections sections;
            ASSERT_EQ(0, r.rig.api.GetCapability(sections));
            EXPECT_EQ(before, r.cam.Tables());
            count = r.cam.CgiCount();
            // The last request writes the settings back.
            EXPECT_NE(std::string::npos, ModelRequest(r, count).find("action=setConfig")) << ModelRequest(r, count);
        }
        ASSERT_GT(count, 20);
        for (int n = 1; n <= count; ++n) {
            ReloadRig r(row.fixture, row.blRpc);
            const Json::Value before = r.cam.Tables();
            r.cam.FailCgiRequest(n, 500);
            Sections sections = {{{"__sub_section_name", "caller's"}}};
            const int ret = r.rig.api.GetCapability(sections);
            const std::string failed = ModelRequest(r, n);
            EXPECT_EQ(before, r.cam.Tables()) << n << ": " << failed;
            const bool probe = failed.find("action=setConfig") != std::string::npos &&
                               failed.find("Video.FPS=1&") != std::string::npos;
            EXPECT_EQ(n <= 2 || probe ? 6 : 0, ret) << n << ": " << failed;
            if (ret != 0) {
                EXPECT_EQ((Sections{{{"__sub_section_name", "caller's"}}}), sections) << n << ": " << failed;
            }
        }
        // A write back refused twice fails the report: the camera is left changed.
        ReloadRig r(row.fixture, row.blRpc);
        const Json::Value before = r.cam.Tables();
        r.cam.FailCgiRequest(count, 500, 2);
        Sections sections;
        owtest::LogCapture log;
        EXPECT_EQ(6, r.rig.api.GetCapability(sections));
        EXPECT_TRUE(sections.empty());
        EXPECT_TRUE(log.Contains("Failed to restore the settings the report changed. [6]"));
        EXPECT_NE(before, r.cam.Tables());
        EXPECT_EQ(ModelRequest(r, count), ModelRequest(r, count + 1));
    }
}

}  // namespace
