// Samsung detectors of two interface generations. The older cameras serve one multipart event
// stream per event kind from their control CGI, each detector opening its own. The newer ones
// serve one event-status stream that reports changes only, as "name=value" lines: its
// detectors share that one connection and each keeps the last state its key reported.
#pragma once

#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "detkit/portbits.h"
#include "detkit/rowdetector.h"
#include "stream/binstreamdetector.h"

// Older generation: one control-CGI stream per event kind, each detector reading its own.
// Motion, tampering and audio trigger on "H" anywhere in their key's value ("motion:High"); an
// input only on the value "H" itself ("IO01:H", "IO010:H" for the tenth).
class SamsungMD : public detkit::RowStream {
public:
    explicit SamsungMD(const DetHandlerSet& set);
};

class SamsungDI : public detkit::RowStream {
public:
    explicit SamsungDI(const DetHandlerSet& set);
};

class SamsungTD : public detkit::RowStream {
public:
    explicit SamsungTD(const DetHandlerSet& set);
};

class SamsungAD : public detkit::RowStream {
public:
    explicit SamsungAD(const DetHandlerSet& set);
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

// One event of the channel with its remembered state: motion, tampering, audio.
class SamsungV3EventDetector : public SamsungV3Detector {
public:
    SamsungV3EventDetector(const DetHandlerSet& set, int detType, const char* event);
    ~SamsungV3EventDetector() override;

    bool IsTrig(const char* data, int length, int& level) override;

private:
    const char* m_Event;
    bool m_blTrig = false;
};

class SamsungV3MD : public SamsungV3EventDetector {
public:
    explicit SamsungV3MD(const DetHandlerSet& set);
    ~SamsungV3MD() override;
};

class SamsungV3TD : public SamsungV3EventDetector {
public:
    explicit SamsungV3TD(const DetHandlerSet& set);
    ~SamsungV3TD() override;
};

class SamsungV3AD : public SamsungV3EventDetector {
public:
    explicit SamsungV3AD(const DetHandlerSet& set);
    ~SamsungV3AD() override;
};

// The alarm inputs ("AlarmInput.<n>", no channel part), one remembered state per input of the
// camera's DI count.
class SamsungV3DI : public SamsungV3Detector {
public:
    explicit SamsungV3DI(const DetHandlerSet& set);
    ~SamsungV3DI() override;

    bool IsTrig(int port, const char* data, int length, int& level) override;

private:
    detkit::PortBits m_Inputs;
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
