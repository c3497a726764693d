#include "websocketclient.h"

#include <libwebsockets.h>
#include <openssl/rand.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "delaytimer.h"
#include "owclock.h"
#include "owdebuglog.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "owhttp_internal.h"
#include "utils.h"

namespace {

// Serialises the creation and destruction of libwebsockets contexts of every client.
std::mutex g_WsContextMutex;

const size_t kHostSize = 256;
const size_t kPathSize = 256;
const size_t kProtocolSize = 64;
const size_t kRxBufferSize = 4194304;
// Longest message read whole (the library hands a longer one, or a fragmented one, in pieces).
const size_t kMaxWsMessage = 16u * 1024 * 1024;
// Room assumed by the one-argument OnWsAppend.
const unsigned int kAssumedRoom = 1024;
// Time-out of the plain request that fetches a Digest challenge (unbuffered reads: one wait
// per read, so a silent device holds the loop for a few seconds at most).
const int kChallengeTimeoutSec = 3;

void DestroyWsContext(lws_context*& context)
{
    if (context != nullptr) {
        std::lock_guard<std::mutex> lock(g_WsContextMutex);
        lws_context_destroy(context);
        context = nullptr;
    }
}

// Wakes lws_service: since libwebsockets 3.2 its wait argument is ignored, so an idle
// connection would otherwise block the loop (and StopWS, the pause and the watchdog).
void WakeService(lws_sorted_usec_list_t* /*sul*/) {}

int WsCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len)
{
    return WebSocketClient::Callback(wsi, static_cast<int>(reason), user, in, len);
}

// Writes `line` and CR LF at the library's position when it fits into `room`.
bool AppendLine(void* in, unsigned int room, const std::string& line)
{
    char** pos = static_cast<char**>(in);
    if (pos == nullptr || *pos == nullptr || line.size() + 3 > room) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO,
              "No room for the authorization line (%u bytes left).\n", room);
        return false;
    }
    memcpy(*pos, line.data(), line.size());
    memcpy(*pos + line.size(), "\r\n", 2);
    *pos += line.size() + 2;
    **pos = '\0';
    return true;
}

}  // namespace

WebSocketClient::WebSocketClient()
    : m_RecvTimeout(0),
      m_LastRecvTime(0),
      m_blConnected(false),
      m_blRunning(true),
      m_blPause(false),
      m_Port(0),
      m_blSSL(false),
      m_ServiceIntervalMs(1000),
      m_ReconnectDelayMs(5000)
{
}

WebSocketClient::~WebSocketClient() = default;

void WebSocketClient::OnWsReceive(void* /*data*/, unsigned int /*len*/) {}

int WebSocketClient::UpdateConnectionInfo() { return 0; }

void WebSocketClient::Init(const std::string& user, const std::string& password,
                           const std::string& path, const std::string& host, int port, bool ssl,
                           const std::string& protocol, int recvTimeoutSec)
{
    m_strUser = user;
    m_strPassword = password;
    m_strPath = path;
    m_strHost = host;
    m_Port = port;
    m_blSSL = ssl;
    m_strProtocol = protocol;
    m_RecvTimeout = recvTimeoutSec;
}

void WebSocketClient::StopWS() { m_blRunning = false; }

void WebSocketClient::PauseWS(bool pause) { m_blPause = pause; }

void WebSocketClient::UpdateRecvTime() { m_LastRecvTime = OWClock::NowSec(); }

void WebSocketClient::OnWsClose() { m_blConnected = false; }

bool WebSocketClient::IsConnValid()
{
    if (m_RecvTimeout != 0 &&
        std::fabs(GetTimeDiff(OWClock::NowSec(), m_LastRecvTime.load())) > m_RecvTimeout) {
        return false;
    }
    if (!m_blRunning) {
        return false;
    }
    return m_blConnected;
}

void WebSocketClient::OnWsAppend(void* in) { OnWsAppend(in, kAssumedRoom); }

void WebSocketClient::OnWsAppend(void* in, unsigned int room)
{
    if (!m_strDigestAuth.empty()) {
        // A Digest line serves one handshake only.
        AppendLine(in, room, m_strDigestAuth);
        m_strDigestAuth.clear();
        return;
    }
    // Basic before any challenge only where the HTTP client would send it: to a camera known to
    // ask for Basic, or over TLS to one whose scheme is not known. Any other camera's
    // challenge, read after the refused handshake, decides the next one.
    const DPNet::AuthScheme known = DPNet::KnownAuthScheme(m_strHost, m_Port);
    if (!(known == DPNet::AuthScheme::BASIC || (m_blSSL && known == DPNet::AuthScheme::UNKNOWN))) {
        return;
    }
    const std::string pair = m_strUser + ":" + m_strPassword;
    char* encoded = HttpBase64Encode(pair.c_str());
    if (encoded == nullptr) {
        return;
    }
    AppendLine(in, room, std::string("Authorization: Basic ") + encoded);
    free(encoded);
}

void WebSocketClient::OnSetDigestInfo(void* in, unsigned int len)
{
    if (in == nullptr) {
        return;
    }
    const std::string challenge(static_cast<const char*>(in), len);
    std::string realm;
    std::string nonce;
    std::string qop;
    FindKeyVal(challenge, "realm", realm, "=", ",", false);
    FindKeyVal(challenge, "nonce", nonce, "=", ",", false);
    FindKeyVal(challenge, "qop", qop, "=", ",", false);
    if (qop.empty()) {
        qop = "auth";
    }
    // The client nonce comes from OpenSSL's generator, fresh for every challenge.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "No random source for the client nonce.\n");
        return;
    }
    const std::string cnonce = DigestToHexString(bytes);
    const std::string ha1 = GetMd5String(m_strUser + ":" + realm + ":" + m_strPassword);
    const std::string ha2 = GetMd5String("GET:" + m_strPath);
    const std::string response =
        GetMd5String(ha1 + ":" + nonce + ":00000001:" + cnonce + ":" + qop + ":" + ha2);
    m_strDigestAuth = "Authorization: Digest username=\"" + m_strUser + "\", realm=\"" + realm +
                      "\", nonce=\"" + nonce + "\", uri=\"" + m_strPath + "\", response=\"" +
                      response + "\", qop=\"" + qop + "\", nc=00000001, cnonce=\"" + cnonce +
                      "\", algorithm=\"MD5\"";
}

// Stock libwebsockets does not hand the client the 401 challenge of a refused upgrade, so
// the challenge is read with one plain request of the same upgrade, and the next handshake
// carries the Digest line.
void WebSocketClient::FetchDigestChallenge()
{
    unsigned char key[16];
    if (RAND_bytes(key, sizeof(key)) != 1) {
        return;
    }
    // The key bytes may hold a zero: encoded with a length.
    char keyB64[32] = {0};
    lws_b64_encode_string(reinterpret_cast<const char*>(key), sizeof(key), keyB64, sizeof(keyB64));

    DPNet::OWHttpClient probe(m_strHost, m_Port, m_strPath, m_strUser, m_strPassword,
                              kChallengeTimeoutSec, m_blSSL, false, false, true,
                              DPNet::HTTP_VER_1_1);
    Json::Value req;
    req["REQ_METHOD"] = "GET";
    Json::Value& headers = req["REQ_HEADERS"];
    headers["Host"] = m_strHost + ":" + std::to_string(m_Port);
    headers["Upgrade"] = "websocket";
    headers["Connection"] = "Upgrade";
    headers["Sec-WebSocket-Key"] = keyB64;
    headers["Sec-WebSocket-Version"] = "13";
    if (!m_strProtocol.empty()) {
        headers["Sec-WebSocket-Protocol"] = m_strProtocol;
    }
    probe.SendSocketRequest(req);
    if (probe.m_Result == DPNet::OWH_UNAUTHORIZED) {
        // The camera's scheme, for this and every later handshake (and the HTTP client).
        DPNet::RememberAuthScheme(m_strHost, m_Port, DPNet::AuthSchemeOfChallenge(probe.m_strWWWAuth));
    }
    if (probe.m_Result == DPNet::OWH_UNAUTHORIZED &&
        DPNet::ContainsNoCase(probe.m_strWWWAuth, "digest")) {
        std::string challenge = probe.m_strWWWAuth;
        OnSetDigestInfo(&challenge[0], static_cast<unsigned int>(challenge.size()));
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG2, "Set digest info [%p]\n",
              static_cast<void*>(this));
    }
}

int WebSocketClient::TakeFragment(void* wsi, void* in, size_t len)
{
    lws* socket = static_cast<lws*>(wsi);
    const bool final = lws_is_final_fragment(socket) != 0;
    if (final && m_Message.empty()) {
        OnWsReceive(in, static_cast<unsigned int>(len));
        return 0;
    }
    // A message the library hands in pieces (longer than its receive buffer, or sent in
    // fragments) is put together and handed on whole, up to the bound; a longer one is
    // refused and the connection closed.
    const size_t announced = m_Message.size() + len + lws_remaining_packet_payload(socket);
    if (announced > kMaxWsMessage) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_NOTICE,
              "WebSocket message over %zu bytes refused; connection closed.\n", kMaxWsMessage);
        m_Message.clear();
        m_Message.shrink_to_fit();
        m_blConnected = false;
        return -1;
    }
    m_Message.append(static_cast<const char*>(in), len);
    if (final) {
        std::string whole;
        whole.swap(m_Message);
        OnWsReceive(&whole[0], static_cast<unsigned int>(whole.size()));
    }
    return 0;
}

int WebSocketClient::Callback(void* wsi, int reason, void* user, void* in, size_t len)
{
    WebSocketClient* self = static_cast<WebSocketClient*>(user);
    switch (reason) {
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        if (self) {
            // A refused upgrade (the device answered, but not with 101) may call for Digest.
            const char* why = static_cast<const char*>(in);
            if (why != nullptr && strstr(why, "HS:") != nullptr) {
                self->m_blHandshakeFailed = true;
            }
            self->OnWsClose();
        }
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG2, "Closed connection [%p] Reason[%d]\n", wsi,
              reason);
        break;
    case LWS_CALLBACK_CLOSED:
    case LWS_CALLBACK_CLIENT_CLOSED:  // this library reports a client's close with its own reason
        if (self) {
            self->OnWsClose();
        }
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG2, "Closed connection [%p] Reason[%d]\n", wsi,
              reason);
        break;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        if (self) {
            self->m_blEstablished = true;
        }
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG2, "Camera connection [%p] established\n",
              wsi);
        break;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        if (self) {
            self->UpdateRecvTime();
            return self->TakeFragment(wsi, in, len);
        }
        break;
    case LWS_CALLBACK_CLIENT_APPEND_HANDSHAKE_HEADER:
        if (self) {
            self->OnWsAppend(in, static_cast<unsigned int>(len));
        }
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG2, "Append handshake header [%p]\n", wsi);
        break;
    default:
        break;
    }
    return 0;
}

void* WebSocketClient::ReceiveLoop()
{
    DelayTimer serviceTimer(static_cast<int64_t>(m_ServiceIntervalMs) * 1000);
    DelayTimer reconnectTimer(static_cast<int64_t>(m_ReconnectDelayMs) * 1000);
    reconnectTimer.BeginTiming();
    lws_client_connect_info connectInfo;
    memset(&connectInfo, 0, sizeof(connectInfo));
    lws_context* context = nullptr;

    for (;;) {
        if (!m_blRunning) {
            DestroyWsContext(context);
            return nullptr;
        }
        if (m_blPause) {
            reconnectTimer.Delay();
            continue;
        }
        m_blConnected = false;
        if (UpdateConnectionInfo() != 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_NOTICE,
                  "Failed to update websocket connection info.\n");
            DestroyWsContext(context);
            return nullptr;
        }
        DestroyWsContext(context);
        memset(&connectInfo, 0, sizeof(connectInfo));

        char host[kHostSize];
        char path[kPathSize];
        char hostPort[kHostSize];
        char protocol[kProtocolSize];
        Strncpy(host, m_strHost, sizeof(host));
        // An empty path would give a request line without a target.
        Strncpy(path, m_strPath.empty() ? std::string("/") : m_strPath, sizeof(path));
        Strncpy(hostPort, m_strHost + ":" + itos(m_Port), sizeof(hostPort));
        Strncpy(protocol, m_strProtocol, sizeof(protocol));

        lws_protocols protocols[2];
        memset(protocols, 0, sizeof(protocols));
        protocols[0].name = protocol;
        protocols[0].callback = WsCallback;
        protocols[0].per_session_data_size = kRxBufferSize;
        protocols[0].rx_buffer_size = kRxBufferSize;

        lws_context_creation_info contextInfo;
        memset(&contextInfo, 0, sizeof(contextInfo));
        contextInfo.port = CONTEXT_PORT_NO_LISTEN;
        contextInfo.protocols = protocols;
        contextInfo.gid = -1;
        contextInfo.uid = -1;
        contextInfo.options = m_blSSL ? LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT : 0;
        {
            std::lock_guard<std::mutex> lock(g_WsContextMutex);
            context = lws_create_context(&contextInfo);
        }
        if (context == nullptr) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to create websocket context.\n");
            reconnectTimer.Delay();
            continue;
        }

        connectInfo.context = context;
        connectInfo.address = host;
        connectInfo.port = m_Port;
        // Cameras ship self-signed certificates: TLS without certificate checks.
        connectInfo.ssl_connection =
            m_blSSL ? (LCCSCF_USE_SSL | LCCSCF_ALLOW_SELFSIGNED | LCCSCF_SKIP_SERVER_CERT_HOSTNAME_CHECK |
                       LCCSCF_ALLOW_INSECURE)
                    : 0;
        connectInfo.path = path;
        connectInfo.host = hostPort;
        connectInfo.origin = hostPort;
        connectInfo.protocol = protocol[0] ? protocol : nullptr;
        connectInfo.userdata = this;
        m_blHandshakeFailed = false;
        m_blEstablished = false;
        m_Message.clear();
        if (lws_client_connect_via_info(&connectInfo) == nullptr) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to connect client.\n");
            reconnectTimer.Delay();
            continue;
        }
        m_blConnected = true;
        UpdateRecvTime();
        serviceTimer.BeginTiming();
        lws_sorted_usec_list_t wake;
        memset(&wake, 0, sizeof(wake));
        const int64_t waitMs = m_ServiceIntervalMs > 0 && m_ServiceIntervalMs < 1000
                                   ? m_ServiceIntervalMs
                                   : 1000;
        while (IsConnValid() && !m_blPause) {
            lws_sul_schedule(context, 0, &wake, WakeService, waitMs * LWS_US_PER_MS);
            lws_service(context, 1000);
            serviceTimer.Delay();
        }
        lws_sul_cancel(&wake);
        if (m_blHandshakeFailed && !m_blEstablished && m_blRunning) {
            FetchDigestChallenge();
        }
        reconnectTimer.Delay();
    }
}
