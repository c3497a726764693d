// HIKVISIONAPI: construction, the document helpers, connection test, model and paths.
#include "deviceapi/camapi/hikvision/psiagen1api.h"

#include "deviceapi/camapi/hikvision/psialog.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/xmldocedit.h"
#include "utils/textint.h"

OW_DRIVER(hikvision, HIKVISIONAPI, NewCommonForm);

namespace {

const char* const kPsia1DeviceInfo = "/System/deviceInfo";

// The stream path of the saved codec, around the channel text.
struct Psia1PathRow {
    int vdoType;
    const char* prefix;
    const char* suffix;
};
const Psia1PathRow kPsia1Paths[] = {
    {VDO_TYPE_MJPEG, "/mjpeg/ch", "/sub/av_stream"},
    {VDO_TYPE_MPEG4, "/mpeg4/ch", "/main/av_stream"},
    {VDO_TYPE_H264, "/h264/ch", "/main/av_stream"},
};

}  // namespace

HIKVISIONAPI::HIKVISIONAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

HIKVISIONAPI::~HIKVISIONAPI() = default;

int HIKVISIONAPI::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild!\n");
        return ret;
    }
    std::string text;
    if (!doc.Get(key, text) || text.empty()) {
        PSIA1LOG(LOG_LEVEL_INFO, "Key[%s] not found!\n", key.c_str());
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    value = text;
    return 0;
}

int HIKVISIONAPI::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    return SetParams(path, KeyMap{{key, value}});
}

int HIKVISIONAPI::GetParams(const std::string& path, KeyMap& keys)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild!\n");
        return ret;
    }
    for (auto& kv : keys) {
        std::string text;
        if (!doc.Get(kv.first, text) || text.empty()) {
            PSIA1LOG(LOG_LEVEL_INFO, "Key[%s] not found!\n", kv.first.c_str());
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        kv.second = text;
    }
    return 0;
}

int HIKVISIONAPI::SetParams(const std::string& path, const KeyMap& keys)
{
    kit::XmlDocEdit doc(*this, path);
    int ret = doc.Read();
    if (ret != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild!\n");
        return ret;
    }
    for (const auto& kv : keys) {
        if (!doc.Set(kv.first, kv.second)) {
            PSIA1LOG(LOG_LEVEL_INFO, "Set parameter faild!\n");
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    if ((ret = doc.WriteAlways()) != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "SendHttpXmlPut faild!\n");
    }
    return ret;
}

int HIKVISIONAPI::TestConn()
{
    std::string name;
    const int ret = GetParam(kPsia1DeviceInfo, "DeviceInfo/deviceName", name);
    // A device-information document without a name still answers as this camera.
    return ret == RET_CAMAPI_KEY_NOT_FOUND ? 0 : ret;
}

int HIKVISIONAPI::GetModel(std::string& model)
{
    return GetParam(kPsia1DeviceInfo, "DeviceInfo/model", model);
}

int HIKVISIONAPI::GetPathPort(std::string& path, int& port)
{
    const Psia1PathRow* row = nullptr;
    for (const Psia1PathRow& r : kPsia1Paths) {
        if (r.vdoType == m_VdoType) {
            row = &r;
        }
    }
    if (!row) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = row->prefix + m_Channel + row->suffix;
    std::string portText;
    const int ret = GetParam("/Streaming/channels/" + m_Channel, "StreamingChannel/Transport/rtspPortNo", portText);
    if (ret == 0) {
        port = TextToInt(portText);
    }
    return ret;
}

int HIKVISIONAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int HIKVISIONAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/Streaming/channels/" + m_Channel + "/picture";
    port = m_Port;
    shotType = 1;
    return 0;
}
