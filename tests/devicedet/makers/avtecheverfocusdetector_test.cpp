// AVTECH and EverFocus detectors: keywords in the RTP header extension (judged directly, and
// cameras whose detectors share the RTSP fetch stand-in), and EverFocus 308-byte records
// (judged directly, and read from the fake device's endless reply over TLS by both detectors).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eventstreams.h"
#include "makers/avtechdetector.h"
#include "makers/everfocusdetector.h"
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

template <typename Det>
std::pair<bool, int> JudgePort(Det& det, int port, const Bytes& data)
{
    int level = -1;
    std::unique_ptr<char[]> copy(new char[data.size() + 1]);
    std::copy(data.begin(), data.end(), copy.get());
    const bool trig = det.IsTrig(port, data.empty() ? nullptr : copy.get(), static_cast<int>(data.size()), level);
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

// A keyword counts from offset 0 up to length - 17 - its length; case-sensitive. The input
// detector reports the same state on every input.
TEST_F(AvtechEverFocus, AvtechKeywordNeedsSeventeenBytesAfterIt)
{
    auto host = Host(1, "avtechv2");
    AVTECHMD md(host->HandlerSet());
    AVTECHPD pd(host->HandlerSet());
    AVTECHAD ad(host->HandlerSet());
    AVTECHDI di(host->HandlerSet());
    using S = std::pair<bool, int>;
    const S on{true, 100};
    const S off{false, 0};
    struct Case {
        const char* name;
        Bytes data;
        S md, pd, ad, di;
    } cases[] = {
        {"MOTION at 17 of 40", ExtData(40, "MOTION", 17), on, off, off, off},
        {"MOTION at 18 of 40", ExtData(40, "MOTION", 18), off, off, off, off},
        {"MOTION at 0 of 23", ExtData(23, "MOTION", 0), on, off, off, off},
        {"10 bytes", ExtData(10, "PIR", 0), off, off, off, off},
        {"10 bytes of ALARM", ExtData(10, "ALARM", 0), off, off, off, off},
        {"PIR at 20 of 40", ExtData(40, "PIR", 20), off, on, off, off},
        {"PIR at 21 of 40", ExtData(40, "PIR", 21), off, off, off, off},
        {"PIR at 0 of 20", ExtData(20, "PIR", 0), off, on, off, off},
        {"ADETECT at 16 of 40", ExtData(40, "ADETECT", 16), off, off, on, off},
        {"ADETECT at 17 of 40", ExtData(40, "ADETECT", 17), off, off, off, off},
        {"ALARM at 18 of 40", ExtData(40, "ALARM", 18), off, off, off, on},
        {"ALARM at 19 of 40", ExtData(40, "ALARM", 19), off, off, off, off},
        {"ALARM at 0 of 22", ExtData(22, "ALARM", 0), off, off, off, on},
        {"pir lower case", ExtData(40, "pir", 3), off, off, off, off},
        {"motion lower case", ExtData(40, "motion", 3), off, off, off, off},
        {"alarm lower case", ExtData(40, "alarm adetect", 3), off, off, off, off},
        {"both", ExtData(60, "MOTION PIR", 2), on, on, off, off},
        {"empty", Bytes(), off, off, off, off},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.md, Judge(md, c.data)) << c.name;
        EXPECT_EQ(c.pd, Judge(pd, c.data)) << c.name;
        EXPECT_EQ(c.ad, Judge(ad, c.data)) << c.name;
        for (int port : {0, 3}) {
            EXPECT_EQ(c.di, JudgePort(di, port, c.data)) << c.name << " port " << port;
        }
    }
    for (RtpHdrDetector* det : std::vector<RtpHdrDetector*>{&md, &pd, &ad, &di}) {
        std::string path = "x";
        int port = 554;
        EXPECT_EQ(0, det->GetPathPort(path, port));
        EXPECT_EQ("", path);
        EXPECT_EQ(0, port);
    }
    EXPECT_EQ(4, ad.GetDetType());
    EXPECT_EQ(2, di.GetDetType());
}

// Motion owns the fetch stand-in; audio and the inputs (two) are served each packet's
// extension data by it.
TEST_F(AvtechEverFocus, AvtechAudioAndInputsShareTheCameraStream)
{
    auto mdHost = Host(7, "avtechv2");
    auto adHost = Host(7, "avtechv2");
    auto diHost = std::make_unique<owtest::DetHost>(
        std::map<std::string, std::string>{{"api", "avtechv2"}, {"alarm_input", "2"}}, 7);
    AVTECHMD md(mdHost->HandlerSet());
    AVTECHAD ad(adHost->HandlerSet());
    AVTECHDI di(diHost->HandlerSet());
    RtspFetch& fetch = mdHost->rtspFetch;
    fetch.Enable(true);
    fetch.PushExtData(Unsigned(ExtData(40, "ALARM", 1)));
    fetch.PushExtData(Unsigned(ExtData(40, "ADETECT", 1)));
    fetch.PushExtData(Unsigned(ExtData(8, "ALARM", 0)));
    ASSERT_EQ(0, ad.Start());
    ASSERT_EQ(0, di.Start());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(adHost->eventBuf.Log().WaitForCount(3, kSeamWaitUs));
    ASSERT_TRUE(diHost->eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    EXPECT_EQ(0, ad.Stop());
    EXPECT_EQ(0, di.Stop());
    const TrigStates ad3 = States(adHost->eventBuf.Log().History());
    ASSERT_GE(ad3.size(), 3u);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}, {false, 0}}), TrigStates(ad3.begin(), ad3.begin() + 3));
    const EventHistory h = diHost->eventBufMap.Log().History();
    for (int port = 0; port < 2; ++port) {
        const TrigStates s = States(h, port);
        ASSERT_GE(s.size(), 3u) << port;
        EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), TrigStates(s.begin(), s.begin() + 3)) << port;
    }
    EXPECT_TRUE(States(h, 2).empty());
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

// Only a whole record counts, and only the value 1; the input state is the same on every
// input.
TEST_F(AvtechEverFocus, EverFocusRecordBytes)
{
    auto host = Host(1, "everfocus");
    EverFocusMD md(host->HandlerSet());
    EverFocusDI di(host->HandlerSet());
    EXPECT_EQ(2, di.GetDetType());
    struct Case {
        const char* name;
        Bytes record;
        std::pair<bool, int> md, di;
    } cases[] = {
        {"motion 1, input 0", AsBytes(Record(0, 1)), {true, 100}, {false, 0}},
        {"motion 0, input 1", AsBytes(Record(1, 0)), {false, 0}, {true, 100}},
        {"both 1", AsBytes(Record(1, 1)), {true, 100}, {true, 100}},
        {"motion 2, input 2", AsBytes(Record(2, 2)), {false, 0}, {false, 0}},
        {"307 bytes", AsBytes(Record(1, 1, 307)), {false, 0}, {false, 0}},
        {"309 bytes", AsBytes(Record(1, 1, 309)), {false, 0}, {false, 0}},
        {"empty", Bytes(), {false, 0}, {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.md, Judge(md, c.record)) << c.name;
        for (int port : {0, 1, 5}) {
            EXPECT_EQ(c.di, JudgePort(di, port, c.record)) << c.name << " port " << port;
        }
    }
}

// The endless reply over TLS (the camera's HTTPS setting): each record judged by motion and,
// handed on, by the inputs; a short record ends the connection with a reset of both, and the
// owner connects again.
TEST_F(AvtechEverFocus, EverFocusRecordsFromTheStreamOverTls)
{
    vendortest::Camera cam({{"api", "everfocus"}}, 3, true);
    owtest::DetHost diHost({{"api", "everfocus"}, {"alarm_input", "2"}}, 3);
    cam.dev.On("GET", "/PSIA/Custom/Everfocus/events")
        .Reply(owtest::FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(owtest::StreamHead("application/octet-stream"),
                                        {Record(0, 1), Record(1, 0), Record(0, 1), Record(1, 1, 100)}));
    EverFocusMD md(cam.host.HandlerSet());
    EverFocusDI di(diHost.HandlerSet());
    ASSERT_EQ(0, di.Start());
    ASSERT_EQ(0, md.Start());
    EXPECT_TRUE(cam.dev.WaitForConnections(2, 10000));
    EXPECT_EQ(0, md.Stop());
    EXPECT_EQ(0, di.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}}), TrigStates(states.begin(), states.begin() + 4));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
    const EventHistory h = diHost.eventBufMap.Log().History();
    for (int port = 0; port < 2; ++port) {
        const TrigStates s = States(h, port);
        ASSERT_GE(s.size(), 4u) << port;
        EXPECT_EQ((TrigStates{{false, 0}, {true, 100}, {false, 0}, {false, 0}}), TrigStates(s.begin(), s.begin() + 4))
            << port;
    }
    EXPECT_EQ("/PSIA/Custom/Everfocus/events", cam.dev.Request(0).target);
}
