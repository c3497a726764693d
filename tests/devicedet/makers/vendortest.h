// Shared parts of the vendor detector tests: the fixture (fake clock; after each test the
// shared-detector registry and the lent-driver locks are empty) and a camera at a fake device.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/shareddetregistry.h"
#include "dethost.h"
#include "detkit/lentdriver.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "owclock.h"
#include "tempdir.h"
#include "recorderhost/eventbuf.h"

namespace vendortest {

using TrigStates = std::vector<std::pair<bool, int>>;

// Generous time-out of a wait on the clock seam (the loops move the fake clock fast).
constexpr int64_t kSeamWaitUs = 100000LL * 1000000;

class VendorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0u, SharedDetRegistry::OwnerCount());
        EXPECT_EQ(0u, SharedDetRegistry::MemberCount());
        EXPECT_EQ(0u, detkit::LentDriver::LockCount());
    }

    owtest::FakeClock clock;
    // The capability reads its application files below the pack's paths: re-rooted here.
    owtest::TempDir paths;
};

// One camera: a fake device and the recorder's side of it.
struct Camera {
    Camera(const std::map<std::string, std::string>& cap, int camId = 1, bool tls = false)
        : dev(Options(tls)), host(cap, camId)
    {
        host.PointAt(dev.Host(), dev.Port(), tls);
    }
    static owtest::FakeDeviceOptions Options(bool tls)
    {
        owtest::FakeDeviceOptions o;
        o.tls = tls;
        return o;
    }
    owtest::FakeDevice dev;
    owtest::DetHost host;
};

// (trig, level) of every record, or of the records of one index.
inline TrigStates States(const EventHistory& history, int index = -1)
{
    TrigStates states;
    for (const auto& r : history) {
        if (index < 0 || r.index == index) {
            states.emplace_back(r.trig, r.level);
        }
    }
    return states;
}

// The states with repeats of the same state folded into one.
inline TrigStates Changes(const TrigStates& states)
{
    TrigStates out;
    for (const auto& s : states) {
        if (out.empty() || out.back() != s) {
            out.push_back(s);
        }
    }
    return out;
}

// The changes after the states a detector writes before its first event (not triggered).
inline TrigStates Events(const TrigStates& states)
{
    TrigStates out = Changes(states);
    if (!out.empty() && out.front() == std::make_pair(false, 0)) {
        out.erase(out.begin());
    }
    return out;
}

// Waits until the history (of one index) holds the state.
inline bool WaitForState(const EventLog& log, std::pair<bool, int> state, int index = -1)
{
    return log.WaitUntil(
        [&](const EventHistory& h) {
            for (const auto& r : h) {
                if ((index < 0 || r.index == index) && r.trig == state.first && r.level == state.second) {
                    return true;
                }
            }
            return false;
        },
        kSeamWaitUs);
}

inline size_t CountOf(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

inline const char* MultipartType() { return "multipart/x-mixed-replace; boundary=evtb"; }

inline std::string Part(const std::string& content, const std::string& type = "text/plain")
{
    return "--evtb\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(content.size()) +
           "\r\n\r\n" + content + "\r\n";
}

// A stream whose parts go out and which then stays open.
inline owtest::FakeReply OpenStream(const std::string& parts)
{
    return owtest::FakeReply::Stalled(parts, parts.size()).Type(MultipartType());
}

// The keep-alive part a Dahua detector writes into its stream.
constexpr char kKeepAlivePart[] = "-- myboundary\r\nContent-Type: text/plain\r\nContent-Length:10\r\nKeep alive\r\n\r\n";

// The camera's side of an endless text stream (the Dahua attach stream, the D-Link notify stream): the reply head, the script's lines, then until Quit
// the repeated lines (or, without them, a heartbeat line) every few milliseconds of real time,
// so that the reader always comes back; after Quit the stream stays open and silent. All the
// while, what the detector writes into the connection is read and its keep-alive parts are
// counted per connection.
class LinePeer {
public:
    LinePeer(std::vector<std::string> lines, std::vector<std::string> repeat = {"Heartbeat"})
        : m_Lines(std::move(lines)), m_Repeat(std::move(repeat))
    {
    }

    void Serve(owtest::FakeSession& s)
    {
        const int conn = s.Request().connection;
        std::thread reader([&] {
            std::string got;
            for (std::string part = s.Read(); !part.empty(); part = s.Read()) {
                got += part;
                for (size_t at = got.find(kKeepAlivePart); at != std::string::npos; at = got.find(kKeepAlivePart)) {
                    got.erase(0, at + sizeof(kKeepAlivePart) - 1);
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_KeepAlives.push_back(conn);
                }
            }
        });
        bool ok = s.Write("HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=myboundary\r\n\r\n");
        for (const std::string& line : m_Lines) {
            ok = ok && s.Write(line + "\r\n");
        }
        while (ok && !m_Quit && !m_Repeat.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (const std::string& line : m_Repeat) {
                ok = ok && (m_Paused || s.Write(line + "\r\n"));
            }
            m_Sent = !m_Paused;
        }
        reader.join();
    }

    size_t KeepAliveCount(int conn) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        size_t n = 0;
        for (int c : m_KeepAlives) {
            n += c == conn ? 1 : 0;
        }
        return n;
    }
    bool WaitForKeepAlives(int conn, size_t n) const
    {
        for (int i = 0; i < 20000 && KeepAliveCount(conn) < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return KeepAliveCount(conn) >= n;
    }
    void Quit() { m_Quit = true; }
    // Holds the repeated lines back (and waits until none is on its way), or sends them again.
    void Pause(bool paused)
    {
        m_Paused = paused;
        for (int i = 0; paused && m_Sent && i < 5000; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    std::vector<std::string> m_Lines;
    std::vector<std::string> m_Repeat;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Paused{false};
    std::atomic<bool> m_Sent{false};
    mutable std::mutex m_Mutex;
    std::vector<int> m_KeepAlives;
};

// Lets the detectors' side threads run on the clock seam until it has moved `us` on.
inline void LetSideThreadsRun(int64_t us)
{
    const int64_t until = OWClock::MonotonicUs() + us;
    for (int i = 0; i < 20000 && OWClock::MonotonicUs() < until; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace vendortest
