#include "stream/binstreamdetector.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "delaytimer.h"
#include "detkit/lentdriver.h"
#include "deviceapi/deviceapi.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"
#include "sslsocket.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

namespace {

const int kMaxEmptyLines = 29;       // the 31st empty line in a row is a failure
const int kSilenceReplaySec = 60;    // line kinds: a time-out replays the old unit this long
const int kInstarHeaderBytes = 20;
const int kInstarLengthBase = 12;
const int kMaxResponseLines = 20;

bool HasWord(const DetCamCapHandler& cap, const char* word)
{
    DetCamCapHandler c = cap;
    return c.IsApiSpecified(std::string(word));
}

// Reads one line; the outcome tells a line, an empty line, a time-out (silence) and a
// connection the peer closed or broke apart.
enum LineOutcome { LINE_TEXT, LINE_EMPTY, LINE_TIMEOUT, LINE_CLOSED };

LineOutcome ReadLineFrom(DPNet::OWSocket& sock, char* buf, int size, int& count)
{
    // ReadToLineEnd terminates after at most `size` characters: one byte is kept for it.
    count = sock.ReadToLineEnd(buf, size - 1);
    if (count > 0) {
        return LINE_TEXT;
    }
    if (sock.IsEOF()) {
        return LINE_CLOSED;
    }
    if (count == 0) {
        return LINE_EMPTY;
    }
    // A failed read on a socket that is readable at once: the peer closed or reset it.
    return sock.GetSocketFd() < 0 || sock.HasDataToRead(0) ? LINE_CLOSED : LINE_TIMEOUT;
}

}  // namespace

BinStreamDetector::BinStreamDetector(const DetHandlerSet& set, const std::string& stmPath, int readBufSize,
                                     int connKind, int timeOut, bool clientOpt)
    : DeviceDetector(set),
      m_HttpVersion(pDeviceAPI != nullptr ? pDeviceAPI->GetHttpVersion() : 0),
      m_blRoutineStop(true),
      m_TimeOut(timeOut),
      m_ReadBufSize(readBufSize > 1 ? readBufSize : 2),
      m_strStmPath(stmPath),
      m_ConnKind(connKind),
      m_blClientOpt(clientOpt),
      m_blRoutineEnabled(false),
      m_RoutinePeriodUs(0),
      m_RoutineThread(0)
{
    pthread_mutex_init(&m_ConnMutex, nullptr);
    pthread_mutex_init(&m_RoutineMutex, nullptr);
    pthread_mutex_init(&m_UpdateMutex, nullptr);
    if (CamMediatorHdlObj.IsHttps()) {
        m_pStmSocket.reset(new DPNet::SSLSocket(DPNet::TLS_VERSION_DEF));
    } else {
        m_pStmSocket.reset(new DPNet::OWSocket());
    }
}

BinStreamDetector::~BinStreamDetector()
{
    // The detector thread reads through the members below: it goes first.
    if (IsRunning()) {
        DetectorBase::Stop();
    }
    // No owner's walk may reach this detector while its parts go.
    LeaveSharedChannel();
    RoutineThreadStop();
    if (m_ConnKind == CONN_TCP_LINE || m_ConnKind == CONN_INSTAR || m_ConnKind == CONN_ACTI) {
        m_pStmSocket->Disconnect();
    }
    m_pStmSocket.reset();
    pthread_mutex_lock(&m_ConnMutex);
    pthread_mutex_unlock(&m_ConnMutex);
    pthread_mutex_destroy(&m_ConnMutex);
    pthread_mutex_destroy(&m_RoutineMutex);
    pthread_mutex_lock(&m_UpdateMutex);
    pthread_mutex_unlock(&m_UpdateMutex);
    pthread_mutex_destroy(&m_UpdateMutex);
}

bool BinStreamDetector::IsTrig(const char* /*data*/, int /*length*/, int& /*level*/) { return false; }

bool BinStreamDetector::IsTrig(int /*port*/, const char* /*data*/, int /*length*/, int& /*level*/) { return false; }

void BinStreamDetector::UpdateSts(const char* /*data*/, int /*length*/) {}

void BinStreamDetector::SetStmPath(const std::string& path) { m_strStmPath = path; }

void BinStreamDetector::EnableRoutine(int periodUs)
{
    m_blRoutineEnabled = true;
    m_RoutinePeriodUs = periodUs != 0 ? periodUs : 1000;
}

bool BinStreamDetector::IsRegisteredType() const { return dettransport::ServedByOwner(*this); }

void BinStreamDetector::OnStop()
{
    RoutineThreadStop();
    // A read in progress may wait out several time-outs: shutting the connection down ends it
    // at once. Under the connection mutex, so that no connect swaps the descriptor meanwhile.
    MutexLock lock(m_ConnMutex);
    for (DPNet::OWSocket* sock : {m_pStmSocket.get(), m_HttpClient.m_pSocket}) {
        if (sock != nullptr && sock->GetSocketFd() >= 0) {
            shutdown(sock->GetSocketFd(), SHUT_RDWR);
        }
    }
}

void BinStreamDetector::RoutineThreadCreate()
{
    if (!m_blRoutineEnabled) {
        return;
    }
    MutexLock lock(m_RoutineMutex);
    if (!m_blRoutineStop.load() || IsRegisteredType()) {
        return;
    }
    m_blRoutineStop.store(false);
    if (pthread_create(&m_RoutineThread, nullptr, &BinStreamDetector::RoutineFunc, this) != 0) {
        m_blRoutineStop.store(true);
        m_RoutineThread = 0;
        TRLOG(LOG_LEVEL_ERROR, "Cam[%d]: Failed to create binstream routine thread.\n", m_CamId);
        return;
    }
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d] binstream routine thread started\n", m_CamId);
}

void BinStreamDetector::RoutineThreadStop()
{
    // The routine stays enabled: a detector started again runs it again.
    if (IsRegisteredType() || !m_blRoutineEnabled) {
        return;
    }
    MutexLock lock(m_RoutineMutex);
    m_blRoutineStop.store(true);
    if (m_RoutineThread == 0) {
        return;
    }
    pthread_join(m_RoutineThread, nullptr);
    m_RoutineThread = 0;
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d] binstream routine thread stopped\n", m_CamId);
}

void* BinStreamDetector::RoutineFunc(void* detector)
{
    static_cast<BinStreamDetector*>(detector)->RoutineLoop();
    return nullptr;
}

void BinStreamDetector::RoutineLoop()
{
    const int period = m_RoutinePeriodUs != 0 ? m_RoutinePeriodUs : 1000;
    DelayTimer timer(period);
    timer.BeginTiming();
    const char quiet[1] = {'\0'};
    while (!m_blRoutineStop.load() && IsRunning()) {
        UpdateAllTrigger(quiet, 1);
        timer.Delay();
    }
}

// The driver is shared with the camera's other detectors: asked under its lock.
int BinStreamDetector::DetPathPortLocked(std::string& path, int& port)
{
    return detkit::LentDriver(pDeviceAPI).Call([&](DeviceAPI& driver) { return driver.GetDetPathPort(path, port); });
}

bool BinStreamDetector::SetUpConnection()
{
    const std::string host = CamMediatorHdlObj.GetHost();
    switch (m_ConnKind) {
    case CONN_TCP_LINE: {
        std::string path;
        int port = 0;
        if (DetPathPortLocked(path, port) != 0) {
            return false;
        }
        m_pStmSocket->SetSocketInfo(host, port, m_TimeOut, true, true);
        return true;
    }
    case CONN_INSTAR:
    case CONN_ACTI:
        m_pStmSocket->SetSocketInfo(host, CamMediatorHdlObj.GetHttpPort(), m_TimeOut, true, true);
        return true;
    default:
        break;
    }
    int port = CamMediatorHdlObj.GetHttpPort();
    if (m_ConnKind == CONN_HTTP_TEXT_PLAIN) {
        std::string path;
        if (DetPathPortLocked(path, port) != 0) {
            return false;
        }
    }
    const std::string api = DetCamCapHdlObj.GetAPIName();
    const bool buffered = api != "dahua" && api != "samsungv3";
    const bool http11 = HasWord(DetCamCapHdlObj, "DAHUA_DET_INDIVIDUAL") || HasWord(DetCamCapHdlObj, "DAHUA_DET_KEEP_ALIVE");
    const auto version = http11 ? DPNet::HTTP_VER_1_1 : static_cast<DPNet::HTTP_VERSION>(m_HttpVersion);
    MutexLock lock(m_ConnMutex);
    m_HttpClient.Init(m_strStmPath, host, port, CamMediatorHdlObj.GetUser(), CamMediatorHdlObj.GetPassword(),
                      m_TimeOut, buffered, m_blClientOpt, true, version, "", CamMediatorHdlObj.IsHttps(), true,
                      false, "", Json::Value(Json::objectValue), DPNet::TLS_VERSION_DEF);
    return true;
}

int BinStreamDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    RoutineThreadCreate();
    std::vector<char> buf(static_cast<size_t>(m_ReadBufSize), '\0');
    int64_t startSec = OWClock::NowSec();
    if (!SetUpConnection()) {
        RoutineThreadStop();
        return 0;
    }
    int emptyLines = 0;
    bool connected = false;
    for (;;) {
        if (!IsRunning()) {
            ResetDetStatus();
            RoutineThreadStop();
            return 0;
        }
        if (!connected) {
            if (Connect() != 0) {
                OWClock::SleepSec(1);
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to connect. type:%d\n", m_CamId, m_DetType);
                continue;
            }
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Connect success!\n", m_CamId);
            connected = true;
            emptyLines = 0;
        }
        const ReadResult result = ReadUnit(buf.data(), startSec, emptyLines);
        if (result == READ_UNIT) {
            UpdateAllTrigger(buf.data(), m_ReadBufSize);
            continue;
        }
        if (result == READ_SKIP || !IsRunning()) {
            // A read ended by the stop: the loop's top resets and leaves.
            continue;
        }
        const int64_t now = OWClock::NowSec();
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: DetConnectStartTime :%u Reconnect time :%u\n", m_CamId,
              static_cast<unsigned>(startSec), static_cast<unsigned>(now));
        startSec = now;
        memset(buf.data(), 0, buf.size());
        ResetAll();
        connected = false;
    }
}

void BinStreamDetector::ResetAll()
{
    ResetDetStatus();
    TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data. type:%d\n", m_CamId, m_DetType);
    if (!IsSharedOwner()) {
        return;
    }
    MutexLock lock(m_Mutex);
    ForEachSharedDet([&](DeviceDetector& det) {
        if (BinStreamDetector* member = dynamic_cast<BinStreamDetector*>(&det)) {
            member->ResetDetStatus();
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data. type:%d\n", m_CamId, member->GetDetType());
        } else {
            TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Failed to get detector.\n", m_CamId);
        }
    });
}

BinStreamDetector::ReadResult BinStreamDetector::ReadUnit(char* buf, int64_t& startSec, int& emptyLines)
{
    switch (m_ConnKind) {
    case CONN_HTTP_RECORD:
        return ReadRecord(buf);
    case CONN_INSTAR:
        return ReadInstarFrame(buf);
    case CONN_ACTI:
        return ReadActiChunk(buf);
    default:
        return ReadLine(buf, startSec, emptyLines);
    }
}

BinStreamDetector::ReadResult BinStreamDetector::ReadRecord(char* buf)
{
    const int n = m_HttpClient.ReadData(buf, m_ReadBufSize);
    return n == m_ReadBufSize ? READ_UNIT : READ_FAIL;
}

BinStreamDetector::ReadResult BinStreamDetector::ReadLine(char* buf, int64_t& startSec, int& emptyLines)
{
    int count = 0;
    LineOutcome outcome;
    if (m_ConnKind == CONN_TCP_LINE) {
        outcome = ReadLineFrom(*m_pStmSocket, buf, m_ReadBufSize, count);
    } else {
        // Only this thread reads; the connection mutex is left free for a stop to shut the
        // connection down while the read waits.
        outcome = m_HttpClient.m_pSocket != nullptr ? ReadLineFrom(*m_HttpClient.m_pSocket, buf, m_ReadBufSize, count)
                                                    : LINE_CLOSED;
    }
    switch (outcome) {
    case LINE_TEXT:
        emptyLines = 0;
        startSec = OWClock::NowSec();
        return READ_UNIT;
    case LINE_EMPTY:
        if (emptyLines > kMaxEmptyLines) {
            return READ_FAIL;
        }
        ++emptyLines;
        return READ_SKIP;
    case LINE_CLOSED:
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Connection closed by the camera.\n", m_CamId);
        return READ_FAIL;
    case LINE_TIMEOUT:
    default:
        break;
    }
    const int64_t now = OWClock::NowSec();
    TRLOG(LOG_LEVEL_INFO, "Cam[%d]: DetConnectStartTime :%u read failed time:%u\n", m_CamId,
          static_cast<unsigned>(startSec), static_cast<unsigned>(now));
    if (now - startSec >= kSilenceReplaySec) {
        return READ_FAIL;
    }
    // Silence: the detectors are updated with what the last line said.
    buf[m_ReadBufSize - 1] = '\0';
    return READ_UNIT;
}

bool BinStreamDetector::ReadKept(char* buf, int n)
{
    const int keep = n < m_ReadBufSize - 1 ? n : m_ReadBufSize - 1;
    int done = 0;
    while (done < keep) {
        const int r = m_pStmSocket->ReadData(buf + done, keep - done);
        if (r < 1) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to ReadData[%d].\n", m_CamId, r);
            return false;
        }
        done += r;
    }
    buf[keep] = '\0';
    // The rest of a unit longer than the buffer is read and dropped.
    char scrap[512];
    int left = n - keep;
    while (left > 0) {
        const int chunk = left < static_cast<int>(sizeof(scrap)) ? left : static_cast<int>(sizeof(scrap));
        const int r = m_pStmSocket->ReadData(scrap, chunk);
        if (r < 1) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to ReadData[%d].\n", m_CamId, r);
            return false;
        }
        left -= r;
    }
    return true;
}

BinStreamDetector::ReadResult BinStreamDetector::ReadInstarFrame(char* buf)
{
    unsigned char header[kInstarHeaderBytes];
    int have = 0;
    if (HasWord(DetCamCapHdlObj, "NEW_HTTP_FORMAT")) {
        for (;;) {
            char c = 0;
            const int r = m_pStmSocket->ReadData(&c, 1);
            if (r < 1) {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to ReadData[%d].\n", m_CamId, r);
                return READ_FAIL;
            }
            TRLOG(LOG_LEVEL_DEBUG, "pBuf[0]: %d\n", c);
            if (c == '$') {
                header[0] = static_cast<unsigned char>(c);
                have = 1;
                break;
            }
        }
    }
    while (have < kInstarHeaderBytes) {
        const int r = m_pStmSocket->ReadData(reinterpret_cast<char*>(header) + have, kInstarHeaderBytes - have);
        if (r < 1) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to ReadData[%d].\n", m_CamId, r);
            return READ_FAIL;
        }
        have += r;
    }
    const uint32_t total = (static_cast<uint32_t>(header[4]) << 24) | (static_cast<uint32_t>(header[5]) << 16) |
                           (static_cast<uint32_t>(header[6]) << 8) | static_cast<uint32_t>(header[7]);
    if (total < static_cast<uint32_t>(kInstarLengthBase) ||
        total - kInstarLengthBase > static_cast<uint32_t>(kMaxInstarFrameBytes)) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Instar frame length %u refused.\n", m_CamId, total);
        return READ_FAIL;
    }
    return ReadKept(buf, static_cast<int>(total - kInstarLengthBase)) ? READ_UNIT : READ_FAIL;
}

BinStreamDetector::ReadResult BinStreamDetector::ReadActiChunk(char* buf)
{
    char size[5] = {0, 0, 0, 0, 0};
    int have = 0;
    while (have < 4) {
        const int r = m_pStmSocket->ReadData(size + have, 4 - have);
        if (r < 1) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to ReadData[%d].\n", m_CamId, r);
            return READ_FAIL;
        }
        have += r;
    }
    const long value = strtol(size, nullptr, 16);
    const unsigned n = static_cast<unsigned>(value) + 2u;
    if (n > static_cast<unsigned>(kMaxActiChunkBytes)) {
        buf[0] = '\0';
        return READ_UNIT;
    }
    return ReadKept(buf, static_cast<int>(n)) ? READ_UNIT : READ_FAIL;
}

int BinStreamDetector::Connect()
{
    if (m_ConnKind == CONN_TCP_LINE || m_ConnKind == CONN_INSTAR || m_ConnKind == CONN_ACTI) {
        int connected;
        {
            MutexLock lock(m_ConnMutex);
            connected = IsRunning() ? m_pStmSocket->Connect() : -1;
        }
        if (connected != 0) {
            return -1;
        }
        if (m_ConnKind == CONN_INSTAR) {
            if (SendInstarRequest() != 0) {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to SendInstarRequest.\n", m_CamId);
                return -1;
            }
            if (VerifyInstarResponse() != 0) {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to VerifyInstarResponse.\n", m_CamId);
                return -1;
            }
        } else if (m_ConnKind == CONN_ACTI) {
            if (SendActiRequest() != 0) {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to SendActiRequest.\n", m_CamId);
                return -1;
            }
            if (VerifyActiResponse() != 0) {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to VerifyActiResponse.\n", m_CamId);
                return -1;
            }
        }
        return 0;
    }
    Json::Value options;
    if (HasWord(DetCamCapHdlObj, "LOGIN_BY_DLINK_AUTH")) {
        options["path"] = m_strStmPath;
    }
    MutexLock lock(m_ConnMutex);
    const int auth = pDeviceAPI != nullptr ? pDeviceAPI->UpdateConnAuth(m_HttpClient, options) : RET_CAMAPI_NOT_SUPPORT;
    if (auth != RET_CAMAPI_SUCCESS && auth != RET_CAMAPI_NOT_SUPPORT) {
        TRLOG(LOG_LEVEL_INFO, "Failed to update http connection authentication.\n");
        return -1;
    }
    if (m_HttpClient.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", m_CamId);
        return -1;
    }
    if (m_ConnKind == CONN_HTTP_TEXT_PLAIN) {
        std::vector<char> line(static_cast<size_t>(m_ReadBufSize), '\0');
        const int n = m_HttpClient.m_pSocket != nullptr
                          ? m_HttpClient.m_pSocket->ReadToLineEnd(line.data(), m_ReadBufSize - 1)
                          : -1;
        static const char kPlain[] = "Content-Type: text/plain";
        if (n <= 0 || strncmp(line.data(), kPlain, sizeof(kPlain) - 1) != 0) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response. type:%d path:%s, pBuf:%s\n", m_CamId,
                  m_ConnKind, m_strStmPath.c_str(), n > 0 ? line.data() : "");
            return -1;
        }
        return 0;
    }
    int code = 0;
    if (m_HttpClient.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response. type:%d path:%s\n", m_CamId, m_ConnKind,
              m_strStmPath.c_str());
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
    return 0;
}

bool BinStreamDetector::ResolveHost(std::string& address)
{
    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string host = CamMediatorHdlObj.GetHost();
    const std::string port = std::to_string(CamMediatorHdlObj.GetHttpPort());
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Scoket getaddrinfo incomplete.\n");
        return false;
    }
    char text[INET_ADDRSTRLEN] = {0};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr;
    freeaddrinfo(found);
    if (!ok) {
        TRLOG(LOG_LEVEL_NOTICE, "Scoket getaddrinfo incomplete.\n");
        return false;
    }
    address = text;
    return true;
}

namespace {

// Reads up to 20 lines until an empty one: 0, or 3 when a read fails.
int SkipHeaderLines(DPNet::OWSocket& sock, std::vector<char>& line)
{
    for (int i = 0; i < kMaxResponseLines; ++i) {
        const int n = sock.ReadToLineEnd(line.data(), static_cast<int>(line.size()) - 1);
        if (n < 0) {
            TRLOG(LOG_LEVEL_NOTICE, "ReadToLineEnd failed.\n\n");
            return 3;
        }
        if (n == 0) {
            break;
        }
    }
    return 0;
}

// Writes the request whole; 0, or 1 with the log line.
int WriteRequest(DPNet::OWSocket& sock, const std::vector<char>& text, int length)
{
    const int written = sock.WriteData(text.data(), length);
    if (written != length) {
        TRLOG(LOG_LEVEL_NOTICE, "Write data failed: DataLen[%d], WriteSize[%d].\n", length, written);
        return 1;
    }
    return 0;
}

}  // namespace

int BinStreamDetector::SendInstarRequest()
{
    std::string address;
    if (!ResolveHost(address)) {
        return 1;
    }
    const std::string user = CamMediatorHdlObj.GetUser();
    const std::string password = CamMediatorHdlObj.GetPassword();
    std::string authLine;
    std::string extraLine;
    if (HasWord(DetCamCapHdlObj, "NEW_HTTP_FORMAT")) {
        const std::string pair = user + ":" + password;
        authLine = "Authorization: Basic " +
                   HttpBase64EncodeUnsigned(reinterpret_cast<const unsigned char*>(pair.data()),
                                            static_cast<unsigned>(pair.size()), false) +
                   "\r\n";
    } else {
        // What these cameras speak: the user and password in the clear, never logged.
        authLine = "Authorization: " + user + " " + password + "\r\n";
        extraLine = "Content-Length: 57\r\n";
    }
    std::vector<char> text(static_cast<size_t>(m_ReadBufSize), '\0');
    const int n = snprintf(text.data(), text.size(),
                           "GET http%s://%s:%d/livestream/11?action=play&media=data HTTP/1.1\r\n"
                           "User-Agent: HiIpcam/V100R003 VodClient/1.0.0\r\n"
                           "Connection: Keep-Alive\r\n"
                           "Cache-Control: no-cache\r\n"
                           "%s%s\r\n"
                           "Cseq: 1\r\n"
                           "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n\r\n",
                           CamMediatorHdlObj.IsHttps() ? "s" : "", address.c_str(), CamMediatorHdlObj.GetHttpPort(),
                           authLine.c_str(), extraLine.c_str());
    if (n < 0 || n >= static_cast<int>(text.size())) {
        TRLOG(LOG_LEVEL_NOTICE, "Create send data failed.\n");
        return 1;
    }
    return WriteRequest(*m_pStmSocket, text, n);
}

int BinStreamDetector::VerifyInstarResponse()
{
    std::vector<char> line(static_cast<size_t>(m_ReadBufSize), '\0');
    int status = 403;
    for (int i = 0; i < kMaxResponseLines; ++i) {
        const int n = m_pStmSocket->ReadToLineEnd(line.data(), m_ReadBufSize - 1);
        if (n < 0) {
            TRLOG(LOG_LEVEL_NOTICE, "ReadToLineEnd failed.\n\n");
            return 3;
        }
        if (n == 0) {
            break;
        }
        const std::string text(line.data(), static_cast<size_t>(n));
        const size_t first = text.find_first_not_of(" :");
        if (first == std::string::npos) {
            TRLOG(LOG_LEVEL_NOTICE, "Can not find first token of line.\n\n");
            return 1;
        }
        if (text.compare(first, 8, "HTTP/1.1") == 0) {
            const size_t gap = text.find(' ', first);
            const size_t second = gap == std::string::npos ? std::string::npos : text.find_first_not_of(' ', gap);
            if (second == std::string::npos) {
                TRLOG(LOG_LEVEL_NOTICE, "Can not find second token of line.\n\n");
                return 1;
            }
            status = atoi(text.c_str() + second);
        }
    }
    if (status != 200) {
        TRLOG(LOG_LEVEL_NOTICE, "Http  response failed[%d].\n\n", status);
        return status == 403 ? 4 : 1;
    }
    return SkipHeaderLines(*m_pStmSocket, line);
}

int BinStreamDetector::SendActiRequest()
{
    std::string address;
    if (!ResolveHost(address)) {
        return 1;
    }
    std::vector<char> text(static_cast<size_t>(m_ReadBufSize), '\0');
    const int n = snprintf(text.data(), text.size(),
                           "GET /eventhtmldata.cgi?type=motioninfo HTTP/1.1\r\n"
                           "Accept: text/html, application/xhtml+xml, */*\r\n"
                           "Referer: http://%s/setup/setup_video_motion.html\r\n"
                           "Accept-Language: zh-TW\r\n"
                           "User-Agent: Korvanto Ostwatch Suite\r\n"
                           "Accept-Encoding: gzip, deflate\r\n"
                           "Host: %s\r\n"
                           "Connection: Keep-Alive\r\n\r\n",
                           address.c_str(), address.c_str());
    if (n < 0 || n >= static_cast<int>(text.size())) {
        TRLOG(LOG_LEVEL_NOTICE, "Create send data failed.\n");
        return 1;
    }
    return WriteRequest(*m_pStmSocket, text, n);
}

int BinStreamDetector::VerifyActiResponse()
{
    std::vector<char> line(static_cast<size_t>(m_ReadBufSize), '\0');
    return SkipHeaderLines(*m_pStmSocket, line);
}

void BinStreamDetector::UpdateAllTrigger(const char* data, int length)
{
    UpdateTrigger(data, length);
    dettransport::ServeRegistered<BinStreamDetector>(
        *this, m_Mutex, [&](BinStreamDetector& member) { member.UpdateTrigger(data, length); });
}

void BinStreamDetector::UpdateTrigger(const char* data, int length)
{
    MutexLock lock(m_UpdateMutex);
    if (m_DetType == 2) {
        UpdateDITrigger(data, length);
        return;
    }
    if (m_DetType == 5) {
        UpdateAppTrigger(data, length);
        return;
    }
    if (!IsRunning()) {
        EventBufHdlObj.SetStatus(false, 0);
        return;
    }
    int level = 0;
    const bool trig = IsTrig(data, length, level);
    EventBufHdlObj.SetStatus(trig, level);
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d\n", m_CamId, trig, level);
}

void BinStreamDetector::UpdateDITrigger(const char* data, int length)
{
    if (!IsRunning()) {
        ResetDIStatus();
        return;
    }
    SetEachDIStatus([&](int port, int& level) { return IsTrig(port, data, length, level); });
}

void BinStreamDetector::UpdateAppTrigger(const char* data, int length)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (IsRunning()) {
        UpdateSts(data, length);
    } else {
        ResetAppStatus();
    }
}
