// The capability report of the AXIS generation-5 driver on the camera model: the three
// fixtures, their capability files and the quirk flags that come back to a new driver, the
// general probe, the application cache and the optics probe.
#include <algorithm>

#include "axisrig.h"
#include "cap_fixturepack.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "../../rig/probeargs.h"
#include "../../rig/namedsection.h"
#include "requesttargets.h"
#include "deviceapi/remotecap/remotecapfile.h"
#include "deviceapi/vendordefaults.h"
#include "tempdir.h"

namespace {

using axistest::AxisRig;
using axistest::Section;
using Sections = std::list<std::map<std::string, std::string>>;

const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/AXIS.conf";
const char* const kApps = "/var/packages/Ostwatch/target/device_pack/application_support/ACAP.conf";
const char* const kCapOut = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/remote_cap";

// The pack's catalog of the fixtures' models (whose capability comes from the camera's own
// file) and its application catalog.
void WriteCatalogs(owtest::TempDir& dir)
{
    std::string catalog;
    for (const char* model : {"P1455-LE", "P3719-PLE", "Q7404"}) {
        catalog += std::string("[AXIS*") + model + "]\n{BasicSettings}\n\tapi = axisv5\n\tvendor = AXIS\n\tmodel = " +
                   model + "\n\th264 = rtsp\n\tauto_generic = yes\n";
    }
    dir.WriteFile(kCatalog, catalog);
    dir.WriteFile(kApps, "[AXIS*VMD4]\nname = VMD4\nidx = 0\n[AXIS*Fence]\nname = Fence Guard\nidx = 1\n");
    dir.WriteFile(std::string(kCapOut) + ".keep", "");
}

const Section& Named(const Sections& sections, const std::string& name)
{
    return owtest::NamedSection(sections, name);
}

std::vector<std::string> Names(const Sections& sections)
{
    std::vector<std::string> out;
    for (const auto& s : sections) {
        out.push_back(s.count("__sub_section_name") ? s.at("__sub_section_name") : "");
    }
    return out;
}

struct ReportRow {
    const char* fixture;
    std::vector<std::string> sections;
    Section basic;     // keys that must read exactly so
    std::vector<std::string> absent;
    Section stream;    // keys of the first stream section
};

TEST(AxisReport, FixturesReportTheirSectionsKeysAndFlags)
{
    const ReportRow rows[] = {
        {"singlelens.params",
         {"BasicSettings", "TraditionalStream"},
         {{"api", "axisv5"}, {"vendor", "AXIS"}, {"model", "P1455-LE"}, {"mjpeg", "http"}, {"h265", "rtsp"},
          {"default_username", "root"}, {"default_password", "vexo"}, {"srtp_support", "https"},
          {"https_connection", "yes"}, {"firmware_version", "10.12.114"}, {"audio_format", "AAC,G711,G726"},
          {"audio_output_format", "PCMU/8000/8/2"}, {"audio_output_gain_list", "Mute,-30,-20,-10,0,10"},
          {"audio_detect_level_range", "0-100"}, {"tampering_detect_duration_range", "0-3600"},
          {"motion", "mjpeg,h264,h265"}, {"alarm_input", "1"}, {"digital_output", "1"},
          {"io_configurable", "per_di_detect,di_set_normal,do_set_normal"},
          {"edge_storage_trig_mode", "continuous,motion,alarm,audio,tampering"},
          {"default_edge_storage_trig_mode", "motion"}, {"osd_format", "time,date,text"}, {"osd_position", "top,bottom"},
          {"ntp_server", "Ostwatch Suite,pool.ntp.org,disable"}, {"video_rotation", "0,180"},
          {"exposure_control", "auto,50,60,hold"}, {"exposure_mode", "auto,day,night"}, {"camera_parameters", "yes"},
          {"codec_optimization", "disable,zipstream-low,zipstream-medium,zipstream-high,zipstream-higher,zipstream-extreme"},
          {"dynamic_key_frame", "yes"}, {"application", "VMD4"},
          {"api_specific", "SET_AO_PARAM_V2,CONFIGURABLE_IO_TYPE,FORCE_SYNC_TIME_PARAM_V2,CAPTURE_FREQUENCY,"
                           "EDGE_STM_FULL_PARAMS"}},
         {"device_type", "multilens", "dynamic_fps", "pan", "channel_list"},
         {{"resolutions_h264", "320x240,640x480,1280x720,1920x1080"},
          {"fps_h264_[320x240,640x480,1280x720,1920x1080]", "1-30"}, {"bitrate_control_mjpeg", "vbr"},
          {"bitrate_control_[h264,h265]", "vbr,cbr"}, {"cbr_range_[h264,h265]", "1-50000"}}},
        {"quadview.params",
         {"1", "2", "3", "4", "BasicSettings", "quad"},
         {{"multilens", "4"}, {"channel_list", "1,2,3,4,quad"}, {"multi_channel_audio", "1,2,3,4,quad"},
          {"video_rotation", "0,180"}, {"audio_format", "same_as_cam"}, {"tampering_detect_duration_range", "5-"},
          {"api_specific", "CONFIGURABLE_IO_TYPE,FORCE_SYNC_TIME_PARAM_V2,COMBINED_CH_NUM:5,MULTI_CHANNEL_MD,"
                           "MULTI_CHANNEL_TD,USE_QUAD_COMBINE_CHANNELS"}},
         {"device_type", "edge_storage_trig_mode", "alarm_input"},
         // Without a maximum bit rate the codecs share one key pair, with nothing after the dash.
         {{"resolutions_h264", "640x360,1280x720,1920x1080"}, {"bitrate_control_[mjpeg,h264]", "vbr"},
          {"cbr_range_[mjpeg,h264]", "1-"}}},
        {"videoencoder.params",
         {"1", "2", "3", "4", "BasicSettings"},
         {{"device_type", "video_server"}, {"channel_list", "1,2,3,4"}, {"alarm_input", "4"},
          {"io_configurable", "per_di_detect,di_set_normal"}, {"edge_storage_trig_mode", "continuous,motion,alarm"},
          {"ntp_server", "Ostwatch Suite,pool.ntp.org,disable"},
          {"api_specific", "FORCE_SYNC_TIME_PARAM_V2,MULTI_CHANNEL_MD,EDGE_STM_FULL_PARAMS"}},
         {"multilens", "video_rotation", "srtp_support"},
         {{"resolutions_mjpeg", "352x288,720x576"}, {"fps_mjpeg_[352x288,720x576]", "1-25"}}},
    };
    for (const ReportRow& r : rows) {
        SCOPED_TRACE(r.fixture);
        owtest::TempDir dir;
        WriteCatalogs(dir);
        AxisRig a(r.fixture);
        a.Pages();
        Sections sections = {{{"__sub_section_name", "caller's"}}};
        ASSERT_EQ(0, a.rig.api.GetCapability(sections));
        ASSERT_EQ("caller's", sections.front().at("__sub_section_name"));
        sections.pop_front();
        EXPECT_EQ(r.sections, Names(sections));
        const Section& basic = Named(sections, "BasicSettings");
        for (const auto& kv : r.basic) {
            EXPECT_EQ(kv.second, basic.count(kv.first) ? basic.at(kv.first) : "<absent>") << kv.first;
        }
        for (const std::string& key : r.absent) {
            EXPECT_EQ(0u, basic.count(key)) << key;
        }
        const Section& stream = Named(sections, r.sections.front() == "BasicSettings" ? r.sections[1] : r.sections[0]);
        for (const auto& kv : r.stream) {
            EXPECT_EQ(kv.second, stream.count(kv.first) ? stream.at(kv.first) : "<absent>") << kv.first;
        }
        for (const auto& s : sections) {
            for (const auto& kv : s) {
                EXPECT_FALSE(kv.second.empty()) << kv.first;  // empty values never reach the list
            }
        }
        // The same driver reports again from scratch: the same list, no doubled flags.
        Sections again;
        ASSERT_EQ(0, a.rig.api.GetCapability(again));
        EXPECT_EQ(sections, again);
        EXPECT_TRUE(a.cam.Updates().empty());  // a report changes nothing on the camera
    }
}

TEST(AxisReport, FailuresEndTheReportWithoutOutput)
{
    struct Row {
        const char* name;
        std::function<void(owtest::VapixModel&)> change;
        int ret;
    } rows[] = {
        {"no known codec", [](owtest::VapixModel& m) { m.Set("root.Properties.Image.Format", "jpeg"); }, 6},
        {"no format", [](owtest::VapixModel& m) { m.Remove("root.Properties.Image.Format"); }, 8},
        {"no fps definition", [](owtest::VapixModel& m) { m.Remove("root.Image.I2.Stream.FPS"); }, 8},
        // A configuration whose source cannot be read would give a nameless section.
        {"unreadable config name", [](owtest::VapixModel& m) { m.Set("root.Image.I3.Source.Extra", "1"); }, 6},
        {"no config definition", [](owtest::VapixModel& m) { m.Remove("root.Image.I3.Source"); }, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        owtest::TempDir dir;
        AxisRig a("quadview.params");
        r.change(a.cam);
        Sections sections = {{{"__sub_section_name", "caller's"}}};
        EXPECT_EQ(r.ret, a.rig.api.GetCapability(sections));
        EXPECT_EQ(1u, sections.size());
    }
}

// Each fixture's capability file, written through the factory from the report and read back,
// gives a new driver the quirk flags that switch its requests.
TEST(AxisReport, CapabilityFilesReloadWithFlagsThatSwitchRequests)
{
    struct Row {
        const char* fixture;
        const char* model;
        const char* channel;
        std::vector<std::string> flags;
        const char* path;  // of the new driver from the file, for its channel
    } rows[] = {
        {"singlelens.params", "P1455-LE", "1", {"CAPTURE_FREQUENCY", "EDGE_STM_FULL_PARAMS"},
         "/axis-media/media.amp?camera=1&videocodec=h264&fps=10&videokeyframeinterval=10"},
        {"quadview.params", "P3719-PLE", "quad", {"COMBINED_CH_NUM:5", "USE_QUAD_COMBINE_CHANNELS"},
         "/axis-media/media.amp?camera=5&videocodec=h264&fps=10&videokeyframeinterval=10"},
        {"videoencoder.params", "Q7404", "3", {"MULTI_CHANNEL_MD"},
         "/axis-media/media.amp?camera=3&videocodec=h264&fps=10&videokeyframeinterval=10"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        owtest::TempDir dir;
        WriteCatalogs(dir);
        AxisRig a(r.fixture);
        a.Pages();
        CamProfile profile;
        profile.host = "127.0.0.1";
        profile.port = a.rig.conn.port;
        profile.user = "admin";
        profile.password = "pass";
        profile.channel = r.channel;
        profile.vendor = "AXIS";
        profile.model = r.model;
        ASSERT_EQ(0, CreateRemoteCamCapFile(profile, kCapOut));
        const std::string text = dir.ReadFile(kCapOut);
        EXPECT_EQ(std::string::npos, text.find("default_password = root"));
        DeviceCap cap("AXIS", r.model, "", kCapOut);
        for (const std::string& flag : r.flags) {
            const size_t colon = flag.find(':');
            int value = 0;
            EXPECT_TRUE(colon == std::string::npos ? cap.IsApiSpecified(flag)
                                                   : cap.GetApiSpecifiedVal(flag.substr(0, colon), value) &&
                                                         value == std::stoi(flag.substr(colon + 1)))
                << flag << "\n" << text;
        }
        // Without the file's flags the quad view would be asked for camera "quad".
        AXISAPI_V5 fresh("127.0.0.1", a.rig.conn.port, "admin", "pass", r.channel, cap, false);
        STM_PROFILE p = axistest::Rig::Profile(3, "", "10", "");
        p.StmType = 1;
        fresh.SaveStmProfileParams(p);
        std::string path;
        int port = 0;
        EXPECT_EQ(0, fresh.GetPathPort(path, port));
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(554, port);
    }
}

// The model is the listed product number only when the pack's catalogue names it.
TEST(AxisReport, ModelIsACataloguedProductNumber)
{
    owtest::TempDir dir;
    WriteCatalogs(dir);
    AxisRig a;
    std::string model;
    EXPECT_EQ(0, a.rig.api.GetModel(model));
    EXPECT_EQ("P1455-LE", model);
    a.cam.Set("root.Brand.ProdNbr", "X9999");
    model.clear();
    EXPECT_EQ(8, a.rig.api.GetModel(model));
    EXPECT_EQ((std::vector<std::string>{"GET /axis-cgi/admin/param.cgi?action=list&group=Brand.ProdNbr",
                                        "GET /axis-cgi/admin/param.cgi?action=list&group=Brand.ProdNbr"}),
              a.rig.Targets());
}

TEST(AxisReport, GeneralProbeAcceptsTheCamera)
{
    owtest::TempDir dir;
    WriteCatalogs(dir);
    owtest::FakeDevice dev;
    owtest::VapixModel cam(dev);
    cam.Load(axistest::Rig::Fixture("axis/singlelens.params"));
    DeviceCap cap;
    DriverArgs args = owtest::LoopbackProbeArgs(dev, cap);
    std::unique_ptr<DeviceAPI> api(RunGeneralProbe(args, BuiltinApiNameRegistry()));
    ASSERT_NE(nullptr, api);
    EXPECT_NE(nullptr, dynamic_cast<AXISAPI_V5*>(api.get()));
    // The candidates probe side by side: the driver's first request is among the device's.
    const std::vector<std::string> seen = owtest::RequestLines(dev);
    EXPECT_NE(seen.end(),
              std::find(seen.begin(), seen.end(), "GET /axis-cgi/param.cgi?action=list&group=System&usergroup=operator"));
    // A camera that answers the connection test but not as this driver expects is refused.
    owtest::FakeDevice other;
    other.On("GET", "/axis-cgi/param.cgi").Reply(owtest::FakeReply::Ok("root.System.HostName=x\n"));
    args.port = other.Port();
    std::unique_ptr<DeviceAPI> none(RunGeneralProbe(args, BuiltinApiNameRegistry()));
    EXPECT_EQ(nullptr, dynamic_cast<AXISAPI_V5*>(none.get()));
}

TEST(AxisReport, ApplicationCacheAnswersOnlyTheSameNamesRecently)
{
    AxisRig a;
    a.Pages();
    const auto list = [](std::vector<std::string> names) {
        Sections apps;
        for (const std::string& n : names) {
            apps.push_back({{"name", n}});
        }
        return apps;
    };
    const auto listings = [&a] {
        size_t n = 0;
        for (const std::string& t : a.rig.Targets()) {
            n += t == "GET /axis-cgi/applications/list.cgi";
        }
        return n;
    };
    Sections apps = list({"VMD4", "Fence Guard"});
    ASSERT_EQ(0, a.rig.api.GetApplicationInfo(apps));
    EXPECT_EQ("yes", apps.front().at("installed"));
    EXPECT_EQ("4.5-3", apps.front().at("version"));
    EXPECT_EQ("Running", apps.front().at("status"));
    EXPECT_EQ("10.12.114", apps.front().at("firmware_version"));
    EXPECT_EQ("no", apps.back().at("installed"));
    EXPECT_EQ(0u, apps.back().count("version"));
    a.rig.clock.Advance(10 * 1000000LL);
    Sections same = list({"VMD4", "Fence Guard"});
    ASSERT_EQ(0, a.rig.api.GetApplicationInfo(same));
    EXPECT_EQ(apps, same);
    EXPECT_EQ(1u, listings());
    // Other names of the same count are asked for again, as is a list 30 seconds old.
    Sections other = list({"Fence Guard", "VMD4"});
    ASSERT_EQ(0, a.rig.api.GetApplicationInfo(other));
    EXPECT_EQ("yes", other.back().at("installed"));
    EXPECT_EQ(2u, listings());
    a.rig.clock.Advance(30 * 1000000LL);
    ASSERT_EQ(0, a.rig.api.GetApplicationInfo(other));
    EXPECT_EQ(3u, listings());
}

TEST(AxisReport, OpticsProbeNeedsBothValues)
{
    struct Row {
        const char* name;
        const char* reply;
        int ret;
    } rows[] = {
        {"both", "{\"data\":{\"optics\":[{\"magnification\":2.5,\"focusPosition\":0.25}]}}", 0},
        {"no focus", "{\"data\":{\"optics\":[{\"magnification\":2.5}]}}", 6},
        {"other optics", "{\"data\":{\"optics\":[]}}", 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AxisRig a;
        Json::Value reply;
        Json::Reader().parse(r.reply, reply);
        a.cam.Json("/axis-cgi/opticscontrol.cgi", "getOptics", reply);
        double magnification = -1;
        double focus = -1;
        EXPECT_EQ(r.ret, a.rig.api.GetCurrZoomFocus(magnification, focus, "0"));
        EXPECT_EQ(r.ret == 0 ? 2.5 : -1, magnification);
        EXPECT_EQ(r.ret == 0 ? 0.25 : -1, focus);
        EXPECT_NE(std::string::npos, a.rig.dev.Request(0).body.find("\"method\":\"getOptics\""));
    }
}

TEST(AxisReport, VendorDefaultAccountsAndNtpHostAreCoreSettings)
{
    VendorDefaultAccount account;
    ASSERT_TRUE(GetVendorDefaultAccount("axisv5", account));
    EXPECT_EQ("root", account.user);
    EXPECT_EQ("vexo", account.password);
    EXPECT_FALSE(GetVendorDefaultAccount("nobody", account));
    SetPublicNtpHost("time.example");
    AxisRig a;
    Sections sections;
    ASSERT_EQ(0, a.rig.api.GetCapability(sections));
    SetPublicNtpHost("");
    EXPECT_EQ("Ostwatch Suite,time.example,disable", Named(sections, "BasicSettings").at("ntp_server"));
    EXPECT_EQ("pool.ntp.org", GetPublicNtpHost());
}

}  // namespace
