// Activation (clock, account, switch), password changes and the network settings, by REST or,
// when the camera cannot be reached, by a broadcast addressed by serial number.
#include <json/json.h>

#include "commonutils.h"
#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvtime.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"
#include "owncam/broadcasthandler.h"
#include "utils/dputils.h"

namespace {

// The camera takes its new address a few seconds after it accepted the settings.
const kit::WaitAfterChange kNetworkWait(8);
const char kPemBegin[] = "-----BEGIN PUBLIC KEY-----";
const char kPemEnd[] = "-----END PUBLIC KEY-----";

// The camera sends its key with the line ends lost: the PEM block rebuilt around its body.
std::string RebuildPem(const std::string& key)
{
    const size_t begin = key.find(kPemBegin);
    if (begin == std::string::npos) {
        return key;
    }
    const size_t body = begin + sizeof(kPemBegin) - 1;
    const size_t end = key.find(kPemEnd, body);
    if (end == std::string::npos) {
        return key;
    }
    return std::string(kPemBegin) + "\n" + key.substr(body, end - body) + "\n" + kPemEnd + "\n";
}

std::string TextMember(const Json::Value& object, const char* name)
{
    return object.isObject() && object[name].isString() ? object[name].asString() : "";
}

}  // namespace

int KorvantoAPI::ActivateCam(Json::Value&)
{
    bool activated = false;
    int ret = GetActivateStatus(activated);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to get activate status. [%d]\n", ret);
        return ret;
    }
    // Line ends are trimmed as GetActivateStatus does: an activated camera gets nothing again.
    if (activated) {
        return 0;
    }
    if ((ret = SetTimeParams()) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to set time params. [%d]\n", ret);
        return ret;
    }
    Json::Value secret;
    secret["password"] = m_Password;
    std::string cipher;
    if ((ret = EncryptObject(secret, cipher)) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to encrypt password.\n");
        return ret;
    }
    if ((ret = SetUsernamePassword(cipher)) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to set username password. [%d]\n", ret);
        return ret;
    }
    if ((ret = SendEmptyPut("activate?true")) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to activate camera. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int KorvantoAPI::SetTimeParams()
{
    Json::Value body;
    body["time_zone"] = DPCommonUtils::GetKorvCamTimeZoneByNAS();
    body["utc_time"] = korv::FormatTime(OWClock::NowSec(), true);
    return SendJsonPut("date_time", body);
}

int KorvantoAPI::SetUsernamePassword(const std::string& cipher)
{
    Json::Value body;
    body["account"] = m_User;
    body["_CIPHER"] = cipher;
    const int ret = SendJsonPut("security/user", body);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to set username/password. [%d]\n", ret);
    }
    return ret;
}

int KorvantoAPI::EncryptObject(const Json::Value& object, std::string& cipher)
{
    Json::Value reply;
    const int ret = SendGet("security/encryption_key", reply, 10);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to get encryption_key. [%d]\n", ret);
        return ret;
    }
    // The camera's key comes unverified over the same connection: its protocol has no other.
    const std::string key = RebuildPem(reply.isString() ? reply.asString() : "");
    if (EncryptRSA(key, JsonWrite(object), cipher) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "EncryptRSA failed.\n");
        return RET_CAMAPI_FAIL;
    }
    return 0;
}

int KorvantoAPI::ChangePassword(const Json::Value& account, std::string& reply)
{
    std::string cipher;
    int ret = EncryptObject(account, cipher);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to encrypt password.\n");
        return ret;
    }
    Json::Value body;
    body["_CIPHER"] = cipher;
    if ((ret = SendJsonPutReply("security/user", body, reply)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to change password. [%d]\n", ret);
        return ret;
    }
    if (reply != "OK") {
        KORVLOG(LOG_LEVEL_INFO, "Failed to change password. [%s]\n", reply.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int KorvantoAPI::SetNetworkSetting(const Json::Value& setting)
{
    if (!setting.isObject() || !setting["network"].isObject() || !setting["network"].isMember("dhcp")) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    Json::Value current;
    const int getRet = SendJsonGet("security/network", current, 10);
    if (getRet != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to get network setting. [%d]\n", getRet);
        current = Json::Value();
    }
    const Json::Value& net = setting["network"];
    Json::Value out;
    bool changed = kit::CopyJsonIfUnequal(current, net, out, ".dhcp");
    if (net["dhcp"].isBool() && !net["dhcp"].asBool() && net["ipv4"].isObject()) {
        if (current.isObject() && current.isMember("ipv4")) {
            out["ipv4"] = current["ipv4"];
        }
        for (const std::string& k : net["ipv4"].getMemberNames()) {
            changed |= kit::CopyJsonIfUnequal(current, net, out, ".ipv4." + k);
        }
    }
    if (!changed) {
        return getRet;
    }
    int ret = SendJsonPut("security/network", out);
    if (ret == 0) {
        kNetworkWait();
        return 0;
    }
    KORVLOG(LOG_LEVEL_INFO, "Failed to set network params. [%d]\n", ret);
    // Without a login the broadcast reaches any camera of that serial number: only for a
    // camera that could not be reached at all, never after it answered (a refused login too).
    if (ret != RET_CAMAPI_CONNECT_FAIL) {
        return ret;
    }
    Json::Value message;
    message["network"] = out;
    message["serialNumber"] = TextMember(setting, "serialNumber");
    if ((ret = SendNetworkBroadcast(message)) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to set network settings by broadcast. [%d]\n", ret);
        return ret;
    }
    kNetworkWait();
    return 0;
}

int KorvantoAPI::SetNetworkByBroadcast(const Json::Value& message)
{
    const int ret = SendNetworkBroadcast(message);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to set network settings by broadcast. [%d]\n", ret);
        return ret;
    }
    kNetworkWait();
    return 0;
}

int KorvantoAPI::SendNetworkBroadcast(const Json::Value& message)
{
    if (!message.isObject() || !message.isMember("network") || !message.isMember("serialNumber")) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // A datagram without a serial number would re-address every camera that hears it.
    if (TextMember(message, "serialNumber").empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const Json::Value& net = message["network"];
    Json::Value datagram;
    datagram["TargetSN"] = message["serialNumber"];
    if (net.isObject() && net["dhcp"].isBool() && net["dhcp"].asBool()) {
        datagram["DhcpEnabled"] = true;
    } else if (net.isObject() && net.isMember("ipv4")) {
        const Json::Value& ipv4 = net["ipv4"];
        datagram["DhcpEnabled"] = false;
        datagram["IPAddress"] = TextMember(ipv4, "ip");
        datagram["SubnetMask"] = TextMember(ipv4, "subnet_mask");
        datagram["Gateway"] = TextMember(ipv4, "gateway");
        datagram["DNSServer1"] = TextMember(ipv4, "dns_server");
        datagram["DNSServer2"] = TextMember(ipv4, "dns_server_secondary");
    } else {
        return RET_CAMAPI_INVALID_PARAM;
    }
    BroadcastHandler handler;
    if (!handler.CreateBroadcastSocket()) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return handler.SendMsg(datagram) ? 0 : RET_CAMAPI_CONNECT_FAIL;
}
