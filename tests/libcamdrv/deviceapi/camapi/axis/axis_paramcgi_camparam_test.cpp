// The AXIS parameter-CGI drivers' camera parameters: every setting read and compared, the
// differing keys written in one update at the end (the DC iris alone before a held exposure).
#include "axispcrig.h"
#include "netns.h"

namespace {

using axistest::V3Rig;
using axistest::V3SRig;
using axistest::V5SRig;

const char* const kCpList = "GET /axis-cgi/admin/param.cgi?action=list&group=";
const char* const kCpUpdate = "GET /axis-cgi/admin/param.cgi?action=update&";

TEST(AxisParamCgiCamParam, EverySettingOfTheGeneration3CameraInOneUpdate)
{
    V3Rig a("gen3camera.params", {{"video_rotation", "0,90,180,270"}});
    DevParamProfile p;
    p.ParamMask = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40;
    p.NtpServer = "ntp.example.net";
    p.Mirror = true;
    p.Rotation = 2;
    p.OsdEnabled = true;
    p.OsdItems = 0x5;
    p.OsdPosition = 1;
    p.ExposureControl = 3;
    p.ExposureMode = 1;
    ASSERT_EQ(0, a.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{
                  std::string(kCpList) + "Time",
                  std::string(kCpList) + "root.Image.I0.Appearance.MirrorEnabled",
                  std::string(kCpList) + "root.Image.I0.Appearance.Rotation",
                  std::string(kCpList) + "Image.I0",
                  std::string(kCpList) + "root.ImageSource.I0.Sensor.Exposure",
                  std::string(kCpList) + "root.ImageSource.I0.DCIris.Enabled",
                  std::string(kCpUpdate) + "root.ImageSource.I0.DCIris.Enabled=no",
                  std::string(kCpList) + "root.ImageSource.I0.DayNight.IrCutFilter",
                  std::string(kCpList) + "root.PTZ.Various.V1.IrCutFilter",
                  std::string(kCpUpdate) + "root.Image.I0.Appearance.MirrorEnabled=yes"
                  "&root.Image.I0.Appearance.Rotation=180&root.Image.I0.Text.DateEnabled=yes"
                  "&root.Image.I0.Text.Position=bottom&root.Image.I0.Text.TextEnabled=yes"
                  "&root.ImageSource.I0.DayNight.IrCutFilter=on&root.ImageSource.I0.Sensor.Exposure=hold"
                  "&root.PTZ.Various.V1.IrCutFilter=on&root.Time.NTP.Server=ntp.example.net"
                  "&root.Time.ObtainFromDHCP=no",
              }),
              a.rig.Targets());
    EXPECT_EQ(2, p.Rotation);
    EXPECT_TRUE(a.cam.Refused().empty());
    // Everything as wanted now: reads only.
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetCamParam(p));
    EXPECT_TRUE(a.Writes().empty());
    EXPECT_EQ(7u, a.rig.Targets().size());  // no DC iris read: the exposure matches
    // Overlay off: the three items to "no", the position stays.
    a.rig.dev.ClearRequests();
    p.ParamMask = 0x40;
    p.OsdEnabled = false;
    p.OsdPosition = 0;
    EXPECT_EQ(0, a.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{std::string(kCpUpdate) + "root.Image.I0.Text.DateEnabled=no"
                                                                 "&root.Image.I0.Text.TextEnabled=no"}),
              a.Writes());
    EXPECT_EQ("bottom", a.cam.Param("root.Image.I0.Text.Position"));
}

TEST(AxisParamCgiCamParam, RotationIsReadBackWithoutItsBit)
{
    // No bit and no rotation angles: nothing at all.
    V3Rig none("gen3camera.params");
    DevParamProfile p;
    EXPECT_EQ(0, none.rig.api.SetCamParam(p));
    EXPECT_TRUE(none.rig.Targets().empty());

    struct Row {
        const char* device;  // "" for a camera without the key
        int rotation;
        int result;
        int after;
    } rows[] = {{"90", 0, 0, 1}, {"270", 3, 0, 3}, {"45", 2, 0, 0}, {"", 2, 0, 2}};
    for (const Row& r : rows) {
        V3SRig a("gen3server.params", {{"video_rotation", "0,180"}}, "2");
        if (*r.device) {
            a.cam.Set("root.Image.I1.Appearance.Rotation", r.device);
        }
        p.Rotation = r.rotation;
        EXPECT_EQ(r.result, a.rig.api.SetCamParam(p)) << r.device;
        EXPECT_EQ(r.after, p.Rotation) << r.device;
        EXPECT_EQ((std::vector<std::string>{std::string(kCpList) + "root.Image.I1.Appearance.Rotation"}),
                  a.rig.Targets());
    }
    // With the bit a missing key ends the call.
    V3SRig a("gen3server.params", {{"video_rotation", "0,180"}});
    p.ParamMask = 0x08;
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, a.rig.api.SetCamParam(p));
}

TEST(AxisParamCgiCamParam, TimeSourceAndFailuresThatEndTheCall)
{
    // "disable" on a camera already at None: nothing pended.
    V3SRig a("gen3server.params");
    DevParamProfile p;
    p.ParamMask = 0x01;
    p.NtpServer = "disable";
    EXPECT_EQ(0, a.rig.api.SetCamParam(p));
    EXPECT_TRUE(a.Writes().empty());
    // An empty server: NTP on, no server written.
    p.NtpServer = "";
    EXPECT_EQ(0, a.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{std::string(kCpUpdate) + "root.Time.SyncSource=NTP"}), a.Writes());
    // A failing mirror read after pended time changes: its code, nothing sent.
    a.rig.dev.ClearRequests();
    p.NtpServer = "disable";
    p.ParamMask = 0x01 | 0x02;
    a.cam.Remove("root.Image.I0.Appearance.MirrorEnabled");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, a.rig.api.SetCamParam(p));
    EXPECT_TRUE(a.Writes().empty());
    EXPECT_EQ("NTP", a.cam.Param("root.Time.SyncSource"));
    // Exposure on a server without sensor keys: the read ends the call.
    p.ParamMask = 0x10;
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, a.rig.api.SetCamParam(p));
}

TEST(AxisParamCgiCamParam, VideoServersAddressTheirSourceWithTheirWords)
{
    struct Row {
        const char* channel;
        const char* source;
        const char* ptz;
    } rows[] = {{"3", "2", "3"}, {"1", "0", "1"}};
    for (const Row& r : rows) {
        V5SRig a("gen5server.params", {}, r.channel);
        a.cam.Remove(std::string("root.PTZ.Various.V") + r.ptz + ".IrCutFilter");  // the camera lacks it
        DevParamProfile p;
        p.ParamMask = 0x20 | 0x10;
        p.ExposureMode = 2;
        p.ExposureControl = 1;
        EXPECT_EQ(0, a.rig.api.SetCamParam(p));
        const std::string s = std::string("root.ImageSource.I") + r.source;
        EXPECT_EQ((std::vector<std::string>{kCpList + s + ".Sensor.Exposure", kCpList + s + ".DayNight.IrCutFilter",
                                            std::string(kCpList) + "root.PTZ.Various.V" + r.ptz + ".IrCutFilter",
                                            kCpUpdate + s + ".DayNight.IrCutFilter=no&" + s +
                                                ".Sensor.Exposure=flickerfree50"}),
                  a.rig.Targets());
    }
}

// A driver whose NAS address for the camera cannot be found (the camera host is no address).
class PcNoNasCamera : public owtest::RiggedDriver<AXISAPI_V3> {
public:
    using owtest::RiggedDriver<AXISAPI_V3>::RiggedDriver;
    std::string GetHost() override { return "no such host!"; }
};

TEST(AxisParamCgiCamParam, WithoutTheNasAddressTheTimeStaysAsItWas)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        owtest::DriverRig<AXISAPI_V3> rig([](const owtest::RigConn& c) -> std::unique_ptr<owtest::RiggedDriver<AXISAPI_V3>> {
            return std::make_unique<PcNoNasCamera>(c.host, c.port, c.user, c.password, "1", DeviceCap());
        });
        owtest::VapixModel cam(rig.dev);
        cam.Load(rig.Fixture("axis/gen3camera.params"));
        DevParamProfile p;
        p.ParamMask = 0x01;
        p.NtpServer = "Ostwatch Suite";
        const int set = rig.api.SetCamParam(p);
        return std::to_string(set) + " " + std::to_string(rig.dev.Requests().size()) + " " +
               cam.Param("root.Time.ObtainFromDHCP");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 yes", run.output);
}

}  // namespace
