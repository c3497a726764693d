// The virtual tables as the event plug-in and the test library call them: the classes are
// declared here in the written order of their virtual operations, and each slot of the
// library's own virtual table must hold the operation of that name and parameter list. The
// library's slot is named by the dynamic symbol of the function it holds.
#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <typeinfo>

#include "recorderdecls.h"

class DeviceAPI : public DPObjectBase {
public:
    virtual ~DeviceAPI();
    virtual int CheckStmProfile(const STM_PROFILE&, bool&);
    virtual int SetStmProfile(STM_PROFILE&);
    virtual int SetVdoStmType(int, int);
    virtual int SetDetVdoStmType(int, int);
    virtual int SetStream(std::string, std::string, std::string);
    virtual int SetLiveStream(std::string, std::string, std::string);
    virtual int SetShotReso(std::string);
    virtual int SetPreset(int, std::string);
    virtual int SetPTZHome(int, const std::string&);
    virtual int GetPTZHomePosition(int&);
    virtual int DelPreset(int, std::string);
    virtual int GetPresets(std::map<int, std::string>&);
    virtual int SetMotion(int);
    virtual int SetDefMotion();
    virtual int SetAlarm();
    virtual int SetTamperingDet();
    virtual int SetAudioDet();
    virtual int SetPirDet();
    virtual int SetAppDet(int);
    virtual int SetMDParam(const std::map<int, std::string>&);
    virtual int SetDetParam(int, const std::map<int, std::string>&, int);
    virtual int SetAudio(int);
    virtual int SetAudioParams(DevAudioProfile&);
    virtual void SetAudioOutType(int);
    virtual int GetCurAudioType(int&);
    virtual int GetPathPort(std::string&, int&);
    virtual int GetLivePathPort(std::string&, int&);
    virtual int GetMobilePathPort(std::string&, int&);
    virtual int GetPathPortByProfile(CAM_PROFILE_TYPE, std::string&, int&);
    virtual int GetDetPathPort(std::string&, int&);
    virtual int GetDetPathPortProtocol(std::string&, int&, std::string&);
    virtual int GetAlarmPathPort(std::string&, int&);
    virtual int GetAdoPathPort(std::string&, int&);
    virtual int GetDiTrigValue(std::string&);
    virtual std::string GetUsrAgent();
    virtual int GetShotPathPort(std::string&, int&, int&, int);
    virtual int GetMDParam(int&, int&, int&, int&);
    virtual int LensPTZ(int, int);
    virtual int LensPTZPosition(int, int, int);
    virtual int GetLensPTZPosition(int, int&, int);
    virtual int LensPTZStart(int, int);
    virtual int LensPTZSpeedStart(int, int, int);
    virtual int LensPTZStop(int, int);
    virtual int LensABSPosition(int, int);
    virtual int LensPreset(int, std::string);
    virtual int LensSpeedPreset(int, std::string, int);
    virtual int SetPTZSpeed(int, int);
    virtual int AutoPanStart(int, bool);
    virtual int AutoPanStop();
    virtual int StartObjTracking();
    virtual int StopObjTracking();
    virtual int GetCapability(std::list<std::map<std::string, std::string>>&);
    virtual int GetDeviceInfo(std::map<std::string, std::string>&);
    virtual int GetApplicationInfo(std::list<std::map<std::string, std::string>>&);
    virtual int GetApplicationConfig(const std::string&, Json::Value&);
    virtual bool IsModeledAPI();
    virtual bool IsDefinedAPI();
    virtual int TestConn();
    virtual int GetModel(std::string&);
    virtual int SetCamParam(DevParamProfile&);
    virtual int GetStreamFormat();
    virtual int GetAdoStreamFormat();
    virtual bool IsGetAdoStmSeparately();
    virtual std::string GetAPIName();
    virtual int GetPort();
    virtual std::string GetCH();
    virtual std::string GetHost();
    virtual std::string GetUser();
    virtual std::string GetPassword();
    virtual std::string GetEncryptedPass();
    virtual int DelEdgeStorage();
    virtual int SetEdgeStorage(std::map<std::string, std::string>&);
    virtual int GetEdgeRecList(long, long, const std::function<bool()>&, std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>&);
    virtual int CheckSDCardStatus(Json::Value&);
    virtual int FormatSdCard(int&);
    virtual int MountSDCard(bool, int&);
    virtual std::string GetEdgeRecPath(std::string, long long, long long);
    virtual int AudioOutConnect();
    virtual int AudioOutSendData(char*, int&);
    virtual int AudioOutFinish();
    virtual int SetAudioOutputGain(const std::string&);
    virtual int SetFetcher(FetcherProxy*);
    virtual FetcherProxy* GetFetcher();
    virtual int SetSendOnly(bool);
    virtual bool IsSendOnly();
    virtual int ControlWiperWasher(bool);
    virtual int ControlLight(int);
    virtual int TriggerSpeedDry();
    virtual int SetDINormalState(const std::map<int, int>&);
    virtual int GetDONormalState(std::map<int, int>&);
    virtual int SetDONormalState(const std::map<int, int>&);
    virtual int GetDOCurrentState(std::map<int, int>&);
    virtual int TriggerDO(int, bool);
    virtual int GetDIActiveState(std::map<int, int>&);
    virtual int GetIOSetting(std::map<int, std::pair<int, int>>&);
    virtual int SetIOSetting(const std::map<int, std::pair<int, int>>&);
    virtual int SetCodecOptimizationText(const std::string&);
    virtual int SetKeyFrameInterval(int);
    virtual int GetRoiList(std::map<int, std::map<int, std::string>>&);
    virtual int SetRoiList(std::map<int, std::map<int, std::string>>);
    virtual int AddRoi(std::map<int, std::string>&, int&);
    virtual int DelRoi(std::list<int>);
    virtual int RestartCam();
    virtual int ForceSyncTime(std::string&);
    virtual void GetCameraSpecific(std::map<int, std::string>&);
    virtual void SaveStmProfileParams(const STM_PROFILE&);
    virtual void SetVideoMode(const std::string&);
    virtual int SendSOAPMsg(SOAP_HEADER_TYPE, std::string, _xmlDoc*&);
    virtual int SetDynamicGop(bool);
    virtual int SetDynamicFps(bool);
    virtual int SetEnableSRTP(bool);
    virtual int ControlDoor(int, int, int);
    virtual int GetHardwareGroup(Json::Value&);
    virtual int SetHardwareGroup(const Json::Value&);
    virtual int RemoveHardwareGroup(const Json::Value&);
    virtual void SetAPIName(const std::string&);
    virtual int UpdateConnAuth(DPNet::OWHttpClient&, const Json::Value&);
    virtual int GetImgByCustomize(unsigned char**, int*);
    virtual int GetHttpVersion();
    virtual bool IsFirmwareGreaterOrEqual(const std::string&);
    virtual std::string GetDetCH();
    virtual int RetrieveSettings(Json::Value&, const std::string&);
    virtual int GetCurrentSetting(Json::Value&, const int&);
    virtual int SetMiscSetting(Json::Value&);
    virtual int ResetCam(const std::string&);
    virtual int UpgradeByFile(const std::string&, bool);
    virtual int UploadCertFile(const std::string&, const std::string&);
    virtual int DeleteCertFile(const std::string&);
    virtual int ActivateCam(Json::Value&);
    virtual int GetActivateStatus(bool&);
    virtual int SetAiConfig(Json::Value&);
    virtual int SetNetworkSetting(const Json::Value&);
    virtual int SetNetworkByBroadcast(const Json::Value&);
    virtual int GetInfoFromCam(Json::Value&, const int&);
    virtual int SetADParam(const std::map<int, std::string>&);
    virtual int SetTDParam(const std::map<int, std::string>&);
    virtual int SetPDParam(const std::map<int, std::string>&);
    virtual int SetQRParam(const std::map<int, std::string>&);
    virtual int SetDIOParam(const std::map<int, std::string>&, int);
    virtual int GetPresetCnt();
    virtual int SetAutoFocus();
};

// The generation-7 v2 Vivotek driver's own operations, after the DeviceAPI slots.
class Vivotek7v2API : public DeviceAPI {
public:
    virtual int GetDINormalState(std::map<int, int>&);
    virtual int IsDOTriggered(std::map<int, bool>&);
};

// The second-generation PSIA driver's own operations, after DeviceAPI's.
class HIKVISIONV2API : public DeviceAPI {
public:
    virtual int GetDINormalState(std::map<int, int>&);
    virtual int IsDOTriggered(std::map<int, bool>&);
};

struct OVF_MED_SERV_CAP;
struct OVF_MED_URI;
struct OVF_MED_PROFILE;
struct OVF_MED_VDO_SRC_CONF;
struct OVF_MED_VDO_SRC_CONF_OPT;
struct OVF_MED_VDO_ENC_CONF;
struct OVF_MED_AUD_ENC_CONF;
struct OVF_MED_AUD_SRC_CONF;
struct OVF_MED_AUD_CODEC;
struct OVF_MED_AUD_OUT_CONF;
struct OVF_MED_AUD_OUT_CONF_OPT;
struct OVF_MED_AUD_DEC_CONF;
struct OVF_MED_AUD_DEC_CONF_OPT;

class OnvifMediaServiceBase : public OnvifServiceBase {
public:
    virtual ~OnvifMediaServiceBase();
    virtual int GetServiceCapabilites(OVF_MED_SERV_CAP&);
    virtual int GetStreamUri(const std::string&, int, OVF_MED_URI&);
    virtual int GetSnapshotUri(const std::string&, OVF_MED_URI&);
    virtual int GetProfile(const std::string&, OVF_MED_PROFILE&);
    virtual int GetProfiles(std::list<OVF_MED_PROFILE>&);
    virtual int CreateProfile(const std::string&, OVF_MED_PROFILE&);
    virtual int DeleteProfile(const std::string&);
    virtual int GetVideoSourceConfigurations(std::list<OVF_MED_VDO_SRC_CONF>&);
    virtual int GetVideoSourceConfigurationOptions(const std::string&, OVF_MED_VDO_SRC_CONF_OPT&);
    virtual int GetVideoEncoderConfigurations(std::list<OVF_MED_VDO_ENC_CONF>&);
    virtual int SetVideoSourceConfiguration(const OVF_MED_VDO_SRC_CONF&);
    virtual int SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF&);
    virtual int AddAudioEncoderConfiguration(const std::string&, const std::string&);
    virtual int SetAudioEncoderConfiguration(OVF_MED_AUD_ENC_CONF&);
    virtual int GetAudioEncoderConfigurations(std::list<OVF_MED_AUD_ENC_CONF>&);
    virtual int AddAudioSourceConfiguration(const std::string&, const std::string&);
    virtual int GetAudioSourceConfigurations(std::list<OVF_MED_AUD_SRC_CONF>&);
    virtual int GetAudioEncoderConfigurationOptions(std::string, std::list<OVF_MED_AUD_CODEC>&);
    virtual int GetAudioOutputConfigurations(std::vector<OVF_MED_AUD_OUT_CONF>&);
    virtual int GetCompatibleAudioOutputConfigurations(const std::string&, std::vector<OVF_MED_AUD_OUT_CONF>&);
    virtual int GetAudioOutputConfigurationOptions(const std::string&, OVF_MED_AUD_OUT_CONF_OPT&);
    virtual int SetAudioOutputConfiguration(const OVF_MED_AUD_OUT_CONF&);
    virtual int AddAudioOutputConfiguration(const std::string&, const std::string&);
    virtual int RemoveAudioOutputConfiguration(const std::string&, const std::string&);
    virtual int GetAudioDecoderConfigurations(std::vector<OVF_MED_AUD_DEC_CONF>&);
    virtual int GetCompatibleAudioDecoderConfigurations(const std::string&, std::vector<OVF_MED_AUD_DEC_CONF>&);
    virtual int GetAudioDecoderConfigurationOptions(const std::string&, OVF_MED_AUD_DEC_CONF_OPT&);
    virtual int AddAudioDecoderConfiguration(const std::string&, const std::string&);
    virtual int RemoveAudioDecoderConfiguration(const std::string&, const std::string&);
    virtual int AddPTZConfiguration(const std::string&, const std::string&);
};

namespace {

std::string Demangle(const char* name)
{
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

// The byte offset of a virtual member in the virtual table, from the member pointer as the
// platform's C++ ABI stores it.
template <typename M>
std::ptrdiff_t SlotOffset(M member)
{
    struct Repr {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adj;
    } repr;
    static_assert(sizeof(M) == sizeof(Repr), "two-word member pointer");
    std::memcpy(&repr, &member, sizeof(repr));
#if defined(__arm__) || defined(__aarch64__)
    return (repr.adj & 1) ? repr.ptr : -1;
#else
    return (repr.ptr & 1) ? repr.ptr - 1 : -1;
#endif
}

struct Slot {
    std::string name;
    std::ptrdiff_t offset;
    std::string type;  // "int (DeviceAPI::*)(STM_PROFILE&)"
};

template <typename M>
Slot MakeSlot(const char* name, M member)
{
    return {name, SlotOffset(member), Demangle(typeid(M).name())};
}
#define OW_SLOT(cls, name) MakeSlot(#name, &cls::name)

// "Class::Name(params)" for a slot, as the symbol of the function in it demangles.
std::string Expected(const std::string& cls, const Slot& slot)
{
    const std::string marker = "::*)";
    const size_t at = slot.type.find(marker);
    return cls + "::" + slot.name + (at == std::string::npos ? "?" : slot.type.substr(at + marker.size()));
}

// Demangled name -> address of every defined dynamic symbol of the shared object that holds
// `inside`, read from its file.
std::map<std::string, const void*> DynamicSymbols(const void* inside)
{
    std::map<std::string, const void*> out;
    Dl_info info{};
    if (dladdr(inside, &info) == 0 || !info.dli_fname) {
        return out;
    }
    std::ifstream file(info.dli_fname, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (image.size() < sizeof(ElfW(Ehdr))) {
        return out;
    }
    ElfW(Ehdr) eh;
    std::memcpy(&eh, image.data(), sizeof(eh));
    std::vector<ElfW(Shdr)> sections(eh.e_shnum);
    if (eh.e_shoff + eh.e_shnum * sizeof(ElfW(Shdr)) > image.size()) {
        return out;
    }
    std::memcpy(sections.data(), image.data() + eh.e_shoff, eh.e_shnum * sizeof(ElfW(Shdr)));
    for (const ElfW(Shdr)& sh : sections) {
        if (sh.sh_type != SHT_DYNSYM || sh.sh_link >= sections.size()) {
            continue;
        }
        const ElfW(Shdr)& strs = sections[sh.sh_link];
        for (size_t off = 0; off + sizeof(ElfW(Sym)) <= sh.sh_size; off += sizeof(ElfW(Sym))) {
            ElfW(Sym) sym;
            std::memcpy(&sym, image.data() + sh.sh_offset + off, sizeof(sym));
            if (sym.st_shndx == SHN_UNDEF || sym.st_value == 0 || sym.st_name >= strs.sh_size) {
                continue;
            }
            const char* name = image.data() + strs.sh_offset + sym.st_name;
            // A function that returns a std::string carries the string's ABI tag in its name.
            std::string demangled = Demangle(name);
            for (size_t tag = demangled.find("[abi:"); tag != std::string::npos; tag = demangled.find("[abi:")) {
                demangled.erase(tag, demangled.find(']', tag) + 1 - tag);
            }
            out[demangled] = static_cast<const char*>(info.dli_fbase) + sym.st_value;
        }
    }
    return out;
}

// Checks every slot of the library's virtual table of a class (exported as `vtableSymbol`):
// it must hold the function "implementer::name(params)".
void ExpectVtable(const char* vtableSymbol, const std::vector<Slot>& slots,
                  const std::string& implementer)
{
    void* vtable = dlsym(RTLD_DEFAULT, vtableSymbol);
    ASSERT_NE(nullptr, vtable) << vtableSymbol;
    const std::map<std::string, const void*> symbols = DynamicSymbols(vtable);
    ASSERT_FALSE(symbols.empty());
    const char* first = static_cast<const char*>(vtable) + 2 * sizeof(void*);
    for (const Slot& slot : slots) {
        ASSERT_GE(slot.offset, 0) << slot.name << " is not virtual here";
        const void* fn = nullptr;
        std::memcpy(&fn, first + slot.offset, sizeof(fn));
        const std::string expected = Expected(implementer, slot);
        const auto it = symbols.find(expected);
        ASSERT_NE(symbols.end(), it) << expected << " is not exported";
        Dl_info info{};
        dladdr(fn, &info);
        EXPECT_EQ(it->second, fn) << vtableSymbol << " slot "
                                  << slot.offset / static_cast<std::ptrdiff_t>(sizeof(void*))
                                  << ": wanted " << expected << ", holds "
                                  << (info.dli_sname ? Demangle(info.dli_sname) : "?");
    }
}

TEST(RecorderView, DeviceAPIVirtualOrderAsWritten)
{
    const std::vector<Slot> slots = {
    OW_SLOT(DeviceAPI, CheckStmProfile),
    OW_SLOT(DeviceAPI, SetStmProfile),
    OW_SLOT(DeviceAPI, SetVdoStmType),
    OW_SLOT(DeviceAPI, SetDetVdoStmType),
    OW_SLOT(DeviceAPI, SetStream),
    OW_SLOT(DeviceAPI, SetLiveStream),
    OW_SLOT(DeviceAPI, SetShotReso),
    OW_SLOT(DeviceAPI, SetPreset),
    OW_SLOT(DeviceAPI, SetPTZHome),
    OW_SLOT(DeviceAPI, GetPTZHomePosition),
    OW_SLOT(DeviceAPI, DelPreset),
    OW_SLOT(DeviceAPI, GetPresets),
    OW_SLOT(DeviceAPI, SetMotion),
    OW_SLOT(DeviceAPI, SetDefMotion),
    OW_SLOT(DeviceAPI, SetAlarm),
    OW_SLOT(DeviceAPI, SetTamperingDet),
    OW_SLOT(DeviceAPI, SetAudioDet),
    OW_SLOT(DeviceAPI, SetPirDet),
    OW_SLOT(DeviceAPI, SetAppDet),
    OW_SLOT(DeviceAPI, SetMDParam),
    OW_SLOT(DeviceAPI, SetDetParam),
    OW_SLOT(DeviceAPI, SetAudio),
    OW_SLOT(DeviceAPI, SetAudioParams),
    OW_SLOT(DeviceAPI, SetAudioOutType),
    OW_SLOT(DeviceAPI, GetCurAudioType),
    OW_SLOT(DeviceAPI, GetPathPort),
    OW_SLOT(DeviceAPI, GetLivePathPort),
    OW_SLOT(DeviceAPI, GetMobilePathPort),
    OW_SLOT(DeviceAPI, GetPathPortByProfile),
    OW_SLOT(DeviceAPI, GetDetPathPort),
    OW_SLOT(DeviceAPI, GetDetPathPortProtocol),
    OW_SLOT(DeviceAPI, GetAlarmPathPort),
    OW_SLOT(DeviceAPI, GetAdoPathPort),
    OW_SLOT(DeviceAPI, GetDiTrigValue),
    OW_SLOT(DeviceAPI, GetUsrAgent),
    OW_SLOT(DeviceAPI, GetShotPathPort),
    OW_SLOT(DeviceAPI, GetMDParam),
    OW_SLOT(DeviceAPI, LensPTZ),
    OW_SLOT(DeviceAPI, LensPTZPosition),
    OW_SLOT(DeviceAPI, GetLensPTZPosition),
    OW_SLOT(DeviceAPI, LensPTZStart),
    OW_SLOT(DeviceAPI, LensPTZSpeedStart),
    OW_SLOT(DeviceAPI, LensPTZStop),
    OW_SLOT(DeviceAPI, LensABSPosition),
    OW_SLOT(DeviceAPI, LensPreset),
    OW_SLOT(DeviceAPI, LensSpeedPreset),
    OW_SLOT(DeviceAPI, SetPTZSpeed),
    OW_SLOT(DeviceAPI, AutoPanStart),
    OW_SLOT(DeviceAPI, AutoPanStop),
    OW_SLOT(DeviceAPI, StartObjTracking),
    OW_SLOT(DeviceAPI, StopObjTracking),
    OW_SLOT(DeviceAPI, GetCapability),
    OW_SLOT(DeviceAPI, GetDeviceInfo),
    OW_SLOT(DeviceAPI, GetApplicationInfo),
    OW_SLOT(DeviceAPI, GetApplicationConfig),
    OW_SLOT(DeviceAPI, IsModeledAPI),
    OW_SLOT(DeviceAPI, IsDefinedAPI),
    OW_SLOT(DeviceAPI, TestConn),
    OW_SLOT(DeviceAPI, GetModel),
    OW_SLOT(DeviceAPI, SetCamParam),
    OW_SLOT(DeviceAPI, GetStreamFormat),
    OW_SLOT(DeviceAPI, GetAdoStreamFormat),
    OW_SLOT(DeviceAPI, IsGetAdoStmSeparately),
    OW_SLOT(DeviceAPI, GetAPIName),
    OW_SLOT(DeviceAPI, GetPort),
    OW_SLOT(DeviceAPI, GetCH),
    OW_SLOT(DeviceAPI, GetHost),
    OW_SLOT(DeviceAPI, GetUser),
    OW_SLOT(DeviceAPI, GetPassword),
    OW_SLOT(DeviceAPI, GetEncryptedPass),
    OW_SLOT(DeviceAPI, DelEdgeStorage),
    OW_SLOT(DeviceAPI, SetEdgeStorage),
    OW_SLOT(DeviceAPI, GetEdgeRecList),
    OW_SLOT(DeviceAPI, CheckSDCardStatus),
    OW_SLOT(DeviceAPI, FormatSdCard),
    OW_SLOT(DeviceAPI, MountSDCard),
    OW_SLOT(DeviceAPI, GetEdgeRecPath),
    OW_SLOT(DeviceAPI, AudioOutConnect),
    OW_SLOT(DeviceAPI, AudioOutSendData),
    OW_SLOT(DeviceAPI, AudioOutFinish),
    OW_SLOT(DeviceAPI, SetAudioOutputGain),
    OW_SLOT(DeviceAPI, SetFetcher),
    OW_SLOT(DeviceAPI, GetFetcher),
    OW_SLOT(DeviceAPI, SetSendOnly),
    OW_SLOT(DeviceAPI, IsSendOnly),
    OW_SLOT(DeviceAPI, ControlWiperWasher),
    OW_SLOT(DeviceAPI, ControlLight),
    OW_SLOT(DeviceAPI, TriggerSpeedDry),
    OW_SLOT(DeviceAPI, SetDINormalState),
    OW_SLOT(DeviceAPI, GetDONormalState),
    OW_SLOT(DeviceAPI, SetDONormalState),
    OW_SLOT(DeviceAPI, GetDOCurrentState),
    OW_SLOT(DeviceAPI, TriggerDO),
    OW_SLOT(DeviceAPI, GetDIActiveState),
    OW_SLOT(DeviceAPI, GetIOSetting),
    OW_SLOT(DeviceAPI, SetIOSetting),
    OW_SLOT(DeviceAPI, SetCodecOptimizationText),
    OW_SLOT(DeviceAPI, SetKeyFrameInterval),
    OW_SLOT(DeviceAPI, GetRoiList),
    OW_SLOT(DeviceAPI, SetRoiList),
    OW_SLOT(DeviceAPI, AddRoi),
    OW_SLOT(DeviceAPI, DelRoi),
    OW_SLOT(DeviceAPI, RestartCam),
    OW_SLOT(DeviceAPI, ForceSyncTime),
    OW_SLOT(DeviceAPI, GetCameraSpecific),
    OW_SLOT(DeviceAPI, SaveStmProfileParams),
    OW_SLOT(DeviceAPI, SetVideoMode),
    OW_SLOT(DeviceAPI, SendSOAPMsg),
    OW_SLOT(DeviceAPI, SetDynamicGop),
    OW_SLOT(DeviceAPI, SetDynamicFps),
    OW_SLOT(DeviceAPI, SetEnableSRTP),
    OW_SLOT(DeviceAPI, ControlDoor),
    OW_SLOT(DeviceAPI, GetHardwareGroup),
    OW_SLOT(DeviceAPI, SetHardwareGroup),
    OW_SLOT(DeviceAPI, RemoveHardwareGroup),
    OW_SLOT(DeviceAPI, SetAPIName),
    OW_SLOT(DeviceAPI, UpdateConnAuth),
    OW_SLOT(DeviceAPI, GetImgByCustomize),
    OW_SLOT(DeviceAPI, GetHttpVersion),
    OW_SLOT(DeviceAPI, IsFirmwareGreaterOrEqual),
    OW_SLOT(DeviceAPI, GetDetCH),
    OW_SLOT(DeviceAPI, RetrieveSettings),
    OW_SLOT(DeviceAPI, GetCurrentSetting),
    OW_SLOT(DeviceAPI, SetMiscSetting),
    OW_SLOT(DeviceAPI, ResetCam),
    OW_SLOT(DeviceAPI, UpgradeByFile),
    OW_SLOT(DeviceAPI, UploadCertFile),
    OW_SLOT(DeviceAPI, DeleteCertFile),
    OW_SLOT(DeviceAPI, ActivateCam),
    OW_SLOT(DeviceAPI, GetActivateStatus),
    OW_SLOT(DeviceAPI, SetAiConfig),
    OW_SLOT(DeviceAPI, SetNetworkSetting),
    OW_SLOT(DeviceAPI, SetNetworkByBroadcast),
    OW_SLOT(DeviceAPI, GetInfoFromCam),
    OW_SLOT(DeviceAPI, SetADParam),
    OW_SLOT(DeviceAPI, SetTDParam),
    OW_SLOT(DeviceAPI, SetPDParam),
    OW_SLOT(DeviceAPI, SetQRParam),
    OW_SLOT(DeviceAPI, SetDIOParam),
    OW_SLOT(DeviceAPI, GetPresetCnt),
    OW_SLOT(DeviceAPI, SetAutoFocus),
    };
    EXPECT_EQ(141u, slots.size());
    ExpectVtable("_ZTV9DeviceAPI", slots, "DeviceAPI");
}

TEST(RecorderView, Vivotek7v2OwnOperationsFollowTheDeviceAPISlots)
{
    const std::vector<Slot> slots = {
    OW_SLOT(Vivotek7v2API, GetDINormalState),
    OW_SLOT(Vivotek7v2API, IsDOTriggered),
    };
    // Right after the 141 operations and the two destructor entries of DeviceAPI.
    EXPECT_EQ((141 + 2) * static_cast<std::ptrdiff_t>(sizeof(void*)), slots[0].offset);
    ExpectVtable("_ZTV13Vivotek7v2API", slots, "Vivotek7v2API");
}

TEST(RecorderView, HikvisionV2OwnSlotsAfterDeviceAPI)
{
    const std::vector<Slot> slots = {
    OW_SLOT(HIKVISIONV2API, GetDINormalState),
    OW_SLOT(HIKVISIONV2API, IsDOTriggered),
    };
    // Directly after DeviceAPI's last slot, in this order.
    const std::ptrdiff_t word = static_cast<std::ptrdiff_t>(sizeof(void*));
    const std::ptrdiff_t last = OW_SLOT(DeviceAPI, SetAutoFocus).offset;
    EXPECT_EQ(last + word, slots[0].offset);
    EXPECT_EQ(last + 2 * word, slots[1].offset);
    ExpectVtable("_ZTV14HIKVISIONV2API", slots, "HIKVISIONV2API");
}

TEST(RecorderView, MediaClientVirtualOrderAsWritten)
{
    const std::vector<Slot> slots = {
    OW_SLOT(OnvifMediaServiceBase, GetServiceCapabilites),
    OW_SLOT(OnvifMediaServiceBase, GetStreamUri),
    OW_SLOT(OnvifMediaServiceBase, GetSnapshotUri),
    OW_SLOT(OnvifMediaServiceBase, GetProfile),
    OW_SLOT(OnvifMediaServiceBase, GetProfiles),
    OW_SLOT(OnvifMediaServiceBase, CreateProfile),
    OW_SLOT(OnvifMediaServiceBase, DeleteProfile),
    OW_SLOT(OnvifMediaServiceBase, GetVideoSourceConfigurations),
    OW_SLOT(OnvifMediaServiceBase, GetVideoSourceConfigurationOptions),
    OW_SLOT(OnvifMediaServiceBase, GetVideoEncoderConfigurations),
    OW_SLOT(OnvifMediaServiceBase, SetVideoSourceConfiguration),
    OW_SLOT(OnvifMediaServiceBase, SetVideoEncoderConfiguration),
    OW_SLOT(OnvifMediaServiceBase, AddAudioEncoderConfiguration),
    OW_SLOT(OnvifMediaServiceBase, SetAudioEncoderConfiguration),
    OW_SLOT(OnvifMediaServiceBase, GetAudioEncoderConfigurations),
    OW_SLOT(OnvifMediaServiceBase, AddAudioSourceConfiguration),
    OW_SLOT(OnvifMediaServiceBase, GetAudioSourceConfigurations),
    OW_SLOT(OnvifMediaServiceBase, GetAudioEncoderConfigurationOptions),
    OW_SLOT(OnvifMediaServiceBase, GetAudioOutputConfigurations),
    OW_SLOT(OnvifMediaServiceBase, GetCompatibleAudioOutputConfigurations),
    OW_SLOT(OnvifMediaServiceBase, GetAudioOutputConfigurationOptions),
    OW_SLOT(OnvifMediaServiceBase, SetAudioOutputConfiguration),
    OW_SLOT(OnvifMediaServiceBase, AddAudioOutputConfiguration),
    OW_SLOT(OnvifMediaServiceBase, RemoveAudioOutputConfiguration),
    OW_SLOT(OnvifMediaServiceBase, GetAudioDecoderConfigurations),
    OW_SLOT(OnvifMediaServiceBase, GetCompatibleAudioDecoderConfigurations),
    OW_SLOT(OnvifMediaServiceBase, GetAudioDecoderConfigurationOptions),
    OW_SLOT(OnvifMediaServiceBase, AddAudioDecoderConfiguration),
    OW_SLOT(OnvifMediaServiceBase, RemoveAudioDecoderConfiguration),
    OW_SLOT(OnvifMediaServiceBase, AddPTZConfiguration),
    };
    EXPECT_EQ(30u, slots.size());
    ExpectVtable("_ZTV17OnvifMediaService", slots, "OnvifMediaService");
    ExpectVtable("_ZTV18OnvifMedia2Service", slots, "OnvifMedia2Service");
}

}  // namespace
