// The DeviceAPI function table, called id by id as the recorder calls it: each id reaches the
// member with exactly its signature (the override of the driver's class), null objects and
// objects of another kind get the default value, and unlisted ids have no entry.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <type_traits>

#include "deviceapi/deviceapi.h"
#include "interface/devapifunctable.h"
#include "interface/libentry.h"
#include "logcapture.h"

namespace {

// Overrides every virtual operation that has an id and notes which one ran.
class RecordingDriver : public DeviceAPI {
public:
    RecordingDriver() : DeviceAPI("127.0.0.1", 80, "u", "p", "1", true, false) {}
    void Note(const char* name) { m_Last = name; }
    std::string m_Last;

    int SetStmProfile(STM_PROFILE&) override { Note("SetStmProfile"); return 4242; }
    int SetVdoStmType(int, int) override { Note("SetVdoStmType"); return 4242; }
    int SetStream(std::string, std::string, std::string) override { Note("SetStream"); return 4242; }
    int SetLiveStream(std::string, std::string, std::string) override { Note("SetLiveStream"); return 4242; }
    int SetShotReso(std::string) override { Note("SetShotReso"); return 4242; }
    int SetPreset(int, std::string) override { Note("SetPreset"); return 4242; }
    int DelPreset(int, std::string) override { Note("DelPreset"); return 4242; }
    int GetPresets(std::map<int, std::string>&) override { Note("GetPresets"); return 4242; }
    int SetMotion(int) override { Note("SetMotion"); return 4242; }
    int SetAlarm() override { Note("SetAlarm"); return 4242; }
    int SetAudio(int) override { Note("SetAudio"); return 4242; }
    std::string GetUsrAgent() override { Note("GetUsrAgent"); return "r:" + std::string(__func__); }
    int GetShotPathPort(std::string&, int&, int&, int) override { Note("GetShotPathPort"); return 4242; }
    int LensPTZ(int, int) override { Note("LensPTZ"); return 4242; }
    int LensPTZStart(int, int) override { Note("LensPTZStart"); return 4242; }
    int LensPTZStop(int, int) override { Note("LensPTZStop"); return 4242; }
    int LensPreset(int, std::string) override { Note("LensPreset"); return 4242; }
    bool IsModeledAPI() override { Note("IsModeledAPI"); return true; }
    bool IsDefinedAPI() override { Note("IsDefinedAPI"); return true; }
    int TestConn() override { Note("TestConn"); return 4242; }
    int SetCamParam(DevParamProfile&) override { Note("SetCamParam"); return 4242; }
    int GetStreamFormat() override { Note("GetStreamFormat"); return 4242; }
    std::string GetCH() override { Note("GetCH"); return "r:" + std::string(__func__); }
    int LensPTZSpeedStart(int, int, int) override { Note("LensPTZSpeedStart"); return 4242; }
    int LensABSPosition(int, int) override { Note("LensABSPosition"); return 4242; }
    int DelEdgeStorage() override { Note("DelEdgeStorage"); return 4242; }
    int SetEdgeStorage(std::map<std::string, std::string>&) override { Note("SetEdgeStorage"); return 4242; }
    int GetEdgeRecList(long, long, const std::function<bool ()>&, std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>&) override { Note("GetEdgeRecList"); return 4242; }
    int CheckSDCardStatus(Json::Value&) override { Note("CheckSDCardStatus"); return 4242; }
    void SaveStmProfileParams(const STM_PROFILE&) override { Note("SaveStmProfileParams"); }
    std::string GetEdgeRecPath(std::string, long long, long long) override { Note("GetEdgeRecPath"); return "r:" + std::string(__func__); }
    int FormatSdCard(int&) override { Note("FormatSdCard"); return 4242; }
    int AutoPanStart(int, bool) override { Note("AutoPanStart"); return 4242; }
    int AutoPanStop() override { Note("AutoPanStop"); return 4242; }
    int LensSpeedPreset(int, std::string, int) override { Note("LensSpeedPreset"); return 4242; }
    int StartObjTracking() override { Note("StartObjTracking"); return 4242; }
    int StopObjTracking() override { Note("StopObjTracking"); return 4242; }
    int AudioOutConnect() override { Note("AudioOutConnect"); return 4242; }
    int AudioOutSendData(char*, int&) override { Note("AudioOutSendData"); return 4242; }
    int AudioOutFinish() override { Note("AudioOutFinish"); return 4242; }
    int SetDONormalState(const std::map<int, int>&) override { Note("SetDONormalState"); return 4242; }
    int GetDOCurrentState(std::map<int, int>&) override { Note("GetDOCurrentState"); return 4242; }
    int TriggerDO(int, bool) override { Note("TriggerDO"); return 4242; }
    int SetAudioOutputGain(const std::string&) override { Note("SetAudioOutputGain"); return 4242; }
    int SetTamperingDet() override { Note("SetTamperingDet"); return 4242; }
    int SetAudioDet() override { Note("SetAudioDet"); return 4242; }
    int SetPTZHome(int, const std::string&) override { Note("SetPTZHome"); return 4242; }
    int GetPTZHomePosition(int&) override { Note("GetPTZHomePosition"); return 4242; }
    int GetIOSetting(std::map<int, std::pair<int, int>>&) override { Note("GetIOSetting"); return 4242; }
    int SetIOSetting(const std::map<int, std::pair<int, int>>&) override { Note("SetIOSetting"); return 4242; }
    int SetCodecOptimizationText(const std::string&) override { Note("SetCodecOptimizationText"); return 4242; }
    int SetKeyFrameInterval(int) override { Note("SetKeyFrameInterval"); return 4242; }
    int SetPTZSpeed(int, int) override { Note("SetPTZSpeed"); return 4242; }
    int GetRoiList(std::map<int, std::map<int, std::string>>&) override { Note("GetRoiList"); return 4242; }
    int SetRoiList(const std::map<int, std::map<int, std::string>>) override { Note("SetRoiList"); return 4242; }
    int AddRoi(std::map<int, std::string>&, int&) override { Note("AddRoi"); return 4242; }
    int DelRoi(std::list<int>) override { Note("DelRoi"); return 4242; }
    int SetDynamicGop(bool) override { Note("SetDynamicGop"); return 4242; }
    int RestartCam() override { Note("RestartCam"); return 4242; }
    int ForceSyncTime(std::string&) override { Note("ForceSyncTime"); return 4242; }
    int GetDIActiveState(std::map<int, int>&) override { Note("GetDIActiveState"); return 4242; }
    int GetApplicationInfo(std::list<std::map<std::string, std::string>>&) override { Note("GetApplicationInfo"); return 4242; }
    int SetPirDet() override { Note("SetPirDet"); return 4242; }
    int SetAppDet(int) override { Note("SetAppDet"); return 4242; }
    int ControlWiperWasher(bool) override { Note("ControlWiperWasher"); return 4242; }
    int ControlLight(int) override { Note("ControlLight"); return 4242; }
    int TriggerSpeedDry() override { Note("TriggerSpeedDry"); return 4242; }
    int ControlDoor(int, int, int) override { Note("ControlDoor"); return 4242; }
    int SetDynamicFps(bool) override { Note("SetDynamicFps"); return 4242; }
    int GetDONormalState(std::map<int, int>&) override { Note("GetDONormalState"); return 4242; }
    int GetHardwareGroup(Json::Value&) override { Note("GetHardwareGroup"); return 4242; }
    int SetHardwareGroup(const Json::Value&) override { Note("SetHardwareGroup"); return 4242; }
    int RemoveHardwareGroup(const Json::Value&) override { Note("RemoveHardwareGroup"); return 4242; }
    std::string GetAPIName() override { Note("GetAPIName"); return "r:" + std::string(__func__); }
    std::string GetEncryptedPass() override { Note("GetEncryptedPass"); return "r:" + std::string(__func__); }
    int GetImgByCustomize(unsigned char**, int*) override { Note("GetImgByCustomize"); return 4242; }
    bool IsGetAdoStmSeparately() override { Note("IsGetAdoStmSeparately"); return true; }
    int GetAdoStreamFormat() override { Note("GetAdoStreamFormat"); return 4242; }
    int GetAdoPathPort(std::string&, int&) override { Note("GetAdoPathPort"); return 4242; }
    int GetCurAudioType(int&) override { Note("GetCurAudioType"); return 4242; }
    void SetAudioOutType(int) override { Note("SetAudioOutType"); }
    int SetEnableSRTP(bool) override { Note("SetEnableSRTP"); return 4242; }
    int GetModel(std::string&) override { Note("GetModel"); return 4242; }
    int GetCurrentSetting(Json::Value&, const int&) override { Note("GetCurrentSetting"); return 4242; }
    int SetMiscSetting(Json::Value&) override { Note("SetMiscSetting"); return 4242; }
    int MountSDCard(bool, int&) override { Note("MountSDCard"); return 4242; }
    int ResetCam(const std::string&) override { Note("ResetCam"); return 4242; }
    int UpgradeByFile(const std::string&, bool) override { Note("UpgradeByFile"); return 4242; }
    int ActivateCam(Json::Value&) override { Note("ActivateCam"); return 4242; }
    int SetAudioParams(DevAudioProfile&) override { Note("SetAudioParams"); return 4242; }
    int RetrieveSettings(Json::Value&, const std::string&) override { Note("RetrieveSettings"); return 4242; }
    int GetActivateStatus(bool&) override { Note("GetActivateStatus"); return 4242; }
    int SetAiConfig(Json::Value&) override { Note("SetAiConfig"); return 4242; }
    int SetNetworkSetting(const Json::Value&) override { Note("SetNetworkSetting"); return 4242; }
    int SetNetworkByBroadcast(const Json::Value&) override { Note("SetNetworkByBroadcast"); return 4242; }
    int GetPathPortByProfile(CAM_PROFILE_TYPE, std::string&, int&) override { Note("GetPathPortByProfile"); return 4242; }
    int GetInfoFromCam(Json::Value&, const int&) override { Note("GetInfoFromCam"); return 4242; }
    int UploadCertFile(const std::string&, const std::string&) override { Note("UploadCertFile"); return 4242; }
    int DeleteCertFile(const std::string&) override { Note("DeleteCertFile"); return 4242; }
    int SetFetcher(FetcherProxy*) override { Note("SetFetcher"); return 4242; }
    FetcherProxy* GetFetcher() override { Note("GetFetcher"); return nullptr; }
    int SetSendOnly(bool) override { Note("SetSendOnly"); return 4242; }
    bool IsSendOnly() override { Note("IsSendOnly"); return true; }
    bool IsFirmwareGreaterOrEqual(const std::string&) override { Note("IsFirmwareGreaterOrEqual"); return true; }
    int SetDefMotion() override { Note("SetDefMotion"); return 4242; }
    int LensPTZPosition(int, int, int) override { Note("LensPTZPosition"); return 4242; }
    int GetLensPTZPosition(int, int&, int) override { Note("GetLensPTZPosition"); return 4242; }
};

struct CallResult {
    bool blFound = false;
    std::string ran;
    std::string result;
};

template <typename T>
std::string Show(const T& v)
{
    if constexpr (std::is_same<T, std::string>::value) {
        return v;
    } else if constexpr (std::is_arithmetic<T>::value) {
        return std::to_string(v);
    } else {
        return v ? "ptr" : "null";
    }
}

// Looks the id up with the signature R(A...), calls it on the object with fresh arguments.
template <typename R, typename... A>
CallResult CallId(int id, DPObjectBase* obj)
{
    CallResult out;
    auto* iface = CastMemFunc<R, A...>(FindMemFunc(GetDeviceAPIFuncTable(), id));
    if (!iface) {
        return out;
    }
    out.blFound = true;
    std::tuple<std::decay_t<A>...> args{};
    if constexpr (std::is_void<R>::value) {
        std::apply([&](auto&... v) { iface->Invoke(obj, v...); }, args);
        out.result = "void";
    } else {
        std::apply([&](auto&... v) { out.result = Show(iface->Invoke(obj, v...)); }, args);
    }
    if (auto* rec = dynamic_cast<RecordingDriver*>(obj)) {
        out.ran = rec->m_Last;
        rec->m_Last.clear();
    }
    return out;
}

struct IdRow {
    int id;
    const char* member;
    CallResult (*call)(int, DPObjectBase*);
};

const std::vector<IdRow>& Rows()
{
    static const std::vector<IdRow> s_Rows = {
        {0, "SetStmProfile", &CallId<int, STM_PROFILE&>},
        {1, "SetVdoStmType", &CallId<int, int, int>},
        {2, "SetStream", &CallId<int, std::string, std::string, std::string>},
        {3, "SetLiveStream", &CallId<int, std::string, std::string, std::string>},
        {4, "SetShotReso", &CallId<int, std::string>},
        {5, "SetPreset", &CallId<int, int, std::string>},
        {6, "DelPreset", &CallId<int, int, std::string>},
        {7, "GetPresets", &CallId<int, std::map<int, std::string>&>},
        {8, "SetMotion", &CallId<int, int>},
        {9, "SetAlarm", &CallId<int>},
        {10, "SetAudio", &CallId<int, int>},
        {13, "GetUsrAgent", &CallId<std::string>},
        {14, "GetShotPathPort", &CallId<int, std::string&, int&, int&, int>},
        {15, "LensPTZ", &CallId<int, int, int>},
        {16, "LensPTZStart", &CallId<int, int, int>},
        {17, "LensPTZStop", &CallId<int, int, int>},
        {18, "LensPreset", &CallId<int, int, std::string>},
        {19, "IsModeledAPI", &CallId<bool>},
        {20, "IsDefinedAPI", &CallId<bool>},
        {21, "TestConn", &CallId<int>},
        {22, "SetCamParam", &CallId<int, DevParamProfile&>},
        {23, "GetStreamFormat", &CallId<int>},
        {24, "GetCH", &CallId<std::string>},
        {25, "LensPTZSpeedStart", &CallId<int, int, int, int>},
        {26, "LensABSPosition", &CallId<int, int, int>},
        {27, "DelEdgeStorage", &CallId<int>},
        {28, "SetEdgeStorage", &CallId<int, std::map<std::string, std::string>&>},
        {29, "GetEdgeRecList", &CallId<int, long, long, const std::function<bool ()>&, std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>&>},
        {30, "CheckSDCardStatus", &CallId<int, Json::Value&>},
        {31, "SaveStmProfileParams", &CallId<void, const STM_PROFILE&>},
        {33, "GetEdgeRecPath", &CallId<std::string, std::string, long long, long long>},
        {34, "FormatSdCard", &CallId<int, int&>},
        {35, "AutoPanStart", &CallId<int, int, bool>},
        {36, "AutoPanStop", &CallId<int>},
        {37, "LensSpeedPreset", &CallId<int, int, std::string, int>},
        {38, "StartObjTracking", &CallId<int>},
        {39, "StopObjTracking", &CallId<int>},
        {40, "AudioOutConnect", &CallId<int>},
        {41, "AudioOutSendData", &CallId<int, char*, int&>},
        {42, "AudioOutFinish", &CallId<int>},
        {43, "SetDONormalState", &CallId<int, const std::map<int, int>&>},
        {44, "GetDOCurrentState", &CallId<int, std::map<int, int>&>},
        {45, "TriggerDO", &CallId<int, int, bool>},
        {46, "SetAudioOutputGain", &CallId<int, const std::string&>},
        {47, "SetTamperingDet", &CallId<int>},
        {48, "SetAudioDet", &CallId<int>},
        {49, "SetPTZHome", &CallId<int, int, const std::string&>},
        {50, "GetPTZHomePosition", &CallId<int, int&>},
        {51, "GetIOSetting", &CallId<int, std::map<int, std::pair<int, int>>&>},
        {52, "SetIOSetting", &CallId<int, const std::map<int, std::pair<int, int>>&>},
        {53, "SetCodecOptimizationText", &CallId<int, const std::string&>},
        {54, "SetKeyFrameInterval", &CallId<int, int>},
        {55, "SetPTZSpeed", &CallId<int, int, int>},
        {56, "GetRoiList", &CallId<int, std::map<int, std::map<int, std::string>>&>},
        {57, "SetRoiList", &CallId<int, const std::map<int, std::map<int, std::string>>>},
        {58, "AddRoi", &CallId<int, std::map<int, std::string>&, int&>},
        {59, "DelRoi", &CallId<int, std::list<int>>},
        {60, "SetDynamicGop", &CallId<int, bool>},
        {61, "RestartCam", &CallId<int>},
        {62, "ForceSyncTime", &CallId<int, std::string&>},
        {63, "GetDIActiveState", &CallId<int, std::map<int, int>&>},
        {64, "GetApplicationInfo", &CallId<int, std::list<std::map<std::string, std::string>>&>},
        {65, "SetPirDet", &CallId<int>},
        {66, "SetAppDet", &CallId<int, int>},
        {67, "ControlWiperWasher", &CallId<int, bool>},
        {68, "ControlLight", &CallId<int, int>},
        {69, "TriggerSpeedDry", &CallId<int>},
        {70, "ControlDoor", &CallId<int, int, int, int>},
        {71, "SetDynamicFps", &CallId<int, bool>},
        {72, "GetDONormalState", &CallId<int, std::map<int, int>&>},
        {73, "GetHardwareGroup", &CallId<int, Json::Value&>},
        {74, "SetHardwareGroup", &CallId<int, const Json::Value&>},
        {75, "RemoveHardwareGroup", &CallId<int, const Json::Value&>},
        {76, "GetAPIName", &CallId<std::string>},
        {77, "GetEncryptedPass", &CallId<std::string>},
        {78, "GetImgByCustomize", &CallId<int, unsigned char**, int*>},
        {79, "IsGetAdoStmSeparately", &CallId<bool>},
        {80, "GetAdoStreamFormat", &CallId<int>},
        {81, "GetAdoPathPort", &CallId<int, std::string&, int&>},
        {82, "GetCurAudioType", &CallId<int, int&>},
        {83, "SetAudioOutType", &CallId<void, int>},
        {84, "SetEnableSRTP", &CallId<int, bool>},
        {85, "GetModel", &CallId<int, std::string&>},
        {86, "GetCurrentSetting", &CallId<int, Json::Value&, const int&>},
        {87, "SetMiscSetting", &CallId<int, Json::Value&>},
        {88, "MountSDCard", &CallId<int, bool, int&>},
        {89, "ResetCam", &CallId<int, const std::string&>},
        {90, "UpgradeByFile", &CallId<int, const std::string&, bool>},
        {91, "ActivateCam", &CallId<int, Json::Value&>},
        {92, "SetAudioParams", &CallId<int, DevAudioProfile&>},
        {93, "IsApiSpecified", &CallId<bool, const std::string&>},
        {94, "GetRtspProtocolCap", &CallId<unsigned int>},
        {95, "RetrieveSettings", &CallId<int, Json::Value&, const std::string&>},
        {96, "GetActivateStatus", &CallId<int, bool&>},
        {97, "SetAiConfig", &CallId<int, Json::Value&>},
        {98, "SetNetworkSetting", &CallId<int, const Json::Value&>},
        {99, "SetNetworkByBroadcast", &CallId<int, const Json::Value&>},
        {100, "GetPathPortByProfile", &CallId<int, CAM_PROFILE_TYPE, std::string&, int&>},
        {101, "GetInfoFromCam", &CallId<int, Json::Value&, const int&>},
        {102, "UploadCertFile", &CallId<int, const std::string&, const std::string&>},
        {103, "DeleteCertFile", &CallId<int, const std::string&>},
        {104, "SetFetcher", &CallId<int, FetcherProxy*>},
        {105, "GetFetcher", &CallId<FetcherProxy*>},
        {106, "SetSendOnly", &CallId<int, bool>},
        {107, "IsSendOnly", &CallId<bool>},
        {109, "IsFirmwareGreaterOrEqual", &CallId<bool, const std::string&>},
        {110, "SetDefMotion", &CallId<int>},
        {111, "LensPTZPosition", &CallId<int, int, int, int>},
        {112, "GetLensPTZPosition", &CallId<int, int, int&, int>},
    };
    return s_Rows;
}

TEST(DeviceAPIFuncTable, EveryIdReachesItsMemberWithItsSignature)
{
    RecordingDriver driver;
    const MemFuncTable* table = GetDeviceAPIFuncTable();
    ASSERT_EQ(109u, table->size());
    ASSERT_EQ(109u, Rows().size());
    for (const IdRow& row : Rows()) {
        const CallResult r = row.call(row.id, &driver);
        ASSERT_TRUE(r.blFound) << row.id;
        const std::string member = row.member;
        if (row.id == 93 || row.id == 94) {
            EXPECT_EQ("", r.ran) << row.id;  // not virtual: answered from the capability
            continue;
        }
        EXPECT_EQ(member, r.ran) << row.id;
        if (r.result != "void" && r.result != "null") {
            EXPECT_TRUE(r.result == "4242" || r.result == "1" || r.result == "r:" + member) << row.id << " " << r.result;
        }
    }
}

TEST(DeviceAPIFuncTable, NullOrForeignObjectGetsTheDefaultWithoutACall)
{
    DeviceCap cap;
    for (const IdRow& row : Rows()) {
        for (DPObjectBase* obj : {static_cast<DPObjectBase*>(nullptr), static_cast<DPObjectBase*>(&cap)}) {
            const CallResult r = row.call(row.id, obj);
            ASSERT_TRUE(r.blFound) << row.id;
            EXPECT_TRUE(r.result == "0" || r.result == "" || r.result == "null" || r.result == "void")
                << row.id << " " << r.result;
        }
    }
}

TEST(DeviceAPIFuncTable, BaseDefaultsAndCapabilityAnswers)
{
    DeviceAPI plain("127.0.0.1", 80, "u", "p", "1", true, false);
    STM_PROFILE profile;
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, (InvokeMemFunc<int, STM_PROFILE&>(GetDeviceAPIFuncTable(), 0, &plain, profile)));
    RecordingDriver rec;
    EXPECT_EQ(4242, (InvokeMemFunc<int, STM_PROFILE&>(GetDeviceAPIFuncTable(), 0, &rec, profile)));
    const std::string key = "no_such_key";
    EXPECT_EQ(plain.IsApiSpecified(key),
              (InvokeMemFunc<bool, const std::string&>(GetDeviceAPIFuncTable(), 93, &rec, key)));
    EXPECT_EQ(plain.GetRtspProtocolCap(), (InvokeMemFunc<unsigned int>(GetDeviceAPIFuncTable(), 94, &rec)));
}

TEST(DeviceAPIFuncTable, UnlistedIdsAndOtherSignaturesFindNothing)
{
    const MemFuncTable* table = GetDeviceAPIFuncTable();
    for (int id : {11, 12, 32, 108, 113, -1}) {
        EXPECT_EQ(nullptr, FindMemFunc(table, id)) << id;
    }
    EXPECT_EQ(109u, table->size());  // looking up did not insert
    // 57 takes its map by value and const; a reference signature gets no interface.
    EXPECT_EQ(nullptr, (CastMemFunc<int, std::map<int, std::map<int, std::string>>&>(FindMemFunc(table, 57))));
    EXPECT_NE(nullptr, (CastMemFunc<int, const std::map<int, std::map<int, std::string>>>(FindMemFunc(table, 57))));
}

TEST(DeviceAPIFuncTable, GetEdgeRecListWorksOnTheCallersObjects)
{
    struct EdgeDriver : DeviceAPI {
        EdgeDriver() : DeviceAPI("h", 80, "u", "p", "1", true, false) {}
        int GetEdgeRecList(long start, long, const std::function<bool()>& stop,
                           std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& recs) override
        {
            recs.push_back({});
            return stop() ? static_cast<int>(start) : -1;
        }
    } driver;
    std::list<std::map<EDGE_REC_TYPE_KEY, std::string>> recs;
    int asked = 0;
    const std::function<bool()> stop = [&asked] { return ++asked > 0; };
    EXPECT_EQ(7, (InvokeMemFunc<int, long, long, const std::function<bool()>&,
                                std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>&>(GetDeviceAPIFuncTable(), 29,
                                                                                      &driver, 7L, 9L, stop, recs)));
    EXPECT_EQ(1u, recs.size());
    EXPECT_EQ(1, asked);
}

TEST(LibEntry, GettersHandOutTheOneTableEach)
{
    EXPECT_EQ(GetDeviceAPIFuncTable(), GetDeviceAPIFuncTable());
    EXPECT_EQ(GetDeviceCapFuncTable(), GetDeviceCapFuncTable());
    EXPECT_EQ(GetStreamCapFuncTable(), GetStreamCapFuncTable());
    EXPECT_EQ(143u, GetDeviceCapFuncTable()->size());
    EXPECT_EQ(35u, GetStreamCapFuncTable()->size());
}

}  // namespace

namespace {

TEST(LibEntry, CapabilityFactoriesCopyOnlyCapabilities)
{
    DeviceAPI driver("h", 80, "u", "p", "1", true, false);
    DPObjectBase* src = DeviceCapFactory(std::string("Nobody"), std::string("N-1"), std::string("unused"),
                                         std::string(""));
    ASSERT_NE(nullptr, dynamic_cast<DeviceCap*>(src));
    static_cast<DeviceCap*>(src)->Reset();
    DPObjectBase* fromDriver = DeviceCapFactory(&driver);
    ASSERT_NE(nullptr, dynamic_cast<DeviceCap*>(fromDriver));
    EXPECT_EQ("", static_cast<DeviceCap*>(fromDriver)->GetAPIName());

    DPObjectBase* dest = DeviceCapFactory();
    owtest::LogCapture log;
    DeviceCapAssign(dest, &driver);
    EXPECT_TRUE(log.Contains("Got a NULL pointer in assignment\n"));
    DeviceCapAssign(nullptr, src);
    EXPECT_EQ(2u, log.Records().size());
    DeviceCapAssign(dest, src);
    EXPECT_EQ(2u, log.Records().size());

    DPObjectBase* asDriver = new DeviceAPI("h", 80, "u", "p", "1", true, false);
    ReleaseCamCap(asDriver);  // any object
    EXPECT_EQ(nullptr, asDriver);
    ReleaseCamCap(src);
    ReleaseCamCap(fromDriver);
    ReleaseDeviceAPIFactory(dest);
    EXPECT_EQ(nullptr, dest);
}

}  // namespace
