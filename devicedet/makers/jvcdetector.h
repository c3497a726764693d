// JVC detectors: motion from the comment segment of the MJPEG frames, inputs polled one by one
// through the parameter API.
#pragma once

#include <string>

#include "detkit/lentdriver.h"
#include "transport/cgiquerydetector.h"
#include "transport/jpghdrdetector.h"

class JvcJpgMD : public JpgHdrDetector {
public:
    JvcJpgMD(const DetHandlerSet& set, bool fromFifo);
    ~JvcJpgMD() override;
    bool IsTrig(const char* payload, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::LentDriver m_Driver;
};

class JvcDI : public CgiQueryDetector {
public:
    explicit JvcDI(const DetHandlerSet& set);
    ~JvcDI() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
};
