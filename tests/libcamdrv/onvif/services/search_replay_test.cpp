// The recording search and replay clients on the wire: event searches, their results over
// several calls, the recorded span and replay URIs against the SOAP fake camera, with both
// authentication forms, every reply form, defective replies and faults.
#include <gtest/gtest.h>

#include <functional>

#include "clientrig.h"
#include "logcapture.h"
#include "onvif/services/onvifreplayservice.h"
#include "onvif/services/onvifsearchservice.h"

using namespace clientrig;
using owtest::SoapForm;

namespace {

const std::string kTse = "xmlns=\"http://www.onvif.org/ver10/search/wsdl\"";
const std::string kTrp = "xmlns=\"http://www.onvif.org/ver10/replay/wsdl\"";
using Items = std::list<std::pair<std::string, std::string>>;

struct SearchRig : ClientRig<OnvifRecSearchService> {
    explicit SearchRig(bool tokenCam = true, SoapForm f = SoapForm::Pretty)
        : ClientRig("/onvif/search_service", "recording", tokenCam, f)
    {
        for (const char* op : {"FindEvents", "GetEventSearchResults", "GetRecordingSummary"}) {
            Serve(op);
        }
    }
};

class SearchOps : public ::testing::TestWithParam<CamParam> {
protected:
    SearchRig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

TEST_P(SearchOps, SearchResultsAndSummary)
{
    OVF_SEARCH_FIND_EVENTS find;
    find.StartPoint = "2026-12-15T08:00:00Z";
    find.IncludeStartState = "true";
    find.KeepAliveTime = "PT15S";
    std::string token;
    ASSERT_EQ(0, rig.client.FindEvents(find, token));
    EXPECT_EQ("<FindEvents " + kTse + "><StartPoint>2026-12-15T08:00:00Z</StartPoint><Scope/>"
              "<IncludeStartState>true</IncludeStartState><KeepAliveTime>PT15S</KeepAliveTime></FindEvents>",
              rig.Body("FindEvents"));
    EXPECT_EQ("SearchToken_42", token);

    // Two calls gather both replies' results; the state is the second's.
    OVF_SEARCH_EVENT_RESULTS results;
    ASSERT_EQ(0, rig.client.GetEventSearchResults({token, "", "", ""}, results));
    EXPECT_EQ("<GetEventSearchResults " + kTse + "><SearchToken>SearchToken_42</SearchToken></GetEventSearchResults>",
              rig.Body("GetEventSearchResults"));
    EXPECT_EQ("Searching", results.SearchState);
    rig.Serve("GetEventSearchResults", "GetEventSearchResults-completed");
    ASSERT_EQ(0, rig.client.GetEventSearchResults({token, "1", "100", "PT5S"}, results));
    EXPECT_EQ("Completed", results.SearchState);
    ASSERT_EQ(3u, results.Results.size());
    const OVF_SEARCH_EVENT_RESULT& first = results.Results.front();
    EXPECT_EQ("Recording_1", first.RecordingToken);
    EXPECT_EQ("VideoTrack_1", first.TrackToken);
    EXPECT_EQ("2026-12-16T08:00:00Z", first.Time);
    EXPECT_EQ("tns1:RecordingHistory/Track/State", first.Topic);
    EXPECT_EQ("2026-12-16T08:00:00Z", first.UtcTime);
    EXPECT_EQ("Initialized", first.PropertyOperation);
    EXPECT_EQ((Items{{"RecordingToken", "Recording_1"}, {"Track", "VideoTrack_1"}}), first.Source);
    EXPECT_EQ((Items{{"IsDataPresent", "true"}}), first.Data);
    EXPECT_EQ("true", first.StartStateEvent);
    EXPECT_EQ((Items{{"IsDataPresent", "false"}}), std::next(results.Results.begin())->Data);
    EXPECT_EQ("Recording_2", results.Results.back().RecordingToken);
    EXPECT_EQ("Changed", results.Results.back().PropertyOperation);

    OVF_SEARCH_REC_SUMMARY summary;
    ASSERT_EQ(0, rig.client.GetRecordingSummary(summary));
    EXPECT_EQ("<GetRecordingSummary " + kTse + "/>", rig.Body("GetRecordingSummary"));
    EXPECT_EQ("2026-12-01T00:00:00Z", summary.DataFrom);
    EXPECT_EQ("2026-12-16T10:15:00Z", summary.DataUntil);
}

TEST_P(SearchOps, ReplayUri)
{
    ClientRig<OnvifReplayService> replay("/onvif/replay_service", "recording", std::get<0>(GetParam()),
                                         std::get<1>(GetParam()));
    replay.Serve("GetReplayUri");
    std::string uri;
    ASSERT_EQ(0, replay.client.GetReplayUri({"RTSP", "Recording <1>"}, uri));
    EXPECT_EQ("<GetReplayUri " + kTrp + "><StreamSetup><Stream " + kTt + ">RTP-Unicast</Stream><Transport " + kTt +
                  "><Protocol>RTSP</Protocol></Transport></StreamSetup>"
                  "<RecordingToken>Recording &lt;1&gt;</RecordingToken></GetReplayUri>",
              replay.Body("GetReplayUri"));
    EXPECT_EQ("rtsp://127.0.0.1:554/replay/Recording_1?a=1&b=2", uri);
}

INSTANTIATE_TEST_SUITE_P(Cameras, SearchOps, AllCams(), CamName);

TEST(OnvifRecSearchService, FindEventsBodies)
{
    SearchRig rig;
    OVF_SEARCH_FIND_EVENTS find{"S", "E", "Profile_1", "Recording_1", "tns1:RecordingHistory/Track/State", "false",
                                "10", "PT15S"};
    std::string token;
    ASSERT_EQ(0, rig.client.FindEvents(find, token));
    EXPECT_EQ("<FindEvents " + kTse + "><StartPoint>S</StartPoint><EndPoint>E</EndPoint><Scope><IncludedSources " + kTt +
                  "><Token>Profile_1</Token></IncludedSources><IncludedRecordings " + kTt +
                  ">Recording_1</IncludedRecordings></Scope><IncludeStartState>false</IncludeStartState>"
                  "<MaxMatches>10</MaxMatches><KeepAliveTime>PT15S</KeepAliveTime>"
                  "<SearchFilter>tns1:RecordingHistory/Track/State</SearchFilter></FindEvents>",
              rig.Body("FindEvents"));

    // Texts from the recorder stay text.
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.FindEvents({"", "", "", "R&<x>", "", "", "", ""}, token));
    EXPECT_EQ("<FindEvents " + kTse + "><StartPoint/><Scope><IncludedRecordings " + kTt +
                  ">R&amp;&lt;x&gt;</IncludedRecordings></Scope><IncludeStartState/><KeepAliveTime/></FindEvents>",
              rig.Body("FindEvents"));

    rig.cam.ClearCalls();
    OVF_SEARCH_EVENT_RESULTS results;
    ASSERT_EQ(0, rig.client.GetEventSearchResults({"T", "", "50", ""}, results));
    EXPECT_EQ("<GetEventSearchResults " + kTse + "><SearchToken>T</SearchToken><MaxResults>50</MaxResults>"
                  "</GetEventSearchResults>",
              rig.Body("GetEventSearchResults"));
}

TEST(OnvifRecSearchService, DefectiveResults)
{
    SearchRig rig(false, SoapForm::Pretty);
    owtest::LogCapture log;
    const std::string text = rig.Fixture("GetEventSearchResults");

    // Results without a search state: none read.
    rig.ServeText("GetEventSearchResults", Edit(text, "<tt:SearchState>Searching</tt:SearchState>", ""));
    OVF_SEARCH_EVENT_RESULTS results;
    results.SearchState = "old";
    ASSERT_EQ(0, rig.client.GetEventSearchResults({"T", "", "", ""}, results));
    EXPECT_EQ("", results.SearchState);
    EXPECT_TRUE(results.Results.empty());
    EXPECT_TRUE(log.Contains("Failed to parse SearchState node."));

    // A data item without a value is left out, the items around it stay; an extension in
    // the message is logged and passed over.
    std::string edited = Edit(text, "<tt:SimpleItem Name=\"Track\" Value=\"VideoTrack_1\"/>",
                              "<tt:SimpleItem Name=\"Track\"/><tt:SimpleItem Name=\"After\" Value=\"1\"/>");
    edited = Edit(edited, "<tt:Key/>", "<tt:Extension/>");
    rig.ServeText("GetEventSearchResults", edited);
    ASSERT_EQ(0, rig.client.GetEventSearchResults({"T", "", "", ""}, results));
    ASSERT_EQ(2u, results.Results.size());
    EXPECT_EQ((Items{{"RecordingToken", "Recording_1"}, {"After", "1"}}), results.Results.front().Source);
    EXPECT_EQ((Items{{"IsDataPresent", "true"}}), results.Results.front().Data);
    EXPECT_TRUE(log.Contains("Failed to get Source Value."));
    EXPECT_TRUE(log.Contains("Invalid tag [Extension]."));

    // A message holder without a message: the topic is still read.
    results.Results.clear();
    std::string noMsg = Edit(text, "<tt:Message UtcTime=\"2026-12-16T08:00:00Z\" PropertyOperation=\"Initialized\">",
                             "<tt:Other>");
    noMsg = Edit(noMsg, "</tt:Message>", "</tt:Other>");
    rig.ServeText("GetEventSearchResults", noMsg);
    ASSERT_EQ(0, rig.client.GetEventSearchResults({"T", "", "", ""}, results));
    const OVF_SEARCH_EVENT_RESULT& first = results.Results.front();
    EXPECT_EQ("tns1:RecordingHistory/Track/State", first.Topic);
    EXPECT_EQ("", first.UtcTime);
    EXPECT_EQ("", first.PropertyOperation);
    EXPECT_TRUE(log.Contains("Failed to get UtcTime."));
    EXPECT_TRUE(log.Contains("Failed to get PropertyOperation."));

    // No Result at all; a summary without DataFrom still reads DataUntil.
    const std::string summaryText = rig.Fixture("GetRecordingSummary");
    const size_t from = text.find("<tt:Result>");
    const size_t to = text.rfind("</tt:Result>") + std::string("</tt:Result>").size();
    rig.ServeText("GetEventSearchResults",
                  Edit(text.substr(0, from) + text.substr(to), "Searching", "Completed"));
    results.Results.clear();
    ASSERT_EQ(0, rig.client.GetEventSearchResults({"T", "", "", ""}, results));
    EXPECT_EQ("Completed", results.SearchState);
    EXPECT_TRUE(results.Results.empty());
    EXPECT_TRUE(log.Contains("Failed to get Result node set."));
    rig.ServeText("GetRecordingSummary", Edit(summaryText, "<tt:DataFrom>2026-12-01T00:00:00Z</tt:DataFrom>", ""));
    OVF_SEARCH_REC_SUMMARY summary{"old", "old"};
    ASSERT_EQ(0, rig.client.GetRecordingSummary(summary));
    EXPECT_EQ("", summary.DataFrom);
    EXPECT_EQ("2026-12-16T10:15:00Z", summary.DataUntil);
    EXPECT_TRUE(log.Contains("Failed to parse DataFrom node."));
}

TEST(OnvifRecSearchService, Faults)
{
    owtest::LogCapture log;
    {
        SearchRig rig;
        rig.cam.AcceptDigest(true);
        std::string token = "kept";
        OVF_SEARCH_EVENT_RESULTS results;
        results.SearchState = "kept";
        OVF_SEARCH_REC_SUMMARY summary{"kept", "kept"};
        for (const char* op : {"FindEvents", "GetEventSearchResults", "GetRecordingSummary"}) {
            rig.cam.Answer(op, "fault-ActionNotSupported.xml", 500);
        }
        EXPECT_EQ(4, rig.client.FindEvents({}, token));
        EXPECT_EQ(4, rig.client.GetEventSearchResults({"T", "", "", ""}, results));
        EXPECT_EQ(4, rig.client.GetRecordingSummary(summary));
        for (const char* op : {"FindEvents", "GetEventSearchResults", "GetRecordingSummary"}) {
            EXPECT_EQ(2u, rig.cam.Answered(op).size()) << op;
            EXPECT_TRUE(log.Contains(std::string("Send <") + op + "> SOAP xml failed. [4]")) << op;
        }
        EXPECT_EQ("kept", token);
        EXPECT_EQ("kept", results.SearchState);
        EXPECT_EQ("kept", summary.DataFrom);
    }

    ClientRig<OnvifReplayService> replay("/onvif/replay_service", "recording", true, SoapForm::Pretty);
    replay.cam.AcceptDigest(true);
    replay.cam.Answer("GetReplayUri", "fault-NotAuthorized.xml", 400);
    replay.cam.AcceptDigest(false);
    std::string uri = "kept";
    EXPECT_EQ(3, replay.client.GetReplayUri({"UDP", "R"}, uri));
    EXPECT_EQ("kept", uri);
    EXPECT_TRUE(log.Contains("Send <GetReplayUri> SOAP xml failed. [3]"));

    // A replay reply without a URI leaves it empty (the caller's failure).
    replay.ServeText("GetReplayUri",
                     Edit(Edit(replay.Fixture("GetReplayUri"), "<trp:Uri>", "<trp:Other>"), "</trp:Uri>", "</trp:Other>"));
    EXPECT_EQ(0, replay.client.GetReplayUri({"", "R"}, uri));
    EXPECT_EQ("", uri);
    EXPECT_TRUE(log.Contains("Failed to parse Uri node."));
    EXPECT_NE(std::string::npos, replay.cam.Answered("GetReplayUri").back().body.find("<Protocol/>"));
}
