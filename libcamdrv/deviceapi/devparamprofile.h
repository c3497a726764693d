// The recorder's camera parameter record (SetCamParam) and audio profile (SetAudioParams).
#pragma once

#include <cstdint>
#include <string>

// Bits of DevParamProfile::ParamMask.
enum {
    CAM_PARAM_NTP_SERVER = 0x01,
    CAM_PARAM_MIRROR = 0x02,
    CAM_PARAM_FLIP = 0x04,
    CAM_PARAM_ROTATION = 0x08,
    CAM_PARAM_EXPOSURE_CONTROL = 0x10,
    CAM_PARAM_EXPOSURE_MODE = 0x20,
    CAM_PARAM_OSD = 0x40,
};

struct DevParamProfile {
    uint32_t ParamMask = 0;  // which settings to apply
    std::string NtpServer;   // "disable", "Ostwatch Suite" (this NAS) or a server
    bool OsdEnabled = false;
    int32_t OsdPosition = 0;  // 0 top, 1 bottom, 2 top left, 3 top right, 4 bottom left, 5 bottom right
    uint32_t OsdItems = 0;    // bit 0 date, bit 1 time, bit 2 text, bit 3 send the text
    int32_t ExposureMode = 0;  // day/night: 0 auto, 1 day, 2 night, 3 schedule
    int32_t NightModeType = 0;
    int32_t HybridNightEvents = 0;
    int32_t HybridNightDuration = 0;
    int32_t ScheduleStartHour = 0;
    int32_t ScheduleEndHour = 0;
    int32_t ScheduleStartMinute = 0;
    int32_t ScheduleEndMinute = 0;
    int32_t IrLedIntensity = 0;
    int32_t WhiteLedIntensity = 0;
    int32_t DayNightSensitivity = 0;
    double DayToNightThreshold = 0.0;
    double NightToDayThreshold = 0.0;
    bool Mirror = false;
    bool Flip = false;
    int32_t Rotation = 0;  // quarter turns; a driver may write the camera's value back
    int32_t ExposureControl = 0;  // flicker / scene code
    int32_t Brightness = 0;
    int32_t Contrast = 0;
    int32_t Saturation = 0;
    int32_t Sharpness = 0;
    int32_t OsdDateFormat = 0;
    int32_t OsdTimeFormat = 0;
    int32_t OsdColor = 0;
    std::string OsdText;
    int32_t WhiteBalanceMode = 0;
    int32_t WhiteBalanceRed = 0;
    int32_t WhiteBalanceBlue = 0;
    int32_t DefogLevel = 0;
    bool Hdr = false;
    int32_t NoiseReduction = 0;
    int32_t ShutterMin = 0;
    int32_t ShutterMax = 0;
    int32_t GainMinStep = 0;
    int32_t GainMaxStep = 0;
    std::string TimeZone;
    bool DaylightSaving = false;
    bool LedIndicator = false;
    bool PrivacyMask = false;
    std::string PrivacyMaskRegions;  // pieces of 32 characters separated by ";"
    int32_t PrivacyMaskSource = 0;
    std::string CameraName;
};

struct DevAudioProfile {
    int AudioSetting = 0;  // handed to SetAudio; the audio codec type (2 G.711)
    bool Enabled = false;
    bool DenoiseEnabled = false;
    uint32_t DenoiseLevel = 0;
    uint32_t Volume = 0;
};
