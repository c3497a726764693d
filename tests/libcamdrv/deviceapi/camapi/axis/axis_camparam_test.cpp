// The AXIS generation-5 driver's camera parameters, time, analytics configuration and SRTP on
// the VAPIX model.
#include "axisrig.h"
#include "netns.h"
#include "tempdir.h"

namespace {

using axistest::AxisRig;

// A driver whose NAS address for the camera cannot be found (the camera host is no address).
class NoNasAddress : public axistest::Rig::Api {
public:
    using axistest::Rig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

struct NoNasRig {
    NoNasRig()
        : rig([](const owtest::RigConn& c) -> std::unique_ptr<axistest::Rig::Api> {
              DeviceCap cap;
              return std::make_unique<NoNasAddress>(c.host, c.port, c.user, c.password, "1", cap, false);
          }),
          cam(rig.dev)
    {
        cam.Load(axistest::Rig::Fixture("axis/operations.params"));
    }
    axistest::Rig rig;
    owtest::VapixModel cam;
};

TEST(AxisCamParam, FlickerFormsByQuirk)
{
    struct Row {
        const char* quirks;
        const char* exposure;
        const char* frequency;
    } rows[] = {
        {"", "flickerfree50", "60Hz"},
        {"FLICKER_REDUCED,CAPTURE_FREQUENCY", "flickerreduced50", "50Hz"},
        {"API_SPEC_FLICKER_REDUCED", "flickerreduced50", "60Hz"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.quirks);
        AxisRig a("operations.params", {{"api_specific", r.quirks}});
        DevParamProfile p;
        p.ParamMask = 0x10;
        p.ExposureControl = 1;
        ASSERT_EQ(0, a.rig.api.SetCamParam(p));
        EXPECT_EQ(r.exposure, a.cam.Param("root.ImageSource.I0.Sensor.Exposure"));
        EXPECT_EQ(r.frequency, a.cam.Param("root.ImageSource.I0.CaptureFrequency"));
        EXPECT_EQ(1u, a.cam.Updates().size());
        EXPECT_EQ(std::vector<int64_t>{5000000}, a.rig.clock.Sleeps());
    }
}

TEST(AxisCamParam, OneUpdateOfWhatDiffersAndTheRotationReadBack)
{
    AxisRig a("operations.params", {{"video_rotation", "0,180"}});
    a.cam.Set("root.Image.I0.Appearance.Rotation", "180");
    DevParamProfile p;
    p.ParamMask = 0x01 | 0x02 | 0x40;
    p.NtpServer = "ntp.example.net";
    p.Mirror = true;
    p.OsdEnabled = true;
    p.OsdItems = 0x3;
    p.OsdPosition = 1;
    ASSERT_EQ(0, a.rig.api.SetCamParam(p));
    ASSERT_EQ(1u, a.cam.Updates().size());
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"root.Image.I0.Appearance.MirrorEnabled", "yes"},
                                                                {"root.Image.I0.Text.ClockEnabled", "yes"},
                                                                {"root.Image.I0.Text.DateEnabled", "yes"},
                                                                {"root.Image.I0.Text.Position", "bottom"},
                                                                {"root.Time.ObtainFromDHCP", "no"},
                                                                {"root.Time.SyncSource", "NTP"}}),
              a.cam.Updates()[0]);
    EXPECT_EQ(2, p.Rotation);
}

TEST(AxisCamParam, WithoutTheNasAddressTheTimeStaysAsItWas)
{
    // In a network of loopback alone, a camera host that is no address has no NAS address.
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        NoNasRig n;
        DevParamProfile p;
        p.ParamMask = 0x01;
        p.NtpServer = "Ostwatch Suite";
        const int set = n.rig.api.SetCamParam(p);
        std::string when;
        const int sync = n.rig.api.ForceSyncTime(when);
        return std::to_string(set) + " " + std::to_string(sync) + " " + std::to_string(n.cam.Updates().size()) + " " +
               n.cam.Param("root.Time.SyncSource") + " " + n.cam.Param("root.Time.NTP.Server");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 1 0 DHCP ntp.example.net", run.output);
}

TEST(AxisTime, ForceSyncMakesThisNasTheServer)
{
    AxisRig a("operations.params", {{"api_specific", "FORCE_SYNC_TIME_PARAM_V2"}});
    a.rig.dev.On("GET", "/axis-cgi/admin/date.cgi").Reply(owtest::FakeReply::Ok("OK\r\n", "text/plain"));
    std::string when;
    ASSERT_EQ(0, a.rig.api.ForceSyncTime(when));
    EXPECT_EQ("NTP", a.cam.Param("root.Time.SyncSource"));
    EXPECT_EQ("127.0.0.1", a.cam.Param("root.Time.NTP.Server"));
    EXPECT_EQ("no", a.cam.Param("root.Time.ObtainFromDHCP"));
    EXPECT_EQ(19u, when.size());
    bool sawDate = false;
    for (const auto& t : a.rig.Targets()) {
        if (t.find("date.cgi") != std::string::npos) {
            sawDate = true;
            EXPECT_EQ("GET /axis-cgi/admin/date.cgi?action=set&day=14&hour=22&minute=13&month=11&second=20"
                      "&timezone=GMT&year=2023",
                      t);
        }
    }
    EXPECT_TRUE(sawDate);
}

TEST(AxisTime, AFailedSyncPutsSourceAndZoneBack)
{
    AxisRig a("operations.params", {{"api_specific", "FORCE_SYNC_TIME_PARAM_V3"}});
    std::string when;
    EXPECT_NE(0, a.rig.api.ForceSyncTime(when));  // neither the date CGI nor the time API answers
    EXPECT_EQ("DHCP", a.cam.Param("root.Time.SyncSource"));
    EXPECT_EQ("CET-1CEST,M3.5.0,M10.5.0/3", a.cam.Param("root.Time.POSIXTimeZone"));
    EXPECT_TRUE(when.empty());
}

TEST(AxisSrtp, TheFlagFollowsTheCamera)
{
    AxisRig a("operations.params");
    a.cam.Soap("GetCertificates",
               "<ns9:GetCertificatesResponse xmlns:ns9=\"http://www.onvif.org/ver10/device/wsdl\">"
               "<ns9:NvtCertificate><ns9:CertificateID>cert-a</ns9:CertificateID></ns9:NvtCertificate>"
               "<ns9:NvtCertificate><ns9:CertificateID>cert-b</ns9:CertificateID></ns9:NvtCertificate>"
               "</ns9:GetCertificatesResponse>");
    std::string path;
    int port = 0;
    ASSERT_EQ(0, a.rig.api.SetEnableSRTP(true));
    EXPECT_EQ("yes", a.cam.Param("root.Network.RTSPS.Enabled"));
    EXPECT_EQ("cert-a", a.cam.Param("root.Network.RTSPS.CertificateId"));
    ASSERT_EQ(0, a.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ(322, port);
    // A camera that refuses the change keeps the stream on plain RTSP.
    a.cam.Remove("root.Network.RTSPS.CertificateId");
    a.cam.Set("root.Network.RTSPS.Enabled", "no");
    AxisRig refused("operations.params");
    refused.cam.Remove("root.Network.RTSPS.CertificateId");
    EXPECT_NE(0, refused.rig.api.SetEnableSRTP(true));
    ASSERT_EQ(0, refused.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ(554, port);
    EXPECT_EQ("no", refused.cam.Param("root.Network.RTSPS.Enabled"));
}

TEST(AxisApps, OnlyAStoppedInstalledApplicationIsStarted)
{
    owtest::TempDir dir;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/application_support/ACAP.conf",
                  "[AXIS*VMD4]\nname = VMD4\nidx = 0\n[AXIS*Fence]\nname = Fence & Guard\nidx = 1\n");
    AxisRig a("operations.params", {{"api", "axisv5"}, {"application", "VMD4"}});
    a.cam.ServeApplications();
    a.cam.SetApplication("VMD4", "Stopped");
    a.cam.SetApplication("Fence & Guard", "Running");
    ASSERT_EQ(0, a.rig.api.SetAppDet(1));
    ASSERT_EQ(0, a.rig.api.SetAppDet(0));
    EXPECT_EQ("Running", a.cam.ApplicationStatus("VMD4"));
    int starts = 0;
    for (const auto& t : a.rig.Targets()) {
        starts += t.find("control.cgi") != std::string::npos;
    }
    EXPECT_EQ(1, starts);
    EXPECT_EQ("GET /axis-cgi/applications/control.cgi?action=start&package=VMD4", a.rig.Targets().back());
}

TEST(AxisApps, DetectionAreaOfTheChannelsRuleEngine)
{
    AxisRig a("operations.params", {{"video_mirror", "yes"}, {"video_rotation", "0,180"}});
    a.cam.VaConfig("VMD3",
                   "<config><ruleEngine><rules><rule><parameter name=\"Channel\" value=\"2\"/></rule></rules>"
                   "<namedObjects><namedObject name=\"Detection Area\"><data><polygon><point x=\"0\" y=\"0\"/>"
                   "</polygon></data></namedObject></namedObjects></ruleEngine>"
                   "<ruleEngine><rules><rule><parameter name=\"Channel\" value=\"1\"/></rule></rules>"
                   "<namedObjects><namedObject name=\"Detection Area\"><data><polygon><point x=\"0.5\" y=\"1\"/>"
                   "<point x=\"-0.25\" y=\"0.125\"/><point x=\"1\" y=\"-1\"/></polygon></data></namedObject>"
                   "</namedObjects></ruleEngine></config>");
    Json::Value config;
    ASSERT_EQ(0, a.rig.api.GetApplicationConfig("VMD3", config));
    EXPECT_EQ("x=0.5000,y=1.0000&x=-0.2500,y=0.1250&x=1.0000,y=-1.0000&x=0.5000,y=1.0000", config["DetArea"].asString());
    EXPECT_EQ("no", config["MirrorEnabled"].asString());
    EXPECT_EQ(0, config["Rotation"].asInt());
}

}  // namespace
