// The i-PRO driver: construction, the factory row, the request members and the basic
// operations (connection test, model, restart, snapshot path, key-frame interval).
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"

#include <vector>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

OW_DRIVER(panasonicipro, PanasonicIProAPI, NewCommonForm);

namespace {

// The settings pages are long: a reply is read up to this many bytes.
const int kPanaIProPageBytes = 512000;
const int kPanaIProTimeout = 10;

}  // namespace

PanasonicIProAPI::PanasonicIProAPI(const std::string& host, int port, const std::string& user,
                                   const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
    m_blCredFirst = !m_DevCap.IsApiSpecified("PASSIVE_AUTH");
}

PanasonicIProAPI::~PanasonicIProAPI() = default;

int PanasonicIProAPI::SendGet(const std::string& path)
{
    return kit::Get(*this, path, kit::RequestOptions().Timeout(kPanaIProTimeout).CredFirst(m_blCredFirst));
}

int PanasonicIProAPI::SendGetCredFirst(const std::string& path)
{
    return kit::Get(*this, path, kit::RequestOptions().Timeout(kPanaIProTimeout).CredFirst(true));
}

int PanasonicIProAPI::SendPost(const std::string& path)
{
    // The camera takes the query in the path; the body is a lone "?".
    std::string reply;
    return kit::Post(*this, path, "?", "application/x-www-form-urlencoded", reply,
                     kit::RequestOptions().Timeout(kPanaIProTimeout).CredFirst(true));
}

std::string PanasonicIProAPI::BuildCgiUrl(const std::string& cgi, const std::map<std::string, std::string>& params)
{
    std::string url = "/cgi-bin/" + cgi + "?";
    bool first = true;
    for (const auto& kv : params) {
        if (kv.second.empty()) {
            continue;
        }
        if (!first) {
            url += "&";
        }
        url += kv.first + "=" + kv.second;
        first = false;
    }
    return url;
}

int PanasonicIProAPI::GetParam(const std::string& cgi, const std::string& key, std::string& value,
                               const std::string& sep)
{
    std::map<std::string, std::string> one{{key, ""}};
    const int ret = GetParams(cgi, one, sep);
    if (ret == 0) {
        value = one[key];
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "get: %s\n", value.c_str());
    }
    return ret;
}

int PanasonicIProAPI::GetParams(const std::string& cgi, std::map<std::string, std::string>& params,
                                const std::string& sep)
{
    if (params.empty()) {
        return 0;
    }
    // One read of the page; its lines are "KEY,value" ("key=value" on the capability page).
    kit::KeyValPage page("/cgi-bin/" + cgi, "");
    page.KeyValSep(sep.empty() ? ',' : sep[0])
        .Options(kit::RequestOptions().Timeout(kPanaIProTimeout).CredFirst(m_blCredFirst).ReplyBytes(
            kPanaIProPageBytes));
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    const int ret = page.Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        if (page.Find(kv.first, value)) {
            kv.second = value;
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "%s\n", value.c_str());
        } else {
            kv.second.clear();
        }
    }
    return 0;
}

int PanasonicIProAPI::SetParam(const std::string& cgi, const std::string& key, const std::string& value)
{
    const std::string url = "/cgi-bin/" + cgi + "?" + key + "=" + value;
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "set: %s\n", url.c_str());
    return SendGet(url);
}

int PanasonicIProAPI::SetParams(const std::string& cgi, const std::map<std::string, std::string>& params)
{
    const std::string url = BuildCgiUrl(cgi, params);
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "set: %s\n", url.c_str());
    return SendGet(url);
}

int PanasonicIProAPI::TestConn()
{
    return SendGet("/cgi-bin/setdata");
}

int PanasonicIProAPI::GetModel(std::string& model)
{
    return GetParam("setdata", "CAMTITLE", model, ",");
}

int PanasonicIProAPI::RestartCam()
{
    return SetParam("initial", "cmd", "reset");
}

int PanasonicIProAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    port = m_Port;
    path = "/cgi-bin/camera";
    if (!m_ShotReso.empty()) {
        path += "?resolution=" + m_ShotReso.substr(0, m_ShotReso.find('x'));
        if (m_Channel != "1") {
            path += "&ch=" + m_Channel;
        }
    }
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "ShotPath: %s\n", path.c_str());
    shotType = 1;
    return 0;
}

int PanasonicIProAPI::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

std::string PanasonicIProAPI::GetAspectRatioText(const std::string& reso)
{
    const size_t x = reso.find('x');
    const std::string wText = reso.substr(0, x);
    const std::string hText = x == std::string::npos ? reso : reso.substr(x + 1);
    const double width = TextToInt(wText);
    const double height = TextToInt(hText);
    if (height == 0) {
        return "4_3";
    }
    const double ratio = width / height;
    const double d169 = ratio - 16.0 / 9.0;
    const double d43 = ratio - 4.0 / 3.0;
    return (d169 < 0 ? -d169 : d169) < (d43 < 0 ? -d43 : d43) ? "16_9" : "4_3";
}
