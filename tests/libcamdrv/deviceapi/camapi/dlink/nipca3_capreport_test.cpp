// The NIPCA generation 3 capability report on each fixture camera: the quirk flags in their
// order, the keys and stream sections, the camera's pages the same before and after (also after
// a report cut short), the file written through the driver core and read back switching a new
// driver's requests, and the general probe taking the driver for a NIPCA camera only.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>

#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/remotecap/remotecapfile.h"
#include "nipca3rig.h"
#include "tempdir.h"

namespace {

using owtest::Nipca3Cam;
using owtest::Nipca3Flags;
using Nipca3Section = std::map<std::string, std::string>;
using Nipca3Sections = std::list<Nipca3Section>;

const char kNipca3Catalog[] = "/var/packages/Ostwatch/target/device_pack/camera_support/D-Link.conf";
const char kNipca3CapOut[] = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/remote_cap";

const Nipca3Section* Nipca3SectionNamed(const Nipca3Sections& sections, const std::string& name)
{
    for (const Nipca3Section& s : sections) {
        const auto it = s.find("__sub_section_name");
        if (it != s.end() && it->second == name) {
            return &s;
        }
    }
    return nullptr;
}

struct Nipca3ReportRow {
    const char* fixture;
    const char* model;
    std::function<void(owtest::Nipca3Model&)> prepare;
    const char* flags;                       // api_specific, in order
    std::vector<std::string> sections;       // in order
    std::map<std::string, std::string> keys;  // of BasicSettings
    std::vector<std::string> absent;          // keys of BasicSettings
};

std::vector<Nipca3ReportRow> Nipca3ReportRows()
{
    const std::map<std::string, std::string> common = {
        {"api", "dlinknipcav3"}, {"vendor", "D-Link"}, {"default_username", "admin"},
        {"rtsp_protocol", "auto,udp,tcp"}, {"h264", "rtsp"}, {"mjpeg", "rtsp"}, {"https_connection", "yes"},
        {"audio_output_format", "PCMU/8000/8/1"}, {"audio_format", "AAC,G711"}, {"multi_streams", "2"},
        {"camera_parameters", "yes"}, {"ntp_server", "Ostwatch Suite,pool.ntp.org,time.nist.gov,disable"},
        {"force_sync_time", "yes"}, {"force_restart_time", "120"}, {"osd_timestamp", "yes"},
        {"osd_format", "date,time,text"}, {"video_mirror", "yes"}, {"video_flip", "yes"},
        {"exposure_mode", "auto,day,night,schedule"}};
    std::vector<Nipca3ReportRow> rows;
    {
        Nipca3ReportRow r{"dlink/nipca3-plain.txt", "DCS-2132L", nullptr,
                    "MJPEG_SKIP_BITRATE,MJPEG_SKIP_QUALMODE,SET_TIME_CONN_FAIL,QUALITY_SET_TEXT,SET_OSD_BY_WEB,"
                    "AD_KEY_V3,IO_PORT_STATE_V2",
                    {"BasicSettings", "stream_1", "stream_2"}, common, {"default_password", "pir", "preset"}};
        r.keys.insert({{"model", "DCS-2132L"}, {"firmware_version", "1.08"}, {"audio_output_gain_range", "0,100"},
                       {"audio_output_gain_unit", "level"}, {"key_frame_interval_range", "frame,1-30"},
                       {"motion", "h264,mjpeg"}, {"motion_param", "percentage,sensitivity"},
                       {"audio_detect", "h264,mjpeg"}, {"audio_detect_param", "level"},
                       {"alarm_input", "1"}, {"digital_output", "1"},
                       {"io_configurable", "di_set_normal,do_set_normal"}});
        rows.push_back(r);
    }
    {
        // The challenge login: no audio detection keys from the page.
        Nipca3ReportRow r{"dlink/nipca3-challenge.txt", "DCS-2330L", nullptr,
                    "LOGIN_BY_DLINK_AUTH,GET_SNAPSHOT_WITH_AUTH,AD_SEN_LIST_V2,MJPEG_SKIP_BITRATE,"
                    "MJPEG_SKIP_QUALMODE,SET_TIME_CONN_FAIL,QUALITY_SET_TEXT,SET_OSD_BY_WEB,IO_PORT_STATE_V2",
                    {"BasicSettings", "stream_1", "stream_2"}, common, {"audio_detect"}};
        rows.push_back(r);
    }
    {
        // Quality numbers only: the text probe finds no text quality.
        Nipca3ReportRow r{"dlink/nipca3-dcs935l.txt", "DCS-935L",
                    [](owtest::Nipca3Model& m) { m.KeepKey("/config/video.cgi?profileid=1", "quality"); },
                    "MJPEG_STM2,QUALITY_V3,AD_SEN_LIST,QUALITY_CHECK_V2,MJPEG_SKIP_BITRATE,MJPEG_SKIP_QUALMODE,"
                    "SET_TIME_CONN_FAIL,SET_OSD_BY_WEB,AD_KEY_V3",
                    {"BasicSettings", "stream_1", "stream_2"}, common, {"alarm_input", "io_configurable"}};
        rows.push_back(r);
    }
    {
        Nipca3ReportRow r{"dlink/nipca3-stmrule.txt", "DCS-4705E", nullptr,
                    "STM_RULE,REBOOT_CMD_BY_WEB,SNAPSHOT_WITH_ONVIF,MJPEG_SKIP_BITRATE,MJPEG_SKIP_QUALMODE,"
                    "SET_TIME_CONN_FAIL,H264_CODEC_NAME_V2,SET_GOP_BY_FPS,QUALITY_SET_TEXT,SET_OSD_BY_WEB,AD_KEY_V3",
                    {"BasicSettings", "stream_1", "stream_2"}, common, {"auto_pan", "digital_output"}};
        r.keys.erase("multi_streams");
        r.keys.insert({{"h265", "rtsp"}, {"key_frame_interval_range", "second,1-4"}, {"alarm_input", "2"},
                       {"io_configurable", "per_di_detect"}, {"auto_focus", "yes"}, {"preset", "20"},
                       {"pan", "step"}, {"tilt", "step"}, {"ptz_direction", "32"}, {"home", "yes"},
                       {"motion", "h264,h265,mjpeg"}});
        rows.push_back(r);
    }
    return rows;
}

TEST(Nipca3CapReport, EachFixturesFlagsKeysAndSectionsWithThePagesLeftAsTheyWere)
{
    for (const Nipca3ReportRow& row : Nipca3ReportRows()) {
        SCOPED_TRACE(row.fixture);
        Nipca3Cam c(row.fixture);
        if (row.prepare) {
            row.prepare(c.cam);
        }
        const auto before = c.cam.Pages();
        Nipca3Sections sections{{{"__sub_section_name", "Earlier"}, {"empty", ""}, {"kept", "1"}}};
        ASSERT_EQ(0, c.api.GetCapability(sections));
        EXPECT_EQ(before, c.cam.Pages());
        std::vector<std::string> names;
        for (const Nipca3Section& s : sections) {
            names.push_back(s.at("__sub_section_name"));
        }
        std::vector<std::string> want{"Earlier"};
        want.insert(want.end(), row.sections.begin(), row.sections.end());
        EXPECT_EQ(want, names);
        EXPECT_EQ(0u, sections.front().count("empty"));
        const Nipca3Section& basic = *Nipca3SectionNamed(sections, "BasicSettings");
        EXPECT_EQ(row.flags, basic.count("api_specific") ? basic.at("api_specific") : "");
        for (const auto& kv : row.keys) {
            EXPECT_EQ(kv.second, basic.count(kv.first) ? basic.at(kv.first) : "<none>") << kv.first;
        }
        for (const std::string& key : row.absent) {
            EXPECT_EQ(0u, basic.count(key)) << key;
        }
        // A second report of the same driver finds the same.
        Nipca3Sections again;
        ASSERT_EQ(0, c.api.GetCapability(again));
        EXPECT_EQ(basic, *Nipca3SectionNamed(again, "BasicSettings"));
        EXPECT_EQ(before, c.cam.Pages());
    }
}

TEST(Nipca3CapReport, StreamSectionsOfThePlainCamera)
{
    Nipca3Cam c("dlink/nipca3-plain.txt");
    Nipca3Sections sections;
    ASSERT_EQ(0, c.api.GetCapability(sections));
    const Nipca3Section& s1 = *Nipca3SectionNamed(sections, "stream_1");
    EXPECT_EQ("640x360,1280x720,1920x1080", s1.at("resolutions_[h264]"));
    EXPECT_EQ("5,15,25,30", s1.at("fps_[h264]_[640x360,1280x720,1920x1080]"));
    EXPECT_EQ("vbr,cbr", s1.at("bitrate_control_h264"));
    EXPECT_EQ("64,128,256,512,1000,2000,4000", s1.at("cbr_list_h264"));
    const Nipca3Section& s2 = *Nipca3SectionNamed(sections, "stream_2");
    EXPECT_EQ("320x176,640x360", s2.at("resolutions_[h264]"));
    EXPECT_EQ("64,256,512", s2.at("cbr_list_h264"));
    EXPECT_EQ(nullptr, Nipca3SectionNamed(sections, "stream_3"));
}

TEST(Nipca3CapReport, FailuresLeaveTheListUntouchedAndThePagesAsTheyWere)
{
    struct Row {
        const char* name;
        std::function<void(owtest::Nipca3Model&)> prepare;
        int want;
    };
    const Row rows[] = {
        {"no known codec", [](owtest::Nipca3Model& m) { m.SetValue("/config/stream_info.cgi", "videos", "JPEG"); },
         RET_CAMAPI_RESPONSE_ERROR},
        {"stream info refused", [](owtest::Nipca3Model& m) { m.SetValue("/config/stream_info.cgi", "x", "unauthorized"); },
         RET_CAMAPI_UNAUTHORIZED},
        {"stream info fails", [](owtest::Nipca3Model& m) { m.FailPage("/config/stream_info.cgi", 500); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Nipca3Cam c("dlink/nipca3-plain.txt");
        row.prepare(c.cam);
        const auto before = c.cam.Pages();
        Nipca3Sections sections{{{"kept", "1"}}};
        const int ret = c.api.GetCapability(sections);
        if (row.want != 0) {
            EXPECT_EQ(row.want, ret);
        } else {
            EXPECT_NE(0, ret);
        }
        EXPECT_EQ(1u, sections.size());
        EXPECT_EQ(before, c.cam.Pages());
    }
}

TEST(Nipca3CapReport, FileFromTheReportSwitchesANewDriversRequests)
{
    struct Row {
        const char* fixture;
        const char* model;
        std::vector<std::string> flags;
        std::function<int(DLinkNIPCAAPI_V3&)> op;
        std::vector<std::string> want;  // the camera's calls
    };
    const Row rows[] = {
        {"dlink/nipca3-challenge.txt", "DCS-2330L", {"LOGIN_BY_DLINK_AUTH", "AD_SEN_LIST_V2"},
         [](DLinkNIPCAAPI_V3& api) { return api.SetADParam({{5, "61"}}); },
         {"/config/audio_detection.cgi", "/config/audio_detection.cgi?enable=no&sensitivity=70"}},
        {"dlink/nipca3-dcs935l.txt", "DCS-935L", {"MJPEG_STM2", "QUALITY_V3", "QUALITY_CHECK_V2"},
         [](DLinkNIPCAAPI_V3& api) {
             std::string path;
             int port = 0;
             STM_PROFILE p = owtest::Nipca3DriverRig::Profile(VDO_TYPE_MJPEG, "640x360", "15", "5", 0);
             p.StmType = STM_TYPE_HTTP;
             api.SaveStmProfileParams(p);
             const int ret = api.GetPathPort(path, port);
             return path == "/video/mjpg.cgi?profileid=2" ? ret : -1;
         },
         {}},
        {"dlink/nipca3-stmrule.txt", "DCS-4705E", {"STM_RULE", "REBOOT_CMD_BY_WEB", "H264_CODEC_NAME_V2"},
         [](DLinkNIPCAAPI_V3& api) { return api.RestartCam(); },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        owtest::TempDir dir;
        dir.WriteFile(kNipca3Catalog, std::string("[D-Link*") + row.model +
                                          "]\n{BasicSettings}\n\tapi = dlinknipcav3\n\tvendor = D-Link\n\tmodel = " +
                                          row.model + "\n\th264 = rtsp\n\tauto_generic = yes\n");
        dir.WriteFile(std::string(kNipca3CapOut) + ".keep", "");
        Nipca3Cam c(row.fixture);
        c.rig.dev.On("GET", "/vb.htm").Reply(owtest::FakeReply::Ok(""));
        const auto before = c.cam.Pages();
        CamProfile profile;
        profile.host = c.rig.conn.host;
        profile.port = c.rig.conn.port;
        profile.user = "admin";
        profile.password = "pass";
        profile.channel = "1";
        profile.vendor = "D-Link";
        profile.model = row.model;
        ASSERT_EQ(0, CreateRemoteCamCapFile(profile, kNipca3CapOut));
        EXPECT_EQ(before, c.cam.Pages());
        const std::string text = dir.ReadFile(kNipca3CapOut);
        const DeviceCap cap("D-Link", row.model, "", kNipca3CapOut);
        EXPECT_EQ("dlinknipcav3", cap.GetAPIName()) << text;
        for (const std::string& flag : row.flags) {
            EXPECT_TRUE(cap.IsApiSpecified(flag)) << flag << "\n" << text;
        }
        DLinkNIPCAAPI_V3 api(c.rig.conn.host, c.rig.conn.port, "admin", "pass", "1", cap, false);
        c.Calls();
        c.rig.dev.ClearRequests();
        EXPECT_EQ(0, row.op(api));
        if (!row.want.empty()) {
            EXPECT_EQ(row.want, c.Calls());
        }
        if (std::string(row.model) == "DCS-4705E") {
            EXPECT_EQ(std::vector<std::string>{"GET /vb.htm?language=ie&setallreboot=1"}, c.rig.Targets());
        }
    }
}

// The probe row and the D-Link driver only: the other candidates are not built here.
class Nipca3ProbeRegistry {
public:
    Nipca3ProbeRegistry()
        : m_Registry({{"general", BuiltinApiNameRegistry().Find("general")},
                      {"dlinknipcav3", BuiltinApiNameRegistry().Find("dlinknipcav3")}}),
          m_Prev(InstallApiNameRegistry(&m_Registry))
    {
    }
    ~Nipca3ProbeRegistry() { InstallApiNameRegistry(m_Prev); }

private:
    ApiNameRegistry m_Registry;
    const ApiNameRegistry* m_Prev;
};

TEST(Nipca3CapReport, GeneralProbeTakesTheDriverForTheNipcaCameraOnly)
{
    // The real clock: the probe's budget counts while the candidates talk to the camera (no
    // step of the connection test or the report waits).
    owtest::TempDir dir;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Testo.conf",
                  "[Testo*Any]\n{BasicSettings}\n\tapi = general\n\th264 = rtsp\n");
    Nipca3ProbeRegistry registry;
    ASSERT_NE(nullptr, BuiltinApiNameRegistry().Find("dlinknipcav3"));
    struct Row {
        const char* name;
        std::function<void(owtest::FakeDevice&)> serve;
        bool blNipca;
    };
    const Row rows[] = {
        {"NIPCA camera", [](owtest::FakeDevice&) {}, true},
        {"all pages missing", [](owtest::FakeDevice& d) { d.SetFallback(owtest::FakeReply::Status(404)); }, false},
        {"key=value pages of another kind",
         [](owtest::FakeDevice& d) { d.OnPrefix("GET", "/").Reply(owtest::FakeReply::Ok("root.Brand=X\n")); }, false},
        {"refusing camera",
         [](owtest::FakeDevice& d) { d.SetAuth(owtest::FakeAuth::Basic("other", "other")); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        owtest::FakeDevice dev;
        std::unique_ptr<owtest::Nipca3Model> cam;
        if (row.blNipca) {
            cam.reset(new owtest::Nipca3Model(dev, "dlink/nipca3-plain.txt"));
        }
        row.serve(dev);
        Json::Value options(Json::objectValue);
        options["vendor"] = "Testo";
        options["model"] = "Any";
        STM_PROFILE profile;
        std::unique_ptr<DeviceAPI> api(NewDeviceAPI(DEVICE_TYPE_CAMERA, 0, "127.0.0.1", dev.Port(), "admin", "pass",
                                                    options, "", profile, ""));
        EXPECT_EQ(row.blNipca, dynamic_cast<DLinkNIPCAAPI_V3*>(api.get()) != nullptr);
    }
}

}  // namespace
