// The security resource: network, ports, Wi-Fi (key encrypted, EAP as the camera's protocol
// wants it), account, blocking, IP filter mode and the camera name.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "deviceapi/kit/waits.h"

using kit::CopyJsonIfUnequal;

namespace {

const size_t kNameMaxChars = 64;

// At most `max` UTF-8 characters of `text` (a byte that is no lead byte ends it).
std::string CutUtf8(const std::string& text, size_t max)
{
    size_t at = 0;
    for (size_t chars = 0; chars < max && at < text.size(); ++chars) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0) {
            break;
        }
        at += len;
    }
    return text.substr(0, std::min(at, text.size()));
}

}  // namespace

int KorvantoAPI::SetSecuritySetting(const Json::Value& in)
{
    Json::Value cur;
    int ret = SendJsonGet("security", cur, 10);
    if (ret != 0) {
        return ret;
    }
    Json::Value out;
    bool changed = false;
    bool netChanged = false;
    const Json::Value& net = in.isObject() ? in["network"] : Json::Value::nullSingleton();
    if (net.isObject()) {
        if (m_DevCap.GetNetworkInterfaceType() == 2 && net.isMember("key")) {
            Json::Value key;
            key["key"] = net["key"];
            std::string cipher;
            if ((ret = EncryptObject(key, cipher)) != 0) {
                KORVLOG(LOG_LEVEL_NOTICE, "Failed to encrypt wifi key.\n");
                return ret;
            }
            out["network"] = Json::Value(Json::objectValue);
            out["network"]["_CIPHER"] = cipher;
            netChanged = true;
        }
        if (net.isMember("dhcp")) {
            netChanged |= CopyJsonIfUnequal(cur, in, out, ".network.dhcp");
            if (net["dhcp"].isBool() && !net["dhcp"].asBool() && net["ipv4"].isObject()) {
                out["network"]["ipv4"] = cur["network"]["ipv4"];
                for (const std::string& k : net["ipv4"].getMemberNames()) {
                    netChanged |= CopyJsonIfUnequal(cur, in, out, ".network.ipv4." + k);
                }
            }
        }
        // The camera takes the enterprise Wi-Fi members as they are; never logged.
        if (net["eap"].isObject() && !net["eap"].empty()) {
            for (const std::string& k : net["eap"].getMemberNames()) {
                out["network"]["eap"][k] = net["eap"][k];
            }
            netChanged = true;
        }
        for (const char* path : {".network.port.http", ".network.port.https", ".network.port.rtsp",
                                 ".network.port.srtp", ".network.essid", ".network.security_mode"}) {
            netChanged |= CopyJsonIfUnequal(cur, in, out, path);
        }
        changed |= netChanged;
    }
    if (in.isMember("transfer_protocol")) {
        const bool c = CopyJsonIfUnequal(cur, in, out, ".transfer_protocol");
        changed |= c;
        netChanged |= c;
    }
    if (in.isMember("user")) {
        changed |= CopyJsonIfUnequal(cur, in, out, ".user.account");
    }
    if (in.isMember("auto_block")) {
        for (const char* path : {".auto_block.enabled", ".auto_block.times", ".auto_block.duration"}) {
            changed |= CopyJsonIfUnequal(cur, in, out, path);
        }
    }
    if (in.isMember("ip_filter")) {
        changed |= CopyJsonIfUnequal(cur, in, out, ".ip_filter.mode");
    }
    if (in.isMember("info")) {
        const Json::Value& name = in["info"]["name"];
        const Json::Value value = name.isString() && name.asString().size() > kNameMaxChars
                                      ? Json::Value(CutUtf8(name.asString(), kNameMaxChars))
                                      : name;
        changed |= kit::SetJsonIfUnequal(cur, out, ".info.name", value);
    }
    if (!changed) {
        return 0;
    }
    if ((ret = SendJsonPut("security", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set security params. [%d]\n", ret);
        return ret;
    }
    if (netChanged) {
        kit::WaitAfterChange(8)();
    }
    return 0;
}
