// The camera model's edge storage: recordings with their tracks, recording jobs (mode and
// state in one), the recording service capabilities and options; the recording search service
// with paged event searches (a search answers "Searching" for a while, then its results a page
// at a time, then "Completed") and the recorded span; and replay URIs.
#include <algorithm>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

std::vector<OnvifCameraModel::Recording> OnvifCameraModel::Recordings() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Recordings;
}

void OnvifCameraModel::SetRecordings(const std::vector<Recording>& recordings)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Recordings = recordings;
}

std::vector<OnvifCameraModel::Job> OnvifCameraModel::Jobs() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Jobs;
}

void OnvifCameraModel::SetJobs(const std::vector<Job>& jobs)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Jobs = jobs;
}

void OnvifCameraModel::SetRecordingCaps(const RecordingCaps& caps)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RecCaps = caps;
}

OnvifCameraModel::SearchState OnvifCameraModel::Search() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Search;
}

void OnvifCameraModel::SetSearch(const SearchState& search)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Search = search;
}

// ---- Recording control ----

FakeReply OnvifCameraModel::RecGetServiceCapabilities(const Request& r)
{
    std::string attrs;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        attrs = Attr("DynamicRecordings", Bool(m_RecCaps.dynamicRecordings)) + Attr("DynamicTracks", "false") +
                Attr("Encoding", "H264 G711") + Attr("MaxRecordings", "4") + Attr("MaxRecordingJobs", "8") +
                Attr("Options", Bool(m_RecCaps.options));
    }
    return OpsReply(r, "trc", "<trc:Capabilities" + attrs + "/>");
}

FakeReply OnvifCameraModel::RecGetRecordings(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Recording& rec : m_Recordings) {
            inner += "<trc:RecordingItem>" + El("tt:RecordingToken", rec.token) + "<tt:Tracks>";
            for (const auto& t : rec.tracks) {
                inner += "<tt:Track>" + El("tt:TrackToken", t.first) + "<tt:Configuration>" +
                         El("tt:TrackType", t.second) + "</tt:Configuration></tt:Track>";
            }
            inner += "</tt:Tracks></trc:RecordingItem>";
        }
    }
    return OpsReply(r, "trc", inner);
}

FakeReply OnvifCameraModel::RecCreateRecording(const Request& r)
{
    Recording rec;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_RecCaps.dynamicRecordings) {
            return Fault("ter:ActionNotSupported", "", true);
        }
        rec.token = "Recording_" + std::to_string(m_NextRecording++);
        rec.tracks = {{"VideoTrack_" + rec.token, "Video"}, {"AudioTrack_" + rec.token, "Audio"}};
        // A new recording can be fed by any profile of the camera.
        for (const OnvifModelProfile& p : m_Profiles) {
            rec.compatibleSources += (rec.compatibleSources.empty() ? "" : " ") + p.token;
        }
        m_Recordings.push_back(rec);
    }
    return OpsReply(r, "trc", El("trc:RecordingToken", rec.token));
}

FakeReply OnvifCameraModel::RecGetRecordingOptions(const Request& r)
{
    const std::string token = r.Text("RecordingToken");
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const Recording* rec = nullptr;
        for (const Recording& x : m_Recordings) {
            rec = x.token == token ? &x : rec;
        }
        if (!rec) {
            return ArgFault("ter:NoRecording");
        }
        inner = "<trc:Options><tt:Job" + Attr("Spare", "2") + Attr("CompatibleSources", rec->compatibleSources) +
                "/><tt:Track" + Attr("SpareTotal", "4") + Attr("SpareVideo", "1") + Attr("SpareAudio", "1") +
                Attr("SpareMetadata", "2") + "/></trc:Options>";
    }
    return OpsReply(r, "trc", inner);
}

FakeReply OnvifCameraModel::RecGetRecordingJobs(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Job& j : m_Jobs) {
            inner += "<trc:JobItem>" + El("trc:JobToken", j.token) + "<trc:JobConfiguration>" +
                     El("tt:RecordingToken", j.recording) + El("tt:Mode", j.mode) + El("tt:Priority", j.priority) +
                     "<tt:Source><tt:SourceToken Type=\"http://www.onvif.org/ver10/schema/Profile\">" +
                     El("tt:Token", j.source) + "</tt:SourceToken></tt:Source></trc:JobConfiguration></trc:JobItem>";
        }
    }
    return OpsReply(r, "trc", inner);
}

FakeReply OnvifCameraModel::RecCreateRecordingJob(const Request& r)
{
    Job job;
    job.recording = r.Text("RecordingToken");
    job.mode = r.Text("Mode");
    job.priority = r.Text("Priority");
    job.source = r.Text("Token", r.Find("SourceToken"));
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        bool known = false;
        for (const Recording& rec : m_Recordings) {
            known = known || rec.token == job.recording;
        }
        if (!known) {
            return ArgFault("ter:NoRecording");
        }
        if (!FindProfile(job.source)) {
            return ArgFault("ter:NoProfile");
        }
        job.token = "Job_" + std::to_string(m_NextJob++);
        m_Jobs.push_back(job);
    }
    return OpsReply(r, "trc", El("trc:JobToken", job.token) + "<trc:JobConfiguration>" +
                                  El("tt:RecordingToken", job.recording) + El("tt:Mode", job.mode) +
                                  El("tt:Priority", job.priority) + "</trc:JobConfiguration>");
}

FakeReply OnvifCameraModel::RecDeleteRecordingJob(const Request& r)
{
    const std::string token = r.Text("JobToken");
    return OpsChange(r, "trc", [&]() -> FakeReply {
        for (auto it = m_Jobs.begin(); it != m_Jobs.end(); ++it) {
            if (it->token == token) {
                m_Jobs.erase(it);
                return FakeReply();
            }
        }
        return ArgFault("ter:NoRecordingJob");
    });
}

FakeReply OnvifCameraModel::RecGetRecordingJobState(const Request& r)
{
    const std::string token = r.Text("JobToken");
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const Job* job = nullptr;
        for (const Job& j : m_Jobs) {
            job = j.token == token ? &j : job;
        }
        if (!job) {
            return ArgFault("ter:NoRecordingJob");
        }
        inner = "<trc:State>" + El("tt:RecordingToken", job->recording) + El("tt:State", job->mode) + "</trc:State>";
    }
    return OpsReply(r, "trc", inner);
}

FakeReply OnvifCameraModel::RecSetRecordingJobMode(const Request& r)
{
    const std::string token = r.Text("JobToken");
    const std::string mode = r.Text("Mode");
    return OpsChange(r, "trc", [&]() -> FakeReply {
        if (mode != "Active" && mode != "Idle") {
            return ArgFault("ter:BadMode");
        }
        for (Job& j : m_Jobs) {
            if (j.token == token) {
                j.mode = mode;
                return FakeReply();
            }
        }
        return ArgFault("ter:NoRecordingJob");
    });
}

// ---- Recording search and replay ----

FakeReply OnvifCameraModel::SearchFindEvents(const Request& r)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Search.finds;
        m_SearchCalls = 0;
        m_SearchSent = 0;
    }
    return OpsReply(r, "tse", El("tse:SearchToken", "Search_1"));
}

FakeReply OnvifCameraModel::SearchGetEventSearchResults(const Request& r)
{
    if (r.Text("SearchToken") != "Search_1") {
        return ArgFault("ter:InvalidToken");
    }
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const bool searching = m_SearchCalls++ < m_Search.searchingCalls;
        std::string results;
        if (!searching) {
            const size_t page = static_cast<size_t>(std::max(1, m_Search.pageSize));
            for (size_t n = 0; n < page && m_SearchSent < m_Search.events.size(); ++n, ++m_SearchSent) {
                const RecEvent& e = m_Search.events[m_SearchSent];
                results += "<tt:Result>" + El("tt:RecordingToken", e.recording) + El("tt:TrackToken", e.track) +
                           El("tt:Time", e.time) +
                           "<tt:Event><wsnt:Topic>tns1:RecordingHistory/Track/State</wsnt:Topic><wsnt:Message>"
                           "<tt:Message" + Attr("UtcTime", e.time) + "><tt:Source><tt:SimpleItem" +
                           Attr("Name", "Track") + Attr("Value", e.track) + "/></tt:Source><tt:Data><tt:SimpleItem" +
                           Attr("Name", "IsDataPresent") + Attr("Value", e.present) +
                           "/></tt:Data></tt:Message></wsnt:Message></tt:Event></tt:Result>";
            }
        }
        const bool done = !searching && m_SearchSent >= m_Search.events.size();
        inner = "<tse:ResultList xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\">" +
                El("tt:SearchState", done ? "Completed" : "Searching") + results + "</tse:ResultList>";
    }
    return OpsReply(r, "tse", inner);
}

FakeReply OnvifCameraModel::SearchGetRecordingSummary(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        inner = "<tse:Summary>" + El("tt:DataFrom", m_Search.dataFrom) + El("tt:DataUntil", m_Search.dataUntil) +
                El("tt:NumberRecordings", static_cast<int>(m_Recordings.size())) + "</tse:Summary>";
    }
    return OpsReply(r, "tse", inner);
}

FakeReply OnvifCameraModel::ReplayGetReplayUri(const Request& r)
{
    const std::string token = r.Text("RecordingToken");
    std::string uri;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        bool known = false;
        for (const Recording& rec : m_Recordings) {
            known = known || rec.token == token;
        }
        if (!known) {
            return ArgFault("ter:NoRecording");
        }
        uri = "rtsp://127.0.0.1" + (m_Search.replayPort ? ":" + std::to_string(m_Search.replayPort) : "") +
              "/replay/" + token;
    }
    return OpsReply(r, "trp", El("trp:Uri", uri));
}

}  // namespace owtest
