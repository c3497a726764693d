// Audio detection, its threshold and the PIR alarm on the camera model.
#include "hikvisiondetectrig.h"

namespace {

using hiktest::DetRig;
using hiktest::Section;

const char* const kAudio = "/ISAPI/Smart/AudioDetection/Channels/1";
const char* const kAudioSchedule = "/ISAPI/Event/schedules/AudioDetections";
const char* const kAudioTrigger = "/ISAPI/Event/triggers/audioexception-1";
const char* const kPir = "/ISAPI/WLAlarm/PIR";
const char* const kPirSchedule = "/ISAPI/Event/schedules/PIR/1";


TEST(HikAudioDetect, ArmsOnceAndARepeatedCallWritesNothing)
{
    struct Row {
        const char* name;
        const char* flags;
        const char* loss;  // audio input loss detection after the call
    } rows[] = {{"plain", "", "false"}, {"with input loss", "NEED_ENABLE_AUDIO_LOSS_DET", "true"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetRig h(Section{{"api_specific", r.flags}});
        EXPECT_EQ(0, h.rig.api.SetAudioDet());
        EXPECT_EQ((std::vector<std::string>{kAudio, kAudioSchedule, kAudioTrigger}), h.cam.Puts());
        EXPECT_EQ("true", h.cam.Value(kAudio, "AudioDetection/soundIntensityMutation/enabled"));
        EXPECT_EQ("50", h.cam.Value(kAudio, "AudioDetection/soundIntensityMutation/sensitivityLevel"));
        EXPECT_EQ("00", h.cam.Value(kAudio, "AudioDetection/SteepFall/sensitivityLevel"));  // not 0: left alone
        EXPECT_EQ(r.loss, h.cam.Value(kAudio, "AudioDetection/audioInputException/enabled"));
        EXPECT_TRUE(h.cam.ArmedAllWeek(kAudioSchedule));
        EXPECT_NE(std::string::npos,
                  h.LastBody(kAudioSchedule).find("<AudioDetectionScheduleList><Schedule><id>Audioexception_1</id>"
                                                  "<eventType>audioexception</eventType><videoInputChannelID>1"
                                                  "</videoInputChannelID><TimeBlockList>"));
        EXPECT_EQ(1, h.cam.Count(kAudioTrigger, "EventTriggerNotification/notificationMethod", "center"));
        EXPECT_EQ(0, h.rig.api.SetAudioDet());
        EXPECT_EQ(3u, h.cam.Puts().size());
    }
}

TEST(HikAudioDetect, FailuresAndViews)
{
    // A refused schedule is the result, after the trigger step.
    DetRig s;
    s.cam.Refuse("PUT", kAudioSchedule, 403);
    EXPECT_NE(0, s.rig.api.SetAudioDet());
    EXPECT_EQ((std::vector<std::string>{kAudio, kAudioTrigger}), s.cam.Puts());
    // A refused trigger is only logged.
    DetRig t;
    t.cam.Refuse("GET", kAudioTrigger, 404);
    EXPECT_EQ(0, t.rig.api.SetAudioDet());
    // A refused settings write ends it.
    DetRig w;
    w.cam.Refuse("PUT", kAudio, 403);
    EXPECT_NE(0, w.rig.api.SetAudioDet());
    EXPECT_TRUE(w.cam.Puts().empty());
    for (const char* channel : {"PTZ 1", "Original View"}) {
        SCOPED_TRACE(channel);
        DetRig v(Section{{"api_specific", "SET_EVENT_ON_ORIGINAL_VIEW"}}, channel);
        EXPECT_EQ(0, v.rig.api.SetAudioDet());
        EXPECT_EQ(0, v.rig.api.SetADParam({{5, "70"}}));
        EXPECT_EQ(std::string(channel) == "Original View", !v.Requests().empty());
    }
}

TEST(HikAudioDetect, Threshold)
{
    const char* const key = "AudioDetection/soundIntensityMutation/mutationThreshold";
    DetRig h;
    EXPECT_EQ(0, h.rig.api.SetADParam({{5, "70"}}));
    EXPECT_EQ("70", h.cam.Value(kAudio, key));
    EXPECT_EQ(0, h.rig.api.SetADParam({{5, "70"}}));
    EXPECT_EQ(0, h.rig.api.SetDetParam(4, {{5, "70"}}, 0));
    EXPECT_EQ(1u, h.cam.Puts().size());
    // Without a level the threshold is read and left.
    DetRig n;
    EXPECT_EQ(0, n.rig.api.SetADParam({{1, "70"}}));
    EXPECT_EQ((std::vector<std::string>{std::string("GET ") + kAudio}), n.Requests());
}

TEST(HikPirDetect, ArmsOnceAndRetriesWithTheReverseForm)
{
    DetRig h;
    EXPECT_EQ(0, h.rig.api.SetPirDet());
    EXPECT_EQ((std::vector<std::string>{kPir, kPirSchedule}), h.cam.Puts());
    EXPECT_EQ("true", h.cam.Value(kPir, "PIRAlarm/enabled"));
    EXPECT_TRUE(h.cam.ArmedAllWeek(kPirSchedule));
    EXPECT_NE(std::string::npos, h.LastBody(kPirSchedule).find("<PIRScheduleList><Schedule><id>PIR</id><eventType>PIR"
                                                               "</eventType><videoInputChannelID>1</videoInputChannelID>"));
    EXPECT_EQ(0, h.rig.api.SetPirDet());
    EXPECT_EQ(2u, h.cam.Puts().size());

    // A camera that takes neither form: the reverse body is the second try, its failure the result.
    DetRig r(Section{{"api_specific", "REVERSE_PD_XML"}});
    r.cam.Refuse("PUT", kPir, 400);
    EXPECT_NE(0, r.rig.api.SetPirDet());
    EXPECT_EQ((std::vector<std::string>{std::string("PUT ") + kPir, std::string("PUT ") + kPir}), r.Requests(true));
    EXPECT_NE(std::string::npos, r.LastBody(kPir).find("<PIRAlarm><enabled>true</enabled><enableEventInternal>30"
                                                      "</enableEventInternal><eventInternal>true</eventInternal>"
                                                      "</PIRAlarm>"))
        << r.LastBody(kPir);
    // No lens: the schedule path has no channel.
    DetRig l(Section{{"multilens", "0"}});
    l.cam.SetDoc("/ISAPI/Event/schedules/PIR", l.cam.Doc(kPirSchedule));
    EXPECT_EQ(0, l.rig.api.SetPirDet());
    EXPECT_EQ((std::vector<std::string>{kPir, "/ISAPI/Event/schedules/PIR"}), l.cam.Puts());
}

}  // namespace
