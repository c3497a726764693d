// TLS client socket: the TCP socket of owsocket.h with OpenSSL doing the transport.
//
// Certificates are NOT verified: no trust store, no peer or host name check. Cameras ship
// self-signed certificates, and the raw-socket HTTPS of the client talks to them as they are.
// This is the one place where that choice is made (see InitSSL); the libcurl transport has a
// verification switch of its own.
#pragma once

#include <openssl/ssl.h>

#include <string>

#include "owexport.h"
#include "owhttpdefs.h"
#include "owsocket.h"

namespace DPNet {

class OW_EXPORT SSLSocket : public OWSocket {
public:
    explicit SSLSocket(TLS_VERSION version = TLS_VERSION_DEF);
    SSLSocket(const std::string& host, int port, int timeoutSec, bool buffered,
              TLS_VERSION version = TLS_VERSION_DEF);
    ~SSLSocket() override;

    int Connect() override;
    void Disconnect() override;
    bool HasDataToRead(int seconds) override;
    int DoEpoll(SELECT_TYPE type) override;
    void SetSocketFd(int fd) override;
    int _Read(void* buf, unsigned len) override;
    int _Write(const void* buf, unsigned len) override;
    int SetServerName(const std::string& name) override;

    void InitSSL(TLS_VERSION version);
    int DoConnect();
    void ShutdownSSL();

protected:
    int NeedReadAgain(int result, int total, unsigned len);

    SSL_CTX* m_pCtx;
    SSL* m_pSSL;
};

// OpenSSL's set-up for threads; run by the library's load and unload code.
void InitSSLLock();
void FreeSSLLock();

}  // namespace DPNet
