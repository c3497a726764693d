// AVTECH and EverFocus detectors: keywords in the RTP header extension (judged directly, and a
// camera whose two detectors share the RTSP fetch stand-in), and EverFocus 308-byte records
// (judged directly, and read from the fake device's endless reply over TLS).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eventstreams.h"
#include "vendor/avtechdetector.h"
#include "vendor/everfocusdetector.h"
#include "vendortest.h"

using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Bytes = std::vector<char>;

// `size` bytes of 'x' with `text` written at `offset`.
Bytes ExtData(size_t size, const std::string& text = "", size_t offset = 0)
{
    Bytes b(size, 'x');
    for (size_t i = 0; i < text.size() && offset + i < size; ++i) {
        b[offset + i] = text[i];
    }
    return b;
}

template <typename Det>
std::pair<bool, int> Judge(Det& det, const Bytes& data)
{
    int level = -1;
    // An exact-size copy on the heap: a read past the end shows under the sanitizers.
    std::unique_ptr<char[]> copy(new char[data.size() + 1]);
    std::copy(data.begin(), data.end(), copy.get());
    const bool trig = det.IsTrig(data.empty() ? nullptr : copy.get(), static_cast<int>(data.size()), level);
    return {trig, level};
}

std::vector<unsigned char> Unsigned(const Bytes& b) { return std::vector<unsigned char>(b.begin(), b.end()); }

// An EverFocus record: 308 bytes, the input state at 48 and the motion state at 56.
std::string Record(char input, char motion, size_t size = 308)
{
    std::string r(size, '\0');
    if (size > 56) {
        r[48] = input;
        r[56] = motion;
    }
    return r;
}

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct AvtechEverFocus : vendortest::VendorTest {
    std::unique_ptr<owtest::DetHost> Host(int camId, const std::string& api, int stmType = 1)
    {
        auto host = std::make_unique<owtest::DetHost>(std::map<std::string, std::string>{{"api", api}}, camId);
        CamMediatorInfo info = host->mediator.Info();
        info.detStmType = stmType;
        host->mediator.SetInfo(info);
        return host;
    }
};

}  // namespace

// A keyword counts from offset 0 up to length - 17 - its length; case-sensitive.
TEST_F(AvtechEverFocus, AvtechKeywordNeedsSeventeenBytesAfterIt)
{
    auto host = Host(1, "avtech");
    AVTECHMD md(host->HandlerSet());
    AVTECHPD pd(host->HandlerSet());
    struct Case {
        const char* name;
        Bytes data;
        std::pair<bool, int> md, pd;
    } cases[] = {
        {"MOTION at 17 of 40", ExtData(40, "MOTION", 17), {true, 100}, {false, 0}},
        {"MOTION at 18 of 40", ExtData(40, "MOTION", 18), {false, 0}, {false, 0}},
        {"MOTION at 0 of 23", ExtData(23, "MOTION", 0), {true, 100}, {false, 0}},
        {"10 bytes", ExtData(10, "PIR", 0), {false, 0}, {false, 0}},
        {"PIR at 20 of 40", ExtData(40, "PIR", 20), {false, 0}, {true, 100}},
        {"PIR at 21 of 40", ExtData(40, "PIR", 21), {false, 0}, {false, 0}},
        {"PIR at 0 of 20", ExtData(20, "PIR", 0), {false, 0}, {true, 100}},
        {"pir lower case", ExtData(40, "pir", 3), {false, 0}, {false, 0}},
        {"motion lower case", ExtData(40, "motion", 3), {false, 0}, {false, 0}},
        {"both", ExtData(60, "MOTION PIR", 2), {true, 100}, {true, 100}},
        {"empty", Bytes(), {false, 0}, {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.md, Judge(md, c.data)) << c.name;
        EXPECT_EQ(c.pd, Judge(pd, c.data)) << c.name;
    }
    std::string path = "x";
    int port = 554;
    EXPECT_EQ(0, md.GetPathPort(path, port));
    EXPECT_EQ("", path);
    EXPECT_EQ(0, port);
}

// Motion and PIR of one camera: the first started reads the fetch stand-in and hands the extension data
// of each packet to the other.
TEST_F(AvtechEverFocus, AvtechDetectorsShareTheCameraStream)
{
    auto mdHost = Host(5, "avtechv2");
    auto pdHost = Host(5, "avtechv2");
    AVTECHMD md(mdHost->HandlerSet());
    AVTECHPD pd(pdHost->HandlerSet());
    RtspFetch& fetch = mdHost->rtspFetch;
    fetch.Enable(true);
    fetch.PushExtData(Unsigned(ExtData(40, "MOTION", 1)));
    fetch.PushExtData(Unsigned(ExtData(40, "PIR", 1)));
    fetch.PushExtData(Unsigned(ExtData(8, "MOTION", 0)));
    ASSERT_EQ(0, pd.Start());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(pdHost->eventBuf.Log().WaitForCount(3, kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    EXPECT_EQ(0, pd.Stop());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(mdHost->eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(pdHost->eventBuf.Log().History())));
    const TrigStates pd3 = States(pdHost->eventBuf.Log().History());
    ASSERT_GE(pd3.size(), 3u);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}, {false, 0}}), TrigStates(pd3.begin(), pd3.begin() + 3));
}

// Only a whole record counts, and only the value 1.
TEST_F(AvtechEverFocus, EverFocusRecordMotionByte)
{
    auto host = Host(1, "everfocus");
    EverFocusMD md(host->HandlerSet());
    struct Case {
        const char* name;
        Bytes record;
        std::pair<bool, int> expect;
    } cases[] = {
        {"motion 1, input 0", AsBytes(Record(0, 1)), {true, 100}},
        {"motion 0, input 1", AsBytes(Record(1, 0)), {false, 0}},
        {"motion 2", AsBytes(Record(0, 2)), {false, 0}},
        {"307 bytes", AsBytes(Record(0, 1, 307)), {false, 0}},
        {"309 bytes", AsBytes(Record(0, 1, 309)), {false, 0}},
        {"empty", Bytes(), {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expect, Judge(md, c.record)) << c.name;
    }
}

// The endless reply over TLS (the camera's HTTPS setting): each record judged, a short record
// ends the connection with a reset, and the detector connects again.
TEST_F(AvtechEverFocus, EverFocusRecordsFromTheStreamOverTls)
{
    vendortest::Camera cam({{"api", "everfocus"}}, 3, true);
    cam.dev.On("GET", "/PSIA/Custom/Everfocus/events")
        .Reply(owtest::FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(owtest::StreamHead("application/octet-stream"),
                                        {Record(0, 1), Record(1, 0), Record(0, 1), Record(0, 1, 100)}));
    EverFocusMD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    EXPECT_TRUE(cam.dev.WaitForConnections(2, 10000));
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}}), TrigStates(states.begin(), states.begin() + 4));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
    EXPECT_EQ("/PSIA/Custom/Everfocus/events", cam.dev.Request(0).target);
}
