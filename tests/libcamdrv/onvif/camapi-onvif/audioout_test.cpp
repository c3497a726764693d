// Two-way audio of the ONVIF driver: the camera model for the ONVIF side (audio output and
// decoder answers it does not model are scripted), GStreamer's ONVIF server or the scripted
// RTSP peer for the back channel.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backchannelpeer.h"
#include "logcapture.h"
#include "onvif/camapi-onvif/onvifaudioout.h"
#include "onvifaudiooutscript.h"
#include "onvifrig.h"
#include "scriptedrtsppeer.h"
#include "tempdir.h"

namespace {

std::string Ulaw(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>((i * 13 + i / 160) & 0xff);
    }
    return s;
}

// The audio decoder tokens of the camera's profiles, in order.
std::vector<std::string> Decoders(const OnvifCameraModel& cam)
{
    std::vector<std::string> out;
    for (const auto& p : cam.Profiles()) {
        out.push_back(p.audioDecoder);
    }
    return out;
}

// The two-way audio slot of the driver.
class AudioOutONVIFAPI : public TestONVIFAPI {
public:
    using TestONVIFAPI::TestONVIFAPI;
    OnvifAudioOutSession*& Session() { return m_pAudioOutSession; }
};

struct AudioRig {
    std::unique_ptr<OnvifRig> rig;
    std::unique_ptr<AudioOutONVIFAPI> api;

    AudioRig(const std::map<std::string, std::string>& extra, uint16_t rtspPort, const std::string& mount)
    {
        rig.reset(new OnvifRig(OnvifMediaForms::Media1, Auth::Token));
        ScriptAudioOut(rig->cam);
        rig->cam.SetRtspPort(rtspPort);
        rig->cam.SetDefaultMount(mount);
        std::map<std::string, std::string> cap = ModelCap(OnvifMediaForms::Media1);
        cap["auth_method_list"] = "ws_token";
        for (const auto& kv : extra) {
            cap[kv.first] = kv.second;
        }
        DeviceCap devCap(cap);
        api.reset(new AudioOutONVIFAPI("127.0.0.1", rig->cam.Port(), "admin", "secret", "1", devCap, false, false));
    }
};

}  // namespace

// Pacing is real time against a real server: these cases run on the system clock.
TEST(OnvifAudioOut, ConnectSendFinishDeliverByteIdenticalMuLaw)
{
    struct Case {
        const char* name;
        owtest::AuthMode auth;
        std::string quirks;
        size_t packetBytes;
        bool markEvery;
    } cases[] = {
        {"basic", owtest::AuthMode::Basic, "", 160, false},
        {"digest", owtest::AuthMode::Digest, "", 160, false},
        {"basic v2, marker on every packet", owtest::AuthMode::Basic, "ONVIF_AO_V2,AO_SET_MARKER", 160, true},
        {"digest v2, 400-byte packets", owtest::AuthMode::Digest, "ONVIF_AO_V2,AO_FRAME_SIZE:400", 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::TempDir dir;
        owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", c.auth, "admin", "secret");
        if (!peer.Start()) {
            GTEST_SKIP() << peer.Error();
        }
        std::map<std::string, std::string> extra = {{"audio_output_format", "PCMU/8000/8/1"}};
        if (!c.quirks.empty()) {
            extra["api_specific"] = c.quirks;
        }
        AudioRig r(extra, static_cast<uint16_t>(peer.Port()), "/back");
        OWClock::Install(nullptr);
        owtest::LogCapture logs;
        ASSERT_EQ(0, r.api->AudioOutConnect());
        ASSERT_NE(nullptr, r.api->Session());
        EXPECT_EQ(12000u, r.api->Session()->GetMaxQueueBytes());
        EXPECT_EQ(peer.Url(), r.api->Session()->GetUrl());
        const std::string audio = Ulaw(4000);  // 0.5 s in chunks of 800 bytes
        for (size_t off = 0; off < audio.size(); off += 800) {
            std::string chunk = audio.substr(off, 800);
            int n = static_cast<int>(chunk.size());
            EXPECT_EQ(0, r.api->AudioOutSendData(&chunk[0], n));
            EXPECT_EQ(800, n);
        }
        EXPECT_EQ(0, r.api->AudioOutFinish());
        EXPECT_EQ(nullptr, r.api->Session());
        EXPECT_TRUE(peer.WaitForTeardowns(1));
        EXPECT_EQ(1u, peer.Teardowns());
        // Everything queued before the finish was played, the chunks unchanged and in order.
        EXPECT_TRUE(peer.WaitForBytes(audio.size()));
        EXPECT_TRUE(audio == peer.Received()) << peer.Received().size() << " bytes received";
        // In packets of the frame size, numbered and timed without a gap, one source; the
        // marker starts the talk spurt, or marks every packet when the camera asks for that.
        const std::vector<owtest::BackChannelPacket> packets = peer.Packets();
        ASSERT_EQ(audio.size() / c.packetBytes, packets.size());
        for (size_t i = 0; i < packets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.packetBytes, packets[i].payloadBytes);
            EXPECT_EQ(c.markEvery || i == 0, packets[i].marker);
            EXPECT_EQ(packets[0].ssrc, packets[i].ssrc);
            EXPECT_EQ(static_cast<uint16_t>(packets[0].sequence + i), packets[i].sequence);
            EXPECT_EQ(static_cast<uint32_t>(packets[0].timestamp + c.packetBytes * i), packets[i].timestamp);
        }
        // The decoder the URL search added to the chosen profile stays while audio may play.
        EXPECT_EQ((std::vector<std::string>{"", "AudioDecoderConfig_1"}), Decoders(r.rig->cam));
        EXPECT_FALSE(logs.Contains("secret"));
        EXPECT_FALSE(logs.Contains("Authorization"));
    }
}

TEST(OnvifAudioOut, ReleasingTheDriverEndsAnOpenSession)
{
    owtest::TempDir dir;
    owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", owtest::AuthMode::Digest, "admin", "secret");
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    AudioRig r({{"audio_output_format", "PCMU/8000/8/1"}}, static_cast<uint16_t>(peer.Port()), "/back");
    OWClock::Install(nullptr);
    ASSERT_EQ(0, r.api->AudioOutConnect());
    std::string chunk = Ulaw(1600);
    int n = static_cast<int>(chunk.size());
    r.api->AudioOutSendData(&chunk[0], n);
    r.api.reset();  // drains the queue, stops and joins the sender, tears the session down
    EXPECT_TRUE(peer.WaitForTeardowns(1));
    EXPECT_TRUE(peer.WaitForBytes(chunk.size()));
    EXPECT_TRUE(chunk == peer.Received()) << peer.Received().size() << " bytes received";
}

TEST(OnvifAudioOut, ConnectFailuresLeaveNoSessionAndNoAddedConfigurations)
{
    owtest::TempDir dir;
    owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", owtest::AuthMode::Digest, "admin", "other");
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    struct Case {
        const char* name;
        std::string format;
        bool uriFails;
        int result;
        std::vector<std::string> ops;  // the media operations of the connect that were answered
    } cases[] = {
        {"no format", "", false, 3, {}},
        {"incomplete format", "PCMU/8000/8/0", false, 3, {}},
        {"not mu-law", "PCMA/8000/8/1", false, 7, {}},
        {"no stream URI", "PCMU/8000/8/1", true, 1, {}},
        {"RTSP refuses the password", "PCMU/8000/8/1", false, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioRig r({{"audio_output_format", c.format}}, static_cast<uint16_t>(peer.Port()), "/back");
        if (c.uriFails) {
            r.rig->cam.FailCall("GetStreamUri", OnvifCameraModel::ArgFault("ter:NoProfile"), 1, 0);
        }
        owtest::LogCapture logs;
        EXPECT_EQ(c.result, r.api->AudioOutConnect());
        EXPECT_EQ(nullptr, r.api->Session());
        EXPECT_EQ((std::vector<std::string>{"", ""}), Decoders(r.rig->cam));
        EXPECT_FALSE(logs.Contains("secret"));
    }
}

TEST(OnvifAudioOut, ConnectRefusesABackChannelOfferingOnlyPcma)
{
    const std::string sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=S\r\nt=0 0\r\n"
                            "m=audio 0 RTP/AVP 8\r\na=rtpmap:8 PCMA/8000\r\na=control:back\r\na=sendonly\r\n";
    owtest::ScriptedRtspPeer peer;
    peer.Reply(owtest::RtspOk("Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n"));
    peer.Reply(owtest::RtspOk("Content-Type: application/sdp\r\n", sdp));
    AudioRig r({{"audio_output_format", "PCMU/8000/8/1"}}, static_cast<uint16_t>(peer.Port()), "/back");
    owtest::LogCapture logs;
    EXPECT_EQ(4, r.api->AudioOutConnect());
    EXPECT_EQ(nullptr, r.api->Session());
    // OPTIONS and DESCRIBE only: no SETUP of a channel it cannot feed, no PLAY.
    const std::vector<std::string> reqs = peer.Requests();
    ASSERT_EQ(2u, reqs.size());
    EXPECT_EQ(0u, reqs[0].find("OPTIONS " + peer.Url("/back") + " RTSP/1.0\r\n"));
    EXPECT_EQ(0u, reqs[1].find("DESCRIBE " + peer.Url("/back") + " RTSP/1.0\r\n"));
    EXPECT_NE(std::string::npos, reqs[1].find("\r\nRequire: www.onvif.org/ver20/backchannel\r\n"));
    EXPECT_TRUE(logs.Contains("Unable to initiate a sender for \"audio/PCMA\" subsession"));
    EXPECT_TRUE(logs.Contains("Failed to create a media session."));
    // The configurations the URL search added are gone again.
    EXPECT_EQ((std::vector<std::string>{"", ""}), Decoders(r.rig->cam));
}

TEST(OnvifAudioOut, ConnTestReadsTheBackChannelAndRestoresProfiles)
{
    const std::string sdpHead = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=S\r\nt=0 0\r\n";
    struct Case {
        const char* name;
        std::string publicList;
        std::string media;  // the back channel's m= and a= lines
        bool skipCodecCheck;
        int result;
        std::string channels;
        size_t requests;  // OPTIONS and DESCRIBE only: no SETUP, no PLAY
    } cases[] = {
        {"mono mu-law", "OPTIONS, DESCRIBE", "m=audio 0 RTP/AVP 0\r\na=control:back\r\na=sendonly\r\n", false, 0, "1", 2},
        {"two channels", "OPTIONS, DESCRIBE",
         "m=audio 0 RTP/AVP 97\r\na=rtpmap:97 PCMU/8000/2\r\na=control:back\r\na=sendonly\r\n", false, 0, "2", 2},
        {"PCMA only", "OPTIONS, DESCRIBE", "m=audio 0 RTP/AVP 8\r\na=control:back\r\na=sendonly\r\n", false, -1, "1", 2},
        {"PCMA with the codec check skipped", "OPTIONS, DESCRIBE",
         "m=audio 0 RTP/AVP 8\r\na=control:back\r\na=sendonly\r\n", true, 0, "1", 2},
        {"no back channel", "OPTIONS, DESCRIBE", "m=audio 0 RTP/AVP 0\r\na=recvonly\r\n", false, -1, "1", 2},
        {"no DESCRIBE offered", "OPTIONS, SETUP", "", false, -1, "1", 1},
        {"bad SDP", "OPTIONS, DESCRIBE", "garbage", false, -1, "1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::ScriptedRtspPeer peer;
        peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nPublic: " + c.publicList + "\r\n\r\n");
        const std::string sdp = c.media == "garbage" ? "garbage" : sdpHead + c.media;
        peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nContent-Type: application/sdp\r\nContent-Length: " +
                   std::to_string(sdp.size()) + "\r\n\r\n" + sdp);
        std::map<std::string, std::string> extra;
        if (c.skipCodecCheck) {
            extra["api_specific"] = "SKIP_CHECK_AO_CODEC";
        }
        AudioRig r(extra, static_cast<uint16_t>(peer.Port()), "/back");
        OnvifAudioOutSession s(&r.api->Cap(), "", 0, 0, 0);
        std::string channels = "1";
        EXPECT_EQ(c.result, s.RTSPConnTest(r.api->Media2(), r.api->Media1(), "127.0.0.1", peer.Port(), "admin",
                                           "secret", "PCMU", "8000", channels));
        EXPECT_EQ(c.channels, channels);
        EXPECT_EQ(c.requests, peer.Requests().size());
        EXPECT_EQ(0u, peer.Requests()[0].find("OPTIONS " + peer.Url("/back") + " RTSP/1.0\r\n"));
        // What the test added to the camera's profiles is gone again.
        EXPECT_EQ((std::vector<std::string>{"", ""}), Decoders(r.rig->cam));
        EXPECT_EQ(1u, r.rig->cam.Answered("RemoveAudioDecoderConfiguration").size());
    }
}

TEST(OnvifAudioOut, QueueTakesLongChunksInPiecesAndLogsWhatIsDropped)
{
    AudioRig r({}, 554, "/back");  // the rig's fake clock: the waits for room take no time
    OnvifAudioOutSession s(&r.api->Cap(), "PCMU", 8000, 8, 1);
    ASSERT_EQ(12000u, s.GetMaxQueueBytes());
    owtest::LogCapture logs;
    const std::string audio = Ulaw(30000);
    EXPECT_EQ(0, s.EnqueueData(audio.data(), static_cast<int>(audio.size())));
    // The first piece fits; the rest finds no room in 2.5 s and is dropped, and said so.
    EXPECT_TRUE(logs.Contains("18000 bytes dropped"));
    EXPECT_EQ((std::vector<int64_t>{0, 0, 0, 0, 0}), r.rig->SleepSecs());
    std::vector<unsigned char> buf(20000);
    EXPECT_EQ(12000u, s.ReadQueue(buf.data(), static_cast<unsigned>(buf.size())));
    EXPECT_TRUE(audio.substr(0, 12000) == std::string(buf.begin(), buf.begin() + 12000));
    EXPECT_TRUE(s.IsQueueEmpty());
    // After the stop nothing more is read.
    EXPECT_EQ(0, s.EnqueueData(audio.data(), 100));
    s.StopEventLoop();
    EXPECT_EQ(0u, s.ReadQueue(buf.data(), 100));
}

TEST(OnvifAudioOut, SetAudioOutputGainSetsEveryConfigurationAtAnotherLevel)
{
    const std::string confs =
        "<trt:Configurations token=\"AO_1\"><tt:Name>Speaker</tt:Name><tt:UseCount>2</tt:UseCount>"
        "<tt:OutputToken>AudioOutput_1</tt:OutputToken><tt:SendPrimacy>www.onvif.org/ver20/HalfDuplex/Server"
        "</tt:SendPrimacy><tt:OutputLevel>5</tt:OutputLevel></trt:Configurations>"
        "<trt:Configurations token=\"AO_2\"><tt:Name>Line &amp; out</tt:Name><tt:UseCount>0</tt:UseCount>"
        "<tt:OutputToken>AudioOutput_2</tt:OutputToken><tt:OutputLevel>7</tt:OutputLevel></trt:Configurations>";
    // The body as sent (white space between elements left out): the configuration as read, its
    // texts escaped again, with the new level.
    auto tt = [](const std::string& name, const std::string& text) {
        return "<" + name + " xmlns=\"http://www.onvif.org/ver10/schema\">" + text + "</" + name + ">";
    };
    auto set = [](const std::string& token, const std::string& inner) {
        return "<SetAudioOutputConfiguration xmlns=\"http://www.onvif.org/ver10/media/wsdl\"><Configuration token=\"" +
               token + "\">" + inner + "</Configuration><ForcePersistence>false</ForcePersistence>"
               "</SetAudioOutputConfiguration>";
    };
    const std::string setAo1 =
        set("AO_1", tt("Name", "Speaker") + tt("UseCount", "2") + tt("OutputToken", "AudioOutput_1") +
                        tt("SendPrimacy", "www.onvif.org/ver20/HalfDuplex/Server") + tt("OutputLevel", "{gain}"));
    const std::string setAo2 = set("AO_2", tt("Name", "Line &amp; out") + tt("UseCount", "0") +
                                               tt("OutputToken", "AudioOutput_2") + tt("OutputLevel", "{gain}"));
    struct Case {
        const char* name;
        std::string gain;
        bool listFails;
        bool firstSetFails;
        int result;
        std::vector<std::string> sets;  // the bodies sent, {gain} standing for the gain
        const char* log;                // a line the call logs ("" none looked for)
    } cases[] = {
        {"one at the level already", "7", false, false, 0, {setAo1}, ""},
        {"both changed", "3", false, false, 0, {setAo1, setAo2}, ""},
        {"a refused set is logged, the next still sent", "3", false, true, 0, {setAo1, setAo2},
         "Failed to set audio output [AO_1]'s gain."},
        {"list unreadable", "3", true, false, 1, {}, "Failed to get audio output configuration list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioRig r({}, 554, "/back");
        r.rig->cam.Soap().AnswerRaw("GetAudioOutputConfigurations",
                                    c.listFails ? OnvifCameraModel::Fault("ter:ActionNotSupported")
                                                : Media1Reply("GetAudioOutputConfigurations", confs));
        std::atomic<int> setCalls{0};
        r.rig->cam.Soap().Handle("SetAudioOutputConfiguration", [&](const owtest::SoapCall&) {
            return ++setCalls == 1 && c.firstSetFails ? OnvifCameraModel::Fault("ter:ConfigModify")
                                                      : Media1Reply("SetAudioOutputConfiguration", "");
        });
        owtest::LogCapture logs;
        EXPECT_EQ(c.result, r.api->SetAudioOutputGain(c.gain));
        std::vector<std::string> sent;
        for (const owtest::SoapCall& call : r.rig->cam.Soap().Calls()) {
            if (call.op == "SetAudioOutputConfiguration") {
                sent.push_back(call.compact);
            }
        }
        std::vector<std::string> want;
        for (std::string w : c.sets) {
            want.push_back(w.replace(w.find("{gain}"), 6, c.gain));
        }
        EXPECT_EQ(want, sent);
        if (*c.log) {
            EXPECT_TRUE(logs.Contains(c.log));
        }
    }
}

TEST(OnvifAudioOut, DrainWaitsTillTheAudioLastReadHasPlayed)
{
    AudioRig r({}, 554, "/back");  // the rig's fake clock
    OnvifAudioOutSession s(&r.api->Cap(), "PCMU", 8000, 8, 1);
    const std::string audio = Ulaw(480);
    std::vector<unsigned char> buf(160);
    ASSERT_EQ(0, s.EnqueueData(audio.data(), static_cast<int>(audio.size())));
    // Three packets read at once (a sender catching up) are 60 ms of audio from now on; a
    // read 30 ms later leaves 30 ms of them.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(160u, s.ReadQueue(buf.data(), 160));
    }
    r.rig->clock.Advance(30000);
    const int64_t before = r.rig->clock.SleptUs();
    s.WaitQueueDrained();
    EXPECT_EQ(30000, r.rig->clock.SleptUs() - before);
    // Once that time has passed, nothing is waited for.
    s.WaitQueueDrained();
    EXPECT_EQ(30000, r.rig->clock.SleptUs() - before);
}

TEST(OnvifAudioOut, KeepAliveEvery55SecondsWhileTheLoopRuns)
{
    owtest::ScriptedRtspPeer peer;
    peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nPublic: OPTIONS, DESCRIBE\r\n\r\n");
    AudioRig r({}, static_cast<uint16_t>(peer.Port()), "/back");
    OnvifAudioOutSession s(&r.api->Cap(), "PCMU", 8000, 8, 1);
    ASSERT_EQ(0, s.GetAudioOutStmUri(r.api->Media2(), r.api->Media1(), "127.0.0.1", peer.Port()));
    ASSERT_EQ(0, s.InitRTSPClient());
    ASSERT_EQ(0, s.VerifyRTSPConn("admin", "secret"));
    std::thread sender([&] { s.RunSender(); });
    r.rig->clock.Advance(54 * 1000000LL);
    s.SendKeepAlive("admin", "secret");
    r.rig->clock.Advance(1000000);
    s.SendKeepAlive("admin", "secret");
    EXPECT_TRUE(peer.WaitForRequests(2));
    s.StopEventLoop();
    sender.join();
    ASSERT_EQ(2u, peer.Requests().size());
    EXPECT_EQ(0u, peer.Request(1).find("OPTIONS " + peer.Url("/back") + " RTSP/1.0\r\nCSeq: 2\r\n"));
}
