// The AXIS network-speaker driver: speaker groups over the audio relay (members by IPv4
// address, by the MAC address they report, or left out), removal of the followers, device
// time, full-duplex audio and the refused stream operations.
#include "axisrig.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/speakerapi/speakerapi-axis.h"
#include "logcapture.h"

namespace {

using SpeakerRig = axistest::AxisRigOf<AXISAPI_SPEAKER>;

// A member speaker on a fake device of its own, behind Digest.
struct Member {
    explicit Member(const std::string& mac, const std::string& gain) : cam(dev)
    {
        dev.SetAuth(owtest::FakeAuth::Digest("spk", "member-secret"));
        cam.Set("root.Network.eth0.MACAddress", mac);
        cam.Set("root.AudioSource.A0.OutputGain", gain);
    }
    owtest::FakeDevice dev;
    owtest::VapixModel cam;
};

Json::Value Speaker(const std::string& id, const std::string& role, const std::string& host, int port, bool blKeep,
                    const Json::Value& gain)
{
    Json::Value s;
    s["role"] = role;
    Json::Value& d = s["speakerDetailData"];
    d["id"] = id;
    d["hostname"] = host;
    d["port"] = port;
    d["username"] = "spk";
    d["password"] = "member-secret";
    d["name"] = "Speaker " + id;
    d["keep_output_setting"] = blKeep;
    d["audio_out_gain"] = gain;
    return s;
}

Json::Value Entry(const std::string& id, const char* addrKey, const std::string& addr, bool blLeader,
                  const Json::Value& gain)
{
    Json::Value e;
    e["Id"] = id;
    e["Address"][addrKey] = addr;
    e["Leader"] = blLeader;
    e["Name"] = "Speaker " + id;
    e["OutputGain"][0]["Name"] = "AudioSource.A0.OutputGain";
    e["OutputGain"][0]["Value"] = gain;
    e["Credentials"]["User"] = "spk";
    e["Credentials"]["Password"] = "member-secret";
    return e;
}

TEST(AxisSpeakerGroup, IPv4HostNameAndUnreachableMembers)
{
    SpeakerRig a("speaker.params");
    a.cam.ServeAudioRelay(Json::Value(Json::objectValue));
    Member named("AC:CC:8E:00:00:22", "-12");
    Member kept("AC:CC:8E:00:00:33", "-3");
    const int gone = [] {
        owtest::FakeDevice d;
        return d.Port();
    }();

    Json::Value group;
    group["id"] = "grp-7";
    Json::Value& list = group["groupSpeakers"];
    list.append(Speaker("1", "1", "127.0.0.1", 80, false, -20));                       // leader, IPv4
    list.append(Speaker("2", "0", "localhost", named.dev.Port(), false, "5"));           // host name: by MAC
    list.append(Speaker("3", "0", "127.0.0.1", kept.dev.Port(), true, "9"));             // keeps its gain
    list.append(Speaker("4", "0", "localhost", gone, false, "1"));                      // no MAC: left out
    list.append(Speaker("5", "0", "127.0.0.1", gone, true, "1"));                       // kept gain unreadable: left out
    list.append(Speaker("6", "2", "::1", named.dev.Port(), false, Json::Value()));      // IPv6: by MAC, none there

    owtest::LogCapture log;
    EXPECT_EQ(0, a.rig.api.SetHardwareGroup(group));

    Json::Value expected;
    Json::Value& config = expected["axar:SetAudioPeerConfigurations"]["Configuration"];
    config.append(Entry("1", "IPAddress", "127.0.0.1", true, -20));
    config.append(Entry("2", "MAC", "AC:CC:8E:00:00:22", false, "5"));
    config.append(Entry("3", "IPAddress", "127.0.0.1", false, "-3"));
    const auto posts = a.cam.AudioRelayPosts();
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ(expected, posts[0]);
    EXPECT_EQ((std::vector<std::string>{"POST /vapix/audiorelay"}), a.rig.Targets());
    EXPECT_EQ("application/json", a.rig.dev.Request(0).Header("Content-Type"));

    // The members were asked with their own credentials.
    const auto asked = named.dev.Requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ("GET /axis-cgi/admin/param.cgi?action=list&group=Network.eth0.MACAddress", asked[0].method + " " + asked[0].target);
    EXPECT_EQ(owtest::AuthOutcome::Accepted, asked.back().auth);
    EXPECT_EQ("/axis-cgi/admin/param.cgi?action=list&group=AudioSource.A0.OutputGain", kept.dev.LastRequest().target);
    EXPECT_EQ(std::string::npos, log.Text().find("member-secret"));
}

TEST(AxisSpeakerGroup, RefusedPostGivesItsCodeWithoutTheBodyInTheLog)
{
    SpeakerRig a("speaker.params");
    a.cam.ServeAudioRelay(Json::Value(Json::objectValue));
    a.cam.RefuseAudioRelay(true);
    Json::Value group;
    group["id"] = "grp-9";
    group["groupSpeakers"].append(Speaker("1", "1", "10.0.0.5", 80, false, "0"));
    owtest::LogCapture log;
    EXPECT_EQ(6, a.rig.api.SetHardwareGroup(group));
    EXPECT_NE(std::string::npos, log.Text().find("Failed to set speaker group [grp-9]."));
    EXPECT_EQ(std::string::npos, log.Text().find("member-secret"));

    // No member at all still posts an empty configuration.
    a.cam.RefuseAudioRelay(false);
    EXPECT_EQ(0, a.rig.api.SetHardwareGroup(Json::Value(Json::objectValue)));
    Json::Value empty;
    empty["axar:SetAudioPeerConfigurations"]["Configuration"] = Json::Value(Json::arrayValue);
    EXPECT_EQ(empty, a.cam.AudioRelayPosts().back());
}

TEST(AxisSpeakerGroup, RemovalPostsEachFollowerOnceEvenWhenRefused)
{
    SpeakerRig a("speaker.params");
    a.cam.ServeAudioRelay(Json::Value(Json::objectValue));
    a.cam.RefuseAudioRelay(true);
    Json::Value group;
    group["groupSpeakers"].append(Speaker("1", "1", "10.0.0.1", 80, false, "0"));
    group["groupSpeakers"].append(Speaker("2", "0", "10.0.0.2", 80, false, "0"));
    group["groupSpeakers"].append(Speaker("3", "3", "10.0.0.3", 80, false, "0"));
    EXPECT_EQ(0, a.rig.api.RemoveHardwareGroup(group));
    const auto posts = a.cam.AudioRelayPosts();
    ASSERT_EQ(2u, posts.size());
    EXPECT_EQ("2", posts[0]["axar:RemoveAudioPeer"]["AudioPeerId"].asString());
    EXPECT_EQ("3", posts[1]["axar:RemoveAudioPeer"]["AudioPeerId"].asString());
}

TEST(AxisSpeakerGroup, GetHandsTheDevicesReplyBack)
{
    SpeakerRig a("speaker.params");
    Json::Value peers;
    peers["axar:GetAudioPeersResponse"]["AudioPeer"][0]["Id"] = "2";
    a.cam.ServeAudioRelay(peers);
    Json::Value got;
    EXPECT_EQ(0, a.rig.api.GetHardwareGroup(got));
    EXPECT_EQ(peers, got);
    EXPECT_EQ((std::vector<std::string>{"GET /vapix/audiorelay?action=axar:GetAudioPeers"}), a.rig.Targets());

    SpeakerRig plain("speaker.params");
    plain.cam.Page("/vapix/audiorelay", "not json", "text/plain");
    EXPECT_EQ(6, plain.rig.api.GetHardwareGroup(got));
}

TEST(AxisSpeaker, DeviceTimeOnly)
{
    struct Row {
        const char* ntp;
        const char* syncSource;
        const char* dhcp;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const std::string update = "GET /axis-cgi/admin/param.cgi?action=update";
    const Row rows[] = {
        {"disable", "None", "no", {}, {}},
        {"disable", "NTP", "no", {update + "&root.Time.SyncSource=None"}, {5000000}},
        {"pool.example", "NTP", "no", {}, {}},
        {"ntp.example", "None", "yes",
         {update + "&root.Time.NTP.Server=ntp.example&root.Time.ObtainFromDHCP=no&root.Time.SyncSource=NTP"},
         {5000000}},
        {"Ostwatch Suite", "NTP", "no", {update + "&root.Time.NTP.Server=127.0.0.1"}, {5000000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ntp);
        SpeakerRig a("speaker.params");
        a.cam.Set("root.Time.SyncSource", row.syncSource);
        a.cam.Set("root.Time.ObtainFromDHCP", row.dhcp);
        DevParamProfile profile;
        profile.ParamMask = 0xffffffff;
        profile.NtpServer = row.ntp;
        EXPECT_EQ(0, a.rig.api.SetCamParam(profile));
        EXPECT_EQ(row.writes, a.Writes());
        EXPECT_EQ(row.sleeps, a.rig.clock.Sleeps());
    }
    SpeakerRig gone("speaker.params");
    gone.rig.dev.Stop();
    DevParamProfile profile;
    profile.NtpServer = "disable";
    EXPECT_EQ(4, gone.rig.api.SetCamParam(profile));
}

TEST(AxisSpeaker, FullDuplexWhenOffered)
{
    struct Row {
        const char* mode;
        const char* offered;
        std::vector<std::string> writes;
    };
    const Row rows[] = {
        {"half", "half,full,post", {"GET /axis-cgi/admin/param.cgi?action=update&root.Audio.DuplexMode=full"}},
        {"full", "half,full", {}},
        {"half", "half,post", {}},
    };
    for (const Row& row : rows) {
        SpeakerRig a("speaker.params");
        a.cam.Set("root.Audio.DuplexMode", row.mode);
        a.cam.Set("root.Properties.Audio.DuplexMode", row.offered);
        EXPECT_EQ(0, a.rig.api.SetAudio(2));
        EXPECT_EQ(row.writes, a.Writes());
        EXPECT_EQ("GET /axis-cgi/admin/param.cgi?action=list&group=Audio,Properties", a.rig.Targets()[0]);
    }
}

TEST(AxisSpeaker, StreamOperations)
{
    SpeakerRig a("speaker.params");
    std::string path = "x";
    int port = 7;
    STM_PROFILE profile;
    EXPECT_EQ(2, a.rig.api.SetStmProfile(profile));
    EXPECT_EQ(2, a.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ(2, a.rig.api.GetMobilePathPort(path, port));
    EXPECT_TRUE(a.rig.Targets().empty());
    EXPECT_EQ((std::pair<std::string, int>{"/axis-media/media.amp", 554}), PathPort(a.rig.api));
    a.cam.Remove("root.Network.RTSP.Port");
    port = 7;
    EXPECT_EQ(8, a.rig.api.GetPathPort(path, port));
    EXPECT_EQ(7, port);
}

}  // namespace
