// Edge recordings: the clips on the camera's SD card that overlap a time window, fetched camera
// day by camera day; while the card is writing, the last day again until a clip reaches the
// window's end. Times are 64-bit UTC seconds inside, whatever the width of the caller's long.
#include <algorithm>
#include <regex>

#include "capfile/capfilenames.h"
#include "commonutils.h"
#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvtime.h"
#include "owclock.h"
#include "owhttp.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

using EdgeEntry = std::map<EDGE_REC_TYPE_KEY, std::string>;

const int kListBufSize = 32768;
const int kListTimeout = 30;
const int kRetryTries = 3;
const int kRetryWaitSec = 8;
const int kRefetchWaitSec = 15;
const int64_t kRefetchForSec = 150;
const int64_t kDaySec = 86400;
const int64_t kMaxLengthSlack = 7200;
const size_t kHeaderFields = 4;

// YYYYMMDD_HHMMSS.mp4: the clip's local start.
const std::regex kFormA(R"(^\d{8}_\d{6}\.[Mm][Pp]4$)");
// YYYYMMDD_HHMMSSmmm_offset.mp4: the local start with milliseconds and the camera's UTC offset.
const std::regex kFormB(R"(^\d{8}_\d{9}_[+-]?\d+\.[Mm][Pp]4$)");

// A decimal integer of a camera text, held to the 32-bit range of a UTC offset.
int OffsetOf(const std::string& text)
{
    return TextToInt(text);
}

// The camera-local day of a UTC second as YYYYMMDD.
long long LocalDay(int64_t utcSec, int offset)
{
    return TextToInt64(korv::FormatUtcDate(utcSec + offset));
}

std::string TrimmedReply(const std::string& reply)
{
    std::string text = Trim(reply, "\r\n");
    StripStr(text);
    return text;
}

int64_t MonotonicSec()
{
    return OWClock::MonotonicUs() / 1000000;
}

std::string LL(int64_t v)
{
    return std::to_string(static_cast<long long>(v));
}

}  // namespace

std::string KorvantoAPI::GetFileStem(const std::string& name)
{
    const size_t dot = name.find('.');
    return dot == std::string::npos ? "" : name.substr(0, dot);
}

std::string KorvantoAPI::GetEdgeRecPath(std::string path, long long, long long)
{
    const size_t slash = path.rfind('/');
    return "korv-api/recording/download/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

int KorvantoAPI::SendHttpGetRetry(const DPNet::HttpClientParam& param, std::string& reply)
{
    int ret = 0;
    for (int i = 0; i < kRetryTries; ++i) {
        ret = SendHttpGetNoTruncate(param, reply);
        if (ret != RET_CAMAPI_CONNECT_FAIL) {
            break;
        }
        OWClock::SleepSec(kRetryWaitSec);
    }
    return ret;
}

int KorvantoAPI::GetEdgeRecList(long start, long stop, const std::function<bool()>& stopPred,
                                std::list<EdgeEntry>& entries)
{
    const int64_t from = start;
    const int64_t to = stop;
    const std::function<bool()> blStop = stopPred ? stopPred : [] { return false; };
    DPNet::HttpClientParam param = m_HttpParam;
    param.bufSize = kListBufSize;
    int64_t lastFetch = MonotonicSec();
    bool writing = false;
    int seenMain = 0;
    int seenDrop = 0;

    std::string reply;
    param.path = "korv-api/date_time/time_zone_offset";
    int ret = SendHttpGetRetry(param, reply);
    int offset = 0;
    if (ret == 0) {
        offset = OffsetOf(TrimmedReply(reply));
    } else {
        KORVLOG(LOG_LEVEL_INFO, "Get timezone offset failed %d\n", ret);
    }
    reply.clear();
    param.path = "korv-api/recording/sd_card/status";
    if ((ret = SendHttpGetRetry(param, reply)) == 0) {
        reply = TrimmedReply(reply);
        KORVLOG(LOG_LEVEL_INFO, "SD status %s\n", reply.c_str());
    } else {
        KORVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        reply.clear();
    }
    writing = reply == "WRITING";
    param.timeOut = kListTimeout;

    int64_t cursor = from;
    long long day = LocalDay(cursor, offset);
    const long long stopDay = LocalDay(to, offset);
    const bool blWifi = IsWifiKorvCam(m_DevCap.GetVendor(), m_DevCap.GetModel());
    // Days before the stop day once each; the stop day once, or while the card writes until a
    // clip reaches the window's end or 150 s have passed since the day was reached.
    while (day < stopDay || (day == stopDay && (!writing || MonotonicSec() - lastFetch < kRefetchForSec))) {
        KORVLOG(LOG_LEVEL_INFO, "Is need to fetch again [%d] StartTime %lld StopTime %lld\n", writing,
                static_cast<long long>(from), static_cast<long long>(to));
        param.path = "korv-api/recording/retrieve/" + LL(cursor);
        GetEdgeRecListByPath(from, to, offset, entries, seenMain, writing, param);
        if (blWifi) {
            std::list<EdgeEntry> dropFrame;
            param.path = "korv-api/recording/drop_frame_retrieve/" + LL(cursor);
            GetEdgeRecListByPath(from, to, offset, dropFrame, seenDrop, writing, param);
            entries.splice(entries.end(), dropFrame);
        }
        if (day == stopDay && writing) {
            if (DPCommonUtils::SafeSleep(kRefetchWaitSec, blStop)) {
                break;
            }
            continue;
        }
        cursor += kDaySec;
        day = LocalDay(cursor, offset);
        seenMain = seenDrop = 0;
        lastFetch = MonotonicSec();
    }
    return 0;
}

void KorvantoAPI::GetEdgeRecListByPath(int64_t start, int64_t stop, int offset, std::list<EdgeEntry>& entries,
                                       int& seen, bool& writing, const DPNet::HttpClientParam& param)
{
    std::string reply;
    const int ret = SendHttpGetRetry(param, reply);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return;
    }
    FillEdgeRecList(start, stop, offset, String2StrVector(reply, ","), entries, seen, writing);
}

void KorvantoAPI::FillEdgeRecList(int64_t start, int64_t stop, int offset, const std::vector<std::string>& fields,
                                  std::list<EdgeEntry>& entries, int& seen, bool& writing)
{
    if (fields.size() <= kHeaderFields) {
        return;
    }
    const int n = static_cast<int>(fields.size() - kHeaderFields);
    KORVLOG(LOG_LEVEL_INFO, "FillEdgeRecList size [%d] waiting [%d] StartTime [%lld] StopTime [%lld]\n", n, writing,
            static_cast<long long>(start), static_cast<long long>(stop));
    const int64_t maxLength = m_DevCap.GetDefEdgeStoragePreRec() + m_DevCap.GetDefEdgeStoragePostRec() + kMaxLengthSlack;
    int64_t camOffset = offset;
    for (int i = 0; i < n; ++i) {
        const std::vector<std::string> parts = String2StrVector(fields[static_cast<size_t>(i) + kHeaderFields], "|");
        if (parts.size() < 3) {
            continue;
        }
        const std::string& name = parts[0];
        const std::string stem = GetFileStem(name);
        bool formB = false;
        if (std::regex_match(name, kFormB)) {
            // The name's offset holds for this clip and the later ones of the list.
            const size_t first = stem.find('_');
            const size_t second = first == std::string::npos ? first : stem.find('_', first + 1);
            if (second != std::string::npos) {
                camOffset = OffsetOf(stem.substr(second + 1));
            }
            formB = true;
        } else if (!std::regex_match(name, kFormA)) {
            KORVLOG(LOG_LEVEL_INFO, "Skip invalid file name [%s]\n", name.c_str());
            continue;
        }
        std::string stopText = parts[1];
        const size_t dot = parts[1].find('.');
        int stopMs = 0;
        if (dot != std::string::npos) {
            const std::string ms = parts[1].substr(dot + 1, 3);
            if (formB && (ms.size() < 3 || !DPCommonUtils::IsAllDigit(ms))) {
                KORVLOG(LOG_LEVEL_INFO, "Skip invalid stop time [%s] path [%s]\n", parts[1].c_str(), name.c_str());
                continue;
            }
            stopMs = TextToInt(ms);
            if (formB) {
                stopText.erase(dot, 4);
            }
        }
        int64_t recStart = 0;
        int64_t recStop = 0;
        if (!korv::ParseUtc(name.substr(0, name.find('.')), "%Y%m%d_%H%M%S", recStart)) {
            recStart = 0;
        }
        if (!korv::ParseUtc(stopText, "%c", recStop)) {
            recStop = 0;
        }
        recStart -= camOffset;
        recStop -= camOffset;
        int startMs = 0;
        const std::vector<std::string> stemParts = String2StrVector(stem, "_");
        if (stemParts.size() == 3 && stemParts[1].size() == 9) {
            startMs = TextToInt(stemParts[1]) % 1000;
        }
        KORVLOG(LOG_LEVEL_INFO,
                "Edge record RecStartTm [%lld] RecStopTm [%lld] StartTime [%lld] StopTime [%lld] path [%s]\n",
                static_cast<long long>(recStart), static_cast<long long>(recStop), static_cast<long long>(start),
                static_cast<long long>(stop), name.c_str());
        if (!(recStop > start && recStart < stop)) {
            KORVLOG(LOG_LEVEL_INFO, "Skip event by not overlap\n");
            continue;
        }
        if (recStop - recStart > maxLength) {
            KORVLOG(LOG_LEVEL_NOTICE, "Record length larger than max length. RecStartTm [%lld] RecStopTm [%lld] Path [%s]\n",
                    static_cast<long long>(recStart), static_cast<long long>(recStop), name.c_str());
            continue;
        }
        if (recStop >= stop) {
            KORVLOG(LOG_LEVEL_INFO, "Is need to fetch again [%d] RecStopTm [%lld] StopTime [%lld]\n", writing,
                    static_cast<long long>(recStop), static_cast<long long>(stop));
            writing = false;
        }
        const int64_t startMsec = recStart * 1000 + startMs;
        KORVLOG(LOG_LEVEL_INFO, "Edge record start time [%lld]\n", static_cast<long long>(startMsec));
        if (i < seen) {
            continue;
        }
        EdgeEntry entry;
        entry[EDGE_REC_PORT] = std::to_string(m_Port);
        entry[EDGE_REC_ATTR_2] = "3";
        entry[EDGE_REC_ATTR_6] = "1";
        entry[EDGE_REC_PATH] = name;
        entry[EDGE_REC_START_US] = LL(recStart * 1000000);
        entry[EDGE_REC_STOP_US] = LL(recStop * 1000000);
        entry[EDGE_REC_ATTR_5] = "2";
        entry[EDGE_REC_START_MS] = LL(startMsec);
        entry[EDGE_REC_ATTR_10] = formB ? "1" : "0";
        if (formB) {
            entry[EDGE_REC_STOP_MS] = LL(recStop * 1000 + stopMs);
        }
        entry[EDGE_REC_ATTR_7] = "0";
        entries.push_back(entry);
    }
    seen = std::max(seen, n);
}
