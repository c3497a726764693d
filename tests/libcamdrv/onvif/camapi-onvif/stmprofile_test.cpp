// The traditional stream setting (recording stream number 0) on the wire: the recording profile,
// a live-view profile of its own when the live view differs, the encoder change with its wait
// and retries, and the channel text that keeps the tokens.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"

namespace {

STM_PROFILE TradProfile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RtspProtocol = 2;
    for (STM_SETTING* s : {&p.RecStm, &p.LiveStm, &p.MobileStm}) {
        s->Reso = reso;
        s->Fps = fps;
        s->BitrateCtrl = 1;
        s->Quality = quality;
    }
    return p;
}

TEST(OnvifTradStream, RecordingProfileMovesToTheEncoderOfTheResolution)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (OnvifMediaForms forms : {OnvifMediaForms::Media1, OnvifMediaForms::Both}) {
            SCOPED_TRACE(std::string(FormsName(forms)) + "/" + AuthName(auth));
            OnvifRig rig(forms, auth);
            STM_PROFILE p = TradProfile(VDO_TYPE_H264, "1280x720", "15", "3");
            p.LiveStm.Cbr = 512;  // not compared: the same video
            EXPECT_EQ(0, rig.api->SetStmProfile(p));
            // (The Media 1 client reads the encoder and its options before it sets it.)
            EXPECT_EQ((Ops{"GetProfiles", "GetProfile", "GetProfiles", "GetVideoEncoderConfigurations",
                           "GetVideoEncoderConfigurationOptions", "GetProfile", "GetVideoEncoderConfiguration",
                           "GetVideoEncoderConfigurationOptions", "SetVideoEncoderConfiguration"}),
                      rig.cam.Ops());
            // Everything but the default profile goes to Media 1.
            std::vector<std::string> paths;
            for (const auto& call : rig.cam.Calls()) {
                if (call.answered) {
                    paths.push_back(call.path);
                }
            }
            ASSERT_EQ(9u, paths.size());
            EXPECT_EQ(forms == OnvifMediaForms::Both ? OnvifCameraModel::kMedia2Path : OnvifCameraModel::kMediaPath,
                      paths[0]);
            EXPECT_EQ(std::vector<std::string>(8, OnvifCameraModel::kMediaPath),
                      std::vector<std::string>(paths.begin() + 1, paths.end()));
            const auto enc = rig.cam.Encoder("VideoEncoder_1");
            EXPECT_EQ(1280, enc.resolution.width);
            EXPECT_EQ(720, enc.resolution.height);
            EXPECT_EQ(15, enc.frameRate);
            EXPECT_EQ(50, enc.quality);  // level 3 of 1 to 100
            EXPECT_EQ("Profile_1", rig.api->Rec());
            EXPECT_EQ("Profile_1", rig.api->Live());
            EXPECT_EQ("Profile_1", rig.api->Mobile());
            EXPECT_EQ("Profile_1,Profile_1", rig.api->Channel());
            EXPECT_EQ(std::vector<int64_t>{2}, rig.SleepSecs());
        }
    }
}

TEST(OnvifTradStream, LiveViewGetsAProfileOfItsOwn)
{
    // Two profiles: the live view takes the other one.
    OnvifRig rig(OnvifMediaForms::Media1, Auth::Digest);
    STM_PROFILE p = TradProfile(VDO_TYPE_H264, "1920x1080", "25", "3");
    p.LiveStm.Reso = "640x360";
    p.LiveStm.Fps = "10";
    p.LiveStm.Quality = "1";
    EXPECT_EQ(0, rig.api->SetStmProfile(p));
    EXPECT_EQ("Profile_1", rig.api->Rec());
    EXPECT_EQ("Profile_2", rig.api->Live());
    EXPECT_EQ("Profile_2", rig.api->Mobile());
    EXPECT_EQ("Profile_1,Profile_2", rig.api->Channel());
    EXPECT_EQ(10, rig.cam.Encoder("VideoEncoder_2").frameRate);
    EXPECT_EQ(1, rig.cam.Encoder("VideoEncoder_2").quality);
    EXPECT_EQ(50, rig.cam.Encoder("VideoEncoder_1").quality);
    EXPECT_EQ(2u, rig.cam.Profiles().size());

    // One profile: the live view gets a new one, with a video source and the free encoder.
    OnvifRig one(OnvifMediaForms::Media1, Auth::Token);
    one.cam.SetProfiles({one.cam.Profile("Profile_1")});
    EXPECT_EQ(0, one.api->SetStmProfile(p));
    const auto profiles = one.cam.Profiles();
    ASSERT_EQ(2u, profiles.size());
    EXPECT_EQ("KorvProfile", profiles[1].name);
    EXPECT_EQ(profiles[1].token, one.api->Live());
    EXPECT_EQ("VideoSourceConfig_1", profiles[1].videoSource);
    EXPECT_EQ("VideoEncoder_2", profiles[1].videoEncoder);
    EXPECT_EQ("Profile_1," + profiles[1].token, one.api->Channel());
    EXPECT_EQ(10, one.cam.Encoder("VideoEncoder_2").frameRate);
}

TEST(OnvifTradStream, LiveViewTroubleIsOnlyLogged)
{
    struct Case {
        const char* name;
        std::string failOp;
        int nth;
    };
    // The second profile list is the live-view check's; the creation is its new profile.
    const Case cases[] = {{"profile list", "GetProfiles", 2}, {"profile creation", "CreateProfile", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Token);
        rig.cam.SetProfiles({rig.cam.Profile("Profile_1")});
        rig.cam.FailCall(c.failOp, ReceiverFault(), c.nth);
        STM_PROFILE p = TradProfile(VDO_TYPE_H264, "1920x1080", "25", "3");
        p.LiveStm.Reso = "640x360";
        EXPECT_EQ(0, rig.api->SetStmProfile(p));
        EXPECT_EQ("Profile_1", rig.api->Live());
        EXPECT_EQ("Profile_1,Profile_1", rig.api->Channel());
        EXPECT_EQ(1u, rig.cam.Profiles().size());
    }
}

TEST(OnvifTradStream, RefusalsAndRetries)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        int vdoType;
        int refusals;  // of SetVideoEncoderConfiguration
        int ret;
        size_t sets;   // SetVideoEncoderConfiguration requests
        std::vector<int64_t> sleeps;
        int retryLines;
    };
    const Case cases[] = {
        {"accepted at once", OnvifMediaForms::Media1, VDO_TYPE_H264, 0, 0, 1, {2}, 0},
        {"accepted the fourth time", OnvifMediaForms::Media1, VDO_TYPE_H264, 3, 0, 4, {2, 2, 2, 2}, 3},
        {"never accepted", OnvifMediaForms::Media1, VDO_TYPE_H264, 5, 1, 5, {2, 2, 2, 2, 2}, 5},
        {"H.265 on the traditional path", OnvifMediaForms::Media1, VDO_TYPE_H265, 0, 7, 0, {}, 0},
        {"no Media 1", OnvifMediaForms::Media2, VDO_TYPE_H264, 0, 1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms, Auth::Digest);
        if (c.refusals) {
            rig.cam.FailCall("SetVideoEncoderConfiguration", ReceiverFault(), 1, c.refusals);
        }
        owtest::LogCapture log;
        STM_PROFILE p = TradProfile(c.vdoType, "1920x1080", "12", "3");
        EXPECT_EQ(c.ret, rig.api->SetStmProfile(p));
        EXPECT_EQ(c.sets, rig.cam.Answered("SetVideoEncoderConfiguration").size());
        EXPECT_EQ(c.sleeps, rig.SleepSecs());
        int lines = 0;
        for (const auto& r : log.Records()) {
            lines += r.message.find("SetVideoEncoderConfiguration failed (") == 0 ? 1 : 0;
        }
        EXPECT_EQ(c.retryLines, lines);
        EXPECT_EQ(c.ret == 0 ? 12 : 25, rig.cam.Encoder("VideoEncoder_1").frameRate);
        if (c.ret != 0) {
            EXPECT_EQ("1", rig.api->Channel());  // only a success changes the channel text
        }
    }
}

TEST(OnvifTradStream, QualityLevels)
{
    OnvifRig rig(OnvifMediaForms::Media1, Auth::Token, {{"quality_min", "10"}, {"quality_max", "90"}});
    const std::pair<const char*, const char*> levels[] = {
        {"1", "10"}, {"2", "30"}, {"3", "50"}, {"4", "70"}, {"5", "90"}, {"0", "-10"}, {"", "-10"}};
    for (const auto& l : levels) {
        EXPECT_EQ(l.second, rig.api->GetQualityValue(l.first)) << l.first;
    }
    EXPECT_TRUE(rig.cam.Calls().empty());
}

}  // namespace
