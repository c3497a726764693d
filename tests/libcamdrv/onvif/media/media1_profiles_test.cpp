// Media client: service capabilities, profiles and stream URIs on the wire, against the SOAP
// fake camera with both authentication forms and every reply form; defective profile lists.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media1test;
using owtest::SoapAuth;

namespace {

class Media1Profiles : public CamTest<MediaRig> {};

}  // namespace

TEST_P(Media1Profiles, ReadsProfilesCapabilitiesAndUris)
{
    rig.Serve("GetProfiles");
    std::list<OVF_MED_PROFILE> profiles(1);  // appended after what the list holds
    ASSERT_EQ(0, rig.client.GetProfiles(profiles));
    const auto call = rig.Only("GetProfiles");
    EXPECT_EQ("<GetProfiles " + kTrt + "/>", call.body);
    EXPECT_EQ(std::get<0>(GetParam()) ? SoapAuth::Token : SoapAuth::Digest, call.auth);
    ASSERT_EQ(3u, profiles.size());
    profiles.pop_front();
    const OVF_MED_PROFILE& p1 = profiles.front();
    EXPECT_EQ("true", p1.Fixed);
    EXPECT_EQ("Profile_1", p1.Token);
    EXPECT_EQ("mainStream", p1.Name);
    EXPECT_EQ("VideoSourceToken", p1.VideoSourceConfiguration.Token);
    EXPECT_EQ("VideoSource_1", p1.VideoSourceConfiguration.SourceToken);
    EXPECT_EQ("1080", p1.VideoSourceConfiguration.Bounds.Height);
    EXPECT_EQ("VideoEncoderToken_1", p1.VideoEncoderConfiguration.Token);
    EXPECT_EQ("H264", p1.VideoEncoderConfiguration.Encoding);
    EXPECT_EQ("1920", p1.VideoEncoderConfiguration.Resolution.Width);
    EXPECT_EQ("25", p1.VideoEncoderConfiguration.FrameRateLimit);
    EXPECT_EQ("4096", p1.VideoEncoderConfiguration.BitrateLimit);
    EXPECT_EQ("50", p1.VideoEncoderConfiguration.GovLength);
    EXPECT_EQ("Main", p1.VideoEncoderConfiguration.Profile);
    EXPECT_EQ("none", p1.VideoEncoderConfiguration.ConstantBitRate);
    EXPECT_EQ("AudioSourceChannel", p1.AudioSourceConfiguration.SourceToken);
    EXPECT_EQ("G711", p1.AudioEncoderConfiguration.Encoding);
    EXPECT_EQ("", p1.AudioEncoderConfiguration.Bitrate);  // set by callers, not read
    EXPECT_EQ("PTZToken", p1.PTZConfigurationToken);
    EXPECT_EQ("AudioOutputConfigToken", p1.AudioOutputConfiguration.Token);
    EXPECT_EQ("www.onvif.org/ver20/HalfDuplex/Auto", p1.AudioOutputConfiguration.SendPrimacy);
    EXPECT_EQ("AudioDecoderConfigToken", p1.AudioDecoderConfiguration.Token);
    const OVF_MED_PROFILE& p2 = profiles.back();
    EXPECT_EQ("Profile_2", p2.Token);
    EXPECT_EQ("JPEG", p2.VideoEncoderConfiguration.Encoding);
    EXPECT_EQ("", p2.VideoEncoderConfiguration.GovLength);
    EXPECT_EQ("", p2.AudioSourceConfiguration.Token);
    EXPECT_EQ("", p2.PTZConfigurationToken);

    rig.Serve("GetProfile");
    OVF_MED_PROFILE one;
    OnvifMediaService copy = rig.client;  // a copy of a bound client works on its own
    ASSERT_EQ(0, copy.GetProfile("Profile_2", one));
    EXPECT_EQ("<GetProfile " + kTrt + "><ProfileToken>Profile_2</ProfileToken></GetProfile>", rig.Only("GetProfile").body);
    EXPECT_EQ("false", one.Fixed);
    EXPECT_EQ("640", one.VideoEncoderConfiguration.Resolution.Width);

    rig.Serve("GetServiceCapabilities");
    OVF_MED_SERV_CAP cap;
    ASSERT_EQ(0, rig.client.GetServiceCapabilites(cap));
    EXPECT_EQ("10", cap.MaximumNumberOfProfiles);
    EXPECT_EQ("false", cap.Rotation);
    EXPECT_EQ("true", cap.OSD);
    EXPECT_EQ("true", cap.RTP_RTSP_TCP);
    EXPECT_EQ("", cap.VideoSourceMode);

    rig.Serve("GetSnapshotUri");
    OVF_MED_URI snap;
    ASSERT_EQ(0, rig.client.GetSnapshotUri("Profile_1", snap));
    EXPECT_EQ("http://192.168.1.64/onvif-http/snapshot?Profile_1", snap.Uri);
}

TEST_P(Media1Profiles, StreamUriProtocolPerCode)
{
    rig.Serve("GetStreamUri");
    const std::pair<int, std::string> cases[] = {{1, "<Protocol>UDP</Protocol>"}, {2, "<Protocol>RTSP</Protocol>"},
                                                 {3, "<Protocol/>"},              {4, "<Protocol>RTSP</Protocol>"},
                                                 {5, "<Protocol>RTSP</Protocol>"}, {0, "<Protocol/>"}};
    for (const auto& c : cases) {
        rig.cam.ClearCalls();
        OVF_MED_URI uri;
        ASSERT_EQ(0, rig.client.GetStreamUri("Profile_1", c.first, uri)) << c.first;
        EXPECT_EQ("<GetStreamUri " + kTrt + "><StreamSetup><Stream " + kTt + ">RTP-Unicast</Stream><Transport " + kTt +
                      ">" + c.second + "</Transport></StreamSetup><ProfileToken>Profile_1</ProfileToken></GetStreamUri>",
                  rig.Only("GetStreamUri").body)
            << c.first;
        EXPECT_EQ("rtsp://192.168.1.64:554/Streaming/Channels/101?transportmode=unicast&profile=Profile_1", uri.Uri);
    }
}

TEST_P(Media1Profiles, CreateDeleteAndAttach)
{
    rig.Serve("CreateProfile");
    rig.ServeEmpty("DeleteProfile");
    rig.ServeEmpty("AddPTZConfiguration");
    OVF_MED_PROFILE created;
    created.Token = "stale";
    ASSERT_EQ(0, rig.client.CreateProfile("rec <1> & \"x\"", created));
    EXPECT_EQ("<CreateProfile " + kTrt + "><Name>rec &lt;1&gt; &amp; \"x\"</Name></CreateProfile>",
              rig.Only("CreateProfile").body);
    EXPECT_EQ("Profile_3", created.Token);
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.client.CreateProfile("other"));
    EXPECT_EQ(0, rig.client.DeleteProfile("Profile_3"));
    EXPECT_EQ("<DeleteProfile " + kTrt + "><ProfileToken>Profile_3</ProfileToken></DeleteProfile>",
              rig.Only("DeleteProfile").body);
    EXPECT_EQ(0, rig.client.AddPTZConfiguration("PTZToken", "Profile_1"));
    EXPECT_EQ("<AddPTZConfiguration " + kTrt +
                  "><ProfileToken>Profile_1</ProfileToken><ConfigurationToken>PTZToken</ConfigurationToken>"
                  "</AddPTZConfiguration>",
              rig.Only("AddPTZConfiguration").body);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media1Profiles, AllCams(), CamName);

TEST(Media1ProfilesDefects, ProfileListsReadDefensively)
{
    MediaRig rig;
    const std::string full = Fixture("GetProfiles");
    // The second profile lacks its token: the first only, result 0.
    const std::string third = "<trt:Profiles token=\"Profile_9\"><tt:Name>third</tt:Name></trt:Profiles>";
    std::string noToken = Edit(full, "<trt:Profiles token=\"Profile_2\" fixed=\"true\">", "<trt:Profiles fixed=\"true\">");
    noToken = Edit(noToken, "</trt:GetProfilesResponse>", third + "</trt:GetProfilesResponse>");
    rig.ServeText("GetProfiles", noToken);
    std::list<OVF_MED_PROFILE> list;
    EXPECT_EQ(0, rig.client.GetProfiles(list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("Profile_1", list.front().Token);

    // No Profiles at all; an empty response.
    rig.ServeEmpty("GetProfiles");
    list.clear();
    EXPECT_EQ(0, rig.client.GetProfiles(list));
    EXPECT_TRUE(list.empty());

    // An audio encoder that cannot be read leaves the profile in the list; a video encoder
    // that cannot be read ends the walk.
    std::string badAudio = Edit(full, "token=\"AudioEncoderToken_1\"", "token=\"\"");
    badAudio = Edit(badAudio, "<tt:VideoEncoderConfiguration token=\"VideoEncoderToken_2\">",
                    "<tt:VideoEncoderConfiguration>");
    rig.ServeText("GetProfiles", badAudio);
    list.clear();
    EXPECT_EQ(0, rig.client.GetProfiles(list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("VideoEncoderToken_1", list.front().VideoEncoderConfiguration.Token);
    EXPECT_EQ("", list.front().AudioEncoderConfiguration.Encoding);

    // Audio output and decoder directly under the profile (outside Extension) are skipped;
    // a Resolution without Height and a Bounds-less source still parse.
    std::string moved = Edit(full, "<tt:Extension>\n          <tt:AudioOutputConfiguration", "<tt:AudioOutputConfiguration");
    moved = Edit(moved, "</tt:AudioDecoderConfiguration>\n        </tt:Extension>", "</tt:AudioDecoderConfiguration>");
    moved = Edit(moved, "<tt:Height>1080</tt:Height>\n          </tt:Resolution>", "</tt:Resolution>");
    rig.ServeText("GetProfiles", moved);
    list.clear();
    EXPECT_EQ(0, rig.client.GetProfiles(list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("", list.front().AudioOutputConfiguration.Token);
    EXPECT_EQ("", list.front().AudioDecoderConfiguration.Token);
    EXPECT_EQ("1920", list.front().VideoEncoderConfiguration.Resolution.Width);
    EXPECT_EQ("", list.front().VideoEncoderConfiguration.Resolution.Height);
}

TEST(Media1ProfilesDefects, RepliesWithoutTheAskedValue)
{
    MediaRig rig;
    rig.ServeEmpty("GetSnapshotUri");
    rig.ServeEmpty("GetStreamUri");
    rig.ServeEmpty("GetProfile");
    rig.ServeEmpty("CreateProfile");
    OVF_MED_URI uri;
    EXPECT_EQ(5, rig.client.GetSnapshotUri("Profile_1", uri));
    EXPECT_EQ(0, rig.client.GetStreamUri("Profile_1", 2, uri));
    EXPECT_EQ("", uri.Uri);
    OVF_MED_PROFILE p;
    EXPECT_EQ(0, rig.client.GetProfile("Profile_7", p));
    EXPECT_EQ("Profile_7", p.Token);
    EXPECT_EQ("", p.Name);
    OVF_MED_PROFILE created;
    EXPECT_EQ(0, rig.client.CreateProfile("x", created));
    EXPECT_EQ("", created.Token);

    rig.ServeText("GetServiceCapabilities",
                  Edit(Fixture("GetServiceCapabilities"), "MaximumNumberOfProfiles=\"10\"", "MaximumNumberOfProfiles=\"\""));
    OVF_MED_SERV_CAP cap;
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.client.GetServiceCapabilites(cap));
    EXPECT_EQ("@UNKNOWN@", cap.MaximumNumberOfProfiles);
    EXPECT_EQ("true", cap.RTP_RTSP_TCP);
    EXPECT_TRUE(log.Contains("Get maximum number of profiles failed."));
    rig.ServeEmpty("GetServiceCapabilities");
    OVF_MED_SERV_CAP none;
    EXPECT_EQ(0, rig.client.GetServiceCapabilites(none));
    EXPECT_EQ("@UNKNOWN@", none.Rotation);
    EXPECT_EQ("@UNKNOWN@", none.OSD);
}
