// NIPCA generation 3 two-way audio on the D-Link talk channel: the channel taken over on the
// fake device, its frames read field by field, the end handshake, heart beats of two cameras on
// fake time, the pacing, and the loudspeaker volume.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "nipca3rig.h"

namespace {

using owtest::Nipca3Cam;
using owtest::Nipca3Flags;

uint32_t Nipca3Le32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    }
    return v;
}

uint16_t Nipca3Le16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// One frame of the channel as the camera reads it.
struct Nipca3TalkFrame {
    bool blAudio = false;
    uint32_t seq = 0;
    uint32_t code = 0;    // control frames
    uint32_t length = 0;  // audio frames
    std::string audio;
};

// The camera side of the talk channel: reads every frame, answers the end of the session with
// the status line the test sets.
class Nipca3TalkCamera {
public:
    // The session thread of the fake device may outlive this object (the device is stopped with
    // its rig), so what the thread touches is shared with it.
    explicit Nipca3TalkCamera(owtest::FakeDevice& dev, const std::string& status = "HTTP/1.0 200 OK\r\n\r\n")
        : m_State(std::make_shared<State>())
    {
        m_State->m_Status = status;
        std::shared_ptr<State> state = m_State;
        dev.On("POST", "/dev2/dgtalkie.cgi").Reply(owtest::FakeReply::Raw("")).TakeOver([state](owtest::FakeSession& s) {
            state->Read(s);
        });
    }

    std::vector<Nipca3TalkFrame> Frames() const
    {
        std::lock_guard<std::mutex> lock(m_State->m_Mutex);
        return m_State->m_Frames;
    }

private:
    struct State {
    void Read(owtest::FakeSession& s)
    {
        for (;;) {
            const std::string head = s.ReadExactly(8);
            if (head.size() < 8) {
                return;
            }
            Nipca3TalkFrame f;
            const uint32_t magic = Nipca3Le32(head, 0);
            const uint32_t size = Nipca3Le32(head, 4);
            const std::string rest = s.ReadExactly(size - 8);
            const std::string frame = head + rest;
            if (magic == 0xF7010000u && size == 32 && frame.size() == 32) {
                f.seq = Nipca3Le32(frame, 12);
                f.code = Nipca3Le32(frame, 24);
                EXPECT_EQ(4u, Nipca3Le32(frame, 8));
                EXPECT_EQ(f.code, Nipca3Le32(frame, 28));
            } else if (magic == 0xF6010000u && size == 40 && frame.size() == 40) {
                f.blAudio = true;
                f.length = Nipca3Le32(frame, 8);
                f.seq = Nipca3Le32(frame, 12);
                EXPECT_EQ(1u, Nipca3Le16(frame, 28));
                EXPECT_EQ(1u, Nipca3Le16(frame, 30));
                EXPECT_EQ(8000u, Nipca3Le16(frame, 32));
                EXPECT_EQ(8u, Nipca3Le16(frame, 34));
                f.audio = s.ReadExactly(f.length);
            } else {
                ADD_FAILURE() << "bad frame";
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Frames.push_back(f);
            }
            if (!f.blAudio && f.code == 6) {
                s.Write(m_Status);
            }
        }
    }

    std::string m_Status;
    std::mutex m_Mutex;
    std::vector<Nipca3TalkFrame> m_Frames;
    };
    std::shared_ptr<State> m_State;
};

std::map<std::string, std::string> Nipca3TalkCap()
{
    std::map<std::string, std::string> cap = Nipca3Flags("");
    cap["audio_output_format"] = "PCMU/8000/8/1";
    return cap;
}

TEST(Nipca3Talk, FramesOfOneSessionAndItsEnd)
{
    Nipca3Cam c("dlink/nipca3-plain.txt", Nipca3TalkCap());
    Nipca3TalkCamera cam(c.rig.dev);
    ASSERT_EQ(0, c.api.AudioOutConnect());
    std::string block(2500, 'a');
    int len = static_cast<int>(block.size());
    ASSERT_EQ(0, c.api.AudioOutSendData(&block[0], len));
    EXPECT_EQ(0, c.api.AudioOutFinish());

    const std::vector<Nipca3TalkFrame> frames = cam.Frames();
    ASSERT_EQ(9u, frames.size());
    const uint32_t codes[] = {1, 2, 4};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(frames[i].blAudio);
        EXPECT_EQ(i, frames[i].seq);
        EXPECT_EQ(codes[i], frames[i].code);
    }
    const uint32_t lengths[] = {1024, 1024, 452};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(frames[3 + i].blAudio);
        EXPECT_EQ(3 + i, frames[3 + i].seq);
        EXPECT_EQ(lengths[i], frames[3 + i].length);
    }
    const uint32_t ends[] = {5, 3, 6};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ends[i], frames[6 + i].code);
    }
    // The channel's head: HTTP/1.0, the ACAS type, the long length, Basic after the challenge.
    const owtest::FakeRequest open = c.rig.dev.LastRequest();
    EXPECT_EQ("HTTP/1.0", open.version);
    EXPECT_EQ("audio/ACAS", open.Header("content-type"));
    EXPECT_EQ("2000000000", open.Header("content-length"));
    EXPECT_EQ("Basic ", open.Header("authorization").substr(0, 6));
    // 20 ms after each control frame, the playing time of the block less 10 ms, no reboot.
    const std::vector<int64_t> sleeps = c.rig.clock.Sleeps();
    EXPECT_EQ((std::vector<int64_t>{20000, 20000, 20000, 302500, 20000, 20000, 20000}), sleeps);
}

TEST(Nipca3Talk, TwoCamerasEachSendTheirHeartBeats)
{
    Nipca3Cam a("dlink/nipca3-plain.txt", Nipca3TalkCap());
    Nipca3Cam b("dlink/nipca3-plain.txt", Nipca3TalkCap());
    Nipca3TalkCamera camA(a.rig.dev);
    Nipca3TalkCamera camB(b.rig.dev);
    ASSERT_EQ(0, a.api.AudioOutConnect());
    ASSERT_EQ(0, b.api.AudioOutConnect());
    std::string block(80, 'a');
    for (int round = 0; round < 2; ++round) {
        int len = 80;
        ASSERT_EQ(0, a.api.AudioOutSendData(&block[0], len));
        len = 80;
        ASSERT_EQ(0, b.api.AudioOutSendData(&block[0], len));
        b.rig.clock.Advance(31000000);  // the clock installed last is the one in force
    }
    EXPECT_EQ(0, a.api.AudioOutFinish());
    EXPECT_EQ(0, b.api.AudioOutFinish());
    for (Nipca3TalkCamera* cam : {&camA, &camB}) {
        const std::vector<Nipca3TalkFrame> f = cam->Frames();
        ASSERT_EQ(9u, f.size());
        EXPECT_TRUE(f[3].blAudio);
        EXPECT_FALSE(f[4].blAudio);
        EXPECT_EQ(1u, f[4].code);
        EXPECT_EQ(4u, f[4].seq);
        EXPECT_TRUE(f[5].blAudio);
    }
}

TEST(Nipca3Talk, UnconfirmedEndRebootsAfterThreeTries)
{
    Nipca3Cam c("dlink/nipca3-plain.txt", Nipca3TalkCap());
    Nipca3TalkCamera cam(c.rig.dev, "HTTP/1.1 401 Unauthorized\r\n\r\n");
    ASSERT_EQ(0, c.api.AudioOutConnect());
    EXPECT_EQ(0, c.api.AudioOutFinish());
    EXPECT_EQ(12u, cam.Frames().size());
    EXPECT_EQ(80000000, c.rig.clock.Sleeps().back());
    EXPECT_EQ("GET /config/system_reboot.cgi?reboot=go", c.rig.Targets().back());
}

TEST(Nipca3Talk, RefusedOrUnpacedChannelsAreDroppedWithoutEnding)
{
    // No output format: nothing to pace the audio by.
    Nipca3Cam none("dlink/nipca3-plain.txt", Nipca3Flags(""));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.AudioOutConnect());
    EXPECT_EQ(0u, none.rig.dev.RequestCount());
    // A camera gone away: the channel never opens, nothing is ended and no camera rebooted.
    int deadPort = 0;
    {
        owtest::FakeDevice dev;
        deadPort = dev.Port();
    }
    owtest::FakeClock clock;
    DLinkNIPCAAPI_V3 gone("127.0.0.1", deadPort, "admin", "pass", "1", DeviceCap(Nipca3TalkCap()), false);
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, gone.AudioOutConnect());
    char byte = 'a';
    int len = 1;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, gone.AudioOutSendData(&byte, len));
    EXPECT_EQ(0, gone.AudioOutFinish());
    EXPECT_TRUE(clock.Sleeps().empty());
}

TEST(Nipca3Talk, LoudspeakerVolume)
{
    struct Row {
        const char* flags;
        const char* enable;
        const char* volume;
        const char* gain;
        std::vector<std::string> sets;
    };
    const Row rows[] = {
        {"", "yes", "7", "7", {}},
        {"", "no", "7", "7", {"/config/speaker.cgi?enable=yes&volume=7"}},
        {"AUDIO_VOLUME_V2", "yes", "7", "7", {"/config/speaker.cgi?enable=yes&volume=70"}},
    };
    for (const Row& row : rows) {
        Nipca3Cam c("dlink/nipca3-plain.txt", Nipca3Flags(row.flags));
        c.cam.SetValue("/config/speaker.cgi", "enable", row.enable);
        c.cam.SetValue("/config/speaker.cgi", "volume", row.volume);
        EXPECT_EQ(0, c.api.SetAudioOutputGain(row.gain));
        EXPECT_EQ(row.sets, c.Sets());
    }
}

}  // namespace
