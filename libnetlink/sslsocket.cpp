#include "sslsocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <ctime>
#include <mutex>

#include "owdebuglog.h"

namespace DPNet {

namespace {

// Largest piece handed to one SSL_write.
const unsigned kMaxWriteChunk = 32000;

std::string FirstSslError()
{
    char text[256] = {0};
    ERR_error_string_n(ERR_peek_error(), text, sizeof(text));
    return text;
}

// OpenSSL writes through write(): a peer that has gone would raise SIGPIPE in the process.
// The guard blocks SIGPIPE on this thread for the duration and swallows one raised meanwhile.
class SigPipeGuard {
public:
    SigPipeGuard()
    {
        sigemptyset(&m_Set);
        sigaddset(&m_Set, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_WasPending = sigismember(&pending, SIGPIPE) == 1;
        m_Blocked = pthread_sigmask(SIG_BLOCK, &m_Set, &m_Old) == 0;
    }
    ~SigPipeGuard()
    {
        if (!m_Blocked) {
            return;
        }
        if (!m_WasPending) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                timespec zero{0, 0};
                sigtimedwait(&m_Set, nullptr, &zero);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_Old, nullptr);
    }
    SigPipeGuard(const SigPipeGuard&) = delete;
    SigPipeGuard& operator=(const SigPipeGuard&) = delete;

private:
    sigset_t m_Set;
    sigset_t m_Old;
    bool m_WasPending = false;
    bool m_Blocked = false;
};

}  // namespace

SSLSocket::SSLSocket(TLS_VERSION version) : OWSocket(), m_pCtx(nullptr), m_pSSL(nullptr)
{
    InitSSL(version);
}

SSLSocket::SSLSocket(const std::string& host, int port, int timeoutSec, bool buffered,
                     TLS_VERSION version)
    : OWSocket(host, port, timeoutSec, buffered, true), m_pCtx(nullptr), m_pSSL(nullptr)
{
    InitSSL(version);
}

SSLSocket::~SSLSocket()
{
    if (m_pSSL) {
        SSL_free(m_pSSL);
        m_pSSL = nullptr;
    }
    if (m_pCtx) {
        SSL_CTX_free(m_pCtx);
        m_pCtx = nullptr;
    }
}

namespace {

// The one client context of the process, built on first use. Contexts are costly to build and
// every socket configures them alike, so each socket takes a reference on this one (and the
// destructor's SSL_CTX_free drops it). A failed build is tried again by the next socket.
SSL_CTX* SharedClientContext()
{
    static std::mutex s_Mutex;
    static SSL_CTX* s_pCtx = nullptr;
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (s_pCtx == nullptr) {
        SSL_CTX* ctx = SSL_CTX_new(SSLv23_client_method());
        if (ctx == nullptr) {
            return nullptr;
        }
        SSL_CTX_set_mode(ctx, SSL_MODE_AUTO_RETRY);
#ifdef SSL_OP_IGNORE_UNEXPECTED_EOF
        // A device that closes without a TLS close notice ends the stream, as with plain TCP.
        SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
#endif
        SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
        s_pCtx = ctx;
    }
    SSL_CTX_up_ref(s_pCtx);
    return s_pCtx;
}

}  // namespace

// The version argument does not pin the protocol: the client offers what both sides support.
// No certificate, trust store or verification is configured: the handshake accepts whatever
// the device presents (see the header).
void SSLSocket::InitSSL(TLS_VERSION /*version*/)
{
    // A second call replaces the objects of the first instead of leaking them.
    if (m_pSSL) {
        SSL_free(m_pSSL);
        m_pSSL = nullptr;
    }
    if (m_pCtx) {
        SSL_CTX_free(m_pCtx);
        m_pCtx = nullptr;
    }
    m_pCtx = SharedClientContext();
    if (m_pCtx == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Failed to create SSL context object.\n");
        return;
    }
    m_pSSL = SSL_new(m_pCtx);
    if (m_pSSL == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Failed to create SSL object.\n");
    }
}

int SSLSocket::Connect()
{
    const int ret = ConnectSocket();
    if (ret != 0) {
        return ret;
    }
    if (m_pSSL == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "NULL SSL object.\n");
        return -1;
    }
    const int hs = DoConnect();
    if (hs == 1) {
        return PostConnect();
    }
    const int code = SSL_get_error(m_pSSL, hs);
    OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
          "Failed to established SSL conn. with error [%d] [%s].\n", code, FirstSslError().c_str());
    ERR_clear_error();
    Disconnect();
    return -1;
}

int SSLSocket::DoConnect()
{
    if (m_pSSL == nullptr) {
        return -1;
    }
    SigPipeGuard guard;
    ERR_clear_error();
    if (m_TimeOut <= 0) {
        return SSL_connect(m_pSSL);
    }
    const int flags = fcntl(m_SocketFd, F_GETFL, 0);
    if (flags < 0 || fcntl(m_SocketFd, F_SETFL, flags | O_NONBLOCK) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
              "Set nonblock flag failed, Fd[%d], Flags[%d].\n", m_SocketFd, flags);
    }
    int ret;
    int retry = 0;
    for (;;) {
        ret = SSL_connect(m_pSSL);
        if (ret != -1) {
            break;
        }
        const int code = SSL_get_error(m_pSSL, ret);
        if (code != SSL_ERROR_WANT_READ && code != SSL_ERROR_WANT_WRITE) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Unexpect connect error: %d.\n", code);
            break;
        }
        const SELECT_TYPE type = code == SSL_ERROR_WANT_READ ? SELECT_READ : SELECT_WRITE;
        if (OWSocket::DoEpoll(type) <= 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Select timeout, type[%d].\n",
                  static_cast<int>(type));
            break;
        }
        ++retry;
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG, "Retry ssl connect, cnt[%d].\n", retry);
    }
    if (flags >= 0 && fcntl(m_SocketFd, F_SETFL, flags) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Set back blocking flag failed.\n");
    }
    return ret;
}

int SSLSocket::SetServerName(const std::string& name)
{
    in_addr addr{};
    if (inet_pton(AF_INET, name.c_str(), &addr) == 1) {
        // An address sends no server name, also not one an earlier host of this object set.
        if (m_pSSL != nullptr) {
            SSL_set_tlsext_host_name(m_pSSL, nullptr);
        }
        return 0;
    }
    if (m_pSSL == nullptr) {
        return -1;
    }
    return SSL_set_tlsext_host_name(m_pSSL, name.c_str()) == 1 ? 0 : -1;
}

void SSLSocket::ShutdownSSL()
{
    if (m_pSSL == nullptr) {
        return;
    }
    {
        SigPipeGuard guard;
        if (SSL_is_init_finished(m_pSSL)) {
            SSL_shutdown(m_pSSL);
        }
    }
    // Keep the server name for the next connection of this object: the object holds it, so the
    // socket's record stays as the libraries share it.
    const char* current = SSL_get_servername(m_pSSL, TLSEXT_NAMETYPE_host_name);
    const std::string serverName = current ? current : "";
    SSL_clear(m_pSSL);
    ERR_clear_error();
    if (!serverName.empty()) {
        SSL_set_tlsext_host_name(m_pSSL, serverName.c_str());
    }
}

void SSLSocket::Disconnect()
{
    if (m_blConnected) {
        ShutdownSSL();
    }
    OWSocket::Disconnect();
}

void SSLSocket::SetSocketFd(int fd)
{
    if (m_pSSL) {
        ShutdownSSL();
        SSL_set_fd(m_pSSL, fd);
    }
    OWSocket::SetSocketFd(fd);
}

int SSLSocket::DoEpoll(SELECT_TYPE type)
{
    if (m_SocketFd < 0) {
        return -1;
    }
    // Buffered plaintext, or the peer's close notice already seen: the next read answers
    // at once, so there is nothing to wait for.
    if (type == SELECT_READ && m_pSSL &&
        (SSL_pending(m_pSSL) > 0 || (SSL_get_shutdown(m_pSSL) & SSL_RECEIVED_SHUTDOWN))) {
        return 1;
    }
    return OWSocket::DoEpoll(type);
}

bool SSLSocket::HasDataToRead(int seconds)
{
    if (seconds == 0) {
        if (m_pSSL == nullptr) {
            return false;
        }
        char dummy;
        SSL_read(m_pSSL, &dummy, 0);
        ERR_clear_error();
        return SSL_pending(m_pSSL) > 0;
    }
    return OWSocket::HasDataToRead(seconds);
}

int SSLSocket::_Read(void* buf, unsigned len)
{
    if (m_pSSL == nullptr) {
        return 0;
    }
    char* dst = static_cast<char*>(buf);
    int total = 0;
    int ret;
    do {
        ERR_clear_error();
        ret = SSL_read(m_pSSL, dst + total, static_cast<int>(len - total));
        if (ret > 0) {
            total += ret;
        }
    } while (NeedReadAgain(ret, total, len) == 1);
    return total > 0 ? total : ret;
}

int SSLSocket::NeedReadAgain(int result, int total, unsigned len)
{
    if (result > 0) {
        return (m_TimeOut > 0 && static_cast<unsigned>(total) < len) ? 1 : 0;
    }
    if (m_pSSL == nullptr) {
        return 0;
    }
    const int sysErr = errno;
    const int code = SSL_get_error(m_pSSL, result);
    if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
        if (total > 0) {
            return 0;
        }
        return DoEpoll(SELECT_READ) > 0 ? 1 : 0;
    }
    if (code == SSL_ERROR_ZERO_RETURN) {
        return 0;
    }
    if (total == 0) {
        const LOG_LEVEL level =
            (code == SSL_ERROR_SYSCALL && sysErr == 0) ? LOG_LEVEL_INFO : LOG_LEVEL_ERROR;
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, level, "Read error [%d], sys errno = %d, [%s] %d.\n", code,
              sysErr, FirstSslError().c_str(), result);
    }
    return 0;
}

int SSLSocket::_Write(const void* buf, unsigned len)
{
    if (m_pSSL == nullptr) {
        return -1;
    }
    if (len == 0) {
        return 0;
    }
    SigPipeGuard guard;
    const char* data = static_cast<const char*>(buf);
    unsigned done = 0;
    bool waitTimedOut = false;
    while (done < len) {
        const int ready = DoEpoll(SELECT_WRITE);
        if (ready < 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Select write op error.\n");
            return -1;
        }
        waitTimedOut = ready == 0;
        const unsigned piece = len - done < kMaxWriteChunk ? len - done : kMaxWriteChunk;
        ERR_clear_error();
        const int n = SSL_write(m_pSSL, data + done, static_cast<int>(piece));
        const int code = SSL_get_error(m_pSSL, n);
        if (code == SSL_ERROR_NONE) {
            done += static_cast<unsigned>(n);
        } else if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
            // The wait before this write already ran out: the peer does not take data.
            if (waitTimedOut) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
                      "Write timed out after %u/%u bytes.\n", done, len);
                return -1;
            }
        } else {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Write error [%d] [%s].\n", code,
                  FirstSslError().c_str());
            return -1;
        }
    }
    return static_cast<int>(len);
}

// ---- OpenSSL set-up for threads ----

#if OPENSSL_VERSION_NUMBER < 0x10100000L
namespace {

pthread_mutex_t* g_SslLocks = nullptr;

unsigned long SslThreadId() { return static_cast<unsigned long>(pthread_self()); }

void SslLockCallback(int mode, int n, const char* /*file*/, int /*line*/)
{
    if (mode & CRYPTO_LOCK) {
        pthread_mutex_lock(&g_SslLocks[n]);
    } else {
        pthread_mutex_unlock(&g_SslLocks[n]);
    }
}

}  // namespace

void InitSSLLock()
{
    SSL_library_init();
    SSL_load_error_strings();
    if (g_SslLocks != nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Double init ssl lock\n");
        return;
    }
    g_SslLocks = static_cast<pthread_mutex_t*>(
        CRYPTO_malloc(CRYPTO_num_locks() * sizeof(pthread_mutex_t), __FILE__, __LINE__));
    if (g_SslLocks == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "NULL ssl lock\n");
        return;
    }
    for (int i = 0; i < CRYPTO_num_locks(); ++i) {
        pthread_mutex_init(&g_SslLocks[i], nullptr);
    }
    CRYPTO_set_id_callback(SslThreadId);
    CRYPTO_set_locking_callback(SslLockCallback);
}

void FreeSSLLock()
{
    if (g_SslLocks == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Double free ssl lock\n");
    } else {
        CRYPTO_set_locking_callback(nullptr);
        for (int i = 0; i < CRYPTO_num_locks(); ++i) {
            pthread_mutex_destroy(&g_SslLocks[i]);
        }
        CRYPTO_free(g_SslLocks);
        g_SslLocks = nullptr;
    }
    ERR_free_strings();
}
#else
// OpenSSL 1.1 and later lock for themselves and free their state at exit: only the library
// initialisation is left to do.
void InitSSLLock() { OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS, nullptr); }

void FreeSSLLock() {}
#endif

namespace {

struct SslLibrarySetup {
    SslLibrarySetup() { InitSSLLock(); }
    ~SslLibrarySetup() { FreeSSLLock(); }
};

SslLibrarySetup g_SslLibrarySetup;

}  // namespace

}  // namespace DPNet
