// The RTP metadata base's reporting: the statuses of one document into the indexed and plain
// event buffers, the owner's documents handed to registered metadata detectors (a stopped one
// is reset instead), and documents that are null, empty or no XML dropped.
#include <gtest/gtest.h>

#include <cstring>

#include "detregistrycheck.h"
#include "dethost.h"
#include "logcapture.h"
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
