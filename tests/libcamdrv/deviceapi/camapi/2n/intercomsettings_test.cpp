// The 2N configuration cycle through its setters: one read; only when a value differs one PUT
// of the whole document with only the changed keys changed, then the wait; the same call again
// reads once and writes nothing.
#include <functional>
#include <sys/stat.h>

#include "intercomrig.h"
#include "fixturefile.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

using namespace zntest;

using owtest::FakeReply;
using Values = std::map<std::string, std::string>;

// Every leaf of the fixture document.
const char* const kZnLeaves[] = {
    "DeviceDatabase/System/Name",
    "DeviceDatabase/RtspServer/Enabled",
    "DeviceDatabase/RtspServer/Port",
    "DeviceDatabase/RtspServer/Video/Enabled",
    "DeviceDatabase/RtspServer/Video/Codec",
    "DeviceDatabase/RtspServer/Video/h264/Framerate",
    "DeviceDatabase/RtspServer/Video/h264/Resolution",
    "DeviceDatabase/RtspServer/Video/h264/Bitrate",
    "DeviceDatabase/RtspServer/Video/mjpeg/Framerate",
    "DeviceDatabase/RtspServer/Video/mjpeg/Resolution",
    "DeviceDatabase/RtspServer/Video/mjpeg/JpegQuality",
    "DeviceDatabase/RtspServer/Audio/Enabled",
    "DeviceDatabase/Audio/MasterVolume",
    "DeviceDatabase/Audio/NoiseDetection/Enabled",
    "DeviceDatabase/Audio/NoiseDetection/Threshold",
    "DeviceDatabase/Camera/CameraMode",
    "DeviceDatabase/Camera/MotionDetection/Enabled",
    "DeviceDatabase/Camera/MotionDetection/UpperThreshold",
    "DeviceDatabase/Camera/MotionDetection/LowerThreshold",
    "DeviceDatabase/Camera/MotionDetection/Region/X",
    "DeviceDatabase/Camera/MotionDetection/Region/Y",
    "DeviceDatabase/Camera/MotionDetection/Region/Width",
    "DeviceDatabase/Camera/MotionDetection/Region/Height",
    "DeviceDatabase/NtpClient/Enabled",
    "DeviceDatabase/NtpClient/ServerAddress",
};

Values ZnLeafValues(const owtest::Intercom2NModel& intercom)
{
    Values out;
    for (const char* key : kZnLeaves) {
        out[key] = intercom.Value(key);
    }
    return out;
}

// The leaves after a change: those of `before` with `changes` applied.
Values ZnChanged(Values before, const Values& changes)
{
    for (const auto& kv : changes) {
        before["DeviceDatabase/" + kv.first] = kv.second;
    }
    return before;
}

struct ZnSetterRow {
    const char* name;
    std::function<int(ZNAPI&)> call;
    Values changes;  // keys below "DeviceDatabase/"
    std::vector<int64_t> waits;
};

TEST(ZnSettings, EachSetterWritesOnlyItsChangedKeysOnce)
{
    DevParamProfile ntp;
    ntp.ParamMask = CAM_PARAM_NTP_SERVER | CAM_PARAM_EXPOSURE_CONTROL;
    ntp.NtpServer = "ntp.example.org";
    ntp.ExposureControl = 4;
    DevParamProfile off;
    off.ParamMask = CAM_PARAM_NTP_SERVER;
    off.NtpServer = "disable";
    DevParamProfile hold;
    hold.ParamMask = CAM_PARAM_EXPOSURE_CONTROL;
    hold.ExposureControl = 3;  // no camera mode for it: left alone
    const std::vector<ZnSetterRow> rows = {
        {"motion on, region kept", [](ZNAPI& a) { return a.SetMotion(0); }, {}, {}},
        {"noise detection", [](ZNAPI& a) { return a.SetAudioDet(); }, {{"Audio/NoiseDetection/Enabled", "1"}}, {15}},
        {"motion threshold", [](ZNAPI& a) { return a.SetMDParam({{3, "35"}, {1, "9"}}); },
         {{"Camera/MotionDetection/UpperThreshold", "35"}, {"Camera/MotionDetection/LowerThreshold", "35"}}, {15}},
        {"motion threshold not a number", [](ZNAPI& a) { return a.SetMDParam({{3, "abc"}}); },
         {{"Camera/MotionDetection/UpperThreshold", "0"}, {"Camera/MotionDetection/LowerThreshold", "0"}}, {15}},
        {"RTSP audio", [](ZNAPI& a) { return a.SetAudio(3); }, {{"RtspServer/Audio/Enabled", "1"}}, {15}},
        {"volume, no wait", [](ZNAPI& a) { return a.SetAudioOutputGain("9"); }, {{"Audio/MasterVolume", "9"}}, {}},
        {"volume as given", [](ZNAPI& a) { return a.SetAudioOutputGain("loud"); }, {{"Audio/MasterVolume", "loud"}}, {}},
        {"noise level 60", [](ZNAPI& a) { return a.SetADParam({{5, "60"}}); }, {{"Audio/NoiseDetection/Threshold", "20"}},
         {15}},
        {"noise level 10", [](ZNAPI& a) { return a.SetADParam({{5, "10"}}); }, {{"Audio/NoiseDetection/Threshold", "-30"}},
         {15}},
        {"noise level 50 is the device's", [](ZNAPI& a) { return a.SetADParam({{5, "50"}}); }, {}, {}},
        {"NTP server and outdoor mode", [ntp](ZNAPI& a) mutable { return a.SetCamParam(ntp); },
         {{"NtpClient/Enabled", "1"}, {"NtpClient/ServerAddress", "ntp.example.org"}, {"Camera/CameraMode", "3"}},
         {15}},
        {"NTP off keeps the server", [off](ZNAPI& a) mutable { return a.SetCamParam(off); }, {}, {}},
        {"exposure code without a mode", [hold](ZNAPI& a) mutable { return a.SetCamParam(hold); }, {}, {}},
    };
    for (const ZnSetterRow& r : rows) {
        SCOPED_TRACE(r.name);
        IntercomRig rig("a,b");
        const Values before = ZnLeafValues(rig.intercom);
        EXPECT_EQ(0, r.call(*rig.api));
        const Lines expected = r.changes.empty() ? Lines{"GET /api/config"} : Lines{"GET /api/config", "PUT /api/config"};
        EXPECT_EQ(expected, rig.Api());
        EXPECT_EQ(ZnChanged(before, r.changes), ZnLeafValues(rig.intercom));
        EXPECT_EQ(r.waits, rig.SleepSecs());
        // No element is added or dropped.
        EXPECT_EQ(0, rig.intercom.Count("DeviceDatabase/RtspServer/Video/mpeg4"));
        EXPECT_EQ(1, rig.intercom.Count("DeviceDatabase/RtspServer/Video/h264"));
        // The same again: one read, nothing written, no wait.
        rig.Clear();
        EXPECT_EQ(0, r.call(*rig.api));
        EXPECT_EQ(Lines{"GET /api/config"}, rig.Api());
        EXPECT_EQ(r.waits, rig.SleepSecs());
        EXPECT_EQ(r.changes.empty() ? 0u : 1u, rig.intercom.Puts().size());
    }
}

// A motion region of no width or height becomes the whole picture, in one PUT with the switch.
TEST(ZnSettings, MotionRegionResetToThePicture)
{
    for (const char* key : {"Width", "Height"}) {
        IntercomRig rig("a,b");
        rig.intercom.SetValue(std::string("DeviceDatabase/Camera/MotionDetection/Region/") + key, "0");
        rig.intercom.SetValue("DeviceDatabase/Camera/MotionDetection/Enabled", "0");
        EXPECT_EQ(0, rig.api->SetMotion(0));
        EXPECT_EQ((Lines{"GET /api/config", "PUT /api/config"}), rig.Api());
        const std::string m = "DeviceDatabase/Camera/MotionDetection/";
        EXPECT_EQ("1", rig.intercom.Value(m + "Enabled"));
        EXPECT_EQ("0", rig.intercom.Value(m + "Region/X"));
        EXPECT_EQ("0", rig.intercom.Value(m + "Region/Y"));
        EXPECT_EQ("1000", rig.intercom.Value(m + "Region/Width"));
        EXPECT_EQ("1000", rig.intercom.Value(m + "Region/Height"));
        EXPECT_EQ(std::vector<int64_t>{15}, rig.SleepSecs());
    }
}

// Keys the document lacks are created where the setter gives them a value; a key whose first
// name is not in the document cannot be, and nothing is written.
TEST(ZnSettings, MissingKeysCreatedOnlyWithAValue)
{
    IntercomRig rig("a,b");
    rig.intercom.SetConfig("<DeviceDatabase><Audio><MasterVolume>6</MasterVolume></Audio><RtspServer><Video>"
                           "<Enabled>1</Enabled></Video></RtspServer></DeviceDatabase>");
    EXPECT_EQ(0, rig.api->SetAudio(0));
    EXPECT_EQ("<DeviceDatabase><Audio><MasterVolume>6</MasterVolume></Audio><RtspServer><Video><Enabled>1</Enabled>"
              "</Video><Audio><Enabled>1</Enabled></Audio></RtspServer></DeviceDatabase>",
              rig.intercom.Puts().back());
    EXPECT_EQ(0, rig.api->SetAudioOutputGain("6"));
    EXPECT_EQ(1u, rig.intercom.Puts().size());

    IntercomRig other("a,b");
    other.intercom.SetConfig("<Config><Audio><MasterVolume>6</MasterVolume></Audio></Config>");
    owtest::LogCapture log;
    EXPECT_EQ(1, other.api->SetAudioDet());
    EXPECT_EQ(Lines{"GET /api/config"}, other.Api());
    EXPECT_TRUE(other.SleepSecs().empty());
    EXPECT_TRUE(log.Contains("Add node failed"));
}

TEST(ZnSettings, FailedReadAndWrite)
{
    IntercomRig wrong("a,b", "guess");
    EXPECT_EQ(5, wrong.api->SetAudioDet());
    EXPECT_EQ(5, wrong.api->SetAudioOutputGain("1"));
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_EXPOSURE_CONTROL;
    p.ExposureControl = 1;
    EXPECT_EQ(5, wrong.api->SetCamParam(p));
    EXPECT_TRUE(wrong.intercom.Puts().empty());

    // A write the intercom refuses, a document that is no XML, an intercom that is gone.
    owtest::FakeClock clock;
    owtest::FakeDevice dev;
    dev.On("GET", "/api/config").Replies({FakeReply::Ok(owtest::ReadFixture("2n/config.xml")), FakeReply::Ok("not xml")});
    dev.On("PUT", "/api/config").Reply(FakeReply::Status(500));
    ZNAPI api("127.0.0.1", dev.Port(), "admin", "secret", "a,b", IntercomCap());
    EXPECT_EQ(6, api.SetAudioDet());  // the refused PUT
    EXPECT_EQ(2u, dev.RequestCount());
    EXPECT_EQ("PUT", dev.LastRequest().method);
    EXPECT_EQ(6, api.SetAudioDet());  // the document that is no XML: no PUT
    EXPECT_EQ(3u, dev.RequestCount());
    EXPECT_EQ("GET", dev.LastRequest().method);
    EXPECT_TRUE(clock.Sleeps().empty());
    dev.Stop();
    EXPECT_EQ(4, api.SetMotion(0));
    IntercomRig rig("a,b");
    // Map without the parameter: nothing to write, no request.
    rig.Clear();
    EXPECT_EQ(3, rig.api->SetMDParam({{1, "35"}}));
    EXPECT_EQ(3, rig.api->SetADParam({{3, "35"}}));
    EXPECT_TRUE(rig.Api().empty());
}

// The NAS as NTP server: its address from the route towards the intercom; without one the
// intercom keeps its time settings and the call fails before any request.
TEST(ZnSettings, NasAsNtpServer)
{
    owtest::TempDir root;
    const auto route = [&root](const std::string& src) {
        root.WriteFile("/bin/ip", "#!/bin/sh\necho '127.0.0.1 dev lo src " + src + " uid 0'\n");
        chmod(root.Under("/bin/ip").c_str(), 0755);
    };
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_NTP_SERVER;
    p.NtpServer = "Ostwatch Suite";
    route("10.0.0.7");
    IntercomRig rig("a,b");
    EXPECT_EQ(0, rig.api->SetCamParam(p));
    EXPECT_EQ("1", rig.intercom.Value("DeviceDatabase/NtpClient/Enabled"));
    EXPECT_EQ("10.0.0.7", rig.intercom.Value("DeviceDatabase/NtpClient/ServerAddress"));

    route("0.0.0.0");
    IntercomRig none("a,b");
    owtest::LogCapture log;
    EXPECT_EQ(1, none.api->SetCamParam(p));
    EXPECT_TRUE(none.Api().empty());
    EXPECT_EQ("0", none.intercom.Value("DeviceDatabase/NtpClient/Enabled"));
    EXPECT_EQ("pool.ntp.org", none.intercom.Value("DeviceDatabase/NtpClient/ServerAddress"));
    // Neither bit: one read, nothing else.
    p.ParamMask = CAM_PARAM_MIRROR;
    EXPECT_EQ(0, none.api->SetCamParam(p));
    EXPECT_EQ(Lines{"GET /api/config"}, none.Api());
}

}  // namespace
