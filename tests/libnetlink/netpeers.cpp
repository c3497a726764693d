#include "netpeers.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "fakedevice.h"

namespace owtest {

std::string SchemesSent(const FakeDevice& dev)
{
    std::string out;
    for (size_t i = 0; i < dev.RequestCount(); ++i) {
        const std::string value = dev.Request(i).Header("Authorization");
        out += (i == 0 ? "" : ",") + (value.empty() ? "-" : value.substr(0, value.find(' ')));
    }
    return out;
}

std::string ReadUntil(int fd, const std::string& until, int timeoutMs)
{
    std::string got;
    char buf[4096];
    while (until.empty() || got.find(until) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1) {
            break;
        }
        const ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) {
            break;
        }
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

std::string ReadAll(int fd, int timeoutMs) { return ReadUntil(fd, std::string(), timeoutMs); }

bool SendAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

ScriptedPeer::ScriptedPeer(Script script, int connections, int backlog) : m_Listener(backlog)
{
    m_Thread = std::thread([this, script, connections] {
        for (int i = 0; i < connections; ++i) {
            const int fd = m_Listener.Accept(10000);
            if (fd < 0) {
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                ++m_Accepted;
            }
            script(fd, i);
            close(fd);
        }
    });
}

ScriptedPeer::~ScriptedPeer()
{
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

void ScriptedPeer::Record(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Recorded += text;
}

std::string ScriptedPeer::Recorded()
{
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Recorded;
}

TlsServerPeer::TlsServerPeer() = default;

TlsServerPeer::~TlsServerPeer() { m_Child.Kill(); }

bool TlsServerPeer::MakeCert(const std::string& name, const std::string& cn)
{
    ChildProcess gen;
    const std::string dir = m_Dir.Path() + "/";
    if (!gen.Start({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=" + cn,
                    "-keyout", dir + name + ".key", "-out", dir + name + ".crt"})) {
        return false;
    }
    return gen.WaitExit(20000) == 0;
}

bool TlsServerPeer::Start(bool www)
{
    if (!MakeCert("default", "owtest-default") || !MakeCert("sni", "owtest-sni")) {
        return false;
    }
    // The port is free when picked but another test may take it before s_server binds it:
    // try a few ports.
    for (int attempt = 0; attempt < 5; ++attempt) {
        {
            LoopbackListener probe;
            m_Port = probe.Port();
        }
        const std::string dir = m_Dir.Path() + "/";
        std::vector<std::string> argv = {"openssl", "s_server", "-accept",
                                         "127.0.0.1:" + std::to_string(m_Port), "-cert",
                                         dir + "default.crt", "-key", dir + "default.key",
                                         "-servername", "localhost", "-cert2", dir + "sni.crt",
                                         "-key2", dir + "sni.key", "-ign_eof"};
        argv.push_back(www ? "-www" : "-no_dhe");
        if (!m_Child.Start(argv)) {
            return false;
        }
        if (m_Child.WaitForOutput("ACCEPT", 10000)) {
            return true;
        }
        m_Child.Kill();
    }
    return false;
}

}  // namespace owtest
