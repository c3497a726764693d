// The raw current state of the camera: the resources a mask names, copied as the camera sent
// them into one object.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/retcamapi.h"

namespace {

struct CurrentRow {
    int bit;
    const char* resource;  // null: not a GET
    const char* member;
};

const CurrentRow kCurrent[] = {
    {0x1, "streaming/audio", "audio"},
    {0x2, "date_time", "date_time"},
    {0x4, "led_indicator", "led_indicator"},
    {0x8, "image/day_night/ir_led", "ir_led"},
    {0x10, "security", "security"},
    {0x20, "security/ip_filter", "ip_filter"},
    {0x40, "security/connection/info", "connection"},
    {0x80, "maintenance/firmware", "firmware"},
    {0x100, "image/privacy_mask", "privacy_mask"},
    {0x200, "security/encryption_key", "encryption_key"},
    {0x400, "security/info", "info"},
    {0x800, nullptr, "blActivated"},
    {0x1000, "security/network", "network"},
    {0x2000, "maintenance/operation_mode", "operation_mode"},
    {0x4000, "recording/sd_card", "sd_card"},
    // 0x8000 names no resource and is ignored.
    {0x10000, "fisheye", "fisheye"},
};

}  // namespace

int KorvantoAPI::GetCurrentSetting(Json::Value& out, const int& mask)
{
    int failed = 0;
    Json::Value reply;
    for (const CurrentRow& row : kCurrent) {
        if (!(mask & row.bit)) {
            continue;
        }
        if (row.bit == 0x800) {
            bool activated = true;
            if (GetActivateStatus(activated) != 0) {
                failed |= row.bit;
            } else {
                out[row.member] = activated;
            }
            continue;
        }
        if ((row.bit == 0x2000 && !IsFirmwareGreaterOrEqual("1.1.0-0220")) ||
            (row.bit == 0x10000 && m_DevCap.GetFisheyeType() == 0)) {
            out[row.member] = "";
            continue;
        }
        if (SendGet(row.resource, reply, 10) != 0) {
            failed |= row.bit;
        } else {
            out[row.member] = reply;
        }
    }
    out["failed"] = failed;
    return 0;
}

int KorvantoAPI::GetActivateStatus(bool& activated)
{
    std::string reply;
    const int ret = SendHttpGet("korv-api/activate", reply, 10, 8192, true);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to get activate status. [%d]\n", ret);
        return ret;
    }
    std::string text;
    for (char c : reply) {
        if (c != '\r' && c != '\n') {
            text += c;
        }
    }
    if (text != "true" && text != "false") {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    activated = text == "true";
    return 0;
}
