// FLIR digital-input detector: the camera's JSON input list, polled every 3 s through the
// transport's client after the camera's driver has logged it in (login cookie); a failed poll
// has the driver log in again and keeps the last states.
#pragma once

#include <string>

#include "transport/cgiquerydetector.h"

class FLIRDI : public CgiQueryDetector {
public:
    explicit FLIRDI(const DetHandlerSet& set);
    ~FLIRDI() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;
};
