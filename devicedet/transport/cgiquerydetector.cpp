#include "transport/cgiquerydetector.h"

#include <cstring>
#include <vector>

#include "delaytimer.h"
#include "deviceapi/deviceapi.h"
#include "detkit/lentdriver.h"
#include "transport/rawget.h"
#include "transport/replyreader.h"
#include "transport/sharedchannel.h"

namespace {

const int kReplyBufSize = 4096;
const int kDoubleReplyBufSize = 8192;
// The shortest cycle of the loop: a camera that refuses at once is not asked without pause.
const int kMinCycleMs = 100;
// What the driver's authentication step answers when it has nothing to prepare.
const int kConnAuthNotSupported = 2;

bool ConnAuthFailed(int ret) { return ret != 0 && ret != kConnAuthNotSupported; }

}  // namespace

CgiQueryDetector::CgiQueryDetector(const DetHandlerSet& set, int timeOut, int transport,
                                   int version, bool forceBasicAuth, int cycleMs)
    : DeviceDetector(set),
      m_Transport(transport),
      m_HttpVersion(version),
      m_TimeOut(timeOut),
      m_blForceBasicAuth(forceBasicAuth),
      m_blUpdateConnAuth(false)
{
    m_CycleMs = cycleMs;
    if (DetCamCapHdlObj.GetAPIName() == "vivotek8" && pDeviceAPI != nullptr) {
        m_HttpVersion = pDeviceAPI->GetHttpVersion();
    }
}

CgiQueryDetector::~CgiQueryDetector()
{
    if (m_Transport == TRANSPORT_RAW_SOCKET) {
        m_Socket.Disconnect();
    }
}

int CgiQueryDetector::GetDetTrigValue()
{
    m_strTrigValue.clear();
    return 0;
}

bool CgiQueryDetector::IsTrig(const char* /*reply*/, int /*length*/, int& /*level*/) { return false; }

bool CgiQueryDetector::IsTrig(int /*port*/, const char* /*reply*/, int /*length*/, int& /*level*/)
{
    return false;
}

void CgiQueryDetector::UpdateSts(const char* /*reply*/, int /*length*/) {}

bool CgiQueryDetector::NeedUpdatePathPort(const char* /*reply*/) { return false; }

int CgiQueryDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    TRLOG(LOG_LEVEL_INFO, "m_DetType = %d, m_CycleMs = %d\n", m_DetType, m_CycleMs);
    const int size = DetCamCapHdlObj.IsApiSpecified(std::string("DOUBLE_CGI_DET_BUF_SIZE"))
                         ? kDoubleReplyBufSize
                         : kReplyBufSize;
    const bool bufferedReads =
        !DetCamCapHdlObj.IsApiSpecified(std::string("HTTP_REQ_NO_USE_BUFFER"));
    DelayTimer timer(static_cast<int64_t>(m_CycleMs < kMinCycleMs ? kMinCycleMs : m_CycleMs) * 1000);

    if (GetDetTrigValue() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det trig value\n", m_CamId);
        return 0;
    }
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    SetUpTransport(path, port, bufferedReads);

    std::vector<char> buf(static_cast<size_t>(size));
    timer.BeginTiming();
    while (IsRunning()) {
        memset(buf.data(), 0, buf.size());
        const int result = Poll(path, buf.data(), size);
        if (result != 0 && m_blUpdateConnAuth) {
            RenewConnAuth();
        } else if (result == 0 && NeedUpdatePathPort(buf.data())) {
            if (GetPathPort(path, port) != 0) {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
            } else if (m_Transport == TRANSPORT_RAW_SOCKET) {
                m_Socket.SetSocketInfo(CamMediatorHdlObj.GetHost(), port, m_TimeOut, true, true);
            } else {
                m_HttpClient.SetPath(path);
            }
        } else {
            UpdateAll(buf.data(), size, result);
        }
        timer.Delay();
    }
    ResetDetStatus();
    return 0;
}

void CgiQueryDetector::SetUpTransport(const std::string& path, int port, bool bufferedReads)
{
    const std::string host = CamMediatorHdlObj.GetHost();
    if (m_Transport == TRANSPORT_RAW_SOCKET) {
        m_Socket.SetSocketInfo(host, port, m_TimeOut, true, true);
        return;
    }
    const auto version = static_cast<DPNet::HTTP_VERSION>(m_HttpVersion);
    const bool https = CamMediatorHdlObj.IsHttps();
    const Json::Value noOptions(Json::objectValue);
    if (m_blUpdateConnAuth) {
        m_HttpClient.Init(path, host, port, CamMediatorHdlObj.GetUser(),
                          CamMediatorHdlObj.GetPassword(), m_TimeOut, true, true, false, version,
                          m_UrlUnencodedChars, https, true, true, "", noOptions, m_TlsVersion);
        const int ret = UpdateConnAuthLocked();
        if (ConnAuthFailed(ret)) {
            TRLOG(LOG_LEVEL_INFO, "Failed to update http connection authentication. [%d]\n", ret);
        }
        return;
    }
    m_HttpClient.Init(path, host, port, CamMediatorHdlObj.GetUser(), CamMediatorHdlObj.GetPassword(),
                      m_TimeOut, bufferedReads, true, m_blForceBasicAuth, version, m_UrlUnencodedChars, https, true,
                      false, "", noOptions, m_TlsVersion);
}

int CgiQueryDetector::Poll(const std::string& path, char* buf, int size)
{
    switch (m_Transport) {
    case TRANSPORT_RAW_SOCKET:
        return SendRequestBySocket(path, buf, size);
    case TRANSPORT_HTTP_POST:
        return SendHttpPost("", "", buf, size);
    default:
        return SendRequest(buf, size);
    }
}

int CgiQueryDetector::UpdateConnAuthLocked()
{
    return detkit::LentDriver(pDeviceAPI).Call(
        [this](DeviceAPI& driver) { return driver.UpdateConnAuth(m_HttpClient, Json::Value()); });
}

void CgiQueryDetector::RenewConnAuth()
{
    const int ret = UpdateConnAuthLocked();
    if (ConnAuthFailed(ret)) {
        ResetDetStatus();
        TRLOG(LOG_LEVEL_INFO, "Failed to update http connection authentication. [%d]\n", ret);
    }
}

void CgiQueryDetector::UpdateAll(const char* reply, int length, int result)
{
    UpdateTrigger(reply, length, result);
    dettransport::ServeRegistered<CgiQueryDetector>(
        *this, m_Mutex,
        [&](CgiQueryDetector& member) { member.UpdateTrigger(reply, length, result); });
}

int CgiQueryDetector::SendRequest(char* buf, int size)
{
    if (buf == nullptr || size <= 0) {
        return -1;
    }
    if (m_HttpClient.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") !=
        0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", m_CamId);
        return -1;
    }
    int code = 0;
    if (m_HttpClient.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response. Http code [%d].\n", m_CamId, code);
        return -1;
    }
    std::string contentType;
    if (m_HttpClient.GetHttpContent(DPNet::HTTP_CONTENT_TYPE, contentType) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get content.\n", m_CamId);
        return -1;
    }
    if (contentType.find_first_not_of(" :;=") == std::string::npos) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Content type null.\n", m_CamId);
        return -1;
    }
    // The body is judged as a whole: read to its end, or as far as the buffer goes.
    const int count = dettransport::ReadReplyBody(
        *m_HttpClient.m_pSocket, dettransport::FramingOfResponse(m_HttpClient), buf, size - 1);
    if (count < 0) {
        buf[0] = '\0';
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data.\n", m_CamId);
        return -1;
    }
    buf[count] = '\0';
    return 0;
}

int CgiQueryDetector::SendHttpPost(const std::string& path, const std::string& body, char* buf,
                                   int size)
{
    return SendHttpPost(path, body, "", buf, size);
}

int CgiQueryDetector::SendHttpPost(const std::string& path, const std::string& body, const std::string& contentType,
                                   char* buf, int size)
{
    // A path of its own serves this request only.
    const std::string configured = m_HttpClient.GetPath();
    if (!path.empty()) {
        m_HttpClient.SetPath(path);
    }
    const int sent = m_HttpClient.SendReqByPost(body, contentType, "", false);
    if (!path.empty()) {
        m_HttpClient.SetPath(configured);
    }
    if (sent != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", m_CamId);
        return -1;
    }
    int code = 0;
    if (m_HttpClient.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response.\n", m_CamId);
        return -1;
    }
    std::string reply;
    if (!m_HttpClient.GetResponse(reply)) {
        return 6;
    }
    if (buf != nullptr && size > 0) {
        const size_t n = reply.size() < static_cast<size_t>(size - 1) ? reply.size()
                                                                       : static_cast<size_t>(size - 1);
        memcpy(buf, reply.data(), n);
        buf[n] = '\0';
    }
    return 0;
}

int CgiQueryDetector::SendRequestBySocket(const std::string& path, char* buf, int size)
{
    return dettransport::RawGet(m_Socket, path, CamMediatorHdlObj.GetHost(), buf, size);
}

int CgiQueryDetector::ReadSocketData(char* buf, int size)
{
    return dettransport::ReadWholeReply(m_Socket, buf, size);
}

void CgiQueryDetector::UpdateTrigger(const char* reply, int length, int result)
{
    switch (m_DetType) {
    case 2:
        UpdateDITrigger(reply, length, result);
        return;
    case 8:
        UpdateDOTrigger(reply, length, result);
        return;
    case 5:
        UpdateAppTrigger(reply, length, result);
        return;
    default:
        break;
    }
    if (IsRunning() && result == 0) {
        int level = 0;
        const bool trig = IsTrig(reply, length, level);
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d, DetType: %d\n", m_CamId, trig, level,
              m_DetType);
        EventBufHdlObj.SetStatus(trig, level);
    } else {
        EventBufHdlObj.SetStatus(false, 0);
    }
}

void CgiQueryDetector::UpdateDITrigger(const char* reply, int length, int result)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (!IsRunning() || result != 0) {
        ResetDIStatus();
        return;
    }
    SetEachDIStatus([&](int port, int& level) { return IsTrig(port, reply, length, level); });
}

void CgiQueryDetector::UpdateDOTrigger(const char* reply, int length, int result)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (!IsRunning() || result != 0) {
        ResetDOStatus();
        return;
    }
    for (int port = 0; port < m_DOCnt; ++port) {
        int level = 0;
        const bool trig = IsTrig(port, reply, length, level);
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: DO: %d Trig: %d, Level: %d\n", m_CamId, port, trig, level);
        EventBufMapHdlObj.SetStatus(port, trig, level);
    }
}

void CgiQueryDetector::UpdateAppTrigger(const char* reply, int length, int result)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (IsRunning() && result == 0) {
        UpdateSts(reply, length);
    } else {
        ResetAppStatus();
    }
}
