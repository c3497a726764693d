// Real HTTP and TLS peers for tests, started by the test itself on loopback.
//
//   ChildProcess   runs a program (no shell involved unless asked), optionally hands it a
//                  listening socket as descriptor 3 and captures its output; killed at the end.
//   LighttpdPeer   lighttpd -D with a generated configuration in a temporary folder: static
//                  files, shell CGIs, Basic and Digest authentication (htdigest users), extra
//                  configuration lines. It receives its listening socket from the test
//                  (socket activation), so it accepts as soon as Start() returns.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fakeauth.h"  // Md5Hex
#include "tempdir.h"

namespace owtest {

// A listening TCP socket on 127.0.0.1 with a port of the kernel's choice.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 64);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    int Fd() const { return m_Fd; }
    int Port() const { return m_Port; }
    // Accepts one connection, waiting at most `timeoutMs`; -1 when none came.
    int Accept(int timeoutMs) const;
    void Close();

private:
    int m_Fd = -1;
    int m_Port = 0;
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (searched in PATH). `listenFd` >= 0 is passed as descriptor 3 together
    // with LISTEN_FDS=1 and LISTEN_PID of the child. Output (stdout and stderr) is captured.
    bool Start(const std::vector<std::string>& argv, int listenFd = -1);
    // Waits (bounded) until the captured output holds `text`; false at once when the program
    // has closed its output without it.
    bool WaitForOutput(const std::string& text, int timeoutMs);
    std::string Output() const;
    // Waits (bounded) until the program has ended; its exit status, or -1 (then killed).
    int WaitExit(int timeoutMs);
    void Kill();
    pid_t Pid() const { return m_Pid; }

private:
    pid_t m_Pid = -1;
    int m_OutFd = -1;
    int m_InFd = -1;  // write end of the program's standard input, open while it runs
    std::thread m_Reader;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Cond;
    std::string m_Output;
    bool m_OutputClosed = false;
};

class LighttpdPeer {
public:
    LighttpdPeer();
    ~LighttpdPeer();

    // Paths are relative to the document root ("a/b.txt" is served as /a/b.txt).
    void AddFile(const std::string& path, const std::string& content);
    // A shell script run through /bin/sh as CGI (the name must end in ".sh").
    void AddCgi(const std::string& path, const std::string& script);
    // Users of the authentication file (one realm for all).
    void AddUser(const std::string& user, const std::string& password);
    // URL prefix protected with "basic" or "digest".
    void Protect(const std::string& urlPrefix, const std::string& method);
    void AddConfig(const std::string& lines);

    bool Start();
    void Stop();
    int Port() const { return m_Listener ? m_Listener->Port() : 0; }
    std::string Realm() const { return "owtest"; }
    std::string ErrorLog() const;
    const std::string& Root() const { return m_Dir.Path(); }

private:
    TempDir m_Dir{false};
    std::unique_ptr<LoopbackListener> m_Listener;
    ChildProcess m_Child;
    std::vector<std::pair<std::string, std::string>> m_Protected;
    std::string m_Users;
    std::string m_Extra;
};

}  // namespace owtest
