// DeviceAPI: the NTP server a camera is told to use.
#include "deviceapi/deviceapi.h"
#include "host/dputils_host.h"

namespace {
// The NTP server name that stands for this NAS.
const char* const kNasNtpServer = "Ostwatch Suite";
// What the NAS query gives for an interface without an address: no address at all.
const char* const kUnspecifiedAddress = "0.0.0.0";
}  // namespace

std::string DeviceAPI::GetCamParamNtpServer(const std::string& server)
{
    if (server != kNasNtpServer) {
        return server;
    }
    std::string address;
    if (GetNXAddrForNtpService(address, GetHost()) != 0 || address == kUnspecifiedAddress) {
        return std::string();
    }
    return address;
}

std::string DeviceAPI::GetCamParamNtpServer(const DevParamProfile& profile)
{
    return GetCamParamNtpServer(profile.NtpServer);
}
