// Settings read-back of the image, streaming and fisheye resources, and the small conversions
// behind it.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvreadback.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "owncam/korvcamutils.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;
using Section = std::map<std::string, std::string>;
const auto Parse = owtest::JsonOfText;

std::string Flags(const std::list<std::string>& keys)
{
    std::string flags(62, '0');
    SetRetrieveSettingIdx(flags, keys);
    return flags;
}

// The settings as JSON text: the recorder reads integers of either sign type alike.
std::string Text(const Json::Value& v)
{
    return JsonWrite(v);
}

// Reads back the image, streaming and fisheye replies of a model camera with these flags.
Json::Value ReadBack(const Section& cap, const Json::Value& image, const Json::Value& streaming,
                     const Json::Value& fisheye, const std::string& flags)
{
    Rig rig(cap);
    owtest::KorvModel cam(rig.dev);
    for (const auto& r : {std::make_pair("image", image), std::make_pair("streaming", streaming),
                          std::make_pair("fisheye", fisheye)}) {
        if (!r.second.isNull()) {
            cam.SetState(r.first, r.second);
        }
    }
    Json::Value settings;
    EXPECT_EQ(0, rig.api.RetrieveSettings(settings, flags));
    return settings;
}

const char* const kImage = R"({
  "hdr": true, "denoise_level": 3, "defog": "Param not found.",
  "enhancement": {"brightness": 50, "contrast": 40, "saturation": "Param not found.", "sharpness": 7},
  "white_balance": {"mode": "manual", "red": 120, "blue": "x"},
  "exposure": {"mode": "outdoor", "shutter_min": 15360, "shutter_max": 30, "gain_min": 140, "gain_max": 30000,
               "shutter_fixed": 99, "gain_fixed": 400},
  "day_night": {"mode": "schedule", "day_to_night": 0.004, "night_to_day": 70000,
                "day_night_schedule": "*/18:00-06:30", "night_mode_type": "hybrid",
                "hybrid": {"event_type": "md,ai_pv,zz", "duration": 30},
                "white_led": {"intensity": "Param not found."}, "ir_led": {"intensity": 80}},
  "osd": {"text_enabled": true, "text_content": "Gate", "datetime_enabled": true, "date_format": "DD/MM/YY",
          "time_format": 24, "color": "black", "position": "center"},
  "orientation": {"mirror": true, "flip": false, "rotate": 45},
  "privacy_mask": {"enabled": true,
                   "0": {"enabled": true, "region": {"left": 10, "top": 20, "right": 300, "bottom": 400}},
                   "1": {"enabled": false, "region": {"left": 1, "top": 1, "right": 2, "bottom": 2}},
                   "2": {"enabled": true, "region": {"left": 0, "top": 0, "right": 9999, "bottom": 12000}},
                   "3": {"enabled": "yes", "region": {"left": 5, "top": 5, "right": 6, "bottom": 6}}}
})";

TEST(KorvantoReadImage, EveryImageKey)
{
    owtest::LogCapture log;
    const Json::Value settings = ReadBack({}, Parse(kImage), Json::Value(), Json::Value(), std::string(62, '1'));
    EXPECT_EQ(Text(Parse(R"({
        "hdr_enabled": true, "img_denoise_level": 3, "img_brightness": 50, "img_contrast": 40, "img_sharpness": 7,
        "img_white_balance_mode": 2, "img_white_balance_red": 120, "img_white_balance_blue": 0,
        "exposure_control": 4, "shutter_min": 16000, "shutter_max": 30, "exposure_gain_min": 3,
        "exposure_gain_max": 48, "day_night_mode": 3, "day_to_night_threshold": 0.01,
        "night_to_day_threshold": 65536.0, "day_mode_begin_hour": 6, "day_mode_begin_minute": 30,
        "day_mode_end_hour": 18, "day_mode_end_minute": 0, "osd_text_enabled": true, "osd_text": "Gate",
        "osd_date_enabled": true, "osd_time_enabled": true, "osd_date_format": 6, "osd_time_format": 2,
        "osd_color": 2, "osd_position": 6, "img_mirror": true, "img_flip": false, "img_rotate": 0,
        "privacy_mask_src": 1, "privacy_mask_enabled": true,
        "privacy_mask_region": "00100020030000200300040000100400;00000000999900009999999900009999",
        "ir_led_intensity": 80, "night_mode_type": 0, "night_mode_hybrid_event_type": 9,
        "night_mode_hybrid_event_duration": 30})")),
              Text(settings));
    for (const char* name : {"defog", "saturation", "intensity"}) {
        EXPECT_TRUE(log.Contains(std::string("Param not found [") + name + "].")) << name;
    }
    EXPECT_TRUE(settings["osd_date_format"].isUInt());
    EXPECT_TRUE(settings["night_to_day_threshold"].isDouble());
}

TEST(KorvantoReadImage, DefaultsAndVariants)
{
    struct Case {
        const char* name;
        const char* image;
        std::list<std::string> keys;
        const char* expected;
    };
    const Case cases[] = {
        {"no day/night object", R"({"exposure":{}})",
         {"day_night_mode", "day_to_night_threshold", "night_to_day_threshold", "exposure_control", "shutter_min",
          "exposure_gain_min", "ir_led_intensity"},
         R"({"exposure_control":6,"shutter_min":0,"exposure_gain_min":0,"day_night_mode":4,
             "day_to_night_threshold":0.5,"night_to_day_threshold":1.5,"night_mode_type":-1})"},
        {"manual exposure", R"({"exposure":{"mode":"manual","shutter_fixed":250,"gain_fixed":1600,"shutter_min":1}})",
         {"exposure_control", "shutter_fixed", "exposure_gain_fixed", "shutter_min", "shutter_max",
          "exposure_gain_min", "exposure_gain_max"},
         R"({"exposure_control":8,"shutter_fixed":250,"exposure_gain_fixed":24})"},
        {"auto exposure keeps 15360", R"({"exposure":{"mode":"auto","shutter_min":15360}})",
         {"exposure_control", "shutter_min"}, R"({"exposure_control":6,"shutter_min":15360})"},
        {"thresholds rounded", R"({"day_night":{"day_to_night":1.234,"night_to_day":"x"}})",
         {"day_to_night_threshold", "night_to_day_threshold"},
         R"({"day_to_night_threshold":1.23,"night_to_day_threshold":1.5})"},
        {"privacy off", R"({"privacy_mask":{"enabled":false,"0":{"enabled":true,"region":{}}}})",
         {"privacy_mask_src", "privacy_mask_enabled", "privacy_mask_region"},
         R"({"privacy_mask_src":0,"privacy_mask_enabled":false})"},
        {"no orientation", R"({"osd":{"time_format":13}})", {"img_mirror", "img_rotate", "osd_time_format"},
         R"({"osd_time_format":0})"},
        {"rotation 270", R"({"orientation":{"rotate":270}})", {"img_rotate"}, R"({"img_rotate":3})"},
        {"night modes need day_night_mode",
         R"({"day_night":{"night_mode_type":"mono","white_led":{"intensity":40},"hybrid":{"event_type":"td"}}})",
         {"ir_led_intensity"}, "null"},
        {"night mode outside the table",
         R"({"day_night":{"mode":"odd","night_mode_type":"odd","white_led":{"intensity":40}}})", {"day_night_mode"},
         R"({"day_night_mode":4,"night_mode_type":-1,"white_led_intensity":40})"},
    };
    for (const Case& c : cases) {
        const Json::Value settings = ReadBack({}, Parse(c.image), Json::Value(), Json::Value(), Flags(c.keys));
        EXPECT_EQ(Text(Parse(c.expected)), Text(settings)) << c.name;
    }
}

TEST(KorvantoReadImage, DayModeScheduleIsTheNightPeriod)
{
    struct Case {
        const char* schedule;
        const char* expected;  // begin hour, begin minute, end hour, end minute; "" when none
    };
    const Case cases[] = {
        {"*/18:00-06:30", "6:30-18:0"}, {"*/:30-6:", "6:0-0:30"}, {"18:00-06:30", ""}, {"*/18:00", ""},
        {"*/24:00-06:00", ""},          {"*/18:00-06:60", ""},    {"*/1a:00-06:00", ""}, {"*/", ""},
    };
    const std::list<std::string> keys{"day_mode_begin_hour", "day_mode_begin_minute", "day_mode_end_hour",
                                      "day_mode_end_minute"};
    for (const Case& c : cases) {
        Json::Value image;
        image["day_night"]["day_night_schedule"] = c.schedule;
        const Json::Value s = ReadBack({}, image, Json::Value(), Json::Value(), Flags(keys));
        const std::string got =
            s.isNull() ? ""
                       : std::to_string(s["day_mode_begin_hour"].asInt()) + ":" +
                             std::to_string(s["day_mode_begin_minute"].asInt()) + "-" +
                             std::to_string(s["day_mode_end_hour"].asInt()) + ":" +
                             std::to_string(s["day_mode_end_minute"].asInt());
        EXPECT_EQ(c.expected, got) << c.schedule;
        EXPECT_EQ(*c.expected ? 4u : 0u, s.size()) << c.schedule;
    }
}

TEST(KorvantoReadImage, Conversions)
{
    const std::pair<int, int> gains[] = {{50, 0},       {139, 0},     {140, 3},     {399, 9},     {400, 12},
                                         {1600, 24},    {6399, 33},   {17920, 45},  {25599, 45},  {25600, 48},
                                         {30000, 48},   {-5, 0}};
    for (const auto& g : gains) {
        EXPECT_EQ(g.second, korv::GainValueToStep(g.first)) << g.first;
    }
    // The setter's gain values fall inside the ranges of their own steps, but the two are not
    // inverses: a value between two steps' values reads back as the lower step.
    for (int step = 0; step <= 48; step += 3) {
        EXPECT_EQ(step, korv::GainValueToStep(KorvantoAPI::GainStepToValue(step))) << step;
    }
    EXPECT_EQ(21, korv::GainValueToStep(1500));

    EXPECT_EQ("0007", korv::PadZeroLeft("7", 4));
    EXPECT_EQ("20481", korv::PadZeroLeft("20481", 4));
    EXPECT_EQ("05", korv::PadZeroLeft("5", 2));
    EXPECT_EQ("00123400", korv::FormatMaskPoint(12, 3400));

    int hour = -1, minute = -1;
    EXPECT_FALSE(korv::ParseHourMinute("24:10", hour, minute));
    EXPECT_EQ(24, hour);  // stored even when out of range
    EXPECT_EQ(10, minute);
    EXPECT_FALSE(korv::ParseHourMinute("7:x", hour, minute));
    EXPECT_EQ(24, hour);  // left alone when not of the form
    EXPECT_TRUE(korv::ParseHourMinute(":", hour, minute));
    EXPECT_EQ(0, hour + minute);
}

TEST(KorvantoReadStreaming, AudioStreamsAndSmartCodec)
{
    const Json::Value streaming = Parse(R"({
        "audio": {"mute": false, "codec": "G711U", "denoise_enabled": true, "denoise_level": "Param not found.",
                  "volume": 70},
        "video": {"0": {"codec": "H264", "resolution": "1920x1080", "fps": 30, "bitrate_mode": "vbr",
                        "bitrate": 4096, "quality": 5},
                  "1": {"codec": "H265", "resolution": "640x360", "fps": 15, "bitrate_mode": "mbr", "quality": 6},
                  "3": {"codec": "H264", "quality": 12}},
        "smart_codec": {"level": "high"}})");
    const Section three{{"multi_streams", "3"}};
    owtest::LogCapture log;
    EXPECT_EQ(Text(Parse(R"({"ado_type":2,"ado_denoise_enabled":true,"ado_volume":70,
        "video_stream_settings":{
          "1":{"video_stream_video_type":3,"video_stream_resolution":"1920x1080","video_stream_fps":30,
               "video_stream_bitrate_control":1,"video_stream_bitrate":4096,"video_stream_quality":"3"},
          "2":{"video_stream_video_type":6,"video_stream_resolution":"640x360","video_stream_fps":15,
               "video_stream_bitrate_control":2,"video_stream_bitrate":0,"video_stream_quality":"4"},
          "3":{}},
        "smart_codec_level":"high"})")),
              Text(ReadBack(three, Json::Value(), streaming, Json::Value(), std::string(62, '1'))));
    EXPECT_TRUE(log.Contains("Param not found [denoise_level]."));

    struct Case {
        const char* video;
        const char* type;
        const char* quality;
    };
    const Case qualities[] = {
        {R"({"codec":"H264","quality":5})", "3", "3"},  {R"({"codec":"H265","quality":5})", "6", "3"},
        {R"({"codec":"H264","quality":6})", "3", "3"},  {R"({"codec":"H265","quality":6})", "6", "4"},
        {R"({"codec":"H265","quality":8})", "6", "5"},  {R"({"codec":"H264","quality":12})", "3", "5"},
        {R"({"codec":"H264","quality":-3})", "3", "1"}, {R"({"codec":"MJPEG","quality":10})", "0", "4"},
    };
    for (const Case& c : qualities) {
        Json::Value s = Parse(R"({"audio":{"mute":true,"codec":"G711U"}})");
        s["video"]["0"] = Parse(c.video);
        const Json::Value out =
            ReadBack({{"multi_streams", "1"}}, Json::Value(), s, Json::Value(), Flags({"video_stream_settings", "ado_type"}));
        EXPECT_EQ(0, out["ado_type"].asInt()) << c.video;  // muted
        EXPECT_EQ(c.type, out["video_stream_settings"]["1"]["video_stream_video_type"].asString()) << c.video;
        EXPECT_EQ(c.quality, out["video_stream_settings"]["1"]["video_stream_quality"].asString()) << c.video;
    }
    // Unmuted audio of another codec; no stream keys unless asked.
    EXPECT_EQ(Text(Parse(R"({"ado_type":0})")),
              Text(ReadBack(three, Json::Value(), Parse(R"({"audio":{"codec":"AAC"},"smart_codec":{"level":"x"}})"),
                            Json::Value(), Flags({"ado_type"}))));
}

TEST(KorvantoReadFisheye, MountAndViews)
{
    struct Case {
        const char* fisheye;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"mount":"wall","0":{"ViewMode":"1P180"},"1":{"ViewMode":"2P"}})",
         R"({"video_mount_type":1,"video_fov":"1P180Wall+2P"})"},
        {R"({"mount":"ceiling","0":{"ViewMode":"1P180"},"1":{"ViewMode":"1O"}})",
         R"({"video_mount_type":0,"video_fov":"1P180+1O"})"},
        {R"({"mount":"floor","0":{"ViewMode":"1P180"}})", R"({"video_mount_type":2})"},
        {R"({"mount":"odd","0":{},"1":{"ViewMode":"2P"}})", R"({"video_mount_type":0,"video_fov":"+2P"})"},
        {R"({"0":{"ViewMode":"1P180"},"1":{"ViewMode":"2P"}})", "null"},
    };
    const Section fisheye{{"fisheye", "korvanto-kx500"}, {"multi_streams", "2"}};
    for (const Case& c : cases) {
        const Json::Value out = ReadBack(fisheye, Json::Value(), Json::Value(), Parse(c.fisheye),
                                         Flags({"video_stream_settings"}));
        Json::Value fov = out;
        fov.removeMember("video_stream_settings");  // no streaming reply: every stream empty
        EXPECT_EQ(Text(Parse(c.expected)), Text(fov)) << c.fisheye;
    }
    // Not asked: nothing; a capability without fisheye never reads the resource.
    EXPECT_TRUE(ReadBack(fisheye, Json::Value(), Json::Value(), Parse(cases[0].fisheye), Flags({"ado_volume"})).isNull());
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetState("fisheye", Parse(cases[0].fisheye));
    Json::Value settings;
    rig.api.RetrieveSettings(settings, Flags({"video_stream_settings"}));
    EXPECT_FALSE(settings.isMember("video_mount_type"));
    for (const std::string& t : rig.Targets()) {
        EXPECT_EQ(std::string::npos, t.find("fisheye")) << t;
    }
}

}  // namespace
