// The stream test: sets each test case's stream profile on the camera through its driver,
// reads it back, and reports the cases the camera did not keep.
#pragma once

#include <list>
#include <map>
#include <string>

#include "devcaphandler.h"
#include "devicetest.h"
#include "streamtestgenerator.h"

class DeviceAPI;

class OW_EXPORT StreamTest : public DeviceTest {
public:
    enum GET_CONFIG_VAL_TYPE { GET_BRAND = 0, GET_MODEL = 1, GET_USERNAME = 2, GET_PASSWORD = 3 };

    explicit StreamTest(const DeviceTestConfig& config);
    ~StreamTest() override;
    int RunTest() override;

    void Init();
    bool GenProfileList(const std::string& section, const std::string& path, TestCaseCond& cond);
    bool LoadProfileList(const std::string& section, const std::string& path, std::list<StmTestConfig>& list);
    std::string GetConfigVal(const std::string& value, GET_CONFIG_VAL_TYPE type, const Json::Value& lookup);

    // Whether Init made a driver (for callers that want to know before running).
    bool HasDriver() const { return m_pDevApi != nullptr; }

private:
    void DumpMapList();

    DeviceAPI* m_pDevApi = nullptr;
    DevCapHandler m_DevCap;
    std::list<std::map<std::string, std::string>> m_Sections;
};
