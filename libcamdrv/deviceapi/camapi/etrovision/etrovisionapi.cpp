// The Etrovision generations 1 and 2: classes, the "/config/" request layer, paths.
#include "etrovisionapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

OW_DRIVER(etrovision, ETROVISIONAPI, NewCommonForm);
OW_DRIVER(etrovisionv2, ETROVISION_V2API, NewCommonForm);

EtroVisionKvAPI::EtroVisionKvAPI(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel, const DeviceCap& cap,
                                 int generation)
    : DeviceAPI(host, port, user, password, channel, true, false), m_Generation(generation)
{
    m_DevCap = cap;
}

ETROVISIONAPI::ETROVISIONAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& channel, const DeviceCap& cap)
    : EtroVisionKvAPI(host, port, user, password, channel, cap, 1)
{
}

ETROVISION_V2API::ETROVISION_V2API(const std::string& host, int port, const std::string& user,
                                   const std::string& password, const std::string& channel, const DeviceCap& cap)
    : EtroVisionKvAPI(host, port, user, password, channel, cap, 2)
{
}

int EtroVisionKvAPI::FindConfigValue(const std::string& reply, const std::string& key, std::string& value)
{
    value.clear();
    size_t start = 0;
    while (start <= reply.size()) {
        size_t end = reply.find('\n', start);
        std::string line = reply.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (eq != std::string::npos && line.compare(0, eq, key) == 0 && eq == key.size()) {
            value = line.substr(eq + 1);
            return 0;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return -1;
}

int EtroVisionKvAPI::GetConfigParam(const std::string& path, const std::string& key, std::string& value)
{
    std::string reply;
    const int ret = kit::Get(*this, path, reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    return FindConfigValue(reply, key, value) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int EtroVisionKvAPI::GetConfigParams(const std::string& path, std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    std::string reply;
    const int ret = kit::Get(*this, path, reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        FindConfigValue(reply, kv.first, kv.second);
    }
    return 0;
}

int EtroVisionKvAPI::SetConfigParams(const std::string& path, const std::map<std::string, std::string>& params)
{
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    // The camera takes the settings from the query; the body is a lone "?".
    std::string reply;
    return kit::Post(*this, query.AppendTo(path), "?", "application/xml; charset=UTF-8", reply,
                     kit::RequestOptions().Timeout(10));
}

int EtroVisionKvAPI::TestConn()
{
    return kit::Get(*this, "/config/motion.cgi", kit::RequestOptions().Timeout(10));
}

int EtroVisionKvAPI::GetDetPathPort(std::string& path, int& port)
{
    path = "/config/notify_stream.cgi";
    port = m_Port;
    return 0;
}

int EtroVisionKvAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/jpeg.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int EtroVisionKvAPI::ProfilePathPort(int profileId, std::string& path, int& port)
{
    path.clear();
    std::string value;
    const int ret = GetConfigParam("/config/video.cgi?profileid=" + std::to_string(profileId), "port", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

int EtroVisionKvAPI::GetPathPort(std::string& path, int& port)
{
    if (m_Generation == 2) {
        return ProfilePathPort(1, path, port);
    }
    if (m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_VdoType == VDO_TYPE_MPEG4) {
        return ProfilePathPort(2, path, port);
    }
    if (m_VdoType == VDO_TYPE_MJPEG || m_VdoType == VDO_TYPE_H264) {
        return ProfilePathPort(1, path, port);
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int EtroVisionKvAPI::GetLivePathPort(std::string& path, int& port)
{
    return m_Generation == 2 ? ProfilePathPort(2, path, port) : GetPathPort(path, port);
}
