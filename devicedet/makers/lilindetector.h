// LILIN event detectors: the camera's alarm channel "getalarmmotion", read as a multipart
// stream of key=value parts (motion, tampering, audio, inputs; one shared connection), as a
// line stream with one stored state per input, or on the analytics plug-in's port as JSON
// lines that name the analytics class that fired.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "detkit/portbits.h"
#include "stream/binstreamdetector.h"
#include "transport/multipartdetector.h"

// The multipart classes' channel and key rule: `key` equal to one of `values` triggers.
class LilinDetector : public MultipartDetector {
public:
    LilinDetector(const DetHandlerSet& set, int detType, const char* key, std::vector<std::string> values, int level);
    ~LilinDetector() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* part, int length, int& level) override;

private:
    const char* m_Key;
    std::vector<std::string> m_Values;
    int m_TrigLevel;
    detkit::LentDriver m_Driver{pDeviceAPI};
};

class LilinMD : public LilinDetector {
public:
    explicit LilinMD(const DetHandlerSet& set);
    ~LilinMD() override;
};

class LilinTD : public LilinDetector {
public:
    explicit LilinTD(const DetHandlerSet& set);
    ~LilinTD() override;
};

class LilinAD : public LilinDetector {
public:
    explicit LilinAD(const DetHandlerSet& set);
    ~LilinAD() override;
};

// The camera reports one input state: every input port reports it.
class LilinDI : public LilinDetector {
public:
    explicit LilinDI(const DetHandlerSet& set);
    ~LilinDI() override;

protected:
    bool IsTrig(int port, const char* part, int length, int& level) override;
};

class LilinV2DI : public BinStreamDetector {
public:
    explicit LilinV2DI(const DetHandlerSet& set);
    ~LilinV2DI() override;

    bool IsTrig(int port, const char* data, int length, int& level) override;

private:
    detkit::PortBits m_Bits;
};

class LilinV3App : public BinStreamDetector {
public:
    LilinV3App(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~LilinV3App() override;

    void UpdateSts(const char* data, int length) override;

private:
    std::map<int, int64_t> m_LastReport;
};
