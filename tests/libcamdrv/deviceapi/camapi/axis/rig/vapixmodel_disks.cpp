// The VAPIX model: the SD card, its jobs on the clock of the time seam, and recordings.
#include <algorithm>

#include "owclock.h"
#include "vapixmodel.h"

namespace owtest {

namespace {

std::string Xml(const std::string& inner)
{
    return "<?xml version=\"1.0\"?><root>" + inner + "</root>";
}

}  // namespace

void VapixModel::ServeDisks(int64_t totalKb, int64_t freeKb, int jobSec)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_TotalKb = totalKb;
        m_FreeKb = freeKb;
        m_JobSec = jobSec;
    }
    m_Dev.On("GET", "/axis-cgi/disks/list.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return FakeReply::Ok(Xml("<disks><disk diskid=\"NetworkShare\" status=\"OK\" totalsize=\"5\" freesize=\"1\"/>"
                                 "<disk diskid=\"SD_DISK\" status=\"" + std::string(m_Mounted ? "OK" : "disconnected") +
                                 "\" totalsize=\"" + std::to_string(m_TotalKb) + "\" freesize=\"" +
                                 std::to_string(m_FreeKb) + "\"/></disks>"),
                             "text/xml");
    });
    auto startJob = [this](const std::string& kind) {
        const std::string id = kind + std::to_string(m_JobStartUs.size() + 1);
        m_JobStartUs[id] = OWClock::Get().MonotonicUs();
        return id;
    };
    m_Dev.On("GET", "/axis-cgi/disks/mount.cgi").Handle([this, startJob](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Mounted = r.Query("action") == "mount";
        return FakeReply::Ok(Xml("<job result=\"OK\" jobid=\"" + startJob(r.Query("action")) + "\"/>"), "text/xml");
    });
    m_Dev.On("GET", "/axis-cgi/disks/format.cgi").Handle([this, startJob](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_RefuseFormat || m_Mounted) {
            return FakeReply::Ok(Xml("<job result=\"ERROR\" jobid=\"\"/>"), "text/xml");
        }
        ++m_Formats;
        m_FreeKb = m_TotalKb;
        m_Recordings.clear();
        return FakeReply::Ok(Xml("<job result=\"OK\" jobid=\"" + startJob("format") + "\"/>"), "text/xml");
    });
    m_Dev.On("GET", "/axis-cgi/disks/job.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_JobStartUs.find(r.Query("jobid"));
        if (it == m_JobStartUs.end()) {
            return FakeReply::Ok(Xml("<job result=\"ERROR\"/>"), "text/xml");
        }
        const int64_t elapsedUs = OWClock::Get().MonotonicUs() - it->second;
        const int64_t progress =
            m_JobSec <= 0 ? 100 : std::min<int64_t>(100, elapsedUs * 100 / (static_cast<int64_t>(m_JobSec) * 1000000));
        return FakeReply::Ok(Xml("<job jobid=\"" + it->first + "\" progress=\"" + std::to_string(progress) + "\"/>"),
                             "text/xml");
    });
    m_Dev.On("GET", "/axis-cgi/record/list.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::string inner;
        for (const std::string& rec : m_Recordings) {
            inner += rec;
        }
        return FakeReply::Ok(Xml("<recordings totalnumberofrecordings=\"" + std::to_string(m_Recordings.size()) + "\">" +
                                 inner + "</recordings>"),
                             "text/xml");
    });
}

void VapixModel::RefuseFormat(bool blRefuse)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefuseFormat = blRefuse;
}

int VapixModel::Formats() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Formats;
}

bool VapixModel::Mounted() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Mounted;
}

void VapixModel::AddRecording(const std::string& xmlElement)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Recordings.push_back(xmlElement);
}

}  // namespace owtest
