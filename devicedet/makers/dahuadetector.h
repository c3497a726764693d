// Dahua event detectors: the attach event stream (shared by the detectors of a camera, or one
// stream per detector in individual mode), the keep-alive parts written into it, the routine
// tick of the app and doorbell detectors, and the polled input state.
//
// Per camera, in one family registry: the keep-alive slot (one writer per camera), the routine
// (its owner, the first app or doorbell detector, and the detectors it serves by type) and the
// temperature state of the app detectors. The keep-alive and routine threads live from the
// detector's construction to its destruction and idle while it is stopped, so a detector
// started late, or stopped and started again, keeps them. A destroyed detector leaves the
// registry; when the routine's owner goes first, the served detector of the lowest type takes
// the routine over.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "detkit/holdlatch.h"
#include "detkit/sidethread.h"
#include "stream/binstreamdetector.h"
#include "transport/cgiquerydetector.h"

class DahuaDetector : public BinStreamDetector {
public:
    DahuaDetector(const DetHandlerSet& set, int detType);
    ~DahuaDetector() override;

    // The attach path of the detection type (not individual mode).
    std::string GetDahuaEvtStmPath(int detType);
    static std::string GetIndividualEvtStmPath(int detType);

    // The family registry's entries (cameras with a Dahua detector), for tests.
    static std::size_t RegistrySize();

    // Writes one keep-alive part into the detector's open stream.
    void SendKeepAliveCgi();

protected:
    // Leaves the family registry and ends the keep-alive or routine thread; the most derived
    // destructor calls it first, before its own members go.
    void LeaveFamily();
    // The camera's temperature state of the app detectors (0 none, 1 started, 2 stopped).
    int TemperatureState();
    void SetTemperatureState(int state);
    // Whether the message is the routine's own.
    static bool IsRoutineLine(const std::string& text);

    bool m_KeepAliveSet;

private:
    void KeepAliveThreadCreate();
    void RegisterRoutineDet();
    void StartRoutineThread();
    // One routine pass: the owner, then the served detectors in type order.
    void RoutinePass();
    void RoutineUpdate(DahuaDetector& det);

    bool m_Left;
    int m_KeepAliveCounter;
    detkit::SideThread m_KeepAlive;
    detkit::SideThread m_Routine;
};

// The line operations of the family (0 found, -1 not found).
int ParseValueByKey(const std::string& text, const std::string& key, std::string& value);
int ParseContentValueByKey(const std::string& text, const std::string& key, std::string& value);
namespace dahuadet {
// The code-matching verdict of the motion, tampering, PIR and audio detectors.
bool IsCodeTrig(const char* data, int size, const std::string& code, bool& state, int& level);
// An "AlarmLocal" line for input `bit + offset` sets ("Start") or clears ("Stop") the bit.
void UpdateDIState(const std::string& text, std::vector<bool>& bits, unsigned bit, int offset);
}  // namespace dahuadet

// One event code each: motion, tampering, audio, PIR.
class DahuaCodeDet : public DahuaDetector {
public:
    DahuaCodeDet(const DetHandlerSet& set, int detType);
    ~DahuaCodeDet() override;

protected:
    bool IsTrig(const char* data, int length, int& level) override;
    virtual std::string Code() = 0;

private:
    bool m_State;
};

class DahuaMD : public DahuaCodeDet {
public:
    explicit DahuaMD(const DetHandlerSet& set) : DahuaCodeDet(set, 1) {}
    ~DahuaMD() override { LeaveFamily(); }

protected:
    std::string Code() override { return "VideoMotion"; }
};

class DahuaTD : public DahuaCodeDet {
public:
    explicit DahuaTD(const DetHandlerSet& set) : DahuaCodeDet(set, 3) {}
    ~DahuaTD() override { LeaveFamily(); }

protected:
    std::string Code() override { return "VideoBlind"; }
};

class DahuaAD : public DahuaCodeDet {
public:
    explicit DahuaAD(const DetHandlerSet& set) : DahuaCodeDet(set, 4) {}
    ~DahuaAD() override { LeaveFamily(); }

protected:
    std::string Code() override;
};

class DahuaPD : public DahuaCodeDet {
public:
    explicit DahuaPD(const DetHandlerSet& set) : DahuaCodeDet(set, 6) {}
    ~DahuaPD() override { LeaveFamily(); }

protected:
    std::string Code() override { return "AlarmInputSourceSignal"; }
};

class DahuaDI : public DahuaDetector {
public:
    explicit DahuaDI(const DetHandlerSet& set);
    ~DahuaDI() override;

protected:
    bool IsTrig(int port, const char* data, int length, int& level) override;

private:
    std::vector<bool> m_Bits;
};

class DahuaPDFromDI : public DahuaDetector {
public:
    explicit DahuaPDFromDI(const DetHandlerSet& set);
    ~DahuaPDFromDI() override;

protected:
    bool IsTrig(const char* data, int length, int& level) override;

private:
    std::vector<bool> m_Bits;
    int m_First;
    int m_Last;
};

class DahuaDoorbell : public DahuaDetector {
public:
    explicit DahuaDoorbell(const DetHandlerSet& set);
    ~DahuaDoorbell() override;

protected:
    bool IsTrig(const char* data, int length, int& level) override;

private:
    detkit::HoldLatch m_Ring;
    bool m_TalkPending;
};

class DahuaApp : public DahuaDetector {
public:
    DahuaApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~DahuaApp() override;

protected:
    void UpdateSts(const char* data, int length) override;

private:
    struct AppState {
        bool triggered = false;
        bool stopPending = false;
        detkit::HoldLatch start;
    };
    void UpdateAppTrigSts(int appIndex, bool event, bool start);

    std::map<int, AppState> m_Apps;
};

class DahuaDIV2 : public CgiQueryDetector {
public:
    explicit DahuaDIV2(const DetHandlerSet& set);
    ~DahuaDIV2() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

private:
    std::vector<bool> m_Bits;
};
