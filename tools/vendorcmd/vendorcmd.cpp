#include "vendorcmd.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "devicetool/devicetest.h"
#include "devicetool/probelog.h"
#include "engeniuskeys.h"
#include "owhttp.h"
#include "tools/toolargs.h"
#include "utils/dputils.h"

namespace {

#define CMD_LOG(level, ...) PROBE_LOG("vendorcmd", level, __VA_ARGS__)

enum CMD_TYPE { CMD_TYPE_GET = 0, CMD_TYPE_SET = 1 };

const int kReplyUnreadable = 6;

CMD_TYPE GetCmdType(const std::string& strCmdType) { return strCmdType == "set" ? CMD_TYPE_SET : CMD_TYPE_GET; }

int PortOf(const DeviceTestConfig& cfg) { return static_cast<int>(strtol(cfg.strPort.c_str(), nullptr, 10)); }

std::string Encrypt(const std::string& text) { return EncryptAESstr(text, EngeniusSalt(), EngeniusPassPhrase()); }
std::string Decrypt(const std::string& text) { return DecryptAESstr(text, EngeniusSalt(), EngeniusPassPhrase()); }

int SendCmdPost(DeviceTestConfig& cfg, const std::string& strPath, std::string& strRet)
{
    const size_t q = strPath.find('?');
    const std::string path = strPath.substr(0, q);
    const std::string body = q == std::string::npos ? "" : strPath.substr(q + 1);
    DPNet::OWHttpClient client(cfg.strIP, PortOf(cfg), path, cfg.strUsr, cfg.strPass, 10, false, true, true, true,
                               DPNet::HTTP_VER_DEF, "", true, false, "", Json::Value(Json::objectValue),
                               DPNet::TLS_VERSION_DEF);
    int ret = client.SendReqByPost(body, "application/x-www-form-urlencoded; charset=utf-8", "", false);
    if (ret != 0) {
        return ret;
    }
    int status = 0;
    ret = client.CheckResponse(status);
    if (ret != 0) {
        return ret;
    }
    if (!client.GetResponse(strRet) || strRet.empty()) {
        return kReplyUnreadable;
    }
    return 0;
}

int SendCmdGet(DeviceTestConfig& cfg, const std::string& strPath, std::string& strRet, int TimeOut, int BufSize,
               DPNet::HTTP_VERSION HttpVersion)
{
    DPNet::OWHttpClient client(cfg.strIP, PortOf(cfg), strPath, cfg.strUsr, cfg.strPass, TimeOut, false, true, true,
                               false, HttpVersion, "", true, false, "", Json::Value(Json::objectValue),
                               DPNet::TLS_VERSION_DEF);
    CMD_LOG(LOG_LEVEL_DEBUG, "strPath:[%s]\n", strPath.c_str());
    int ret = client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8");
    if (ret != 0) {
        return ret;
    }
    int status = 0;
    ret = client.CheckResponse(status);
    CMD_LOG(LOG_LEVEL_DEBUG, "RespNo:[%d]\n", status);
    if (ret != 0) {
        return ret;
    }
    // The reply is read until it ends or the buffer is full: one read may return part of it.
    std::vector<char> buf(static_cast<size_t>(BufSize > 0 ? BufSize : 0));
    int limit = BufSize;
    std::string length;
    if (client.GetHttpContent(DPNet::HTTP_CONTENT_LENGTH, length) == 0 && !length.empty()) {
        limit = std::min(limit, static_cast<int>(strtol(length.c_str(), nullptr, 10)));
    }
    int got = 0;
    while (got < limit) {
        const int n = client.ReadData(buf.data() + got, limit - got);
        if (n < 0) {
            return kReplyUnreadable;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    strRet.assign(buf.data(), static_cast<size_t>(got));
    CMD_LOG(LOG_LEVEL_DEBUG, "strRet:[%s] Ret:%d\n", strRet.c_str(), 0);
    return 0;
}

// One JSON value as compact text, without the writer's line end.
std::string JsonText(const Json::Value& value)
{
    std::string text = JsonWrite(value);
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string GetEncryptedPath(const std::string& strPath)
{
    const size_t q = strPath.find('?');
    const std::string data = q == std::string::npos ? "" : strPath.substr(q + 1);
    return strPath.substr(0, q) + "?" + Encrypt(data);
}

int Login(const DeviceTestConfig& DevTestConfig)
{
    DeviceTestConfig cfg = DevTestConfig;
    Json::Value login(Json::objectValue);
    login["AdminUsername"] = cfg.strUsr;
    login["AdminPassword"] = cfg.strPass;
    // Members in this order, as the camera expects them.
    const std::string data = "{\"AdminUsername\":" + JsonText(login["AdminUsername"]) +
                             ",\"AdminPassword\":" + JsonText(login["AdminPassword"]) + "}";
    std::string reply;
    const int ret = SendCmdPost(cfg, "/json/Login?" + Encrypt(data), reply);
    if (ret != 0) {
        CMD_LOG(LOG_LEVEL_INFO, "Failed to get params. (%d)\n", ret);
        return ret;
    }
    std::string text = Decrypt(reply);
    Json::Value parsed;
    if (text.empty() || JsonParse(text, parsed) != 0) {
        return kReplyUnreadable;
    }
    return 0;
}

void SendEngiusCmd(const DeviceTestConfig& DevTestConfig, const std::string& strCmd, CMD_TYPE CmdType)
{
    int ret = Login(DevTestConfig);
    if (ret != 0) {
        CMD_LOG(LOG_LEVEL_INFO, "Failed to login. [%d]\n", ret);
        return;
    }
    DeviceTestConfig cfg = DevTestConfig;
    std::string reply;
    if (CmdType == CMD_TYPE_SET) {
        ret = SendCmdPost(cfg, GetEncryptedPath(strCmd), reply);
    } else {
        ret = SendCmdGet(cfg, strCmd, reply, 10, 8192, DPNet::HTTP_VER_1_1);
    }
    // A reply that does not decrypt is a failure, not an empty answer.
    const std::string text = ret == 0 ? Decrypt(reply) : "";
    if (ret == 0 && text.empty()) {
        ret = kReplyUnreadable;
    }
    if (ret != 0) {
        CMD_LOG(LOG_LEVEL_INFO, "Failed to SendCmd. [%d]\n", ret);
        return;
    }
    printf("Ret:%s\n", text.c_str());
}

void Usage()
{
    printf("Usage:\n");
    printf("\t%-30s%s\n", "-h", "Help.");
    printf("\t%-30s%s\n", "IP", "Camera IP address.");
    printf("\t%-30s%s\n", "Port", "Camera connection port.(hint: port is usually 9090)");
    printf("\t%-30s%s\n\t%-30s%s\n", "-c command", "command to test, if set parameter, use json format.", "",
           "e.g: /json/SetVMSEventDetectors?{\"AD\":false,\"Channel\":1,\"DI\":false,\"Enable\":true,"
           "\"IP\":\"192.0.2.20\",\"MD\":true,\"Port\":1234,\"TD\":false}");
    printf("\t%-30s%s\n", "-u username:password",
           "camera username and password (shows in the process list while the tool starts).");
    printf("\t%-30s%s\n", "-t type", "get or set, default is get");
}

}  // namespace

const char* EngeniusPassPhrase() { return OW_ENGENIUS_PASSPHRASE; }

unsigned char* EngeniusSalt()
{
    static unsigned char salt[8] = {};
    static const bool filled = [] {
        const char* hex = OW_ENGENIUS_SALT_HEX;
        for (int i = 0; i < 8 && hex[2 * i] && hex[2 * i + 1]; ++i) {
            const char pair[3] = {hex[2 * i], hex[2 * i + 1], 0};
            salt[i] = static_cast<unsigned char>(strtoul(pair, nullptr, 16));
        }
        return true;
    }();
    (void)filled;
    return salt;
}

int VendorCmdMain(int argc, char** argv)
{
    DeviceTestConfig cfg;
    std::string cmd;
    std::string type;
    int opt;
    while ((opt = getopt(argc, argv, "hc:u:t:")) != -1) {
        switch (opt) {
        case 'c': cmd = optarg; break;
        case 'u':
            GetUsrPassword(optarg, cfg);
            ScrubArg(optarg);
            break;
        case 't': type = optarg; break;
        default: break;
        }
    }
    TakeAddressPort(argc, argv, optind, cfg, "vendorcmd");
    if (cfg.strIP.empty() || cfg.strPort.empty()) {
        Usage();
        return 0;
    }
    SendEngiusCmd(cfg, cmd, GetCmdType(type));
    return 0;
}
