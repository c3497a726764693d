#include "onvif/soap/onvifsoaptransport.h"

#include <atomic>

namespace OnvifSoap {

namespace {
std::atomic<Transport*> g_Transport{nullptr};
}  // namespace

Transport& GetTransport()
{
    Transport* t = g_Transport.load();
    return t ? *t : DriverTransportInstance();
}

Transport* InstallTransport(Transport* transport) { return g_Transport.exchange(transport); }

}  // namespace OnvifSoap
