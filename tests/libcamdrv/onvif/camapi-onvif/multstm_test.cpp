// The multi-stream setting on the wire: each stream written into the encoder of its number and
// onto a profile that uses it, Media 2 where the camera has it; H.265 without Media 2; the
// two forms of a refused Media 2 encoder change; the check that changes nothing.
#include <gtest/gtest.h>

#include "onvifrig.h"

namespace {

const std::map<std::string, std::string> kMultiCap = {
    {"onvif_stream_encoders", "VideoEncoder_1,VideoEncoder_2,VideoEncoder_3"},
    {"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}};

std::map<std::string, std::string> MultiCap(const std::map<std::string, std::string>& more = {})
{
    std::map<std::string, std::string> cap = kMultiCap;
    for (const auto& kv : more) {
        cap[kv.first] = kv.second;
    }
    return cap;
}

// Recording on stream 1, live view and mobile on stream 2.
STM_PROFILE MultiProfile(int vdoType = VDO_TYPE_H264)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RtspProtocol = 2;
    p.RecStm = {1, "1920x1080", "20", 1, 0, "4", 0, 0};
    p.LiveStm = {2, "640x360", "10", 1, 0, "2", 0, 0};
    p.MobileStm = {2, "640x360", "10", 1, 0, "2", 0, 0};
    return p;
}

TEST(OnvifMultiStream, EachStreamOnTheEncoderOfItsNumber)
{
    for (OnvifMediaForms forms : {OnvifMediaForms::Media1, OnvifMediaForms::Media2, OnvifMediaForms::Both}) {
        for (Auth auth : {Auth::Token, Auth::Digest}) {
            SCOPED_TRACE(std::string(FormsName(forms)) + "/" + AuthName(auth));
            OnvifRig rig(forms, auth, MultiCap());
            STM_PROFILE p = MultiProfile();
            EXPECT_EQ(0, rig.api->SetStmProfile(p));
            EXPECT_EQ("Profile_1", rig.api->Rec());
            EXPECT_EQ("Profile_2", rig.api->Live());
            EXPECT_EQ("Profile_2", rig.api->Mobile());  // the live view's, no second change
            EXPECT_EQ("Profile_1,Profile_2", rig.api->Channel());

            const auto e1 = rig.cam.Encoder("VideoEncoder_1");
            EXPECT_EQ(20, e1.frameRate);
            EXPECT_EQ(20, e1.gov);  // one key frame a second
            EXPECT_EQ(75, e1.quality);
            const auto e2 = rig.cam.Encoder("VideoEncoder_2");
            EXPECT_EQ(10, e2.frameRate);
            EXPECT_EQ(10, e2.gov);
            EXPECT_EQ(25, e2.quality);
            EXPECT_EQ(10, rig.cam.Encoder("VideoEncoder_3").frameRate);  // stream 3 not asked for
            EXPECT_EQ(2u, rig.cam.Answered("SetVideoEncoderConfiguration").size());
            const std::string setPath = forms == OnvifMediaForms::Media1 ? OnvifCameraModel::kMediaPath
                                                                         : OnvifCameraModel::kMedia2Path;
            for (const auto& call : rig.cam.Answered("SetVideoEncoderConfiguration")) {
                EXPECT_EQ(setPath, call.path);
            }
            EXPECT_EQ(2u, rig.cam.Profiles().size());
            EXPECT_TRUE(rig.SleepSecs().empty());
            // Built from a capability that names the services: no discovery request.
            for (const std::string& op : rig.cam.Ops()) {
                EXPECT_TRUE(op != "GetServices" && op != "GetCapabilities") << op;
            }

            // Asked again: nothing to change, nothing sent but reads.
            rig.cam.ClearCalls();
            bool blUnchanged = false;
            EXPECT_EQ(0, rig.api->CheckStmProfile(p, blUnchanged));
            EXPECT_TRUE(blUnchanged);
            EXPECT_TRUE(rig.cam.Answered("SetVideoEncoderConfiguration").empty());
            // A different frame rate is a change.
            p.RecStm.Fps = "25";
            EXPECT_EQ(0, rig.api->CheckStmProfile(p, blUnchanged));
            EXPECT_FALSE(blUnchanged);
            EXPECT_EQ(20, rig.cam.Encoder("VideoEncoder_1").frameRate);
        }
    }
}

TEST(OnvifMultiStream, EncoderSettingsFromTheStream)
{
    struct Case {
        const char* name;
        int vdoType;
        int keyFrame;
        int bitrateCtrl;
        std::string quirks;
        std::string encoding, gov, quality, bitrate, cbr;
        bool blChanged;
    };
    const Case cases[] = {
        {"no key-frame interval: one a second", VDO_TYPE_H264, -1, 1, "", "H264", "25", "75", "4096", "none", true},
        {"key-frame interval", VDO_TYPE_H264, 50, 1, "", "H264", "50", "75", "4096", "none", true},
        {"JPEG has no GOV", VDO_TYPE_MJPEG, -1, 1, "", "JPEG", "50", "75", "4096", "none", true},
        {"CBR without the quirk", VDO_TYPE_H264, 50, 2, "", "H264", "50", "60", "2048", "none", true},
        {"CBR with the quirk", VDO_TYPE_H264, 50, 2, "SWITCH_CBR_VBR", "H264", "50", "60", "2048", "true", true},
        {"VBR with the quirk", VDO_TYPE_H264, 50, 1, "SWITCH_CBR_VBR", "H264", "50", "75", "4096", "false", true},
        {"unknown codec", 9, -1, 1, "", "H264", "50", "60", "4096", "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Token, {{"api_specific", c.quirks}});
        rig.api->KeyFrameInterval() = c.keyFrame;
        STM_ELEMENT stm;
        stm.VdoType = c.vdoType;
        stm.Reso = "1920x1080";
        stm.Fps = "25";
        stm.BitrateCtrl = c.bitrateCtrl;
        stm.Quality = "4";
        stm.Cbr = 2048;
        OVF_MED_VDO_ENC_CONF enc;
        enc.Encoding = "H264";
        enc.Resolution = {"1920", "1080"};
        enc.FrameRateLimit = "25";
        enc.GovLength = "50";
        enc.Quality = "60";
        enc.BitrateLimit = "4096";
        enc.ConstantBitRate = "false";
        EXPECT_EQ(c.blChanged, rig.api->SetStmElemToVdoEnc(stm, enc));
        EXPECT_EQ(c.encoding, enc.Encoding);
        EXPECT_EQ(c.gov, enc.GovLength);
        EXPECT_EQ(c.quality, enc.Quality);
        EXPECT_EQ(c.bitrate, enc.BitrateLimit);
        EXPECT_EQ(c.cbr, enc.ConstantBitRate);
    }
}

TEST(OnvifMultiStream, H265WithoutMedia2)
{
    OnvifRig rig(OnvifMediaForms::Media1, Auth::Digest, MultiCap());
    STM_PROFILE p = MultiProfile(VDO_TYPE_H265);
    EXPECT_EQ(7, rig.api->SetStmProfile(p));
    EXPECT_EQ((Ops{"GetServices"}), rig.cam.Ops());
    EXPECT_EQ("1", rig.api->Channel());

    // A camera that names its Media 2 service when asked: bound, and used.
    OnvifRig both(OnvifMediaForms::Both, Auth::Digest, MultiCap({{"media2_entry", ""}}));
    EXPECT_FALSE(both.api->Media2().IsSupported());
    both.api->SetMultStmProfile(p);
    EXPECT_TRUE(both.api->Media2().IsSupported());
    const auto lists = both.cam.Answered("GetVideoEncoderConfigurations");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(OnvifCameraModel::kMedia2Path, lists[0].path);
}

TEST(OnvifMultiStream, RefusedMedia2EncoderChange)
{
    struct Case {
        const char* name;
        std::string quirks;
        std::vector<std::string> setPaths;
    };
    const Case cases[] = {
        {"second form", "MEDIA2_RM_RATE_CONTROL_ATTR",
         {OnvifCameraModel::kMedia2Path, OnvifCameraModel::kMedia2Path}},
        {"Media 1 sequence", "", {OnvifCameraModel::kMedia2Path, OnvifCameraModel::kMediaPath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Both, Auth::Token,
                     MultiCap({{"api_specific", c.quirks}, {"onvif_stream_encoders", "VideoEncoder_1"}}));
        rig.cam.FailCall("SetVideoEncoderConfiguration", ReceiverFault());
        STM_PROFILE p = MultiProfile();
        p.LiveStm.StmNo = 1;
        p.MobileStm.StmNo = 1;
        EXPECT_EQ(0, rig.api->SetStmProfile(p));
        std::vector<std::string> paths;
        for (const auto& call : rig.cam.Answered("SetVideoEncoderConfiguration")) {
            paths.push_back(call.path);
        }
        EXPECT_EQ(c.setPaths, paths);
        EXPECT_EQ(20, rig.cam.Encoder("VideoEncoder_1").frameRate);
        EXPECT_EQ("Profile_1", rig.api->Live());
    }
}

TEST(OnvifMultiStream, AStreamWithoutProfileGetsANewOne)
{
    // Encoder 3 is used by no profile: a profile compatible to it is searched, or made.
    for (OnvifMediaForms forms : {OnvifMediaForms::Media1, OnvifMediaForms::Media2}) {
        SCOPED_TRACE(FormsName(forms));
        OnvifRig rig(forms, Auth::Digest, MultiCap({{"onvif_stream_encoders", "VideoEncoder_1,VideoEncoder_3"}}));
        rig.cam.SetCompatibleRule([](const owtest::OnvifModelProfile& prof, const owtest::OnvifModelEncoder& enc) {
            return enc.token != "VideoEncoder_3" || prof.name == "KorvProfile";
        });
        STM_PROFILE p = MultiProfile(VDO_TYPE_MJPEG);
        p.RecStm.StmNo = 2;
        p.LiveStm.StmNo = 2;
        p.MobileStm.StmNo = 2;
        p.RecStm.Fps = "5";
        EXPECT_EQ(0, rig.api->SetStmProfile(p));
        const auto profiles = rig.cam.Profiles();
        ASSERT_EQ(3u, profiles.size());
        EXPECT_EQ("KorvProfile", profiles[2].name);
        EXPECT_EQ("VideoEncoder_3", profiles[2].videoEncoder);
        EXPECT_EQ("VideoSourceConfig_1", profiles[2].videoSource);
        EXPECT_EQ(profiles[2].token, rig.api->Rec());
        EXPECT_EQ(profiles[2].token, rig.api->Live());
        EXPECT_EQ(5, rig.cam.Encoder("VideoEncoder_3").frameRate);
    }
}

}  // namespace

namespace {

// A camera with PTZ: a stream profile without a PTZ configuration gets the camera's first, by
// Media 2 where the camera has it; a failed addition is only logged.
TEST(OnvifMultiStream, ProfilesGetThePtzConfiguration)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        bool blFail;
        std::string ptzAfter;
    };
    const Case cases[] = {{"media 1", OnvifMediaForms::Media1, false, "PtzConf_1"},
                          {"media 2", OnvifMediaForms::Media2, false, "PtzConf_1"},
                          {"refused", OnvifMediaForms::Both, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms, Auth::Token,
                     MultiCap({{"ptz_entry", "/onvif/ptz_service"}, {"onvif_stream_encoders", "VideoEncoder_1"}}));
        rig.cam.Soap().Serve("/onvif/ptz_service");
        rig.cam.SetPtzConfs({"PtzConf_1"});
        if (c.blFail) {
            rig.cam.SetPtzConfs({});
        }
        STM_PROFILE p = MultiProfile();
        p.LiveStm.StmNo = 1;
        p.MobileStm.StmNo = 1;
        EXPECT_EQ(0, rig.api->SetStmProfile(p));
        EXPECT_EQ(c.ptzAfter, rig.cam.Profile("Profile_1").ptz);
        // Asked again for each stream while the profile has none.
        EXPECT_EQ(c.blFail ? 3u : 1u, rig.cam.Answered("GetConfigurations").size());
    }
}

}  // namespace

namespace {

TEST(OnvifMultiStream, CheckWithoutStreamNumberOrEncoders)
{
    OnvifRig rig(OnvifMediaForms::Both, Auth::Digest, MultiCap());
    STM_PROFILE p = MultiProfile();
    p.RecStm.StmNo = 0;
    bool blUnchanged = false;
    EXPECT_EQ(2, rig.api->CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
    EXPECT_TRUE(rig.cam.Calls().empty());

    // The encoder list refused by both services.
    rig.cam.FailCall("GetVideoEncoderConfigurations", ReceiverFault(), 1, 2);
    p.RecStm.StmNo = 1;
    blUnchanged = false;
    EXPECT_EQ(6, rig.api->CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
    // A profile read that fails stops the check with its result.
    rig.cam.FailCall("GetProfiles", NotAuthorized(), 2, 0);
    EXPECT_EQ(5, rig.api->CheckStmProfile(p, blUnchanged));
}

}  // namespace
