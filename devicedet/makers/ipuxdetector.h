// IPUX cameras: the motion level (byte 24) and the alarm-input bits (byte 27, bits 0 to 2) of a
// data block, read from each part of the camera's multipart video stream of the detection codec
// (the path the driver gives), or from the extra data the recorder attaches to each media unit
// of the camera's stream FIFO (one unit a second, no connection of their own).
#pragma once

#include <string>

#include "core/devicedetector.h"
#include "detkit/lentdriver.h"
#include "transport/multipartdetector.h"

// The multipart video stream of the detection codec, whose HTTP path the driver gives.
class IpuxStreamDetector : public MultipartDetector {
public:
    explicit IpuxStreamDetector(const DetHandlerSet& set);
    ~IpuxStreamDetector() override;

    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::LentDriver m_Driver;
};

// Motion from the multipart stream: the level against the stored threshold.
class IpuxMD : public IpuxStreamDetector {
public:
    explicit IpuxMD(const DetHandlerSet& set);
    ~IpuxMD() override;

    bool IsTrig(const char* part, int length, int& level) override;

private:
    int m_MaxRawLevel;
};

// Digital inputs from the multipart stream: any of the three input bits set triggers every
// input alike (level 1); a camera with active-low inputs ("DI_TRIGGER_ZERO") reports each
// input by its own bit, active when 0.
class IpuxDI : public IpuxStreamDetector {
public:
    explicit IpuxDI(const DetHandlerSet& set);
    ~IpuxDI() override;

    bool IsTrig(int port, const char* part, int length, int& level) override;
};

// Motion from the stream FIFO's extra data.
class IpuxStmFifoMD : public DeviceDetector {
public:
    explicit IpuxStmFifoMD(const DetHandlerSet& set);
    ~IpuxStmFifoMD() override;

    // A block shorter than 25 bytes: not triggered, the level unchanged.
    virtual bool IsTrig(const unsigned char* data, unsigned long length, int& level);

protected:
    int DetMain() override;

private:
    int m_MaxRawLevel;
};

// Digital inputs from the stream FIFO's extra data: any of the three input bits set triggers
// every input alike (level 1).
class IpuxStmFifoDI : public DeviceDetector {
public:
    explicit IpuxStmFifoDI(const DetHandlerSet& set);
    ~IpuxStmFifoDI() override;

    virtual bool IsTrig(int port, const unsigned char* data, unsigned long length, int& level);

protected:
    int DetMain() override;
};
