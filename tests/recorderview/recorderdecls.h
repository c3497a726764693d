// The libraries as the recorder and the event plug-in see them: the declarations they are
// compiled with, written here on their own (no header of the pack is included), so that a
// name or a signature that drifts in the pack fails to link or fails a check here.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// ---- Objects across the boundary and the member-function delegates ----

class DPObjectBase {
public:
    virtual ~DPObjectBase() {}
};

class NoneT {};

class MemFuncBase {
public:
    virtual ~MemFuncBase() {}
};

template <typename RET_TYPE, typename A1 = NoneT, typename A2 = NoneT, typename A3 = NoneT,
          typename A4 = NoneT, typename A5 = NoneT, typename A6 = NoneT, typename A7 = NoneT>
class MemFuncInterface;

template <typename R>
class MemFuncInterface<R> : public MemFuncBase {
public:
    virtual R Invoke(DPObjectBase* obj) = 0;
};
template <typename R, typename A1>
class MemFuncInterface<R, A1> : public MemFuncBase {
public:
    virtual R Invoke(DPObjectBase* obj, A1) = 0;
};
template <typename R, typename A1, typename A2>
class MemFuncInterface<R, A1, A2> : public MemFuncBase {
public:
    virtual R Invoke(DPObjectBase* obj, A1, A2) = 0;
};
template <typename R, typename A1, typename A2, typename A3>
class MemFuncInterface<R, A1, A2, A3> : public MemFuncBase {
public:
    virtual R Invoke(DPObjectBase* obj, A1, A2, A3) = 0;
};
template <typename R, typename A1, typename A2, typename A3, typename A4>
class MemFuncInterface<R, A1, A2, A3, A4> : public MemFuncBase {
public:
    virtual R Invoke(DPObjectBase* obj, A1, A2, A3, A4) = 0;
};

// ---- Records and enumerations named in signatures (only their names matter here) ----

struct STM_PROFILE;
struct DevParamProfile;
struct DevAudioProfile;
class FetcherProxy;
enum CAM_PROFILE_TYPE : int { CAM_PROFILE_REC_VIEW = 0 };
enum EDGE_REC_TYPE_KEY : int { EDGE_REC_KEY_VIEW = 0 };
enum SOAP_HEADER_TYPE : int { SOAP_HEADER_VIEW = 0 };
struct CAM_CAP_AUDIO_OUT_FORMAT;
struct CAM_CAP_CBR_INFO;
struct CamCapItemData;
struct OnvifServiceEnt;
struct OnvifVersion {
    std::string strMajor;
    std::string strMinor;
};
enum PTZ_SPEED_CONFIG : int { PTZ_SPEED_CONFIG_VIEW = 0 };
enum KEY_FRAME_TYPE : int { KEY_FRAME_TYPE_VIEW = 0 };
enum EXTRA_DATA_SRC : int { EXTRA_DATA_SRC_VIEW = 0 };
enum FRAME_TIME_CORRECTION : int { FRAME_TIME_CORRECTION_VIEW = 0 };
#include "recorderdecls_net.h"

// ---- libcamdrv: library entry points ----

const std::map<int, MemFuncBase*>* GetDeviceCapFuncTable();
const std::map<int, MemFuncBase*>* GetStreamCapFuncTable();
const std::map<int, MemFuncBase*>* GetDeviceAPIFuncTable();
DPObjectBase* DeviceCapFactory();
void ReleaseCamCap(DPObjectBase*& object);

// ---- libcamdrv: driver utilities ----

std::list<std::string> String2StrList(const std::string& text, const std::string& seps);
std::set<std::string> String2StrSet(const std::string& text, const std::string& seps);
std::list<int> String2IntList(const std::string& text, const std::string& seps);
std::vector<int> String2IntVector(const std::string& text, const std::string& seps);
std::vector<std::string> String2StrVector(const std::string& text, const std::string& sep);
std::pair<std::string, std::string> String2StrPair(const std::string& text, const std::string& sep);
std::list<int> ParseStrNumber(const std::string& text);
std::string GetFirstSubStr(const std::string& text, const std::string& chars);
std::string StrList2String(const std::list<std::string>& list, std::string sep);
std::string StrVector2String(const std::vector<std::string>& vec, const std::string& sep);
std::string IntList2String(std::list<int>& list, std::string sep);
template <typename Iter>
std::string Iter2String(Iter first, Iter last, std::string& sep);
template <typename Iter>
std::string Iter2String(Iter first, Iter last, const std::string& sep);
template <typename T>
bool IsValueInVector(const std::vector<T>& vec, T value);
bool FindSubStrInList(const std::list<std::string>& list, const std::string& sub);
std::string Trim(std::string text, const char* chars);
int StripStr(std::string& text);
int ReplaceSubstr(std::string& text, const std::string& from, const std::string& to);
void StringEraseCharacter(std::string& text, char ch);
std::string& StringToUpperCase(std::string& text);
std::string& StringToLowerCase(std::string& text);
char* Strncpy(char* dst, const char* src, unsigned size);
char* Strncpy(char* dst, const std::string& src, unsigned size);
int FindNearestValInIntVec(const std::vector<int>& vec, int value);
std::string itos(long long value);
std::string ftos(double value);
std::string Dec2HexString(int value);
int StringHex2Decimal(const char* text, int count);
std::string Bool2String(bool value, bool words);
bool String2Bool(std::string text, bool def);
unsigned long ULToLittleEndian(unsigned long value);
unsigned short USToLittleEndian(unsigned short value);
void CopyULtoBuf(char* buf, unsigned long value);
void CopyUStoBuf(char* buf, unsigned short value);
void convertToMarkdownTable(const std::vector<std::vector<std::string>>& rows, std::string& out);

int JsonParse(std::string& text, Json::Value& value, bool checkSuccess, bool collectComments);
std::string JsonWrite(Json::Value& value);
Json::Value ArrayFormatData(const Json::Value& value);
Json::Value& GetJsonValueByPath(Json::Value& root, const std::string& path, bool& missing, bool create);
bool GetJsonValueByPath(Json::Value& root, const std::string& path, std::string& out, bool create);
bool CheckJsonValueByPath(Json::Value& root, const std::string& path);
int FillJsonValueByOptions(Json::Value& root, const std::string& path, Json::Value& options,
                           const Json::Value& def);

enum TIME_ZONE_TYPE : int {
    TZ_TYPE_DLINK_NIPCA = 0,
    TZ_TYPE_DAHUA = 1,
};
double GetTimeDiff(long end, long start);
std::string GetISO8601TimeText(long t);
std::string GetStrfTime(const char* format, long t);
long GetTimeByTimeZone(TIME_ZONE_TYPE type, int index, long t);

int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
               const char* kvSeps, const char* lineSep, bool exact);
int FindKeyValByLastSep(std::string text, std::string key, std::string& value, const char* kvSeps,
                        const char* lineSep, bool exact);
void FillKeyVal(const std::string& text, std::map<std::string, std::string>& keys, const char* lineSep);

struct SHA1_CTX {
    unsigned int state[5];
    unsigned int count[2];
    unsigned char buffer[64];
};
struct WSSE_USERNAME {
    std::string strUsername;
    std::string strPasswordDigest;
    std::string strNonce;
    std::string strCreated;
};
char* HttpBase64Encode(const char* text, bool urlSafe);
std::string HttpBase64EncodeUnsigned(const unsigned char* data, unsigned length, bool urlSafe);
int Base64Decode(const std::string& text, unsigned char* out, bool urlSafe);
void SHA1Init(SHA1_CTX* ctx);
void SHA1Update(SHA1_CTX* ctx, const unsigned char* data, unsigned length);
void SHA1Final(unsigned char digest[20], SHA1_CTX* ctx);
void SHA1Transform(unsigned int state[5], const unsigned char block[64]);
std::string GetMd5String(const std::string& text);
std::string GetHMacstr(const std::string& key, const std::string& data);
WSSE_USERNAME GenWSSEUsernameToken(std::string user, std::string password);

std::string EncryptAESstr(const std::string& text, unsigned char* salt, const char* passPhrase);
std::string DecryptAESstr(const std::string& text, unsigned char* salt, const char* passPhrase);
int EncryptRSA(const std::string& publicKeyPem, const std::string& text, std::string& out);

int ResoCmp(const std::string& a, const std::string& b);
int GetVideoType(std::string name);
std::string GetVideoType(int type);
int GetAudioType(std::string name);
std::string GetAudioType(int type);
int GetStreamingType(std::string name);
std::string GetStreamingType(int type);
std::string GetFpsFullList(const std::string& fpsText);
void AddResoFpsPairToMap(const std::string& key, const std::string& fpsText,
                         std::map<std::string, std::string>& map, bool keepPrefix);

struct OW_MAC_ADDR {
    unsigned char bytes[6];
};
int GetNICCnt();
int GetLocalhostFirstNicMacIP(OW_MAC_ADDR& mac, unsigned int& ip, const std::string& peer);
int GetNXAddrForNtpService(std::string& addr, const std::string& peer);
std::string GetMacWithSymbol(std::string mac);
bool IsValidIPAddress(std::string& text);
void SetFileOwnerToOW(const std::string& path);
void GetValidCapability(std::list<std::map<std::string, std::string>>& sections);

int CountOne(unsigned int word);
bool HasKorvcamEvent(char* msg, int len);
bool HasKorvcamEvent(char* msg, int len, int detType);
int CalcKorvcamMDSize(short width, short height);
int CalcKorvcamOWRDetMDSize(int width, int height);
int GetKorvcamMDArray(char* msg, int len, char*& grid, short& width, short& height);
int GetRetrieveSettingIdx(const std::string& key);
bool IsValidRetrieveSettingIdx(const std::string& flags, int index);
void SetRetrieveSettingIdx(std::string& flags, const std::list<std::string>& keys);
void ClearRetrieveSettingIdx(std::string& flags, const std::list<std::string>& keys);
double GetValidDayToNightThreshold(double value);
double GetValidNightToDayThreshold(double value);

// ---- libcommonkit ----

class DPCommonUtils {
public:
    static std::string URLDecode(const std::string& text, bool plusIsSpace);
    static std::string urlEncoding(const std::string& text, const std::string& keep);
    static bool IsIntegerString(const std::string& text, bool allowLeadingZero);
    static time_t GetISO8601TmSec(const std::string& text);
    static bool SafeSleep(int seconds, const std::function<bool()>& stop);
    static std::string GetResoWidthStr(const std::string& reso);
    static int GetResoWidth(const std::string& reso);
    static std::string GetResoHeightStr(const std::string& reso);
    static int GetResoHeight(const std::string& reso);
    static int GetVendorModel(const std::string& key, std::string& vendor, std::string& model);
    static std::string GetOWTimeZoneTZDB();
    static std::string GetKorvCamTimeZoneByNAS();
    static bool IsAllDigit(const std::string& text);
    static bool OWIsDigit(char c);
};

// ---- libcamdrv: the ONVIF service base ----

class DeviceAPI;

struct OVF_HEADER_INFO {
    std::string strPath;
    std::string strAction;
    std::string strTo;
    std::string strSubscriptionId;
    std::string strSubscriptionIdNs;
    std::list<std::pair<std::string, std::string>> listNsPair;
};

enum SOAP_AUTH_METHOD { ws_token = 0, digest = 1 };
struct SOAP_SENDER_INFO {
    SOAP_AUTH_METHOD method;
    uint32_t failCnt;
    uint32_t succCnt;
};

class OnvifServiceBase {
public:
    OnvifServiceBase();
    virtual ~OnvifServiceBase();
    void UpdateServiceParam(DeviceAPI* owner, std::string path, std::string verMajor,
                            std::string verMinor);
    bool IsSupported();
    void SetUpdateSendSoapOrder(bool blUpdate);
    void UpdateSoapSenderList();
    std::list<SOAP_SENDER_INFO> GetAuthMethodList();
    void InitSoapSenderList();
    int SendSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout, const std::string& bodyNs);
    int SendSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                    bool blReplyText);
    int SendSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply);
    int SendWSTokenSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                           const std::string& bodyNs);
    int SendWSTokenSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                           bool blReplyText);
    int SendWSTokenSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply);
    int SendDigestSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                          const std::string& bodyNs);
    int SendDigestSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                          bool blReplyText);
    int SendDigestSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply);
    int GetRetStatusFromContent(xmlDocPtr doc);
    bool IsSOAPFaultMsg(xmlDocPtr doc, std::string& subcode, std::string& reason);
    std::string GenSOAPMsg(const std::string& body, bool blWithToken, const std::string& bodyNs);
    std::string GenSOAPMsg(const std::string& body, const OVF_HEADER_INFO& info, bool blWithToken);
    void RemoveWSToken(xmlDocPtr& doc);
    int RegistNsForONVIF(xmlXPathContextPtr ctx);
    xmlXPathObjectPtr GetXmlNodeSet(xmlDocPtr doc, const std::string& path);
    std::string GetRelativeLocalNamePath(const std::string& path, const std::string& seps);

    // The members as written, with room to spare: the object is made here.
    DeviceAPI* m_pOwner;
    std::string m_strServicePath;
    std::string m_strVerMajor;
    std::string m_strVerMinor;
    std::list<SOAP_SENDER_INFO> m_SenderList;
    bool m_blUpdateOrder;
    char m_Spare[64];
};
