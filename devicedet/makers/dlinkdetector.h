// D-Link detectors: the key=value lines of the notify stream (one stream per camera, shared by
// motion, PIR, inputs and audio), the polled notify page, and the audio detector whose side
// thread keeps the camera's audio sensitivity current.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "detkit/sidethread.h"
#include "stream/binstreamdetector.h"
#include "transport/cgiquerydetector.h"

class DLinkMD : public BinStreamDetector {
public:
    explicit DLinkMD(const DetHandlerSet& set);
    ~DLinkMD() override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    bool m_LastTrig;
    bool m_Md1Seen;
    bool m_Mdv1Seen;
    int m_LastLevel;
};

class DLinkPD : public BinStreamDetector {
public:
    explicit DLinkPD(const DetHandlerSet& set);
    ~DLinkPD() override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    int m_LastLevel;
    bool m_LastTrig;
};

class DLinkDI : public BinStreamDetector {
public:
    explicit DLinkDI(const DetHandlerSet& set);
    ~DLinkDI() override;
    bool IsTrig(int port, const char* data, int length, int& level) override;

private:
    std::vector<bool> m_Inputs;
};

class DLinkMDCGIQuery : public CgiQueryDetector {
public:
    explicit DLinkMDCGIQuery(const DetHandlerSet& set);
    ~DLinkMDCGIQuery() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int size, int& level) override;
};

// A stream detector with a side thread that reads one value of a camera page every 10 s.
class DLinkThreadDetector : public BinStreamDetector {
public:
    DLinkThreadDetector(const DetHandlerSet& set, const std::string& pagePath, const std::string& key,
                        const std::string& stmPath, int readBufSize, int connKind, int timeOut, bool clientOpt);
    ~DLinkThreadDetector() override;

    void SetUpThread();
    void StopThread();
    // One read of the page into the threshold.
    void GetCgiVal();
    int Threshold() const { return m_Threshold.load(); }

private:
    std::atomic<int> m_Threshold;
    std::string m_PagePath;
    std::string m_Key;
    detkit::SideThread m_Poller;
};

class DLinkAD : public DLinkThreadDetector {
public:
    explicit DLinkAD(const DetHandlerSet& set);
    ~DLinkAD() override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    bool m_LastTrig;
    int m_LastLevel;
};
