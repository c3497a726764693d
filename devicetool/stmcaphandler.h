// One stream section of a capability, borrowed from its DeviceCap and reached through
// libcamdrv's StreamCap function table. Not to be used once the owner is released or reloaded.
#pragma once

#include <json/json.h>

#include <list>
#include <set>
#include <string>

#include "capmodel/streamcap.h"
#include "dpthandlerbase.h"

class OW_EXPORT StmCapHandler : public DPTHandlerBase {
public:
    StmCapHandler() = default;
    explicit StmCapHandler(DPObjectBase* stmCap);
    void RegisterTable() override;
    virtual ~StmCapHandler() = default;

    Functor<bool> IsTraditionalStm;
    Functor<int> GetTvStandard;
    Functor<std::string> GetFov;
    Functor<std::string> GetChannel;
    Functor<int> GetStmNo;
    Functor<std::list<std::string>, int> GetResoList;
    Functor<std::list<int>, int, std::string> GetFpsList;
    Functor<std::list<std::string>> GetImageQualityList;
    Functor<unsigned int, int> GetBitrateCtrlCap;
    Functor<unsigned int, int> GetSmartBitrateCtrlCap;
    Functor<std::list<std::string>, int> GetVbrQualityList;
    Functor<std::list<CAM_CAP_CBR_INFO>, int, bool> GetCbrInfoList;
    Functor<std::list<CAM_CAP_CBR_INFO>, int, bool> GetAvgBitrateInfoList;
    Functor<void, Json::Value&> GetRuleInfo;
    Functor<std::set<int>> GetMountTypeSet;
    Functor<int> GetFisheyeType;
    Functor<std::string> GetVideoMode;
};
