#include "transport/websocketdetector.h"

#include "transport/sharedchannel.h"
#include "utils/dputils.h"

WebSocketDetector::WebSocketDetector(const DetHandlerSet& set) : DeviceDetector(set), WebSocketClient() {}

WebSocketDetector::~WebSocketDetector()
{
    // The base's own stop would join a loop that nothing ends.
    Stop();
}

int WebSocketDetector::Stop()
{
    StopWS();
    return DeviceDetector::Stop();
}

void WebSocketDetector::OnStop()
{
    // Once more after the running flag is clear: a DetMain that re-armed the client between
    // the first StopWS and the flag sees one or the other.
    StopWS();
}

void WebSocketDetector::UpdateTrigger(const Json::Value& /*message*/) {}

void WebSocketDetector::UpdateSts(const Json::Value& /*message*/) {}

int WebSocketDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    Init(CamMediatorHdlObj.GetUser(), CamMediatorHdlObj.GetPassword(), "", CamMediatorHdlObj.GetHost(),
         CamMediatorHdlObj.GetHttpPort(), CamMediatorHdlObj.IsHttps(), "", 0);
    // Re-arm the client: the StopWS of an earlier Stop would end this loop before it began.
    WebSocketClient::m_blRunning = true;
    if (IsRunning()) {
        ReceiveLoop();
    }
    ResetDetStatus();
    return 0;
}

int WebSocketDetector::UpdateConnectionInfo()
{
    if (GetPathPortProtocol(m_strPath, m_Port, m_strProtocol) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: GetPathPortProtocol failed.\n", m_CamId);
        return -1;
    }
    return 0;
}

void WebSocketDetector::OnWsReceive(void* data, unsigned int len)
{
    OnWsReceive(static_cast<const char*>(data), static_cast<int>(len));
}

void WebSocketDetector::OnWsReceive(const char* data, int length)
{
    std::string text = data != nullptr && length > 0 ? std::string(data, static_cast<size_t>(length))
                                                     : std::string();
    Json::Value message;
    if (JsonParse(text, message, false, true) != 0) {
        TRLOG(LOG_LEVEL_ERROR, "Failed to parse data : %s\n", text.c_str());
        return;
    }
    UpdateDetStatus(message);
    dettransport::ServeRegistered<WebSocketDetector>(
        *this, m_Mutex, [&](WebSocketDetector& member) { member.UpdateDetStatus(message); });
}

void WebSocketDetector::UpdateDetStatus(const Json::Value& message)
{
    if (!IsRunning()) {
        ResetDetStatus();
    } else if (m_DetType == 5) {
        UpdateSts(message);
    } else {
        UpdateTrigger(message);
    }
}
