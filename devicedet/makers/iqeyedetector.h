// IQEYE detectors: the "Pragma: trigger" line of the server-push JPEG stream (motion, inputs)
// and the motion-data lines of the second generation.
#pragma once

#include <string>

#include "transport/multipartdetector.h"

class IQeyeV1MD : public MultipartDetector {
public:
    explicit IQeyeV1MD(const DetHandlerSet& set);
    ~IQeyeV1MD() override;
    bool IsTrig(const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

// "window=;level=;threshold=" lines: the first whose level is above its threshold triggers.
class IQeyeV2MD : public MultipartDetector {
public:
    explicit IQeyeV2MD(const DetHandlerSet& set);
    ~IQeyeV2MD() override;
    bool IsTrig(const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

// The camera gives one state for all inputs: every port reports it.
class IQeyeDI : public MultipartDetector {
public:
    explicit IQeyeDI(const DetHandlerSet& set);
    ~IQeyeDI() override;
    bool IsTrig(int port, const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};
