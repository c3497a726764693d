// The driver of the LevelOne group-4 cameras and of the families that speak the same parameter
// CGI (DynaColor, Beward, SHARP, DivioTec, HJT), told apart by vendor and model. Settings are
// dotted key=value parameters behind "/cgi-bin/admin/param.cgi" (list, update); a few
// single-purpose CGIs do the rest. Files by job: levelonegr4api.cpp (class, paths, I/O),
// levelonegr4detect.cpp, levelonegr4stream.cpp, levelonegr4reso.cpp, levelonegr4ptz.cpp,
// levelonegr4camparam.cpp, levelonegr4audio.cpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace kit {
class LongUpload;
}

class LevelOneGr4API : public DeviceAPI {
public:
    LevelOneGr4API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~LevelOneGr4API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetTamperingDet() override;
    int SetAudioDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetTDParam(const std::map<int, std::string>& params) override;

    // ---- Model predicates ----
    // The capability's vendor is `vendor` (exactly) and its model begins with one of the
    // comma-separated names of `models` (an empty name matches every model).
    bool IsModelInList(const std::string& models, const std::string& vendor) const;
    // The OEM families of the extended video formats (Beward BD46, DynaColor but W, DivioTec,
    // SHARP, HJT IC).
    bool IsOemModel() const;

    // ---- Stream path of a stream number ----
    int GetStmPathPort(std::string& path, int& port, int stmNo);

    // ---- Resolution and TV standard ----
    std::string GetResoParamName(const std::string& reso, bool blHighFps, int tvStd, int fps) const;
    bool SetMultiStmReso(const STM_PROFILE& profile, std::string& value) const;
    int SetTvStd(int tvStd, const std::string& fov);
    std::string GetTvSystemCode(const std::string& name) const;

    // ---- Stream profile ----
    std::string GetBitrateOrQfactor(int vdoType, int bitrateCtrl, const std::string& quality, int cbr,
                                    int stmNo) const;
    int SetSingleStmProfile(const STM_PROFILE& profile);

    // ---- Fisheye ----
    int SetMountTypeAndDewarpView(int mountType, const std::string& fov);
    int SetFisheyeViewMode(int mountType, const std::string& fov);

private:
    // "root." unless the capability's names carry no prefix (SET_WITHOUT_ROOT).
    std::string Gr4KeyPrefix();
    // The list request: the wanted keys of `params` filled from the listing at `listPath`
    // (a key the listing lacks reads empty); a RET_CAMAPI code.
    int Gr4List(const std::string& listPath, std::map<std::string, std::string>& params);
    // The update request: the pairs of `changes` (empty values left out) after the fixed pair,
    // in ascending key order; 0 without a request when nothing is left.
    int Gr4Update(const std::map<std::string, std::string>& changes, const std::string& updatePath = "");
    int SetNormalState(const std::map<int, int>& states, bool blOutputs, const std::string& listPath);
    int SetEventEnabled(const std::string& listPath, const std::string& key);
    int SetDetText(const std::map<int, std::string>& params, int id, const std::string& listPath,
                   const std::string& key);
    int TopRate(const STM_PROFILE& profile, int stmNo, const std::string& reso, int mountType,
                bool& blHasList) const;
    bool SetStmRateParams(std::map<std::string, std::string>& changes,
                          const std::map<std::string, std::string>& current, const STM_ELEMENT& stm) const;
    int SetFpsAdditional(const std::map<std::string, std::string>& sent);
    bool SetSingleStmParams(const std::map<std::string, std::string>& stm,
                            const std::map<std::string, std::string>& current,
                            std::map<std::string, std::string>& changes) const;
    std::string GetFisheyeViewModeText(int mountType, const std::string& fov) const;
    std::string GetRotationValue(const DevParamProfile& profile, const std::string& current) const;
    int LensSend(const std::string& query);

    std::unique_ptr<kit::LongUpload> m_pAudioOutClient;
};
