// Media 2 client: service capabilities, profiles, stream and snapshot URIs on the wire, against
// the SOAP fake camera with both authentication forms and every reply form; defective replies.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media2test;
using owtest::SoapAuth;

namespace {

class Media2Profiles : public CamTest<Media2Rig> {};

}  // namespace

TEST_P(Media2Profiles, ReadsProfilesCapabilitiesAndUris)
{
    rig.Serve("GetProfiles");
    std::list<OVF_MED_PROFILE> profiles(1);  // appended after what the list holds
    ASSERT_EQ(0, rig.client.GetProfiles(profiles));
    const auto call = rig.Only("GetProfiles");
    EXPECT_EQ("<GetProfiles " + kTr2 + "><Type>All</Type></GetProfiles>", call.body);
    EXPECT_EQ(std::get<0>(GetParam()) ? SoapAuth::Token : SoapAuth::Digest, call.auth);
    ASSERT_EQ(3u, profiles.size());
    profiles.pop_front();
    const OVF_MED_PROFILE& p1 = profiles.front();
    EXPECT_EQ("true", p1.Fixed);
    EXPECT_EQ("Profile_1", p1.Token);
    EXPECT_EQ("mainStream", p1.Name);
    const OVF_MED_VDO_SRC_CONF& src = p1.VideoSourceConfiguration;
    EXPECT_EQ("VideoSourceToken", src.Token);
    EXPECT_EQ("2", src.UseCount);
    EXPECT_EQ("VideoSource_1", src.SourceToken);
    EXPECT_EQ("0", src.Bounds.X);
    EXPECT_EQ("3840", src.Bounds.Width);
    EXPECT_EQ("2160", src.Bounds.Height);
    EXPECT_EQ("OFF", src.RotateMode);
    const OVF_MED_VDO_ENC_CONF& enc = p1.VideoEncoderConfiguration;
    EXPECT_EQ("VideoEncoderToken_1", enc.Token);
    EXPECT_EQ("VideoEncoderConfig_1", enc.Name);
    EXPECT_EQ("H264", enc.Encoding);
    EXPECT_EQ("3840", enc.Resolution.Width);
    EXPECT_EQ("2160", enc.Resolution.Height);
    EXPECT_EQ("60", enc.Quality);
    EXPECT_EQ("25", enc.FrameRateLimit);
    EXPECT_EQ("8192", enc.BitrateLimit);
    EXPECT_EQ("50", enc.GovLength);
    EXPECT_EQ("Main", enc.Profile);
    EXPECT_EQ("false", enc.ConstantBitRate);
    EXPECT_EQ("AudioSourceConfigToken", p1.AudioSourceConfiguration.Token);
    EXPECT_EQ("AudioSourceChannel", p1.AudioSourceConfiguration.SourceToken);
    EXPECT_EQ("AudioEncoderToken_1", p1.AudioEncoderConfiguration.Token);
    EXPECT_EQ("PCMU", p1.AudioEncoderConfiguration.Encoding);
    EXPECT_EQ("", p1.AudioEncoderConfiguration.Bitrate);  // set by callers, not read
    EXPECT_EQ("PTZToken", p1.PTZConfigurationToken);
    EXPECT_EQ("AudioOutputConfigToken", p1.AudioOutputConfiguration.Token);
    EXPECT_EQ("www.onvif.org/ver20/HalfDuplex/Auto", p1.AudioOutputConfiguration.SendPrimacy);
    EXPECT_EQ("10", p1.AudioOutputConfiguration.OutputLevel);
    EXPECT_EQ("AudioDecoderConfigToken", p1.AudioDecoderConfiguration.Token);
    const OVF_MED_PROFILE& p2 = profiles.back();
    EXPECT_EQ("Profile_2", p2.Token);
    EXPECT_EQ("false", p2.Fixed);
    EXPECT_EQ("JPEG", p2.VideoEncoderConfiguration.Encoding);
    EXPECT_EQ("", p2.VideoEncoderConfiguration.GovLength);
    EXPECT_EQ("none", p2.VideoEncoderConfiguration.ConstantBitRate);
    EXPECT_EQ("", p2.VideoSourceConfiguration.Token);
    EXPECT_EQ("", p2.PTZConfigurationToken);

    rig.cam.ClearCalls();
    OVF_MED_PROFILE one;
    ASSERT_EQ(0, rig.client.GetProfile("Profile_1", one));
    EXPECT_EQ("<GetProfiles " + kTr2 + "><Type>All</Type><Token>Profile_1</Token></GetProfiles>",
              rig.Only("GetProfiles").body);
    EXPECT_EQ("Profile_1", one.Token);  // the first listed profile, every field
    EXPECT_EQ("AudioDecoderConfig", one.AudioDecoderConfiguration.Name);

    rig.Serve("GetServiceCapabilities");
    OVF_MED_SERV_CAP cap;
    ASSERT_EQ(0, rig.client.GetServiceCapabilites(cap));
    EXPECT_EQ("<GetServiceCapabilities " + kTr2 + "/>", rig.Only("GetServiceCapabilities").body);
    EXPECT_EQ("24", cap.MaximumNumberOfProfiles);
    EXPECT_EQ("false", cap.Rotation);
    EXPECT_EQ("true", cap.OSD);
    EXPECT_EQ("true", cap.VideoSourceMode);
    EXPECT_EQ("true", cap.RTP_RTSP_TCP);
    EXPECT_EQ("true", cap.RTSPStreaming);

    rig.Serve("GetSnapshotUri");
    OVF_MED_URI snap;
    ASSERT_EQ(0, rig.client.GetSnapshotUri("Profile_1", snap));
    EXPECT_EQ("<GetSnapshotUri " + kTr2 + "><ProfileToken>Profile_1</ProfileToken></GetSnapshotUri>",
              rig.Only("GetSnapshotUri").body);
    EXPECT_EQ("http://192.168.1.64/onvif-http/snapshot?Profile_1", snap.Uri);
}

TEST_P(Media2Profiles, StreamUriProtocolPerCode)
{
    rig.Serve("GetStreamUri");
    // The names of the Media 2 schema's TransportProtocol.
    const std::pair<int, std::string> cases[] = {
        {1, "<Protocol>RtspUnicast</Protocol>"}, {2, "<Protocol>RTSP</Protocol>"}, {3, "<Protocol>RtspOverHttp</Protocol>"},
        {4, "<Protocol>RTSP</Protocol>"},        {5, "<Protocol>RTSP</Protocol>"}, {0, "<Protocol/>"},
        {6, "<Protocol/>"}};
    for (const auto& c : cases) {
        rig.cam.ClearCalls();
        OVF_MED_URI uri;
        ASSERT_EQ(0, rig.client.GetStreamUri("Profile_1", c.first, uri)) << c.first;
        EXPECT_EQ("<GetStreamUri " + kTr2 + ">" + c.second + "<ProfileToken>Profile_1</ProfileToken></GetStreamUri>",
                  rig.Only("GetStreamUri").body)
            << c.first;
        EXPECT_EQ("rtsp://192.168.1.64:554/Streaming/Channels/101?transportmode=unicast&profile=Profile_1", uri.Uri);
    }
}

TEST_P(Media2Profiles, CreateAndDeleteWithEscapedTexts)
{
    rig.Serve("CreateProfile");
    rig.ServeEmpty("DeleteProfile");
    OVF_MED_PROFILE created;
    created.Name = "kept";
    ASSERT_EQ(0, rig.client.CreateProfile("rec <1> & \"x\"", created));
    EXPECT_EQ("<CreateProfile " + kTr2 + "><Name>rec &lt;1&gt; &amp; \"x\"</Name></CreateProfile>",
              rig.Only("CreateProfile").body);
    EXPECT_EQ("Profile_3", created.Token);  // the layout of a pretty reply is no part of it
    EXPECT_EQ("kept", created.Name);
    EXPECT_EQ(0, rig.client.DeleteProfile("P<3>"));
    EXPECT_EQ("<DeleteProfile " + kTr2 + "><Token>P&lt;3&gt;</Token></DeleteProfile>", rig.Only("DeleteProfile").body);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media2Profiles, AllCams(), CamName);

TEST(Media2ProfilesDefects, ProfileListsReadDefensively)
{
    Media2Rig rig;
    const std::string full = Fixture("GetProfiles");
    std::list<OVF_MED_PROFILE> list;

    // No Profiles at all: 1, nothing appended.
    rig.ServeEmpty("GetProfiles");
    EXPECT_EQ(1, rig.client.GetProfiles(list));
    EXPECT_TRUE(list.empty());

    // The second profile lacks its token: the first stays, result 1.
    rig.ServeText("GetProfiles", Edit(full, "<tr2:Profiles token=\"Profile_2\" fixed=\"false\">", "<tr2:Profiles>"));
    EXPECT_EQ(1, rig.client.GetProfiles(list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("Profile_1", list.front().Token);

    // An audio encoder that cannot be read ends the walk with 1; the profile is dropped.
    list.clear();
    rig.ServeText("GetProfiles", Edit(full, "<tt:Encoding>PCMU</tt:Encoding>", ""));
    EXPECT_EQ(1, rig.client.GetProfiles(list));
    EXPECT_TRUE(list.empty());

    // An audio output that cannot be read is logged; the profile stays and the walk goes on.
    list.clear();
    owtest::LogCapture log;
    rig.ServeText("GetProfiles", Edit(full, "<tt:OutputLevel>10</tt:OutputLevel>", ""));
    EXPECT_EQ(0, rig.client.GetProfiles(list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("AudioOutputConfigToken", list.front().AudioOutputConfiguration.Token);
    EXPECT_EQ("AudioDecoderConfigToken", list.front().AudioDecoderConfiguration.Token);
    EXPECT_TRUE(log.Contains("Parse audio output configuration failed."));

    // A profile token the camera does not list: the list's result, the output untouched.
    rig.ServeEmpty("GetProfiles");
    OVF_MED_PROFILE p;
    p.Name = "mine";
    EXPECT_EQ(1, rig.client.GetProfile("Profile_7", p));
    EXPECT_EQ("mine", p.Name);
    EXPECT_EQ("", p.Token);
}

TEST(Media2ProfilesDefects, RepliesWithoutTheAskedValue)
{
    Media2Rig rig;
    OVF_MED_URI uri;
    rig.ServeEmpty("GetSnapshotUri");
    EXPECT_EQ(1, rig.client.GetSnapshotUri("Profile_1", uri));
    rig.ServeEmpty("GetStreamUri");
    EXPECT_EQ(1, rig.client.GetStreamUri("Profile_1", 2, uri));
    EXPECT_EQ("", uri.Uri);
    // Elements under a vendor prefix ns1 declared on the root.
    rig.ServeText("GetStreamUri",
                  "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                  "xmlns:ns1=\"urn:vendor:media\"><env:Body><ns1:GetStreamUriResponse><ns1:Uri>rtsp://cam/ns1"
                  "</ns1:Uri></ns1:GetStreamUriResponse></env:Body></env:Envelope>");
    EXPECT_EQ(0, rig.client.GetStreamUri("Profile_1", 2, uri));
    EXPECT_EQ("rtsp://cam/ns1", uri.Uri);

    // Token text with spaces before, inside and after it: every space goes, a tab stays.
    rig.ServeResponse("CreateProfile", "<tr2:Token> Pro file\t_3 </tr2:Token>");
    OVF_MED_PROFILE created;
    EXPECT_EQ(0, rig.client.CreateProfile("x", created));
    EXPECT_EQ("Profile\t_3", created.Token);
    // The Media 1 form of the reply, after one info line.
    rig.ServeText("CreateProfile", "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                                   "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\"><env:Body><trt:CreateProfileResponse>"
                                   "<trt:Profile token=\"Profile 9\"/></trt:CreateProfileResponse></env:Body></env:Envelope>");
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.client.CreateProfile("x", created));
    EXPECT_EQ("Profile9", created.Token);
    EXPECT_TRUE(log.Contains("Cannot find response node. path = //tr2:CreateProfileResponse"));
    rig.ServeText("CreateProfile", "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                                   "<env:Body/></env:Envelope>");
    EXPECT_EQ(1, rig.client.CreateProfile("x", created));

    rig.ServeText("GetServiceCapabilities", Edit(Fixture("GetServiceCapabilities"), "RTSPStreaming=\"true\"", ""));
    OVF_MED_SERV_CAP cap;
    EXPECT_EQ(0, rig.client.GetServiceCapabilites(cap));
    EXPECT_EQ("@UNKNOWN@", cap.RTSPStreaming);
    EXPECT_EQ("true", cap.RTP_RTSP_TCP);
    EXPECT_TRUE(log.Contains("Get strRTSPStreaming property failed."));
    rig.ServeEmpty("GetServiceCapabilities");
    OVF_MED_SERV_CAP none;
    EXPECT_EQ(0, rig.client.GetServiceCapabilites(none));
    for (const std::string* f : {&none.MaximumNumberOfProfiles, &none.Rotation, &none.OSD, &none.VideoSourceMode,
                                 &none.RTP_RTSP_TCP, &none.RTSPStreaming}) {
        EXPECT_EQ("@UNKNOWN@", *f);
    }
}
