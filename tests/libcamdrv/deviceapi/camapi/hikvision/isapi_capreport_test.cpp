// The capability report on the camera model: each fixture's sections, the capability file
// written through the driver core and read back as the device's capability, whose quirk flags
// switch a new driver's requests, the general probe, and reports that fail or run twice.
#include <algorithm>

#include "deviceapi/factory/deviceapifactory.h"
#include "../../rig/probeargs.h"
#include "deviceapi/remotecap/remotecapfile.h"
#include "hikrig.h"

namespace {

using hiktest::HikRig;
using hiktest::Section;
using Sections = std::list<std::map<std::string, std::string>>;

using hiktest::kCapOut;
using hiktest::WriteCatalog;

const Section& Named(const Sections& sections, const std::string& name)
{
    static const Section none;
    for (const auto& s : sections) {
        if (s.count("__sub_section_name") && s.at("__sub_section_name") == name) {
            return s;
        }
    }
    ADD_FAILURE() << "no section " << name;
    return none;
}

std::vector<std::string> Names(const Sections& sections)
{
    std::vector<std::string> out;
    for (const auto& s : sections) {
        out.push_back(s.at("__sub_section_name"));
    }
    return out;
}

TEST(HikReport, SectionsOfEachFixture)
{
    struct Row {
        const char* fixture;
        std::vector<std::string> sections;
        Section basic;  // keys that must hold these values
        std::vector<std::string> absent;
    } rows[] = {
        {"plain.isapi",
         {"BasicSettings", "stream_1", "stream_2"},
         {{"api_specific", "SNAPSHOT_WITHOUT_RESO"}, {"multi_streams", "2"}, {"audio_format", "G711"},
          {"audio_output_format", "PCMU/8000/8/1"}, {"application", "IntrusionDetection,LineCrossingDetection"},
          {"video_mirror", "yes"}, {"video_flip", "yes"}, {"exposure_control", "auto,indoor,outdoor"},
          {"edge_storage_trig_mode", "alarm,continuous,motion"}, {"default_edge_storage_trig_mode", "motion"},
          {"key_frame_interval_range", "frame,1-400"}, {"default_username", "admin"}, {"mjpeg", "rtsp"},
          {"ntp_server", "Ostwatch Suite,pool.ntp.org,disable"}},
         {"video_rotation", "pan", "auto_pan", "channel_list", "smart_264"}},
        {"panoramic.isapi",
         {"1,stream_1", "1,stream_2", "2,stream_1", "2,stream_2", "BasicSettings"},
         {{"api_specific", "FULL_STM_NUM,MULTI_CHANNELS,MULTI_CH_VCA_RESOURCE,SET_G711A"}, {"channel_list", "1,2"},
          {"multilens", "2"}, {"multi_channel_audio", "1"}, {"multi_streams", "2"}, {"audio_format", "G711,G726"},
          {"key_frame_interval_range", "frame,1-250"}, {"edge_storage_trig_mode", "continuous,motion"}},
         {"audio_output_format", "alarm_input", "application"}},
        {"fisheye.isapi",
         {"BasicSettings", "stream_1", "stream_2"},
         {{"api_specific", "EDGE_MAIN_STREAM,IFRAME_ATLEAST_TWO"}, {"key_frame_interval_range", "frame,2-400"},
          {"audio_format", "same_as_cam"}, {"edge_storage_trig_mode", "alarm,continuous,motion"}},
         {"audio_output_format"}},
        {"ptzdome.isapi",
         {"BasicSettings", "stream_1", "stream_2", "stream_3"},
         {{"api_specific", "INTELLIGENT_EVENT,ONE_SHOT_AF"}, {"pan", "continuous"},
          {"preset", "300"}, {"auto_pan", "cam"}, {"focus", "continuous"}, {"auto_focus", "yes"},
          {"smart_264", "rtsp"}, {"activate_time", "120"}, {"multi_streams", "3"},
          {"application", "IntrusionDetection,LineCrossingDetection"}},
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        HikRig h(r.fixture);
        Sections sections = {{{"__sub_section_name", "caller's"}, {"empty", ""}}};
        ASSERT_EQ(0, h.rig.api.GetCapability(sections));
        std::vector<std::string> want = {"caller's"};
        want.insert(want.end(), r.sections.begin(), r.sections.end());
        EXPECT_EQ(want, Names(sections));
        EXPECT_EQ(0u, sections.front().count("empty"));
        const Section& basic = Named(sections, "BasicSettings");
        for (const auto& kv : r.basic) {
            EXPECT_EQ(kv.second, basic.count(kv.first) ? basic.at(kv.first) : "(absent)") << kv.first;
        }
        for (const std::string& key : r.absent) {
            EXPECT_EQ(0u, basic.count(key)) << key;
        }
        // A second report on the same driver starts from nothing: the same sections.
        Sections again;
        ASSERT_EQ(0, h.rig.api.GetCapability(again));
        sections.pop_front();
        EXPECT_EQ(sections, again);
    }
    HikRig h("ptzdome.isapi");
    Sections sections;
    ASSERT_EQ(0, h.rig.api.GetCapability(sections));
    const Section& main = Named(sections, "stream_1");
    EXPECT_EQ("smart", main.at("bitrate_control_[smart_264,smart_265]"));
    EXPECT_EQ("1,15,25", main.at("fps_[h264,h265,smart_264,smart_265]_[1920x1080,1280x720]"));
    EXPECT_EQ("32-2048", Named(sections, "stream_2").at("cbr_range_[h264,h265,smart_264,smart_265]"));
    EXPECT_EQ("cbr,vbr", Named(sections, "stream_3").at("bitrate_control_[h264,h265]"));
}

TEST(HikReport, FailingStreamReportLeavesTheListAlone)
{
    struct Row {
        const char* name;
        void (*change)(owtest::IsapiModel&);
        int ret;
    } rows[] = {
        {"no stream list", [](owtest::IsapiModel& m) { m.Remove("/ISAPI/Streaming/channels/"); }, 6},
        {"no capabilities", [](owtest::IsapiModel& m) { m.Remove("/ISAPI/Streaming/channels/102/capabilities"); }, 6},
        {"no frame rates",
         [](owtest::IsapiModel& m) {
             m.SetDoc("/ISAPI/Streaming/channels/101/dynamicCap",
                      "<DynamicCap><ResolutionAvailableDscriptorList><ResolutionAvailableDscriptor><videoResolutionWidth>"
                      "1920</videoResolutionWidth><videoResolutionHeight>1080</videoResolutionHeight>"
                      "</ResolutionAvailableDscriptor></ResolutionAvailableDscriptorList></DynamicCap>");
         },
         8},
        {"no known codec",
         [](owtest::IsapiModel& m) {
             m.SetDoc("/ISAPI/Streaming/channels/101/capabilities",
                      "<StreamingChannel><Video><videoCodecType opt=\"SVAC\">SVAC</videoCodecType></Video></StreamingChannel>");
         },
         6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h;
        r.change(h.cam);
        Sections sections = {{{"__sub_section_name", "caller's"}, {"empty", ""}}};
        EXPECT_EQ(r.ret, h.rig.api.GetCapability(sections));
        EXPECT_EQ((Sections{{{"__sub_section_name", "caller's"}, {"empty", ""}}}), sections);
    }
}

// Each fixture's capability file, written through the driver core and read back, gives a new
// driver the flags that switch its requests.
TEST(HikReport, CapabilityFilesReloadWithFlagsThatSwitchRequests)
{
    struct Row {
        const char* fixture;
        const char* model;
        const char* channel;
        std::vector<std::string> flags;
        void (*check)(HikRig& h, HIKVISIONV3API& fresh);
    } rows[] = {
        {"plain.isapi", "DS-2CD2143G2-I", "1", {"SNAPSHOT_WITHOUT_RESO"},
         [](HikRig&, HIKVISIONV3API& fresh) {
             std::string path;
             int port = 0;
             int kind = 0;
             EXPECT_EQ(0, fresh.GetShotPathPort(path, port, kind, 0));
             EXPECT_EQ("/ISAPI/Streaming/channels/1/picture", path);  // without the resolution query
         }},
        {"panoramic.isapi", "DS-2CD6924G0-IHS", "2", {"FULL_STM_NUM", "MULTI_CHANNELS"},
         [](HikRig& h, HIKVISIONV3API& fresh) {
             STM_PROFILE p = hiktest::Profile(1, 1, 1);
             ASSERT_EQ(0, fresh.SetStmProfile(p));
             EXPECT_EQ(std::vector<std::string>{"/ISAPI/Streaming/channels/201"}, h.cam.Puts());  // not 1
             EXPECT_EQ(std::make_pair(std::string("/Streaming/channels/201"), 554), PathPort(fresh));
         }},
        {"fisheye.isapi", "DS-2CD63C5G0-IVS", "1", {"IFRAME_ATLEAST_TWO", "EDGE_MAIN_STREAM"},
         [](HikRig& h, HIKVISIONV3API& fresh) {
             STM_PROFILE p = hiktest::Profile(1, 1, 1, "2048x2048", "1");
             ASSERT_EQ(0, fresh.SetStmProfile(p));
             EXPECT_EQ("2000", h.cam.Value("/ISAPI/Streaming/channels/101", "StreamingChannel/Video/keyFrameInterval"));
             EXPECT_EQ("2", h.cam.Value("/ISAPI/Streaming/channels/101", "StreamingChannel/Video/GovLength"));
         }},
        {"ptzdome.isapi", "DS-2DE4425IW-DE", "1", {"INTELLIGENT_EVENT", "ONE_SHOT_AF"},
         [](HikRig& h, HIKVISIONV3API& fresh) {
             Sections apps = {{{"name", "LineCrossingDetection"}, {"idx", "4"}},
                              {{"name", "IntrusionDetection"}, {"idx", "3"}},
                              {{"name", "DefocusDetection"}, {"idx", "0"}}};
             h.rig.dev.ClearRequests();
             ASSERT_EQ(0, fresh.GetApplicationInfo(apps));
             EXPECT_EQ("yes", apps.front().at("installed"));
             EXPECT_EQ("no", (++apps.begin())->at("installed"));  // not on this channel's intelligent list
             EXPECT_EQ("no", apps.back().at("installed"));
             const auto t = h.Requests();
             EXPECT_NE(t.end(), std::find(t.begin(), t.end(), "GET /ISAPI/Intelligent/channels/1/capabilities"));
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        HikRig h(r.fixture);
        WriteCatalog(h.dir);
        CamProfile profile;
        profile.host = "127.0.0.1";
        profile.port = h.rig.conn.port;
        profile.user = "admin";
        profile.password = "pass";
        profile.channel = r.channel;
        profile.vendor = "HIKVISION";
        profile.model = r.model;
        ASSERT_EQ(0, CreateRemoteCamCapFile(profile, kCapOut));
        const std::string text = h.dir.ReadFile(kCapOut);
        DeviceCap cap("HIKVISION", r.model, "", kCapOut);
        EXPECT_EQ("hikvisionv3", cap.GetAPIName()) << text;
        for (const std::string& flag : r.flags) {
            EXPECT_TRUE(cap.IsApiSpecified(flag)) << flag << "\n" << text;
        }
        // The report wrote nothing; it asked for one-push focus, which a dome runs.
        for (const std::string& put : h.cam.Puts()) {
            EXPECT_EQ("/ISAPI/PTZCtrl/channels/1/onepushfoucs/start", put);
        }
        h.cam.Load("");
        HIKVISIONV3API fresh("127.0.0.1", h.rig.conn.port, "admin", "pass", r.channel, cap, false);
        r.check(h, fresh);
    }
}

TEST(HikReport, DetectionFallbacksShortStreamIdsAndApplications)
{
    {
        // Silent capability document: motion from the software document (whatever its text),
        // no tampering without an enabled element, no audio without a threshold.
        HikRig h;
        h.cam.SetDoc("/ISAPI/System/capabilities", "<DeviceCap><SysCap><IOCap><IOInputPortNums>0</IOInputPortNums>"
                                                   "</IOCap></SysCap></DeviceCap>");
        h.cam.SetDoc("/ISAPI/System/Software/channels/1",
                     "<SoftwareService><MotionDetect><enabled>false</enabled></MotionDetect></SoftwareService>");
        h.cam.SetDoc("/ISAPI/System/Video/inputs/channels/1/tamperDetection", "<TamperDetection><id>1</id></TamperDetection>");
        h.cam.SetDoc("/ISAPI/Smart/AudioDetection/Channels/1",
                     "<AudioDetection><soundIntensityMutation><mutationThreshold/></soundIntensityMutation></AudioDetection>");
        Sections sections;
        ASSERT_EQ(0, h.rig.api.GetCapability(sections));
        const Section& basic = Named(sections, "BasicSettings");
        EXPECT_EQ("h264,h265,mjpeg", basic.at("motion"));
        EXPECT_EQ("sensitivity", basic.at("motion_param"));
        for (const char* key : {"tampering_detect", "audio_detect", "alarm_input", "application"}) {
            EXPECT_EQ(0u, basic.count(key)) << key;
        }
        EXPECT_EQ("continuous,motion", basic.at("edge_storage_trig_mode"));  // no alarm without inputs
        EXPECT_EQ("motion", basic.at("default_edge_storage_trig_mode"));
    }
    {
        // A streaming channel id of fewer than three characters names no stream number.
        HikRig h("panoramic.isapi");
        for (const char* part : {"", "/capabilities", "/dynamicCap"}) {
            h.cam.SetDoc(std::string("/ISAPI/Streaming/channels/99") + part,
                         h.cam.Doc(std::string("/ISAPI/Streaming/channels/102") + part));
        }
        std::string list = h.cam.Doc("/ISAPI/Streaming/channels/");
        list.replace(list.find("</StreamingChannelList>"), 0, "<StreamingChannel><id>99</id></StreamingChannel>");
        h.cam.SetDoc("/ISAPI/Streaming/channels/", list);
        Sections sections;
        ASSERT_EQ(0, h.rig.api.GetCapability(sections));
        EXPECT_EQ("2", Named(sections, "BasicSettings").at("multi_streams"));
        EXPECT_EQ("640x480,640x360,320x240", Named(sections, "stream_99").at("resolutions_[h264,h265]"));
    }
    {
        HikRig h;
        Sections apps = {{{"name", "IntrusionDetection"}, {"idx", "3"}},
                         {{"name", "DefocusDetection"}, {"idx", "0"}},
                         {{"idx", "4"}}};
        ASSERT_EQ(0, h.rig.api.GetApplicationInfo(apps));
        EXPECT_EQ((std::vector<std::string>{"yes", "no", "no"}),
                  (std::vector<std::string>{apps.front().at("installed"), (++apps.begin())->at("installed"),
                                            apps.back().at("installed")}));
        h.cam.Refuse("GET", "/ISAPI/System/capabilities", 500);
        EXPECT_EQ(6, h.rig.api.GetApplicationInfo(apps));
    }
}

// On the real clock: the probe's budget is counted in the clock's time while its candidates
// run on their own threads.
TEST(HikReport, GeneralProbeAcceptsTheCamera)
{
    owtest::TempDir dir;
    owtest::FakeDevice dev;
    owtest::IsapiModel cam(dev, "isapi/plain.isapi");
    DeviceCap cap;
    const DriverArgs args = owtest::LoopbackProbeArgs(dev, cap);
    std::unique_ptr<DeviceAPI> api(RunGeneralProbe(args, BuiltinApiNameRegistry()));
    ASSERT_NE(nullptr, api);
    EXPECT_NE(nullptr, dynamic_cast<HIKVISIONV3API*>(api.get()));
    // A camera that answers the device information but has no stream list is refused.
    cam.Remove("/ISAPI/Streaming/channels/");
    std::unique_ptr<DeviceAPI> none(RunGeneralProbe(args, BuiltinApiNameRegistry()));
    EXPECT_EQ(nullptr, dynamic_cast<HIKVISIONV3API*>(none.get()));
}

}  // namespace
