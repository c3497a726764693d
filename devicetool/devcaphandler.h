// The capability of one device model, owned by the handler and reached through libcamdrv's
// DeviceCap function table.
#pragma once

#include <json/json.h>

#include <list>
#include <map>
#include <string>

#include "capmodel/devicecap.h"
#include "dpthandlerbase.h"

// The load handle: unbound (no table entry, no object, another signature) it fails with -1,
// so that a missing capability never reads as a loaded one.
class OW_EXPORT CapLoadFunctor : public Functor<int, int, Json::Value, std::string> {
public:
    int operator()(int devType, Json::Value options, std::string capPath)
    {
        if (!m_pMFBase || !m_pObjBase ||
            !dynamic_cast<MemFuncInterface<int, int, Json::Value, std::string>*>(m_pMFBase)) {
            return -1;
        }
        return Functor<int, int, Json::Value, std::string>::operator()(devType, std::move(options),
                                                                      std::move(capPath));
    }
};

class OW_EXPORT DevCapHandler : public DPTHandlerBase {
public:
    DevCapHandler();
    DevCapHandler(DevCapHandler& other);
    DevCapHandler& operator=(DevCapHandler& other);
    void RegisterTable() override;
    virtual ~DevCapHandler();

    CapLoadFunctor Load;
    Functor<std::string> GetVendor;
    Functor<std::string> GetModel;
    Functor<std::string> GetDefChannel;
    Functor<std::list<std::string>> GetChannelList;
    Functor<std::list<std::string>> GetMultiChannelAudioList;
    Functor<unsigned int> GetVdoTypeCap;
    Functor<unsigned int> GetAudioFormatCap;
    Functor<unsigned int, int> GetStreamingCap;
    Functor<unsigned int> GetResoIndependentCap;
    Functor<unsigned int> GetFpsIndependentCap;
    Functor<unsigned int> GetQualityIndependentCap;
    Functor<int> GetRtspKeepAliveType;
    Functor<int> GetFisheyeType;
    Functor<int> GetCamType;
    Functor<int> GetActivateTime;
    Functor<bool> IsTvStandardSup;
    Functor<std::list<std::string>> GetFovList;
    Functor<std::string, int> GetDefFov;
    Functor<int, int> GetDefRecStm;
    Functor<int, int> GetDefLiveStm;
    Functor<int> GetMultiStmCnt;
    Functor<DPObjectBase*, std::map<std::string, std::string>&> GetStmCapByMap;
    Functor<std::list<DPObjectBase*>> GetStmCapList;
    Functor<unsigned int> GetBitrateCtrlIndependentCap;
    Functor<unsigned int> GetRtspProtocolCap;
    Functor<std::list<int>, bool&> GetKeyFrameIntervalCap;
    Functor<KEY_FRAME_TYPE> GetKeyFrameType;
    Functor<bool> IsDynamicKeyFrameSup;
    Functor<std::string, const std::string&, const std::string&> GetNativeDewarpView;
    Functor<int> GetNativeDewarpType;
    Functor<bool, int> IsFeatureSup;
    Functor<std::map<std::string, std::string>, const std::string&> GetFisheyeConf;
    Functor<bool, const std::string&> IsApiSpecified;
    Functor<std::list<std::string>> GetFirmwareList;
    Functor<bool> IsRemovableLens;
    Functor<std::string> GetAPIName;
    Functor<CamCapItemData, int> GetItemData;
    Functor<std::string> GetDefVideoMode;
    Functor<std::list<std::string>> GetVideoModeList;
    Functor<unsigned int> GetSrtpSupportCap;
};
