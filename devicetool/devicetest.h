// The base of libcamprobe's device tests, the run configuration a tool fills from its command
// line, and the helpers the tests and tools share (camera support folder lookups, section
// lists).
#pragma once

#include <list>
#include <map>
#include <string>

#include "owexport.h"
#include "testcaseconfig.h"

struct OW_EXPORT DeviceTestConfig {
    std::string strBrand;
    std::string strModel;
    std::string strStmConfFilePath;
    std::string strIP;
    std::string strPort;
    std::string strUsr;
    std::string strPass;
    std::string strOutFilePath;
    bool blForceStop = false;
};

class OW_EXPORT DeviceTest {
public:
    explicit DeviceTest(const DeviceTestConfig& config) : m_DevTestConfig(config) {}
    virtual ~DeviceTest() = default;
    virtual int RunTest() = 0;

protected:
    DeviceTestConfig m_DevTestConfig;
    TestCaseConfig m_TestCaseConfig;
};

OW_EXPORT void GetUsrPassword(const std::string& text, DeviceTestConfig& config);
OW_EXPORT std::string GetTargetSecName(const std::string& brand, const std::string& model);
OW_EXPORT bool IsVdoTypeInCap(int vdoType, unsigned int mask);
OW_EXPORT std::list<std::string> GetModelList(const std::string& path);
OW_EXPORT std::string GetRealModelName(const std::string& path, const std::string& model);
OW_EXPORT std::string GetRealBrandName(const std::string& brand);
OW_EXPORT std::list<std::string> GetApiList();
OW_EXPORT bool CheckKeyExist(std::list<std::map<std::string, std::string>>& list, const std::string& key,
                             bool exact, const std::string& namePart);

template <typename T>
void FillValueIfNotInList(std::list<T>& list, T value)
{
    for (const T& v : list) {
        if (v == value) {
            return;
        }
    }
    list.push_back(value);
}
extern template OW_EXPORT void FillValueIfNotInList<std::string>(std::list<std::string>&, std::string);

// The name of a header line "[...]": the line after its first character, every "]" removed.
std::string SectionHeaderName(const std::string& line);
// Entries of the camera support folder: whole names (mode 0) or the part before the first "."
// (mode 1).
std::list<std::string> ListCameraSupportFiles(int mode);
// Masks the values of password keys for log lines.
std::string MaskIfPassword(const std::string& key, const std::string& value);
