#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actimodel.h"
#include "actipeer.h"
#include "deviceapi/camapi/acti/actideapi.h"
#include "fakedevice.h"
#include "logcapture.h"
#include "makers/actidetector.h"
#include "vendortest.h"

using owtest::ActiPeer;
using vendortest::Changes;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Acti : vendortest::VendorTest {};

// A camera whose control port is the peer's.
struct ActiCamera {
    ActiCamera(const std::map<std::string, std::string>& cap, int camId) : host(cap, camId)
    {
        host.driver.detPort = peer.Port();
    }
    ActiPeer peer;
    owtest::DetHost host;
};

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// The app payload of a triggered line-crossing app: bytes 12 to 15, one of them non-zero.
std::string AppPayload(bool on) { return std::string(12, '\0') + Bytes({on ? 1 : 0, 0, 0, 0}); }

// The states without the re-reports of a kept motion state (trigger on, level 0) that idle
// ticks and messages of other codes bring.
TrigStates WithoutCarries(const TrigStates& states)
{
    TrigStates out;
    for (const auto& s : states) {
        if (!(s.first && s.second == 0)) {
            out.push_back(s);
        }
    }
    return Events(out);
}

// Exposes the verdicts for the table tests.
class DIV2Probe : public ActiDIV2 {
public:
    using ActiDIV2::ActiDIV2;
    using ActiDIV2::IsTrig;
};

}  // namespace

// One control connection serves motion, inputs and apps of a camera: login, 0x33, the app
// requests, then the events; a payload above 256 bytes hands on its first 256 and the next
// message is read in place; one above 64 KiB drops the connection, and the next connection
// logs in again and re-sends 0x33 and the app requests; keep-alives go out every 20 s. A second
// camera's events stay with it, and every state ends in a reset.
TEST_F(Acti, ControlPortServesMotionInputsAndApps)
{
    ActiCamera a({{"api", "actide"}, {"alarm_input", "2"}}, 1);
    ActiCamera b({{"api", "acti"}}, 2);
    const std::string motionOn = ActiPeer::Event(0x10039, Bytes({0, 1}));
    const std::string motionOff = ActiPeer::Event(0x10039, Bytes({0, 0}));
    a.peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33), ActiPeer::Expect(0x87),
                          ActiPeer::Send(motionOn), ActiPeer::Send(ActiPeer::Event(0x10034, Bytes({0x02}))),
                          ActiPeer::Send(ActiPeer::Event(0x10087, AppPayload(true))), ActiPeer::Send(motionOff),
                          // 300 bytes: the first 256 (all zero) are judged, the rest dropped.
                          ActiPeer::Send(ActiPeer::Event(0x10039, std::string(256, '\0') + std::string(44, '\1'))),
                          ActiPeer::Send(motionOn),
                          ActiPeer::Send(ActiPeer::Header(0x10039, 70000) + std::string(1000, '\1')), ActiPeer::Hold()});
    a.peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33), ActiPeer::Expect(0x87),
                          ActiPeer::RepeatUntil(0x30, motionOff), ActiPeer::Hold()});
    b.peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33),
                          ActiPeer::RepeatUntil(0x30, motionOn), ActiPeer::Hold()});
    CamMediatorInfo info = a.host.mediator.Info();
    info.password = "s3cr3tPw";
    a.host.mediator.SetInfo(info);
    // The app detector reports into buffers of its own, as the recorder lends them.
    owtest::DetHost appHost({{"api", "actide"}}, 1);
    appHost.driver.detPort = a.peer.Port();
    DetAppParam line;
    line.appIndex = 1;
    owtest::LogCapture logs;
    {
        ActiMD md(a.host.HandlerSet());
        ActiDIV2 di(a.host.HandlerSet());
        ActiApp app(appHost.HandlerSet(), {line});
        ActiMD other(b.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, di.Start());
        ASSERT_EQ(0, app.Start());
        ASSERT_EQ(0, other.Start());
        ASSERT_TRUE(a.peer.WaitForRequest(0x30));
        ASSERT_TRUE(b.peer.WaitForRequest(0x30));
        ASSERT_EQ(0, di.Stop());
        ASSERT_EQ(0, app.Stop());
        // The served detectors are reset by the next message of the connection.
        ASSERT_TRUE(a.host.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h, 0)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
        ASSERT_TRUE(appHost.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h, 1)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
        a.peer.Stop();
        b.peer.Stop();
    }
    const TrigStates motion = States(a.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}}), WithoutCarries(motion));
    EXPECT_EQ(std::make_pair(true, 0), Events(motion).at(1)) << "the input message re-reports the motion state";
    const EventHistory map = a.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(map, 0)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(map, 1)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), WithoutCarries(States(b.host.eventBuf.Log().History())));

    // Two connections (and perhaps the start of a third as the peer stops), each logged in
    // with the camera's credentials, each asking for 0x33 and the app once.
    EXPECT_GE(a.peer.ConnectionCount(), 2);
    EXPECT_GE(a.peer.RequestCount(0x33), 2u);
    EXPECT_EQ(a.peer.RequestCount(0x33), a.peer.RequestCount(0x87));
    const std::string login = a.peer.Logins().at(0);
    EXPECT_EQ(std::string("admin\0", 6), login.substr(0, 6));
    EXPECT_EQ(Bytes({1, 0, 0, 0}), login.substr(32, 4));
    EXPECT_EQ(std::string("s3cr3tPw\0", 9), login.substr(64, 9));
    EXPECT_TRUE(logs.Contains("Cam[1]: Payload of 70000 bytes refused."));
    EXPECT_FALSE(logs.Contains("s3cr3tPw")) << "the password is never logged";
}

// A refused login is never a connection: the detector tries again every second, and only the
// accepted login is followed by 0x33. A camera that closes the connection is logged in again.
TEST_F(Acti, RefusedLoginAndClosedConnectionReconnect)
{
    ActiCamera cam({{"api", "acti"}}, 1);
    cam.peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(1)), ActiPeer::Hold()});
    cam.peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33),
                            ActiPeer::Send(ActiPeer::Event(0x10039, Bytes({7}))), ActiPeer::Close()});
    cam.peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33),
                            ActiPeer::Send(ActiPeer::Event(0x10039, "")), ActiPeer::Hold()});
    owtest::LogCapture logs;
    {
        ActiMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.peer.WaitForRequest(0x33, 2));
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
        cam.peer.Stop();
    }
    EXPECT_EQ(3u, cam.peer.Logins().size());
    EXPECT_EQ(2u, cam.peer.RequestCount(0x33));
    EXPECT_TRUE(logs.Contains("Cam[1]: Response is not ok."));
    EXPECT_TRUE(logs.Contains("Cam[1]: Incomplete socket header."));
}

// Input n is bit n % 8 of byte n / 8 of an input message (a 0 bit: triggered); a message too
// short for an input keeps its state; other messages re-report the stored states.
TEST_F(Acti, InputBitsOfEveryByte)
{
    owtest::DetHost host({{"api", "acti"}, {"alarm_input", "10"}}, 1);
    DIV2Probe di(host.HandlerSet());
    struct Step {
        uint32_t type;
        std::string payload;
        int port;
        bool trig;
    };
    const std::vector<Step> steps = {
        {0x10034, Bytes({0x02}), 0, true},       {0x10034, Bytes({0x02}), 1, false},
        {0x10033, Bytes({0xFF, 0xFD}), 9, true},  {0x10034, Bytes({0xFF}), 9, true},
        {0x10034, Bytes({0xFF, 0xFF}), 9, false}, {0x10039, Bytes({0x00, 0x00}), 9, false},
        {0x10034, Bytes({0x00}), 0, true},        {0x99, Bytes({0xFF}), 0, true},
    };
    for (const Step& s : steps) {
        const ActiMsgHeader header{0, s.type, static_cast<uint32_t>(s.payload.size())};
        int level = -1;
        EXPECT_EQ(s.trig, di.IsTrig(header, s.port, reinterpret_cast<const uint8_t*>(s.payload.data()),
                                    static_cast<int>(s.payload.size()), level))
            << s.port;
        EXPECT_EQ(s.trig ? 100 : 0, level);
    }
}

TEST_F(Acti, MotionInfoCall)
{
    owtest::DetHost host({{"api", "acti"}}, 1);
    ActiCgiMD md(host.HandlerSet());
    int level = 0;
    EXPECT_TRUE(md.IsTrig("x window.parent.update(0,45,30);", 64, level));
    EXPECT_EQ(45, level);
    EXPECT_FALSE(md.IsTrig("window.parent.update(0,0,0);", 64, level));
    level = 7;
    EXPECT_FALSE(md.IsTrig("nothing", 64, level));
    EXPECT_EQ(7, level);
}

// The older input page: DIO_STATUS in hexadecimal, ports 0 to 3 in bits 0 to 3 and port 4 in
// bit 8, a 0 bit triggered (level 1).
TEST_F(Acti, PolledInputStatus)
{
    owtest::DetHost probeHost({{"api", "acti"}, {"alarm_input", "5"}}, 1);
    struct Probe : ActiDI {
        using ActiDI::ActiDI;
        using ActiDI::IsTrig;
    };
    Probe probe(probeHost.HandlerSet());
    const std::string reply = "DIO_STATUS=0E\n";
    std::vector<std::pair<bool, int>> got;
    for (int port = 0; port < 5; ++port) {
        int level = -1;
        const bool trig = probe.IsTrig(port, reply.c_str(), static_cast<int>(reply.size()) + 1, level);
        got.emplace_back(trig, level);
    }
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}, {false, 0}, {false, 0}, {true, 1}}), got);
    int level = -1;
    EXPECT_FALSE(probe.IsTrig(0, "OTHER=1\n", 9, level));
    EXPECT_EQ(0, level);
}

// With the camera's own driver: the detector asks the DE driver for the control port, the
// driver reads PORT_CONTROL from the camera's URL commands, and the detector logs in there.
TEST_F(Acti, RealDriverNamesTheControlPort)
{
    ActiPeer peer;
    peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33),
                        ActiPeer::RepeatUntil(0x30, ActiPeer::Event(0x10039, Bytes({0, 1}))), ActiPeer::Hold()});
    owtest::FakeDevice dev;
    owtest::ActiModel cam(dev, "acti/decam.json");
    cam.SetValue("system", "PORT_CONTROL", std::to_string(peer.Port()));
    const std::map<std::string, std::string> section{{"api", "actide"}};
    ACTiAPI_DE driver("127.0.0.1", dev.Port(), "admin", "pw", "1", DeviceCap(section));
    owtest::DetHost host({{"api", "actide"}}, 1);
    DetHandlerSet set = host.HandlerSet();
    set.pDeviceAPI = &driver;
    {
        ActiMD md(set);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(peer.WaitForRequest(0x30));
        ASSERT_TRUE(vendortest::WaitForState(host.eventBuf.Log(), {true, 100}));
        peer.Stop();
    }
    ASSERT_GE(dev.RequestCount(), 1u);
    EXPECT_EQ("/cgi-bin/cmd/system?PORT_CONTROL", dev.Request(0).target);
    EXPECT_EQ(std::string("admin\0", 6), peer.Logins().at(0).substr(0, 6));
}
