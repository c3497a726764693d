// The clips a camera holds on its own storage for a time range: the recording-history events of
// the recording search service paired into clips, cut to the range and to the camera's data
// presence, each with the replay path and port. Times are 64-bit microseconds since the epoch
// throughout (a clip of 2040 lists also where time_t has 32 bits).
#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <set>

#include "capfile/caplist.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapicalendar.h"
#include "onvif/soap/onvifxml.h"
#include "owclock.h"
#include "utils/dputils.h"

namespace {

const int64_t kUsPerSec = 1000000;
const int kMaxResultPolls = 100;
// A search still running on the camera is asked again after this pause.
const int64_t kResultPollPauseMs = 200;

}  // namespace

int64_t ONVIFAPI::GetTimeStamp(const std::string& utc)
{
    int64_t sec = 0;
    size_t used = 0;
    if (!kit::ParseUtcDateTime(utc, sec, used)) {
        DRVLOG(LOG_LEVEL_NOTICE, "Get timestamp fail. [%s]\n", utc.c_str());
        return -1;
    }
    // An optional fraction of a second, taken as microseconds (up to six digits), then "Z".
    size_t at = used;
    int64_t fraction = 0;
    if (at < utc.size() && utc[at] == '.') {
        int64_t scale = 100000;
        for (++at; at < utc.size() && isdigit(static_cast<unsigned char>(utc[at])); ++at) {
            fraction += (utc[at] - '0') * scale;
            scale /= 10;
        }
    }
    if (at + 1 != utc.size() || utc[at] != 'Z') {
        DRVLOG(LOG_LEVEL_NOTICE, "Get timestamp fail. [%s]\n", utc.c_str());
        return -1;
    }
    return sec * kUsPerSec + fraction;
}

int ONVIFAPI::GetEdgeRecList(long start, long end, const std::function<bool()>&, EdgeClipList& recs)
{
    // Widened at once: the calendar arithmetic below is 64-bit.
    const int64_t from = start;
    const int64_t to = end;
    OVF_SEARCH_EVENT_RESULTS results;
    int ret = GetEdgeSearchResult(from, to, results);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge event search result. [%d]\n", ret);
        return ret;
    }
    std::string recToken;
    ret = GetActiveRecordingToken(recToken);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get active recording token. [%d]\n", ret);
        return ret;
    }
    EdgeTimePairs pairs;
    ret = CvtEdgeSearchResultToTmVec(recToken, results, pairs);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to convert edge search result to time stamp vector. [%d]\n", ret);
        return ret;
    }
    ret = GetEdgeClipList(from, to, recToken, pairs, recs);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge clip list. [%d]\n", ret);
    }
    return ret;
}

int ONVIFAPI::GetEdgeSearchResult(int64_t from, int64_t to, OVF_SEARCH_EVENT_RESULTS& results)
{
    DRVLOG(LOG_LEVEL_DEBUG, "Search Rec [%s]: %" PRId64 " [%s] - %" PRId64 " [%s]\n", m_Host.c_str(), from,
           onvifapi::Iso8601Utc(from).c_str(), to, onvifapi::Iso8601Utc(to).c_str());
    OVF_SEARCH_FIND_EVENTS find;
    // One day earlier, so that the state at the start of the range is found.
    find.StartPoint = onvifapi::Iso8601Utc(from - 86400);
    find.EndPoint = onvifapi::Iso8601Utc(to);
    find.SearchFilter = "tns1:RecordingHistory/Track/State";
    find.IncludeStartState = "true";
    find.KeepAliveTime = "PT15S";
    OVF_SEARCH_GET_RESULTS req;
    int ret = m_RecSearchService.FindEvents(find, req.SearchToken);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to find recording events. Try again by no search filter. [%d]\n", ret);
        find.SearchFilter.clear();
        ret = m_RecSearchService.FindEvents(find, req.SearchToken);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to find recording events. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
    }
    for (int poll = 0; poll < kMaxResultPolls; ++poll) {
        if (poll > 0) {
            OWClock::SleepMs(kResultPollPauseMs);
        }
        OVF_SEARCH_EVENT_RESULTS page;
        ret = m_RecSearchService.GetEventSearchResults(req, page);
        if (ret == RET_ONVIFSOAP_SUCCESS) {
            results.SearchState = page.SearchState;
            results.Results.splice(results.Results.end(), page.Results);
        } else {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get EventSearchResults. [%d]\n", ret);
            if (ret > RET_ONVIFSOAP_FAULT) {
                return RET_CAMAPI_FAIL;
            }
        }
        if (results.SearchState == "Completed") {
            return ConvOnvifRetCode(ret);
        }
    }
    return RET_CAMAPI_FAIL;
}

int ONVIFAPI::GetActiveRecordingToken(std::string& recToken)
{
    std::vector<OVF_REC_JOB_ITEM> jobs;
    const int ret = m_RecCtrlService.GetRecordingJobs(jobs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge recording job list.\n");
        return ConvOnvifRetCode(ret);
    }
    if (jobs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "No existing recording job on the camera.\n");
        return RET_CAMAPI_FAIL;
    }
    recToken = jobs.front().RecordingToken;
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::CvtEdgeSearchResultToTmVec(const std::string& recToken, const OVF_SEARCH_EVENT_RESULTS& results,
                                         EdgeTimePairs& pairs)
{
    std::vector<OVF_REC_ITEM> recordings;
    const int ret = m_RecCtrlService.GetRecordings(recordings);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge recording list.\n");
        return ConvOnvifRetCode(ret);
    }
    std::set<std::string> videoTracks;
    for (const OVF_REC_ITEM& rec : recordings) {
        if (rec.RecordingToken != recToken) {
            continue;
        }
        for (const auto& track : rec.Tracks) {
            if (track.second == "Video") {
                videoTracks.insert(track.first);
            }
        }
    }
    if (videoTracks.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video track token.\n");
        return RET_CAMAPI_FAIL;
    }
    for (const OVF_SEARCH_EVENT_RESULT& result : results.Results) {
        if (result.RecordingToken != recToken || !videoTracks.count(result.TrackToken)) {
            continue;
        }
        for (const auto& item : result.Data) {
            if (item.first != "IsDataPresent") {
                continue;
            }
            const bool start = item.second == "true" || item.second == "1";
            const bool stop = item.second == "false" || item.second == "0";
            if (!start && !stop) {
                continue;
            }
            // An unreadable time would take part in the clip comparisons as -1.
            const int64_t at = GetTimeStamp(result.Time);
            if (at < 0) {
                DRVLOG(LOG_LEVEL_INFO, "Skip the recording event of an unreadable time [%s].\n", result.Time.c_str());
                continue;
            }
            if (start) {
                pairs.emplace_back(at, 0);
            } else if (!pairs.empty()) {
                pairs.back().second = at;
            }
        }
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::GetEdgeRecPresenceTime(int64_t& dataFrom, int64_t& dataUntil)
{
    OVF_SEARCH_REC_SUMMARY summary;
    const int ret = m_RecSearchService.GetRecordingSummary(summary);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording data presence from and until time. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    // A time that cannot be read bounds nothing.
    dataFrom = std::max<int64_t>(0, GetTimeStamp(summary.DataFrom));
    dataUntil = std::max<int64_t>(0, GetTimeStamp(summary.DataUntil));
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::GetEdgeRecPathPort(const std::string& recToken, std::string& path, int& port)
{
    OVF_REPLAY_REQ req;
    req.RecordingToken = recToken;
    switch (m_RtspProtocol) {
    case 1: req.Protocol = "UDP"; break;
    case 2:
    case 4:
    case 5: req.Protocol = "RTSP"; break;
    default:
        DRVLOG(LOG_LEVEL_INFO, "Unsupported RTSP protocol [%d].\n", m_RtspProtocol);
        return RET_CAMAPI_UNAUTHORIZED;
    }
    std::string uri;
    const int ret = m_ReplayService.GetReplayUri(req, uri);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get replay uri. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (uri.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Replay stream uri is empty.\n");
        return RET_CAMAPI_FAIL;
    }
    std::string portText;
    GetPathPortFromUrl(uri, path, portText);
    port = portText.empty() ? GetRtspPort() : CapStr2Int(portText);
    return RET_CAMAPI_SUCCESS;
}

namespace {

// One line per clip: start and end in microseconds and as UTC text, and the duration.
void DumpEdgeRecList(const std::string& host, const ONVIFAPI::EdgeClipList& clips)
{
    if (clips.empty() || !ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO)) {
        return;
    }
    std::list<std::string> lines;
    for (const auto& clip : clips) {
        const int64_t start = strtoll(clip.at(EDGE_REC_START_US).c_str(), nullptr, 10);
        const int64_t end = clip.at(EDGE_REC_ATTR_6) == "2" ? 0 : strtoll(clip.at(EDGE_REC_STOP_US).c_str(), nullptr, 10);
        const int64_t secs = std::max<int64_t>(0, (end - start) / kUsPerSec);
        lines.push_back(itos(start) + " [" + onvifapi::Iso8601Utc(start / kUsPerSec) + "] -> " + itos(end) + " [" +
                        onvifapi::Iso8601Utc(end / kUsPerSec) + "], Interval: " + itos(secs / 60) + ":" +
                        itos(secs % 60));
    }
    DRVLOG(LOG_LEVEL_INFO, "\nIP: [%s]\n%s\n", host.c_str(), StrList2String(lines, "\n").c_str());
}

}  // namespace

int ONVIFAPI::GetEdgeClipList(int64_t from, int64_t to, const std::string& recToken, const EdgeTimePairs& pairs,
                              EdgeClipList& clips)
{
    std::string path;
    int port = 0;
    int ret = GetEdgeRecPathPort(recToken, path, port);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge recording path and port. [%d]\n", ret);
        return ret;
    }
    int64_t dataFrom = 0;
    int64_t dataUntil = 0;
    ret = GetEdgeRecPresenceTime(dataFrom, dataUntil);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge presence time. [%d]\n", ret);
        dataFrom = dataUntil = 0;
    }
    const int64_t f = from * kUsPerSec;
    const int64_t t = to * kUsPerSec;
    if (dataUntil == 0) {
        dataUntil = t;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int64_t start = pairs[i].first;
        const int64_t end = pairs[i].second;
        if (end != 0 && !(f <= end && end <= t && dataFrom <= end && end <= dataUntil)) {
            continue;
        }
        const int64_t clipStart = std::max(std::max(start, f), dataFrom);
        std::string state = "1";
        int64_t clipEnd = end;
        if (end != 0 && clipStart != 0 && clipStart < end) {
            clipEnd = end;
        } else if (end == 0 && clipStart != 0 && i + 1 == pairs.size()) {
            clipEnd = t;
            state = dataUntil >= t ? "1" : "2";
        } else {
            DRVLOG(LOG_LEVEL_INFO, "Invalid time range. [%s] - [%s]\n", itos(clipStart).c_str(), itos(end).c_str());
            continue;
        }
        clips.push_back({{EDGE_REC_PATH, path},
                         {EDGE_REC_PORT, itos(port)},
                         {EDGE_REC_ATTR_2, "1"},
                         {EDGE_REC_START_US, itos(clipStart)},
                         {EDGE_REC_STOP_US, itos(clipEnd)},
                         {EDGE_REC_ATTR_5, "1"},
                         {EDGE_REC_ATTR_6, state},
                         {EDGE_REC_ATTR_7, "0"}});
    }
    DumpEdgeRecList(m_Host, clips);
    return RET_CAMAPI_SUCCESS;
}
