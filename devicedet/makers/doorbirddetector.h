// DoorBird door stations: the doorbell and the motion sensor from one monitor stream, read by
// the detector constructed first and shared with the other.
#pragma once

#include <string>

#include "transport/multipartdetector.h"

class DoorBirdMD : public MultipartDetector {
public:
    explicit DoorBirdMD(const DetHandlerSet& set);
    ~DoorBirdMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* part, int length, int& level) override;
};

class DoorBirdDoorbell : public MultipartDetector {
public:
    explicit DoorBirdDoorbell(const DetHandlerSet& set);
    ~DoorBirdDoorbell() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* part, int length, int& level) override;
};
