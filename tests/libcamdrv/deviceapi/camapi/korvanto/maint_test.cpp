// Maintenance: restart and reset over the raw socket behind Digest, firmware and certificate
// files, and the SD card by its states.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <fstream>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "tempdir.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;
const auto Parse = owtest::JsonOfText;

TEST(KorvantoMaint, RestartAndResetBehindDigest)
{
    struct Case {
        const char* reply;
        int expected;
    };
    const Case cases[] = {{"OK", 0}, {"OK\r\n", 3}, {"Busy", 3}};
    for (const Case& c : cases) {
        Rig rig(std::map<std::string, std::string>{{"api_specific", "RESET_WAIT_SECONDS:90"}});
        owtest::KorvModel cam(rig.dev);
        rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
        cam.SetPutReply("maintenance/reboot", c.reply);
        cam.SetPutReply("maintenance/reset", c.reply);
        EXPECT_EQ(c.expected, rig.api.RestartCam()) << c.reply;
        EXPECT_EQ(c.expected, rig.api.ResetCam("soft")) << c.reply;
        const auto puts = cam.Puts();
        ASSERT_EQ(2u, puts.size());
        EXPECT_EQ("", puts[0].second);
        EXPECT_EQ("\"soft\"\n", puts[1].second);
        const std::vector<int64_t> sleeps = rig.clock.Sleeps();
        // The client's own short pauses aside, the reset wait of the capability once.
        EXPECT_EQ(c.expected == 0 ? 1 : 0, std::count(sleeps.begin(), sleeps.end(), 90000000)) << c.reply;
        EXPECT_EQ("Digest ", rig.dev.LastRequest().Header("authorization").substr(0, 7));
    }
}

TEST(KorvantoMaint, FilesGoAsFormDataAndOnlyOkCounts)
{
    owtest::TempDir dir;
    const std::string file = dir.Path() + "/fw.bin";
    std::ofstream(file) << "FIRMWARE-BYTES";
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetPutReply("maintenance/firmware/upgrade", "OK");
    EXPECT_EQ(0, rig.api.UpgradeByFile(file, true));
    EXPECT_EQ("PUT /korv-api/maintenance/firmware/upgrade?useDevKey=true", rig.Targets().back());
    const std::string body = rig.dev.LastRequest().body;
    EXPECT_NE(std::string::npos, body.find("name=\"sendfile\""));
    EXPECT_NE(std::string::npos, body.find("FIRMWARE-BYTES"));

    cam.SetPutReply("security/ca/upload_cert", "Invalid");
    EXPECT_EQ(3, rig.api.UploadCertFile("upload_cert", file));
    EXPECT_NE(std::string::npos, rig.dev.LastRequest().body.find("ca.pem"));
    rig.dev.ClearRequests();
    EXPECT_EQ(3, rig.api.UploadCertFile("other", file));
    EXPECT_EQ(0u, rig.dev.RequestCount());

    rig.dev.On("DELETE", "/korv-api/security/ca/upload_key").Reply(owtest::FakeReply::Ok("OK"));
    EXPECT_EQ(0, rig.api.DeleteCertFile("upload_key"));
    EXPECT_EQ("\"\"", rig.dev.LastRequest().body);
}

TEST(KorvantoMaint, SdCardByState)
{
    struct Case {
        const char* status;
        int format;         // outcome
        int mount;          // outcome of mounting
        int unmount;        // outcome of unmounting
        const char* check;  // the status object
    };
    const Case cases[] = {
        {"", 1, 1, 1, "null"},
        {"DEACTIVE", 1, 3, 3, "null"},
        {"FORMATING", 2, 1, 1, "null"},
        {"UNMOUNTED", 1, 0, 2, "null"},
        {"READY", 0, 2, 1, R"({"health":"good","storageSize":1000,"usedSize":10,"isNormal":true})"},
        {"WRITE_ERROR", 0, 2, 1, R"({"health":"good","blReadOnly":true,"storageSize":1000,"usedSize":10,"isNormal":true})"},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        Json::Value card = Parse(R"({"health":"good","capacity":{"total_size":1000,"used_size":10}})");
        if (*c.status) {
            card["status"] = c.status;
        }
        cam.SetState("recording/sd_card", card);
        cam.SetPutReply("recording/sd_card/mount", "0\r\n");
        cam.SetPutReply("recording/sd_card/unmount", "1\r\n");
        Json::Value status;
        EXPECT_EQ(0, rig.api.CheckSDCardStatus(status));
        EXPECT_EQ(Parse(c.check), status) << c.status;
        int outcome = -1;
        EXPECT_EQ(0, rig.api.FormatSdCard(outcome));
        EXPECT_EQ(c.format, outcome) << c.status;
        EXPECT_EQ(0, rig.api.MountSDCard(true, outcome));
        EXPECT_EQ(c.mount, outcome) << c.status;
        EXPECT_EQ(0, rig.api.MountSDCard(false, outcome));
        EXPECT_EQ(c.unmount, outcome) << c.status;
    }
}

}  // namespace
