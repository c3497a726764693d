// AirLive detectors: the multipart motion stream (video-motion "Dynamic" events or window
// level lines) and the input state page polled once per input.
#pragma once

#include <string>

#include "detkit/lentdriver.h"
#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

class AirliveMD : public MultipartDetector {
public:
    // videoMotion: the camera reports "Dynamic" events with an id (quirk "VMD").
    AirliveMD(const DetHandlerSet& set, bool videoMotion);
    ~AirliveMD() override;
    bool IsTrig(const char* data, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    bool m_blVideoMotion;
    // Each new event id triggers once.
    int m_LastEventId;
    detkit::LentDriver m_Driver;
};

class AirliveDI : public CgiQueryDetector {
public:
    explicit AirliveDI(const DetHandlerSet& set);
    ~AirliveDI() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
};
