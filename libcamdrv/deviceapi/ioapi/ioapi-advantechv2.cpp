// ADVANTECH_IO_V2: the module's JSON documents behind a seed login (advantechjson.h).
#include "deviceapi/ioapi/ioapi-advantechv2.h"

#include <json/json.h>

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/ioapi/advantechjson.h"
#include "deviceapi/kit/drvlog.h"
#include "owclock.h"

#define ADV2LOG(level, ...) DRVLOG_AS("deviceapi/ioapi/ioapi-advantechv2.cpp", level, __VA_ARGS__)

OW_DRIVER(advantechiov2, ADVANTECH_IO_V2, NewCommonForm);

namespace {

const int kTimeout = 10;
const size_t kMaxPassword = 8;
// Logins are at least this far apart: a module that restarted is logged in again soon, and a
// refused password is not retried on every request.
const int64_t kLoginIntervalSec = 30;
const char* const kJsonType = "application/json; charset=UTF-8";
const char* const kDoDocument = "/do_value/slot_0";
const char* const kDiConfig = "/di_config/slot_0";

}  // namespace

ADVANTECH_IO_V2::ADVANTECH_IO_V2(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ADVANTECH_IO_V2::~ADVANTECH_IO_V2() = default;

int ADVANTECH_IO_V2::GetSeedVal(std::string& seed)
{
    std::string page;
    const int ret = SendHttpGet(advantech::kSeedPage, page, kTimeout, 8192, false, DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        return ret;
    }
    seed = advantech::ParseSeed(page);
    return 0;
}

int ADVANTECH_IO_V2::Login()
{
    const int64_t now = OWClock::NowSec();
    if (m_LastLoginTime != 0 && now - m_LastLoginTime < kLoginIntervalSec) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    std::string seed;
    int ret = GetSeedVal(seed);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_INFO, "Failed to get seed val\n");
        return ret;
    }
    Json::Value options;
    options["cookieType"] = 1;
    options["sep"] = "?";
    options["cookieName"] = advantech::kCookieName;
    options["cookieLength"] = advantech::kCookieLength;
    options["timeOut"] = kTimeout;
    std::string cookie;
    ret = SendHttpPostCookie(advantech::LoginPath(seed, m_User, m_Password), options, cookie);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_INFO, "Failed to login. (%d)\n", ret);
    } else if (cookie.empty()) {
        ADV2LOG(LOG_LEVEL_INFO, "Failed to get cookie. (%d)\n", 0);
        ret = RET_CAMAPI_UNAUTHORIZED;
    } else {
        m_Cookie = cookie;
    }
    m_LastLoginTime = OWClock::NowSec();
    return ret;
}

int ADVANTECH_IO_V2::SendJsonGetWithLogin(const std::string& path, Json::Value& document)
{
    int ret = 0;
    if (m_Cookie.empty() && (ret = Login()) != 0) {
        return ret;
    }
    if (SendHttpJsonGet(path, document, kTimeout, m_Cookie, true) == 0) {
        return 0;
    }
    if ((ret = Login()) != 0) {
        return ret;
    }
    return SendHttpJsonGet(path, document, kTimeout, m_Cookie, true);
}

int ADVANTECH_IO_V2::TestConn()
{
    if (m_Password.size() > kMaxPassword) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    Json::Value doc;
    return SendJsonGetWithLogin(kDoDocument, doc);
}

int ADVANTECH_IO_V2::TriggerDO(int output, bool blOn)
{
    const std::string path = std::string(kDoDocument) + "/ch_" + std::to_string(output);
    Json::Value doc;
    int ret = SendJsonGetWithLogin(path, doc);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot get do status. [%d]\n", ret);
        return ret;
    }
    SetParamIfUnequal(doc, Json::Path(".Val"), Json::Value(blOn ? 1 : 0));
    ret = SendHttpJsonPut(path, doc, kTimeout, "?", m_Cookie, kJsonType);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot trigger do. [%d]\n", ret);
    }
    OWClock::SleepSec(2);
    return ret;
}

int ADVANTECH_IO_V2::GetDOCurrentState(std::map<int, int>& states)
{
    Json::Value doc;
    const int ret = SendJsonGetWithLogin(kDoDocument, doc);
    if (ret != 0) {
        return ret;
    }
    const int inputs = m_DevCap.GetDICnt();
    for (int j = 0; j < m_DevCap.GetDOCnt(); ++j) {
        states[inputs + j] = advantech::ArrayMemberInt(doc, "DOVal", j, "Val") != 0 ? 1 : 0;
    }
    OWClock::SleepSec(2);
    return 0;
}

int ADVANTECH_IO_V2::GetDIActiveState(std::map<int, int>& states)
{
    const bool blAnalog = m_DevCap.IsApiSpecified("ANALOG_INPUT");
    Json::Value doc;
    const int ret = SendJsonGetWithLogin(advantech::InputDocument(blAnalog), doc);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot get di status. [%d]\n", ret);
        return ret;
    }
    for (int i = 0; i < m_DevCap.GetDICnt(); ++i) {
        states[i] = advantech::InputState(doc, i, blAnalog) != 0 ? 1 : 0;
    }
    return 0;
}

int ADVANTECH_IO_V2::GetIOState(bool blOutputs, std::map<int, std::pair<int, int>>& settings)
{
    Json::Value doc;
    const int ret = SendJsonGetWithLogin(blOutputs ? kDoDocument : "/di_value/slot_0", doc);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot get io status. [%d]\n", ret);
        return ret;
    }
    const int first = blOutputs ? m_DevCap.GetDICnt() : 0;
    const int count = blOutputs ? m_DevCap.GetDOCnt() : m_DevCap.GetDICnt();
    for (int i = 0; i < count; ++i) {
        const int stat = advantech::ArrayMemberInt(doc, blOutputs ? "DOVal" : "DIVal", i, "Stat");
        settings[first + i] = std::make_pair(blOutputs ? 1 : 0, stat != 0 ? 1 : 0);
    }
    return 0;
}

int ADVANTECH_IO_V2::GetIOSetting(std::map<int, std::pair<int, int>>& settings)
{
    int ret = GetIOState(false, settings);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot get di status. [%d]\n", ret);
        return ret;
    }
    ret = GetIOState(true, settings);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot get do status. [%d]\n", ret);
    }
    return ret;
}

int ADVANTECH_IO_V2::SetIOSetting(const std::map<int, std::pair<int, int>>& settings)
{
    Json::Value doc;
    int ret = SendJsonGetWithLogin(kDiConfig, doc);
    if (ret != 0) {
        ADV2LOG(LOG_LEVEL_NOTICE, "Cannot get di status. [%d]\n", ret);
        return ret;
    }
    for (const auto& kv : settings) {
        if (kv.second.first != 0) {
            continue;
        }
        Json::Value channel = doc.isObject() && doc["DICfg"].isArray() && kv.first >= 0
                                  ? doc["DICfg"].get(static_cast<Json::ArrayIndex>(kv.first), Json::Value())
                                  : Json::Value();
        if (SetParamIfUnequal(channel, Json::Path(".Inv"), Json::Value(kv.second.second)) == 0) {
            continue;
        }
        ret = SendHttpJsonPut(std::string(kDiConfig) + "/ch_" + std::to_string(kv.first), channel, kTimeout, "?",
                              m_Cookie, kJsonType);
        if (ret != 0) {
            ADV2LOG(LOG_LEVEL_NOTICE, "Cannot set di status. [%d]\n", ret);
        }
    }
    return ret;
}
