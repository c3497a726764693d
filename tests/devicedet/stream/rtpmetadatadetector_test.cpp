// The RTP metadata base's reporting: the statuses of one document into the indexed and plain
// event buffers, the owner's documents handed to registered metadata detectors (a stopped one
// is reset instead), and documents that are null, empty or no XML dropped.
#include <gtest/gtest.h>

#include <cstring>

#include "detregistrycheck.h"
#include "dethost.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "rtpstream.h"
#include "rtsptunnelgateway.h"
#include "stream/metarecvctrler.h"
#include "stream/rtpmetadatadetector.h"

namespace {

using TrigStates = std::vector<std::tuple<int, bool, int>>;

// Reads <s i="index" t="trig" l="level"/> elements of the document; never connects.
class TestMetaDet : public RtpMetaDataDetector {
public:
    TestMetaDet(const DetHandlerSet& set, int detType) : RtpMetaDataDetector(set, 10) { SetDetType(detType); }
    ~TestMetaDet() override { Stop(); }
    bool UpdateConnParams(RTSP_RECV_PARAM&) override { return false; }
    bool ParseMetaData(xmlDoc* doc, STS_MAP& statuses) override
    {
        ++parses;
        for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n != nullptr; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) {
                continue;
            }
            auto attr = [&](const char* name) {
                xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
                const int out = v != nullptr ? atoi(reinterpret_cast<const char*>(v)) : 0;
                xmlFree(v);
                return out;
            };
            statuses[attr("i")] = STS_INFO{attr("t") != 0, attr("l")};
        }
        return !statuses.empty();
    }
    ReceiverCtrler* NewRecvCtrler() override { return new AcapRecvCtrler(this); }
    int parses = 0;
};

// Reads the metadata stream of a camera over the HTTP tunnel (the gateway's port), the RTSP
// server behind it on `rtspPort`.
class TunnelMetaDet : public TestMetaDet {
public:
    TunnelMetaDet(const DetHandlerSet& set, int rtspPort, int tunnelPort, std::string password)
        : TestMetaDet(set, 5), m_RtspPort(rtspPort), m_TunnelPort(tunnelPort), m_Password(std::move(password))
    {
    }
    ~TunnelMetaDet() override { Stop(); }
    bool UpdateConnParams(RTSP_RECV_PARAM& param) override
    {
        param.nRtspPort = m_RtspPort;
        param.strRtspPath = "/axis-media/media.amp?video=0&audio=0&metadata=1&event=on";
        param.nTransMode = 3;
        param.nHttpPort = m_TunnelPort;
        param.strPassword = m_Password;
        return true;
    }

private:
    int m_RtspPort;
    int m_TunnelPort;
    std::string m_Password;
};

TrigStates Records(const EventHistory& h)
{
    TrigStates out;
    for (const EventRecord& r : h) {
        out.emplace_back(r.index, r.trig, r.level);
    }
    return out;
}

void Feed(TestMetaDet& det, const std::string& text)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    det.UpdateTrigger(buf.data(), static_cast<int>(text.size()));
}

}  // namespace

class RtpMetaDataTest : public owtest::DetRegistryTest {};

TEST_F(RtpMetaDataTest, StatusesOfOneDocumentForTheOwnerAndItsRegisteredDetectors)
{
    owtest::DetHost host;
    owtest::DetHost memberHost;
    DetHandlerSet ownerSet = host.HandlerSet();
    DetHandlerSet memberSet = memberHost.HandlerSet();
    memberSet.CamMediatorHdlObj = ownerSet.CamMediatorHdlObj;  // the same camera
    TestMetaDet owner(ownerSet, 5);
    TestMetaDet member(memberSet, 1);
    // The loops end at once (no connection parameters); both stay running.
    ASSERT_EQ(0, owner.Start());
    ASSERT_EQ(0, member.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, 1000000));  // the owner's closing reset
    host.eventBuf.Log().Clear();
    host.eventBufMap.Log().Clear();
    memberHost.eventBuf.Log().Clear();

    owtest::LogCapture logs;
    Feed(owner, "<d><s i=\"0\" t=\"1\" l=\"50\"/><s i=\"2\" t=\"0\" l=\"80\"/></d>");
    EXPECT_EQ((TrigStates{{0, true, 50}, {2, false, 80}}), Records(host.eventBufMap.Log().History()));
    EXPECT_EQ((TrigStates{{0, true, 80}}), Records(host.eventBuf.Log().History()));
    EXPECT_EQ((TrigStates{{0, true, 80}}), Records(memberHost.eventBuf.Log().History()));
    EXPECT_EQ(1, member.parses);
    // Not XML, empty, null: dropped with a line each.
    Feed(owner, "<d><s");
    Feed(owner, "");
    owner.UpdateTrigger(nullptr, 0);
    EXPECT_TRUE(logs.Contains("Cam[1]: xmlParseMemory failed."));
    EXPECT_TRUE(logs.Contains("Cam[1]: Wrong input argument. Buffer is empty."));
    EXPECT_TRUE(logs.Contains("Cam[1]: Wrong input argument. Buffer is null."));
    EXPECT_EQ(1, member.parses);
    // An empty map: the plain buffer off; a stopped member is reset instead of parsed.
    EXPECT_EQ(0, member.Stop());
    memberHost.eventBuf.Log().Clear();
    Feed(owner, "<d/>");
    EXPECT_EQ(1, member.parses);
    EXPECT_EQ((TrigStates{{0, false, 0}}), Records(memberHost.eventBuf.Log().History()));
    owner.UpdateSts(STS_MAP());
    EXPECT_EQ((std::tuple<int, bool, int>(0, false, 0)), Records(host.eventBuf.Log().History()).back());
    EXPECT_EQ(0, owner.Stop());
}

// The metadata stream over an HTTP tunnel whose GET and POST ask for Digest: both answer the
// challenge and the documents reach the detector.
TEST_F(RtpMetaDataTest, TunnelBehindDigestCarriesTheDocuments)
{
    owtest::ScriptedRtspPeer peer;
    const std::string sdp = "v=0\r\ns=S\r\nt=0 0\r\nm=application 0 RTP/AVP 107\r\n"
                            "a=rtpmap:107 vnd.onvif.metadata/90000\r\na=control:m\r\n";
    dettest::ScriptOneTrack(peer, sdp,
                            owtest::InterleavedFrame(0, dettest::Rtp(107, true, "<d><s i=\"3\" t=\"1\" l=\"70\"/></d>")));
    owtest::RtspTunnelGateway gw(peer.Port(), owtest::FakeAuth::Digest("admin", "pw"),
                                 owtest::FakeAuth::Digest("admin", "pw"));
    owtest::DetHost host;
    TunnelMetaDet det(host.HandlerSet(), peer.Port(), gw.Port(), "pw");
    ASSERT_EQ(0, det.Start());
    EXPECT_TRUE(host.eventBufMap.Log().WaitUntil(
        [](const EventHistory& h) {
            for (const EventRecord& r : h) {
                if (r.index == 3 && r.trig && r.level == 70) {
                    return true;
                }
            }
            return false;
        },
        10000000));
    EXPECT_EQ(0, det.Stop());
    ASSERT_TRUE(gw.WaitForHeads(3));
    EXPECT_EQ(0u, gw.Summary().find("GET -,GET Digest,POST Digest"));
    for (const owtest::FakeRequest& h : gw.Heads()) {
        if (h.HasHeader("Authorization")) {
            EXPECT_EQ(owtest::AuthOutcome::Accepted, h.auth);
        }
    }
    ASSERT_GE(peer.Requests().size(), 3u);
    EXPECT_EQ(0u, peer.Request(0).find("DESCRIBE " + peer.Url("/axis-media/media.amp?video=0&audio=0&metadata=1&event=on")));
}

// A camera that refuses the tunnel (wrong password) is asked again after 1 s, then 2 s, 4 s,
// 8 s ... (on the clock seam), not every 300 ms; a session that ran is followed by the 300 ms
// pause.
TEST_F(RtpMetaDataTest, RefusedTunnelBacksOff)
{
    EXPECT_EQ(300, RtpMetaDataDetector::PassPauseMs(0));
    const int64_t pauses[] = {1000, 2000, 4000, 8000, 16000, 32000, 32000, 32000};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pauses[i], RtpMetaDataDetector::PassPauseMs(i + 1)) << i;
    }
    EXPECT_EQ(32000, RtpMetaDataDetector::PassPauseMs(1000000));

    owtest::FakeClock clock;
    owtest::ScriptedRtspPeer peer;
    owtest::RtspTunnelGateway gw(peer.Port(), owtest::FakeAuth::Digest("admin", "pw"),
                                 owtest::FakeAuth::Digest("admin", "pw"));
    owtest::DetHost host;
    TunnelMetaDet det(host.HandlerSet(), peer.Port(), gw.Port(), "wrong");
    ASSERT_EQ(0, det.Start());
    // Five attempts, each a GET without and a GET with (wrong) credentials.
    ASSERT_TRUE(gw.WaitForHeads(10, 20000));
    EXPECT_EQ(0, det.Stop());
    const std::vector<owtest::FakeRequest> heads = gw.Heads();
    const std::vector<int64_t> stamps = gw.Stamps();
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ("GET", heads[i].method) << i;
        EXPECT_EQ(i % 2 == 0 ? owtest::AuthOutcome::Missing : owtest::AuthOutcome::Wrong, heads[i].auth) << i;
    }
    for (size_t attempt = 1; attempt < 5; ++attempt) {
        EXPECT_EQ(pauses[attempt - 1] * 1000, stamps[attempt * 2] - stamps[attempt * 2 - 2]) << attempt;
    }
    EXPECT_TRUE(peer.Requests().empty());
}
