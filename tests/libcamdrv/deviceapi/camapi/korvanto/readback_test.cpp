// Settings read-back: the camera's resources in the recorder's keys.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "owncam/korvcamutils.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

const auto Parse = owtest::JsonOfText;

std::string Flags(const std::list<std::string>& keys)
{
    std::string flags(62, '0');
    SetRetrieveSettingIdx(flags, keys);
    return flags;
}

void Load(owtest::KorvModel& cam)
{
    cam.SetState("security", Parse(R"({"srtp":true,"info":{"serial_number":"KV1","mac":"Param not found."}})"));
    cam.SetState("event", Parse(R"({"motion_detection":{"sensitivity":6},"tampering_detection":{"threshold":30},
                                   "audio_detection":{}})"));
    cam.SetState("led_indicator", Parse(R"({"enabled":true})"));
    cam.SetState("recording/setting", Parse(R"({"mode":"continuous","event_type":"md,di,zz","profile":2})"));
    cam.SetState("date_time", Parse(R"({"dst":true,"time_zone":"Param not found."})"));
    cam.SetState("audio_output", Parse(R"({"gain":0.456})"));
    cam.SetText("maintenance/system/report?ReportItem=systemInfo,usageInfo",
                "systemInfo: x\nFirmware version: 1.1.0-0305\nCPU usage: Failed to read\nTotal memory: 512M\n"
                "SD Card total size: 0 (The SD card has not been inserted)\nConnected stream count: 2\nbad: a: b\n");
}

TEST(KorvantoReadBack, RequestedKeysFromEveryGroup)
{
    Rig rig(std::map<std::string, std::string>{{"audio_output_format", "G711"}});
    owtest::KorvModel cam(rig.dev);
    Load(cam);
    owtest::LogCapture log;
    Json::Value settings = Parse(R"({"kept":1})");
    EXPECT_EQ(0, rig.api.RetrieveSettings(settings, std::string(62, '1')));
    EXPECT_EQ(Parse(R"({"kept":1,"srtp_enabled":true,"serial_number":"KV1",
        "md_enabled":false,"md_sensitivity":6,"td_enabled":true,"td_sensitivity":70,"ad_enabled":true,"ad_threshold":0,
        "led_indicator_enabled":true,"edge_recording_mode":7,"edge_recording_stream_no":3,"daylight_saving":true,
        "audio_out_gain":"45","firmware_version":"1.1.0-0305","cpu_usage":"unknown","total_memory":"512M",
        "available_memory":"unknown","sd_card_total_size":"0G","connected_stream_count":"2"})"),
              settings);
    EXPECT_TRUE(log.Contains("Param not found [mac]."));
    EXPECT_TRUE(log.Contains("Param not found [time_zone]."));
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/security", "GET /korv-api/image", "GET /korv-api/streaming",
                                        "GET /korv-api/event", "GET /korv-api/led_indicator",
                                        "GET /korv-api/recording/setting", "GET /korv-api/date_time",
                                        "GET /korv-api/audio_output",
                                        "GET /korv-api/maintenance/system/report?ReportItem=systemInfo,usageInfo"}),
              rig.Targets());
}

TEST(KorvantoReadBack, OnlyWhatTheFlagsAsk)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    Load(cam);
    Json::Value settings;
    EXPECT_EQ(0, rig.api.RetrieveSettings(settings, ""));
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(8u, rig.dev.RequestCount());  // no audio output on this capability

    EXPECT_EQ(0, rig.api.RetrieveSettings(settings, Flags({"md_enabled", "td_enabled", "ad_enabled", "usage_info"})));
    EXPECT_EQ(Parse(R"({"md_enabled":false,"td_enabled":true,"ad_enabled":true,"connected_stream_count":"2"})"),
              settings);

    // Groups that cannot be read are skipped; the others still count.
    rig.dev.Stop();
    Json::Value none;
    EXPECT_EQ(0, rig.api.RetrieveSettings(none, std::string(62, '1')));
    EXPECT_TRUE(none.isNull());
}

}  // namespace
