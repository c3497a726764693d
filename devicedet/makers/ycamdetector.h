// Y-cam detectors: motion records of the older cameras' binary stream, and the parameter CGI
// of the newer ones polled for motion and the digital input.
#pragma once

#include <string>

#include "stream/binstreamdetector.h"
#include "transport/cgiquerydetector.h"

// Eight-byte records: bytes 0-3 the levels of windows 1-4, bits 0-3 of byte 4 their alarms.
class YcamMD : public BinStreamDetector {
public:
    explicit YcamMD(const DetHandlerSet& set);
    ~YcamMD() override;
    bool IsTrig(const char* data, int length, int& level) override;
};

class YcamV2MD : public CgiQueryDetector {
public:
    explicit YcamV2MD(const DetHandlerSet& set);
    ~YcamV2MD() override;
    bool IsTrig(const char* reply, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

// The camera has one input state: every port reports it.
class YcamV2DI : public CgiQueryDetector {
public:
    explicit YcamV2DI(const DetHandlerSet& set);
    ~YcamV2DI() override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};
