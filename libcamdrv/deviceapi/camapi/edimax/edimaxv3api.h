// The driver of the third-generation Edimax cameras: parameter groups read as XML documents
// from "/camera-cgi/admin/param.cgi?action=list&group=G" and changed as flat update keys
// ("Video_H264_profile1_bitrate") posted to "/camera-cgi/admin/param.cgi".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class EDIMAXAPI_V3 : public DeviceAPI {
public:
    // Element path ("H264/profile1/bitrate") -> text read from the camera.
    using CurrentMap = std::map<std::string, std::string>;

    EDIMAXAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~EDIMAXAPI_V3() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int SetPTZSpeed(int speed, int option) override;
    int SetCamParam(DevParamProfile& profile) override;
    int RestartCam() override;

    // Reads the map's element paths from one group (inside the channel's element with
    // blChannel); RET_CAMAPI_KEY_NOT_FOUND at the first path the reply lacks or leaves empty.
    int GetGroupParams(const std::string& group, CurrentMap& current, bool blChannel);
    // The "Video" group of a profile camera: "c/p/l" read at "//c[@id='p']//l".
    int GetVideoParams(CurrentMap& current);
    int GetRtspPathPortByCodec(const std::string& codec, std::string& path, int& port);
    int GetRtspPathPortByProfile(const std::string& group, const std::string& element, int index, std::string& path,
                                 int& port);
    int GetStreamPathPort(std::string& path, int& port, int stmNo);

    std::string GetCbrText(int kbps);
    static std::string GetQualityText(const std::string& quality);
    static std::string GetCodecText(int vdoType);
    // The first bit rate of the capability's first constant-bit-rate rule for the stream.
    std::string GetCbrByStmCap(const std::string& fps, const std::string& reso);
    // "0" for channel "1".
    std::string ChannelIndex() const;

private:
    int SetSingleStmProfile(STM_PROFILE& profile);
    int SetMultiStmProfile(STM_PROFILE& profile);
};
