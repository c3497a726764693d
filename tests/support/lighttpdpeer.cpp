#include "lighttpdpeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

extern char** environ;

namespace owtest {

// ---- LoopbackListener ----

LoopbackListener::LoopbackListener(int backlog)
{
    m_Fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(m_Fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        listen(m_Fd, backlog) != 0) {
        close(m_Fd);
        m_Fd = -1;
        return;
    }
    socklen_t len = sizeof(addr);
    getsockname(m_Fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
}

LoopbackListener::~LoopbackListener() { Close(); }

void LoopbackListener::Close()
{
    if (m_Fd >= 0) {
        close(m_Fd);
        m_Fd = -1;
    }
}

int LoopbackListener::Accept(int timeoutMs) const
{
    pollfd p{m_Fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1) {
        return -1;
    }
    return accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC);
}

// ---- ChildProcess ----

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::vector<std::string>& argv, int listenFd)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Output.clear();
        m_OutputClosed = false;
    }
    int pipeFds[2];
    int inFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(inFds, O_CLOEXEC) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    std::vector<std::string> args = argv;
    if (listenFd >= 0) {
        // LISTEN_PID must name the program itself: let a shell export its own pid and exec.
        std::string cmd = "LISTEN_PID=$$ LISTEN_FDS=1; export LISTEN_PID LISTEN_FDS; exec";
        for (const auto& a : argv) {
            cmd += " '" + a + "'";
        }
        args = {"/bin/sh", "-c", cmd};
    }
    std::vector<char*> cargv;
    for (auto& a : args) {
        cargv.push_back(&a[0]);
    }
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, inFds[0], 0);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 2);
    int dupFd = -1;
    if (listenFd >= 0) {
        // Through a high descriptor first, so that dup2 onto 3 always clears close-on-exec.
        dupFd = fcntl(listenFd, F_DUPFD_CLOEXEC, 100);
        posix_spawn_file_actions_adddup2(&fa, dupFd, 3);
    }
    const int rc = posix_spawnp(&m_Pid, cargv[0], &fa, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (dupFd >= 0) {
        close(dupFd);
    }
    close(pipeFds[1]);
    close(inFds[0]);
    if (rc != 0) {
        close(pipeFds[0]);
        close(inFds[1]);
        m_Pid = -1;
        return false;
    }
    m_InFd = inFds[1];
    m_OutFd = pipeFds[0];
    m_Reader = std::thread([this] {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(m_OutFd, buf, sizeof(buf));
            if (n <= 0) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_OutputClosed = true;
                m_Cond.notify_all();
                break;
            }
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Output.append(buf, static_cast<size_t>(n));
            m_Cond.notify_all();
        }
    });
    return true;
}

bool ChildProcess::WaitForOutput(const std::string& text, int timeoutMs)
{
    // Ends early when the program closed its output (it ended, for example on a bind error).
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_Output.find(text) != std::string::npos || m_OutputClosed;
    });
    return m_Output.find(text) != std::string::npos;
}

std::string ChildProcess::Output() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Output;
}

int ChildProcess::WaitExit(int timeoutMs)
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (!m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return m_OutputClosed; })) {
            lock.unlock();
            Kill();
            return -1;
        }
    }
    int status = -1;
    if (m_Pid > 0) {
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
    }
    Kill();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill()
{
    if (m_Pid > 0) {
        kill(m_Pid, SIGKILL);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
    }
    if (m_Reader.joinable()) {
        m_Reader.join();
    }
    if (m_OutFd >= 0) {
        close(m_OutFd);
        m_OutFd = -1;
    }
    if (m_InFd >= 0) {
        close(m_InFd);
        m_InFd = -1;
    }
}

// ---- LighttpdPeer ----

LighttpdPeer::LighttpdPeer() { m_Dir.WriteFile("www/.keep", ""); }

LighttpdPeer::~LighttpdPeer() { Stop(); }

void LighttpdPeer::AddFile(const std::string& path, const std::string& content)
{
    m_Dir.WriteFile("www/" + path, content);
}

void LighttpdPeer::AddCgi(const std::string& path, const std::string& script)
{
    m_Dir.WriteFile("www/" + path, script);
    chmod((m_Dir.Path() + "/www/" + path).c_str(), 0755);
}

void LighttpdPeer::AddUser(const std::string& user, const std::string& password)
{
    m_Users += user + ":" + Realm() + ":" + Md5Hex(user + ":" + Realm() + ":" + password) + "\n";
}

void LighttpdPeer::Protect(const std::string& urlPrefix, const std::string& method)
{
    m_Protected.emplace_back(urlPrefix, method);
}

void LighttpdPeer::AddConfig(const std::string& lines) { m_Extra += lines + "\n"; }

std::string LighttpdPeer::ErrorLog() const { return m_Dir.ReadFile("error.log"); }

bool LighttpdPeer::Start()
{
    const std::string root = m_Dir.Path();
    m_Listener.reset(new LoopbackListener());
    if (m_Listener->Fd() < 0) {
        return false;
    }
    m_Dir.WriteFile("htdigest", m_Users);
    std::string conf;
    conf += "server.document-root = \"" + root + "/www\"\n";
    conf += "server.bind = \"127.0.0.1\"\n";
    conf += "server.port = " + std::to_string(m_Listener->Port()) + "\n";
    conf += "server.systemd-socket-activation = \"enable\"\n";
    conf += "server.errorlog = \"" + root + "/error.log\"\n";
    conf += "server.upload-dirs = ( \"" + root + "\" )\n";
    conf += "server.stream-response-body = 2\n";
    conf += "server.modules += ( \"mod_auth\", \"mod_authn_file\", \"mod_cgi\" )\n";
    conf += "cgi.assign = ( \".sh\" => \"/bin/sh\" )\n";
    conf += "mimetype.assign = ( \".txt\" => \"text/plain\", \".xml\" => \"application/xml\", "
            "\"\" => \"application/octet-stream\" )\n";
    conf += "auth.backend = \"htdigest\"\n";
    conf += "auth.backend.htdigest.userfile = \"" + root + "/htdigest\"\n";
    if (!m_Protected.empty()) {
        conf += "auth.require = (\n";
        for (size_t i = 0; i < m_Protected.size(); ++i) {
            conf += "  \"" + m_Protected[i].first + "\" => ( \"method\" => \"" +
                    m_Protected[i].second + "\", \"realm\" => \"" + Realm() +
                    "\", \"require\" => \"valid-user\" )";
            conf += i + 1 < m_Protected.size() ? ",\n" : "\n";
        }
        conf += ")\n";
    }
    conf += m_Extra;
    m_Dir.WriteFile("lighttpd.conf", conf);
    if (!m_Child.Start({"lighttpd", "-D", "-f", root + "/lighttpd.conf"}, m_Listener->Fd())) {
        return false;
    }
    // The socket listens already; lighttpd writes its start line to the error log. Confirm
    // that it took the configuration with one bounded request.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(m_Listener->Port()));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    const char req[] = "HEAD /.keep HTTP/1.0\r\n\r\n";
    ok = ok && write(fd, req, sizeof(req) - 1) == static_cast<ssize_t>(sizeof(req) - 1);
    char buf[64] = {0};
    pollfd p{fd, POLLIN, 0};
    ok = ok && poll(&p, 1, 10000) == 1 && read(fd, buf, sizeof(buf) - 1) > 0 &&
         std::string(buf).rfind("HTTP/1.", 0) == 0;
    close(fd);
    return ok;
}

void LighttpdPeer::Stop()
{
    m_Child.Kill();
    m_Listener.reset();
}

}  // namespace owtest
