// VACRON cameras: the motion state from the multipart event stream.
#pragma once

#include <string>

#include "transport/multipartdetector.h"

class VACRONMD : public MultipartDetector {
public:
    explicit VACRONMD(const DetHandlerSet& set);
    ~VACRONMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* part, int length, int& level) override;
};
