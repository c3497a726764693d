#include "owncam/korvcamutils.h"

#include <cmath>
#include <cstdint>

#include "owdebuglog.h"

namespace {

const int kHeaderSize = 8;
const int kMaskOffset = 2;
const int kLengthOffset = 6;
const int kGridDimsOffset = 14;  // plus 2 bytes per event bit set
const int kMotionBit = 0;

const char* const kRetrieveSettingKeys[] = {
    "srtp_enabled", "serial_number", "mac_address", "hdr_enabled", "img_denoise_level",
    "img_brightness", "img_contrast", "img_saturation", "img_sharpness", "img_white_balance_mode",
    "img_white_balance_red", "img_white_balance_blue", "exposure_control", "shutter_fixed",
    "exposure_gain_fixed", "shutter_min", "shutter_max", "exposure_gain_min", "exposure_gain_max",
    "day_night_mode", "day_to_night_threshold", "night_to_day_threshold", "day_mode_begin_hour",
    "day_mode_begin_minute", "day_mode_end_hour", "day_mode_end_minute", "osd_text_enabled",
    "osd_text", "osd_date_enabled", "osd_time_enabled", "osd_date_format", "osd_time_format",
    "osd_color", "osd_position", "img_mirror", "img_flip", "img_rotate", "privacy_mask_src",
    "privacy_mask_enabled", "privacy_mask_region", "ado_denoise_enabled", "ado_denoise_level",
    "ado_volume", "md_enabled", "md_sensitivity", "td_enabled", "td_sensitivity", "ad_enabled",
    "ad_threshold", "led_indicator_enabled", "edge_recording_mode", "edge_recording_stream_no",
    "daylight_saving", "time_zone", "time_server", "ado_type", "video_stream_settings",
    "system_info", "usage_info", "ir_led_intensity", "audio_out_gain", "img_defog",
};

uint32_t ReadU32(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

uint16_t ReadU16(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

// Mask bit of a detection type; -1 for a type the cameras do not report.
int MaskBitOfDetType(int detType)
{
    switch (detType) {
    case 1:  // motion
        return kMotionBit;
    case 4:  // audio
        return 1;
    case 3:  // tampering
        return 2;
    case 10:  // digital input and output
        return 3;
    case 9:  // QR code
        return 12;
    default:
        return -1;
    }
}

void MarkRetrieveSettings(std::string& flags, const std::list<std::string>& keys, char mark)
{
    for (const std::string& key : keys) {
        const int index = GetRetrieveSettingIdx(key);
        if (IsValidRetrieveSettingIdx(flags, index)) {
            flags[static_cast<size_t>(index)] = mark;
        }
    }
}

double ValidThreshold(double value, double def)
{
    if (std::isnan(value) || value <= 0) {
        return def;
    }
    const double rounded = std::round(value * 100) / 100;
    if (rounded > 65536) {
        return 65536;
    }
    if (rounded <= 0.01) {
        return 0.01;
    }
    return rounded;
}

}  // namespace

int CountOne(unsigned int word)
{
    int count = 0;
    for (; word != 0; word &= word - 1) {
        ++count;
    }
    return count;
}

bool HasKorvcamEvent(char* msg, int len)
{
    return msg && len >= kHeaderSize && msg[0] != 0;
}

bool HasKorvcamEvent(char* msg, int len, int detType)
{
    if (!HasKorvcamEvent(msg, len)) {
        return false;
    }
    const uint32_t mask = ReadU32(msg + kMaskOffset);
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "EventType:%d\n", static_cast<int>(mask));
    const int bit = MaskBitOfDetType(detType);
    return bit >= 0 && ((mask >> bit) & 1U) != 0;
}

int CalcKorvcamMDSize(short width, short height)
{
    return width * height / 8;
}

int CalcKorvcamOWRDetMDSize(int width, int height)
{
    return static_cast<int>(static_cast<int64_t>(width) * height / 4);
}

int GetKorvcamMDArray(char* msg, int len, char*& grid, short& width, short& height)
{
    if (!HasKorvcamEvent(msg, len, 1)) {
        return 0;
    }
    const int dims = kGridDimsOffset + 2 * CountOne(ReadU32(msg + kMaskOffset));
    if (len < dims + 4) {
        return 0;
    }
    width = static_cast<short>(ReadU16(msg + dims));
    height = static_cast<short>(ReadU16(msg + dims + 2));
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "MDArrayWidth:%d MDArrayHeight:%d\n", width,
          height);
    if (width < 0 || height < 0) {
        return 0;
    }
    const int gridSize = CalcKorvcamMDSize(width, height);
    if (ReadU16(msg + kLengthOffset) < gridSize + 12 || len < dims + 4 + gridSize) {
        return 0;
    }
    grid = msg + dims + 4;
    return 1;
}

int GetRetrieveSettingIdx(const std::string& key)
{
    const int count = static_cast<int>(sizeof(kRetrieveSettingKeys) / sizeof(kRetrieveSettingKeys[0]));
    for (int i = 0; i < count; ++i) {
        if (key == kRetrieveSettingKeys[i]) {
            return i;
        }
    }
    return -1;
}

bool IsValidRetrieveSettingIdx(const std::string& flags, int index)
{
    return index >= 0 && static_cast<size_t>(index) < flags.size();
}

void SetRetrieveSettingIdx(std::string& flags, const std::list<std::string>& keys)
{
    MarkRetrieveSettings(flags, keys, '1');
}

void ClearRetrieveSettingIdx(std::string& flags, const std::list<std::string>& keys)
{
    MarkRetrieveSettings(flags, keys, '0');
}

double GetValidDayToNightThreshold(double value)
{
    return ValidThreshold(value, 0.5);
}

double GetValidNightToDayThreshold(double value)
{
    return ValidThreshold(value, 1.5);
}
