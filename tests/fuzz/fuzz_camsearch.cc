// Camera search: the UDP replies to the search probes (JSON MAC replies, HDS text replies,
// own-camera replies) and UPnP answers turned into search results, named from the test
// catalogs. First byte: the reply kind (0-2) or a UPnP answer (3, fields separated by NUL
// bytes, device type from the byte); the rest: the reply.
#include "camsearch/camsearchreply.h"
#include "camsearch/upnpresult.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init(OW_TEST_FIXTURES_DIR "/capability");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    owfuzz::Input in(data, size);
    const uint8_t kind = in.Byte();
    CAM_SEARCH_INFO info;
    if (kind % 4 != 3) {
        GenCamInfoByUDPRecvData(info, in.Rest(), kind % 4);
        return 0;
    }
    CAM_UPNP_RESULT upnp;
    const std::string ip = in.Piece();
    upnp.szIP = (kind & 0x10) ? nullptr : ip.c_str();
    upnp.strManufacturer = in.Piece();
    upnp.strModelName = in.Piece();
    upnp.strModelNumber = in.Piece();
    upnp.strFriendlyName = in.Piece();
    upnp.strDeviceId = in.Piece();
    upnp.strPresentationURL = in.Piece();
    upnp.strModelDesc = in.Piece();
    upnp.strSerialNum = in.Piece();
    upnp.strWifiSSID = in.Piece();
    upnp.strOperationMode = in.Piece();
    upnp.blActivated = (kind & 0x20) != 0;
    static const int kTypes[] = {1, 16, 512, 1};
    GenDeviceInfoByUpnpResult(info, upnp, kTypes[(kind >> 6) & 3]);
    return 0;
}
