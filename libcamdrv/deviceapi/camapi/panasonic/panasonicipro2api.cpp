// The second-generation i-PRO driver: construction, the factory row, the request helpers and
// the basic operations (connection test, restart, snapshot and event paths, key-frame interval).
#include "deviceapi/camapi/panasonic/panasonicipro2api.h"

#include <vector>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/requestoptions.h"

OW_DRIVER(panasonicipro2, PanasonicIPro2API, NewCommonForm);

namespace {

const int kPanaIPro2PageBytes = 32768;
const int kPanaIPro2Timeout = 10;

}  // namespace

PanasonicIPro2API::PanasonicIPro2API(const std::string& host, int port, const std::string& user,
                                     const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

PanasonicIPro2API::~PanasonicIPro2API() = default;

std::string PanasonicIPro2API::BuildQueryPath(const std::string& path, const KeyMap& keys)
{
    std::string out = path;
    bool first = true;
    for (const auto& kv : keys) {
        if (kv.second.empty()) {
            continue;
        }
        out += (first ? "?" : "&") + kv.first + "=" + kv.second;
        first = false;
    }
    return out;
}

std::string PanasonicIPro2API::GetIndexSuffix(int& n, const std::string& prefix)
{
    return n == 1 ? std::string() : prefix + std::to_string(n);
}

std::string PanasonicIPro2API::GetChannelSuffix(unsigned int count, const std::string& channel, bool keepFirst)
{
    if (count <= 1 || (channel == "1" && !keepFirst)) {
        return "";
    }
    return "_CH" + channel;
}

std::string PanasonicIPro2API::ChannelSuffix()
{
    return GetChannelSuffix(static_cast<unsigned int>(m_DevCap.GetChannelList().size()), m_Channel, false);
}

bool PanasonicIPro2API::IsMultiChannel()
{
    return m_DevCap.GetChannelList().size() >= 2;
}

int PanasonicIPro2API::GetParams(const std::string& path, KeyMap& keys, const std::string& sep)
{
    if (keys.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::KeyValPage page(path, "");
    page.KeyValSep(sep.empty() ? ',' : sep[0])
        .Options(kit::RequestOptions().Timeout(kPanaIPro2Timeout).CredFirst(true).ReplyBytes(kPanaIPro2PageBytes));
    std::vector<std::string> names;
    for (const auto& kv : keys) {
        names.push_back(kv.first);
    }
    const int ret = page.Read(*this, names);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        std::string value;
        if (page.Find(kv.first, value)) {
            kv.second = value;
        } else {
            DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
            kv.second.clear();
        }
    }
    return 0;
}

int PanasonicIPro2API::GetParam(const std::string& path, const std::string& key, std::string& value,
                                const std::string& sep)
{
    KeyMap one{{key, ""}};
    const int ret = GetParams(path, one, sep);
    if (ret == 0) {
        value = one[key];
    }
    return ret;
}

int PanasonicIPro2API::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    return kit::Get(*this, path + "?" + key + "=" + value,
                    kit::RequestOptions().Timeout(kPanaIPro2Timeout).CredFirst(true));
}

int PanasonicIPro2API::SetParams(const std::string& path, const KeyMap& keys)
{
    return kit::Get(*this, BuildQueryPath(path, keys), kit::RequestOptions().Timeout(kPanaIPro2Timeout).CredFirst(true));
}

int PanasonicIPro2API::PostLens(const std::string& path, const KeyMap& pairs)
{
    // The camera takes the query in the path; the body is a lone "?".
    std::string reply;
    return kit::Post(*this, BuildQueryPath(path, pairs), "?", "application/x-www-form-urlencoded", reply,
                     kit::RequestOptions().Timeout(kPanaIPro2Timeout).CredFirst(true));
}

int PanasonicIPro2API::TestConn()
{
    return kit::Get(*this, "/cgi-bin/setdata", kit::RequestOptions().Timeout(kPanaIPro2Timeout).CredFirst(true));
}

int PanasonicIPro2API::RestartCam()
{
    return SetParam("/cgi-bin/initial", "cmd", "reset");
}

int PanasonicIPro2API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    KeyMap query;
    if (!m_ShotReso.empty()) {
        query["resolution"] = m_ShotReso.substr(0, m_ShotReso.find('x'));
    }
    if (m_Channel != "1") {
        query["ch"] = m_Channel;
    }
    path = BuildQueryPath("/cgi-bin/camera", query);
    port = m_Port;
    shotType = 1;
    DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Shot Path: %s, Port: %d, Method: %d.\n", path.c_str(), port,
              shotType);
    return 0;
}

int PanasonicIPro2API::GetDetPathPort(std::string& path, int& port)
{
    path = m_DevCap.IsApiSpecified("IPRO2_DET_PATH_V2") ? "/cgi-bin/get_io2?mode=monitor&format=3"
                                                         : "/cgi-bin/get_io?mode=monitor";
    port = m_Port;
    return 0;
}

int PanasonicIPro2API::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}
