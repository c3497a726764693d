// The connection test and the device information on the wire: three media forms, both
// authentication forms, faults; the camera never keeps a test profile of a run that created it.
#include <gtest/gtest.h>

#include "onvifrig.h"

namespace {

struct Form {
    OnvifMediaForms forms;
    Auth auth;
};
const Form kForms[] = {{OnvifMediaForms::Media1, Auth::Token},  {OnvifMediaForms::Media1, Auth::Digest},
                       {OnvifMediaForms::Media2, Auth::Token},  {OnvifMediaForms::Media2, Auth::Digest},
                       {OnvifMediaForms::Both, Auth::Token},    {OnvifMediaForms::Both, Auth::Digest}};

TEST(OnvifTestConn, CreatesWaitsAndDeletesItsTestProfile)
{
    for (const Form& f : kForms) {
        SCOPED_TRACE(std::string(FormsName(f.forms)) + "/" + AuthName(f.auth));
        OnvifRig rig(f.forms, f.auth);
        const auto before = rig.ProfileTokens();
        EXPECT_EQ(0, rig.api->TestConn());
        EXPECT_EQ((Ops{"GetProfiles", "CreateProfile", "DeleteProfile"}), rig.cam.Ops());
        const std::string path = f.forms == OnvifMediaForms::Media1 ? OnvifCameraModel::kMediaPath
                                                                    : OnvifCameraModel::kMedia2Path;
        for (const auto& call : rig.cam.Calls()) {
            if (call.answered) {
                EXPECT_EQ(path, call.path) << call.op;
                EXPECT_EQ(f.auth == Auth::Token ? owtest::SoapAuth::Token : owtest::SoapAuth::Digest, call.auth);
            }
        }
        // The profile created is the one deleted, after one second.
        const auto deleted = rig.cam.Answered("DeleteProfile");
        ASSERT_EQ(1u, deleted.size());
        EXPECT_NE(std::string::npos, deleted[0].body.find("Profile_3")) << deleted[0].body;
        EXPECT_EQ(std::vector<int64_t>{1}, rig.SleepSecs());
        EXPECT_EQ(before, rig.ProfileTokens());
    }
}

TEST(OnvifTestConn, FaultsAndLeftOverTestProfiles)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> extra;
        std::string failOp;
        owtest::FakeReply fault;
        int times;
        bool blLeftOver;  // a test profile of an earlier run is on the camera
        int ret;
        Ops ops;
        size_t testProfilesAfter;
    };
    const Case cases[] = {
        {"profile list refused", {}, "GetProfiles", NotAuthorized(), 0, false, 5, {"GetProfiles"}, 0},
        {"profile list fault", {}, "GetProfiles", ReceiverFault(), 0, false, 6, {"GetProfiles"}, 0},
        {"creation refused: other fault", {}, "CreateProfile", ReceiverFault("ter:MaxNVTProfiles"), 0, false, 0,
         {"GetProfiles", "CreateProfile"}, 0},
        {"creation refused: credentials", {}, "CreateProfile", NotAuthorized(), 0, false, 5,
         {"GetProfiles", "CreateProfile"}, 0},
        {"deletion fails", {}, "DeleteProfile", ReceiverFault(), 0, false, 6,
         {"GetProfiles", "CreateProfile", "DeleteProfile"}, 1},
        {"left over, reused and deleted", {}, "", {}, 0, true, 0, {"GetProfiles", "DeleteProfile"}, 0},
        {"exempt maker", {{"vendor", "ZSKJ"}}, "", {}, 0, false, 0, {"GetProfiles"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Token, c.extra);
        if (c.blLeftOver) {
            rig.AddProfile("Profile_T", "KorvTestProfile");
        }
        if (!c.failOp.empty()) {
            rig.cam.FailCall(c.failOp, c.fault, 1, c.times);
        }
        EXPECT_EQ(c.ret, rig.api->TestConn());
        EXPECT_EQ(c.ops, rig.cam.Ops());
        EXPECT_EQ(c.testProfilesAfter, rig.ProfilesNamed("KorvTestProfile"));
    }
}

// A deletion that failed leaves the profile; the next test takes it and deletes it.
TEST(OnvifTestConn, TheNextTestDeletesWhatAFailedDeletionLeft)
{
    OnvifRig rig(OnvifMediaForms::Both, Auth::Digest);
    rig.cam.FailCall("DeleteProfile", ReceiverFault(), 1, 2);  // Media 2, then Media 1
    EXPECT_EQ(6, rig.api->TestConn());
    EXPECT_EQ(1u, rig.ProfilesNamed("KorvTestProfile"));
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.api->TestConn());
    EXPECT_EQ((Ops{"GetProfiles", "DeleteProfile"}), rig.cam.Ops());
    EXPECT_EQ(0u, rig.ProfilesNamed("KorvTestProfile"));
}

// A capability that names no service (a camera no catalog entry describes): the test asks the
// device service for the addresses first, then runs on the services the camera named. Before,
// the profile list went to no service path at all and the camera failed the test (6).
TEST(OnvifTestConn, CapabilityWithoutServiceAddressesAsksTheDeviceServiceFirst)
{
    const std::map<std::string, std::string> bare = {
        {"device_entry", ""}, {"media_entry", ""}, {"media2_entry", ""}, {"version_major", ""}, {"version_minor", ""}};
    for (const Form& f : kForms) {
        SCOPED_TRACE(std::string(FormsName(f.forms)) + "/" + AuthName(f.auth));
        OnvifRig rig(f.forms, f.auth, bare);
        EXPECT_EQ(0, rig.api->TestConn());
        EXPECT_EQ((Ops{"GetCapabilities", "GetServices", "GetProfiles", "CreateProfile", "DeleteProfile"}),
                  rig.cam.Ops());
        const std::string media = f.forms == OnvifMediaForms::Media1 ? OnvifCameraModel::kMediaPath
                                                                     : OnvifCameraModel::kMedia2Path;
        const std::vector<std::string> paths = {OnvifCameraModel::kDevicePath, OnvifCameraModel::kDevicePath, media,
                                                media, media};
        std::vector<std::string> got;
        for (const auto& call : rig.cam.Calls()) {
            if (call.answered) {
                got.push_back(call.path);
            }
        }
        EXPECT_EQ(paths, got);
        EXPECT_EQ(0u, rig.ProfilesNamed("KorvTestProfile"));
    }

    // The device service refuses or fails: its result, and no profile request.
    struct Case {
        const char* name;
        owtest::FakeReply reply;
        int ret;
    };
    const Case cases[] = {{"refused", NotAuthorized(), 5}, {"fault", ReceiverFault(), 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Token, bare);
        rig.cam.FailCall("GetCapabilities", c.reply, 1, 0);
        EXPECT_EQ(c.ret, rig.api->TestConn());
        EXPECT_EQ(Ops{"GetCapabilities"}, rig.cam.Ops());
    }

    // A capability that names its media service is tested on it at once, as before.
    OnvifRig named(OnvifMediaForms::Media1, Auth::Token, {{"device_entry", ""}, {"media2_entry", ""}});
    EXPECT_EQ(0, named.api->TestConn());
    EXPECT_EQ((Ops{"GetProfiles", "CreateProfile", "DeleteProfile"}), named.cam.Ops());
}

TEST(OnvifDeviceInfo, InformationMapAndModel)
{
    struct Case {
        const char* name;
        std::string manufacturer;
        std::string model;
        std::map<std::string, std::string> given;
        std::map<std::string, std::string> info;
    };
    const Case cases[] = {
        {"plain", "Example Optics", "EX-2140", {},
         {{"vendor", "Example Optics"}, {"model", "EX-2140"}, {"firmware_version", "V5.7.3 build 240131"},
          {"mac_address", "00:11:22:aa:bb:cc"}}},
        {"canon in any case", "CaNoN", "VB-H45", {},
         {{"vendor", "CaNoN"}, {"model", "VB-H45"}, {"firmware_version", "V5.7.3 build 240131"},
          {"mac_address", "00:11:22:aa:bb:cc"}, {"rtsp_keepalive", "get_param"}}},
        {"given keys stay", "Example Optics", "EX-2140", {{"model", "mine"}},
         {{"vendor", "Example Optics"}, {"model", "mine"}, {"firmware_version", "V5.7.3 build 240131"},
          {"mac_address", "00:11:22:aa:bb:cc"}}},
        {"empty model not written", "Example Optics", "", {},
         {{"vendor", "Example Optics"}, {"firmware_version", "V5.7.3 build 240131"},
          {"mac_address", "00:11:22:aa:bb:cc"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Digest);
        owtest::OnvifModelDeviceInfo info;
        info.manufacturer = c.manufacturer;
        info.model = c.model;
        rig.cam.SetDeviceInfo(info);
        std::map<std::string, std::string> got = c.given;
        EXPECT_EQ(0, rig.api->GetDeviceInfo(got));
        EXPECT_EQ(c.info, got);
        EXPECT_EQ(c.manufacturer, rig.api->DevInfo().strManufacturer);
        std::string model = "?";
        EXPECT_EQ(c.model.empty() ? 6 : 0, rig.api->GetModel(model));
        EXPECT_EQ(c.model.empty() ? "?" : c.model, model);
    }
    // Failures: the mapped result; what was read before stays in the map; a failed read keeps
    // the last device information.
    OnvifRig rig(OnvifMediaForms::Media1);
    rig.cam.Soap().AnswerRaw("GetNetworkInterfaces", ReceiverFault());
    std::map<std::string, std::string> got;
    EXPECT_EQ(6, rig.api->GetDeviceInfo(got));
    EXPECT_EQ(3u, got.size());
    rig.cam.FailCall("GetDeviceInformation", NotAuthorized(), 1, 0);
    std::string model;
    EXPECT_EQ(5, rig.api->GetModel(model));
    EXPECT_EQ(5, rig.api->GetDeviceInfo(got));
    EXPECT_EQ("EX-2140", rig.api->DevInfo().strModel);
}

}  // namespace
