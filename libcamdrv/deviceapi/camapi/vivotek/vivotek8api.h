// The driver of Vivotek cameras of the eighth generation: named parameters read through
// getparam.cgi and written through setparam.cgi, camera-control and preset CGIs, the JSON
// analytics configuration and the event WebSocket.
#pragma once

#include <list>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "deviceapi/deviceapi.h"

struct _xmlDoc;

class Vivotek8API : public DeviceAPI {
public:
    Vivotek8API(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap, bool over_ssl = false);
    ~Vivotek8API() override;

    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol) override;
    std::string GetUsrAgent() override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCodecOptimizationText(const std::string& text) override;
    int SetKeyFrameInterval(int interval) override;
    int SetDynamicGop(bool blOn) override;
    int SetDynamicFps(bool blOn) override;
    int SetMotion(int setting) override;
    int SetTamperingDet() override;
    int SetAudioDet() override;
    int SetPirDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetTDParam(const std::map<int, std::string>& params) override;
    int DelEdgeStorage() override;
    int CheckSDCardStatus(Json::Value& status) override;
    int FormatSdCard(int& status) override;
    std::string GetEdgeRecPath(std::string path, long long start, long long end) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int GetDONormalState(std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps) override;
    int ControlWiperWasher(bool blOn) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;
    int GetHttpVersion() override;
    virtual int GetDINormalState(std::map<int, int>& states);
    virtual int IsDOTriggered(std::map<int, bool>& triggered);

    // The camera's normal-state texts of inputs and outputs, and whether an output is active.
    static std::string DINormalState2Text(int state);
    static std::string DONormalState2Text(int state);
    static int Text2DINormalState(const std::string& text);
    static int Text2DONormalState(const std::string& text);
    static bool IsDOActive(const std::string& status, const std::string& normalState);

    // The zero-based channel index as decimal text ("0" for a view name).
    std::string GetChannelIdx() const;
    // base, "_c" and the channel index when asked, "_s" and stmNo - 1 for a stream number of 1 or more.
    std::string GetParamPrefix(const std::string& base, int stmNo, bool withChannel) const;
    // The analytics configuration path (the channel's on a multi-lens camera).
    std::string GetVcaConfigPath() const;
    // Copies value into target when they differ: true when it did.
    static bool UpdateIfDiff(std::string& target, const std::string& value);
    int GetRecStmNo(int vdoType, int wanted) const;
    int GetLiveStmNo(int vdoType, int wanted) const;
    int GetStmPathPort(std::string& path, int& port, int stmNo);

    // The members of the stream-profile and camera-parameter operations.
    void AddStmParamKeys(std::map<std::string, std::string>& names, const std::string& fov, int tvStandard,
                         int vdoType, int stmNo) const;
    bool IsCodecToSet(int vdoType, int codec) const;
    bool IsMjpegCbrSup(const std::string& fov, int tvStandard, int stmNo) const;
    std::string GetRealMjpegFps(const STM_ELEMENT& element) const;
    std::string GetViewWinMaxReso(int tvStandard, const std::string& fov, int vdoType, int stmNo) const;
    std::string QualityToQuant(const std::string& quality) const;
    static std::string CodecTypeText(int vdoType);
    static std::string OnOffToNumText(const std::string& text);
    static std::string HourToTimeText(int hour);
    static std::string TimeFormatText(int flags);
    std::string GetDewarpModeValue(const std::string& channel, const std::string& fov) const;
    std::string GetFovIndex(const std::string& fov) const;
    static std::string FovToCropSize(const std::string& fov);
    static std::string FovToModeValue(const std::string& fov);
    static std::string FovToOptionsValue(const std::string& fov);

    // Field of view: camera-wide parameters of the channel, the family chosen by quirk flags.
    int GetTvStandard(std::string& value);
    int GetCropSize(std::string& value);
    int GetFovByMode(std::string& value);
    int GetFovByOptions(std::string& value);
    int SetCropSize(const std::string& size);
    int SetFovByCropSize(const std::string& fov);
    int SetFovByMode(const std::string& fov);
    int SetFovByOptions(const std::string& fov);
    int CheckFov(const std::string& fov, bool& blChanged);
    int SetFov(const std::string& fov);

    // Detection and event-rule helpers.
    bool ChkMotionWin();
    int SendSetParams(const std::map<std::string, std::string>& params);
    int FillFoundKeyVal(std::map<std::string, std::string>& params, const std::string& path);
    static std::string GetPreEventText(int seconds);
    static std::string GetWeekdayMaskText(int days);
    std::string GetAllDIMaskText() const;

    // SD card and edge recordings.
    static bool IsVersionLessOrEqual(const std::string& a, const std::string& b);
    int QueryStorageStatus(std::shared_ptr<_xmlDoc>& doc);
    static std::string UsecToRecTimeText(int64_t usec);
    static std::string Time2LocalText(int64_t sec);
    static int64_t LocalText2Time(const std::string& text);
    int EnableCyclicRecording();
    int GetEdgeRecStmNo() const;

    // The camera's time-zone index ("" when it cannot be read), and the system's zone and
    // daylight saving written to the camera.
    std::string GetCamTimeZone();
    int SetCamTimeZone();

protected:
    // One camera-wide parameter of the channel (videoin_c<n> + suffix).
    int ReadChannelParam(const std::string& suffix, std::string& value);
    // One parameter by its whole name.
    int ReadChannelParamByName(const std::string& name, std::string& value);
    // Reads the names; a name the reply lacks reads as "".
    int ReadParams(std::map<std::string, std::string>& params);
    // The storage manager's version text, read with the SD card's status.
    std::string m_StorageVersion;
};
