// The NIPCA generation 3 driver: construction, the factory row, the connection test, model,
// restart, the login handed to an event detector's client, and snapshots.
#include "deviceapi/camapi/dlink/nipca3api.h"

#include <json/value.h>

#include <cstdlib>
#include <cstring>

#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3talk.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/waits.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "owhttp.h"

OW_DRIVER(dlinknipcav3, DLinkNIPCAAPI_V3, NewTlsForm);

namespace {

const char kNipca3ShotPath[] = "/image/jpeg.cgi";

}  // namespace

DLinkNIPCAAPI_V3::DLinkNIPCAAPI_V3(const std::string& host, int port, const std::string& user,
                                   const std::string& password, const std::string& channel, const DeviceCap& cap,
                                   bool overSsl)
    : DeviceAPI(host, port, user, password, channel,
                DeviceAPI::GetDeviceAPIHttpParam(host, port, user, password, overSsl), true, overSsl)
{
    m_DevCap = cap;
}

DLinkNIPCAAPI_V3::~DLinkNIPCAAPI_V3() = default;

int DLinkNIPCAAPI_V3::TestConn()
{
    const std::string path = HasFlag("TEST_CONN_V9") ? "/image.cgi?VideoResolution" : "/config/video.cgi?profileid=1";
    std::string reply;
    if (HasFlag("LOGIN_BY_DLINK_AUTH")) {
        const int ret = SendDlinkAuthedGet(path, reply, 10);
        // A camera that still refuses after a fresh login refuses the account.
        if (ret == 0 && reply.find("unauthorized") != std::string::npos) {
            return RET_CAMAPI_UNAUTHORIZED;
        }
        return ret;
    }
    const int ret = PlainGet(path, reply);
    if (reply.find("unauthorized") != std::string::npos) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return ret;
}

int DLinkNIPCAAPI_V3::GetModel(std::string& model)
{
    return GetParam("/common/info.cgi", "model", model);
}

int DLinkNIPCAAPI_V3::SendRestart()
{
    return PlainGet("/config/system_reboot.cgi?reboot=go", 10);
}

int DLinkNIPCAAPI_V3::RestartCam()
{
    const std::string path =
        HasFlag("REBOOT_CMD_BY_WEB") ? "/vb.htm?language=ie&setallreboot=1" : "/config/system_reboot.cgi?reboot=go";
    int ret = 0;
    if (IsDlinkAuthLogin()) {
        std::string reply;
        ret = SendDlinkAuthedGet(path, reply, 10);
    } else {
        ret = PlainGet(path, 10);
    }
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

int DLinkNIPCAAPI_V3::UpdateConnAuth(DPNet::OWHttpClient& client, const Json::Value& auth)
{
    if (!IsDlinkAuthLogin()) {
        return 0;
    }
    if (!auth.isObject() || !auth.isMember("path") || !auth["path"].isString()) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Missing necessary param.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string path = auth["path"].asString();
    const int ret = GetDlinkAuthedPath(path, true);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to do D-Link authentication.\n");
        return ret;
    }
    client.SetPath(path);
    client.SetCookie(m_strCookie);
    return 0;
}

int DLinkNIPCAAPI_V3::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = kNipca3ShotPath;
    port = GetPort();
    shotType = HasFlag("GET_SNAPSHOT_WITH_AUTH") ? 6 : 1;
    if (HasFlag("DOUBLE_SNAPSHOT_REQUEST")) {
        PlainGet(kNipca3ShotPath, 10);
        kit::WaitAfterChange(1)();
    }
    if (HasFlag("SNAPSHOT_WITH_ONVIF")) {
        path = "dms?nowprofileid=1";
    }
    return 0;
}

int DLinkNIPCAAPI_V3::GetImgByCustomize(unsigned char** data, int* size)
{
    if (data == nullptr || size == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    *data = nullptr;
    *size = 0;
    DPNet::OWHttpClient client(m_HttpParam);
    client.SetPath(kNipca3ShotPath);
    Json::Value auth(Json::objectValue);
    auth["path"] = kNipca3ShotPath;
    int ret = UpdateConnAuth(client, auth);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Update conn authorization failed [%d]\n", ret);
        return ret;
    }
    ret = client.SendReqGetContent(data, size);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get snapshot failed [%d]\n", ret);
        free(*data);
        *data = nullptr;
        *size = 0;
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    // Some cameras cut the JPEG end marker: look for it among the last 64 bytes.
    const unsigned char* img = *data;
    const int len = *size;
    for (int i = len - 2; i >= 0 && i >= len - 65; --i) {
        if (img[i] == 0xFF && img[i + 1] == 0xD9) {
            return 0;
        }
    }
    unsigned char* fixed = static_cast<unsigned char*>(malloc(static_cast<size_t>(len) + 2));
    if (fixed == nullptr) {
        return RET_CAMAPI_FAIL;
    }
    if (len > 0) {
        memcpy(fixed, img, static_cast<size_t>(len));
    }
    fixed[len] = 0xFF;
    fixed[len + 1] = 0xD9;
    free(*data);
    *data = fixed;
    *size = len + 2;
    return 0;
}
