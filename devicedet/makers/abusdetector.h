// ABUS event detectors: the camera's JSON API version 2, polled through the transport's
// client after the camera's driver has authorised it (bearer token); a failed poll has the
// driver authorise it again and keeps the last states.
#pragma once

#include <string>

#include "transport/cgiquerydetector.h"

// The settings the three share: 1 s polls of one info page.
class AbusDetector : public CgiQueryDetector {
public:
    AbusDetector(const DetHandlerSet& set, int detType, const char* path);
    ~AbusDetector() override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    const char* m_Path;
};

class AbusMD : public AbusDetector {
public:
    explicit AbusMD(const DetHandlerSet& set);
    ~AbusMD() override;

protected:
    bool IsTrig(const char* reply, int length, int& level) override;
};

class AbusAD : public AbusDetector {
public:
    explicit AbusAD(const DetHandlerSet& set);
    ~AbusAD() override;

protected:
    bool IsTrig(const char* reply, int length, int& level) override;
};

class AbusDI : public AbusDetector {
public:
    explicit AbusDI(const DetHandlerSet& set);
    ~AbusDI() override;

protected:
    bool IsTrig(int port, const char* reply, int length, int& level) override;
};
