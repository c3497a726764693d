// Imege cameras: motion from the camera's motion event stream (each line's value against the
// object size on the same line) and the current states of all inputs from one parameter
// request.
#pragma once

#include <string>

#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

// Motion: "value" of a line at least its "objectsize"; the level is the value.
class ImegeMD : public MultipartDetector {
public:
    explicit ImegeMD(const DetHandlerSet& set);
    ~ImegeMD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* part, int length, int& level) override;
};

// Digital inputs: "surveillance.eventdido.di_current_state" (input 1) and the keys ending in
// "_2", "_3" ... of the further inputs, 1 active.
class ImegeDI : public CgiQueryDetector {
public:
    explicit ImegeDI(const DetHandlerSet& set);
    ~ImegeDI() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;
};
