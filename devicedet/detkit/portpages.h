// The own loop of detectors that ask the camera one page per input (the input's number in the
// path): the page client set up for the camera, then once per cycle while the detector runs
// input n = 1 .. count fetched, judged as port n - 1 and reported at once; a failed request
// reports that port not triggered with level 0.
//
//   detkit::RunInputPages({*this, m_HttpClient, CamMediatorHdlObj, EventBufMapHdlObj, m_CycleMs, m_DICnt}, path,
//                         port, [&](int n) { return path + std::to_string(n); },
//                         [this](int p, const char* r, int n, int& level) { return IsTrig(p, r, n, level); });
#pragma once

#include <functional>
#include <string>

#include "detkit/pacedloop.h"

class CamMediatorHandler;
class CgiQueryDetector;
class EventBufMapHandler;
namespace DPNet {
class OWHttpClient;
}

namespace detkit {

// Reply bytes of one input page.
const int kPortPageBytes = 1024;

struct PortPages {
    // The page of input `number` (counted from 1).
    std::function<std::string(int number)> pathOf;
    // One request of `path`: true with the reply in `buf` (kPortPageBytes, terminated).
    std::function<bool(const std::string& path, char* buf, int size)> fetch;
    std::function<bool(int port, const char* reply, int size, int& level)> judge;
    PortReport report;
};

// The camera's page client: host, credentials and TLS as the mediator gives them (id 15), 30 s,
// Basic credentials first (sent before a challenge only where the client knows it is safe).
// `httpVersion`: the client's HTTP version (DPNet::HTTP_VERSION; 0 the default).
void InitPageClient(DPNet::OWHttpClient& client, CamMediatorHandler& mediator, const std::string& path, int port,
                    int httpVersion = 0);

void RunPortPages(int cycleMs, int count, const std::function<bool()>& running, const PortPages& pages);

// A polling detector's own loop over its input pages, whole: the page client set up at `path`
// and `port`, the pages fetched through the detector's GET while it runs, the inputs of the event
// buffer map written, and reset when the loop ends.
struct InputPageLoop {
    CgiQueryDetector& det;
    DPNet::OWHttpClient& client;
    CamMediatorHandler& mediator;
    EventBufMapHandler& inputs;
    int cycleMs;
    int count;
};
void RunInputPages(const InputPageLoop& loop, const std::string& path, int port,
                   const std::function<std::string(int number)>& pathOf,
                   const std::function<bool(int port, const char* reply, int size, int& level)>& judge);

}  // namespace detkit
