// DeviceAPI: the base class of every device driver (cameras, I/O modules, speakers, door
// stations). It holds the connection data of one device, its capability, the stream settings
// last saved from the recorder's profile and the HTTP client parameters of the request
// helpers, and declares the virtual operations through which the recorder, the event plug-in
// and the test library drive a device. Every operation has a default here, so a driver
// overrides only what its device can do; most defaults answer RET_CAMAPI_NOT_SUPPORT (2).
//
// The order of the virtual operations is part of the libraries' shared interface (the event
// plug-in and the test library call them through the virtual table): never reorder, insert or
// remove one. A driver adds its own virtual operations only in its own class.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <map>
#include <string>
#include <utility>

#include "capmodel/devicecap.h"
#include "deviceapi/deviceapitypes.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/edgestorage.h"
#include "deviceapi/retcamapi.h"
#include "deviceapi/stmprofile.h"
#include "interface/dpobjectbase.h"
#include "owexport.h"
#include "owhttp.h"

struct _xmlDoc;
namespace Json {
class Value;
}
class StreamCap;

class OW_EXPORT DeviceAPI : public DPObjectBase {
public:
    // blEncodePath goes to the path-encoding position of the clients that the GET helpers
    // build: with it the client percent-encodes the value of every name=value pair of the
    // query (the capability's url_unencoded_chars excepted); "&" and "=" still split pairs, so
    // a driver encodes a user's text itself before it puts it into a path.
    DeviceAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, bool blEncodePath, bool blHttps);
    DeviceAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DPNet::HttpClientParam& param, bool blEncodePath, bool blHttps);
    ~DeviceAPI() override;

    // ---- Virtual operations, in their fixed order (function-table id in the comment) ----

    // Stream profile and stream settings
    virtual int CheckStmProfile(const STM_PROFILE& profile, bool& blChanged);                    // -
    virtual int SetStmProfile(STM_PROFILE& profile);                                             // 0
    virtual int SetVdoStmType(int vdoType, int stmType);                                         // 1
    virtual int SetDetVdoStmType(int vdoType, int stmType);                                      // -
    virtual int SetStream(std::string reso, std::string fps, std::string quality);               // 2
    virtual int SetLiveStream(std::string reso, std::string fps, std::string quality);           // 3
    virtual int SetShotReso(std::string reso);                                                   // 4

    // Presets and PTZ home
    virtual int SetPreset(int pos, std::string name);                                            // 5
    virtual int SetPTZHome(int pos, const std::string& name);                                    // 49
    virtual int GetPTZHomePosition(int& pos);                                                    // 50
    virtual int DelPreset(int pos, std::string name);                                            // 6
    virtual int GetPresets(std::map<int, std::string>& presets);                                 // 7

    // Detection settings
    virtual int SetMotion(int sensitivity);                                                      // 8
    virtual int SetDefMotion();                                                                  // 110
    virtual int SetAlarm();                                                                      // 9
    virtual int SetTamperingDet();                                                               // 47
    virtual int SetAudioDet();                                                                   // 48
    virtual int SetPirDet();                                                                     // 65
    virtual int SetAppDet(int app);                                                              // 66
    virtual int SetMDParam(const std::map<int, std::string>& params);                            // -
    virtual int SetDetParam(int detType, const std::map<int, std::string>& params, int index);   // -

    // Audio
    virtual int SetAudio(int setting);                                                           // 10
    virtual int SetAudioParams(DevAudioProfile& profile);                                        // 92
    virtual void SetAudioOutType(int type);                                                      // 83
    virtual int GetCurAudioType(int& type);                                                      // 82

    // Stream paths and ports
    virtual int GetPathPort(std::string& path, int& port);                                       // -
    virtual int GetLivePathPort(std::string& path, int& port);                                   // -
    virtual int GetMobilePathPort(std::string& path, int& port);                                 // -
    virtual int GetPathPortByProfile(CAM_PROFILE_TYPE type, std::string& path, int& port);       // 100
    virtual int GetDetPathPort(std::string& path, int& port);                                    // -
    virtual int GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol);     // -
    virtual int GetAlarmPathPort(std::string& path, int& port);                                  // -
    virtual int GetAdoPathPort(std::string& path, int& port);                                    // 81
    virtual int GetDiTrigValue(std::string& value);                                              // -
    virtual std::string GetUsrAgent();                                                           // 13
    virtual int GetShotPathPort(std::string& path, int& port, int& shotType, int option);        // 14
    virtual int GetMDParam(int& a, int& b, int& c, int& d);                                      // -

    // Lens and PTZ
    virtual int LensPTZ(int cmd, int option);                                                    // 15
    virtual int LensPTZPosition(int pan, int tilt, int zoom);                                    // 111
    virtual int GetLensPTZPosition(int axis, int& value, int option);                            // 112
    virtual int LensPTZStart(int cmd, int option);                                               // 16
    virtual int LensPTZSpeedStart(int cmd, int speed, int option);                               // 25
    virtual int LensPTZStop(int cmd, int option);                                                // 17
    virtual int LensABSPosition(int x, int y);                                                   // 26
    virtual int LensPreset(int pos, std::string name);                                           // 18
    virtual int LensSpeedPreset(int pos, std::string name, int speed);                           // 37
    virtual int SetPTZSpeed(int pan, int tilt);                                                  // 55
    virtual int AutoPanStart(int speed, bool blDirection);                                       // 35
    virtual int AutoPanStop();                                                                   // 36
    virtual int StartObjTracking();                                                              // 38
    virtual int StopObjTracking();                                                               // 39

    // Device information and connection
    virtual int GetCapability(std::list<std::map<std::string, std::string>>& sections);         // -
    virtual int GetDeviceInfo(std::map<std::string, std::string>& info);                         // -
    virtual int GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps);         // 64
    virtual int GetApplicationConfig(const std::string& app, Json::Value& config);               // -
    virtual bool IsModeledAPI();                                                                 // 19
    virtual bool IsDefinedAPI();                                                                 // 20
    virtual int TestConn();                                                                      // 21
    virtual int GetModel(std::string& model);                                                    // 85
    virtual int SetCamParam(DevParamProfile& profile);                                           // 22
    virtual int GetStreamFormat();                                                               // 23
    virtual int GetAdoStreamFormat();                                                            // 80
    virtual bool IsGetAdoStmSeparately();                                                        // 79
    virtual std::string GetAPIName();                                                            // 76
    virtual int GetPort();                                                                       // -
    virtual std::string GetCH();                                                                 // 24
    virtual std::string GetHost();                                                               // -
    virtual std::string GetUser();                                                               // -
    virtual std::string GetPassword();                                                           // -
    virtual std::string GetEncryptedPass();                                                      // 77

    // Edge storage and SD card
    virtual int DelEdgeStorage();                                                                // 27
    virtual int SetEdgeStorage(std::map<std::string, std::string>& settings);                    // 28
    virtual int GetEdgeRecList(long start, long end, const std::function<bool()>& stop,
                               std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& recs);       // 29
    virtual int CheckSDCardStatus(Json::Value& status);                                          // 30
    virtual int FormatSdCard(int& progress);                                                     // 34
    virtual int MountSDCard(bool blMount, int& result);                                          // 88
    virtual std::string GetEdgeRecPath(std::string path, long long start, long long end);        // 33

    // Audio out
    virtual int AudioOutConnect();                                                               // 40
    virtual int AudioOutSendData(char* data, int& length);                                       // 41
    virtual int AudioOutFinish();                                                                // 42
    virtual int SetAudioOutputGain(const std::string& gain);                                     // 46
    virtual int SetFetcher(FetcherProxy* fetcher);                                               // 104
    virtual FetcherProxy* GetFetcher();                                                          // 105
    virtual int SetSendOnly(bool blSendOnly);                                                    // 106
    virtual bool IsSendOnly();                                                                   // 107

    // Wiper, light and digital I/O
    virtual int ControlWiperWasher(bool blOn);                                                   // 67
    virtual int ControlLight(int mode);                                                          // 68
    virtual int TriggerSpeedDry();                                                               // 69
    virtual int SetDINormalState(const std::map<int, int>& states);                              // -
    virtual int GetDONormalState(std::map<int, int>& states);                                    // 72
    virtual int SetDONormalState(const std::map<int, int>& states);                              // 43
    virtual int GetDOCurrentState(std::map<int, int>& states);                                   // 44
    virtual int TriggerDO(int output, bool blOn);                                                // 45
    virtual int GetDIActiveState(std::map<int, int>& states);                                    // 63
    virtual int GetIOSetting(std::map<int, std::pair<int, int>>& settings);                      // 51
    virtual int SetIOSetting(const std::map<int, std::pair<int, int>>& settings);                // 52

    // Codec, regions of interest, maintenance
    virtual int SetCodecOptimizationText(const std::string& text);                               // 53
    virtual int SetKeyFrameInterval(int interval);                                               // 54
    virtual int GetRoiList(std::map<int, std::map<int, std::string>>& rois);                     // 56
    virtual int SetRoiList(std::map<int, std::map<int, std::string>> rois);                      // 57
    virtual int AddRoi(std::map<int, std::string>& roi, int& id);                                // 58
    virtual int DelRoi(std::list<int> ids);                                                      // 59
    virtual int RestartCam();                                                                    // 61
    virtual int ForceSyncTime(std::string& result);                                              // 62
    virtual void GetCameraSpecific(std::map<int, std::string>& specific);                        // -
    virtual void SaveStmProfileParams(const STM_PROFILE& profile);                               // 31
    virtual void SetVideoMode(const std::string& mode);                                          // -
    virtual int SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply);           // -
    virtual int SetDynamicGop(bool blOn);                                                        // 60
    virtual int SetDynamicFps(bool blOn);                                                        // 71
    virtual int SetEnableSRTP(bool blOn);                                                        // 84
    virtual int ControlDoor(int door, int action, int option);                                   // 70
    virtual int GetHardwareGroup(Json::Value& group);                                            // 73
    virtual int SetHardwareGroup(const Json::Value& group);                                      // 74
    virtual int RemoveHardwareGroup(const Json::Value& group);                                   // 75
    virtual void SetAPIName(const std::string& name);                                            // -
    virtual int UpdateConnAuth(DPNet::OWHttpClient& client, const Json::Value& auth);            // -
    virtual int GetImgByCustomize(unsigned char** data, int* size);                              // 78
    virtual int GetHttpVersion();                                                                // -
    virtual bool IsFirmwareGreaterOrEqual(const std::string& version);                           // 109
    virtual std::string GetDetCH();                                                              // -

    // Settings, firmware, certificates, activation, network
    virtual int RetrieveSettings(Json::Value& settings, const std::string& which);               // 95
    virtual int GetCurrentSetting(Json::Value& setting, const int& which);                       // 86
    virtual int SetMiscSetting(Json::Value& setting);                                            // 87
    virtual int ResetCam(const std::string& mode);                                               // 89
    virtual int UpgradeByFile(const std::string& path, bool blReboot);                           // 90
    virtual int UploadCertFile(const std::string& cert, const std::string& key);                 // 102
    virtual int DeleteCertFile(const std::string& cert);                                         // 103
    virtual int ActivateCam(Json::Value& data);                                                  // 91
    virtual int GetActivateStatus(bool& blActivated);                                            // 96
    virtual int SetAiConfig(Json::Value& config);                                                // 97
    virtual int SetNetworkSetting(const Json::Value& setting);                                   // 98
    virtual int SetNetworkByBroadcast(const Json::Value& setting);                               // 99
    virtual int GetInfoFromCam(Json::Value& info, const int& which);                             // 101

    // Detection parameters by type, presets count, focus
    virtual int SetADParam(const std::map<int, std::string>& params);                            // -
    virtual int SetTDParam(const std::map<int, std::string>& params);                            // -
    virtual int SetPDParam(const std::map<int, std::string>& params);                            // -
    virtual int SetQRParam(const std::map<int, std::string>& params);                            // -
    virtual int SetDIOParam(const std::map<int, std::string>& params, int index);                // -
    virtual int GetPresetCnt();                                                                  // -
    virtual int SetAutoFocus();                                                                  // -

    // ---- Capability answers (function-table ids 93 and 94) ----
    bool IsApiSpecified(const std::string& key);
    unsigned int GetRtspProtocolCap();

    // ---- Stream profile helpers ----
    bool NeedSetLiveStm(const STM_PROFILE& profile) const;
    bool NeedSetMobileStm(const STM_PROFILE& profile) const;
    bool IsStmUsed(const STM_PROFILE& profile, int stmNo) const;
    bool SetOneStmOnly(const STM_PROFILE& profile) const;
    void FillDefStmEle(StreamCap* stmCap, STM_ELEMENT& ele);
    std::string GetStmMaxReso(int stmNo);
    std::string GetStmMinReso(int stmNo);
    std::list<std::string> GetCbrList(int tvStd, const std::string& fov, int stmNo, int vdoType, const std::string& reso,
                                      const std::string& fps, int mountType, const std::string& videoMode);
    std::list<std::string> GetCbrList(const STM_ELEMENT& ele);
    std::string GetBitRateByQual(int tvStd, int stmNo, int vdoType, const std::string& reso, const std::string& fps,
                                 const std::string& quality, const std::string& fov, int mountType,
                                 const std::string& videoMode);
    std::string GetBitRateByQual(const STM_ELEMENT& ele);

    // ---- PTZ, preset, NTP and edge-storage helpers ----
    int GetPTZSpeedMax();
    int GetPTZSpeedMaxByStmNo(int stmNo);
    std::pair<int, int> GetZoomSpeedRange();
    std::pair<int, int> GetZoomSpeedRangeByStmNo(int stmNo);
    int IsPTZValid(int cmd, int stmNo);
    int IsPresetIdValid(int pos);
    int IsPresetNameValid(int pos, const std::string& name, bool blCheckUtf8);
    int IsPresetValid(int pos, const std::string& name, bool blCheckUtf8);
    std::string GetCamParamNtpServer(const std::string& server);
    std::string GetCamParamNtpServer(const DevParamProfile& profile);
    void FillEdgeStorageProfile(std::map<std::string, std::string>& settings, EDGE_STORAGE_PROFILE& out);

    // ---- HTTP request helpers ----
    // Every helper builds one client, sends, checks, maps the client result with
    // ConvHttpRetCode and reads the reply as its form says (see requests/httphelpersreq.cpp,
    // requests/httphelpershttps.cpp for HTTPS, requests/httphelpers.cpp for the shared steps).
    static int SendHttpGet(DPNet::OWHttpClient& client);
    static int SendHttpGet(DPNet::OWHttpClient& client, std::string& reply, int bufSize);
    int SendHttpGet(const std::string& path, int timeout = 10, bool blCredFirst = true,
                    DPNet::HTTP_VERSION httpVer = DPNet::HTTP_VER_DEF, const std::string& userAgent = "",
                    DPNet::TLS_VERSION tlsVer = DPNet::TLS_VERSION_DEF);
    int SendHttpGetPassiveAuth(const std::string& path, int timeout = 10);
    int SendHttpGet(const std::string& path, std::string& reply, int timeout = 10, int bufSize = 8192,
                    bool blCredFirst = true, DPNet::HTTP_VERSION httpVer = DPNet::HTTP_VER_DEF,
                    const std::string& cookie = "", const std::string& userAgent = "", bool blBufferedReads = true,
                    DPNet::TLS_VERSION tlsVer = DPNet::TLS_VERSION_DEF);
    int SendHttpGetPassiveAuth(const std::string& path, std::string& reply, int timeout = 10);
    int SendHttpGetV2(const std::string& path);
    int SendHttpGetV2(const DPNet::HttpClientParam& param, std::string& reply);
    int SendHttpGetWithUserAgent(const DPNet::HttpClientParam& param, const std::string& userAgent, std::string& reply);
    int SendHttpGetNoTruncate(const DPNet::HttpClientParam& param, std::string& reply);
    int SendHttpGetByCurl(const std::string& path, std::string& reply, int timeout = 10, int bufSize = 8192,
                          bool blCredFirst = true, DPNet::HTTP_VERSION httpVer = DPNet::HTTP_VER_DEF,
                          const std::string& cookie = "", const std::string& userAgent = "",
                          bool blBufferedReads = true, DPNet::TLS_VERSION tlsVer = DPNet::TLS_VERSION_DEF);
    // POST and PUT hand their text argument to the client as its separator characters: the
    // path is cut at the first of them into the URL path and the body, so "?" posts the query
    // of the path as the body ("set.cgi?a=1" with "?" posts "a=1" to set.cgi); a path without
    // any of them is posted whole with an empty body. The text itself is never sent.
    int SendHttpPost(const std::string& path, int timeout, const std::string& separators, bool blCredFirst = true,
                     DPNet::HTTP_VERSION httpVer = DPNet::HTTP_VER_DEF);
    int SendHttpPostPassiveAuth(const std::string& path);
    int SendHttpPostV2(const std::string& path, const std::string& separators);
    int SendHttpPostV2(const DPNet::HttpClientParam& param, const std::string& separators);
    // URL form: the text after the first "?" is posted as a form body to the part before it.
    int SendHttpPost(const std::string& url, std::string& reply, int timeout = 10, bool blCredFirst = true);
    static int SendHttpPut(DPNet::OWHttpClient& client, const std::string& separators, const std::string& contentType);
    int SendHttpPut(const std::string& path, int timeout, const std::string& separators,
                    const std::string& contentType, const std::string& cookie = "");
    int SendHttpPutV2(const DPNet::HttpClientParam& param);
    int SendHttpDelete(const std::string& path, std::string& reply, const std::string& body,
                       const std::string& contentType, int timeout = 10);
    int SendHttpsJsonGet(const std::string& path, Json::Value& reply, bool blCertCheck, int timeout);
    int SendHttpsPost(std::string& path, std::map<std::string, std::string>& params, int timeout, bool blCertCheck);

    // JSON, XML, cookie, multipart and raw-socket forms (requests/httphelpersjson.cpp,
    // httphelpersxml.cpp, httphelperscookie.cpp, httphelpersmultipart.cpp with the raw-socket forms).
    // XML documents are libxml2 documents; a reply document belongs to the caller afterwards.
    int SendHttpJsonGet(const std::string& path, Json::Value& reply, int timeout = 10, const std::string& cookie = "",
                        bool blCredFirst = true);
    int SendHttpJson(DPNet::OW_HTTP_METHOD method, const std::string& path, const Json::Value& request,
                     std::string& reply, int timeout = 10);
    int SendHttpJson(DPNet::OW_HTTP_METHOD method, const std::string& path, const Json::Value& request,
                     Json::Value& reply, int timeout = 10);
    int SendHttpJsonPost(const std::string& path, const Json::Value& request, Json::Value& reply, int timeout = 10);
    int SendHttpJsonPost(const std::string& path, const Json::Value& request, std::string& reply, int timeout = 10);
    int SendHttpJsonPut(const std::string& path, const Json::Value& request, std::string& reply, int timeout = 10);
    int SendHttpJsonDelete(const std::string& path, const Json::Value& request, std::string& reply, int timeout = 10);
    // The JSON text goes in the address: path, prefix, JSON; the prefix is the PUT's separators.
    int SendHttpJsonPut(const std::string& path, const Json::Value& request, int timeout, const std::string& prefix,
                        const std::string& cookie, const std::string& contentType);
    int SendHttpJsonPutV2(const std::string& path, const Json::Value& request, Json::Value& reply,
                          const std::string& extraHeader = "");
    static int SendHttpXmlGet(DPNet::OWHttpClient& client, int timeout, _xmlDoc*& reply);
    int SendHttpXmlGet(const std::string& path, _xmlDoc*& reply, int timeout = 10, bool blCredFirst = true);
    int SendHttpXmlGetPassiveAuth(const std::string& path, _xmlDoc*& reply, int timeout = 10);
    int SendHttpXmlGetV2(const DPNet::HttpClientParam& param, _xmlDoc*& reply);
    // Options: "cookieType", "timeOut", "extraHeader", "blForceBasicAuth", "needResponse",
    // "forceNeedResponse", "referer".
    int SendHttpXmlPost(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, const Json::Value& options,
                        const std::string& cookie);
    int SendHttpXmlPost(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, int timeout = 10,
                        const std::string& extraHeader = "", bool blForceBasicAuth = true);
    int SendHttpXmlPut(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, int timeout = 10);
    int SendHttpXmlDelete(const std::string& path, _xmlDoc*& reply, int timeout = 10);
    int SendHttpXmlSocketPost(const std::string& path, const std::string& request, _xmlDoc*& reply, int timeout,
                              bool blReplyText);
    int SendHttpXmlSocketPost(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, int timeout);
    int SendHttpPostCookie(const std::string& path, Json::Value& options, std::string& cookie);
    int SendHttpGetCookie(const std::string& path, std::string& cookie, int timeout = 10);
    int SendHttpByCookie(const std::string& path, const std::string& cookie, int timeout = 10);
    int SendHttpMultipartFormData(const std::string& path, std::map<std::string, std::string>& fields,
                                  std::string& reply, int timeout, bool blCredFirst, bool blMultipart);
    int SendHttpFormDataFilePut(const std::string& path, const std::string& filePath, std::string& reply,
                                int timeout, const std::string& partName);
    int SendHttpSocketPost(const std::string& path, const std::string& body, const std::string& connection,
                           const std::string& cacheControl, const std::string& contentType,
                           const std::string& cookie, int timeout);
    int SendHttpSocketPut(const std::string& path, std::string& reply, const std::string& body,
                          const std::string& connection, const std::string& cacheControl,
                          const std::string& contentType, const std::string& cookie, int timeout);
    static int SendSocketRequest(DPNet::OWHttpClient& client, const Json::Value& request);
    // Debug dump of a document (at most 8191 bytes); nothing when debug logging is off.
    static void LogXMLDoc(_xmlDoc* doc);

    // Parameter-by-path readers and writers of key=value CGI pages (requests/paramhelpers*.cpp).
    // A query part is appended with "?" or, when the path has one already, "&"; keys and values
    // go as they are. Only GET and POST are served (7 otherwise).
    int GetParamByPath(std::string path, const std::string& key, std::string& value, bool blAppendKey = false,
                       int timeout = 10, const char* lineSep = "\n", bool blBufferedReads = true);
    int GetParamsByPath(std::string path, std::map<std::string, std::string>& params, bool blAppendKeys = false,
                        int timeout = 10, bool blCredFirst = true, const char* lineSep = "\n",
                        bool blBufferedReads = true, int bufSize = 8192);
    // Reads the reply in parts of 8192 bytes, each cut after its last cut character, and stops as
    // soon as every key has a value.
    int GetParamsByPath(std::string path, std::map<std::string, std::string>& params, const std::string& cutChars,
                        bool blAppendKeys, int timeout, bool blCredFirst, const std::string& cookie,
                        bool blBufferedReads);
    int GetParamByPathV2(const std::string& key, std::string& value, const std::string& path = "",
                         bool blAppendKey = false);
    int GetParamsByPathV2(std::map<std::string, std::string>& params, const std::string& path = "",
                          bool blAppendKeys = false);
    int GetParamsByCurl(DPNet::OWHttpClient& client, std::map<std::string, std::string>& params, int timeout,
                        const char* lineSep);
    int GetParamByPathByCurl(std::string path, const std::string& key, std::string& value, bool blAppendKey,
                             int timeout, const char* lineSep, bool unused);
    int GetParamsByPathByCurl(std::string path, std::map<std::string, std::string>& params, bool blAppendKeys,
                              int timeout, bool blCredFirst, const char* lineSep, bool blBufferedReads, int unused);
    int GetParamsByPathByCurl(std::string path, std::map<std::string, std::string>& params, const std::string& unused,
                              bool blAppendKeys, int timeout, bool blCredFirst, const std::string& cookie,
                              bool blBufferedReads);
    int SetParamByPath(const std::string& path, const std::string& key, const std::string& value, int timeout = 10,
                       DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_GET);
    int SetParamsByPath(const std::string& path, std::map<std::string, std::string>& params, int timeout = 10,
                        DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_GET);
    int SetParamsByPath(const std::string& path, std::list<std::pair<std::string, std::string>>& params,
                        int timeout = 10, DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_GET);
    int SetParamsByPath(const std::string& path, Json::Value& document, int timeout = 10,
                        DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_GET);
    int SetParamByPathV2(const std::string& path, const std::string& key, const std::string& value,
                         DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_GET);
    int SetParamsByPathV2(const std::string& path, std::map<std::string, std::string>& params,
                          DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_GET);
    // 1 when the target was changed to the value, 0 when it already held it (or, for the
    // Json::Path form, does not exist).
    static int SetParamIfUnequal(Json::Value& root, const Json::Path& path, const Json::Value& value);
    static int SetParamIfUnequal(Json::Value& root, const std::string& path, const Json::Value& value);
    static int SetParamIfUnequal(std::list<std::pair<std::string, std::string>>& params, const std::string& key,
                                 const std::string& current, const std::string& wanted);

    static DPNet::HttpClientParam GetDeviceAPIHttpParam(const std::string& host, int port, const std::string& user,
                                                        const std::string& password, bool blHttps);
    static int ConvHttpRetCode(int owhttpRet);
    static int ConvHttpsRetCode(int httpsRet);

    // A log copy of a path, description or reply: the driver's password and the values of
    // secret keys (password, pwd, token, secret, auth, session id) replaced by "********".
    static std::string MaskSecrets(const std::string& text, const std::string& password);

protected:
    // The ONVIF service clients' transport reads the capability's authentication methods.
    friend class OnvifDeviceTransport;
    friend class DeviceAPIKitAccess;  // the driver kit (deviceapi/kit/kitaccess.h)

    // The request pipeline shared by every request helper: a client for one request (from the
    // connection data with this profile, or from a parameter record), send-then-check with the
    // one result map, and the reply readers. Drivers may use the pieces for requests of their own.
    struct ClientProfile {
        std::string path;
        int timeout = 10;
        bool blCredFirst = true;
        DPNet::HTTP_VERSION httpVer = DPNet::HTTP_VER_DEF;
        bool blBufferedReads = true;
        bool blEncodePath = true;  // percent-encode the query values of a raw-socket GET
        std::string unencodedChars;
        DPNet::TLS_VERSION tlsVer = DPNet::TLS_VERSION_DEF;
        std::string cookie;
        std::string userAgent;
    };
    // The profile of the GET helpers: path encoding from the driver's flag, the rest as given.
    ClientProfile GetProfile(const std::string& path, int timeout, bool blCredFirst, DPNet::HTTP_VERSION httpVer,
                             DPNet::TLS_VERSION tlsVer, const std::string& cookie, const std::string& userAgent,
                             bool blBufferedReads) const;
    std::unique_ptr<DPNet::OWHttpClient> MakeClient(const ClientProfile& profile) const;
    static std::unique_ptr<DPNet::OWHttpClient> MakeClient(const DPNet::HttpClientParam& param);
    // RET_CAMAPI of an exchange: the send result when it failed, else the checked response;
    // blLog writes the GET lines (send failure, status and path, check failure).
    static int SendAndCheck(DPNet::OWHttpClient& client, int sendRet, bool blLog);
    // One read of at most bufSize body bytes into the reply (6 when the read fails).
    static int ReadReplyOnce(DPNet::OWHttpClient& client, std::string& reply, int bufSize);
    // The shared POST step over the library transport (separators as for SendHttpPost).
    static int PostOnClient(DPNet::OWHttpClient& client, const std::string& separators);
    std::string MaskForLog(const std::string& text) const { return MaskSecrets(text, m_Password); }
    // Prepares a parameter read of the map readers: null for an empty map, else the keys appended
    // to the path (when asked) and the raw-socket client of the path.
    std::unique_ptr<DPNet::OWHttpClient> PrepareParamRead(std::string& path,
                                                          const std::map<std::string, std::string>& params,
                                                          bool blAppendKeys, int timeout, bool blCredFirst,
                                                          const std::string& cookie, bool blBufferedReads) const;

    // Stream capabilities of the saved profile (see deviceapiptz.cpp).
    StreamCap* LiveStmCapLoosely();
    StreamCap* StmCapExactly(int stmNo);

    std::string m_APIName;
    int m_Port;
    std::string m_Host;
    std::string m_User;
    std::string m_Password;
    std::string m_Channel;
    DeviceCap m_DevCap;
    // The ONVIF SOAP senders read the capability's authentication methods of their owner.
    friend class OnvifServiceBase;
    int m_MountType = 0;
    bool m_blHttps;
    std::string m_VideoMode;
    int m_VdoType = 0;
    int m_DetVdoType = 0;
    int m_StmType = 0;
    int m_DetStmType = 0;
    int m_TvStandard = 0;
    std::string m_Fov;
    std::string m_ShotReso;
    int m_RtspProtocol = 0;
    STM_SETTING m_RecStm;
    STM_SETTING m_LiveStm;
    STM_SETTING m_MobileStm;
    int m_KeyFrameInterval = -1;
    bool m_blDynamicGop = false;
    bool m_blDynamicFps = false;
    int m_EdgeStmIdx = 0;
    int m_PtzStmIdx = 0;
    bool m_blSrtp = false;
    DPNet::HttpClientParam m_HttpParam;
    int m_AudioOutType = 0;
    bool m_blEncodePath;
};

// Whether the stream's constant bit rates for the video type are a value list (true) or a
// range (false).
OW_EXPORT bool IsCBRListFormat(DeviceCap& cap, int tvStd, const std::string& fov, int stmNo, int vdoType,
                               const std::string& channel, int mountType, const std::string& videoMode);
