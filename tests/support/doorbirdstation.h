// A DoorBird door station's HTTP interface ("/bha-api/") on a fake device, behind Basic for
// the given account: the audio upload "audio-transmit.cgi" (taken over: the bytes after the
// head are the station's speaker audio), the door opener "open-door.cgi" (relay 1, or relay r
// with "?r="), "restart.cgi" and the audio fetch "audio-receive.cgi".
//
//   owtest::DoorBirdStation station(cam.Soap().Device(), "admin", "secret");
//   ... AudioOutConnect, AudioOutSendData ...
//   EXPECT_TRUE(station.WaitForAudio(160));
//   EXPECT_EQ((std::vector<int>{1}), station.Openings());
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class DoorBirdStation {
public:
    DoorBirdStation(FakeDevice& dev, const std::string& user, const std::string& password);

    // The relays opened, in order (1 for a plain door opening).
    std::vector<int> Openings() const;
    int Restarts() const;
    // The audio bytes of every upload, in order of the uploads; waits (real time) until the
    // uploads together carried `bytes` bytes.
    std::vector<std::string> Uploads() const;
    bool WaitForAudio(size_t bytes, int timeoutMs = 5000) const;
    // Uploads whose connection the client has closed.
    int ClosedUploads() const;

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Cond;
    std::vector<int> m_Openings;
    std::vector<std::string> m_Uploads;
    size_t m_AudioBytes = 0;
    int m_Closed = 0;
    int m_Restarts = 0;
};

}  // namespace owtest
