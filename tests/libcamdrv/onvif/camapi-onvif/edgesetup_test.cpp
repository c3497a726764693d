// Edge recording set-up on the wire: the camera's recording, the profile that feeds it, one job
// of that recording switched to Active; jobs of other recordings are never touched, also when
// the camera then refuses the new job.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"
#include "tempdir.h"

namespace {

using Recording = OnvifCameraModel::Recording;
using Job = OnvifCameraModel::Job;

struct EdgeRig : OnvifRig {
    explicit EdgeRig(Auth auth = Auth::Token)
        : OnvifRig(OnvifMediaForms::Media1, auth,
                   {{"recctrl_entry", OnvifCameraModel::kRecordingPath},
                    {"recsearch_entry", OnvifCameraModel::kSearchPath},
                    {"replay_entry", OnvifCameraModel::kReplayPath}},
                   "Profile_1,Profile_2")
    {
        AddProfile("Profile_3", "thirdStream", "VideoEncoder_3");
    }
    // "token:recording/mode/source" of the camera's jobs.
    std::vector<std::string> JobTexts() const
    {
        std::vector<std::string> out;
        for (const Job& j : cam.Jobs()) {
            out.push_back(j.token + ":" + j.recording + "/" + j.mode + "/" + j.source);
        }
        return out;
    }
    owtest::TempDir root;  // the NAS's zone: none, so the process offset answers
};

Recording Rec(const std::string& token, const std::string& sources)
{
    Recording r;
    r.token = token;
    r.tracks = {{"Video_" + token, "Video"}};
    r.compatibleSources = sources;
    return r;
}

Job MakeJob(const std::string& token, const std::string& rec, const std::string& mode, const std::string& source)
{
    Job j;
    j.token = token;
    j.recording = rec;
    j.mode = mode;
    j.source = source;
    return j;
}

}  // namespace

TEST(OnvifEdgeSetup, OneActiveJobOfTheChosenRecordingOthersUntouched)
{
    struct Case {
        const char* name;
        std::vector<Recording> recs;
        std::vector<Job> jobs;
        int want;
        std::vector<std::string> after;
        Ops modes;  // the SetRecordingJobMode modes sent
    };
    const Job other = MakeJob("J_other", "Rec_other", "Active", "Profile_2");
    const Case cases[] = {
        {"the edge profile is compatible", {Rec("Rec_1", "Profile_3 Profile_1 Profile_2")}, {}, 0,
         {"Job_1:Rec_1/Active/Profile_1"}, {"Active"}},
        {"a job of another recording stays", {Rec("Rec_1", "Profile_1"), Rec("Rec_other", "Profile_2")},
         {other, MakeJob("J_old", "Rec_1", "Idle", "Profile_3")}, 0,
         {"J_other:Rec_other/Active/Profile_2", "Job_1:Rec_1/Active/Profile_1"}, {"Active"}},
        {"the job there is toggled; the recorder's own stay", {Rec("Rec_1", "Profile_1")},
         {MakeJob("J_a", "Rec_1", "Idle", "Profile_2"), MakeJob("J_b", "Rec_1", "Active", "Profile_3"),
          MakeJob("J_c", "Rec_1", "Active", "Profile_1"), other},
         0, {"J_a:Rec_1/Idle/Profile_2", "J_c:Rec_1/Active/Profile_1", "J_other:Rec_other/Active/Profile_2"},
         {"Idle", "Active"}},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + " " + c.name);
            EdgeRig rig(auth);
            rig.cam.SetRecordings(c.recs);
            rig.cam.SetJobs(c.jobs);
            std::map<std::string, std::string> settings;
            EXPECT_EQ(c.want, rig.api->SetEdgeStorage(settings));
            EXPECT_EQ(c.after, rig.JobTexts());
            Ops modes;
            for (const auto& call : rig.cam.Answered("SetRecordingJobMode")) {
                modes.push_back(call.compact.find(">Idle<") != std::string::npos ? "Idle" : "Active");
            }
            EXPECT_EQ(c.modes, modes);
            for (const auto& call : rig.cam.Answered("DeleteRecordingJob")) {
                EXPECT_EQ(std::string::npos, call.compact.find("J_other")) << call.compact;
            }
        }
    }
}

TEST(OnvifEdgeSetup, RefusedJobGivesTheCamerasFailureAndLeavesOtherJobs)
{
    EdgeRig rig;
    rig.cam.SetRecordings({Rec("Rec_1", "Profile_1"), Rec("Rec_other", "Profile_2")});
    rig.cam.SetJobs({MakeJob("J_other", "Rec_other", "Active", "Profile_2"), MakeJob("J_old", "Rec_1", "Idle", "Profile_3")});
    rig.cam.FailCall("CreateRecordingJob", NotAuthorized());
    owtest::LogCapture log;
    std::map<std::string, std::string> settings;
    EXPECT_EQ(5, rig.api->SetEdgeStorage(settings));
    EXPECT_EQ(std::vector<std::string>{"J_other:Rec_other/Active/Profile_2"}, rig.JobTexts());
    EXPECT_TRUE(log.Contains("Failed to create recording job. [3]"));
    EXPECT_TRUE(log.Contains("Recording jobs of other recordings left alone: [J_other]"));
    EXPECT_TRUE(log.Contains("Failed to set edge recording configuration. [5]"));
}

TEST(OnvifEdgeSetup, RecordingMadeWhenTheCameraHasNone)
{
    EdgeRig rig(Auth::Digest);
    std::map<std::string, std::string> settings;
    EXPECT_EQ(0, rig.api->SetEdgeStorage(settings));
    ASSERT_EQ(1u, rig.cam.Recordings().size());
    const auto made = rig.cam.Answered("CreateRecording");
    ASSERT_EQ(1u, made.size());
    for (const char* part : {"KorvSourceID", "<Name>KorvCameraName</Name>", "KorvLocationDescription",
                             "KorvSourceDescription", "KorvAddress", "Recording from device", "PT0S"}) {
        EXPECT_NE(std::string::npos, made[0].compact.find(part)) << part << " in " << made[0].compact;
    }
    EXPECT_EQ(std::vector<std::string>{"Job_1:Recording_1/Active/Profile_1"}, rig.JobTexts());

    EdgeRig fixed;
    OnvifCameraModel::RecordingCaps caps;
    caps.dynamicRecordings = false;
    fixed.cam.SetRecordingCaps(caps);
    owtest::LogCapture log;
    EXPECT_EQ(1, fixed.api->SetEdgeStorage(settings));
    EXPECT_TRUE(log.Contains("Dynamic recording is not supported."));
    EXPECT_TRUE(fixed.cam.Answered("CreateRecording").empty());
}

TEST(OnvifEdgeSetup, ProfileFromTheFirstJobWithoutRecordingOptions)
{
    struct Case {
        const char* name;
        std::vector<Job> jobs;
        int want;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"the first job's profile", {MakeJob("J_1", "Rec_1", "Idle", "Profile_3")}, 0, {"J_1:Rec_1/Active/Profile_3"}},
        {"a first job of another recording fails that recording", {MakeJob("J_x", "Rec_x", "Idle", "Profile_3")}, 1,
         {"J_x:Rec_x/Idle/Profile_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EdgeRig rig;
        OnvifCameraModel::RecordingCaps caps;
        caps.options = false;
        rig.cam.SetRecordingCaps(caps);
        rig.cam.SetRecordings({Rec("Rec_1", "")});
        rig.cam.SetJobs(c.jobs);
        std::map<std::string, std::string> settings;
        EXPECT_EQ(c.want, rig.api->SetEdgeStorage(settings));
        EXPECT_EQ(c.after, rig.JobTexts());
        EXPECT_TRUE(rig.cam.Answered("GetRecordingOptions").empty());
    }
}
