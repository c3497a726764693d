// AVTECH cameras: ASCII event keywords in the RTP header extension of the stream the recorder
// already receives (read through the recorder's RTSP fetch). A keyword counts only where at
// least 17 bytes of the extension data follow it. The detectors of a camera share one channel:
// the first reads the fetch and hands each message to the others.
#pragma once

#include <string>

#include "stream/rtphdrdetector.h"

// One keyword of the extension data, for the single state and, alike for every input, the
// port form.
class AVTECHDetector : public RtpHdrDetector {
public:
    AVTECHDetector(const DetHandlerSet& set, int detType, const char* keyword);
    ~AVTECHDetector() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;
    bool IsTrig(int port, const char* data, int length, int& level) override;

private:
    const char* m_Keyword;
};

// Motion: "MOTION".
class AVTECHMD : public AVTECHDetector {
public:
    explicit AVTECHMD(const DetHandlerSet& set);
    ~AVTECHMD() override;
};

// Audio: "ADETECT".
class AVTECHAD : public AVTECHDetector {
public:
    explicit AVTECHAD(const DetHandlerSet& set);
    ~AVTECHAD() override;
};

// Digital input: "ALARM", every input the same state.
class AVTECHDI : public AVTECHDetector {
public:
    explicit AVTECHDI(const DetHandlerSet& set);
    ~AVTECHDI() override;
};

// PIR: "PIR".
class AVTECHPD : public AVTECHDetector {
public:
    explicit AVTECHPD(const DetHandlerSet& set);
    ~AVTECHPD() override;
};
