// The own cameras' event detectors: messages of the RTP header extension built here (event
// mask, length table, blocks), judged one by one on the clock seam, and a whole camera whose
// five detectors share the RTSP fetch stand-in.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logcapture.h"
#include "makers/korvantodetector.h"
#include "vendortest.h"

using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Bytes = std::vector<char>;

void PutU16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// One own-camera event message: blocks by event-mask bit (laid out in bit order), extra
// length-table entries for the flag byte's bits, and ways to break it.
class KorvMsg {
public:
    KorvMsg& Block(int bit, const Bytes& block)
    {
        m_Blocks[bit] = block;
        return *this;
    }
    KorvMsg& Bit(int bit) { return Block(bit, {}); }
    // Flag byte with its entries (one per set bit), placed after the mask's blocks.
    KorvMsg& Flags(uint8_t flags, std::vector<Bytes> blocks)
    {
        m_Flags = flags;
        m_FlagBlocks = std::move(blocks);
        return *this;
    }
    KorvMsg& Absent()
    {
        m_Present = 0;
        return *this;
    }
    // Replaces the length table's entries (the table keeps its size).
    KorvMsg& Table(std::vector<unsigned> entries)
    {
        m_Table = std::move(entries);
        return *this;
    }
    KorvMsg& CutTo(size_t size)
    {
        m_Cut = size;
        return *this;
    }

    Bytes Build() const
    {
        uint32_t mask = 0;
        std::vector<Bytes> blocks;
        for (const auto& b : m_Blocks) {
            mask |= 1u << b.first;
            blocks.push_back(b.second);
        }
        blocks.insert(blocks.end(), m_FlagBlocks.begin(), m_FlagBlocks.end());
        Bytes out{static_cast<char>(m_Present), static_cast<char>(m_Flags)};
        PutU16(out, mask >> 16);
        PutU16(out, mask & 0xFFFF);
        for (size_t i = 0; i < blocks.size(); ++i) {
            PutU16(out, i < m_Table.size() ? m_Table[i] : static_cast<unsigned>(blocks[i].size()));
        }
        for (const Bytes& b : blocks) {
            out.insert(out.end(), b.begin(), b.end());
        }
        while (out.size() < 8) {
            out.push_back(0);
        }
        if (m_Cut < out.size()) {
            out.resize(m_Cut);
        }
        return out;
    }
    std::vector<unsigned char> Unsigned() const
    {
        const Bytes b = Build();
        return std::vector<unsigned char>(b.begin(), b.end());
    }

private:
    uint8_t m_Present = 1;
    uint8_t m_Flags = 0;
    std::map<int, Bytes> m_Blocks;
    std::vector<Bytes> m_FlagBlocks;
    std::vector<unsigned> m_Table;
    size_t m_Cut = static_cast<size_t>(-1);
};

// Motion block: 8 bytes not read, width, height, then the grid with the first `cells` bits set.
Bytes MotionBlock(int width, int height, int cells)
{
    Bytes b(8, 0);
    PutU16(b, static_cast<unsigned>(width));
    PutU16(b, static_cast<unsigned>(height));
    Bytes grid(static_cast<size_t>(width * height / 8), 0);
    for (int c = 0; c < cells; ++c) {
        grid[static_cast<size_t>(c / 8)] = static_cast<char>(grid[static_cast<size_t>(c / 8)] | (1 << (c % 8)));
    }
    b.insert(b.end(), grid.begin(), grid.end());
    return b;
}

Bytes AudioBlock(int level, int alarm, size_t extra = 0)
{
    Bytes b;
    PutU16(b, static_cast<unsigned>(level) & 0xFFFF);
    PutU16(b, static_cast<unsigned>(alarm) & 0xFFFF);
    b.resize(b.size() + extra, 0);
    return b;
}

struct IORecord {
    unsigned port, type, normal, active;
};
Bytes IOBlock(const std::vector<IORecord>& records, size_t extra = 0)
{
    Bytes b;
    for (const IORecord& r : records) {
        PutU16(b, r.port);
        PutU16(b, r.type);
        PutU16(b, r.normal);
        PutU16(b, r.active);
    }
    b.resize(b.size() + extra, 0);
    return b;
}

// QR block: five lengths (missing ones 0), then the texts.
Bytes QRBlock(const std::vector<unsigned>& lengths, const std::string& texts)
{
    Bytes b;
    for (size_t i = 0; i < 5; ++i) {
        PutU16(b, i < lengths.size() ? lengths[i] : 0);
    }
    b.insert(b.end(), texts.begin(), texts.end());
    return b;
}

const int kMotion = 0, kAudio = 1, kTamper = 2, kIO = 3, kQR = 12;

struct Korvanto : vendortest::VendorTest {
    // One camera of the maker (own id, own buffers); messages judged directly. With
    // `runIdle` the detector is started on an HTTP detection stream: it reads nothing but
    // counts as running, so that its update step can be driven by hand.
    std::unique_ptr<owtest::DetHost> Host(int camId, const std::string& region = "", bool custom = false)
    {
        std::map<std::string, std::string> keys{{"api", "korvanto"}, {"alarm_input", "2"}, {"digital_io", "2"}};
        if (custom) {
            keys["api_specific"] = "CUSTOM_MD_REGION";
        }
        auto host = std::make_unique<owtest::DetHost>(keys, camId);
        CamMediatorInfo info = host->mediator.Info();
        info.mdRegion = region;
        info.detStmType = 2;
        host->mediator.SetInfo(info);
        return host;
    }
};

std::pair<bool, int> Judge(RtpHdrDetector& det, const Bytes& msg)
{
    int level = 0;
    // An exact-size copy on the heap: a read past the end shows under the sanitizers.
    std::unique_ptr<char[]> data(new char[msg.size()]);
    std::copy(msg.begin(), msg.end(), data.get());
    const bool trig = det.IsTrig(data.get(), static_cast<int>(msg.size()), level);
    return {trig, level};
}

std::pair<bool, int> JudgePort(RtpHdrDetector& det, int port, const Bytes& msg)
{
    int level = 0;
    std::unique_ptr<char[]> data(new char[msg.size()]);
    std::copy(msg.begin(), msg.end(), data.get());
    const bool trig = det.IsTrig(port, data.get(), static_cast<int>(msg.size()), level);
    return {trig, level};
}

void Update(RtpHdrDetector& det, const Bytes& msg)
{
    std::unique_ptr<char[]> data(new char[msg.size()]);
    std::copy(msg.begin(), msg.end(), data.get());
    det.DoUpdateTrigger(data.get(), static_cast<int>(msg.size()), 0);
}

}  // namespace

TEST_F(Korvanto, MotionRegionMaskAndGridLevels)
{
    const std::string allOn(144, 'F');
    const std::string nineCells = "FF01" + std::string(140, '0');  // cells 0-7 and 8
    struct Case {
        const char* name;
        std::string region;
        bool custom;
        Bytes msg;
        std::pair<bool, int> expect;
    } cases[] = {
        {"9 of 576 cells", allOn, false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 9)).Build(), {true, 1}},
        {"whole grid", allOn, false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 576)).Build(), {true, 100}},
        {"grid swapped", allOn, false, KorvMsg().Block(kMotion, MotionBlock(18, 32, 288)).Build(), {true, 50}},
        {"region of 143", std::string(143, '0'), false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 576)).Build(), {true, 100}},
        {"region of 145", std::string(145, '0'), false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 576)).Build(), {true, 100}},
        {"no enabled cell", std::string(144, '0'), false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 576)).Build(), {true, 0}},
        {"9 enabled, 9 seen", nineCells, false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 9)).Build(), {true, 100}},
        {"9 enabled, 4 seen", nineCells, false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 4)).Build(), {true, 44}},
        {"custom 24 x 24", allOn, true, KorvMsg().Block(kMotion, MotionBlock(24, 24, 576)).Build(), {true, 100}},
        {"custom refuses 32 x 18", allOn, true, KorvMsg().Block(kMotion, MotionBlock(32, 18, 576)).Build(), {false, 0}},
        {"other grid", allOn, false, KorvMsg().Block(kMotion, MotionBlock(16, 16, 10)).Build(), {false, 0}},
        {"motion with audio", allOn, false,
         KorvMsg().Block(kMotion, MotionBlock(32, 18, 576)).Block(kAudio, AudioBlock(5, 1)).Build(), {true, 100}},
        {"no motion bit", allOn, false, KorvMsg().Block(kAudio, AudioBlock(5, 1)).Build(), {false, 0}},
        {"absent", allOn, false, KorvMsg().Absent().Block(kMotion, MotionBlock(32, 18, 9)).Build(), {false, 0}},
        {"8 bytes", allOn, false, KorvMsg().Bit(kMotion).Table({0}).CutTo(8).Build(), {false, 0}},
        {"grid cut short", allOn, false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 9)).CutTo(50).Build(), {false, 0}},
        {"table entry below grid", allOn, false, KorvMsg().Block(kMotion, MotionBlock(32, 18, 9)).Table({20}).Build(),
         {false, 0}},
    };
    int camId = 1;
    for (const Case& c : cases) {
        auto host = Host(camId++, c.region, c.custom);
        KorvantoMD md(host->HandlerSet());
        EXPECT_EQ(c.expect, Judge(md, c.msg)) << c.name;
    }
    auto host = Host(99, std::string(143, 'F'));
    EXPECT_EQ(576, KorvantoMD(host->HandlerSet()).ValidGridCount());
    auto none = Host(98, std::string(144, '0'));
    EXPECT_EQ(0, KorvantoMD(none->HandlerSet()).ValidGridCount());
}

// Tampering and audio hold their state until 2 s after the last message with their bit; a
// message whose length table reaches past its end carries no event.
TEST_F(Korvanto, TamperingAndAudioHoldTwoSeconds)
{
    auto tdHost = Host(1);
    auto adHost = Host(2);
    KorvantoTD td(tdHost->HandlerSet());
    KorvantoAD ad(adHost->HandlerSet());
    const Bytes quiet = KorvMsg().Build();
    const Bytes tamper = KorvMsg().Bit(kTamper).Build();
    const Bytes alarm = KorvMsg().Block(kMotion, MotionBlock(32, 18, 1)).Block(kAudio, AudioBlock(37, 1)).Build();
    // Mask with 16 bits but a buffer of 12 bytes.
    const Bytes brokenTable = KorvMsg().Bit(kTamper).Bit(kAudio).Bit(4).Bit(5).Bit(6).Bit(7).Bit(8).Bit(9).CutTo(12).Build();

    EXPECT_EQ(std::make_pair(true, 100), Judge(td, tamper));
    EXPECT_EQ(std::make_pair(true, 37), Judge(ad, alarm));
    clock.Advance(1000000);
    EXPECT_EQ(std::make_pair(true, 100), Judge(td, quiet));
    EXPECT_EQ(std::make_pair(true, 37), Judge(ad, brokenTable));
    EXPECT_EQ(std::make_pair(true, 100), Judge(td, brokenTable));
    clock.Advance(1000000);
    EXPECT_EQ(std::make_pair(false, 0), Judge(td, quiet));
    EXPECT_EQ(std::make_pair(false, 0), Judge(ad, quiet));

    struct Case {
        const char* name;
        Bytes msg;
        std::pair<bool, int> expect;
    } audio[] = {
        {"first block", KorvMsg().Block(kAudio, AudioBlock(12, 2)).Build(), {true, 12}},
        {"no alarm", KorvMsg().Block(kAudio, AudioBlock(12, 0)).Build(), {false, 12}},
        {"negative alarm", KorvMsg().Block(kAudio, AudioBlock(-3, -1)).Build(), {false, -3}},
        {"six bytes", KorvMsg().Block(kAudio, AudioBlock(40, 1, 2)).Build(), {false, 0}},
        {"block past the end", KorvMsg().Block(kAudio, AudioBlock(40, 1)).CutTo(11).Build(), {false, 0}},
        {"motion block past the end", KorvMsg().Block(kMotion, MotionBlock(32, 18, 1)).Block(kAudio, AudioBlock(40, 1)).Table({900, 4}).Build(),
         {false, 0}},
    };
    for (const Case& c : audio) {
        EXPECT_EQ(c.expect, Judge(ad, c.msg)) << c.name;
    }
}

TEST_F(Korvanto, DigitalInputRecordsPerPort)
{
    auto host = Host(1);
    KorvantoDIO dio(host->HandlerSet());
    struct Case {
        const char* name;
        Bytes msg;
        std::pair<bool, int> port0, port1;
    } cases[] = {
        {"normally closed open, normally closed closed",
         KorvMsg().Block(kIO, IOBlock({{0, 0, 1, 0}, {1, 0, 1, 1}})).Build(), {true, 100}, {false, 0}},
        {"type 1 active, normally open closed", KorvMsg().Block(kIO, IOBlock({{1, 1, 0, 1}, {0, 0, 0, 1}})).Build(),
         {true, 100}, {true, 100}},
        {"after motion and tampering blocks",
         KorvMsg().Block(kMotion, MotionBlock(32, 18, 3)).Bit(kTamper).Block(kIO, IOBlock({{1, 0, 0, 1}})).Build(),
         {false, 0}, {true, 100}},
        {"flag byte entries counted", KorvMsg().Flags(0x03, {Bytes(3, 'x'), Bytes(5, 'y')}).Block(kIO, IOBlock({{0, 1, 0, 1}})).Build(),
         {true, 100}, {false, 0}},
        {"cut record not read", KorvMsg().Block(kIO, IOBlock({{1, 0, 0, 0}}, 6)).Table({14}).Build(), {false, 0}, {false, 0}},
        {"block past the end", KorvMsg().Block(kIO, IOBlock({{0, 1, 0, 1}})).CutTo(15).Build(), {false, 0}, {false, 0}},
        {"empty block", KorvMsg().Bit(kIO).Build(), {false, 0}, {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.port0, JudgePort(dio, 0, c.msg)) << c.name;
        EXPECT_EQ(c.port1, JudgePort(dio, 1, c.msg)) << c.name;
    }
    // Ports not named keep their state for 2 s; a record for a port sets it at once.
    const Bytes both = KorvMsg().Block(kIO, IOBlock({{0, 1, 0, 1}, {1, 1, 0, 1}})).Build();
    const Bytes quiet = KorvMsg().Bit(kMotion).Build();
    EXPECT_EQ(std::make_pair(true, 100), JudgePort(dio, 0, both));
    EXPECT_EQ(std::make_pair(true, 100), JudgePort(dio, 1, both));
    clock.Advance(1000000);
    EXPECT_EQ(std::make_pair(true, 100), JudgePort(dio, 0, quiet));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(dio, 1, KorvMsg().Block(kIO, IOBlock({{1, 1, 0, 0}})).Build()));
    clock.Advance(1000000);
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(dio, 0, quiet));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(dio, 5, both));

    // A stopped detector that reads the stream itself leaves no input on.
    auto own = Host(2);
    CamMediatorInfo info = own->mediator.Info();
    info.detStmType = 1;
    own->mediator.SetInfo(info);
    own->rtspFetch.Enable(true);
    own->rtspFetch.PushExtData(KorvMsg().Block(kIO, IOBlock({{0, 1, 0, 1}, {1, 1, 0, 1}})).Unsigned());
    KorvantoDIO reader(own->HandlerSet());
    ASSERT_EQ(0, reader.Start());
    ASSERT_TRUE(vendortest::WaitForState(own->eventBufMap.Log(), {true, 100}, 1));
    EXPECT_EQ(0, reader.Stop());
    EXPECT_FALSE(own->eventBufMap.Trig(0));
    EXPECT_FALSE(own->eventBufMap.Trig(1));
}

// The texts go to the information list before the trigger is reported; lengths above 48 are
// skipped, a text past its block ends the list, and 2 s without a QR message empty it.
TEST_F(Korvanto, QRTextsStoredBeforeTheTriggerAndClearedAfterTwoSeconds)
{
    auto host = Host(1);
    KorvantoQR qr(host->HandlerSet());
    ASSERT_EQ(0, qr.Start());
    owtest::LogCapture logs;
    struct Case {
        const char* name;
        Bytes msg;
        std::vector<std::string> texts;
        const char* log;
    } cases[] = {
        {"5, 60, 7, 0", KorvMsg().Block(kQR, QRBlock({5, 60, 7, 0, 9}, "HELLO" + std::string(60, 'z') + "SEVEN77")).Build(),
         {"HELLO", "SEVEN77"}, "Length of QR code content exceeds the limit. [60]"},
        {"after other blocks and flag entries",
         KorvMsg().Flags(0x80, {Bytes(2, 'f')}).Block(kMotion, MotionBlock(32, 18, 2)).Bit(kTamper).Block(kQR, QRBlock({3, 4}, "ABCDEFG")).Build(),
         {"ABC", "DEFG"}, nullptr},
        {"text up to its zero byte", KorvMsg().Block(kQR, QRBlock({4}, std::string("AB\0D", 4))).Build(), {"AB"}, nullptr},
        {"48 bytes", KorvMsg().Block(kQR, QRBlock({48}, std::string(48, 'q'))).Build(), {std::string(48, 'q')}, nullptr},
        {"text past its block", KorvMsg().Block(kQR, QRBlock({2, 30}, "OKnot-all-there")).Build(), {"OK"},
         "QR code content beyond its block. [30]"},
        {"block past the end", KorvMsg().Block(kQR, QRBlock({2}, "OK")).CutTo(16).Build(), {}, nullptr},
        {"block shorter than its table", KorvMsg().Block(kQR, Bytes(6, 0)).Build(), {}, nullptr},
    };
    for (const Case& c : cases) {
        logs.Clear();
        host->eventBuf.Log().Clear();
        Update(qr, c.msg);
        EXPECT_EQ(c.texts, qr.GetInfoList()) << c.name;
        EXPECT_EQ((TrigStates{{true, 100}}), States(host->eventBuf.Log().History())) << c.name;
        if (c.log != nullptr) {
            EXPECT_TRUE(logs.Contains(c.log)) << c.name << "\n" << logs.Text();
        }
    }
    Update(qr, KorvMsg().Block(kQR, QRBlock({5}, "HELLO")).Build());
    clock.Advance(1000000);
    Update(qr, KorvMsg().Bit(kMotion).Build());
    // A broken length table carries no QR event.
    Update(qr, KorvMsg().Block(kQR, QRBlock({5}, "OTHER")).Flags(0xFF, {}).CutTo(20).Build());
    EXPECT_EQ(std::vector<std::string>{"HELLO"}, qr.GetInfoList());
    clock.Advance(1000000);
    Update(qr, KorvMsg().Bit(kMotion).Build());
    EXPECT_TRUE(qr.GetInfoList().empty());
    EXPECT_EQ(0, qr.Stop());
    Update(qr, KorvMsg().Block(kQR, QRBlock({5}, "HELLO")).Build());
    const EventHistory h = host->eventBuf.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {true, 100}, {true, 100}, {false, 0}, {false, 0}}),
              States(EventHistory(h.end() - 5, h.end())));
}

// A camera with all five detectors: the first owns the channel and reads the RTSP fetch
// stand-in; each message reaches every detector, which reports its own event.
TEST_F(Korvanto, FiveDetectorsShareTheCameraStream)
{
    std::vector<std::unique_ptr<owtest::DetHost>> hosts;
    for (int i = 0; i < 5; ++i) {
        hosts.push_back(Host(7, std::string(144, 'F')));
    }
    CamMediatorInfo info = hosts[0]->mediator.Info();
    info.detStmType = 1;
    hosts[0]->mediator.SetInfo(info);
    KorvantoMD md(hosts[0]->HandlerSet());
    KorvantoTD td(hosts[1]->HandlerSet());
    KorvantoAD ad(hosts[2]->HandlerSet());
    KorvantoDIO dio(hosts[3]->HandlerSet());
    KorvantoQR qr(hosts[4]->HandlerSet());

    RtspFetch& fetch = hosts[0]->rtspFetch;
    fetch.Enable(true);
    fetch.PushExtData(KorvMsg()
                          .Block(kMotion, MotionBlock(32, 18, 9))
                          .Block(kAudio, AudioBlock(37, 1))
                          .Bit(kTamper)
                          .Block(kIO, IOBlock({{0, 1, 0, 1}}))
                          .Block(kQR, QRBlock({5, 6}, "HELLOWORLD!"))
                          .Unsigned());
    fetch.PushExtData(KorvMsg().Unsigned());
    // Every bit, and a length table that runs past the end.
    fetch.PushExtData(KorvMsg().Bit(0).Bit(1).Bit(2).Bit(3).Bit(12).Bit(4).Bit(5).CutTo(14).Unsigned());
    for (int i = 0; i < 8; ++i) {
        fetch.PushExtData(KorvMsg().Unsigned());
    }
    for (DeviceDetector* det : std::vector<DeviceDetector*>{&td, &ad, &dio, &qr, &md}) {
        ASSERT_EQ(0, det->Start());
    }
    ASSERT_TRUE(hosts[4]->eventBuf.Log().WaitForCount(11, kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    EXPECT_TRUE(qr.GetInfoList().empty());
    for (DeviceDetector* det : std::vector<DeviceDetector*>{&td, &ad, &dio, &qr}) {
        EXPECT_EQ(0, det->Stop());
    }
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Events(States(hosts[0]->eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(hosts[1]->eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 37}, {false, 0}}), Events(States(hosts[2]->eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(hosts[3]->eventBufMap.Log().History(), 0)));
    EXPECT_EQ(TrigStates{}, Events(States(hosts[3]->eventBufMap.Log().History(), 1)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(hosts[4]->eventBuf.Log().History())));
    EXPECT_EQ(11u, hosts[4]->eventBuf.Log().Count());
}
