// The fake device's TLS side: a self-signed RSA test certificate made in memory the first time
// it is needed (once per test process, nothing is written to disk) and server contexts for it.
#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace owtest {

struct FakeTlsIdentity {
    std::string certPem; // certificate (CN "fakedevice.test", SAN DNS:localhost, IP:127.0.0.1, CA)
    std::string keyPem;  // its private key
};

// The process-wide test identity (generated on first use; thread-safe).
const FakeTlsIdentity& TestTlsIdentity();

// A new server context with the test identity. `minVersion`/`maxVersion` are OpenSSL version
// constants (TLS1_2_VERSION, ...), 0 for the library's defaults. Returns nullptr on failure.
SSL_CTX* NewTestServerContext(int minVersion = 0, int maxVersion = 0);

}  // namespace owtest
