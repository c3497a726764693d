// The driver of Dahua cameras and their OEM variants ("dahua"). Its files, by job:
// dahuaapi.cpp (class, connection test, model, restart), dahuacgi.cpp (the camera's key=value
// pages as kit::KeyValPage: transport, "table." keys, setConfig writes), dahuarpc.cpp (the RPC2
// session's vendor part and the configuration calls over it), dahuastream.cpp (stream and
// snapshot locations: a kit::StreamPathRow with the RTSP table's port). Settings are changed
// with kit::ParamEdit over ConfigPage(table). Log lines name one source path (dahualog.h); the
// configuration paths they share are in dahuapaths.h.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace kit {
class JsonRpcSession;
class KeyValPage;
class ParamEdit;
class PortOnPage;
class LongUpload;
}
class DahuaRpcVendor;

class OW_EXPORT DAHUAAPI : public DeviceAPI {
public:
    DAHUAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, const DeviceCap& cap, bool blOverSsl);
    ~DAHUAAPI() override;

    // Stream and snapshot locations
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;

    // Connection, model, restart
    int TestConn() override;
    int GetModel(std::string& model) override;
    int RestartCam() override;

    // CGI request helpers
    static std::string GetChannelIndex(const std::string& channel);
    int SendDahuaHttpGet(const std::string& path, std::string& reply, int timeout, int bufSize, bool blCredFirst,
                         DPNet::HTTP_VERSION httpVer, const std::string& cookie, const std::string& userAgent,
                         bool blBufferedReads);
    int GetParam(const std::string& path, const std::string& key, std::string& value, bool blAppendKey, int timeout,
                 const char* lineSep, bool blBufferedReads);
    // The key=value pages: a GET of the target by the driver's transport (the whole reply under
    // "NEW_GET_FUNC"), and the write of an encoded setConfig target.
    int ReadCgi(const std::string& target, std::string& reply, int timeout, bool blCredFirst);
    int WriteCgi(const std::string& target, std::string& reply, int timeout);
    // A key=value page read at `getPath` and written by setConfig (keys in key order, the reply
    // must say "OK"); ConfigPage: the configuration table `name` (with its index where the read
    // takes one), whose reply names the keys under "table.".
    kit::KeyValPage CgiPage(const std::string& getPath, int timeout, bool blCredFirst);
    kit::KeyValPage ConfigPage(const std::string& name, int timeout, bool blCredFirst);
    int GetParams(const std::string& path, std::map<std::string, std::string>& params, bool blAppendKeys,
                  int timeout, bool blCredFirst);
    int SetParams(const std::string& path, const std::map<std::string, std::string>& params, int timeout,
                  std::string& reply);
    int GetParamsWithBufSize(const std::string& path, std::map<std::string, std::string>& params, int timeout,
                             int bufSize);
    // Reads keys of one configuration table (`name`, with its index where the read takes one)
    // by getConfig; the keys are named as written, without the reply's "table.". `current` gets
    // every key's value: empty for one the reply lacks, and for all of them when the read failed.
    int GetConfigValues(const std::string& name, const std::vector<std::string>& keys,
                        std::map<std::string, std::string>& current, int timeout, bool blCredFirst);
    static int SetMapParamIfUnequal(std::map<std::string, std::string>& changes, const std::string& key,
                                    const std::string& current, const std::string& wanted);

    // RPC2 session and configuration calls
    DPNet::HttpClientParam GetRpcHttpParam(const std::string& path) const;
    void ResetLoginInfo();
    int SendDahuaHttpJsonPost(const std::string& path, Json::Value& request, Json::Value& reply, bool blResend);
    void LoginSession();
    void LogoutSession();
    int GetSettingsArr(const std::string& name, Json::Value& table);
    int SetConfigByWeb(const std::string& name, const Json::Value& table);
    // Login state: -2 not logged in, 1 under way, 0 logged in, -1 failed.
    int LoginResult() const;

    // Stream locations of a stream number (1 main, 2 and 3 the extra streams); the RTSP port
    // is the RTSP table's.
    int GetStmPathPort(std::string& path, int& port, int stmNo);
    kit::PortOnPage RtspPortOnPage();

    // Encode queries, input modes, bit-rate ranges, stream settings and rules
    // (dahuaencode.cpp, dahuainputmode.cpp, dahuacbr.cpp, dahuastmparams.cpp, dahuarules.cpp,
    // dahuafpsprobe.cpp, dahuastm3.cpp)
    // Key prefixes: "<table>[<ch>].<name>Format[<n>]." ("caps" without the index when the
    // capability replies are not indexed).
    std::string GetFormatKey(const std::string& formatName, int formatIdx, const std::string& table) const;
    std::string GetStmFormatKey(int stmNo, const std::string& table) const;
    std::string GetEncodeFormatKey(const std::pair<std::string, int>& format) const;
    // The same under a given table index ("0" on models with one audio channel for all).
    static std::string GetEncodeFormatKey(const std::pair<std::string, int>& format, const std::string& index);
    std::string GetMainFormatKey(int mainFormatIdx) const;
    std::string GetCapsFpsMaxKey(int stmNo) const;
    static std::string GetStmFormatName(int stmNo);
    std::string GetEncodeCapsPath() const;
    // The capability query in the other channel form (with the channel when the driver's form
    // has none, and back); Toggle also switches the driver to that form.
    std::string OtherCapsPathForm(const std::string& path) const;
    std::string ToggleCapsPathChannel(const std::string& path);
    // The capability query; when it fails or lacks one of the required keys, the other channel
    // form once, which the driver keeps for its later queries.
    int GetStmCapWithFallback(const std::string& path, std::map<std::string, std::string>& params,
                              const std::vector<std::string>& requiredKeys);
    static std::vector<std::string> GetVideoCodecNames(const std::vector<std::string>& camNames);
    static std::vector<std::string> GetResoNames(int tvStd, const std::vector<std::string>& camNames);
    static std::string GetAudioCodecName(const std::string& camName);
    bool HasAudioCodec(const std::string& camName) const;
    void AddAudioCodecs(const std::vector<std::string>& camNames);
    bool HasVideoCodec(const std::string& codec) const;
    void AddVideoCodecs(const std::vector<std::string>& codecs);
    int GetStmCapArrByWeb(Json::Value& caps);
    static std::string GetCompressionName(int vdoType);
    int GetGopByFps(const std::string& fps) const;
    // The GOP of a stream at a frame rate: the key-frame interval, or the frame rate's GOP
    // when the interval is below the frame rate; interval x frame rate under "GOP_BY_SECOND"
    // (when `blBySecond`).
    int GetStmGop(const std::string& fps, bool blBySecond = true) const;
    int SetSmartCodec(const std::string& mode);
    static std::string OnOffToBoolText(const std::string& mode);
    int SetFlexStreamSingle();
    int FillStm1SubStmFpsGop(std::map<std::string, std::string>& change,
                             const std::map<std::string, std::string>& current, const std::string& fps);
    int SetTvStd(int tvStd);
    int GetTvStd(int& tvStd);
    static int TvStdNameToId(const std::string& name);
    // CBR ranges: {"minCBR", "maxCBR"} of a stream, and the table of them by stream number.
    using CbrRange = std::map<std::string, int32_t>;
    using CbrRangeTable = std::map<int, CbrRange>;
    void GetProfileCBRRanges(const STM_PROFILE& profile, CbrRangeTable& ranges);
    CbrRange GetCBRRange(const STM_ELEMENT& ele);
    void GetCBRRangeByWeb(const STM_ELEMENT& ele, CbrRange& range);
    void FillCBRQueryConfig(Json::Value& settings, const STM_ELEMENT& ele);
    void FillCBRQueryVideo(Json::Value& video, const STM_ELEMENT& ele);
    static void AddCBRRange(CbrRangeTable& ranges, int stmNo, const CbrRange& range);
    static bool IsCBRRangeValid(const CbrRange& range);
    std::string GetCBRInRange(int cbr, const CbrRange& range) const;
    std::string GetBitRateByQualInRange(int tvStd, int stmNo, int vdoType, const std::string& reso,
                                        const std::string& fps, const std::string& quality, const std::string& fov,
                                        const CbrRange& range);
    // One stream of a profile as the camera's Encode keys: the read map holds the camera's
    // values ("table." keys), the change map gets the differing ones; written in one request.
    void AddStmEncodeKeys(std::map<std::string, std::string>& read, int stmNo) const;
    bool FillStmParams(STM_PROFILE& profile, const STM_ELEMENT& ele, const std::map<std::string, std::string>& read,
                       std::map<std::string, std::string>& change, const CbrRange& range);
    static std::string GetEncodeQuality(const std::string& quality);
    int SetStmSettingsByWeb(const std::map<std::string, std::string>& change);
    // Frame-rate and resolution rules between the streams of a channel (mode 0, 1 or 2), and
    // the resolutions they give each stream.
    int HandleRule(STM_PROFILE& profile, int mode);
    void SetStm1ForFpsRule(const STM_ELEMENT& ele);
    std::list<std::string> GetStmValidResoList(STM_PROFILE profile, int stmNo, int& vdoType);
    std::string GetStmFirstValidReso(STM_PROFILE profile, int stmNo, int& vdoType);
    std::string GetStm1ResoNotBelow(STM_PROFILE profile, int& vdoType, const std::string& reso);
    std::string GetRuleReso(STM_PROFILE profile, int stmNo, int& vdoType);
    // Frame rates of every resolution of streams 1 and 2, found by stepping the camera through
    // them; the stream's capability section ("stream_<n>", "<channel>,stream_<n>" on multi-lens
    // cameras) gets the fps_ keys.
    std::string GetStmSectionName(int stmNo) const;
    int GetStmFpsCap(int stmNo, const std::vector<std::string>& resos, const std::vector<std::string>& codecs,
                     bool blByRpc);
    void SetStmSettings(int stmNo, int fps, const std::string& reso);
    void AddFpsRuleFlags(int stmNo, int fps);
    // The third stream (ExtraFormat[1]), always from the CGI capability query, and the
    // resolution rules of streams 2 and 3 by the main stream's current resolution.
    using ResoPairs = std::vector<std::pair<std::string, std::string>>;
    std::string GetStm3ResoCap();
    void SetStm3MinReso(int tvStd);
    void GetStm3Cap(int tvStd, std::vector<std::string>& resos);
    static ResoPairs GetResoRulePairs(const std::vector<std::string>& stm1Resos,
                                      const std::vector<std::string>& otherResos);
    void WriteResoRules(int stmNo, const ResoPairs& pairs);
    void FillResoRules(const std::vector<std::string>& stm1Resos, const std::vector<std::string>& stm2Resos,
                       const std::vector<std::string>& stm3Resos);

    // Image settings, fisheye, capability report
    // (dahuaimage.cpp) The default image path over "VideoInOptions" and the rotation keys.
    int SetImageParams(DevParamProfile& profile);
    int SetMirrorV2(bool blMirror, const std::string& index);
    int SetRotateV2(int rotation);
    int FillRotate90Param(std::map<std::string, std::string>& changes, int rotation);
    static std::string GetRotate90Value(int rotation);
    static std::string GetAntiFlickerText(int value);
    static std::string GetDayNightColorText(int value);
    static std::string GetDayNightModeText(int value);
    bool GetParamAuthFirst();
    std::string GetImageParamChannel();
    // Sends the pairs with a value in one setConfig request (none without such a pair); a reply
    // without "OK" is a refusal.
    int WriteConfigChanges(const std::map<std::string, std::string>& changes, int timeout);
    // ---- image settings of SD cameras and by RPC2 (dahuaimagesd.cpp) ----
    // SD cameras: rotation, mirror, day/night and anti-flicker by CGI, day/night and
    // anti-flicker in each of the three configuration profiles of video input 0.
    int SetImageParamsInSDCam(DevParamProfile profile);
    // The same kinds of setting as whole RPC2 tables, after the working mode is put on
    // configuration profile 2; only the entry of the image channel is changed.
    int SetImageParamsByWeb(DevParamProfile profile);
    // ---- end of image settings of SD cameras and by RPC2 ----
    // (dahuafisheye.cpp) Fisheye mount and dewarp view; the rotation reset before large streams.
    int GetMountAndDewarpType(std::map<std::string, std::string>& params);
    int SetMountAndDewarpType(int mountType, const std::string& fov);
    static std::string GetFishEyePlaceHolder(int mountType);
    static std::string GetFishEyeCalibrateMode(const std::string& fov);
    int SetRotate0(const STM_ELEMENT& element);
    // (dahuaoptcap.cpp) Report collectors: pan, tilt and presets; lens; time, OSD and image options.
    void GetPTCap(const std::string& vendor, const std::string& model);
    void GetZoomFocusCap();
    void GetOptCap(const std::string& model);
    void GetImageCap(const std::string& model);
    std::map<std::string, std::string>& BasicCapSection();
    bool HasRunTimeFlag(const std::string& flag) const;
    // (dahuacapreport.cpp) The capability report: its frame, the fixed keys, model and firmware.
    int GetCapability(std::list<std::map<std::string, std::string>>& sections) override;
    void GetBasicCap();
    static bool IsLargeReso(const std::string& reso);
    // The version number in the camera's software version text ("V2.800.1, beta": "2.800.1").
    static std::string GetFirmwareNumber(const std::string& version);
    // Whether a firmware number is 2.800 or later (an empty one counts as new).
    static bool IsFirmwareFrom2800(const std::string& firmware);
    // (dahuacapreportdev.cpp) Collectors of alarm inputs and outputs, audio output and detection.
    void GetIOCap();
    int GetDICap();
    int GetDOCap();
    void GetAOCap();
    void GetOnvifAOCap();
    void GetADCap();
    void GetTDCap();
    void GetMDCap();
    // (dahuacapreportguard.cpp) What the report changes (the Encode and focus tables), read before
    // it runs and written back when it ends.
    // 0, or the code of the failed read of the stream settings (which the report always changes).
    int ReadReportTables(std::map<std::string, std::string>& saved);
    // 0, or the code of the write back when a second try failed too.
    int RestoreReportTables(const std::map<std::string, std::string>& saved);

    // Stream profile and stream capability report (dahuastmprofile.cpp, dahuastmcapreport.cpp)
    int SetStmProfile(STM_PROFILE& profile) override;
    // `blUnchanged` is true when applying the profile would change nothing on the camera.
    int CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged) override;
    int ResetStmByFps1(STM_PROFILE& profile, const std::map<std::string, std::string>& read,
                       std::map<std::string, std::string>& change, const CbrRangeTable& ranges);
    int SetKeyFrameInterval(int interval) override;
    int SetCodecOptimizationText(const std::string& text) override;
    // "on", "off" or "" (smart encoding left alone) for a profile.
    std::string GetSmartCodecDecision(const STM_PROFILE& profile) const;
    bool IsFisheyeMountSet(const STM_PROFILE& profile) const;
    int ReadProfileStreams(const STM_PROFILE& profile, std::map<std::string, std::string>& read);
    // The stream sections and channel keys of the report; 0 when they are usable. The driver's
    // channel is the same afterwards.
    int GetStmSettings();
    int CollectStmSettings();
    // One stream of the current channel from its RPC2 capability entry (null: the CGI capability
    // reply `caps`); its resolutions, in the camera's order reversed, go to `resos`.
    int CollectStreamCap(int stmNo, Json::Value* entry, std::map<std::string, std::string>& caps, bool blSmart,
                         int tvStd, std::vector<std::string>& resos);

    // Event detection set-ups, I/O
    // (dahuaevtweb.cpp) Event tables over RPC2: read, switched on by the builder of the event
    // kind (1 motion ... 10 alarm input), written back only when changed.
    int SetEvtParamByWebCgi(int kind, const std::map<std::string, std::string>& params);
    bool UpdateMDSettings(Json::Value& table, const std::map<std::string, std::string>& params);
    bool UpdateFaceRule(Json::Value& table);
    bool UpdateTempRule(Json::Value& table, int kind);
    bool UpdateSmartMotionType(Json::Value& table, int kind);
    bool UpdateADSettings(Json::Value& table, const std::map<std::string, std::string>& params);
    bool UpdateTDSettings(Json::Value& table, const std::map<std::string, std::string>& params);
    bool UpdateAlarmSensorType(Json::Value& table, const std::map<std::string, std::string>& params);
    // Seven weekdays of six periods: the first spans the whole day and is on, the others off.
    static Json::Value GetDefaultTimeSection();
    // A decimal text truncated toward zero to tens ("57": 50); 0 when it holds no int.
    static int FloorToTens(const std::string& text);
    // The same, false when the text holds no int.
    static bool FloorToTens(const std::string& text, int& tens);
    // (dahuadetect.cpp) Detection switched on and tuned, by CGI or by web per model.
    int SetMotion(int sensitivity) override;
    int SetTamperingDet() override;
    int SetAudioDet() override;
    int SetPirDet() override;
    int SetAppDet(int app) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetTDParam(const std::map<int, std::string>& params) override;
    int SetMDParamByNativeCgi(const std::map<int, std::string>& params);
    int SetMDParamByWeb(const std::map<int, std::string>& params);
    int SetADParamByWeb(const std::map<int, std::string>& params);
    int SetDINormalStateByWeb(const std::map<int, int>& states);
    // (dahuaio.cpp) Alarm outputs and the inputs' Enable.
    int TriggerDO(int output, bool blOn) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int SetAlarm() override;
    // (dahuaappinfo.cpp) Which analytics applications the camera offers, by group of queries.
    int GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps) override;
    int GetAPPSmartPlanCap(std::set<std::string>& caps);
    int GetAPPCommonCap(std::set<std::string>& caps, bool blSmartPlanRead);
    int GetAPPHumanVehicleCapByWebV2(std::set<std::string>& caps);
    int GetAPPHumanVehicleCap(std::set<std::string>& caps);
    int GetAPPHumanVehicleCapByWeb(std::set<std::string>& caps);
    int GetAPPTempCap(std::set<std::string>& caps);
    // Marks the group's entries: "yes" when found or installed by the capability, else "no"
    // after a successful read; a failed read leaves the others as they are.
    static void UpdateAppInstalled(std::list<std::map<std::string, std::string>>& apps,
                                   const std::set<std::string>& caps, const std::set<std::string>& installed,
                                   const std::set<std::string>& group, bool blRead);

    // Time, light, PTZ, presets, audio
    // (dahuatime.cpp) The clock set to the recorder's time, NTP and the supplementary light.
    int ForceSyncTime(std::string& result) override;
    int ControlLight(int mode) override;
    // Daylight saving switched on or off with the start and end year.
    int SetDst(bool blOn, const std::string& year);
    // camera parameters
    // (dahuacamparam.cpp) The recorder's camera parameters: NTP, the rotation limit of smart
    // encoding, the model's image path, the overlays blended into the video. A rotation,
    // anti-flicker or day/night code outside the camera's values gives 3 before any request.
    int SetCamParam(DevParamProfile& profile) override;
    int SetCamParamNTP(const DevParamProfile& profile);
    int SetCamParamVideoWidget(const DevParamProfile& profile);
    static bool HasCamParamValues(const DevParamProfile& profile);
    // With smart encoding on, only the half turn is kept: `Rotation` becomes 2 or 0.
    void LimitRotationBySmartEncode(DevParamProfile& profile);
    int SetCamParamImage(DevParamProfile& profile);
    // end of camera parameters
    // (dahuaptz.cpp) Lens steps and continuous moves over the PTZ CGI, RPC2 or the focus
    // interfaces; the RPC2 instance of a service.
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    // The camera's code of a lens command id (continuous or step); empty for other ids.
    static std::string GetPtzCodeName(int cmd, bool blStep);
    // The recorder's speed (5 = top) on the camera's scale.
    int GetPtzSpeed(int speed);
    int FillPtzParams(int cmd, int speed, bool blStep, std::map<std::string, std::string>& params);
    int GetLensPtzArg(int cmd, int speed, std::map<std::string, std::string>& params);
    int SendPtzCgi(const std::string& path, const std::map<std::string, std::string>& params);
    // The CGI start of a step or move: its key map filled, then sent.
    int StartPtzCgi(int cmd, int speed, bool blStep, std::map<std::string, std::string>& params);
    int LensPtzSpeedByWeb(int cmd, bool blStart, int speed);
    int SetFocusZoomV3(int cmd);
    int StartFocusZoomV2(int cmd);
    int StopFocusZoomV2(int cmd);
    int StartAutoFocus();
    // Puts the service's instance (from its factory method) into the request as "object";
    // without an answer the request goes without.
    void FillRpcObject(const std::string& factory, Json::Value& request);
    // (dahuapreset.cpp) Presets (0-based here, 1-based on the camera) and auto pan.
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int LensPreset(int pos, std::string name) override;
    int AutoPanStart(int speed, bool blDirection) override;
    int AutoPanStop() override;
    int SetPresetByWeb(int number, const std::string& name);
    int LensPresetByWeb(int number, const std::string& name);
    // The number checked against the preset count of the device or of the channel's stream.
    int CheckDahuaPresetNo(int number);
    int PresetCall(const char* method, const Json::Value& params);
    int PresetCgi(const char* code, int number);
    // SetPreset (store) and LensPreset (recall) after the number check, by RPC2 or CGI.
    int StoreOrRecallPreset(int pos, const std::string& name, bool blRecall);
    // (dahuaaudioout.cpp) Two-way audio: the audio CGI upload or the owned ONVIF driver.
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    // One chunk of the multipart form with its part head and the boundary after it.
    int WriteBoundaryData(const char* data, int length);
    // "Audio/MP3" for an MP3 output format, else "Audio/G.711Mu".
    std::string GetAudioOutType() const;
    // (dahuaaudioenc.cpp) Audio encoding of the streams the recorder uses.
    int SetAudio(int setting) override;
    // The video formats (name, index) whose audio keys a stream number has.
    static std::vector<std::pair<std::string, int>> GetAudioFormats(int stmNo);
    // The camera's codec of an audio type; empty for a type without one.
    std::string GetAudioCodecName(int audioType);
    // The audio keys of a stream's formats wanted on the edit; false when the stream has none.
    bool WantStmAudio(kit::ParamEdit& edit, int audioType, int stmNo);

private:
    // The encode-capability form (indexed by channel or not), then the stream sections of the
    // report and the channel keys.
    int AddStreamSections();
    // The ONVIF driver of the same camera (an ONVIFAPI), for the audio output of some models.
    std::unique_ptr<DeviceAPI> m_OnvifApi;

protected:
    // The connection test of the capability report: a test that takes 20 s or more switches
    // every later request of the object to the curl transport.
    int TestConnTimed();

    // The open audio upload (two-way audio), null when none.
    std::unique_ptr<kit::LongUpload> m_AudioOutClient;
    std::map<std::string, std::map<std::string, std::string>> m_CapSections;
    std::vector<std::string> m_VideoCodecs;
    std::vector<std::string> m_AudioCodecs;
    std::vector<std::string> m_ApiSpecific;
    int m_Stm1MaxFps = 0;
    int m_Stm2MaxFps = 0;
    std::string m_Stm1MaxReso;
    std::string m_Stm1MinReso;
    std::string m_Stm2MaxReso;
    std::string m_Stm3MinReso;
    std::unique_ptr<DahuaRpcVendor> m_RpcVendor;
    std::unique_ptr<kit::JsonRpcSession> m_Rpc;
    bool m_MultiLens = false;
    bool m_EncodeCapsWithCh = false;
    bool m_EncodeCapsIndexed = true;
};
