// The profile operations: searches over a profile list, the video source of a configuration,
// the camera's profile limit, profiles found or made for an encoder, Media 2 video source modes
// and the audio decoder compatibility query.
#include <gtest/gtest.h>

#include "onvifrig.h"

namespace {

OVF_MED_PROFILE Prof(const std::string& token, const std::string& encTok, const std::string& encoding,
                     const std::string& w, const std::string& h)
{
    OVF_MED_PROFILE p;
    p.Token = token;
    p.VideoEncoderConfiguration.Token = encTok;
    p.VideoEncoderConfiguration.Encoding = encoding;
    p.VideoEncoderConfiguration.Resolution = {w, h};
    return p;
}

TEST(OnvifProfiles, SearchesOverAProfileList)
{
    OnvifRig rig(OnvifMediaForms::Media1);
    const std::list<OVF_MED_PROFILE> two = {Prof("A", "E1", "H264", "640", "360"),
                                            Prof("B", "E2", "H264", "1280", "720"),
                                            Prof("C", "E3", "JPEG", "1920", "1080")};
    std::list<OVF_MED_PROFILE> three = two;
    three.push_back(Prof("D", "E4", "H264", "1920", "1080"));
    struct Case {
        const char* name;
        const std::list<OVF_MED_PROFILE>* profiles;
        std::string encoding, reso, skip;
        int ret;
        std::string token;
    };
    const Case cases[] = {
        {"exact match", &three, "H264", "1920x1080", "", 0, "D"},
        {"codec only: the last of them", &two, "H264", "1920x1080", "", 1, "B"},
        {"skipped exact match", &three, "H264", "1920x1080", "D", 1, "B"},
        {"no codec", &two, "H265", "1920x1080", "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string token = "old";
        EXPECT_EQ(c.ret, rig.api->FindProfByVdoTypeReso(*c.profiles, c.encoding, c.reso, c.skip, token));
        EXPECT_EQ(c.token, token);
    }
    std::string token;
    EXPECT_EQ(1, rig.api->FindProfByVdoEnc(three, "E2", "", token));
    EXPECT_EQ("B", token);
    EXPECT_EQ(0, rig.api->FindProfByVdoEnc(three, "E2", "B", token));
    EXPECT_TRUE(rig.cam.Calls().empty());
}

TEST(OnvifProfiles, VideoSourceOfAConfiguration)
{
    struct Case {
        const char* name;
        std::string conf;
        std::string confAfter, source;
    };
    const Case cases[] = {
        {"known", "VideoSourceConfig_2", "VideoSourceConfig_2", "VideoSource_2"},
        {"empty: the first", "", "VideoSourceConfig_1", "VideoSource_1"},
        {"unknown: the first", "Nope", "VideoSourceConfig_1", "VideoSource_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Both, Auth::Digest);
        auto confs = rig.cam.SourceConfs();
        auto second = confs[0];
        second.token = "VideoSourceConfig_2";
        second.sourceToken = "VideoSource_2";
        confs.push_back(second);
        rig.cam.SetSourceConfs(confs);
        std::string conf = c.conf;
        std::string source;
        EXPECT_EQ(0, rig.api->GetVdoSrcTokByConfTok(conf, source));
        EXPECT_EQ(c.confAfter, conf);
        EXPECT_EQ(c.source, source);
    }
}

TEST(OnvifProfiles, ProfileLimit)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        int max;
        bool blReport;
        int ret;
    };
    const Case cases[] = {
        {"media 2", OnvifMediaForms::Media2, 6, true, 6},
        {"media 1", OnvifMediaForms::Media1, 5, true, 5},
        {"none: -1", OnvifMediaForms::Both, 0, true, -1},
        {"not told", OnvifMediaForms::Both, 5, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms);
        rig.cam.SetMaxProfiles(c.max, c.blReport);
        EXPECT_EQ(c.ret, rig.api->GetMaxNumOfProf());
    }
}

TEST(OnvifProfiles, ProfileForAnEncoderFoundOrMade)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        std::string vendor;
        int ret;
        size_t profilesAfter;
    };
    const Case cases[] = {
        {"media 1 makes one that takes it", OnvifMediaForms::Media1, "ONVIF", 0, 3},
        {"media 1, exempt maker: none made", OnvifMediaForms::Media1, "ZSKJ", 5, 2},
        {"media 2 makes one in any case", OnvifMediaForms::Media2, "ZSKJ", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms, Auth::Token, {{"vendor", c.vendor}});
        rig.cam.SetCompatibleRule([](const owtest::OnvifModelProfile& p, const owtest::OnvifModelEncoder& e) {
            return e.token != "VideoEncoder_3" || p.name == "KorvProfile";
        });
        std::string token;
        const int ret = c.forms == OnvifMediaForms::Media1
                            ? rig.api->FindProfByCompVdoEnc("VideoEncoder_3", {}, token)
                            : rig.api->FindMedia2ProfByCompVdoEnc("VideoEncoder_3", {}, token);
        EXPECT_EQ(c.ret, ret);
        const auto profiles = rig.cam.Profiles();
        EXPECT_EQ(c.profilesAfter, profiles.size());
        EXPECT_EQ(c.ret == 0 ? profiles.back().token : "", token);
    }
    // A profile already on the encoder: no other question.
    OnvifRig rig(OnvifMediaForms::Media1);
    std::string token;
    EXPECT_EQ(0, rig.api->FindProfByCompVdoEnc("VideoEncoder_2", {}, token));
    EXPECT_EQ("Profile_2", token);
    EXPECT_EQ((Ops{"GetProfiles"}), rig.cam.Ops());
}

// GetVideoSources of the device I/O service, which the model leaves to the test.
owtest::FakeReply VideoSourcesReply()
{
    return owtest::FakeReply::Ok(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:tmd=\"http://www.onvif.org/ver10/deviceIO/wsdl\"><env:Body><tmd:GetVideoSourcesResponse>"
        "<tmd:Token>VideoSource_1</tmd:Token></tmd:GetVideoSourcesResponse></env:Body></env:Envelope>",
        "application/soap+xml; charset=utf-8");
}

TEST(OnvifProfiles, VideoSourceModeWaitsForARestart)
{
    struct Case {
        const char* name;
        std::string mode;
        bool blReboot;
        std::vector<int64_t> sleeps;
        std::string modeAfter;
    };
    const Case cases[] = {
        {"restarting mode", "Mode_4K", true, {40}, "Mode_4K"},
        {"mode without restart", "Mode_4K", false, {}, "Mode_4K"},
        {"mode nobody offers", "Mode_8K", true, {}, "Mode_HD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Both, Auth::Token,
                     {{"deviceio_entry", "/onvif/deviceio_service"}, {"force_restart_time", "40"}});
        rig.cam.Soap().Serve("/onvif/deviceio_service");
        rig.cam.FailCall("GetVideoSources", VideoSourcesReply(), 1, 0);
        auto sources = rig.cam.VideoSources();
        owtest::OnvifModelSourceMode hd;
        hd.token = "Mode_HD";
        owtest::OnvifModelSourceMode uhd;
        uhd.token = "Mode_4K";
        uhd.maxResolution = {3840, 2160};
        uhd.reboot = c.blReboot;
        sources[0].modes = {hd, uhd};
        sources[0].mode = "Mode_HD";
        rig.cam.SetVideoSources(sources);
        EXPECT_EQ(0, rig.api->SetVideoSourceMode(c.mode));
        EXPECT_EQ(c.sleeps, rig.SleepSecs());
        EXPECT_EQ(c.modeAfter, rig.cam.VideoSources()[0].mode);
    }
    // Without the device I/O service there are no modes to set.
    OnvifRig rig(OnvifMediaForms::Media2);
    EXPECT_EQ(0, rig.api->SetVideoSourceMode("Mode_4K"));
    EXPECT_TRUE(rig.cam.Calls().empty());
}

TEST(OnvifProfiles, AudioDecoderCompatibility)
{
    for (OnvifMediaForms forms : {OnvifMediaForms::Media1, OnvifMediaForms::Media2, OnvifMediaForms::Both}) {
        SCOPED_TRACE(FormsName(forms));
        OnvifRig rig(forms, Auth::Digest);
        auto decoders = rig.cam.AudioDecoders();
        decoders.push_back({"AudioDecoderConfig_2", "Other", false});
        rig.cam.SetAudioDecoders(decoders);
        EXPECT_TRUE(rig.api->IsAudioDecoderCompatible("Profile_1", "AudioDecoderConfig_1"));
        EXPECT_FALSE(rig.api->IsAudioDecoderCompatible("Profile_1", "AudioDecoderConfig_2"));
        EXPECT_FALSE(rig.api->IsAudioDecoderCompatible("Profile_1", "Nope"));
    }
    // Media 2 failing, then Media 1 failing too.
    OnvifRig rig(OnvifMediaForms::Both);
    rig.cam.FailCall("GetAudioDecoderConfigurations", ReceiverFault());
    rig.cam.FailCall("GetCompatibleAudioDecoderConfigurations", ReceiverFault());
    EXPECT_FALSE(rig.api->IsAudioDecoderCompatible("Profile_1", "AudioDecoderConfig_1"));
    EXPECT_EQ((Ops{"GetAudioDecoderConfigurations", "GetCompatibleAudioDecoderConfigurations"}), rig.cam.Ops());
}

}  // namespace
