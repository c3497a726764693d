// Test-case configuration files of the stream test: one section [brand*model], one
// sub-section {TestN} per test case with its stream profile and waits.
#pragma once

#include <list>
#include <map>
#include <string>

#include "deviceapi/stmprofile.h"
#include "owexport.h"

struct OW_EXPORT DeviceBrandModel {
    std::string strBrand;
    std::string strModel;
};

struct OW_EXPORT ProfileConfig {
    int TvStandard = 0;
    std::string strFov;
    std::string strChannel;
    int StmNo = 0;
    int MountType = 0;
    int VdoType = 0;
    int StmType = 0;
    int RtspProtocol = 0;
    std::string strReso;
    std::string strVbrQuality;
    int BitrateCtrl = 0;
    int SmartBitrateCtrl = 0;
    int Fps = 0;
    int LowBitrate = 0;
    int HighBitrate = 0;
    int CbrBitrate = 0;
    int AvgBitrate = 0;

    bool operator==(const ProfileConfig& o) const;
    bool operator!=(const ProfileConfig& o) const { return !(*this == o); }
};

struct OW_EXPORT StmTestConfig {
    int WaitCheckTime = 10;
    int WaitNextRoundTime = 3;
    std::string strTestCaseName;
    std::string strChannel;
    STM_PROFILE StmProfile;
};

class OW_EXPORT TestCaseConfig {
public:
    TestCaseConfig() = default;
    bool LoadTestCaseMapList(const std::string& section, const std::string& path);
    bool GetStatus() { return !m_SectionList.empty(); }
    void GetProfileList(std::list<StmTestConfig>& list);
    std::string GetUsername();
    std::string GetPassword();
    std::string GetFirmware();
    std::list<std::string> GetApiHintList();
    std::string GetBrandName() { return m_strBrand; }
    std::string GetModelName() { return m_strModel; }
    DeviceBrandModel GetDeviceBrandModel(const std::string& name);

private:
    std::list<std::map<std::string, std::string>> m_SectionList;
    std::string m_strBrand;
    std::string m_strModel;
};

OW_EXPORT STM_PROFILE FillStmProfile(const ProfileConfig& profile);
OW_EXPORT std::string GetConfKeyVal(std::list<std::map<std::string, std::string>>& list, const std::string& key);
OW_EXPORT int GetVideoCodecType(const std::string& name);
