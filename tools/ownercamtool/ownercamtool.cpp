#include "ownercamtool.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ownercamnet.h"
#include "owncam/broadcasthandler.h"
#include "tools/toolargs.h"
#include "utils/dputils.h"
#include "websocketclient.h"

namespace {

const char* const kDefaultWsPath = "/heartbeat/connect";

void Line(const char* name, const char* text) { printf("\t%-30s%s\n", name, text); }

void Usage()
{
    printf("Usage:\n");
    Line("-h", "Help.");
    printf("------------------------------ Websocket Test ------------------------------\n");
    printf("e.g: ./ownercamtool Ws IP User Password\n");
    printf("e.g: ./ownercamtool Ws 192.0.2.30 admin Passw0rd -p 5566 -s\n");
    printf("e.g: ./ownercamtool Ws 192.0.2.30 admin Passw0rd -u /aievent/connect\n");
    Line("IP:", "Camera IP address.");
    Line("User:", "Camera User name.");
    Line("Password:", "Camera Password. (shows in the process list while the tool starts)");
    Line("-p", "Camera connection port. Default: 80");
    Line("-s", "OverSSL");
    Line("-u", "Url");
    printf("------------------------------ Broadcast Test ------------------------------\n");
    printf("e.g: ./ownercamtool Bc SerialNumber BootProto TargetIP\n");
    printf("e.g: ./ownercamtool Bc OC00A1B2C3 DHCP\n");
    printf("e.g: ./ownercamtool Bc OC00A1B2C3 Static 192.0.2.31\n");
    printf("e.g: ./ownercamtool BcJson '{\"DNSServer1\":\"192.0.2.53\",\"DhcpEnabled\":false,\"Gateway\":\"192.0.2.1\","
           "\"IPAddress\":\"192.0.2.31\",\"SubnetMask\":\"255.255.248.0\",\"TargetSN\":\"OC00A1B2C3\"}'\n");
    Line("SerialNumber:", "Camera Serial number.");
    Line("BootProto:", "Camera BootProto DHCP/Static.");
    Line("TargetIP:", "Camera Static IP.");
}

void BroadcastToKorvcam(Json::Value& jsonMsg)
{
    BroadcastHandler handler;
    if (!handler.CreateBroadcastSocket()) {
        return;
    }
    std::string text = JsonWrite(jsonMsg);
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    printf("Send broadcast: [%s]\n", text.c_str());
    if (!handler.SendMsg(jsonMsg)) {
        printf("Failed to send broadcast [%s] [%m].\n", text.c_str());
    }
}

}  // namespace

int OwnerCamToolMain(int argc, char** argv)
{
    int port = 80;
    bool ssl = false;
    std::string path;
    int opt;
    while ((opt = getopt(argc, argv, "hp:su:")) != -1) {
        switch (opt) {
        case 'h':
            Usage();
            return 0;
        case 'p': port = static_cast<int>(strtol(optarg, nullptr, 10)); break;
        case 's': ssl = true; break;
        case 'u': path = optarg; break;
        default: break;
        }
    }
    if (optind >= argc) {
        Usage();
        return 0;
    }
    const std::string cmd = argv[optind];
    printf("strCmd: [%s].\n", cmd.c_str());
    auto arg = [&](int i) { return optind + i < argc ? std::string(argv[optind + i]) : std::string(); };

    if (cmd == "Bc") {
        const std::string sn = arg(1);
        if (sn.empty()) {
            Usage();
            return 0;
        }
        const bool dhcp = arg(2) != "Static";
        Json::Value msg(Json::objectValue);
        msg["TargetSN"] = sn;
        msg["DhcpEnabled"] = dhcp;
        if (!dhcp) {
            msg["IPAddress"] = arg(3);
            msg["SubnetMask"] = "255.255.248.0";
            msg["Gateway"] = OW_OWNERCAM_GATEWAY;
            msg["DNSServer1"] = OW_OWNERCAM_DNS1;
            msg["DNSServer2"] = OW_OWNERCAM_DNS2;
        }
        BroadcastToKorvcam(msg);
    } else if (cmd == "BcJson") {
        if (optind + 1 >= argc) {
            Usage();
            return 0;
        }
        std::string text = arg(1);
        Json::Value msg;
        if (JsonParse(text, msg) != 0) {
            printf("Failed to parse string. [%s]\n", text.c_str());
            Usage();
            return 0;
        }
        BroadcastToKorvcam(msg);
    } else if (cmd == "Ws") {
        const std::string host = arg(1);
        const std::string user = arg(2);
        const std::string pass = arg(3);
        if (host.empty() || user.empty() || pass.empty()) {
            Usage();
            return 0;
        }
        ScrubArg(argv[optind + 3]);
        WebSocketClient client;
        client.Init(user, pass, path.empty() ? kDefaultWsPath : path, host, port, ssl, "", 0);
        client.ReceiveLoop();
        printf("WsTest Done\n");
    } else {
        Usage();
    }
    return 0;
}
