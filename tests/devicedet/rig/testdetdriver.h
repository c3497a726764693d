// A driver for detector tests: records every call a detector or a detector factory makes on
// the lent DeviceAPI (in order, with its arguments) and answers the driver queries detectors
// make from scripted values. Thread-safe: detectors call it from their own threads.
//
//   TestDetDriver drv;
//   drv.detPath = "/events"; drv.detPort = dev.Port();
//   ... run the detector ...
//   EXPECT_EQ(drv.Calls(), (std::vector<std::string>{"SetAlarm()", "SetDetParam(2,{1=5},0)"}));
#pragma once

#include <json/value.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace owtest {

class TestDetDriver : public DeviceAPI {
public:
    TestDetDriver(const std::string& host = "127.0.0.1", int port = 80,
                  const std::string& user = "admin", const std::string& password = "pw");

    // Scripted answers (set before the detector runs).
    int setResult = 0;                     // SetMotion, SetAlarm, Set*Det, SetAppDet
    int detParamResult = 0;                // SetDetParam
    std::string detPath;                   // GetDetPathPort: path and port, result
    int detPort = 0;
    int detPathResult = 0;
    std::string userAgent;                 // GetUsrAgent
    int connAuthResult = 2;                // UpdateConnAuth (2: nothing to prepare)
    std::vector<int> connAuthResults;      // UpdateConnAuth: these first, one a call, then connAuthResult
    std::vector<std::string> connAuthHeaders;  // UpdateConnAuth adds these request lines
    int httpVersion = 0;                   // GetHttpVersion
    std::map<std::string, Json::Value> appConfigs;  // GetApplicationConfig by name (else 2)
    std::string soapReply;                 // SendSOAPMsg: parsed into the reply when not empty
    int soapResult = 2;
    std::string diTrigValue;               // GetDiTrigValue: value and result
    int diTrigResult = 0;
    std::string detProtocol;               // GetDetPathPortProtocol: detPath, detPort, this
    // GetDIActiveState: one reading per call, in order (the last one repeating): the result
    // and, when it is 0, the state of each input the caller's map holds (others 0).
    std::vector<std::pair<int, std::map<int, int>>> diReadings;
    std::string firmware;                  // IsFirmwareGreaterOrEqual: dotted numbers ("" is older than any)
    std::string detChannel = "1";          // GetDetCH
    int port = 0;                          // GetPort (0: the driver's own port)

    // The calls so far, each written "Name(arg,arg)"; maps as {k=v,k=v}.
    std::vector<std::string> Calls() const;
    // How many calls of one operation.
    int CallCount(const std::string& name) const;
    void ClearCalls();

    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetTamperingDet() override;
    int SetAudioDet() override;
    int SetPirDet() override;
    int SetAppDet(int app) override;
    int SetDetParam(int detType, const std::map<int, std::string>& params, int index) override;
    int GetDetPathPort(std::string& path, int& port) override;
    std::string GetUsrAgent() override;
    int UpdateConnAuth(DPNet::OWHttpClient& client, const Json::Value& auth) override;
    int GetHttpVersion() override;
    bool IsFirmwareGreaterOrEqual(const std::string& version) override;
    std::string GetDetCH() override;
    int GetPort() override;
    int GetApplicationConfig(const std::string& app, Json::Value& config) override;
    int SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply) override;
    int SetDetVdoStmType(int vdoType, int stmType) override;
    int GetDiTrigValue(std::string& value) override;
    int GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol) override;
    int GetDIActiveState(std::map<int, int>& states) override;

private:
    void Record(const std::string& call);

    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    size_t m_NextReading = 0;
    size_t m_ConnAuthCalls = 0;
};

}  // namespace owtest
