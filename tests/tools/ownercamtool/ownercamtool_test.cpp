// ownercamtool: the broadcast messages on the wire of a network namespace of their own (exact
// datagram bytes), the WebSocket test as a child process against the kit's server, ended by
// its pid, and the usage cases.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "netns.h"
#include "ownercamtool.h"
#include "toolrun.h"
#include "wsserver.h"

namespace {

std::string Tool(const std::vector<std::string>& args)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, owtest::RunTool(&OwnerCamToolMain, "ownercamtool", args));
    return testing::internal::GetCapturedStdout();
}

// In the namespace: a UDP socket on the cameras' port, the tool, then the first datagram
// (bytes as sent, NUL spelled "\0") after the tool's output.
std::function<std::string()> SendAndReceive(const std::vector<std::string>& args)
{
    return [args] {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(19998);
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            return std::string("no socket");
        }
        fflush(stdout);
        const int saved = dup(1);
        int pipefd[2];
        if (pipe(pipefd) != 0) {
            return std::string("no pipe");
        }
        dup2(pipefd[1], 1);
        owtest::RunTool(&OwnerCamToolMain, "ownercamtool", args);
        fflush(stdout);
        dup2(saved, 1);
        close(pipefd[1]);
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = read(pipefd[0], buf, sizeof(buf))) > 0) {
            out.append(buf, static_cast<size_t>(n));
        }
        pollfd pfd{fd, POLLIN, 0};
        std::string payload = "no datagram";
        if (poll(&pfd, 1, 2000) > 0) {
            sockaddr_in from{};
            socklen_t len = sizeof(from);
            n = recvfrom(fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len);
            payload.clear();
            for (ssize_t i = 0; i < n; ++i) {
                payload += buf[i] == '\0' ? std::string("\\0") : std::string(1, buf[i]);
            }
            payload += " from port " + std::to_string(ntohs(from.sin_port));
        }
        close(fd);
        return out + "|" + payload;
    };
}

TEST(OwnerCamTool, BroadcastMessagesOnTheWire)
{
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string staticTail = ",\"SubnetMask\":\"255.255.248.0\",\"TargetSN\":\"SN1\"}";
    const Row rows[] = {
        {{"Bc", "SN1"}, "{\"DhcpEnabled\":true,\"TargetSN\":\"SN1\"}"},
        {{"Bc", "SN1", "static", "10.9.0.7"}, "{\"DhcpEnabled\":true,\"TargetSN\":\"SN1\"}"},
        {{"Bc", "SN1", "Static"},
         "{\"DNSServer1\":\"\",\"DNSServer2\":\"\",\"DhcpEnabled\":false,\"Gateway\":\"\",\"IPAddress\":\"\"" +
             staticTail},
        {{"Bc", "SN1", "Static", "10.9.0.7"},
         "{\"DNSServer1\":\"\",\"DNSServer2\":\"\",\"DhcpEnabled\":false,\"Gateway\":\"\",\"IPAddress\":\"10.9.0.7\"" +
             staticTail},
        {{"BcJson", "{\"IPAddress\":\"10.9.0.8\"}"}, "{\"IPAddress\":\"10.9.0.8\"}"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.args[0] + " " + (r.args.size() > 2 ? r.args[2] : ""));
        RUN_OR_SKIP(run, hosttest::VethPairSetup(), SendAndReceive(r.args));
        EXPECT_EQ("strCmd: [" + r.args[0] + "].\nSend broadcast: [" + r.message + "]\n|" + r.message +
                      "\n\\0 from port 19991",
                  run.output);
    }
}

TEST(OwnerCamTool, UsageCasesSendNothing)
{
    const std::string usage = Tool({"-h"});
    EXPECT_EQ(0u, usage.find("Usage:\n\t-h                            Help.\n"));
    EXPECT_NE(std::string::npos, usage.find("\t-s                            OverSSL\n"));
    EXPECT_EQ(usage, Tool({}));
    EXPECT_EQ("strCmd: [Bc].\n" + usage, Tool({"Bc"}));
    EXPECT_EQ("strCmd: [Other].\n" + usage, Tool({"Other", "x"}));
    EXPECT_EQ("strCmd: [Ws].\n" + usage, Tool({"Ws", "127.0.0.1", "admin"}));
    EXPECT_EQ("strCmd: [BcJson].\nFailed to parse string. [{bad]\n" + usage, Tool({"BcJson", "{bad"}));
}

TEST(OwnerCamTool, WebSocketTestHoldsAnAuthorizedConnectionUntilEnded)
{
    owtest::WsServer server("admin", "pw:1", "hello");
    ASSERT_TRUE(server.Started());
    // -s is a flag: the -p after it still sets the port; options after the arguments count.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"Ws", "127.0.0.1", "admin", "pw:1", "-u", "", "-p", std::to_string(server.Port())},
          std::vector<std::string>{"-p", std::to_string(server.Port()), "Ws", "127.0.0.1", "admin", "pw:1"}}) {
        const int before = server.Established();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            owtest::RunTool(&OwnerCamToolMain, "ownercamtool", args);
            _exit(0);
        }
        EXPECT_TRUE(server.WaitForEstablished(before + 1));
        kill(pid, SIGTERM);
        int status = 0;
        EXPECT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    const std::vector<std::string> auths = server.Authorizations();
    ASSERT_FALSE(auths.empty());
    EXPECT_EQ("Basic YWRtaW46cHc6MQ==", auths.back());
}

}  // namespace
