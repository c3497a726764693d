// Chunda motion detector: the camera's XML motion status, fetched with an empty POST through
// the transport's client after the camera's driver has logged it in (login cookie and
// referer); a failed poll has the driver log in again and keeps the last state.
#pragma once

#include <string>

#include "transport/cgiquerydetector.h"

class ChundaMD : public CgiQueryDetector {
public:
    explicit ChundaMD(const DetHandlerSet& set);
    ~ChundaMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int length, int& level) override;
};
