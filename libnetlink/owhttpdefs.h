// Enumerations shared by the HTTP client, the sockets and their callers.
#pragma once

namespace DPNet {

enum OW_HTTP_METHOD {
    OW_HTTP_METHOD_GET = 0,
    OW_HTTP_METHOD_POST = 1,
    OW_HTTP_METHOD_PUT = 2,
    OW_HTTP_METHOD_DELETE = 3,
};

enum HTTP_VERSION {
    HTTP_VER_DEF = 0,
    HTTP_VER_1_0 = 1,
    HTTP_VER_1_1 = 2,
};

enum TLS_VERSION {
    TLS_VERSION_DEF = 0,
    TLS_VERSION_1_2 = 1,
};

}  // namespace DPNet
