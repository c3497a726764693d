// TCP (or connected UDP) client socket to one device: connect with a time-out, readiness waits
// bounded by the socket's time-out, and an optional push-back read buffer for line reading.
#pragma once

#include <netdb.h>

#include <cstdint>
#include <string>

#include "owexport.h"

namespace DPNet {

// Non-blocking connect of `fd` to `addr`, waiting at most `timeoutSec` seconds.
// 0 connected, -1 failed (errno ETIMEDOUT after a time-out).
OW_EXPORT int ConnectWithTimeout(int fd, addrinfo* addr, int timeoutSec);

class OW_EXPORT OWSocket {
public:
    enum SELECT_TYPE {
        SELECT_READ = 0,
        SELECT_WRITE = 1,
    };

    static constexpr int READ_BUF_SIZE = 65536;

    OWSocket();
    OWSocket(const std::string& host, int port, int timeoutSec, bool buffered, bool tcp);
    OWSocket(const OWSocket&) = delete;
    OWSocket& operator=(const OWSocket&) = delete;

    // The order of these virtual operations is part of the libraries' shared interface.
    virtual ~OWSocket();
    virtual int Connect();
    virtual int PostConnect();
    virtual void Disconnect();
    virtual bool HasDataToRead(int seconds);
    // One readiness wait: positive when ready (hang-up and error included), 0 on time-out,
    // -1 on failure.
    virtual int DoEpoll(SELECT_TYPE type);
    virtual void SetSocketFd(int fd);
    virtual int _Read(void* buf, unsigned len);
    virtual int _Write(const void* buf, unsigned len);
    virtual int SetServerName(const std::string& name);

    void SetSocketInfo(const std::string& host, int port, int timeoutSec, bool buffered, bool tcp);
    void SetRemoteAddr(unsigned int addr);
    int SetKeepAliveOpt(int enable, int idleSec, int intervalSec, int count);

    int ConnectSocket();
    void CloseFd();
    bool IsConnected();
    bool IsEOF();
    int GetSocketFd() const { return m_SocketFd; }
    int GetTimeOut() const { return m_TimeOut; }

    // A buffered read of `len` bytes: the socket's time-out bounds the whole call (a peer that
    // trickles or stalls ends it with the bytes read by then, -1 when none came).
    int ReadData(char* buf, int len);
    int Read(char* buf, int len);
    int ReadToLineEnd(char* buf, int size);
    int RestoreData(char* data, int len);
    int WriteData(const char* data, int len);

protected:
    void ClearReadBuffer();
    // Takes up to `len` unread bytes out of the push-back buffer; returns how many.
    int TakeBuffered(char* dst, int len);

    int32_t m_SocketFd;
    std::string m_strHost;
    int32_t m_Port;
    int32_t m_TimeOut;
    bool m_blBuffered;
    bool m_blConnected;
    bool m_blEOF;
    bool m_blTCP;
    char m_ReadBuf[READ_BUF_SIZE];
    int32_t m_BufPos;
    int32_t m_BufLen;
    uint32_t m_SrcAddr;
};

}  // namespace DPNet
