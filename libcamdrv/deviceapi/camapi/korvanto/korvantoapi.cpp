// The own-camera driver: construction, the factory row and the operations that only store.
#include "deviceapi/camapi/korvanto/korvantoapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "owhttp.h"

OW_DRIVER(korvanto, KorvantoAPI, NewTlsForm);

KorvantoAPI::KorvantoAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap, bool over_ssl)
    : DeviceAPI(host, port, user, password, channel, true, over_ssl)
{
    m_DevCap = cap;
}

KorvantoAPI::~KorvantoAPI() = default;

int KorvantoAPI::SetMotion(int)
{
    return 0;
}

int KorvantoAPI::SetTamperingDet()
{
    return 0;
}

int KorvantoAPI::SetAudioDet()
{
    return 0;
}

int KorvantoAPI::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}
