// Samsung detectors of two interface generations. The older cameras serve one multipart event
// stream per event kind from their control CGI, each detector opening its own. The newer ones
// serve one event-status stream that reports changes only, as "name=value" lines: its
// detectors share that one connection and each keeps the last state its key reported.
#pragma once

#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "stream/binstreamdetector.h"
#include "transport/multipartdetector.h"

// Older generation: the control CGI's motion stream ("motion:H..." triggers).
class SamsungMD : public MultipartDetector {
public:
    explicit SamsungMD(const DetHandlerSet& set);
    ~SamsungMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* part, int length, int& level) override;
};

// Newer generation: the shared event-status stream, keyed by the channel the lent driver
// names ("Channel.<ch>.<event>").
class SamsungV3Detector : public BinStreamDetector {
public:
    SamsungV3Detector(const DetHandlerSet& set, int detType);
    ~SamsungV3Detector() override;

protected:
    // "Channel.<ch>." with the driver's detection channel, asked anew for every line.
    std::string ChannelPrefix();

private:
    detkit::LentDriver m_Driver{pDeviceAPI};
};

class SamsungV3MD : public SamsungV3Detector {
public:
    explicit SamsungV3MD(const DetHandlerSet& set);
    ~SamsungV3MD() override;

    bool IsTrig(const char* data, int length, int& level) override;

private:
    bool m_blTrig = false;
};

// The call button and the proximity sensor share one state: either sets it, a CallRequest
// line without "True" clears it.
class SamsungV3Doorbell : public SamsungV3Detector {
public:
    explicit SamsungV3Doorbell(const DetHandlerSet& set);
    ~SamsungV3Doorbell() override;

    bool IsTrig(const char* data, int length, int& level) override;

private:
    bool m_blTrig = false;
};

// The camera's analytics events, reported to the configured apps by app index.
class SamsungV3App : public SamsungV3Detector {
public:
    SamsungV3App(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~SamsungV3App() override;

    void UpdateSts(const char* data, int length) override;
};
