// Stream-profile test cases generated from a model's capability, written as a test-case file.
#pragma once

#include <list>
#include <map>
#include <string>

#include "devcaphandler.h"
#include "stmcaphandler.h"
#include "testcaseconfig.h"

struct OW_EXPORT TestCaseCond {
    bool blReserved1 = false;
    bool blDefFovOnly = false;
    bool blReserved3 = false;
    bool blLastReso = false;
    bool blLastFps = false;
    bool blMainBitrateCtrl = false;
    bool blLiveStmCase = false;
    bool blFirstFps = false;
    bool blLiveBitrateCtrl = false;
};

struct OW_EXPORT QueryCond {
    std::string strFov;
    std::string strReso;
    int Fps = 0;
    int StmNo = -1;
    int BitrateCtrl = 0;
    std::string strVbrQuality;
    int CbrBitrate = 0;
};

enum GET_CBR_BITRATE_TYPE { GET_CBR_BITRATE_FIRST = 0, GET_CBR_BITRATE_LAST = 1 };

class OW_EXPORT StreamTestGenerator {
public:
    StreamTestGenerator(DevCapHandler& devCap, std::list<std::map<std::string, std::string>>& sections);
    std::list<ProfileConfig> GetProfConfigListByCond(TestCaseCond& cond);
    std::list<ProfileConfig> GenProfConfigListByStm(StmCapHandler& stm, int vdoType);
    int GetCbrBitrate(StmCapHandler& stm, int vdoType, const std::string& reso, int fps, bool avg,
                      GET_CBR_BITRATE_TYPE which);
    int GenStmConfFile(std::list<ProfileConfig>& list, const std::string& section, const std::string& path);

private:
    DevCapHandler m_DevCap;
    std::list<std::map<std::string, std::string>> m_Sections;
};

OW_EXPORT int GetStmType(unsigned int mask);
// Test case number of a sub-section name ("Test10" -> 10).
bool CmpByKeyTestCaseNum(const std::string& a, const std::string& b);
// Writes a file beside `path` and renames it over `path`; false (nothing changed) on failure.
bool WriteFileReplacing(const std::string& path, const std::string& content);
