// WebSocket client of one camera connection over libwebsockets: a blocking connect-and-service
// loop that reconnects after a delay until stopped, Basic or Digest authorization of the opening
// handshake (Basic before any challenge only where the HTTP client's scheme memory allows it;
// a refused handshake's challenge is read and remembered), a receive watchdog, and every
// received message handed whole to OnWsReceive (up to 16 MiB; a longer one closes the
// connection).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <string>

#include "owexport.h"

class OW_EXPORT WebSocketClient {
public:
    WebSocketClient();
    // Neither stops a running loop nor touches a context: StopWS and wait for ReceiveLoop first.
    virtual ~WebSocketClient();

    // One received message, whole; the base does nothing.
    virtual void OnWsReceive(void* data, unsigned int len);
    // Called before every connection attempt; non-zero ends ReceiveLoop.
    virtual int UpdateConnectionInfo();

    void Init(const std::string& user, const std::string& password, const std::string& path,
              const std::string& host, int port, bool ssl, const std::string& protocol,
              int recvTimeoutSec);
    // The blocking loop, on the caller's thread; returns null when it ends.
    void* ReceiveLoop();
    void StopWS();
    void PauseWS(bool pause);
    bool IsConnValid();
    void UpdateRecvTime();
    void OnWsClose();
    // Appends the handshake's Authorization line at the library's write position (`in` points
    // to a char*), writing at most `room` bytes (the room the library reports): the Digest line
    // prepared from a challenge, else Basic where the scheme memory allows it, else nothing.
    void OnWsAppend(void* in, unsigned int room);
    // The same for callers without the library's room figure: assumes 1024 bytes.
    void OnWsAppend(void* in);
    // Prepares the Digest line from a server challenge (the WWW-Authenticate value).
    void OnSetDigestInfo(void* in, unsigned int len);

    int32_t m_RecvTimeout;
    std::atomic<int64_t> m_LastRecvTime;
    std::atomic<bool> m_blConnected;
    std::atomic<bool> m_blRunning;
    std::atomic<bool> m_blPause;
    std::string m_strDigestAuth;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strPath;
    std::string m_strHost;
    std::string m_strProtocol;
    int32_t m_Port;
    bool m_blSSL;
    int32_t m_ServiceIntervalMs;
    int32_t m_ReconnectDelayMs;

    // The library's callback; `user` is the client. Internal.
    static int Callback(void* wsi, int reason, void* user, void* in, size_t len);

private:
    // After a refused handshake: asks the upgrade once more over a plain socket to read the
    // 401 challenge, and prepares the Digest line when the device asks for Digest.
    void FetchDigestChallenge();
    // One piece of a received message (the library's callback): 0, or -1 to close the
    // connection on a message over the bound.
    int TakeFragment(void* wsi, void* in, size_t len);

    std::string m_Message;  // a message received in pieces so far

    std::atomic<bool> m_blHandshakeFailed{false};
    std::atomic<bool> m_blEstablished{false};
};
