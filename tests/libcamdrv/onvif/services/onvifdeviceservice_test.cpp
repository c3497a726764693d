// The device service client on the wire: every operation against the SOAP fake camera with
// either authentication form, every reply form, and faults.
#include "onvif/services/onvifdeviceservice.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "logcapture.h"
#include "soaptestrig.h"

using owtest::SoapAuth;
using owtest::SoapDevice;
using owtest::SoapForm;

namespace {

const char* kPath = "/onvif/device_service";
const std::string kTds = "xmlns=\"http://www.onvif.org/ver10/device/wsdl\"";
const std::string kTt = "xmlns=\"http://www.onvif.org/ver10/schema\"";

enum class CamKind { TokenOnly, DigestOnly };

// A reply envelope around a device-service body (compact).
std::string Env(const std::string& inner)
{
    return "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
           "xmlns:tt=\"http://www.onvif.org/ver10/schema\"><env:Body>" +
           inner + "</env:Body></env:Envelope>";
}

struct Rig : SoapRig<OnvifDeviceService> {
    OnvifDeviceService& dev = client;

    Rig(CamKind kind = CamKind::TokenOnly, SoapForm form = SoapForm::Pretty)
        : SoapRig(kPath, kind == CamKind::TokenOnly, form, "2", "60")
    {
    }
    void Reply(const std::string& op, const std::string& inner)
    {
        cam.AnswerRaw(op, owtest::FakeReply::Ok(Env(inner), "application/soap+xml"));
    }
};

class DeviceOps : public ::testing::TestWithParam<std::tuple<CamKind, SoapForm>> {
protected:
    Rig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
    SoapAuth Expected() const
    {
        return std::get<0>(GetParam()) == CamKind::TokenOnly ? SoapAuth::Token : SoapAuth::Digest;
    }
};

}  // namespace

TEST_P(DeviceOps, Identity)
{
    OVF_DEV_CAP cap;
    EXPECT_EQ(0, rig.dev.GetCapabilities(cap));
    const auto call = rig.Only("GetCapabilities");
    EXPECT_EQ("<GetCapabilities " + kTds + "><Category>All</Category></GetCapabilities>", call.compact);
    EXPECT_EQ(Expected(), call.auth);
    EXPECT_EQ("/onvif/device_service", cap.strDeviceEntry);
    EXPECT_EQ("/onvif/media_service", cap.strMediaEntry);
    EXPECT_EQ("/onvif/ptz_service", cap.strPtzEntry);  // an IPv6 host with a port
    EXPECT_EQ("/onvif/event_service", cap.strEventEntry);
    EXPECT_EQ("/onvif/imaging_service", cap.strImagingEntry);
    EXPECT_EQ("/onvif/deviceio_service", cap.strDeviceIoEntry);  // user information dropped
    EXPECT_EQ("/onvif/recording_service", cap.strRecCtrlEntry);
    EXPECT_EQ("/onvif/search_service", cap.strRecSearchEntry);
    EXPECT_EQ("/onvif/replay_service", cap.strReplayEntry);
    EXPECT_EQ("2", cap.strVerMajor);
    EXPECT_EQ("60", cap.strVerMinor);
    EXPECT_EQ("3", cap.strMaxProfileCnt);
    EXPECT_EQ("true", cap.strRtpRtspTcp);
    EXPECT_EQ("1", cap.strInputCnt);
    EXPECT_EQ("2", cap.strRelayCnt);
    EXPECT_EQ("1", cap.strAudioOutputCnt);
    EXPECT_EQ("", cap.strMedia2Entry);

    EXPECT_EQ(0, rig.dev.GetMedia2Service(cap));
    EXPECT_EQ("<GetServices " + kTds + "><IncludeCapability>false</IncludeCapability></GetServices>",
              rig.Only("GetServices").compact);
    EXPECT_EQ("/onvif/media2_service", cap.strMedia2Entry);

    OVF_DEV_INFO info;
    EXPECT_EQ(0, rig.dev.GetDeviceInformation(info, 10));
    EXPECT_EQ("<GetDeviceInformation " + kTds + "/>", rig.Only("GetDeviceInformation").compact);
    EXPECT_EQ("Example Optics", info.strManufacturer);
    EXPECT_EQ("EX-2140 & PTZ", info.strModel);
    EXPECT_EQ("V5.7.3 build 240131", info.strFirmware);

    std::string mac;
    EXPECT_EQ(0, rig.dev.GetNetworkInterfaces(mac));
    EXPECT_EQ("<GetNetworkInterfaces " + kTds + "/>", rig.Only("GetNetworkInterfaces").compact);
    EXPECT_EQ("00:11:22:aa:bb:cc", mac);

    std::list<OVF_DEV_NET_PROTOCOL> protocols;
    EXPECT_EQ(0, rig.dev.GetNetworkProtocols(protocols));
    EXPECT_EQ("<GetNetworkProtocols " + kTds + "/>", rig.Only("GetNetworkProtocols").compact);
    ASSERT_EQ(3u, protocols.size());
    auto it = protocols.begin();
    EXPECT_EQ("HTTP", it->strName);
    EXPECT_TRUE(it->blEnabled);
    EXPECT_EQ(8080, it->nPort);  // the last of two ports
    ++it;
    EXPECT_EQ("HTTPS", it->strName);
    EXPECT_FALSE(it->blEnabled);  // "1" is not "true"
    EXPECT_EQ(443, it->nPort);
    EXPECT_EQ(554, protocols.back().nPort);
}

TEST_P(DeviceOps, TimeAndNtp)
{
    OVF_DEV_NTP_INFO ntp;
    ntp.listNtpAddr.push_back(OVF_DEV_NTP_ADDR());  // emptied first
    EXPECT_EQ(0, rig.dev.GetNTP(ntp));
    EXPECT_EQ("<GetNTP " + kTds + "/>", rig.Only("GetNTP").compact);
    EXPECT_EQ("false", ntp.strFromDHCP);
    ASSERT_EQ(3u, ntp.listNtpAddr.size());
    EXPECT_EQ("DNS", ntp.listNtpAddr.front().strType);
    EXPECT_EQ("pool.ntp.example", ntp.listNtpAddr.front().strDnsName);
    EXPECT_EQ("192.0.2.1", std::next(ntp.listNtpAddr.begin())->strIpv4Addr);
    EXPECT_EQ("2001:db8::1", ntp.listNtpAddr.back().strIpv6Addr);

    EXPECT_EQ(0, rig.dev.SetNTP(ntp));
    EXPECT_EQ("<SetNTP " + kTds + "><FromDHCP>false</FromDHCP>"
              "<NTPManual><Type " + kTt + ">DNS</Type><DNSname " + kTt + ">pool.ntp.example</DNSname></NTPManual>"
              "<NTPManual><Type " + kTt + ">IPv4</Type><IPv4Address " + kTt + ">192.0.2.1</IPv4Address></NTPManual>"
              "<NTPManual><Type " + kTt + ">IPv6</Type><IPv6Address " + kTt + ">2001:db8::1</IPv6Address></NTPManual>"
              "</SetNTP>",
              rig.Only("SetNTP").compact);

    OVF_DEV_DATE_TIME dt;
    EXPECT_EQ(0, rig.dev.GetSystemDateAndTime(dt));
    EXPECT_EQ("<GetSystemDateAndTime " + kTds + "/>", rig.Only("GetSystemDateAndTime").compact);
    EXPECT_EQ("NTP", dt.strDateTimeType);
    EXPECT_EQ("false", dt.strDaylightSavings);
    EXPECT_EQ("CST-8", dt.strTZ);
    EXPECT_EQ("23", dt.strUtcHour);
    EXPECT_EQ("58", dt.strUtcSecond);
    EXPECT_EQ("2024", dt.strUtcYear);
    EXPECT_EQ("31", dt.strUtcDay);
    EXPECT_EQ("7", dt.strLocalHour);
    EXPECT_EQ("2", dt.strLocalMonth);
    EXPECT_EQ("1", dt.strLocalDay);

    dt.strDateTimeType = "Manual";
    EXPECT_EQ(0, rig.dev.SetSystemDateAndTime(dt));
    EXPECT_EQ("<SetSystemDateAndTime " + kTds + "><DateTimeType>Manual</DateTimeType>"
              "<DaylightSavings>false</DaylightSavings><TimeZone><TZ " + kTt + ">CST-8</TZ></TimeZone>"
              "<UTCDateTime><Time " + kTt + "><Hour>23</Hour><Minute>59</Minute><Second>58</Second></Time>"
              "<Date " + kTt + "><Year>2024</Year><Month>1</Month><Day>31</Day></Date></UTCDateTime>"
              "</SetSystemDateAndTime>",
              rig.Only("SetSystemDateAndTime").compact);
}

TEST_P(DeviceOps, RelaysAndReboot)
{
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    EXPECT_EQ(0, rig.dev.GetRelayOutputs(relays));
    EXPECT_EQ("<GetRelayOutputs " + kTds + "/>", rig.Only("GetRelayOutputs").compact);
    ASSERT_EQ(2u, relays.size());
    EXPECT_EQ("RelayOutputToken_1", relays[0].strToken);
    EXPECT_EQ("Monostable", relays[0].strMode);
    EXPECT_EQ("PT5S", relays[0].strDelayTime);
    EXPECT_EQ("closed", relays[0].strIdleState);
    EXPECT_EQ("Bistable", relays[1].strMode);

    EXPECT_EQ(0, rig.dev.SetRelayOutputSettings(relays[0]));
    EXPECT_EQ("<SetRelayOutputSettings " + kTds + "><RelayOutputToken>RelayOutputToken_1</RelayOutputToken>"
              "<Properties><Mode " + kTt + ">Monostable</Mode><DelayTime " + kTt + ">PT5S</DelayTime>"
              "<IdleState " + kTt + ">closed</IdleState></Properties></SetRelayOutputSettings>",
              rig.Only("SetRelayOutputSettings").compact);

    EXPECT_EQ(0, rig.dev.SetRelayOutputState("Relay<1>&", "active"));
    EXPECT_EQ("<SetRelayOutputState " + kTds + "><RelayOutputToken>Relay&lt;1&gt;&amp;</RelayOutputToken>"
              "<LogicalState>active</LogicalState></SetRelayOutputState>",
              rig.Only("SetRelayOutputState").compact);

    EXPECT_EQ(0, rig.dev.RestartCam());
    const auto reboot = rig.Only("SystemReboot");
    EXPECT_EQ("<SystemReboot " + kTds + "/>", reboot.compact);
    EXPECT_EQ(Expected(), reboot.auth);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, DeviceOps,
    ::testing::Combine(::testing::Values(CamKind::TokenOnly, CamKind::DigestOnly),
                       ::testing::Values(SoapForm::Pretty, SoapForm::Compact, SoapForm::Prefixed)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == CamKind::TokenOnly ? "Token" : "Digest") +
               owtest::SoapFormName(std::get<1>(info.param));
    });

// Each operation answered with a fault: the fault's result, reads tried with both methods,
// changes sent once, and the caller's records as the operation leaves them after a failure.
TEST(OnvifDeviceService, FaultsPerOperation)
{
    struct Op {
        const char* name;
        bool change;
        std::function<int(OnvifDeviceService&)> call;
    };
    OVF_DEV_CAP cap;
    OVF_DEV_INFO info;
    info.strManufacturer = "Kept";
    info.strModel = "Dropped";
    std::string mac = "kept";
    std::list<OVF_DEV_NET_PROTOCOL> protocols;
    OVF_DEV_NTP_INFO ntp;
    ntp.strFromDHCP = "kept";
    OVF_DEV_DATE_TIME dt;
    dt.strTZ = "kept";
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    OVF_DEVIO_RELAY_OUTPUT relay{"R1", "Bistable", "PT0S", "open"};
    const Op ops[] = {
        {"GetCapabilities", false, [&](OnvifDeviceService& d) { return d.GetCapabilities(cap); }},
        {"GetServices", false, [&](OnvifDeviceService& d) { return d.GetMedia2Service(cap); }},
        {"GetDeviceInformation", false, [&](OnvifDeviceService& d) { return d.GetDeviceInformation(info, 10); }},
        {"GetNetworkInterfaces", false, [&](OnvifDeviceService& d) { return d.GetNetworkInterfaces(mac); }},
        {"GetNetworkProtocols", false, [&](OnvifDeviceService& d) { return d.GetNetworkProtocols(protocols); }},
        {"GetNTP", false, [&](OnvifDeviceService& d) { return d.GetNTP(ntp); }},
        {"SetNTP", true, [&](OnvifDeviceService& d) { return d.SetNTP(ntp); }},
        {"GetSystemDateAndTime", false, [&](OnvifDeviceService& d) { return d.GetSystemDateAndTime(dt); }},
        {"SetSystemDateAndTime", true, [&](OnvifDeviceService& d) { return d.SetSystemDateAndTime(dt); }},
        {"GetRelayOutputs", false, [&](OnvifDeviceService& d) { return d.GetRelayOutputs(relays); }},
        {"SetRelayOutputSettings", true, [&](OnvifDeviceService& d) { return d.SetRelayOutputSettings(relay); }},
        {"SetRelayOutputState", true, [&](OnvifDeviceService& d) { return d.SetRelayOutputState("R1", "active"); }},
        {"SystemReboot", true, [&](OnvifDeviceService& d) { return d.RestartCam(); }},
    };
    Rig rig;
    rig.cam.AcceptDigest(true);  // both forms accepted: a read fault is tried with each
    owtest::LogCapture log;
    for (const Op& op : ops) {
        rig.cam.Answer(op.name, "fault-ActionNotSupported.xml", 500);
        EXPECT_EQ(4, op.call(rig.dev)) << op.name;
        EXPECT_EQ(op.change ? 1u : 2u, rig.cam.Answered(op.name).size()) << op.name;
    }
    EXPECT_EQ(OVF_DEV_CAP().strDeviceEntry, cap.strDeviceEntry);
    EXPECT_EQ("Kept", info.strManufacturer);
    EXPECT_EQ("", info.strModel);
    EXPECT_EQ("kept", mac);
    EXPECT_TRUE(protocols.empty());
    EXPECT_EQ("kept", ntp.strFromDHCP);
    EXPECT_EQ("kept", dt.strTZ);
    EXPECT_TRUE(relays.empty());
    EXPECT_TRUE(log.Contains("Send <Reboot> SOAP XML failed. [4]"));
    bool named = false;
    for (const auto& rec : log.Records()) {
        if (rec.message.find("Send <Reboot>") != std::string::npos) {
            named = rec.func == "RestartCam" && rec.level == "notice";
        }
    }
    EXPECT_TRUE(named);  // logged under the operation's name
    EXPECT_TRUE(log.Contains("DevInfo: [Model=][Firmware=]"));
    EXPECT_TRUE(log.Contains("NetInter: strHwAddress=kept"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(OnvifDeviceService, CapabilitiesWithGaps)
{
    Rig rig;
    OVF_DEV_CAP cap;
    cap.strPtzEntry = "/old/ptz";
    owtest::LogCapture log;
    rig.Reply("GetCapabilities",
              "<tds:GetCapabilitiesResponse><tds:Capabilities><tt:Media><tt:XAddr>http://h/m</tt:XAddr>"
              "</tt:Media></tds:Capabilities></tds:GetCapabilitiesResponse>");
    EXPECT_EQ(0, rig.dev.GetCapabilities(cap));
    EXPECT_TRUE(log.Contains("Get device entry failed."));
    EXPECT_EQ("", cap.strMediaEntry);  // stopped before the media address
    EXPECT_EQ("", cap.strMaxProfileCnt);

    cap.strDeviceEntry = "/old/device";
    rig.Reply("GetCapabilities",
              "<tds:GetCapabilitiesResponse><tds:Capabilities><tt:Device><tt:XAddr></tt:XAddr>"
              "<tt:System><tt:SupportedVersions><tt:Major>1</tt:Major><tt:Minor>0</tt:Minor>"
              "</tt:SupportedVersions></tt:System></tt:Device><tt:Media><tt:XAddr>noscheme/m</tt:XAddr>"
              "<tt:Extension><tt:ProfileCapabilities><tt:MaximumNumberOfProfiles/></tt:ProfileCapabilities>"
              "</tt:Extension></tt:Media></tds:Capabilities></tds:GetCapabilitiesResponse>");
    log.Clear();
    EXPECT_EQ(0, rig.dev.GetCapabilities(cap));
    EXPECT_EQ("/old/device", cap.strDeviceEntry);  // present but empty: unchanged
    EXPECT_EQ("", cap.strMediaEntry);              // no "://": empty path
    EXPECT_EQ("/old/ptz", cap.strPtzEntry);
    EXPECT_TRUE(log.Contains("Get PTZ entry failed."));
    EXPECT_TRUE(log.Contains("Failed to get Replay service entry."));
    EXPECT_EQ("1", cap.strVerMajor);
    EXPECT_EQ("0", cap.strVerMinor);
    EXPECT_EQ("@UNKNOWN@", cap.strMaxProfileCnt);
    EXPECT_EQ("@UNKNOWN@", cap.strRtpRtspTcp);
    EXPECT_EQ("@UNKNOWN@", cap.strAudioOutputCnt);

    rig.Reply("GetServices", "<tds:GetServicesResponse><tds:Service><tds:Namespace>"
                             "http://www.onvif.org/ver10/media/wsdl</tds:Namespace><tds:XAddr>http://h/x"
                             "</tds:XAddr></tds:Service></tds:GetServicesResponse>");
    cap.strMedia2Entry = "/kept";
    EXPECT_EQ(0, rig.dev.GetMedia2Service(cap));
    EXPECT_EQ("/kept", cap.strMedia2Entry);
}

TEST(OnvifDeviceService, ReadEdgeCases)
{
    Rig rig;
    owtest::LogCapture log;
    rig.Reply("GetNTP", "<tds:GetNTPResponse><tds:NTPInformation><tt:NTPManual><tt:Type>DNS</tt:Type>"
                        "</tt:NTPManual></tds:NTPInformation></tds:GetNTPResponse>");
    OVF_DEV_NTP_INFO ntp;
    EXPECT_EQ(0, rig.dev.GetNTP(ntp));
    EXPECT_EQ("@UNKNOWN@", ntp.strFromDHCP);
    EXPECT_TRUE(ntp.listNtpAddr.empty());

    rig.Reply("GetNTP", "<tds:GetNTPResponse><tds:NTPInformation><tt:FromDHCP>true</tt:FromDHCP>"
                        "<tt:NTPFromDHCP><tt:Type>IPv4</tt:Type><tt:IPv4Address>192.0.2.5</tt:IPv4Address>"
                        "</tt:NTPFromDHCP><tt:NTPManual/></tds:NTPInformation></tds:GetNTPResponse>");
    EXPECT_EQ(0, rig.dev.GetNTP(ntp));
    EXPECT_EQ("true", ntp.strFromDHCP);
    ASSERT_EQ(2u, ntp.listNtpAddr.size());
    EXPECT_EQ("192.0.2.5", ntp.listNtpAddr.front().strIpv4Addr);
    EXPECT_EQ("", ntp.listNtpAddr.back().strType);

    rig.Reply("GetSystemDateAndTime",
              "<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime><tt:DateTimeType>Manual"
              "</tt:DateTimeType></tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>");
    OVF_DEV_DATE_TIME dt;
    EXPECT_EQ(0, rig.dev.GetSystemDateAndTime(dt));
    EXPECT_EQ("Manual", dt.strDateTimeType);
    EXPECT_EQ("@UNKNOWN@", dt.strTZ);
    EXPECT_EQ("@UNKNOWN@", dt.strLocalDay);
    EXPECT_TRUE(log.Contains("Get TimeZone/TZ failed."));

    rig.Reply("GetRelayOutputs",
              "<tds:GetRelayOutputsResponse><tds:RelayOutputs token=\"A\"><tt:Properties><tt:Mode>Bistable"
              "</tt:Mode></tt:Properties></tds:RelayOutputs><tds:RelayOutputs><tt:Properties/>"
              "</tds:RelayOutputs><tds:RelayOutputs token=\"C\"/></tds:GetRelayOutputsResponse>");
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    EXPECT_EQ(0, rig.dev.GetRelayOutputs(relays));
    EXPECT_EQ(0, rig.dev.GetRelayOutputs(relays));
    ASSERT_EQ(2u, relays.size());  // the first relay, twice; the one without a token ends it
    EXPECT_EQ("A", relays[1].strToken);
    EXPECT_TRUE(log.Contains("Get token of relay output failed."));

    std::list<OVF_DEV_NET_PROTOCOL> protocols;
    EXPECT_EQ(0, rig.dev.GetNetworkProtocols(protocols));
    EXPECT_EQ(0, rig.dev.GetNetworkProtocols(protocols));
    EXPECT_EQ(6u, protocols.size());
}

TEST(OnvifDeviceService, SetNtpForms)
{
    Rig rig;
    OVF_DEV_NTP_INFO ntp;
    ntp.strFromDHCP = "true";
    ntp.listNtpAddr.push_back({"IPv4", "192.0.2.1", "", ""});
    EXPECT_EQ(0, rig.dev.SetNTP(ntp));
    EXPECT_EQ("<SetNTP " + kTds + "><FromDHCP>true</FromDHCP></SetNTP>", rig.Only("SetNTP").compact);

    ntp.strFromDHCP = "false";
    ntp.listNtpAddr.push_back({"ipv4", "192.0.2.2", "", ""});
    owtest::LogCapture log;
    rig.cam.ClearCalls();
    EXPECT_EQ(5, rig.dev.SetNTP(ntp));
    EXPECT_TRUE(rig.cam.Calls().empty());
    EXPECT_TRUE(log.Contains("Unsupported NTPManual type [ipv4]."));

    // A host name cannot add markup to the request.
    ntp.listNtpAddr = {{"DNS", "", "", "ntp</DNSname><Evil/>"}};
    EXPECT_EQ(0, rig.dev.SetNTP(ntp));
    EXPECT_NE(std::string::npos, rig.Only("SetNTP").compact.find("ntp&lt;/DNSname&gt;&lt;Evil/&gt;"));

    OVF_DEV_DATE_TIME dt;
    dt.strDateTimeType = "NTP";
    dt.strDaylightSavings = "true";
    EXPECT_EQ(0, rig.dev.SetSystemDateAndTime(dt));
    EXPECT_EQ("<SetSystemDateAndTime " + kTds + "><DateTimeType>NTP</DateTimeType>"
              "<DaylightSavings>true</DaylightSavings></SetSystemDateAndTime>",
              rig.Only("SetSystemDateAndTime").compact);
}

TEST(OnvifDeviceService, UnboundClientSendsNothing)
{
    SoapDevice cam;
    cam.Serve(kPath);
    SoapTestTransport transport(cam.Port(), "admin", "secret");
    OnvifDeviceService dev;
    OVF_DEV_CAP cap;
    cap.strDeviceEntry = "/kept";
    EXPECT_EQ(0, dev.GetCapabilities(cap));
    EXPECT_EQ("/kept", cap.strDeviceEntry);
    EXPECT_TRUE(cam.Calls().empty());
}
