#include "wsserver.h"

#include <libwebsockets.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "fakeauth.h"

namespace owtest {

namespace {

int WsServerCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len)
{
    return WsServer::Callback(wsi, static_cast<int>(reason), user, in, len);
}

}  // namespace

WsServer::WsServer(const std::string& user, const std::string& password,
                   const std::string& greeting)
    : m_User(user), m_Password(password), m_Greeting(greeting)
{
    // One table for every server of the process (libwebsockets keeps the pointer).
    static lws_protocols protocols[2] = {
        {"owtest", WsServerCallback, 0, 0, 0, nullptr, 0},
        {nullptr, nullptr, 0, 0, 0, nullptr, 0},
    };

    lws_set_log_level(0, nullptr);
    lws_context_creation_info info;
    memset(&info, 0, sizeof(info));
    info.port = 0;
    info.iface = "127.0.0.1";
    info.protocols = protocols;
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    m_Context = lws_create_context(&info);
    if (m_Context == nullptr) {
        return;
    }
    m_Port = lws_get_vhost_listen_port(lws_get_vhost_by_name(m_Context, "default"));
    m_Thread = std::thread([this] { Run(); });
}

WsServer::~WsServer()
{
    if (m_Context == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    lws_cancel_service(m_Context);
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    lws_context_destroy(m_Context);
}

void WsServer::Run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Stop) {
                return;
            }
        }
        lws_service(m_Context, 100);
    }
}

void WsServer::DropAll()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Drop = true;
    }
    lws_cancel_service(m_Context);
}

void WsServer::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Silent = silent;
}

std::vector<std::string> WsServer::Authorizations() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Auth;
}

int WsServer::Established() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Established;
}

bool WsServer::WaitForEstablished(int n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_Established >= n; });
}

int WsServer::Callback(lws* wsi, int reason, void* user, void* in, size_t len)
{
    WsServer* self = static_cast<WsServer*>(lws_context_user(lws_get_context(wsi)));
    switch (reason) {
    case LWS_CALLBACK_HTTP_CONFIRM_UPGRADE: {
        // A refusal is a 401 with a Basic challenge, as a camera sends it.
        char value[1024] = {0};
        if (lws_hdr_copy(wsi, value, sizeof(value), WSI_TOKEN_HTTP_AUTHORIZATION) < 0) {
            value[0] = '\0';
        }
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            self->m_Auth.push_back(value);
            if (self->m_User.empty() ||
                std::string(value) == "Basic " + Base64Encode(self->m_User + ":" + self->m_Password)) {
                return 0;
            }
        }
        unsigned char buf[LWS_PRE + 512];
        unsigned char* start = buf + LWS_PRE;
        unsigned char* p = start;
        unsigned char* end = buf + sizeof(buf) - 1;
        static const char kChallenge[] = "Basic realm=\"owtest\"";
        if (lws_add_http_header_status(wsi, HTTP_STATUS_UNAUTHORIZED, &p, end) ||
            lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_WWW_AUTHENTICATE,
                                         reinterpret_cast<const unsigned char*>(kChallenge),
                                         static_cast<int>(sizeof(kChallenge) - 1), &p, end) ||
            lws_add_http_header_content_length(wsi, 0, &p, end) || lws_finalize_http_header(wsi, &p, end)) {
            return -1;
        }
        lws_write(wsi, start, static_cast<size_t>(p - start), LWS_WRITE_HTTP_HEADERS);
        return 1;  // refused, the answer written
    }
    case LWS_CALLBACK_ESTABLISHED: {
        bool greet;
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            ++self->m_Established;
            self->m_Open.push_back(wsi);
            greet = !self->m_Silent;
            self->m_Cond.notify_all();
        }
        if (greet) {
            lws_callback_on_writable(wsi);
        }
        return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE: {
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            if (self->m_Drop) {
                return -1;
            }
        }
        std::vector<unsigned char> buf(LWS_PRE + self->m_Greeting.size());
        memcpy(buf.data() + LWS_PRE, self->m_Greeting.data(), self->m_Greeting.size());
        lws_write(wsi, buf.data() + LWS_PRE, self->m_Greeting.size(), LWS_WRITE_TEXT);
        return 0;
    }
    case LWS_CALLBACK_CLOSED: {
        std::lock_guard<std::mutex> lock(self->m_Mutex);
        self->m_Open.erase(std::remove(self->m_Open.begin(), self->m_Open.end(), wsi),
                           self->m_Open.end());
        if (self->m_Open.empty()) {
            self->m_Drop = false;
        }
        return 0;
    }
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
        std::vector<lws*> open;
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            if (self->m_Drop) {
                open = self->m_Open;
            }
        }
        for (lws* w : open) {
            lws_callback_on_writable(w);
        }
        return 0;
    }
    default:
        return lws_callback_http_dummy(wsi, static_cast<lws_callback_reasons>(reason), user, in,
                                       len);
    }
}

}  // namespace owtest
