// AVTECH cameras: ASCII event keywords in the RTP header extension of the stream the recorder
// already receives (read through the recorder's RTSP fetch). A keyword counts only where at
// least 17 bytes of the extension data follow it. The detectors of a camera share one channel:
// the first reads the fetch and hands each message to the others.
#pragma once

#include <string>

#include "stream/rtphdrdetector.h"

// Motion: "MOTION".
class AVTECHMD : public RtpHdrDetector {
public:
    explicit AVTECHMD(const DetHandlerSet& set);
    ~AVTECHMD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;
};

// PIR: "PIR".
class AVTECHPD : public RtpHdrDetector {
public:
    explicit AVTECHPD(const DetHandlerSet& set);
    ~AVTECHPD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;
};
