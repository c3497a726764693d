// The Dahua driver's audio encoder settings on the wire: the audio keys of every video format
// of the streams in use, read once and written only where they differ.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

class StreamsDriver : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    void Streams(int rec, int live, int mobile)
    {
        m_RecStm.StmNo = rec;
        m_LiveStm.StmNo = live;
        m_MobileStm.StmNo = mobile;
    }
    void SetChannel(const std::string& channel) { m_Channel = channel; }
};

struct EncRig : CamRigOf<StreamsDriver> {
    explicit EncRig(const std::string& flags) : CamRigOf<StreamsDriver>("dahua/single.json")
    {
        rig.Cap({{"api_specific", flags}, {"activate_time", "4"}});
        Json::Value format;
        format["AudioEnable"] = false;
        format["Audio"]["Compression"] = "G.711A";
        format["Audio"]["Frequency"] = 16000;
        Json::Value entry;
        entry["MainFormat"][0] = entry["MainFormat"][1] = entry["MainFormat"][2] = format;
        entry["ExtraFormat"][0] = entry["ExtraFormat"][1] = format;
        Json::Value encode;
        encode[0] = encode[1] = encode[2] = entry;
        cam.SetTable("Encode", encode);
        rig.api.Streams(1, 1, 1);
    }
};

TEST(DahuaAudioEnc, WritesWhatDiffersOnceThenNothing)
{
    EncRig t("AUDIO_G711MU");
    EXPECT_EQ(0, t.rig.api.SetAudio(2));
    const std::vector<std::string> want{
        "GET /cgi-bin/configManager.cgi?action=getConfig&name=Encode%5B0%5D",
        std::string(kSet) +
            "&Encode[0].MainFormat[0].Audio.Compression=G.711Mu&Encode[0].MainFormat[0].AudioEnable=true"
            "&Encode[0].MainFormat[1].Audio.Compression=G.711Mu&Encode[0].MainFormat[1].AudioEnable=true"
            "&Encode[0].MainFormat[2].Audio.Compression=G.711Mu&Encode[0].MainFormat[2].AudioEnable=true"};
    EXPECT_EQ(want, t.Cgi());
    EXPECT_EQ(std::vector<int64_t>{4000000}, t.rig.clock.Sleeps());
    // Again: the keys are read, nothing is written and there is no wait.
    EXPECT_EQ(0, t.rig.api.SetAudio(2));
    EXPECT_EQ(3u, t.Cgi().size());
    EXPECT_EQ((std::vector<std::string>{want[0], want[1], want[0]}), t.Cgi());
    EXPECT_EQ(1u, t.rig.clock.Sleeps().size());
}

TEST(DahuaAudioEnc, StreamsFlagsAndTypes)
{
    struct Case {
        const char* name;
        const char* flags;
        const char* channel;
        int rec, live, mobile;
        int type;
        std::map<std::string, std::string> write;
    };
    const Case cases[] = {
        {"three streams in one write", "", "1", 1, 2, 3, 4,
         {{"Encode[0].ExtraFormat[0].Audio.Compression", "AAC"}, {"Encode[0].ExtraFormat[0].AudioEnable", "true"},
          {"Encode[0].ExtraFormat[1].Audio.Compression", "AAC"}, {"Encode[0].ExtraFormat[1].AudioEnable", "true"},
          {"Encode[0].MainFormat[0].Audio.Compression", "AAC"}, {"Encode[0].MainFormat[0].AudioEnable", "true"},
          {"Encode[0].MainFormat[1].Audio.Compression", "AAC"}, {"Encode[0].MainFormat[1].AudioEnable", "true"},
          {"Encode[0].MainFormat[2].Audio.Compression", "AAC"}, {"Encode[0].MainFormat[2].AudioEnable", "true"}}},
        {"type without a codec only switches audio on", "SET_AO_SAMPLE_RATE", "1", 2, 2, 2, 5,
         {{"Encode[0].ExtraFormat[0].AudioEnable", "true"}}},
        {"sample rate", "SET_AO_SAMPLE_RATE", "2", 3, 3, 3, 2,
         {{"Encode[1].ExtraFormat[1].Audio.Frequency", "8000"}, {"Encode[1].ExtraFormat[1].AudioEnable", "true"}}},
        {"single audio channel", "SINGLE_AUDIO_CHANNEL", "3", 2, 2, 2, 3,
         {{"Encode[0].ExtraFormat[0].Audio.Compression", "G.726"}, {"Encode[0].ExtraFormat[0].AudioEnable", "true"}}},
    };
    for (const Case& c : cases) {
        EncRig t(c.flags);
        t.rig.api.SetChannel(c.channel);
        t.rig.api.Streams(c.rec, c.live, c.mobile);
        EXPECT_EQ(0, t.rig.api.SetAudio(c.type)) << c.name;
        const auto writes = t.cam.CgiWrites();
        ASSERT_EQ(1u, writes.size()) << c.name;
        EXPECT_EQ(c.write, writes[0]) << c.name;
        EXPECT_EQ(2u, t.Cgi().size()) << c.name;
    }
}

TEST(DahuaAudioEnc, FailedReadWritesNothingFailedWriteStillWaits)
{
    EncRig t("");
    t.cam.SetStatus("Encode[0]", 500);
    EXPECT_NE(0, t.rig.api.SetAudio(2));
    EXPECT_EQ(1u, t.Cgi().size());
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/configManager.cgi?action=getConfig&name=Encode%5B0%5D"}, t.Cgi());
    EXPECT_TRUE(t.rig.clock.Sleeps().empty());

    EncRig w("");
    w.cam.SetWriteStatus("Encode", 500);
    EXPECT_NE(0, w.rig.api.SetAudio(2));
    EXPECT_EQ(2u, w.Cgi().size());
    EXPECT_EQ(std::vector<int64_t>{4000000}, w.rig.clock.Sleeps());
}

}  // namespace
