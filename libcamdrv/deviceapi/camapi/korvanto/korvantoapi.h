// The driver of the maker's own cameras: their JSON REST interface under "korv-api/" on the
// camera's HTTP or HTTPS port. Every operation is one request or a short sequence of them;
// the driver keeps no login state (each request carries the account).
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace DPNet {
class OWHttpClient;
}

class KorvantoAPI : public DeviceAPI {
public:
    KorvantoAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap, bool over_ssl = false);
    ~KorvantoAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetTamperingDet() override;
    int SetAudioDet() override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    // The RTSP (or SRTP) path and port of a stream number.
    int GetStmPathPort(std::string& path, int& port, int stmNo);
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int TriggerDO(int output, bool on) override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;
    int DelEdgeStorage() override;
    int SetEdgeStorage(std::map<std::string, std::string>& settings) override;
    int GetEdgeRecList(long start, long stop, const std::function<bool()>& stopPred,
                       std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& entries) override;
    std::string GetEdgeRecPath(std::string path, long long start, long long stop) override;
    int CheckSDCardStatus(Json::Value& status) override;
    int FormatSdCard(int& outcome) override;
    int MountSDCard(bool mount, int& outcome) override;
    int RestartCam() override;
    int ResetCam(const std::string& kind) override;
    int UpgradeByFile(const std::string& file, bool useDevKey) override;
    int UploadCertFile(const std::string& kind, const std::string& file) override;
    int DeleteCertFile(const std::string& kind) override;
    int SetKeyFrameInterval(int interval) override;
    bool IsFirmwareGreaterOrEqual(const std::string& target) override;
    int GetInfoFromCam(Json::Value& result, const int& items) override;
    int SetAudioParams(DevAudioProfile& profile) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPTZPosition(int type, int position, int option) override;
    int GetLensPTZPosition(int type, int& position, int option) override;
    int ControlLight(int state) override;
    int SetCodecOptimizationText(const std::string& level) override;
    int ForceSyncTime(std::string& localTime) override;
    int SetDynamicFps(bool enable) override;
    int SetEnableSRTP(bool enable) override;
    int SetAiConfig(Json::Value& config) override;
    int GetCurrentSetting(Json::Value& out, const int& mask) override;
    int GetActivateStatus(bool& activated) override;
    int RetrieveSettings(Json::Value& settings, const std::string& flags) override;
    int SetMiscSetting(Json::Value& setting) override;
    int SetCamParam(DevParamProfile& profile) override;
    int ActivateCam(Json::Value& options) override;
    int SetNetworkSetting(const Json::Value& setting) override;
    int SetNetworkByBroadcast(const Json::Value& message) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetTDParam(const std::map<int, std::string>& params) override;
    int SetQRParam(const std::map<int, std::string>& params) override;
    int SetDIOParam(const std::map<int, std::string>& params, int index) override;

    // Request functions: `resource` is relative to "korv-api/".
    int SendJsonGet(const std::string& resource, Json::Value& reply, int timeout);
    int SendGet(const std::string& resource, Json::Value& reply, int timeout);
    int SendJsonPut(const std::string& resource, const Json::Value& body);
    int SendJsonPutReply(const std::string& resource, Json::Value& body, std::string& reply);
    int SendEmptyPut(const std::string& resource);
    int SendSocketPut(const std::string& resource, std::string& reply);
    int SendSocketJsonPut(const std::string& resource, const Json::Value& body, std::string& reply);
    // SendJsonGet that logs a failure as `failure` followed by the code.
    int ReadCurrent(const std::string& resource, Json::Value& current, const char* failure);

    // Stream profile steps.
    int SetMountTypeAndViewMode(int mountType, const std::string& fov);
    int SetStmParams(const STM_PROFILE& profile);
    bool DiffStmProfile(const STM_PROFILE& profile, const Json::Value& current, Json::Value& out);
    bool DiffStmElement(const STM_ELEMENT& ele, const Json::Value& current, Json::Value& out);

    // Camera parameter steps.
    int SetCamParamImage(const DevParamProfile& profile);
    int SetCamParamDateTime(const DevParamProfile& profile);
    int SetLEDIndicator(const Json::Value& setting);
    int SetPrivacyMask(const Json::Value& setting);
    int SetSecuritySetting(const Json::Value& setting);
    static int GainStepToValue(int step);

    // Activation, account and network steps.
    int EncryptObject(const Json::Value& object, std::string& cipher);
    int SetTimeParams();
    int SetUsernamePassword(const std::string& cipher);
    int ChangePassword(const Json::Value& account, std::string& reply);
    int SendNetworkBroadcast(const Json::Value& message);

    // Miscellaneous setting groups.
    int SetAudioSetting(const Json::Value& audio);
    int SetTimeSetting(const Json::Value& time);
    int SetIPFilter(const Json::Value& filters);
    int EndConnection(const Json::Value& connection);
    int SetFisheyeSetting(const Json::Value& fisheye);

    // Edge recordings: the clip lists of the camera's days, 64-bit times (UTC seconds).
    void GetEdgeRecListByPath(int64_t start, int64_t stop, int offset,
                              std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& entries, int& seen, bool& writing,
                              const DPNet::HttpClientParam& param);
    void FillEdgeRecList(int64_t start, int64_t stop, int offset, const std::vector<std::string>& fields,
                         std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& entries, int& seen, bool& writing);
    bool FillEdgeStorageSetting(const EDGE_STORAGE_PROFILE& profile, Json::Value& setting);
    int SendHttpGetRetry(const DPNet::HttpClientParam& param, std::string& reply);
    int GetSelectedStreamIndex() const;
    static std::string GetFileStem(const std::string& name);

    static bool ParseFirmwareVersion(const std::string& text, std::string& version, int& build);

protected:
    std::unique_ptr<DPNet::OWHttpClient> m_pAudioOutClient;
};
