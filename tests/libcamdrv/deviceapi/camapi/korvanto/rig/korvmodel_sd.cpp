// The own-camera model's SD card: its state, the camera's UTC offset and the day lists of the
// clips recorded on it. The camera's calendar here is its own small one (day by day from
// 1970), independent of the driver's, in 64 bits whatever the width of time_t.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "korvmodel.h"
#include "owclock.h"

namespace owtest {

namespace {

const int64_t kDay = 86400;
const char* const kRetrieve = "recording/retrieve/";
const char* const kDropFrameRetrieve = "recording/drop_frame_retrieve/";

struct Civil {
    int64_t year;
    int month;  // 1..12
    int day;
    int weekday;  // 0 Sunday
    int hour, minute, second;
};

bool IsLeap(int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Local seconds (any sign) as calendar fields, a year and a month at a time from 1970.
Civil CivilOf(int64_t sec)
{
    int64_t days = sec / kDay;
    int64_t rest = sec % kDay;
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    Civil c{1970, 1, 1, static_cast<int>(((days % 7) + 11) % 7), static_cast<int>(rest / 3600),
            static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60)};
    while (days < 0) {
        --c.year;
        days += IsLeap(c.year) ? 366 : 365;
    }
    while (days >= (IsLeap(c.year) ? 366 : 365)) {
        days -= IsLeap(c.year) ? 366 : 365;
        ++c.year;
    }
    const int lengths[] = {31, IsLeap(c.year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (days >= lengths[c.month - 1]) {
        days -= lengths[c.month - 1];
        ++c.month;
    }
    c.day = static_cast<int>(days) + 1;
    return c;
}

std::string DayText(int64_t localSec)
{
    const Civil c = CivilOf(localSec);
    char text[32];
    snprintf(text, sizeof(text), "%04lld%02d%02d", static_cast<long long>(c.year), c.month, c.day);
    return text;
}

// "%c" of the C locale: "Fri Jan  5 10:20:00 2024"; `ms` >= 0 adds ".mmm" after the seconds.
std::string CTimeText(int64_t localSec, int ms)
{
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Civil c = CivilOf(localSec);
    char text[64];
    char millis[8] = "";
    if (ms >= 0) {
        snprintf(millis, sizeof(millis), ".%03d", ms % 1000);
    }
    snprintf(text, sizeof(text), "%s %s %2d %02d:%02d:%02d%s %lld", kWeekdays[c.weekday], kMonths[c.month - 1], c.day,
             c.hour, c.minute, c.second, millis, static_cast<long long>(c.year));
    return text;
}

}  // namespace

void KorvModel::SetCard(const std::string& status, int offsetSec)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HasCard = true;
    m_CardStatus = status;
    m_Offset = offsetSec;
    m_State["recording/sd_card"]["status"] = status;
}

void KorvModel::AddClip(const Clip& clip)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HasCard = true;
    m_Clips.push_back(clip);
}

void KorvModel::WriteClips(int64_t fromUtc, int seconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HasCard = true;
    m_WriteFrom = fromUtc;
    m_WriteSeconds = seconds;
}

void KorvModel::AddRawRecord(const std::string& localDay, const std::string& record)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HasCard = true;
    m_RawRecords[localDay].push_back(record);
}

std::string KorvModel::ClipName(const Clip& clip) const
{
    const Civil c = CivilOf(clip.startUtc + m_Offset);
    char text[64];
    if (clip.formB) {
        snprintf(text, sizeof(text), "%04lld%02d%02d_%02d%02d%02d%03d_%d.mp4", static_cast<long long>(c.year), c.month,
                 c.day, c.hour, c.minute, c.second, clip.startMs, m_Offset);
    } else {
        snprintf(text, sizeof(text), "%04lld%02d%02d_%02d%02d%02d.mp4", static_cast<long long>(c.year), c.month, c.day,
                 c.hour, c.minute, c.second);
    }
    return text;
}

std::string KorvModel::DayList(int64_t cursorUtc, bool dropFrame)
{
    const std::string day = DayText(cursorUtc + m_Offset);
    std::vector<Clip> clips;
    for (const Clip& clip : m_Clips) {
        if (clip.dropFrame == dropFrame && DayText(clip.startUtc + m_Offset) == day) {
            clips.push_back(clip);
        }
    }
    if (m_WriteSeconds > 0 && !dropFrame && m_CardStatus == "WRITING") {
        const int64_t now = OWClock::NowSec();
        for (int64_t t = m_WriteFrom; t + m_WriteSeconds <= now; t += m_WriteSeconds) {
            if (DayText(t + m_Offset) == day) {
                Clip clip;
                clip.startUtc = t;
                clip.stopUtc = t + m_WriteSeconds;
                clips.push_back(clip);
            }
        }
    }
    std::stable_sort(clips.begin(), clips.end(),
                     [](const Clip& a, const Clip& b) { return a.startUtc < b.startUtc; });
    std::vector<std::string> records;
    for (const Clip& clip : clips) {
        records.push_back(ClipName(clip) + "|" + CTimeText(clip.stopUtc + m_Offset, clip.formB ? clip.stopMs : -1) +
                          "|1048576");
    }
    auto raw = m_RawRecords.find(day);
    if (raw != m_RawRecords.end()) {
        records.insert(records.end(), raw->second.begin(), raw->second.end());
    }
    std::string text = "OK," + day + "," + std::to_string(records.size()) + ",0";
    for (const std::string& r : records) {
        text += "," + r;
    }
    return text;
}

bool KorvModel::OnSdGet(const std::string& resource, FakeReply& reply)
{
    if (!m_HasCard) {
        return false;
    }
    if (resource == "recording/sd_card/status") {
        reply = FakeReply::Ok(m_CardStatus + "\r\n", "text/plain");
        return true;
    }
    if (resource == "date_time/time_zone_offset") {
        reply = FakeReply::Ok(std::to_string(m_Offset) + "\r\n", "text/plain");
        return true;
    }
    for (const char* prefix : {kRetrieve, kDropFrameRetrieve}) {
        const std::string p = prefix;
        if (resource.compare(0, p.size(), p) != 0) {
            continue;
        }
        char* end = nullptr;
        const long long cursor = std::strtoll(resource.c_str() + p.size(), &end, 10);
        if (end == resource.c_str() + p.size() || *end != '\0') {
            reply = FakeReply::Status(404, "Not Found");
        } else {
            reply = FakeReply::Ok(DayList(cursor, prefix == kDropFrameRetrieve), "text/plain");
        }
        return true;
    }
    return false;
}

}  // namespace owtest
