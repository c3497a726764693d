// The driver of MOBOTIX cameras: settings in named sections of "/control/control" (read or
// listed, set, then stored), administration pages under "/admin/", virtual PTZ through the
// click interface, and the JSON configuration of the RTP server for H.264 and H.265.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class MOBOTIXAPI : public DeviceAPI {
public:
    MOBOTIXAPI(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap, bool over_ssl);
    ~MOBOTIXAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetDefMotion() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int stmNo) override;
    int LensABSPosition(int x, int y) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;

    // Section interface: one key, the keys of a map (the reserved key "ow_get_all" receives the
    // whole reply), and a write of a map followed by the store request.
    int GetParam(const std::string& section, const std::string& key, std::string& value);
    int GetParams(const std::string& section, std::map<std::string, std::string>& params);
    int SetParams(const std::string& section, const std::map<std::string, std::string>& params);

    int SetNTP(std::string& server);
    int GetStreamPathPort(std::string& path, int& port, int stmNo, const std::string& fps);
    int GetIntegrationProtocolPathPort(std::string& path, int& port, int stmNo);

    // Stream profiles.
    int SetStmProfileV2(const STM_PROFILE& profile);
    std::string GetFovReso(const std::string& fov, const std::string& reso);
    static bool IsRotated90Or270(const std::string& videoMode);
    int SetMountingAngle(int mountType);
    static std::string GetQualityValue(const std::string& quality);
    static std::string GetDisplayMode(const std::string& fov);

    // Motion detection.
    bool Is12Or22Series();
    int SetMotion_12_22();
    int SetMotion_14_24();
    int GetMDParam_12_22(int& sensitivity, int& threshold, int& objectSize, int& percentage);
    int SetMDParam_12_22(int sensitivity, int threshold, int objectSize, int percentage);
    int SetMDParam_14_24(int sensitivity, int threshold, int objectSize, int percentage);
    bool IsMdPirDisabled();

    // Camera parameters and audio.
    int SetIncludeAudio(bool& blStore);
    std::string GetMirrorValue(bool mirror, bool flip, uint32_t mask, const std::string& current);
    std::string GetRotateValue(int rotation);
    std::string GetNightImproveValue(int mode);
    static std::string GetDateFormatValue(int format);

private:
    bool IsMultiLens();
    // The value once, or once per lens on multi-lens models.
    std::string PerLens(const std::string& value);
};
