// Hybrex I/O-module detector: the inputs from the module's sensor command, polled once a
// second, with a login after each failed poll (deviceapi/ioapi/hybrexcmd.h).
#pragma once

#include <string>

#include "transport/cgiquerydetector.h"

class HybrexDI : public CgiQueryDetector {
public:
    explicit HybrexDI(const DetHandlerSet& set);
    ~HybrexDI() override;

    // 0 accepted, 5 refused, -1 when the request failed.
    int Login();

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;

private:
    // A client for a command path, over TLS when the camera is set to it.
    void InitClient(DPNet::OWHttpClient& client, const std::string& path, int port);
};
