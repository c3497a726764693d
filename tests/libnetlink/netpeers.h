// Loopback peers of the network tests: a scripted TCP peer run on a thread, and openssl
// s_server as a real TLS peer (with a second certificate served for one SNI name).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "lighttpdpeer.h"
#include "tempdir.h"

namespace owtest {

// Reads from `fd` until `until` has arrived (or the peer closes, or `timeoutMs` passes without
// data); returns what arrived.
std::string ReadUntil(int fd, const std::string& until, int timeoutMs = 5000);
// Reads whatever arrives until the peer closes or `timeoutMs` passes without data.
std::string ReadAll(int fd, int timeoutMs = 5000);
bool SendAll(int fd, const std::string& data);

class FakeDevice;
// The schemes of the Authorization headers the device received, in order and joined with ","
// ("-" for a request without one): "-,Digest".
std::string SchemesSent(const FakeDevice& dev);

// Accepts `connections` connections one after the other and runs the script on each; what the
// scripts record through Record() is kept. Every wait is bounded.
class ScriptedPeer {
public:
    using Script = std::function<void(int fd, int index)>;
    explicit ScriptedPeer(Script script, int connections = 1, int backlog = 64);
    ~ScriptedPeer();
    int Port() const { return m_Listener.Port(); }
    int ListenFd() const { return m_Listener.Fd(); }
    void Record(const std::string& text);
    // Waits for the scripts to end (bounded), then returns what they recorded.
    std::string Recorded();
    int Accepted() const { return m_Accepted; }

private:
    LoopbackListener m_Listener;
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::string m_Recorded;
    int m_Accepted = 0;
};

class TlsServerPeer {
public:
    TlsServerPeer();
    ~TlsServerPeer();
    // openssl s_server answering every request with its status page (`www`), or printing what
    // it receives (read it with Output()); the default certificate has the common name
    // "owtest-default", the one for the SNI name "localhost" the common name "owtest-sni".
    bool Start(bool www = true);
    bool WaitForOutput(const std::string& text, int timeoutMs)
    {
        return m_Child.WaitForOutput(text, timeoutMs);
    }
    std::string Output() const { return m_Child.Output(); }
    int Port() const { return m_Port; }

private:
    bool MakeCert(const std::string& name, const std::string& cn);
    TempDir m_Dir{false};
    ChildProcess m_Child;
    int m_Port = 0;
};

}  // namespace owtest
