// Advantech I/O-module detectors: the digital inputs of the UDP command modules, polled once a
// second with the driver's status command (deviceapi/ioapi/advantechudp.h).
#pragma once

#include <string>

#include "core/devicedetector.h"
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
