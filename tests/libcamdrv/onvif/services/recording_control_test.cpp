// The recording control client on the wire: recordings and recording jobs against the SOAP
// fake camera, with both authentication forms, every reply form, defective replies, and
// creates and deletes that reach the camera once whatever it answers.
#include "onvif/services/onvifrecordingservice.h"

#include <gtest/gtest.h>

#include <functional>

#include "clientrig.h"
#include "logcapture.h"

using namespace clientrig;
using owtest::SoapForm;

namespace {

const std::string kTrc = "xmlns=\"http://www.onvif.org/ver10/recording/wsdl\"";

struct Rig : ClientRig<OnvifRecCtrlService> {
    explicit Rig(bool tokenCam = true, SoapForm f = SoapForm::Pretty)
        : ClientRig("/onvif/recording_service", "recording", tokenCam, f)
    {
        for (const char* op : {"CreateRecording", "CreateRecordingJob", "DeleteRecordingJob", "GetRecordingJobState",
                               "SetRecordingJobMode", "GetRecordingOptions", "GetServiceCapabilities",
                               "GetRecordingJobs", "GetRecordings"}) {
            Serve(op);
        }
    }
    size_t Requests(const std::string& op) const
    {
        size_t n = 0;
        for (const auto& call : cam.Calls()) {
            n += call.op == op ? 1 : 0;
        }
        return n;
    }
};

class RecCtrlOps : public ::testing::TestWithParam<CamParam> {
protected:
    Rig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

size_t Count(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

TEST_P(RecCtrlOps, CreateSwitchAndDelete)
{
    OVF_REC_CONF conf{"http://127.0.0.1/KorvSourceID", "Cam <1>", "Gate & yard", "Entrance", "http://127.0.0.1/KorvAddress",
                      "Recording from device", "PT0S"};
    std::string recToken;
    ASSERT_EQ(0, rig.client.CreateRecording(conf, recToken));
    EXPECT_EQ("<CreateRecording " + kTrc + "><RecordingConfiguration><Source " + kTt +
                  "><SourceId>http://127.0.0.1/KorvSourceID</SourceId><Name>Cam &lt;1&gt;</Name>"
                  "<Location>Gate &amp; yard</Location><Description>Entrance</Description>"
                  "<Address>http://127.0.0.1/KorvAddress</Address></Source><Content " + kTt +
                  ">Recording from device</Content><MaximumRetentionTime " + kTt +
                  ">PT0S</MaximumRetentionTime></RecordingConfiguration></CreateRecording>",
              rig.Body("CreateRecording"));
    EXPECT_EQ("Recording_2", recToken);

    std::string jobToken;
    ASSERT_EQ(0, rig.client.CreateRecordingJob({"Recording_1", "Idle", "1", "Profile_1"}, jobToken));
    EXPECT_EQ("<CreateRecordingJob " + kTrc + "><JobConfiguration><RecordingToken " + kTt +
                  ">Recording_1</RecordingToken><Mode " + kTt + ">Idle</Mode><Priority " + kTt +
                  ">1</Priority><Source " + kTt +
                  "><SourceToken Type=\"http://www.onvif.org/ver10/schema/Profile\"><Token>Profile_1</Token>"
                  "</SourceToken><AutoCreateReceiver>false</AutoCreateReceiver></Source></JobConfiguration>"
                  "</CreateRecordingJob>",
              rig.Body("CreateRecordingJob"));
    EXPECT_EQ("Job_7", jobToken);

    OVF_REC_JOB_MODE state;
    ASSERT_EQ(0, rig.client.GetRecordingJobState("Job_7", state));
    EXPECT_EQ("<GetRecordingJobState " + kTrc + "><JobToken>Job_7</JobToken></GetRecordingJobState>",
              rig.Body("GetRecordingJobState"));
    EXPECT_EQ("Job_7", state.JobToken);
    EXPECT_EQ("Active", state.Mode);  // the job's own state, not its sources' or tracks'

    state.Mode = "Idle";
    ASSERT_EQ(0, rig.client.SetRecordingJobMode(state));
    EXPECT_EQ("<SetRecordingJobMode " + kTrc + "><JobToken>Job_7</JobToken><Mode>Idle</Mode></SetRecordingJobMode>",
              rig.Body("SetRecordingJobMode"));

    ASSERT_EQ(0, rig.client.DeleteRecordingJob(""));
    EXPECT_EQ("<DeleteRecordingJob " + kTrc + "><JobToken/></DeleteRecordingJob>", rig.Body("DeleteRecordingJob"));
}

TEST_P(RecCtrlOps, Lists)
{
    OVF_REC_SERV_CAP cap;
    ASSERT_EQ(0, rig.client.GetServiceCapabilities(cap));
    EXPECT_EQ("<GetServiceCapabilities " + kTrc + "/>", rig.Body("GetServiceCapabilities"));
    EXPECT_EQ("true", cap.DynamicRecordings);
    EXPECT_EQ("false", cap.DynamicTracks);
    EXPECT_EQ("H264 G711", cap.Encoding);
    EXPECT_EQ("8192", cap.MaxRate);
    EXPECT_EQ("16384", cap.MaxTotalRate);
    EXPECT_EQ("4", cap.MaxRecordings);
    EXPECT_EQ("8", cap.MaxRecordingJobs);
    EXPECT_EQ("true", cap.Options);

    OVF_REC_OPTIONS opt;
    ASSERT_EQ(0, rig.client.GetRecordingOptions("Recording_1", opt));
    EXPECT_EQ("<GetRecordingOptions " + kTrc + "><RecordingToken>Recording_1</RecordingToken></GetRecordingOptions>",
              rig.Body("GetRecordingOptions"));
    EXPECT_EQ("2", opt.JobSpare);
    EXPECT_EQ("Profile_1 Profile_2", opt.JobCompatibleSources);
    EXPECT_EQ("4", opt.TrackSpareTotal);
    EXPECT_EQ("1", opt.TrackSpareVideo);
    EXPECT_EQ("1", opt.TrackSpareAudio);
    EXPECT_EQ("2", opt.TrackSpareMetadata);

    // Jobs in the camera's order after what the caller had; an empty Priority is a value;
    // of two sources the last counts; a job without a source has an empty source token.
    std::vector<OVF_REC_JOB_ITEM> jobs(1);
    ASSERT_EQ(0, rig.client.GetRecordingJobs(jobs));
    EXPECT_EQ("<GetRecordingJobs " + kTrc + "/>", rig.Body("GetRecordingJobs"));
    ASSERT_EQ(4u, jobs.size());
    EXPECT_EQ("Job_1", jobs[1].JobToken);
    EXPECT_EQ("Recording_1", jobs[1].RecordingToken);
    EXPECT_EQ("Active", jobs[1].Mode);
    EXPECT_EQ("1", jobs[1].Priority);
    EXPECT_EQ("Profile_1", jobs[1].SourceToken);
    EXPECT_EQ("", jobs[2].Priority);
    EXPECT_EQ("Profile_3 & co", jobs[2].SourceToken);
    EXPECT_EQ("Recording_2", jobs[3].RecordingToken);
    EXPECT_EQ("", jobs[3].SourceToken);

    std::vector<OVF_REC_ITEM> recs;
    ASSERT_EQ(0, rig.client.GetRecordings(recs));
    EXPECT_EQ("<GetRecordings " + kTrc + "/>", rig.Body("GetRecordings"));
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ("Recording_1", recs[0].RecordingToken);
    using Track = std::pair<std::string, std::string>;
    EXPECT_EQ((std::vector<Track>{{"VideoTrack_1", "Video"}, {"AudioTrack_1", "Audio"}, {"MetadataTrack_1", "Metadata"}}),
              recs[0].Tracks);
    EXPECT_EQ("Recording_2", recs[1].RecordingToken);
    EXPECT_TRUE(recs[1].Tracks.empty());
}

INSTANTIATE_TEST_SUITE_P(Cameras, RecCtrlOps, AllCams(), CamName);

TEST(OnvifRecCtrlService, DefectiveReplies)
{
    Rig rig(false, SoapForm::Pretty);
    owtest::LogCapture log;
    const std::string empty = rig.Fixture("DeleteRecordingJob");

    // Answers without what was asked for: result 0, outputs empty or as they were.
    for (const char* op : {"CreateRecording", "CreateRecordingJob", "GetRecordingJobState", "GetServiceCapabilities",
                           "GetRecordingJobs", "GetRecordings"}) {
        rig.ServeText(op, empty);
    }
    std::string token = "old";
    EXPECT_EQ(0, rig.client.CreateRecording({}, token));
    EXPECT_EQ("", token);
    token = "old";
    EXPECT_EQ(0, rig.client.CreateRecordingJob({}, token));
    EXPECT_EQ("", token);
    EXPECT_TRUE(log.Contains("Failed to get JobToken node content."));
    OVF_REC_JOB_MODE state{"x", "Active"};
    EXPECT_EQ(0, rig.client.GetRecordingJobState("Job_1", state));
    EXPECT_EQ("Job_1", state.JobToken);
    EXPECT_EQ("", state.Mode);
    EXPECT_TRUE(log.Contains("Failed to get State node."));
    OVF_REC_SERV_CAP cap;
    cap.Encoding = "kept";
    EXPECT_EQ(0, rig.client.GetServiceCapabilities(cap));
    EXPECT_EQ("kept", cap.Encoding);
    std::vector<OVF_REC_JOB_ITEM> jobs;
    std::vector<OVF_REC_ITEM> recs;
    EXPECT_EQ(0, rig.client.GetRecordingJobs(jobs));
    EXPECT_EQ(0, rig.client.GetRecordings(recs));
    EXPECT_TRUE(jobs.empty() && recs.empty());

    // The second job's source token has no Token: that job alone is dropped, with one notice.
    log.Clear();
    rig.ServeText("GetRecordingJobs", Edit(rig.Fixture("GetRecordingJobs"), "<tt:Token>Profile_2</tt:Token>", ""));
    EXPECT_EQ(0, rig.client.GetRecordingJobs(jobs));
    ASSERT_EQ(2u, jobs.size());
    EXPECT_EQ("Job_1", jobs[0].JobToken);
    EXPECT_EQ("Job_3", jobs[1].JobToken);
    EXPECT_EQ(1u, Count(log.Text(), "Failed to parse recording job item."));

    // Options without Track attributes: each missing one is logged, the others read.
    rig.ServeText("GetRecordingOptions", Edit(rig.Fixture("GetRecordingOptions"), " SpareVideo=\"1\"", ""));
    OVF_REC_OPTIONS opt;
    EXPECT_EQ(0, rig.client.GetRecordingOptions("R", opt));
    EXPECT_EQ("", opt.TrackSpareVideo);
    EXPECT_EQ("1", opt.TrackSpareAudio);
    EXPECT_TRUE(log.Contains("Failed to get TrackSpareVideo attribute."));

    // A track whose first element is not its token: no token, and the type is looked for
    // in the element after the first one.
    rig.ServeText("GetRecordings",
                  Edit(rig.Fixture("GetRecordings"), "<tt:TrackToken>VideoTrack_1</tt:TrackToken>", ""));
    recs.clear();
    EXPECT_EQ(0, rig.client.GetRecordings(recs));
    ASSERT_EQ(2u, recs.size());
    ASSERT_EQ(3u, recs[0].Tracks.size());
    EXPECT_EQ(std::make_pair(std::string(), std::string()), recs[0].Tracks[0]);
    EXPECT_EQ("AudioTrack_1", recs[0].Tracks[1].first);
}

// Creates, deletes and mode changes reach the camera once, whatever it answers, and the
// caller gets the camera's answer; reads are tried with each method.
TEST(OnvifRecCtrlService, ChangesSentOnce)
{
    struct Op {
        const char* name;
        bool change;
        std::function<int(OnvifRecCtrlService&)> call;
    };
    std::string recToken = "kept", jobToken = "kept";
    OVF_REC_JOB_MODE state{"kept", "kept"};
    OVF_REC_OPTIONS opt;
    opt.JobSpare = "kept";
    OVF_REC_SERV_CAP cap;
    cap.Options = "kept";
    std::vector<OVF_REC_JOB_ITEM> jobs;
    std::vector<OVF_REC_ITEM> recs;
    const Op ops[] = {
        {"CreateRecording", true, [&](OnvifRecCtrlService& c) { return c.CreateRecording({}, recToken); }},
        {"CreateRecordingJob", true, [&](OnvifRecCtrlService& c) { return c.CreateRecordingJob({}, jobToken); }},
        {"DeleteRecordingJob", true, [&](OnvifRecCtrlService& c) { return c.DeleteRecordingJob("Job_1"); }},
        {"GetRecordingJobState", false, [&](OnvifRecCtrlService& c) { return c.GetRecordingJobState("J", state); }},
        {"SetRecordingJobMode", true, [&](OnvifRecCtrlService& c) { return c.SetRecordingJobMode({"J", "Active"}); }},
        {"GetRecordingOptions", false, [&](OnvifRecCtrlService& c) { return c.GetRecordingOptions("R", opt); }},
        {"GetServiceCapabilities", false, [&](OnvifRecCtrlService& c) { return c.GetServiceCapabilities(cap); }},
        {"GetRecordingJobs", false, [&](OnvifRecCtrlService& c) { return c.GetRecordingJobs(jobs); }},
        {"GetRecordings", false, [&](OnvifRecCtrlService& c) { return c.GetRecordings(recs); }},
    };
    Rig rig;
    rig.cam.AcceptDigest(true);
    owtest::LogCapture log;
    for (const Op& op : ops) {
        rig.cam.Answer(op.name, "fault-ActionNotSupported.xml", 500);
        EXPECT_EQ(4, op.call(rig.client)) << op.name;
        EXPECT_EQ(op.change ? 1u : 2u, rig.cam.Answered(op.name).size()) << op.name;
        EXPECT_TRUE(log.Contains(std::string("Send <") + op.name + "> SOAP xml failed. [4]")) << op.name;
    }
    EXPECT_EQ("kept", recToken);
    EXPECT_EQ("kept", jobToken);
    EXPECT_EQ("kept", state.JobToken);
    EXPECT_EQ("kept", opt.JobSpare);
    EXPECT_EQ("kept", cap.Options);
    EXPECT_TRUE(jobs.empty() && recs.empty());

    // The camera drops the connection after reading a delete: it may have deleted the job,
    // so the delete is not sent again with the other method, and the failure is reported.
    rig.cam.ClearCalls();
    rig.cam.AnswerRaw("DeleteRecordingJob", owtest::FakeReply::Abrupt());
    EXPECT_EQ(2, rig.client.DeleteRecordingJob("Job_1"));
    EXPECT_EQ(1u, rig.Requests("DeleteRecordingJob"));

    // Refused credentials are retried with the other method, which the camera accepts.
    Rig digestCam(false, SoapForm::Compact);
    EXPECT_EQ(0, digestCam.client.CreateRecording({}, recToken));
    EXPECT_EQ("Recording_2", recToken);
    EXPECT_EQ(1u, digestCam.cam.Answered("CreateRecording").size());
}
