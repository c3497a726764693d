// The generation-8 driver's SD card, edge-recording path and recording-rule removal.
#include <gtest/gtest.h>
#include <json/json.h>

#include "vivotek8rig.h"

namespace {

using owtest::Vivo8Cam;
using owtest::Vivo8Options;

const char kVivo8Lsctrl[] = "/cgi-bin/admin/lsctrl.cgi";

TEST(Vivotek8SdCard, VersionsComparePartByPart)
{
    EXPECT_TRUE(Vivotek8API::IsVersionLessOrEqual("1.0.10.12", "1.0.10.12"));
    EXPECT_TRUE(Vivotek8API::IsVersionLessOrEqual("1.0.10.12", "1.0.11"));
    EXPECT_TRUE(Vivotek8API::IsVersionLessOrEqual("1.0.10", "1.0.10.0"));
    EXPECT_FALSE(Vivotek8API::IsVersionLessOrEqual("1.0.10.12", "1.0.9.99"));
    EXPECT_FALSE(Vivotek8API::IsVersionLessOrEqual("1.0.10.12", ""));
}

TEST(Vivotek8SdCard, StatusScaledByTheStorageVersion)
{
    struct Case {
        std::string reply;
        int ret;
        bool normal;
        int64_t total;
        int64_t used;
    };
    const Case cases[] = {
        {owtest::DriverRig<DeviceAPI>::Fixture("vivotek/vivotek8-lsctrl-v2.xml"), 0, true, 30720000, 102400},
        {owtest::DriverRig<DeviceAPI>::Fixture("vivotek/vivotek8-lsctrl-v1.xml"), 0, false, 500, 7},
        {"not xml", 6, false, -1, -1},
    };
    for (const Case& c : cases) {
        Vivo8Cam v;
        v.dev.On("GET", kVivo8Lsctrl).Reply(owtest::FakeReply::Ok(c.reply, "text/xml"));
        Json::Value status = "untouched";
        EXPECT_EQ(c.ret, v.api->CheckSDCardStatus(status));
        if (c.ret == 0) {
            EXPECT_EQ(c.normal, status["isNormal"].asBool());
            EXPECT_EQ(c.total, status["storageSize"].asInt64());
            EXPECT_EQ(c.used, status["usedSize"].asInt64());
        } else {
            EXPECT_EQ("untouched", status.asString());
        }
        EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/admin/lsctrl.cgi?cmd=queryStatus"}, v.Targets());
    }
}

TEST(Vivotek8SdCard, FormatByTheStorageVersionsCgi)
{
    struct Case {
        std::string fixture;
        std::string quirks;
        std::vector<owtest::FakeReply> replies;
        int status;
        size_t formats;
        std::string target;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"vivotek/vivotek8-lsctrl-v2.xml", "", {owtest::FakeReply::Ok("ok\n")}, 0, 1,
         "GET /cgi-bin/admin/format_sdcard.cgi?operation=set", {5000000}},
        {"vivotek/vivotek8-lsctrl-v1.xml", "FORMAT_SD_EXT4", {owtest::FakeReply::Ok("format_sd_successfully\n")}, 0, 1,
         "GET /cgi-bin/admin/formatSD.cgi?fstype=ext4", {5000000}},
        {"vivotek/vivotek8-lsctrl-v2.xml", "", {owtest::FakeReply::Ok("You cannot format an SD card repeatedly")}, 2,
         5, "GET /cgi-bin/admin/format_sdcard.cgi?operation=set", {}},
        {"vivotek/vivotek8-lsctrl-v1.xml", "",
         {owtest::FakeReply::Ok("format_sd_failed the_device_is_not_existed_or_busy"),
          owtest::FakeReply::Ok("format_sd_failed")},
         1, 5, "GET /cgi-bin/admin/formatSD.cgi", {}},
    };
    for (const Case& c : cases) {
        Vivo8Options o;
        o.cap = {{"api_specific", c.quirks}};
        Vivo8Cam v(o);
        v.dev.On("GET", kVivo8Lsctrl).Reply(owtest::FakeReply::Ok(owtest::DriverRig<DeviceAPI>::Fixture(c.fixture)));
        v.dev.On("GET", "/cgi-bin/admin/format_sdcard.cgi").Replies(c.replies);
        v.dev.On("GET", "/cgi-bin/admin/formatSD.cgi").Replies(c.replies);
        int status = -1;
        EXPECT_EQ(0, v.api->FormatSdCard(status)) << c.target;
        EXPECT_EQ(c.status, status) << c.target;
        const std::vector<std::string> targets = v.Targets();
        ASSERT_EQ(1 + c.formats, targets.size()) << c.target;
        EXPECT_EQ(c.target, targets.back());
        EXPECT_EQ(c.sleeps, v.clock.Sleeps());
        // The version is kept: the next format asks the card no more.
        v.dev.ClearRequests();
        v.api->FormatSdCard(status);
        EXPECT_NE("GET /cgi-bin/admin/lsctrl.cgi?cmd=queryStatus", v.Targets().front());
    }
    Vivo8Cam failing;
    int status = -1;
    EXPECT_EQ(6, failing.api->FormatSdCard(status));
    EXPECT_EQ(1, status);
    EXPECT_EQ(1u, failing.Targets().size());
}

TEST(Vivotek8SdCard, EdgePathTimesAndRecordingRules)
{
    const char* oldTz = getenv("TZ");
    const std::string keptTz = oldTz != nullptr ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    Vivo8Cam v0;
    EXPECT_EQ("/mod.sdp?stime=20231114_221320.000&etime=20231114_221330.000&loctime=1",
              v0.api->GetEdgeRecPath("ignored", 1700000000000000LL, 1700000010999999LL));
    // Beyond 2038 on every target.
    EXPECT_EQ("20400501_100000.000", Vivotek8API::UsecToRecTimeText(2219479200LL * 1000000));
    EXPECT_EQ("2040-05-01 10:00:00", Vivotek8API::Time2LocalText(2219479200LL));
    EXPECT_EQ(2219479200LL, Vivotek8API::LocalText2Time("2040-05-01 10:00:00"));
    if (oldTz != nullptr) {
        setenv("TZ", keptTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    Vivo8Cam v;
    v.cam.Set("event_i0_enable", "0");
    EXPECT_EQ(0, v.api->DelEdgeStorage());
    EXPECT_TRUE(v.cam.Writes().empty());
    v.cam.Set("event_i1_name", "rec & more");
    v.cam.Set("recording_i0_enable", "1");
    EXPECT_EQ(0, v.api->DelEdgeStorage());
    ASSERT_EQ(1u, v.cam.Writes().size());
    EXPECT_EQ("", v.cam.Param("event_i1_name"));
    EXPECT_EQ("0", v.cam.Param("recording_i0_enable"));
    EXPECT_EQ("0", v.cam.Param("event_i0_enable"));

    EXPECT_EQ(0, v.api->EnableCyclicRecording());
    EXPECT_EQ(0, v.api->EnableCyclicRecording());
    EXPECT_EQ("disk_i0_cyclic_enabled=1", v.cam.Writes().back());
    EXPECT_EQ(2u, v.cam.Writes().size());
}

}  // namespace
