// The codec encoder maps of the capability report on the wire against the ONVIF camera model:
// the video source with the most encoder instances, the map built from the encoder options,
// ordered by the profiles, trimmed by the profile capacity and the instance counts; and the
// "KorvProfile"s of the capacity and encoder tests, which never stay on the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "capmodel/devicecap.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvifrig.h"

namespace {

using owtest::OnvifModelProfile;
using TokMap = ONVIFAPI::CodecEncTokListMap;

// The driver bound to a Media 1 camera model that takes WS-Security tokens (the only method the
// driver tries, so a fault is not asked again with digest).
struct MapRig : OnvifRig {
    MapRig() : OnvifRig(OnvifMediaForms::Media1, Auth::Token) { cam.ClearCalls(); }
    int Count(const std::string& op) const
    {
        const Ops ops = cam.Ops();
        return static_cast<int>(std::count(ops.begin(), ops.end(), op));
    }
    int TestProfilesLeft() const { return static_cast<int>(ProfilesNamed("KorvProfile")); }
};

TEST(CodecMapCap, VideoSourceWithTheMostInstancesFirstTokenOnTies)
{
    struct Case {
        int totalA, totalB, totalC;
        const char* expected;
    };
    const Case cases[] = {
        {3, 5, 5, "Conf_B"},   // equal largest totals: the first in token order
        {0, 0, 0, "Conf_A"},  // no total above 0: the first token
        {2, 1, 4, "Conf_C"},
    };
    for (const Case& c : cases) {
        MapRig rig;
        auto confs = rig.cam.SourceConfs();
        owtest::OnvifModelSourceConf base = confs.front();
        std::vector<owtest::OnvifModelSourceConf> three;
        const int totals[] = {c.totalC, c.totalA, c.totalB};  // camera order differs from token order
        const char* tokens[] = {"Conf_C", "Conf_A", "Conf_B"};
        for (int i = 0; i < 3; ++i) {
            base.token = tokens[i];
            base.totalInstances = totals[i];
            three.push_back(base);
        }
        rig.cam.SetSourceConfs(three);
        std::string tok;
        EXPECT_EQ(0, rig.api->GetVdoSrcConfWithMaxInst(tok));
        EXPECT_EQ(c.expected, tok);
        EXPECT_EQ(3, rig.Count("GetGuaranteedNumberOfVideoEncoderInstances"));
    }
}

TEST(CodecMapCap, NoVideoSourceOrInstanceFailure)
{
    MapRig rig;
    rig.cam.SetSourceConfs({});
    std::string tok = "before";
    EXPECT_EQ(5, rig.api->GetVdoSrcConfWithMaxInst(tok));
    EXPECT_EQ("before", tok);

    MapRig rig2;
    rig2.cam.FailCall("GetGuaranteedNumberOfVideoEncoderInstances", OnvifCameraModel::ArgFault("ter:NoConfig"));
    EXPECT_EQ(4, rig2.api->GetVdoSrcConfWithMaxInst(tok));
}

// Every encoder offers H264 and JPEG by default: each is listed under both, in camera order;
// the encoders the profiles use come first after ordering, once each.
TEST(CodecMapCap, BuildAndOrder)
{
    MapRig rig;
    auto profiles = rig.cam.Profiles();
    profiles[0].videoEncoder = "VideoEncoder_3";  // the first profile uses the last encoder
    profiles[1].videoEncoder = "VideoEncoder_3";
    rig.cam.SetProfiles(profiles);

    TokMap map;
    ASSERT_EQ(0, rig.api->BuildCodecEncTokListMap(map));
    const std::list<std::string> all{"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"};
    EXPECT_EQ((TokMap{{"H264", all}, {"JPEG", all}}), map);
    EXPECT_EQ(3, rig.Count("GetVideoEncoderConfigurationOptions"));

    map["H264"].push_back("VideoEncoder_3");  // listed twice: once after ordering
    map["Other"] = {"X"};
    ASSERT_EQ(0, rig.api->OrderCodecEncTokListMap(map));
    const std::list<std::string> ordered{"VideoEncoder_3", "VideoEncoder_1", "VideoEncoder_2"};
    EXPECT_EQ((TokMap{{"H264", ordered}, {"JPEG", ordered}, {"Other", {"X"}}}), map);
}

TEST(CodecMapCap, BuildFailures)
{
    MapRig rig;
    rig.cam.SetEncoders({});
    TokMap map;
    EXPECT_EQ(5, rig.api->BuildCodecEncTokListMap(map));

    MapRig rig2;
    rig2.cam.FailCall("GetVideoEncoderConfigurationOptions", OnvifCameraModel::ArgFault("ter:NoConfig"), 2);
    EXPECT_EQ(4, rig2.api->BuildCodecEncTokListMap(map));
    // What the first encoder added stays.
    EXPECT_EQ((TokMap{{"H264", {"VideoEncoder_1"}}, {"JPEG", {"VideoEncoder_1"}}}), map);
}

// Default camera: 2 profiles, room for 8, guaranteed 3 instances (H264 2, JPEG 1).
TEST(CodecMapCap, TrimByInstancesAndCapacity)
{
    MapRig rig;
    TokMap map{{"H264", {"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"}},
               {"JPEG", {"VideoEncoder_3", "VideoEncoder_1"}},
               {"Other", {"VideoEncoder_2"}}};
    ASSERT_EQ(0, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1"));
    EXPECT_EQ((TokMap{{"H264", {"VideoEncoder_1", "VideoEncoder_2"}}, {"JPEG", {"VideoEncoder_3"}}}), map);
    // The capacity test creates two profiles to reach 4, the encoder test one for H264's third
    // encoder (both profiles already serve one); each is deleted again.
    EXPECT_EQ(3, rig.Count("CreateProfile"));
    EXPECT_EQ(3, rig.Count("DeleteProfile"));
    EXPECT_EQ((std::vector<std::string>{"Profile_1", "Profile_2"}), rig.ProfileTokens());
}

TEST(CodecMapCap, TrimCountsTable)
{
    struct Case {
        const char* name;
        int total;
        std::map<std::string, int> codecs;
        int maxProfiles;  // the camera's limit, reported
        size_t h264Kept, jpegKept;
    };
    const Case cases[] = {
        {"total 8, H264 2, limit 3", 8, {{"H264", 2}}, 3, 2, 1},
        {"no per-codec count, total 3", 3, {}, 5, 3, 3},
        {"a codec count of 0 keeps the entry empty", 3, {{"H264", 0}, {"JPEG", 2}}, 8, 0, 2},
        {"H264 6, limit 8: at most 4", 6, {{"H264", 6}}, 8, 4, 1},
        {"total 0 becomes the profile limit", 0, {}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        MapRig rig;
        std::vector<owtest::OnvifModelEncoder> encs;
        std::list<std::string> toks;
        for (int i = 1; i <= 6; ++i) {
            owtest::OnvifModelEncoder e = rig.cam.Encoders().front();
            e.token = "VE" + std::to_string(i);
            encs.push_back(e);
            toks.push_back(e.token);
        }
        rig.cam.SetEncoders(encs);
        auto profiles = rig.cam.Profiles();
        profiles[0].videoEncoder = "VE1";
        profiles[1].videoEncoder = "VE2";
        rig.cam.SetProfiles(profiles);
        auto confs = rig.cam.SourceConfs();
        confs[0].totalInstances = c.total;
        confs[0].codecInstances = c.codecs;
        rig.cam.SetSourceConfs(confs);
        rig.cam.SetMaxProfiles(c.maxProfiles);
        // Every profile takes every encoder, so no encoder is removed as incompatible.
        TokMap map{{"H264", toks}, {"JPEG", toks}};
        ASSERT_EQ(0, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1")) << c.name;
        EXPECT_EQ(c.h264Kept, map["H264"].size()) << c.name;
        EXPECT_EQ(c.jpegKept, map["JPEG"].size()) << c.name;
        EXPECT_EQ(0, rig.TestProfilesLeft()) << c.name;
    }
}

TEST(CodecMapCap, UnknownTotalLeavesTheMapAsItWas)
{
    MapRig rig;
    // A reply without any count.
    rig.cam.Soap().AnswerRaw(
        "GetGuaranteedNumberOfVideoEncoderInstances",
        owtest::FakeReply::Ok("<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                              "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\"><env:Body>"
                              "<trt:GetGuaranteedNumberOfVideoEncoderInstancesResponse/></env:Body></env:Envelope>",
                              owtest::SoapDevice::ContentType()));
    TokMap map{{"H264", {"VideoEncoder_2", "VideoEncoder_1"}}, {"Other", {"X"}}};
    const TokMap before = map;
    EXPECT_EQ(0, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1"));
    EXPECT_EQ(before, map);
}

// A Media 2 camera that tells no total: the failed Media 1 request (no Media 1 service) does not
// stand in for it, so the map stays as it was instead of losing every stream.
TEST(CodecMapCap, Media2WithoutTotalAndNoMedia1KeepsTheMap)
{
    OnvifRig rig(OnvifMediaForms::Media2, Auth::Token);
    rig.cam.Soap().AnswerRaw(
        "GetVideoEncoderInstances",
        owtest::FakeReply::Ok("<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                              "xmlns:tr2=\"http://www.onvif.org/ver20/media/wsdl\"><env:Body>"
                              "<tr2:GetVideoEncoderInstancesResponse><tr2:Info><tr2:Codec><tr2:Encoding>H264"
                              "</tr2:Encoding><tr2:Number>2</tr2:Number></tr2:Codec></tr2:Info>"
                              "</tr2:GetVideoEncoderInstancesResponse></env:Body></env:Envelope>",
                              owtest::SoapDevice::ContentType()));
    TokMap map{{"H264", {"VideoEncoder_1", "VideoEncoder_2"}}};
    const TokMap before = map;
    EXPECT_EQ(0, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1"));
    EXPECT_EQ(before, map);
    EXPECT_EQ(0u, rig.ProfilesNamed("KorvProfile"));
}

// Test profiles are deleted on every way out: after a failed GetProfiles that follows their
// creation, after a failed deletion (the others are still deleted), after a broken connection.
TEST(CodecMapCap, CapacityTestProfilesNeverStay)
{
    struct Case {
        const char* name;
        const char* op;
        owtest::FakeReply reply;
        int nth;
        int times;
        int expectedRet;
        int deletes;   // DeleteProfile requests answered
        int leftOver;  // test profiles the camera kept (it refused the deletion)
    };
    const Case cases[] = {
        {"GetProfiles after the creations fails", "GetProfiles", OnvifCameraModel::Fault("ter:Action"), 2, 1, 4, 2, 0},
        {"GetProfiles after the creations is cut", "GetProfiles", OnvifCameraModel::Cut(), 2, 0, 2, 2, 0},
        {"the first deletion is refused", "DeleteProfile", OnvifCameraModel::ArgFault("ter:NoProfile"), 1, 1, 4, 2, 1},
        {"the second creation fails", "CreateProfile", OnvifCameraModel::Fault("ter:Action"), 2, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        MapRig rig;
        rig.cam.FailCall(c.op, c.reply, c.nth, c.times);
        TokMap map{{"H264", {"VideoEncoder_1", "VideoEncoder_2"}}};
        EXPECT_EQ(c.expectedRet, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1")) << c.name;
        EXPECT_EQ(c.deletes, static_cast<int>(rig.cam.Answered("DeleteProfile").size())) << c.name;
        EXPECT_EQ(c.leftOver, rig.TestProfilesLeft()) << c.name;
        // Only tokens this run created were deleted.
        for (const owtest::SoapCall& call : rig.cam.Answered("DeleteProfile")) {
            EXPECT_EQ(std::string::npos, call.body.find("Profile_1")) << c.name;
            EXPECT_EQ(std::string::npos, call.body.find("Profile_2")) << c.name;
        }
    }
}

TEST(CodecMapCap, ExistingStreamProfileNamedKorvProfileStays)
{
    MapRig rig;
    auto profiles = rig.cam.Profiles();
    OnvifModelProfile stream = profiles[1];
    stream.token = "Korv_1";
    stream.name = "KorvProfile";
    profiles.push_back(stream);
    rig.cam.SetProfiles(profiles);
    TokMap map{{"H264", {"VideoEncoder_1"}}};
    ASSERT_EQ(0, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1"));
    EXPECT_EQ(1, rig.Count("CreateProfile"));
    ASSERT_EQ(1u, rig.cam.Answered("DeleteProfile").size());
    EXPECT_EQ(std::string::npos, rig.cam.Answered("DeleteProfile")[0].body.find("Korv_1"));
    EXPECT_EQ((std::vector<std::string>{"Profile_1", "Profile_2", "Korv_1"}), rig.ProfileTokens());
}

TEST(CodecMapCap, FourProfilesOrAnExemptMakerCreateNone)
{
    MapRig rig;
    auto profiles = rig.cam.Profiles();
    OnvifModelProfile more = profiles[1];
    more.token = "Profile_3";
    more.videoEncoder = "VideoEncoder_3";
    profiles.push_back(more);
    more.token = "Profile_4";
    more.videoEncoder = "";
    profiles.push_back(more);
    rig.cam.SetProfiles(profiles);
    TokMap map{{"H264", {"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"}}};
    ASSERT_EQ(0, rig.api->TrimCodecEncTokListMap(map, "VideoSourceConfig_1"));
    EXPECT_EQ(0, rig.Count("CreateProfile"));
    EXPECT_EQ(0, rig.Count("DeleteProfile"));
}

// Encoders no profile serves get a test profile each; the profile is deleted whatever happens.
TEST(CodecMapCap, IncompatibleEncodersAreTestedOnProfilesThatAreDeleted)
{
    struct Case {
        const char* name;
        const char* op;
        owtest::FakeReply reply;
        int times;  // 0: every call from then on
        std::list<std::string> kept;
        int leftOver;
    };
    const Case cases[] = {
        {"accepted", "", {}, -1, {"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"}, 0},
        {"creation fails", "CreateProfile", OnvifCameraModel::Fault("ter:Action"), 1,
         {"VideoEncoder_1", "VideoEncoder_2"}, 0},
        {"compatible list cut", "GetCompatibleVideoEncoderConfigurations", OnvifCameraModel::Cut(), 0,
         {"VideoEncoder_1", "VideoEncoder_2"}, 0},
        {"deletion refused", "DeleteProfile", OnvifCameraModel::ArgFault("ter:NoProfile"), 1,
         {"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"}, 1},
    };
    for (const Case& c : cases) {
        MapRig rig;
        if (c.times >= 0) {
            rig.cam.FailCall(c.op, c.reply, 1, c.times);
        }
        std::list<std::string> toks{"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"};
        EXPECT_EQ(0, rig.api->RmIncompatibleVdoEnc(toks)) << c.name;
        EXPECT_EQ(c.kept, toks) << c.name;
        EXPECT_EQ(c.leftOver, rig.TestProfilesLeft()) << c.name;
    }
}

TEST(CodecMapCap, EncoderNoProfileCanTakeIsRemoved)
{
    MapRig rig;
    rig.cam.SetCompatibleRule([](const OnvifModelProfile& p, const owtest::OnvifModelEncoder& e) {
        return e.token != "VideoEncoder_3" || p.token == "Profile_1";
    });
    std::list<std::string> toks{"VideoEncoder_1", "VideoEncoder_2", "VideoEncoder_3"};
    ASSERT_EQ(0, rig.api->RmIncompatibleVdoEnc(toks));
    EXPECT_EQ((std::list<std::string>{"VideoEncoder_1", "VideoEncoder_2"}), toks);
    EXPECT_EQ(0, rig.TestProfilesLeft());
}

}  // namespace
