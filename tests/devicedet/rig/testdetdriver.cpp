#include "testdetdriver.h"

#include <cstdlib>
#include <sstream>

#include <json/writer.h>
#include <libxml/parser.h>

#include <algorithm>

namespace owtest {

namespace {

std::string MapText(const std::map<int, std::string>& params)
{
    std::string text = "{";
    for (const auto& kv : params) {
        text += (text.size() > 1 ? "," : "") + std::to_string(kv.first) + "=" + kv.second;
    }
    return text + "}";
}

}  // namespace

TestDetDriver::TestDetDriver(const std::string& host, int port, const std::string& user,
                             const std::string& password)
    : DeviceAPI(host, port, user, password, "", false, false)
{
}

void TestDetDriver::Record(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(call);
}

std::vector<std::string> TestDetDriver::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

int TestDetDriver::CallCount(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(), [&](const std::string& c) {
        return c.compare(0, name.size() + 1, name + "(") == 0;
    }));
}

void TestDetDriver::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
}

int TestDetDriver::GetDIActiveState(std::map<int, int>& states)
{
    Record("GetDIActiveState(" + std::to_string(states.size()) + ")");
    std::pair<int, std::map<int, int>> reading{2, {}};
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!diReadings.empty()) {
            reading = diReadings[std::min(m_NextReading, diReadings.size() - 1)];
            ++m_NextReading;
        }
    }
    if (reading.first == 0) {
        for (auto& kv : states) {
            const auto it = reading.second.find(kv.first);
            kv.second = it == reading.second.end() ? 0 : it->second;
        }
    }
    return reading.first;
}

int TestDetDriver::SetMotion(int sensitivity)
{
    Record("SetMotion(" + std::to_string(sensitivity) + ")");
    return setResult;
}

int TestDetDriver::SetAlarm()
{
    Record("SetAlarm()");
    return setResult;
}

int TestDetDriver::SetTamperingDet()
{
    Record("SetTamperingDet()");
    return setResult;
}

int TestDetDriver::SetAudioDet()
{
    Record("SetAudioDet()");
    return setResult;
}

int TestDetDriver::SetPirDet()
{
    Record("SetPirDet()");
    return setResult;
}

int TestDetDriver::SetAppDet(int app)
{
    Record("SetAppDet(" + std::to_string(app) + ")");
    return setResult;
}

int TestDetDriver::SetDetParam(int detType, const std::map<int, std::string>& params, int index)
{
    Record("SetDetParam(" + std::to_string(detType) + "," + MapText(params) + "," +
           std::to_string(index) + ")");
    return detParamResult;
}

int TestDetDriver::GetDetPathPort(std::string& path, int& port)
{
    Record("GetDetPathPort()");
    path = detPath;
    port = detPort;
    return detPathResult;
}

std::string TestDetDriver::GetUsrAgent()
{
    Record("GetUsrAgent()");
    return userAgent;
}

int TestDetDriver::UpdateConnAuth(DPNet::OWHttpClient& client, const Json::Value& auth)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    Record("UpdateConnAuth(" + Json::writeString(writer, auth) + ")");
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const std::string& line : connAuthHeaders) {
        client.SetReqAuth(line);
    }
    if (m_ConnAuthCalls < connAuthResults.size()) {
        return connAuthResults[m_ConnAuthCalls++];
    }
    return connAuthResult;
}

bool TestDetDriver::IsFirmwareGreaterOrEqual(const std::string& version)
{
    Record("IsFirmwareGreaterOrEqual(" + version + ")");
    if (firmware.empty()) {
        return false;
    }
    // Dotted numbers compared part by part; a missing part counts as 0.
    std::istringstream have(firmware);
    std::istringstream want(version);
    for (;;) {
        std::string a;
        std::string b;
        const bool moreA = static_cast<bool>(std::getline(have, a, '.'));
        const bool moreB = static_cast<bool>(std::getline(want, b, '.'));
        if (!moreA && !moreB) {
            return true;
        }
        const long x = moreA ? std::strtol(a.c_str(), nullptr, 10) : 0;
        const long y = moreB ? std::strtol(b.c_str(), nullptr, 10) : 0;
        if (x != y) {
            return x > y;
        }
    }
}

int TestDetDriver::GetPort()
{
    Record("GetPort()");
    return port != 0 ? port : DeviceAPI::GetPort();
}

std::string TestDetDriver::GetDetCH()
{
    Record("GetDetCH()");
    return detChannel;
}

int TestDetDriver::GetHttpVersion()
{
    Record("GetHttpVersion()");
    return httpVersion;
}

int TestDetDriver::GetApplicationConfig(const std::string& app, Json::Value& config)
{
    Record("GetApplicationConfig(" + app + ")");
    const auto it = appConfigs.find(app);
    if (it == appConfigs.end()) {
        return 2;
    }
    config = it->second;
    return 0;
}

int TestDetDriver::SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply)
{
    Record("SendSOAPMsg(" + std::to_string(static_cast<int>(type)) + "," + body + ")");
    reply = nullptr;
    if (soapResult == 0 && !soapReply.empty()) {
        reply = xmlReadMemory(soapReply.data(), static_cast<int>(soapReply.size()), "reply.xml",
                              nullptr, XML_PARSE_NONET);
    }
    return soapResult;
}

int TestDetDriver::SetDetVdoStmType(int vdoType, int stmType)
{
    Record("SetDetVdoStmType(" + std::to_string(vdoType) + "," + std::to_string(stmType) + ")");
    return 0;
}

int TestDetDriver::GetDiTrigValue(std::string& value)
{
    Record("GetDiTrigValue()");
    value = diTrigValue;
    return diTrigResult;
}

int TestDetDriver::GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol)
{
    Record("GetDetPathPortProtocol()");
    path = detPath;
    port = detPort;
    protocol = detProtocol;
    return detPathResult;
}

}  // namespace owtest
