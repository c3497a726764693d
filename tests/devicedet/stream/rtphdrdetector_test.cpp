// The RTP header base: its own RTSP session through the receiver and DPDetRecvCtrler (header
// extensions of the video track), the recorder's RTSP fetch in shared mode, and the video
// receiver controllers on their own (track choice, watchdog, SEI and MPEG-4 user data).
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

#include "detregistrycheck.h"
#include "dethost.h"
#include "logcapture.h"
#include "rtpstream.h"
#include "stream/detrecvctrler.h"
#include "stream/rtphdrdetector.h"

using dettest::Rtp;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;
constexpr int64_t kWaitUs = 100000LL * 1000000;

const std::string kVideoSdp =
    "v=0\r\ns=S\r\nt=0 0\r\n"
    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:v\r\n"
    "m=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\na=control:m\r\n";

// Judges "M1" in the data (level 50); records every piece of data it was handed.
class TestHdrDet : public RtpHdrDetector {
public:
    TestHdrDet(const DetHandlerSet& set, std::string path, int detType = 1) : RtpHdrDetector(set), m_Path(std::move(path))
    {
        SetDetType(detType);
    }
    ~TestHdrDet() override { Stop(); }

    int GetPathPort(std::string& path, int& port) override
    {
        path = m_Path;
        port = 0;
        return 0;
    }
    bool IsTrig(const char* data, int length, int& level) override
    {
        level = 50;
        return std::string(data, static_cast<size_t>(length)).find("M1") != std::string::npos;
    }
    bool IsTrig(int port, const char* data, int length, int& level) override
    {
        level = 1;
        return std::string(data, static_cast<size_t>(length)).find("P" + std::to_string(port)) != std::string::npos;
    }
    void DoUpdateTrigger(const char* data, int length, int result) override
    {
        {
            std::lock_guard<std::mutex> lock(m_DataMutex);
            m_Data.emplace_back(data != nullptr ? std::string(data, static_cast<size_t>(length)) : "", result);
        }
        RtpHdrDetector::DoUpdateTrigger(data, length, result);
    }
    std::vector<std::pair<std::string, int>> Data()
    {
        std::lock_guard<std::mutex> lock(m_DataMutex);
        return m_Data;
    }

private:
    std::string m_Path;
    std::mutex m_DataMutex;
    std::vector<std::pair<std::string, int>> m_Data;
};

TrigStates StatesOf(const EventHistory& h, int index = -1)
{
    TrigStates out;
    for (const EventRecord& r : h) {
        if (index < 0 || r.index == index) {
            out.emplace_back(r.trig, r.level);
        }
    }
    return out;
}

class RtpHdrTest : public owtest::DetRegistryTest {
protected:
    void Point(int stmType)
    {
        CamMediatorInfo info = host.mediator.Info();
        info.detStmType = stmType;
        info.rtspPort = peer.Port();
        info.rtspPath = "cam";
        host.mediator.SetInfo(info);
    }
    owtest::ScriptedRtspPeer peer;
    owtest::DetHost host{std::map<std::string, std::string>{{"api", "acme"}, {"alarm_input", "2"}}};
};

// A stopped receiver is one that was asked to stop: the watchdog's and the detector's calls.
class WatchedReceiver : public RtspReceiver {
public:
    void Stop(bool byUser) override { stops.push_back(byUser); }
    std::vector<bool> stops;
};

}  // namespace

TEST_F(RtpHdrTest, OwnSessionExtensionsOfTheVideoTrackUntilStoppedThenReset)
{
    dettest::ScriptOneTrack(peer, kVideoSdp,
                            owtest::InterleavedFrame(0, Rtp(96, false, "\x65" "AB", "xM1x")) +
                                owtest::InterleavedFrame(0, Rtp(96, true, "\x65" "CD")) +
                                owtest::InterleavedFrame(0, Rtp(96, true, "\x65" "EF", "xM0x")));
    Point(1);
    host.driver.userAgent = "Agent/1";
    TestHdrDet det(host.HandlerSet(), "/cam");
    ASSERT_EQ(0, det.Start());
    EXPECT_TRUE(host.eventBuf.Log().WaitForCount(2, kWaitUs));
    EXPECT_EQ(0, det.Stop());
    EXPECT_EQ((TrigStates{{true, 50}, {false, 50}, {false, 0}}), StatesOf(host.eventBuf.Log().History()));
    // Only the video track is set up; the user agent is the driver's.
    const std::vector<std::string> reqs = peer.Requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ(0u, reqs[1].find("SETUP " + peer.Url("/cam/v") + " RTSP/1.0\r\n"));
    EXPECT_NE(std::string::npos, reqs[0].find("User-Agent: Agent/1\r\n"));
    EXPECT_EQ(std::string("\xab\xac\x00\x01" "xM1x", 8), det.Data().at(0).first);
}

TEST_F(RtpHdrTest, SharedFetchUpdatesOnResultsZeroAndTwoOnly)
{
    Point(1);
    host.rtspFetch.Enable(true);
    host.rtspFetch.PushExtData({'M', '1'});
    host.rtspFetch.PushExtData({'M', '0'});
    TestHdrDet det(host.HandlerSet(), "");
    ASSERT_EQ(0, det.Start());
    EXPECT_TRUE(host.eventBuf.Log().WaitForCount(2, kWaitUs));
    // From the recorder's receiver thread: result 2 updates like 0, result 1 does not.
    det.OnRecvExtData("M1", 2, 1);
    det.OnRecvExtData("M1", 2, 2);
    EXPECT_EQ(0, det.Stop());
    EXPECT_EQ((TrigStates{{true, 50}, {false, 50}, {false, 0}}), StatesOf(host.eventBuf.Log().History()));
    EXPECT_EQ(0, peer.Requests().size());

    // A digital-input detector updates its ports whatever the result.
    owtest::DetHost io(std::map<std::string, std::string>{{"api", "acme"}, {"alarm_input", "2"}}, 2);
    CamMediatorInfo info = io.mediator.Info();
    info.detStmType = 1;
    io.mediator.SetInfo(info);
    TestHdrDet di(io.HandlerSet(), "", 2);
    io.rtspFetch.Enable(true);
    ASSERT_EQ(0, di.Start());
    di.DoUpdateTrigger("P1", 2, 1);
    EXPECT_EQ(0, di.Stop());
    EXPECT_EQ((TrigStates{{false, 1}, {true, 1}, {false, 0}, {false, 0}}), StatesOf(io.eventBufMap.Log().History()));
}

TEST_F(RtpHdrTest, WrongProtocolEndsWithOneLineAndNoReset)
{
    Point(0);
    owtest::LogCapture logs;
    TestHdrDet det(host.HandlerSet(), "/cam");
    ASSERT_EQ(0, det.Start());
    EXPECT_EQ(0, det.Stop());  // joins the loop, which ended at once
    EXPECT_TRUE(logs.Contains("Cam[1]: Wrong protocol."));
    EXPECT_EQ(0u, host.eventBuf.Log().Count());
}

TEST_F(RtpHdrTest, ControllersChooseTracksWatchVideoAndFindEventUnits)
{
    TestHdrDet det(host.HandlerSet(), "/cam");
    DPDetRecvCtrler plain(&det);
    MediaSubsession video("video", "H264");
    MediaSubsession audio("audio", "PCMU");
    EXPECT_TRUE(plain.IsValidSubsession(&video));
    EXPECT_FALSE(plain.IsValidSubsession(&audio));
    EXPECT_FALSE(plain.IsValidSubsession(nullptr));
    video.MarkSetUp();
    plain.AfterSetupSubsession(0, &video);
    ASSERT_NE(nullptr, video.rtpSource()->HdrExtHandler());
    unsigned char ext[] = {'M', '1'};
    video.rtpSource()->HdrExtHandler()(nullptr, 2, ext, video.rtpSource()->HdrExtClientData());
    EXPECT_EQ("M1", det.Data().back().first);

    // Watchdog: no video yet, then video now, 15 s later, 16 s later.
    WatchedReceiver rx;
    plain.PollingTask(&rx);
    EXPECT_EQ((std::vector<bool>{false}), rx.stops);
    plain.RecvMetaData(0, &video, nullptr, 10, 1, 96);
    m_Clock.Advance(15LL * 1000000);
    plain.PollingTask(&rx);
    EXPECT_EQ(1u, rx.stops.size());
    m_Clock.Advance(1LL * 1000000);
    plain.PollingTask(&rx);
    EXPECT_EQ((std::vector<bool>{false, false}), rx.stops);
    EXPECT_EQ(5, plain.GetPollingInterval());

    struct Case {
        const char* codec;
        std::string unit;
        bool passed;
    } cases[] = {
        {"H264", std::string("\0\0\0\1\x06" "sei", 8), true},
        {"H264", std::string("\0\0\0\1\x66" "sei", 8), true},
        {"H264", std::string("\0\0\0\1\x65" "idr", 8), false},
        {"MP4V-ES", std::string("\x00\x00\x01\xB2\x0A\x03", 6), false},
        {"MP4V-ES", std::string("\x00\x00\x01\xB2\x0A\x03!", 7), true},
        {"MP4V-ES", std::string("ab\x00\x00\x01\xB2\x0A\x03!", 9), true},
        {"MP4V-ES", std::string("\x00\x00\x01\xB3\x0A\x03!", 7), false},
        {"JPEG", std::string("\x00\x00\x01\xB2\x0A\x03!", 7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codec) + " " + std::to_string(c.unit.size()));
        AxisMp4DetRecvCtrler axis(&det);
        MediaSubsession track("video", c.codec);
        axis.AfterSetupSubsession(0, &track);
        int size = 0;
        char* buf = axis.GetRecvBuf(0, size);
        ASSERT_EQ(128, size);
        memcpy(buf, c.unit.data(), c.unit.size());
        const size_t before = det.Data().size();
        axis.RecvMetaData(0, &track, buf, static_cast<unsigned>(c.unit.size()), 1, 96);
        EXPECT_EQ(c.passed ? before + 1 : before, det.Data().size());
    }
}
