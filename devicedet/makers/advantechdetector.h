// Advantech I/O-module detectors: the digital inputs of the UDP command modules, polled once a
// second with the driver's status command (deviceapi/ioapi/advantechudp.h), and those of the
// JSON modules, polled every two seconds behind the driver's seed login
// (deviceapi/ioapi/advantechjson.h).
#pragma once

#include <string>

#include "core/devicedetector.h"
#include "transport/cgiquerydetector.h"
#include "owsocket.h"

class AdvantechDI : public DeviceDetector {
public:
    explicit AdvantechDI(const DetHandlerSet& set);
    ~AdvantechDI() override;

    int SendRequestByUDPSocket(const std::string& command, std::string& reply);
    // The status number after "!01": 0, or 3 when the reply has none.
    int GetTrigArrayByResp(std::string& reply, int& value);

protected:
    int DetMain() override;

private:
    DPNet::OWSocket m_Socket;
};

class AdvantechV2DI : public CgiQueryDetector {
public:
    explicit AdvantechV2DI(const DetHandlerSet& set);
    ~AdvantechV2DI() override;

    // GET of a path on a client of its own, no cookie: 0, or -1.
    int SendCmdGet(const std::string& path, std::string& reply);
    int GetSeedVal(std::string& seed);
    // The login POST; with "cookieType" 1 the session cookie is kept. The client's code.
    int SendCmdPost(const std::string& path, Json::Value& options);
    int Login();

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;

private:
    bool IsAnalog();
    // A client for a path of the module, over TLS when the camera is set to it.
    void InitClient(DPNet::OWHttpClient& client, const std::string& path);

    std::string m_Cookie;
};
