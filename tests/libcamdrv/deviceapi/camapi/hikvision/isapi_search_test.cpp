// The edge recording search on the camera model's clip list (tests/fixtures/isapi/clips.txt).
#include <regex>

#include "hikrig.h"

namespace {

using hiktest::HikRig;
using Recs = std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>;

const char* const kSearch = "/ISAPI/ContentMgmt/search";

struct SearchRig : HikRig {
    SearchRig() : HikRig("")
    {
        cam.SetClips(hiktest::Rig::Fixture("isapi/clips.txt"));
        cam.SetDoc("/ISAPI/Security/adminAccesses",
                   "<AdminAccessProtocolList><AdminAccessProtocol><id>4</id><protocol>RTSP</protocol><portNo>8554"
                   "</portNo></AdminAccessProtocol></AdminAccessProtocolList>");
        rig.api.SaveStmProfileParams(hiktest::Profile(1, 2, 3));
        EXPECT_EQ(0, rig.api.GetPathPort(path, port));
    }
    std::string path;
    int port = 0;
};

TEST(HikSearch, WithoutTheRtspPortNothingIsSearched)
{
    HikRig h("");
    h.cam.SetClips(hiktest::Rig::Fixture("isapi/clips.txt"));
    Recs recs;
    EXPECT_EQ(6, h.rig.api.GetEdgeRecList(1000, 2000, nullptr, recs));
    EXPECT_TRUE(recs.empty());
    EXPECT_EQ("", h.LastBody(kSearch));
}

TEST(HikSearch, RecordingsAreClippedToTheWindow)
{
    SearchRig s;
    Recs recs{{{EDGE_REC_PATH, "kept"}}};
    EXPECT_EQ(8554, s.port);
    EXPECT_EQ(0, s.rig.api.GetEdgeRecList(1000, 2000, [] { return true; }, recs));
    struct Want {
        const char* path;
        const char* start;
        const char* end;
    } wants[] = {
        {"/Streaming/tracks/101/?starttime=19700101T001640Z&amp;endtime=19700101T002500Z&amp;"
         "name=ch01_08000000001000100",
         "1000000000", "1500000000"},
        {"/Streaming/tracks/101/?starttime=19700101T002000Z&amp;endtime=19700101T002140Z", "1200000000",
         "1300000000"},
        {"/Streaming/tracks/101/?starttime=19700101T002500Z&amp;endtime=19700101T003000Z&amp;name=last_clip",
         "1500000000", "1800000000"},
    };
    ASSERT_EQ(4u, recs.size());
    EXPECT_EQ("kept", recs.front()[EDGE_REC_PATH]);
    auto it = std::next(recs.begin());
    for (const Want& w : wants) {
        const std::map<EDGE_REC_TYPE_KEY, std::string> want{
            {EDGE_REC_PATH, w.path},  {EDGE_REC_PORT, std::to_string(s.port)}, {EDGE_REC_ATTR_2, "1"},
            {EDGE_REC_START_US, w.start}, {EDGE_REC_STOP_US, w.end}, {EDGE_REC_ATTR_5, "1"},
            {EDGE_REC_ATTR_6, "1"},   {EDGE_REC_ATTR_7, "0"}};
        EXPECT_EQ(want, *it++);
    }
    // The core's POST lays the document out with line breaks and indentation.
    const std::string body = std::regex_replace(s.LastBody(kSearch), std::regex(">\\s+<"), "><");
    const std::regex form(
        "<CMSearchDescription><searchID>[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}</searchID>"
        "<trackIDList><trackID>101</trackID></trackIDList><timeSpanList><timeSpan><startTime>1970-01-01T00:16:40Z"
        "</startTime><endTime>1970-01-01T00:33:20Z</endTime></timeSpan></timeSpanList><maxResults>9999</maxResults>"
        "<searchResultPostion>0</searchResultPostion><metadataList><metadataDescriptor>//recordType.meta.std-cgi.com"
        "</metadataDescriptor></metadataList></CMSearchDescription>");
    EXPECT_TRUE(std::regex_search(body, form)) << body;
}

TEST(HikSearch, IdsWindowsBeyond2038AndReplies)
{
    SearchRig s;
    Recs recs;
    // 2040-01-01 as the recorder passes it; where long has 32 bits the second arrives wrapped.
    const int64_t y2040 = 2208988800LL;
    const long from = static_cast<long>(static_cast<uint32_t>(y2040));
    const long to = static_cast<long>(static_cast<uint32_t>(y2040 + 86400));
    EXPECT_EQ(0, s.rig.api.GetEdgeRecList(from, to, nullptr, recs));
    ASSERT_EQ(1u, recs.size());
    EXPECT_EQ(std::to_string((y2040 + 3600) * 1000000), recs.front()[EDGE_REC_START_US]);
    EXPECT_EQ("/Streaming/tracks/101/?starttime=20400101T010000Z&amp;endtime=20400101T020000Z&amp;name=in_2040",
              recs.front()[EDGE_REC_PATH]);
    EXPECT_NE(std::string::npos, s.LastBody(kSearch).find("<startTime>2040-01-01T00:00:00Z</startTime>"));
    // Two searches in the same second have different ids.
    std::vector<std::string> ids;
    for (const owtest::FakeRequest& r : s.rig.dev.Requests()) {
        if (r.path == kSearch && r.auth == owtest::AuthOutcome::Accepted) {
            ids.push_back(r.body.substr(r.body.find("<searchID>"), 50));
        }
    }
    EXPECT_EQ(0, s.rig.api.GetEdgeRecList(from, to, nullptr, recs));
    EXPECT_EQ(std::string::npos, s.LastBody(kSearch).find(ids.front()));
    // Replies without a match list, with an empty one, with items of another track or without
    // times; a failed search.
    struct Row {
        const char* name;
        owtest::FakeReply reply;
        int ret;
    } rows[] = {
        {"no match list", owtest::FakeReply::Ok("<CMSearchResult><responseStatus>true</responseStatus></CMSearchResult>",
                                                "application/xml"), 0},
        {"empty list", owtest::FakeReply::Ok("<CMSearchResult><matchList/></CMSearchResult>", "application/xml"), 0},
        {"other track and no times",
         owtest::FakeReply::Ok("<CMSearchResult><matchList><searchMatchItem><trackID>201</trackID><timeSpan><startTime>"
                               "1970-01-01T00:20:00Z</startTime><endTime>1970-01-01T00:21:00Z</endTime></timeSpan>"
                               "<mediaSegmentDescriptor><playbackURI>rtsp://x/</playbackURI></mediaSegmentDescriptor>"
                               "</searchMatchItem><searchMatchItem><trackID>101</trackID><mediaSegmentDescriptor>"
                               "<playbackURI>rtsp://x/</playbackURI></mediaSegmentDescriptor></searchMatchItem>"
                               "</matchList></CMSearchResult>", "application/xml"), 0},
        {"not xml", owtest::FakeReply::Ok("busy", "text/plain"), 6},
        {"refused", owtest::FakeReply::Status(500, "no"), 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SearchRig c;
        c.cam.Answer("POST", kSearch, r.reply);
        Recs out{{{EDGE_REC_PATH, "kept"}}};
        EXPECT_EQ(r.ret, c.rig.api.GetEdgeRecList(1000, 2000, nullptr, out));
        EXPECT_EQ(1u, out.size());
    }
}

}  // namespace
