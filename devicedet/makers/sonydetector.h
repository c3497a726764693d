// Sony detectors: one alarm-data stream per camera carries motion windows, sensor inputs and
// tampering; the first detector of the camera reads it and serves the others.
#pragma once

#include <string>

#include "transport/multipartdetector.h"

class SonyMD : public MultipartDetector {
public:
    explicit SonyMD(const DetHandlerSet& set);
    ~SonyMD() override;
    bool IsTrig(const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

class SonyDI : public MultipartDetector {
public:
    explicit SonyDI(const DetHandlerSet& set);
    ~SonyDI() override;
    bool IsTrig(int port, const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

class SonyTD : public MultipartDetector {
public:
    explicit SonyTD(const DetHandlerSet& set);
    ~SonyTD() override;
    bool IsTrig(const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};
