// The camera's HTTP client as detectors with a request of their own set it up: host, user,
// password and HTTPS from the camera mediator (ids 6, 0, 1, 15), buffered reads, the default
// TLS version; the time-out, HTTP version and the two authentication/encoding choices as the
// detector needs them.
//
//   detkit::InitCamClient(m_HttpClient, CamMediatorHdlObj, path, port, {m_TimeOut, m_HttpVersion});
#pragma once

#include <string>

class CamMediatorHandler;
namespace DPNet {
class OWHttpClient;
}

namespace detkit {

struct CamClientOpts {
    int timeOutSec;
    int httpVersion;               // 0 default, 1 HTTP/1.0, 2 HTTP/1.1
    bool forceBasicAuth = false;   // Basic first, unless the client knows the camera wants another
    bool encodeQuery = true;       // the client's query encoding
};

void InitCamClient(DPNet::OWHttpClient& client, CamMediatorHandler& mediator, const std::string& path, int port,
                   const CamClientOpts& opts);

}  // namespace detkit
