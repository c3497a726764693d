#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "deviceapi/camapi/levelone/levelonegr5api.h"
#include "levelonegr5model.h"
#include "netns.h"
#include "makers/levelonedetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct LevelOne : vendortest::VendorTest {};

// A camera's raw event port on 127.0.0.1: every connection gets the lines, then is closed.
class RawLinePort {
public:
    RawLinePort(std::vector<std::string> lines, int port = 0) : m_Lines(std::move(lines))
    {
        m_Fd = socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        setsockopt(m_Fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (bind(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(m_Fd, 8) != 0) {
            close(m_Fd);
            m_Fd = -1;
            return;
        }
        socklen_t len = sizeof(addr);
        getsockname(m_Fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~RawLinePort()
    {
        m_Quit = true;
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
        if (m_Fd >= 0) {
            close(m_Fd);
        }
    }
    int Port() const { return m_Port; }
    int Connections() const { return m_Connections; }

private:
    void Serve()
    {
        while (!m_Quit) {
            pollfd p{m_Fd, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) {
                continue;
            }
            const int c = accept(m_Fd, nullptr, nullptr);
            if (c < 0) {
                continue;
            }
            ++m_Connections;
            std::string all;
            for (const std::string& l : m_Lines) {
                all += l + "\r\n";
            }
            (void)!write(c, all.data(), all.size());
            close(c);
        }
    }

    std::vector<std::string> m_Lines;
    int m_Fd = -1;
    int m_Port = 0;
    std::atomic<bool> m_Quit{false};
    std::atomic<int> m_Connections{0};
    std::thread m_Thread;
};

TrigStates FirstStates(const EventHistory& history, size_t n, int index = -1)
{
    const TrigStates all = States(history, index);
    return TrigStates(all.begin(), all.begin() + static_cast<long>(std::min(n, all.size())));
}

}  // namespace

// Polled input pages of groups 1, 4 and 5: the key of each port, the level each gives, and the
// page asked for (group 4 names every input in one request).
TEST_F(LevelOne, PolledInputPages)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        const char* page;
        std::string reply;
        std::string target;
        TrigStates ports;
    };
    const std::vector<Case> cases = {
        {"gr1", {{"api", "level1gr1"}, {"alarm_input", "2"}}, "/io/query_io.cgi", "input_1=0\ninput_2=1\n",
         "/io/query_io.cgi", {{false, 0}, {true, 1}}},
        {"gr4", {{"api", "level1gr4"}, {"alarm_input", "3"}}, "/cgi-bin/io/input.cgi",
         "Input1=active\nInput2=inactive\nInput3=active\n", "/cgi-bin/io/input.cgi?checkactive=1,2,3",
         {{true, 100}, {false, 0}, {true, 100}}},
        {"gr4 one input", {{"api", "dynacolor"}, {"alarm_input", "1"}}, "/cgi-bin/io/input.cgi", "Input1=active\n",
         "/cgi-bin/io/input.cgi?checkactive=1", {{true, 100}}},
        {"gr5", {{"api", "level1gr5"}, {"alarm_input", "2"}}, "/cgi-bin/config_dido.cgi", "Di_Stats=1\n",
         "/cgi-bin/config_dido.cgi?Act=1", {{true, 100}, {true, 100}}},
        {"gr5 other", {{"api", "level1gr5"}, {"alarm_input", "2"}}, "/cgi-bin/config_dido.cgi", "Di_Stats=0\n",
         "/cgi-bin/config_dido.cgi?Act=1", {{false, 0}, {false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam(c.cap, 1);
        cam.host.driver.diTrigValue = "1";
        cam.dev.On("GET", c.page).Reply(FakeReply::Ok(c.reply, "text/plain"));
        {
            std::unique_ptr<DetectorBase> det;
            const std::string api = c.cap.at("api");
            if (api == "level1gr1") {
                det.reset(new LevelOneGr1DI(cam.host.HandlerSet()));
            } else if (api == "level1gr5") {
                det.reset(new LevelOneGr5DI(cam.host.HandlerSet()));
            } else {
                det.reset(new LevelOneGr4DICgiQuery(cam.host.HandlerSet()));
            }
            ASSERT_EQ(0, det->Start());
            ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(c.ports.size(), kSeamWaitUs));
        }
        EXPECT_EQ(c.target, cam.dev.Request(0).target);
        for (size_t p = 0; p < c.ports.size(); ++p) {
            EXPECT_EQ(c.ports[p], States(cam.host.eventBufMap.Log().History(), static_cast<int>(p)).front()) << p;
            EXPECT_EQ(std::make_pair(false, 0), States(cam.host.eventBufMap.Log().History(), static_cast<int>(p)).back());
        }
    }
}

// Group 5 without the driver's trigger value polls nothing.
TEST_F(LevelOne, Group5NeedsTheTriggerValue)
{
    Camera cam({{"api", "level1gr5"}, {"alarm_input", "1"}}, 1);
    cam.host.driver.diTrigResult = -1;
    cam.dev.On("GET", "/cgi-bin/config_dido.cgi").Reply(FakeReply::Ok("Di_Stats=1\n", "text/plain"));
    {
        LevelOneGr5DI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        for (int i = 0; i < 5000 && cam.host.driver.CallCount("GetDiTrigValue") == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(1, cam.host.driver.CallCount("GetDiTrigValue"));
    EXPECT_EQ(0u, cam.dev.RequestCount());
}

// Group 5 with its own driver: the trigger value the driver reads from the camera's
// application group ("DiTriggType") is what the input status must equal.
TEST_F(LevelOne, Group5TriggerValueFromTheDriver)
{
    struct Case {
        const char* trigType;
        const char* stats;
        std::pair<bool, int> first;
    } cases[] = {{"0", "0", {true, 100}}, {"0", "1", {false, 0}}, {"1", "1", {true, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trigType) + "/" + c.stats);
        Camera cam({{"api", "level1gr5"}, {"alarm_input", "1"}}, 1);
        owtest::LevelOneGr5Model model(cam.dev);
        model.Set("application", "DiTriggType", c.trigType);
        model.Set("dido", "Di_Stats", c.stats);
        LevelOneGr5API api(cam.dev.Host(), cam.dev.Port(), "admin", "pw", "1", DeviceCap());
        DetHandlerSet set = cam.host.HandlerSet();
        set.pDeviceAPI = &api;
        {
            LevelOneGr5DI di(set);
            ASSERT_EQ(0, di.Start());
            ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(1, kSeamWaitUs));
        }
        EXPECT_EQ("/cgi-bin/config_application.cgi?Act=1", cam.dev.Request(0).target);
        EXPECT_EQ("/cgi-bin/config_dido.cgi?Act=1", cam.dev.Request(1).target);
        EXPECT_EQ(c.first, States(cam.host.eventBufMap.Log().History(), 0).front());
        EXPECT_TRUE(model.Writes().empty());
    }
}

// Polled motion (group 4 with MD_CGI_QUERY): the lens of a multi-lens camera reads its own
// group; "Triggered=1" triggers, "Level=" is the level either way.
TEST_F(LevelOne, PolledMotionOfTheLens)
{
    struct Case {
        const char* multilens;
        const char* channel;
        const char* target;
    };
    const std::vector<Case> cases = {
        {"1", "cam3", "/cgi-bin/admin/eventdata.cgi?action=get&group=Motion"},
        {"4", "cam3", "/cgi-bin/admin/eventdata.cgi?action=get&group=Motion2"},
        {"4", "cam1", "/cgi-bin/admin/eventdata.cgi?action=get&group=Motion"},
        {"4", "lens", "/cgi-bin/admin/eventdata.cgi?action=get&group=Motion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Camera cam({{"api", "level1gr4"}, {"multilens", c.multilens}}, 1);
        CamMediatorInfo info = cam.host.mediator.Info();
        info.channel = c.channel;
        cam.host.mediator.SetInfo(info);
        cam.dev.On("GET", "/cgi-bin/admin/eventdata.cgi")
            .Replies({FakeReply::Ok("Motion=1;Triggered=1;Level=80;", "text/plain"),
                      FakeReply::Ok("Triggered=0;Level=37;", "text/plain")});
        {
            LevelOneGr4MDCgiQuery md(cam.host.HandlerSet());
            ASSERT_EQ(0, md.Start());
            ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        }
        EXPECT_EQ(c.target, cam.dev.Request(0).target);
        EXPECT_EQ((TrigStates{{true, 80}, {false, 37}}), FirstStates(cam.host.eventBuf.Log().History(), 2));
    }
}

// Tampering and audio multipart streams of group 4.
TEST_F(LevelOne, TamperingAndAudioStreams)
{
    Camera cam({{"api", "level1gr4"}}, 1);
    cam.dev.On("GET", "/cgi-bin/admin/eventdata.cgi")
        .WithQuery("group", "T0")
        .Reply(vendortest::OpenStream(vendortest::Part("Motion=1;Triggered=1") + vendortest::Part("Triggered=0")));
    owtest::DetHost audio({{"api", "level1gr4"}}, 1);
    audio.PointAt(cam.dev.Host(), cam.dev.Port());
    cam.dev.On("GET", "/cgi-bin/admin/eventdata.cgi")
        .WithQuery("group", "Audio")
        .Reply(vendortest::OpenStream(vendortest::Part("Triggered=1;Level=64;") + vendortest::Part("Triggered=0;Level=5;")));
    {
        LevelOneGr4TD td(cam.host.HandlerSet());
        LevelOneGr4AD ad(audio.HandlerSet());
        ASSERT_EQ(0, td.Start());
        ASSERT_EQ(0, ad.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        ASSERT_TRUE(audio.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 64}, {false, 5}, {false, 0}}), Changes(States(audio.eventBuf.Log().History())));
}

// "$" lines of the group-4 event port (the driver's detection port): motion from the two hex
// digits before the last '$' against the stored threshold; inputs from the low digits at
// p + 8 and p + 12, the same for every port.
TEST_F(LevelOne, EventPortLines)
{
    RawLinePort motionPort({"xx4B$", "xxC8$", "x$", "nothing"});
    owtest::DetHost md({{"api", "level1gr4"}}, 1);
    md.driver.detPort = motionPort.Port();
    RawLinePort inputPort({"$ABCDEF01XY00", "$ABCDEF03XY13", "$ABCDEF01XY0"});
    owtest::DetHost di({{"api", "level1gr4"}, {"alarm_input", "2"}}, 2);
    di.driver.detPort = inputPort.Port();
    {
        LevelOneGr4MD motion(md.HandlerSet());
        motion.StoreDetParam(1, {{3, "50"}}, 0);
        LevelOneGr4DI inputs(di.HandlerSet());
        ASSERT_EQ(0, motion.Start());
        ASSERT_EQ(0, inputs.Start());
        ASSERT_TRUE(md.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
        ASSERT_TRUE(di.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 75}, {false, 200}, {false, 0}, {false, 0}}), FirstStates(md.eventBuf.Log().History(), 4));
    for (int port = 0; port < 2; ++port) {
        EXPECT_EQ((TrigStates{{true, 0}, {false, 0}, {false, 0}}), FirstStates(di.eventBufMap.Log().History(), 3, port));
    }
}

// Group 2: the window levels against the enabled windows' thresholds.
TEST_F(LevelOne, Group2WindowLevels)
{
    struct Case {
        std::string params;
        std::string line;
        bool trig;
        int level;
    };
    const std::vector<Case> cases = {
        {"root.Motion.M0.Enabled=yes\nroot.Motion.M0.Threshold=40\nroot.Motion.M1.Enabled=no\nroot.Motion.M1.Threshold=10\n",
         "R1=55,R2=90,R3=0", true, 5},
        {"M0.Enabled=yes\nM0.Threshold=100\nM1.Enabled=yes\nM1.Threshold=100\nM2.Enabled=yes\nM2.Threshold=100\n",
         "R1=20,R2=70,R3=50", false, 7},
        {"Motion.M0.Enabled\nMotion.M0.Threshold=10\n", "R1=2500", true, 100},
        {"M0.Enabled=no\nM1.Enabled=no\nM2.Enabled=no\n", "R1=99,R2=99,R3=99", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Camera cam({{"api", "level1gr2"}}, 1);
        cam.dev.On("GET", "/cgi-bin/admin/param").Reply(FakeReply::Ok(c.params, "text/plain"));
        LevelOneGr2MD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.GetMotionWin());
        int level = -1;
        EXPECT_EQ(c.trig ? 1 : 0, md.IsTrig(c.line.c_str(), static_cast<int>(c.line.size()) + 1, &level));
        EXPECT_EQ(c.level, level);
    }
    Camera cam({{"api", "level1gr2"}}, 1);
    cam.dev.On("GET", "/cgi-bin/admin/param").Reply(FakeReply::Ok("root.Motion.M1.Threshold=30\nM2.Left=7\n", "text/plain"));
    LevelOneGr2MD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.GetMotionWin());
    EXPECT_EQ(30, md.Window(1).threshold);
    EXPECT_EQ(7, md.Window(2).left);
    EXPECT_EQ("/cgi-bin/admin/param?action=list&group=Motion", cam.dev.Request(0).target);
    // The window page goes over TLS when the camera is reached so.
    Camera tls({{"api", "level1gr2"}}, 2, true);
    tls.dev.On("GET", "/cgi-bin/admin/param").Reply(FakeReply::Ok("M0.Threshold=3\n", "text/plain"));
    LevelOneGr2MD overTls(tls.host.HandlerSet());
    ASSERT_EQ(0, overTls.GetMotionWin());
    EXPECT_EQ(3, overTls.Window(0).threshold);
    EXPECT_TRUE(tls.dev.Request(0).tls);
}

// Group 2 on the wire, in a network namespace of its own (the event port is fixed): a window
// page that fails at first is asked again each cycle, statuses untouched meanwhile; once it
// answers, each cycle reads one line on a connection of its own.
TEST_F(LevelOne, Group2RetriesTheWindowPageThenReadsTheEventPort)
{
    const auto body = [] {
        std::string out;
        RawLinePort port({"R1=55,R2=90,R3=0"}, LevelOneGr2MD::kEventPort);
        if (port.Port() != LevelOneGr2MD::kEventPort) {
            return std::string("no port");
        }
        Camera cam({{"api", "level1gr2"}}, 1);
        cam.dev.On("GET", "/cgi-bin/admin/param")
            .Replies({FakeReply::Status(500), FakeReply::Status(503),
                      FakeReply::Ok("M0.Enabled=yes\nM0.Threshold=40\n", "text/plain")});
        {
            LevelOneGr2MD md(cam.host.HandlerSet());
            md.Start();
            cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs);
        }
        for (const auto& s : States(cam.host.eventBuf.Log().History())) {
            out += std::to_string(s.first) + "/" + std::to_string(s.second) + " ";
        }
        out += "pages=" + std::to_string(cam.dev.RequestCount()) + " lines=" + std::to_string(port.Connections() >= 2);
        return out;
    };
    RUN_OR_SKIP(run, {}, body);
    const std::string& out = run.output;
    EXPECT_EQ(0u, out.find("1/5 1/5 ")) << out;
    EXPECT_NE(std::string::npos, out.find("0/0 pages=3 lines=1")) << out;
}
