// Edge recording list on the wire: recording-history events of the camera's video track paired
// into clips, cut to the asked range and the camera's data presence, with the replay path and
// port; paged searches paced on the clock; unreadable camera times skipped; 64-bit times (a
// clip of 2040 lists where time_t has 32 bits).
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"

namespace {

using RecEvent = OnvifCameraModel::RecEvent;

const int64_t kDay = 1709942400;  // 2024-03-09T00:00:00Z
const int64_t kUs = 1000000;

struct ListRig : OnvifRig {
    explicit ListRig(Auth auth = Auth::Token)
        : OnvifRig(OnvifMediaForms::Media1, auth,
                   {{"recctrl_entry", OnvifCameraModel::kRecordingPath},
                    {"recsearch_entry", OnvifCameraModel::kSearchPath},
                    {"replay_entry", OnvifCameraModel::kReplayPath}},
                   "Profile_1,Profile_2")
    {
        api->RtspProtocol() = 2;
        OnvifCameraModel::Recording rec;
        rec.token = "Rec_1";
        rec.tracks = {{"Video_1", "Video"}, {"Audio_1", "Audio"}};
        OnvifCameraModel::Recording other = rec;
        other.token = "Rec_2";
        other.tracks = {{"Video_2", "Video"}};
        cam.SetRecordings({rec, other});
        OnvifCameraModel::Job job;
        job.token = "Job_1";
        job.recording = "Rec_1";
        job.source = "Profile_1";
        cam.SetJobs({job});
    }
    void Events(const std::vector<RecEvent>& events, const std::string& until = "2024-03-09T23:00:00Z",
                int searching = 0, int page = 2)
    {
        auto s = cam.Search();
        s.events = events;
        s.dataFrom = "2024-03-01T00:00:00Z";
        s.dataUntil = until;
        s.searchingCalls = searching;
        s.pageSize = page;
        cam.SetSearch(s);
    }
    // "start-end/state" of the clips, times in seconds after the day's start.
    static std::vector<std::string> Clips(const ONVIFAPI::EdgeClipList& clips, int64_t day = kDay)
    {
        std::vector<std::string> out;
        for (const auto& c : clips) {
            out.push_back(std::to_string(std::stoll(c.at(EDGE_REC_START_US)) / kUs - day) + "-" +
                          std::to_string(std::stoll(c.at(EDGE_REC_STOP_US)) / kUs - day) + "/" + c.at(EDGE_REC_ATTR_6));
        }
        return out;
    }
};

RecEvent Ev(const std::string& time, const std::string& present, const std::string& track = "Video_1",
            const std::string& rec = "Rec_1")
{
    return RecEvent{rec, track, "2024-03-09T" + time + "Z", present};
}

const int64_t h9 = 9 * 3600;
const int64_t h12 = 12 * 3600;

}  // namespace

TEST(OnvifEdgeList, EventsPairedIntoClipsOfTheRange)
{
    struct Case {
        const char* name;
        std::vector<RecEvent> events;
        std::string until;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {"start and stop inside", {Ev("10:00:00", "true"), Ev("10:30:00", "false")}, "2024-03-09T23:00:00Z",
         {"36000-37800/1"}},
        {"started before the range", {Ev("08:00:00", "true"), Ev("10:30:00", "false")}, "2024-03-09T23:00:00Z",
         {"32400-37800/1"}},
        {"open at the end, data until later", {Ev("10:00:00", "1")}, "2024-03-09T23:00:00Z", {"36000-43200/1"}},
        {"open at the end, data ends earlier", {Ev("10:00:00", "true")}, "2024-03-09T11:00:00Z", {"36000-43200/2"}},
        {"an open pair that is not the last is dropped",
         {Ev("09:10:00", "true"), Ev("09:20:00", "true"), Ev("09:40:00", "0")}, "2024-03-09T23:00:00Z",
         {"33600-34800/1"}},
        {"audio, other recordings and other values ignored",
         {Ev("09:10:00", "true"), Ev("09:15:00", "false", "Audio_1"), Ev("09:16:00", "false", "Video_2", "Rec_2"),
          Ev("09:17:00", "maybe"), Ev("09:20:00", "false")},
         "2024-03-09T23:00:00Z", {"33000-33600/1"}},
        {"a stop after the range end", {Ev("11:00:00", "true"), Ev("13:00:00", "false")}, "2024-03-09T23:00:00Z", {}},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + " " + c.name);
            ListRig rig(auth);
            rig.Events(c.events, c.until);
            ONVIFAPI::EdgeClipList clips;
            EXPECT_EQ(0, rig.api->GetEdgeRecList(static_cast<long>(kDay + h9), static_cast<long>(kDay + h12), [] { return false; },
                                                 clips));
            EXPECT_EQ(c.clips, ListRig::Clips(clips));
            for (const auto& clip : clips) {
                EXPECT_EQ("/replay/Rec_1", clip.at(EDGE_REC_PATH));
                EXPECT_EQ("554", clip.at(EDGE_REC_PORT));
                EXPECT_EQ("1", clip.at(EDGE_REC_ATTR_2));
                EXPECT_EQ("1", clip.at(EDGE_REC_ATTR_5));
                EXPECT_EQ("0", clip.at(EDGE_REC_ATTR_7));
            }
            // The search looks one day back and asks for the recording history only.
            const auto finds = rig.cam.Answered("FindEvents");
            ASSERT_EQ(1u, finds.size());
            for (const char* part : {">2024-03-08T09:00:00Z<", ">2024-03-09T12:00:00Z<",
                                     ">tns1:RecordingHistory/Track/State<", ">PT15S<"}) {
                EXPECT_NE(std::string::npos, finds[0].compact.find(part)) << part << " in " << finds[0].compact;
            }
        }
    }
}

TEST(OnvifEdgeList, UnreadableCameraTimeSkipsThatEvent)
{
    ListRig rig;
    rig.Events({Ev("09:10:00", "true"), RecEvent{"Rec_1", "Video_1", "yesterday", "false"}, Ev("09:30:00", "false")});
    owtest::LogCapture log;
    ONVIFAPI::EdgeClipList clips;
    EXPECT_EQ(0, rig.api->GetEdgeRecList(static_cast<long>(kDay + h9), static_cast<long>(kDay + h12), [] { return false; }, clips));
    EXPECT_EQ(std::vector<std::string>{"33000-34200/1"}, ListRig::Clips(clips));
    EXPECT_TRUE(log.Contains("Skip the recording event of an unreadable time [yesterday]."));
    // Fractions of a second count in microseconds; other forms are unreadable.
    EXPECT_EQ((kDay + 36000) * kUs + 250000, ONVIFAPI::GetTimeStamp("2024-03-09T10:00:00.25Z"));
    for (const char* bad : {"2024-03-09T10:00:00", "2024-13-09T10:00:00Z", "2024-03-09 10:00:00Z", ""}) {
        EXPECT_EQ(-1, ONVIFAPI::GetTimeStamp(bad)) << bad;
    }
}

// Past 2038: the times are 64-bit end to end (the recorder's long range arguments cannot name
// such a range on a 32-bit target, so the steps are called with the widened times).
TEST(OnvifEdgeList, ClipOf2040Lists)
{
    const int64_t day = 2219443200;  // 2040-05-01T00:00:00Z
    EXPECT_EQ((day + 36000) * kUs, ONVIFAPI::GetTimeStamp("2040-05-01T10:00:00Z"));
    ListRig rig;
    rig.Events({RecEvent{"Rec_1", "Video_1", "2040-05-01T10:00:00Z", "true"},
                RecEvent{"Rec_1", "Video_1", "2040-05-01T10:30:00Z", "false"}},
               "2040-05-02T00:00:00Z");
    OVF_SEARCH_EVENT_RESULTS results;
    ASSERT_EQ(0, rig.api->GetEdgeSearchResult(day + h9, day + h12, results));
    const auto finds = rig.cam.Answered("FindEvents");
    ASSERT_EQ(1u, finds.size());
    EXPECT_NE(std::string::npos, finds[0].compact.find(">2040-04-30T09:00:00Z<")) << finds[0].compact;
    ONVIFAPI::EdgeTimePairs pairs;
    ASSERT_EQ(0, rig.api->CvtEdgeSearchResultToTmVec("Rec_1", results, pairs));
    ONVIFAPI::EdgeClipList clips;
    ASSERT_EQ(0, rig.api->GetEdgeClipList(day + h9, day + h12, "Rec_1", pairs, clips));
    EXPECT_EQ(std::vector<std::string>{"36000-37800/1"}, ListRig::Clips(clips, day));
}

TEST(OnvifEdgeList, PagedSearchesArePacedOnTheClock)
{
    struct Case {
        const char* name;
        int searching;
        int page;
        int want;
        size_t calls;
    };
    const Case cases[] = {
        {"three pages", 0, 1, 0, 3},
        {"searching for a moment", 5, 2, 0, 7},
        {"never completes", 1000, 2, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig rig;
        rig.Events({Ev("10:00:00", "true"), Ev("10:10:00", "false"), Ev("10:20:00", "true")}, "2024-03-09T23:00:00Z",
                   c.searching, c.page);
        ONVIFAPI::EdgeClipList clips;
        EXPECT_EQ(c.want, rig.api->GetEdgeRecList(static_cast<long>(kDay + h9), static_cast<long>(kDay + h12), [] { return false; }, clips));
        EXPECT_EQ(c.calls, rig.cam.Answered("GetEventSearchResults").size());
        EXPECT_EQ(std::vector<int64_t>(c.calls - 1, 200000), rig.clock.Sleeps());
        if (c.want == 0) {
            EXPECT_EQ((std::vector<std::string>{"36000-36600/1", "37200-43200/1"}), ListRig::Clips(clips));
        }
    }
}

TEST(OnvifEdgeList, FailuresOfTheSteps)
{
    struct Case {
        const char* name;
        const char* op;
        owtest::FakeReply reply;
        int times;
        int protocol;
        int want;
        const char* logged;
    };
    const Case cases[] = {
        {"search refused twice", "FindEvents", ReceiverFault(), 2, 2, 6, "Failed to find recording events. [4]"},
        {"job list refused", "GetRecordingJobs", NotAuthorized(), 1, 2, 5, "Failed to get edge recording job list."},
        {"recording list cut", "GetRecordings", OnvifCameraModel::Cut(), 1, 2, 4, "Failed to get edge recording list."},
        {"no replay for RTSP over HTTP", nullptr, {}, 0, 3, 5, "Unsupported RTSP protocol [3]."},
        {"replay refused", "GetReplayUri", ReceiverFault(), 1, 1, 6, "Failed to get replay uri. [4]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig rig;
        rig.Events({Ev("10:00:00", "true"), Ev("10:30:00", "false")});
        rig.api->RtspProtocol() = c.protocol;
        if (c.op) {
            rig.cam.FailCall(c.op, c.reply, 1, c.times);
        }
        owtest::LogCapture log;
        ONVIFAPI::EdgeClipList clips;
        EXPECT_EQ(c.want, rig.api->GetEdgeRecList(static_cast<long>(kDay + h9), static_cast<long>(kDay + h12), [] { return false; }, clips));
        EXPECT_TRUE(clips.empty());
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // One refused search is tried again without the filter; a refused summary bounds nothing.
    ListRig rig;
    rig.Events({Ev("10:00:00", "true")}, "2024-03-09T10:30:00Z");
    rig.cam.FailCall("FindEvents", ReceiverFault());
    rig.cam.FailCall("GetRecordingSummary", ReceiverFault());
    auto s = rig.cam.Search();
    s.replayPort = 0;
    rig.cam.SetSearch(s);
    rig.cam.SetRtspPort(8554);
    ONVIFAPI::EdgeClipList clips;
    EXPECT_EQ(0, rig.api->GetEdgeRecList(static_cast<long>(kDay + h9), static_cast<long>(kDay + h12), [] { return false; }, clips));
    EXPECT_EQ(std::vector<std::string>{"36000-43200/1"}, ListRig::Clips(clips));
    EXPECT_EQ("8554", clips.front().at(EDGE_REC_PORT));
    const auto finds = rig.cam.Answered("FindEvents");
    ASSERT_EQ(2u, finds.size());
    EXPECT_EQ(std::string::npos, finds[1].compact.find("SearchFilter")) << finds[1].compact;
}
