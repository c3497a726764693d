#include "netns.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosttest {

namespace {

const char* const kIp = "/bin/ip";
const int kChildWaitMs = 30000;

// Set in the child once it runs in a namespace of its own.
bool g_blInTestNetns = false;

void WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

// Runs /bin/ip with `args`, its output discarded; true on exit status 0.
bool RunIp(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kIp));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(kIp, argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Joined(const std::vector<std::string>& args)
{
    std::string text = kIp;
    for (const std::string& a : args) {
        text += " " + a;
    }
    return text;
}

[[noreturn]] void ChildMain(int fd, const std::vector<std::vector<std::string>>& setup,
                            const std::function<std::string()>& body)
{
    if (unshare(CLONE_NEWNET) != 0) {
        WriteAll(fd, std::string("S") + "cannot make a network namespace here (unshare: " +
                         strerror(errno) + "; needs root and a kernel that allows it)");
        _exit(0);
    }
    g_blInTestNetns = true;
    std::vector<std::vector<std::string>> steps{{"link", "set", "lo", "up"}};
    steps.insert(steps.end(), setup.begin(), setup.end());
    for (const auto& step : steps) {
        if (!RunIp(step)) {
            WriteAll(fd, "S" + Joined(step) + " failed in the test's network namespace");
            _exit(0);
        }
    }
    WriteAll(fd, "R" + body());
    _exit(0);
}

}  // namespace

bool InTestNetns() { return g_blInTestNetns; }

NetnsRun RunInNetns(const std::vector<std::vector<std::string>>& setup,
                    const std::function<std::string()>& body)
{
    NetnsRun run;
    if (access(kIp, X_OK) != 0) {
        run.skipReason = "/bin/ip is not installed";
        return run;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        run.skipReason = "pipe failed";
        return run;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        run.skipReason = "fork failed";
        return run;
    }
    if (pid == 0) {
        close(fds[0]);
        ChildMain(fds[1], setup, body);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (;;) {
        pollfd pfd{fds[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, kChildWaitMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (text.empty()) {
        run.ran = true;
        run.output = "<the namespace child gave no answer>";
    } else if (text[0] == 'S') {
        run.skipReason = text.substr(1);
    } else {
        run.ran = true;
        run.output = text.substr(1);
    }
    return run;
}

std::vector<std::vector<std::string>> VethPairSetup()
{
    return {
        {"link", "add", "ha", "type", "veth", "peer", "name", "hb"},
        {"link", "set", "ha", "address", "02:00:00:00:09:01"},
        {"link", "set", "hb", "address", "02:00:00:00:08:01"},
        {"addr", "add", "10.9.0.1/24", "dev", "ha"},
        {"addr", "add", "10.8.0.1/24", "dev", "hb"},
        {"link", "set", "ha", "up"},
        {"link", "set", "hb", "up"},
        {"route", "add", "default", "dev", "hb"},
    };
}

int CaptureOn(const char* name)
{
    const int fd = socket(AF_PACKET, SOCK_DGRAM, htons(ETH_P_IP));
    if (fd < 0) {
        return -1;
    }
    sockaddr_ll ll;
    memset(&ll, 0, sizeof(ll));
    ll.sll_family = AF_PACKET;
    ll.sll_protocol = htons(ETH_P_IP);
    ll.sll_ifindex = static_cast<int>(if_nametoindex(name));
    if (bind(fd, reinterpret_cast<sockaddr*>(&ll), sizeof(ll)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string FirstUdpPacket(int fd)
{
    for (;;) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 5000) <= 0) {
            return "no packet";
        }
        unsigned char pkt[2048];
        sockaddr_ll from;
        socklen_t fromLen = sizeof(from);
        const ssize_t n =
            recvfrom(fd, pkt, sizeof(pkt), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 20) {
            continue;
        }
        const size_t ihl = static_cast<size_t>(pkt[0] & 0x0f) * 4;
        if (pkt[9] != IPPROTO_UDP || static_cast<size_t>(n) < ihl + 8) {
            continue;
        }
        const unsigned char* udp = pkt + ihl;
        const size_t udpLen = static_cast<size_t>((udp[4] << 8) | udp[5]);
        char src[INET_ADDRSTRLEN];
        char dst[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, pkt + 12, src, sizeof(src));
        inet_ntop(AF_INET, pkt + 16, dst, sizeof(dst));
        std::string payload;
        for (size_t i = ihl + 8; i < static_cast<size_t>(n) && i < ihl + udpLen; ++i) {
            const char c = static_cast<char>(pkt[i]);
            payload += c == '\n' ? std::string("\\n") : c == '\0' ? std::string("\\0") : std::string(1, c);
        }
        return std::string("src=") + src + ":" + std::to_string((udp[0] << 8) | udp[1]) +
               " dst=" + dst + ":" + std::to_string((udp[2] << 8) | udp[3]) + " broadcast=" +
               std::to_string(from.sll_pkttype == PACKET_BROADCAST ? 1 : 0) +
               " payload=" + payload;
    }
}

}  // namespace hosttest
