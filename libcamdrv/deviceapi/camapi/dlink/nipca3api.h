// The driver of D-Link cameras of the third NIPCA generation: key=value CGI pages under
// /config/, /common/, /cgi/, /image/ and /dev2/. Cameras that ask for it get the D-Link
// challenge login (a private key from an HMAC-MD5 of the challenge, a cookie, and every request
// path signed with a millisecond time stamp); the others plain Basic or Digest requests. The
// capability report discovers streams, features and the model's quirk flags.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

class ONVIFAPI;
class DLinkTalkSession;

class DLinkNIPCAAPI_V3 : public DeviceAPI {
public:
    using Params = std::map<std::string, std::string>;
    using CapSections = std::map<std::string, std::map<std::string, std::string>>;

    DLinkNIPCAAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap, bool overSsl = false);
    ~DLinkNIPCAAPI_V3() override;

    // Connection, login and snapshots.
    int TestConn() override;
    int GetModel(std::string& model) override;
    int RestartCam() override;
    int UpdateConnAuth(DPNet::OWHttpClient& client, const Json::Value& auth) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int GetImgByCustomize(unsigned char** data, int* size) override;

    // Two-way audio.
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;

    // PTZ and presets.
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int AutoPanStart(int speed, bool blDirection) override;
    int LensPreset(int pos, std::string name) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;

    // Stream profiles and paths.
    int SetStmProfile(STM_PROFILE& profile) override;
    int CheckStmProfile(const STM_PROFILE& profile, bool& blSame) override;
    int SetKeyFrameInterval(int interval) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;

    // Capability report.
    int GetCapability(std::list<std::map<std::string, std::string>>& sections) override;

    // Detection and digital I/O.
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudioDet() override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetPirDet() override;
    int SetPDParam(const std::map<int, std::string>& params) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;

    // Camera parameters, time and audio.
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& result) override;
    int SetAudio(int setting) override;

    // ---- Requests of every operation (the challenge login when IsDlinkAuthLogin) ----
    bool IsDlinkAuthLogin();
    // Challenge login: the private key and the cookie.
    int GetLoginInfo(std::pair<std::string, std::string>& login);
    // path + "?sid=" + signature + "&ts=" + milliseconds.
    std::string SignDlinkPath(const std::string& path);
    int GetDlinkAuthedPath(std::string& path, bool blForceLogin);
    int SendDlinkAuthedGet(const std::string& path, std::string& reply, int timeout);
    int SendCgiGet(const std::string& path, std::string& reply);
    int GetParam(const std::string& path, const std::string& key, std::string& value);
    int GetParams(const std::string& path, Params& params);
    // GET of a ready set-URL, reply dropped.
    int SendSetRequest(const std::string& path);
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int SetParams(const std::string& path, const Params& params);

    // The quirk flags the last capability report found.
    const std::vector<std::string>& FoundApiSpecified() const { return m_vecApiSpecified; }

private:
    bool HasFlag(const std::string& flag) const;
    int PlainGet(const std::string& path, int timeout = 10);
    int PlainGet(const std::string& path, std::string& reply);
    int ChallengeGet(const std::string& path, std::string& reply);
    int CookieGet(const std::string& path, std::string& reply, int timeout, const std::string& cookie);
    int SendRestart();

    // Stream profiles and parameters.
    int GetStmProfileId(int stm, int type);
    int SetStmParams(const STM_ELEMENT& element, int id, bool& blWait);
    int WaitActivate();
    int GetAndFillStmParams(const STM_ELEMENT& element, int id, Params& params, bool& blChanged);
    int SetCbrParamsByWeb(int id, Params& params);
    bool IsBitrateKeyUsed(int type);
    bool IsQualModeKeyUsed(int type);
    std::string GetCodecName(int type);
    std::string GetQualityValue(const std::string& level);
    std::string GetGopText(const STM_ELEMENT& element, bool& blUsed);
    int GetStmPathPort(std::string& path, int& port, int stm);
    int GetRtspPathPort(std::string& path, int& port, const std::string& id);
    int SetStmByWebCgi(const STM_PROFILE& profile);
    int GetStmParamsByWeb(int stm, int type, Params& current);
    bool FillWebStmParams(const STM_ELEMENT& element, Params& current, Params& form);
    void KeepWebStmParams(int stm, Params& current, Params& form);

    // Device-wide video settings.
    int SetProfileMode(const std::string& fov);
    int GetAndFillProfileMode(const std::string& fov, Params& params, bool& blChanged);
    int CheckAspectRatioAndProfNum(const std::string& fov, const std::string& reso, bool& blWait);
    int GetAndFillAspectRatio(const std::string& aspect, const std::string& reso, Params& params, bool& blChanged);
    int SetTvStd(int tvStd);
    std::string GetFlickerByTvStd(int tvStd);
    int CheckFPS(const std::string& fps);
    int SetStmLowestSettings(const STM_PROFILE& profile, int id, bool& blChanged);

    // Capability report.
    std::map<std::string, std::string>& BasicSection();
    void AddApiSpecified(const std::string& flag);
    void GetDevInfoCap();
    int ParseStmCap(const std::string& reply);
    int ParseSingleStmCap(Params& keys, int profile, std::map<std::string, std::string>& section);
    void AddBitrateCtrl(const std::string& text);
    void CheckQualityTextSpecific();
    void CheckBitrateV2Specific();
    void CheckCbrByWebSpecific();
    void GetHttpsCap();
    void GetSpeakerCap();
    void GetCamParamCap();
    void GetOsdTimestampCap();
    void GetMirrorFlipCap(const std::string& mirror, const std::string& flip);
    void GetDayNightModeCap();
    void GetDetectionCap();
    void GetMotionCap();
    void GetMotionParamCap(const std::string& reply);
    void GetPirCap(const std::string& reply);
    void GetAudioDetCap();
    void GetIOCap();
    void GetFocusPTZCap();
    bool CheckCamAPIs(const std::vector<std::string>& paths);
    std::string CodecList() const;

    // Detection and I/O.
    void SetMotionToWindowType();
    std::string GetADSensitivityStr(const std::string& level);
    int GetPortState(std::string& state, bool blOutput);
    int SetPortNormalState(bool blOutput, int normal);

    // Camera parameters.
    int SetCamExpModeByDayNightCgi(const DevParamProfile& profile);
    std::string GetAudioCodecStr(int type);
    int SetPresetCommon(const char* act, const char* logText, const char* failText, int pos,
                        const std::string& name);

    std::unique_ptr<DLinkTalkSession> m_pTalkSession;
    std::unique_ptr<ONVIFAPI> m_pOnvifApi;
    std::string m_strCookie;
    std::string m_strPrivateKey;
    std::string m_strVBitrates;
    CapSections m_mapCapSection;
    std::vector<std::string> m_vecBitrateCtrl;
    std::vector<std::string> m_vecVideoCodec;
    std::vector<std::string> m_vecApiSpecified;
};
