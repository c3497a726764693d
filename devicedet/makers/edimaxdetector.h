// Edimax detectors: the motion header of each part of the event stream (optionally held 10 s
// after each report), the binary window levels of the VP models and their polled inputs.
#pragma once

#include <string>

#include "detkit/holdlatch.h"
#include "detkit/lentdriver.h"
#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

class EdimaxMD : public MultipartDetector {
public:
    // Seconds a motion report stays triggered on cameras with the "MD_INTERVAL" quirk.
    static const int kHoldSec = 10;

    explicit EdimaxMD(const DetHandlerSet& set);
    ~EdimaxMD() override;
    bool IsTrig(const char* text, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::LentDriver m_Driver;
    // The last "1" report; it survives reconnections of the stream.
    detkit::HoldLatch m_LastMotion;
};

// Binary parts: bytes 24, 25 and 26 are the levels of three windows.
class EdimaxVPMD : public MultipartDetector {
public:
    explicit EdimaxVPMD(const DetHandlerSet& set);
    ~EdimaxVPMD() override;
    bool IsTrig(const char* data, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::LentDriver m_Driver;
};

class EdimaxVPDI : public CgiQueryDetector {
public:
    explicit EdimaxVPDI(const DetHandlerSet& set);
    ~EdimaxVPDI() override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};
