// AXISAPI_SPEAKER: speaker groups over the audio relay interface, device time, full-duplex
// audio. The members of a group are other speakers, reached with their own credentials.
#include "deviceapi/speakerapi/speakerapi-axis.h"

#include <json/json.h>

#include <map>

#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "host/dputils_host.h"
#include "utils/dputils.h"
#include "utils/textint.h"

#define SPKLOG(level, ...) DRVLOG_AS("deviceapi/speakerapi/speakerapi-axis.cpp", level, __VA_ARGS__)

OW_DRIVER(axisspeaker, AXISAPI_SPEAKER, NewTlsForm);

namespace {

const int kTimeout = 10;
const char* const kAudioRelay = "/vapix/audiorelay";

int GetJsonParams(DeviceAPI& api, const std::string& path, Json::Value& value)
{
    std::string reply;
    const int ret = kit::Get(api, path, reply, kit::RequestOptions().CredFirst(false).Timeout(kTimeout));
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Get json params failed path:%s.\n", path.c_str());
        return ret;
    }
    if (JsonParse(reply, value) != 0) {
        // A peer listing may carry the members' credentials.
        SPKLOG(LOG_LEVEL_INFO, "Json parse error:%s.\n", DeviceAPI::MaskSecrets(reply, api.GetPassword()).c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}

// The document goes as the request body; it may hold the group members' credentials, so the
// log names the path only.
int SetJsonParams(DeviceAPI& api, const std::string& path, const Json::Value& value)
{
    std::string reply;
    const int ret = kit::Post(api, path, JsonWrite(value), "application/json", reply,
                              kit::RequestOptions().CredFirst(false).Timeout(kTimeout));
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Set json params failed path:%s.\n", path.c_str());
    }
    return ret;
}

// GET from a group member with its own credentials: 0 with a non-empty body, else -1.
int SendHttpGet(DeviceAPI& api, const Json::Value& options, std::string& reply)
{
    DPNet::HttpClientParam param(options.get("hostName", "").asString(), options.get("port", 80).asInt(),
                                 options.get("path", "").asString(), options.get("userName", "").asString(),
                                 options.get("password", "").asString(), false);
    param.timeOut = options.get("timeOut", kTimeout).asInt();
    if (!options.get("urlEncode", false).asBool()) {
        std::string path;
        for (char c : param.path) {
            if (c != '\n') {
                path += c;
            }
        }
        param.path = path;
    }
    reply.clear();
    if (api.SendHttpGetNoTruncate(param, reply) != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Failed to send http://%s:%d%s.\n", param.hostName.c_str(), param.port,
               param.path.c_str());
        return -1;
    }
    if (reply.empty()) {
        SPKLOG(LOG_LEVEL_ERROR, "Read Buffer Error\n");
        return -1;
    }
    return 0;
}

// One parameter of a group member: 0 with the value, 4 when the member cannot be read, 8 when
// its listing lacks the name.
int GetMemberParam(DeviceAPI& api, const Json::Value& member, const std::string& name, std::string& value)
{
    Json::Value options;
    options["hostName"] = member.get("hostname", "").asString();
    options["port"] = member.get("port", 80).asInt();
    options["userName"] = member.get("username", "").asString();
    options["password"] = member.get("password", "").asString();
    options["path"] = "/axis-cgi/admin/param.cgi?action=list&group=" + name;
    std::string reply;
    if (SendHttpGet(api, options, reply) != 0) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return kit::FindCaseFreeEnd(reply, name, value) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int RoleOf(const Json::Value& speaker)
{
    const Json::Value& role = speaker["role"];
    return role.isString() ? TextToInt(role.asString()) : role.isNumeric() ? role.asInt() : 0;
}

std::string IdText(const Json::Value& value)
{
    return value.isConvertibleTo(Json::stringValue) && !value.isNull() ? value.asString() : std::string();
}

}  // namespace

AXISAPI_SPEAKER::AXISAPI_SPEAKER(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel, DeviceCap& cap,
                                 bool blOverSsl)
    : AXISAPI_V5(host, port, user, password, channel, cap, blOverSsl)
{
}

AXISAPI_SPEAKER::~AXISAPI_SPEAKER() = default;

int AXISAPI_SPEAKER::SetStmProfile(STM_PROFILE&) { return RET_CAMAPI_NOT_SUPPORT; }
int AXISAPI_SPEAKER::GetLivePathPort(std::string&, int&) { return RET_CAMAPI_NOT_SUPPORT; }
int AXISAPI_SPEAKER::GetMobilePathPort(std::string&, int&) { return RET_CAMAPI_NOT_SUPPORT; }

int AXISAPI_SPEAKER::GetPathPort(std::string& path, int& port)
{
    path = "/axis-media/media.amp";
    return vapix::GetRtspPortParam(*this, port);
}

int AXISAPI_SPEAKER::GetHardwareGroup(Json::Value& group)
{
    const int ret = GetJsonParams(*this, "/vapix/audiorelay?action=axar:GetAudioPeers", group);
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Failed to get group params. [%d]\n", ret);
    }
    return ret;
}

// Members are addressed by IPv4 address, else by the MAC address they report. A member whose
// address or kept gain cannot be read is left out: sending it with a made-up gain would
// silence it.
int AXISAPI_SPEAKER::SetHardwareGroup(const Json::Value& group)
{
    Json::Value config(Json::arrayValue);
    for (const Json::Value& speaker : group["groupSpeakers"]) {
        const Json::Value& member = speaker["speakerDetailData"];
        const std::string id = IdText(member["id"]);
        Json::Value entry;
        entry["Id"] = id;
        std::string host = member.get("hostname", "").asString();
        if (IsValidIPAddress(host)) {
            entry["Address"]["IPAddress"] = member.get("hostname", "").asString();
        } else {
            std::string mac;
            if (GetMemberParam(*this, member, "Network.eth0.MACAddress", mac) != 0) {
                SPKLOG(LOG_LEVEL_DEBUG, "Failed to get speaker [%s] mac address.\n", id.c_str());
                continue;
            }
            entry["Address"]["MAC"] = mac;
        }
        entry["Leader"] = RoleOf(speaker) == 1;
        entry["Name"] = member["name"];
        Json::Value gain;
        gain["Name"] = "AudioSource.A0.OutputGain";
        if (member.get("keep_output_setting", false).asBool()) {
            std::string kept;
            if (GetMemberParam(*this, member, "AudioSource.A0.OutputGain", kept) != 0) {
                SPKLOG(LOG_LEVEL_DEBUG, "Failed to get speaker [%s] output gain.\n", id.c_str());
                continue;
            }
            gain["Value"] = kept;
        } else {
            gain["Value"] = member["audio_out_gain"];
        }
        entry["OutputGain"].append(gain);
        entry["Credentials"]["User"] = member.get("username", "").asString();
        entry["Credentials"]["Password"] = member.get("password", "").asString();
        config.append(entry);
    }
    Json::Value request;
    request["axar:SetAudioPeerConfigurations"]["Configuration"] = config;
    const int ret = SetJsonParams(*this, kAudioRelay, request);
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Failed to set speaker group [%s].\n", IdText(group["id"]).c_str());
    }
    return ret;
}

int AXISAPI_SPEAKER::RemoveHardwareGroup(const Json::Value& group)
{
    for (const Json::Value& speaker : group["groupSpeakers"]) {
        if (RoleOf(speaker) == 1) {
            continue;
        }
        const std::string id = IdText(speaker["speakerDetailData"]["id"]);
        Json::Value request;
        request["axar:RemoveAudioPeer"]["AudioPeerId"] = id;
        if (SetJsonParams(*this, kAudioRelay, request) != 0) {
            SPKLOG(LOG_LEVEL_INFO, "Failed to remove speaker peer [%s].\n", id.c_str());
        }
    }
    return 0;
}

int AXISAPI_SPEAKER::SetCamParam(DevParamProfile& profile)
{
    vapix::ParamMap params{{"root.Time.SyncSource", ""}, {"root.Time.NTP.Server", ""}, {"root.Time.ObtainFromDHCP", ""}};
    int ret = vapix::GetParams(*this, "Time", params);
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Failed to get time params.\n");
        return ret;
    }
    vapix::ParamMap changes;
    if (profile.NtpServer == "disable") {
        if (params["root.Time.SyncSource"] == "None") {
            return 0;
        }
        changes["root.Time.SyncSource"] = "None";
    } else {
        if (params["root.Time.SyncSource"] != "NTP") {
            changes["root.Time.SyncSource"] = "NTP";
        }
        if (params["root.Time.ObtainFromDHCP"] == "yes") {
            changes["root.Time.ObtainFromDHCP"] = "no";
        }
        const std::string server = NtpServerFor(profile.NtpServer);
        if (server.empty() && profile.NtpServer == "Ostwatch Suite") {
            SPKLOG(LOG_LEVEL_INFO, "Failed to get ow ip.\n");
        }
        if (!server.empty() && server != params["root.Time.NTP.Server"]) {
            changes["root.Time.NTP.Server"] = server;
        }
        if (changes.empty()) {
            return 0;
        }
    }
    ret = vapix::SetParams(*this, changes);
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Failed to set optimization params.\n");
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int AXISAPI_SPEAKER::SetAudio(int setting)
{
    int ret = AXISAPI_V5::SetAudio(setting);
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "SetAudio failed.\n");
        return ret;
    }
    vapix::ParamMap params{{"Audio.DuplexMode", ""}, {"Properties.Audio.DuplexMode", ""}};
    ret = vapix::GetParams(*this, "Audio,Properties", params);
    if (ret != 0) {
        SPKLOG(LOG_LEVEL_INFO, "Fail to get audio duplex mode informations.\n");
        return ret;
    }
    if (params["Audio.DuplexMode"] == "full") {
        return 0;
    }
    for (const std::string& mode : String2StrList(params["Properties.Audio.DuplexMode"], ",")) {
        if (mode == "full") {
            return vapix::SetParam(*this, "root.Audio.DuplexMode", "full");
        }
    }
    return 0;
}
