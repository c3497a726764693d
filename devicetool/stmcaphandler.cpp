#include "stmcaphandler.h"

#include "interface/libentry.h"

StmCapHandler::StmCapHandler(DPObjectBase* stmCap)
{
    SetHandlerBase(stmCap, const_cast<std::map<int, MemFuncBase*>*>(GetStreamCapFuncTable()), szStmCapHandler);
}

void StmCapHandler::RegisterTable()
{
    Register(IsTraditionalStm, 0);
    Register(GetTvStandard, 1);
    Register(GetFov, 2);
    Register(GetChannel, 20);
    Register(GetStmNo, 3);
    Register(GetResoList, 4);
    Register(GetFpsList, 6);
    Register(GetImageQualityList, 8);
    Register(GetBitrateCtrlCap, 10);
    Register(GetSmartBitrateCtrlCap, 31);
    Register(GetVbrQualityList, 12);
    Register(GetCbrInfoList, 16);
    Register(GetAvgBitrateInfoList, 29);
    Register(GetRuleInfo, 28);
    Register(GetMountTypeSet, 19);
    Register(GetFisheyeType, 27);
    Register(GetVideoMode, 33);
}
