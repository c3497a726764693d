// Panasonic detectors of the older cameras: motion and alarm inputs from the comment segment
// of every JPEG frame.
#pragma once

#include <string>

#include "detkit/lentdriver.h"
#include "transport/jpghdrdetector.h"

class PanaJpgDIMD : public JpgHdrDetector {
public:
    // detMode: 1 motion, 2 digital input. inputMode: how byte 0 reads as an input state (0 top
    // bit set, 1 not both top bits set, 2 top bit clear).
    PanaJpgDIMD(const DetHandlerSet& set, int streamOpt, int detMode, int inputMode);
    ~PanaJpgDIMD() override;
    bool IsTrig(const char* payload, int size, int& level) override;
    // The camera has one state for all inputs: every port reports it.
    bool IsTrig(int port, const char* payload, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    int m_DetMode;
    int m_InputMode;
    detkit::LentDriver m_Driver;
};
