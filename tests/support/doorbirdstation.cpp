#include "doorbirdstation.h"

#include <chrono>

namespace owtest {

DoorBirdStation::DoorBirdStation(FakeDevice& dev, const std::string& user, const std::string& password)
{
    const FakeAuth auth = FakeAuth::Basic(user, password);
    dev.On("POST", "/bha-api/audio-transmit.cgi")
        .Auth(auth)
        .Reply(FakeReply::Raw(""))
        .TakeOver([this](FakeSession& s) {
            size_t slot = 0;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                slot = m_Uploads.size();
                m_Uploads.emplace_back();
            }
            for (std::string bytes = s.Read(); !bytes.empty(); bytes = s.Read()) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Uploads[slot] += bytes;
                m_AudioBytes += bytes.size();
                m_Cond.notify_all();
            }
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Closed;
            m_Cond.notify_all();
        });
    dev.On("GET", "/bha-api/open-door.cgi").Auth(auth).Handle([this](const FakeRequest& r) {
        const std::string relay = r.Query("r");
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Openings.push_back(relay.empty() ? 1 : std::stoi(relay));
        return FakeReply::Ok("{\"BHA\": {\"RETURNCODE\": \"1\"}}", "application/json");
    });
    dev.On("GET", "/bha-api/restart.cgi").Auth(auth).Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Restarts;
        return FakeReply::Ok();
    });
    dev.On("GET", "/bha-api/audio-receive.cgi").Auth(auth).Reply(FakeReply::Stalled("", 0).Type("audio/basic"));
}

std::vector<int> DoorBirdStation::Openings() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Openings;
}

int DoorBirdStation::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

std::vector<std::string> DoorBirdStation::Uploads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Uploads;
}

bool DoorBirdStation::WaitForAudio(size_t bytes, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_AudioBytes >= bytes; });
}

int DoorBirdStation::ClosedUploads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Closed;
}

}  // namespace owtest
