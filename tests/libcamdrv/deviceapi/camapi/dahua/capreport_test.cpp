// The Dahua capability report on the camera model: the section of each fixture, the flags it
// finds, the guard that puts back what the report changed, failed and repeated reports, and the
// general probe.
#include <gtest/gtest.h>

#include "dahuacamrig.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "../../rig/probeargs.h"
#include "../../rig/namedsection.h"
#include "tempdir.h"

namespace {

using Section = std::map<std::string, std::string>;
using Sections = std::list<Section>;

Json::Value AllTables(const owtest::DahuaModel& cam)
{
    Json::Value all;
    for (const char* t : {"Encode", "VideoInFocus", "VideoInOptions", "VideoImageControl", "FishEye", "NTP"}) {
        all[t] = cam.Table(t);
    }
    return all;
}

const Section& Named(const Sections& sections, const std::string& name)
{
    return owtest::NamedSection(sections, name);
}

TEST(DahuaReport, HelperRules)
{
    const std::vector<std::pair<const char*, const char*>> versions{
        {"V2.800.1, beta", "2.800.1"},
        {"Build 1.2", "1.2"},
        {"2.800.0000000.16.R,build:2021-01-26", "2.800.0000000.16.R"},
        {"release 7 of x", "7 of x"},
        {"no digits here", "no digits here"},
        {"", ""}};
    for (const auto& v : versions) {
        EXPECT_EQ(v.second, DAHUAAPI::GetFirmwareNumber(v.first)) << v.first;
    }
    const std::vector<std::pair<const char*, bool>> firmware{
        {"2.800.1", true}, {"2.600.1", false}, {"3.0", true}, {"2", true}, {"2.80", false}, {"", true}, {"1", false}};
    for (const auto& f : firmware) {
        EXPECT_EQ(f.second, DAHUAAPI::IsFirmwareFrom2800(f.first)) << f.first;
    }
    const std::vector<std::pair<const char*, bool>> resos{{"2592x1944", true}, {"1920x1080", false},
                                                         {"2048x1536", false}, {"2560x720", true},
                                                         {"", false},          {"big", false}};
    for (const auto& r : resos) {
        EXPECT_EQ(r.second, DAHUAAPI::IsLargeReso(r.first)) << r.first;
    }
}

TEST(DahuaReport, AlarmInputsAndOutputs)
{
    struct Case {
        const char* name;
        Json::Value inSlots;
        Json::Value alarm;  // "SenseMethod" per entry; null for none
        Json::Value outSlots;
        int alarmOuts;
        Section keys;
        std::vector<std::string> flags;
    };
    const auto entries = [](std::initializer_list<const char*> methods) {
        Json::Value table(Json::arrayValue);
        for (const char* m : methods) {
            Json::Value e;
            e["Enable"] = false;
            if (*m != '\0') {
                e["SenseMethod"] = m;
            }
            table.append(e);
        }
        return table;
    };
    const auto slots = [](int n) {
        Json::Value v;
        v["result"] = n;
        return v;
    };
    const Case cases[] = {
        // Entry i's pass counts entry i + 1's sense method.
        {"slots, all sensed", slots(2), entries({"Door", "Door"}), slots(4), 0,
         {{"alarm_input", "1"}, {"io_configurable", "per_di_detect,di_set_normal"}, {"digital_output", "4"}},
         {"DO_VAL_V2"}},
        {"entries only", Json::Value(500), entries({"", "", ""}), slots(1), 0,
         {{"alarm_input", "3"}, {"io_configurable", "per_di_detect,di_set_normal"}, {"digital_output", "1"}}, {}},
        {"outputs from the table", slots(0), entries({}), slots(0), 2, {{"digital_output", "2"}}, {"DO_VAL_V2"}},
        {"nothing", Json::Value(500), entries({}), Json::Value(500), 0, {}, {}},
    };
    for (const Case& c : cases) {
        CamRigOf<ReportDriver> t("dahua/fisheye.json");
        t.SetCgi("alarm.cgi?action=getInSlots", c.inSlots);
        t.SetCgi("alarm.cgi?action=getOutSlots", c.outSlots);
        t.cam.SetTable("Alarm", c.alarm);
        Json::Value outs(Json::arrayValue);
        for (int i = 0; i < c.alarmOuts; ++i) {
            outs.append(Json::Value())["Mode"] = 0;
        }
        t.cam.SetTable("AlarmOut", outs);
        t.rig.api.GetIOCap();
        EXPECT_EQ(c.keys, t.rig.api.m_CapSections["BasicSettings"]) << c.name;
        EXPECT_EQ(c.flags, t.rig.api.m_ApiSpecific) << c.name;
    }
}

TEST(DahuaReport, AFisheyeCameraWithoutPtz)
{
    CamRig t("dahua/fisheye.json");
    const Json::Value before = AllTables(t.cam);
    Sections sections = {{{"__sub_section_name", "caller's"}, {"empty", ""}}};
    ASSERT_EQ(0, t.rig.api.GetCapability(sections));
    ASSERT_EQ(4u, sections.size());
    EXPECT_EQ(0u, sections.front().count("empty"));
    const Section expected{{"__sub_section_name", "BasicSettings"},
                           {"api", "dahua"},
                           {"default_username", "admin"},
                           {"default_password", "qetul"},
                           {"rtsp_protocol", "auto,udp,tcp,http"},
                           {"key_frame_interval_range", "frame,1-150"},
                           {"force_restart_time", "80"},
                           {"activate_time", "5"},
                           {"multi_streams", "2"},
                           {"https_connection", "yes"},
                           {"model", "IPC-EBW81242"},
                           {"vendor", "Dahua"},
                           {"firmware_version", "2.800.0000000.16.R"},
                           {"alarm_input", "1"},
                           {"io_configurable", "per_di_detect,di_set_normal"},
                           {"digital_output", "2"},
                           {"motion_param", "sensitivity,threshold"},
                           {"tampering_detect_param", "duration"},
                           {"tampering_detect_duration_range", "1-300"},
                           {"audio_detect_param", "level"},
                           {"audio_detect_level_range", "1-100"},
                           {"ntp_server", "Ostwatch Suite,pool.ntp.org,time.nist.gov,disable"},
                           {"force_sync_time", "yes"},
                           {"url_unencoded_chars", ":"},
                           {"osd_timestamp", "yes"},
                           {"osd_format", "datetime,text"},
                           {"video_mirror", "yes"},
                           {"video_flip", "yes"},
                           {"exposure_mode", "auto,day,night"},
                           {"exposure_control", "50,60,outdoor"},
                           {"camera_parameters", "yes"},
                           {"audio_output_format", "PCMU/8000/8/1"},
                           {"audio_format", "same_as_cam"},
                           {"h264", "rtsp"},
                           {"h265", "rtsp"},
                           {"motion", "h265,h264"},
                           {"audio_detect", "h265,h264"},
                           {"tampering_detect", "h265,h264"},
                           {"api_specific", "FPS_RULE,GOP_TWICE_FPS,DO_VAL_V2,ROTATE_0,GENERIC_FPS_ERROR"}};
    EXPECT_EQ(expected, Named(sections, "BasicSettings"));
    // Firmware 2.800 asked the ONVIF driver (which found no ONVIF service here) and left it the
    // audio-output flags.
    EXPECT_TRUE(t.rig.api.Cap().IsApiSpecified("GET_AO_CAP"));
    EXPECT_TRUE(t.rig.api.Cap().IsApiSpecified("SKIP_CHECK_AO_CODEC"));
    EXPECT_EQ(before, AllTables(t.cam));
    // The frame-rate probing's pauses, then the wait after the guard put the streams back.
    ASSERT_FALSE(t.rig.clock.Sleeps().empty());
    EXPECT_EQ(5000000, t.rig.clock.Sleeps().back());

    // The report reloads as the device's capability.
    const DeviceCap cap(Named(sections, "BasicSettings"));
    EXPECT_TRUE(cap.IsApiSpecified("DO_VAL_V2"));
    EXPECT_TRUE(cap.IsApiSpecified("GENERIC_FPS_ERROR"));
    EXPECT_EQ(5, cap.GetActivateTime());

    // A second report on the same driver starts from nothing.
    Sections again;
    ASSERT_EQ(0, t.rig.api.GetCapability(again));
    sections.pop_front();
    EXPECT_EQ(sections, again);
}

TEST(DahuaReport, AnAmcrestPtzCameraWithOlderFirmware)
{
    CamRig t("dahua/amcrest.json");
    Sections sections;
    ASSERT_EQ(0, t.rig.api.GetCapability(sections));
    ASSERT_EQ(3u, sections.size());
    const Section& basic = Named(sections, "BasicSettings");
    const Section some{{"model", "IP2M-841B"},        {"vendor", "Amcrest"},
                       {"firmware_version", "2.420.AC00.15.R"}, {"alarm_input", "1"},
                       {"pan", "continuous"},         {"preset", "255"},
                       {"auto_focus", "yes"},         {"exposure_control", "60,outdoor"},
                       {"api_specific", "GOP_TWICE_FPS,AUTO_PAN_BY_PTZ,FOCUS_V2,GENERIC_FPS_ERROR"}};
    for (const auto& kv : some) {
        EXPECT_EQ(kv.second, basic.count(kv.first) ? basic.at(kv.first) : "(absent)") << kv.first;
    }
    for (const char* key : {"digital_output", "audio_output_format", "iris"}) {
        EXPECT_EQ(0u, basic.count(key)) << key;
    }
    // Older firmware: no ONVIF question.
    for (const std::string& target : t.rig.Targets()) {
        EXPECT_EQ(std::string::npos, target.find("onvif")) << target;
    }
    EXPECT_FALSE(t.rig.api.Cap().IsApiSpecified("GET_AO_CAP"));
}

TEST(DahuaReport, TheFocusModesTheReportSetAreWrittenBackThenTheCameraIsGivenTime)
{
    CamRig t("dahua/fisheye.json");
    t.SetCgi("devVideoInput.cgi?action=getFocusStatus", [] {
        Json::Value v;
        v["status.Focus"] = 0.5;
        return v;
    }());
    const Json::Value before = AllTables(t.cam);
    Sections sections;
    ASSERT_EQ(0, t.rig.api.GetCapability(sections));
    EXPECT_EQ("yes", Named(sections, "BasicSettings").at("auto_focus"));
    // The report wrote the modes once (after probing the streams); the guard wrote them back
    // once, with the stream settings the probing changed.
    const auto writes = t.cam.CgiWrites();
    ASSERT_EQ(6u, writes.size());
    EXPECT_EQ("2", writes[4].at("VideoInFocus[0][1].Mode"));
    const std::map<std::string, std::string>& undo = writes.back();
    for (const char* key : {"VideoInFocus[0][0].Mode", "VideoInFocus[0][1].Mode", "VideoInFocus[0][2].Mode"}) {
        EXPECT_EQ("0", undo.at(key)) << key;
    }
    EXPECT_EQ("20", undo.at("Encode[0].MainFormat[0].Video.FPS"));
    EXPECT_EQ("H.265", undo.at("Encode[0].MainFormat[0].Video.Compression"));
    EXPECT_EQ(before, AllTables(t.cam));
    // Four stream steps of 2 s, then the activate time after the guard's write.
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000, 2000000, 2000000, 5000000}), t.rig.clock.Sleeps());
}

TEST(DahuaReport, AFailedConnectionTestLeavesTheListAlone)
{
    CamRig t("dahua/fisheye.json");
    t.cam.SetStatus("Network", 401);
    Sections sections = {{{"__sub_section_name", "caller's"}}};
    EXPECT_NE(0, t.rig.api.GetCapability(sections));
    EXPECT_EQ((Sections{{{"__sub_section_name", "caller's"}}}), sections);
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/configManager.cgi?action=getConfig&name=Network"},
              t.rig.Targets());
}

TEST(DahuaReport, ASlowConnectionTestReportsTheCurlTransport)
{
    owtest::DriverRig<DahuaUnderTest> rig;
    // The connection test's route goes before the model's.
    bool first = true;
    std::string network;
    rig.dev.On("GET", "/cgi-bin/configManager.cgi")
        .WithQuery("name", "Network")
        .Handle([&rig, &first, &network](const owtest::FakeRequest&) {
            if (first) {
                rig.clock.Advance(int64_t(20) * 1000000);
                first = false;
            }
            return owtest::FakeReply::Ok(network, "text/plain");
        });
    owtest::DahuaModel cam(rig.dev, "dahua/amcrest.json");
    cam.ServeDeviceCgi();
    cam.ServeEncodeCaps();
    network = cam.CgiText("Network");
    Sections sections;
    ASSERT_EQ(0, rig.api.GetCapability(sections));
    EXPECT_EQ("GOP_TWICE_FPS,AUTO_PAN_BY_PTZ,FOCUS_V2,GET_BY_CURL,GENERIC_FPS_ERROR", Named(sections, "BasicSettings").at("api_specific"));
    EXPECT_EQ("IP2M-841B", Named(sections, "BasicSettings").at("model"));  // the later requests went over curl
    rig.dev.Stop();
}

TEST(DahuaReport, TheEncodeCapabilityFormIsAskedBeforeTheStreamSections)
{
    // A camera that answers its capabilities without the channel index.
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/amcrest.json");
    cam.ServeDeviceCgi();
    cam.ServeEncodeCaps(owtest::DahuaModel::CapsChannel::Taken, false);
    Sections sections;
    ASSERT_EQ(0, rig.api.GetCapability(sections));
    EXPECT_EQ("1280x720,1920x1080", Named(sections, "stream_1").at("resolutions_[h264]"));
    EXPECT_EQ(1u, Named(sections, "stream_2").count("resolutions_[h264]"));
    // Without stream sections there is no report.
    cam.SetTable("EncodeCaps", Json::Value(Json::arrayValue));
    Sections none{{{"__sub_section_name", "caller's"}}};
    EXPECT_EQ(6, rig.api.GetCapability(none));
    EXPECT_EQ(1u, none.size());
    rig.dev.Stop();
}

TEST(DahuaReport, TheGeneralProbeTakesDahuaForTheCamera)
{
    owtest::TempDir dir;
    owtest::FakeDevice dev;
    owtest::DahuaModel cam(dev, "dahua/amcrest.json");
    cam.ServeDeviceCgi();
    cam.ServeEncodeCaps();
    DeviceCap cap;
    const DriverArgs args = owtest::LoopbackProbeArgs(dev, cap);
    std::unique_ptr<DeviceAPI> api(RunGeneralProbe(args, BuiltinApiNameRegistry()));
    ASSERT_NE(nullptr, api);
    EXPECT_NE(nullptr, dynamic_cast<DAHUAAPI*>(api.get()));
    api.reset();
    dev.Stop();
}

}  // namespace
