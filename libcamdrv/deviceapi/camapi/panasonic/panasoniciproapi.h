// The driver of Panasonic i-PRO cameras: settings read from the "setdata" page (lines
// "KEY,value"), changes through the feature CGIs under "/cgi-bin/", plain HTTP.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class PanasonicIProAPI : public DeviceAPI {
public:
    PanasonicIProAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap);
    ~PanasonicIProAPI() override;

    int CheckStmProfile(const STM_PROFILE& profile, bool& matched) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int SetMotion(int mode) override;
    int SetAlarm() override;
    int SetAudioDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int codec) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int LensPreset(int pos, std::string name) override;
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& syncTime) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int RestartCam() override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int stream) override;
    int SetKeyFrameInterval(int interval) override;
    int LensPTZ(int dir, int speed) override;
    int LensPTZStart(int dir, int speed) override;
    int LensPTZSpeedStart(int dir, int speed, int unused) override;
    int LensPTZStop(int dir, int unused) override;
    int LensABSPosition(int x, int y) override;
    int AutoPanStart(int speed, bool blDirection) override;
    int AutoPanStop() override;
    int StartObjTracking() override;
    int StopObjTracking() override;
    // Whether the alarm output is active (entry 0).
    virtual int IsDOTriggered(std::map<int, bool>& result);

    // Request members. `GetParam` reads the page "cgi-bin/<cgi>" and picks the key's value
    // ("" when the key is missing); `GetParams` fills every key of the map the same way (an
    // empty map sends nothing). `SetParam(s)` send "/cgi-bin/<cgi>?k=v&..." (BuildCgiUrl).
    int GetParam(const std::string& cgi, const std::string& key, std::string& value, const std::string& sep);
    int GetParams(const std::string& cgi, std::map<std::string, std::string>& params, const std::string& sep);
    int SetParam(const std::string& cgi, const std::string& key, const std::string& value);
    int SetParams(const std::string& cgi, const std::map<std::string, std::string>& params);
    // "/cgi-bin/<cgi>?" and the pairs with a value, in key order, joined by "&".
    static std::string BuildCgiUrl(const std::string& cgi, const std::map<std::string, std::string>& params);
    // "16_9" or "4_3": the nearer of the two to the resolution's aspect.
    static std::string GetAspectRatioText(const std::string& reso);

    using ParamMap = std::map<std::string, std::string>;

    // Preset listings: the camera's preset page, or its "setdata" keys.
    int GetPresetsByGetCamdetail(std::map<int, std::string>& presets);
    int GetPresetsBySetData(std::map<int, std::string>& presets);

    // Detection: one preset's motion area and levels, and the level texts (empty outside the
    // tables).
    int SetPresetMotion(int presetNo, ParamMap pairs);
    int SetPresetMDParams(int presetNo, const std::string& sensitivity, const std::string& threshold);
    static std::string GetMDSensitivityText(int value);
    static std::string GetMDThresholdText(int value);
    static std::string GetDINormalStateText(int state);
    static std::string GetAudioEncoderText(int codec);

    // Streams: camera stream 1 is the JPEG stream, 2 to 5 the encoder streams.
    int GetStmPathPort(std::string& path, int& port, int stmNo);
    int AddStmParamKeys(ParamMap& read, const STM_PROFILE& profile, int stmNo);
    int FillStmParams(bool& changed, ParamMap& changes, int vdoType, const STM_ELEMENT& ele, ParamMap& read,
                      int stmNo);
    int CheckStmMode(int vdoType, std::string current);
    bool DisableVideoStms(ParamMap& changes, ParamMap& read, const std::string& streamMode);
    bool ResolveMultiMjpegSizes(ParamMap& changes, ParamMap& read, const std::string& fov,
                                const std::string& recReso, int recStmNo);
    bool DisableUnusedStms(ParamMap& changes, ParamMap& read, int vdoType, int rec, int live, int mobile);
    int ResolveStmNo(int stmNo, int defStmNo, int vdoType);
    int GetRecStmNo(int stmNo, int vdoType);
    int GetLiveStmNo(int stmNo, int vdoType);
    int GetMobileStmNo(int stmNo, int vdoType);
    static std::string GetStmKeySuffix(int stmNo);
    std::string GetStmPathSuffix(int stmNo);
    static std::string GetWidthText(const std::string& reso);
    static bool SetIfDiffers(ParamMap& changes, const std::string& key, const std::string& current,
                             const std::string& wanted);
    static std::string GetQualityText(const std::string& quality);
    static std::string GetMpeg4QualityText(const std::string& quality);
    std::string GetCamFpsText(const std::string& fps);
    std::string GetBitRateByReso(const std::string& reso, const std::string& quality);

    // Camera parameters: the time source ("disable", this NAS or a server) against the read
    // "TIMEADJUST" and "NTPADD".
    int SetIProNtp(ParamMap& read, const std::string& serverText);

    // The picture side of a stream profile: video input standard, image capture mode with
    // aspect, SVGA flag and mode frame rate, or a fisheye camera's view and mounting. `read`
    // holds the camera's current "setdata" values.
    int SyncTvStd(int tvStd);
    int ModifyMjpegReso(const std::map<std::string, std::string>& read, const std::string& fov);
    int SetImageMode(const std::map<std::string, std::string>& read, const std::string& fov,
                     const std::string& recReso, int mountType);
    // The camera's texts of a field-of-view text (image capture mode per quirk, SVGA flag,
    // aspect, mode frame rate, fisheye view pattern) and of the mount type and TV standard.
    std::string GetImgModeText(const std::string& fov);
    static std::string GetImgSvgaText(const std::string& fov);
    static std::string GetImgRatioText(const std::string& fov, const std::string& recReso);
    static std::string GetImgFpsText(const std::string& fov);
    static std::string GetMountTypeText(int mountType);
    static std::string GetAnalogInputText(int tvStd);
    static std::string GetVideoInputText(int tvStd);
    static std::string GetFisheyePatternText(const std::string& fov);

protected:
    // A GET with the credentials-first flag; a POST of the path with the body "?".
    int SendGet(const std::string& path);
    int SendGetCredFirst(const std::string& path);
    int SendPost(const std::string& path);
    std::string GetZoomSpeedText(int level);
    // The preset count and position checks of the preset operations.
    int CheckPresetPos(int pos);

    // False for a camera that wants the request without credentials first ("PASSIVE_AUTH").
    bool m_blCredFirst = true;
};
