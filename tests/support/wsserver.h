// A small WebSocket server on 127.0.0.1 for the tests, built on libwebsockets and run on a
// thread of its own: it checks the Basic authorization of the opening handshake (when
// credentials are set; a refusal is a 401 with a Basic challenge), records every handshake's
// Authorization value and every message it receives, greets each connection with a text
// message (of any length), and can drop all connections.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct lws;
struct lws_context;

namespace owtest {

class WsServer {
public:
    // `user` empty: no authorization required. `greeting` is sent on every new connection.
    // The server speaks the sub-protocol "owtest" (and takes clients that name none).
    WsServer(const std::string& user, const std::string& password, const std::string& greeting);
    ~WsServer();
    WsServer(const WsServer&) = delete;
    WsServer& operator=(const WsServer&) = delete;

    bool Started() const { return m_Port > 0; }
    int Port() const { return m_Port; }
    // Closes every open connection (the clients see the server drop them).
    void DropAll();
    // Stops greeting new connections (they stay open and silent).
    void SetSilent(bool silent);

    std::vector<std::string> Authorizations() const;
    int Established() const;
    // Waits (bounded, real time) until at least `n` connections were established.
    bool WaitForEstablished(int n, int timeoutMs = 10000) const;

    // Internal: the library's callback.
    static int Callback(lws* wsi, int reason, void* user, void* in, size_t len);

private:
    void Run();

    std::string m_User;
    std::string m_Password;
    std::string m_Greeting;
    lws_context* m_Context = nullptr;
    int m_Port = 0;
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Cond;
    std::vector<std::string> m_Auth;
    std::vector<lws*> m_Open;
    int m_Established = 0;
    bool m_Stop = false;
    bool m_Drop = false;
    bool m_Silent = false;
};

}  // namespace owtest
