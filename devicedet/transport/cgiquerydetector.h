// The base of the detectors that poll a camera's event page: once per cycle one request (HTTP
// GET or POST through the HTTP client, or a hand-built GET over a plain socket), the reply
// judged by the vendor subclass, the verdict reported to the recorder for this detector and,
// when it owns the camera's event channel, for every registered CGI detector.
#pragma once

#include <string>

#include "core/devicedetector.h"
#include "owhttp.h"
#include "owsocket.h"

class CgiQueryDetector : public DeviceDetector {
public:
    // Transports of the poll.
    enum { TRANSPORT_HTTP_GET = 0, TRANSPORT_RAW_SOCKET = 1, TRANSPORT_HTTP_POST = 2 };

    CgiQueryDetector(const DetHandlerSet& set, int timeOut, int transport, int version,
                     bool forceBasicAuth, int cycleMs);
    ~CgiQueryDetector() override;

    // One GET through the client: the body read to its end (or as much as fits) into buf,
    // terminated. 0, or -1.
    int SendRequest(char* buf, int size);
    // One POST through the client (an empty path: the configured one). 0, -1 when sending or
    // the response fails, 6 when there is no body.
    int SendHttpPost(const std::string& path, const std::string& body, char* buf, int size);
    // The same with the body's content type ("application/json").
    int SendHttpPost(const std::string& path, const std::string& body, const std::string& contentType, char* buf,
                     int size);
    // One hand-built GET over the plain socket, the whole reply in buf. 0, or -1.
    int SendRequestBySocket(const std::string& path, char* buf, int size);
    // Reports one reply's verdict (`result` 0: the poll succeeded) by detection type.
    void UpdateTrigger(const char* reply, int length, int result);
    void UpdateDITrigger(const char* reply, int length, int result);
    void UpdateDOTrigger(const char* reply, int length, int result);
    void UpdateAppTrigger(const char* reply, int length, int result);
    // What the plain socket has, up to size - 1 bytes: read to the reply's end, NULs made
    // blanks, terminated. The count, or -1.
    int ReadSocketData(char* buf, int size);

protected:
    int DetMain() override;

    // Fills m_strTrigValue; non-zero: failure.
    virtual int GetDetTrigValue();
    virtual int GetPathPort(std::string& path, int& port) = 0;
    virtual bool IsTrig(const char* reply, int length, int& level);
    virtual bool IsTrig(int port, const char* reply, int length, int& level);
    virtual void UpdateSts(const char* reply, int length);
    virtual bool NeedUpdatePathPort(const char* reply);

    DPNet::OWHttpClient m_HttpClient;
    DPNet::OWSocket m_Socket;
    int m_Transport;
    std::string m_strTrigValue;
    int m_HttpVersion;
    int m_TimeOut;
    bool m_blForceBasicAuth;
    bool m_blUpdateConnAuth;
    // The TLS version of the client over HTTPS (a vendor constructor may ask for TLS 1.2).
    DPNet::TLS_VERSION m_TlsVersion = DPNet::TLS_VERSION_DEF;
    // Characters the client leaves as they are in query values ("%" for a path whose values
    // are percent-encoded already).
    std::string m_UrlUnencodedChars;

private:
    // Prepares the client or the socket for the poll.
    void SetUpTransport(const std::string& path, int port, bool bufferedReads);
    int Poll(const std::string& path, char* buf, int size);
    // After a failed poll with the driver's own authentication: renews it (statuses reset
    // when that fails).
    void RenewConnAuth();
    // The driver's authorisation of the client, under the driver's lock (the camera's other
    // detectors share the driver, which takes no lock of its own).
    int UpdateConnAuthLocked();
    // Reports this reply to this detector and the registered CGI detectors.
    void UpdateAll(const char* reply, int length, int result);
};
