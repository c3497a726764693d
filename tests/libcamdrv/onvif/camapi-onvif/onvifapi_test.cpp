// The ONVIF driver object: construction and its profile tokens, service binding, the result and
// codec translations, and the Media 2 to Media 1 fallback.
#include <gtest/gtest.h>

#include "deviceapi/factory/deviceapifactory.h"
#include "logcapture.h"
#include "onvifrig.h"

namespace {

TEST(OnvifDriverObject, ProfileTokensFromTheChannelOrTheCamera)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        std::string channel;
        bool blInit;
        bool blReachable;
        std::string rec, live, mobile;
        Ops ops;
    };
    const std::string U = "@UNKNOWN@";
    const Case cases[] = {
        {"two tokens, no request", OnvifMediaForms::Both, "P1,P2", true, true, "P1", "P2", U, {}},
        {"three tokens", OnvifMediaForms::Media1, "P1,P2,P3", true, true, "P1", "P2,P3", U, {}},
        {"first profile, media 1", OnvifMediaForms::Media1, "1", true, true, "Profile_1", "Profile_1", "Profile_1",
         {"GetProfiles"}},
        {"first profile, media 2", OnvifMediaForms::Media2, "1", true, true, "Profile_1", "Profile_1", "Profile_1",
         {"GetProfiles"}},
        {"first profile, both", OnvifMediaForms::Both, "1", true, true, "Profile_1", "Profile_1", "Profile_1",
         {"GetProfiles"}},
        {"not asked", OnvifMediaForms::Both, "1", false, true, U, U, U, {}},
        {"unreachable camera", OnvifMediaForms::Both, "1", true, false, U, U, U, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms);
        uint16_t port = rig.cam.Port();
        if (!c.blReachable) {
            rig.cam.Soap().Device().Stop();
        }
        DeviceCap cap(ModelCap(c.forms));
        TestONVIFAPI api("127.0.0.1", port, "admin", "secret", c.channel, cap, c.blInit, false);
        EXPECT_EQ(c.rec, api.Rec());
        EXPECT_EQ(c.live, api.Live());
        EXPECT_EQ(c.mobile, api.Mobile());
        if (c.blReachable) {
            EXPECT_EQ(c.ops, rig.cam.Ops());
        }
    }
}

TEST(OnvifDriverObject, ServicesBoundFromTheCapability)
{
    // No device entry: the device client uses the usual path; no Media 2 entry: Media 2 off.
    OnvifRig rig(OnvifMediaForms::Both, Auth::Token, {{"device_entry", ""}, {"media2_entry", ""}});
    EXPECT_TRUE(rig.api->Device().IsSupported());
    EXPECT_TRUE(rig.api->Media1().IsSupported());
    EXPECT_FALSE(rig.api->Media2().IsSupported());
    std::string model;
    EXPECT_EQ(0, rig.api->GetModel(model));
    EXPECT_EQ("EX-2140", model);
    ASSERT_EQ(1u, rig.cam.Calls().size());
    EXPECT_EQ("/onvif/device_service", rig.cam.Calls()[0].path);

    // Media 2 switched off and on again.
    OnvifRig both(OnvifMediaForms::Both);
    EXPECT_TRUE(both.api->Media2().IsSupported());
    both.api->SetMedia2Service(false, OnvifCameraModel::kMedia2Path);
    EXPECT_FALSE(both.api->Media2().IsSupported());
    both.api->SetMedia2Service(true, OnvifCameraModel::kMedia2Path);
    EXPECT_TRUE(both.api->Media2().IsSupported());
}

TEST(OnvifDriverObject, ResultAndCodecTranslations)
{
    const std::pair<int, int> results[] = {{0, 0}, {1, 6}, {2, 4}, {3, 5}, {4, 6}, {5, 1}, {9, 1}, {-1, 1}};
    for (const auto& r : results) {
        EXPECT_EQ(r.second, ONVIFAPI::ConvOnvifRetCode(r.first)) << r.first;
    }
    const std::pair<const char*, const char*> audio[] = {
        {"PCMU", "G711"},          {"PCMA", ""},      {"mp4", "AAC"},          {"MP4A-LATM", "AAC"},
        {"MPEG4-GENERIC", "AAC"},  {"G726-16", "G726"}, {"G726-40", "G726"},   {"G711", "G711"},
        {"AAC", "AAC"},            {"pcmu", "pcmu"},  {"G726-48", "G726-48"},
    };
    for (const auto& a : audio) {
        EXPECT_EQ(a.second, CvtAudioCodecToType(a.first)) << a.first;
    }
    const std::pair<const char*, const char*> video[] = {
        {"JPEG", "mjpeg"}, {"MPEG4", "mpeg4"}, {"H264", "h264"}, {"H265", "h265"}, {"h264", ""}, {"", ""}};
    for (const auto& v : video) {
        EXPECT_EQ(v.second, ONVIFAPI::CvtOnvifEncToCodec(v.first)) << v.first;
    }
    EXPECT_EQ("h265", ONVIFAPI::GetCodecName(3));
    EXPECT_EQ("", ONVIFAPI::GetCodecName(4));
}

TEST(OnvifDriverObject, TheFactoryBuildsItForOnvif)
{
    owtest::FakeClock clock;
    OnvifCameraModel cam;
    cam.Serve();
    DeviceCap cap(ModelCap(OnvifMediaForms::Both));
    DriverArgs args;
    args.host = "127.0.0.1";
    args.port = cam.Port();
    args.user = "admin";
    args.password = "secret";
    args.channel = "P9,P8";
    args.cap = &cap;
    const DriverMaker make = BuiltinApiNameRegistry().Find("onvif");
    ASSERT_NE(nullptr, make);
    std::unique_ptr<DeviceAPI> api(TryAPI("onvif", make, args, BuiltinApiNameRegistry()));
    ASSERT_TRUE(api);
    auto* onvif = dynamic_cast<TestONVIFAPI*>(api.get());
    EXPECT_EQ(nullptr, onvif);  // the factory's own class
    EXPECT_NE(nullptr, dynamic_cast<ONVIFAPI*>(api.get()));
    EXPECT_EQ((Ops{"GetProfiles", "CreateProfile", "DeleteProfile"}), cam.Ops());
    EXPECT_EQ(2u, cam.Profiles().size());
}

// The fallback rule on the wire: which service answers, and the debug line of a fallback.
TEST(OnvifMediaFallback, Media2FirstThenMedia1)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        std::map<std::string, std::string> extra;
        bool blFailMedia2;
        int ret;
        std::vector<std::string> paths;  // of the answered GetProfiles calls
        const char* logLine;             // "" when no fallback line may be written
    };
    const Case cases[] = {
        {"media 1 only", OnvifMediaForms::Media1, {}, false, 0, {OnvifCameraModel::kMediaPath},
         "No Media2 service or fallback to media service. [5]"},
        {"media 2 answers", OnvifMediaForms::Both, {}, false, 0, {OnvifCameraModel::kMedia2Path}, ""},
        {"media 2 refuses the credentials", OnvifMediaForms::Both, {}, true, 0,
         {OnvifCameraModel::kMediaPath}, "No Media2 service or fallback to media service. [3]"},
        {"media 2 only, failing", OnvifMediaForms::Media2, {}, true, 2, {},
         "No Media2 service or fallback to media service. [3]"},
        {"no media path at all", OnvifMediaForms::Both, {{"media_entry", ""}, {"media2_entry", ""}}, false, 2, {},
         "No Media2 service or fallback to media service. [5]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms, Auth::Token, c.extra);
        if (c.blFailMedia2) {
            rig.cam.FailCall("GetProfiles", NotAuthorized());
        }
        owtest::LogCapture log;
        std::list<OVF_MED_PROFILE> profiles;
        const int ret = rig.api->MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
        EXPECT_EQ(c.ret == 0, ret == 0) << ret;
        std::vector<std::string> paths;
        for (const auto& call : rig.cam.Answered("GetProfiles")) {
            if (call.status == 200) {
                paths.push_back(call.path);
            }
        }
        EXPECT_EQ(c.paths, paths);
        if (*c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
        } else {
            EXPECT_FALSE(log.Contains("fallback to media service")) << log.Text();
        }
        if (c.ret == 0) {
            EXPECT_EQ(2u, profiles.size());
        }
    }
}

}  // namespace
