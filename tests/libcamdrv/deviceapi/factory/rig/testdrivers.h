// Test drivers registered under the probe candidates' names: each answers its connection test
// and capability report as the test scripts it, may wait on a gate or throw, and counts its
// live instances so that a test can see every candidate deleted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "deviceapi/factory/deviceapifactory.h"

namespace facttest {

struct Script {
    int testConn = RET_CAMAPI_CONNECT_FAIL;
    int getCap = RET_CAMAPI_SUCCESS;
    bool blWaitGate = false;  // TestConn waits until the gate opens
    bool blThrow = false;     // TestConn throws
    bool blOpenGate = false;  // GetCapability opens the gate after answering
};

// Shared state of all test drivers of one test.
class Stage {
public:
    static Stage& Get();
    void Reset();
    void SetScript(const std::string& name, const Script& s);
    Script ScriptOf(const std::string& name);
    void OpenGate();
    void WaitGate();
    // Names whose TestConn ran, in order of start.
    std::vector<std::string> Tried();
    void NoteTried(const std::string& name);
    void NoteEnded() { ++ended; }

    std::atomic<int> live{0};
    std::atomic<int> constructed{0};
    std::atomic<int> ended{0};

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    bool m_blGate = false;
    std::map<std::string, Script> m_Scripts;
    std::vector<std::string> m_Tried;
};

class TestDriver : public DeviceAPI {
public:
    TestDriver(const std::string& name, const DriverArgs& a, const std::string& form);
    ~TestDriver() override;
    int TestConn() override;
    int GetCapability(std::list<std::map<std::string, std::string>>& sections) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    void SetAPIName(const std::string& name) override;
    void SetVideoMode(const std::string& mode) override;
    void SaveStmProfileParams(const STM_PROFILE& profile) override;
    bool TlsFlag() const { return m_blHttps; }

    std::vector<std::string> m_Calls;  // SetAPIName/SetVideoMode/SaveStmProfileParams, in order

    std::string m_Name;
    std::string m_Form;  // "common", "tls" or "onvif"
    bool m_blTls;
    bool m_blInitProfToken;
    std::string m_CapApi;  // API name of the capability the driver was given
};

// A registry holding the given names as test drivers (with the constructor forms of the pack's
// table for the probe candidates), plus the two probes when `withProbes`.
ApiNameRegistry MakeTestRegistry(const std::vector<std::string>& names, bool withProbes = true);


}  // namespace facttest
