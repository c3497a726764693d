// The base of the detectors for cameras that write their event state into a marker segment
// of every JPEG frame: frames from the recorder's stream FIFO or from an HTTP multipart JPEG
// stream, the payload of one marker code (optionally only one beginning with a byte prefix)
// handed to the vendor subclass's parsers, for itself and, when it owns the camera's event
// channel, for every registered JPEG header detector.
#pragma once

#include <string>

#include "core/devicedetector.h"

class JpgHdrDetector : public DeviceDetector {
public:
    // Frame sources.
    enum { SOURCE_HTTP = 0, SOURCE_FIFO = 1 };

    JpgHdrDetector(const DetHandlerSet& set, int markerCode, int frameSource);
    ~JpgHdrDetector() override;
    JpgHdrDetector(const JpgHdrDetector&) = delete;
    JpgHdrDetector& operator=(const JpgHdrDetector&) = delete;

    // The byte values a kept payload must begin with (replaces an earlier prefix).
    void SetMarkerPrefix(const int* values, unsigned count);
    // The kept payload of one frame into out (grown when smaller). 0, or -1.
    int Detect(const char* jpeg, unsigned size, char*& out, unsigned& capacity, int& outLength);
    void UpdateTrigger(const char* payload, int length, int result);
    void UpdateDITrigger(const char* payload, int length, int result);

protected:
    int DetMain() override;

    // The HTTP stream's path and port (HTTP frame source only).
    virtual int GetPathPort(std::string& path, int& port) = 0;
    virtual bool IsTrig(const char* payload, int length, int& level);
    virtual bool IsTrig(int port, const char* payload, int length, int& level);

    int m_FrameSource;
    int m_MarkerCode;
    unsigned m_PrefixCount;
    int* m_pPrefix;
    MFHandler m_MFHandler;
    // Time-out of the HTTP stream's reads, in seconds.
    int m_FetchTimeOut;

private:
    void DetMainByFifo();
    void DetMainByHttp();
    // The next frame of the HTTP stream into frame (grown to the part's length; a frame above
    // 16 MiB is a failed part). 0, or -1 after the back-off of the failed step.
    int FetchFrame(char*& frame, unsigned& capacity, unsigned& length);
    // Reports one frame's payload to this detector and the registered JPEG header detectors.
    void UpdateAll(const char* payload, int length, int result);
};
