// Hikvision event detectors: the ISAPI alert stream (generation 3, with the routine tick that
// lets held triggers expire without camera traffic), the alert stream of the older cameras,
// the polled alert state, the door station's call status and the analytics apps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "detkit/holdlatch.h"
#include "detkit/messageskip.h"
#include "detkit/sidethread.h"
#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

// The text of XML element `key` in the message: 0, or -1 when the element is missing or
// unclosed.
int ParseNodeValueByKey(const std::string& text, const std::string& key, std::string& value);

// An event type's trigger held until a message of another type finds it 2 s old, or until an
// event of the type that is not active.
struct HikEventHold {
    detkit::HoldLatch latch;
    int Level() const { return latch.IsSet() ? 100 : 0; }
};

class HikVisionDetector : public MultipartDetector {
public:
    HikVisionDetector(const DetHandlerSet& set, int timeOut, int httpOption);
    ~HikVisionDetector() override;

protected:
    int DetMain() override;

private:
    void ThreadCreate();
    void ThreadStop();

    detkit::SideThread m_Routine;
};

// The generation-3 detectors of one event type each (motion "VMD", tampering "shelteralarm",
// PIR "PIR", audio "audioexception").
class HikVisionV3EvtDet : public HikVisionDetector {
public:
    HikVisionV3EvtDet(const DetHandlerSet& set, int detType, const char* evtType, bool channelTest);
    ~HikVisionV3EvtDet() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int size, int& level) override;

private:
    const char* m_EvtType;
    bool m_ChannelTest;
    HikEventHold m_Hold;
};

class HikVisionV3MD : public HikVisionV3EvtDet {
public:
    explicit HikVisionV3MD(const DetHandlerSet& set) : HikVisionV3EvtDet(set, 1, "VMD", true) {}
};
class HikVisionV3TD : public HikVisionV3EvtDet {
public:
    explicit HikVisionV3TD(const DetHandlerSet& set) : HikVisionV3EvtDet(set, 3, "shelteralarm", true) {}
};
class HikVisionV3PD : public HikVisionV3EvtDet {
public:
    explicit HikVisionV3PD(const DetHandlerSet& set) : HikVisionV3EvtDet(set, 6, "PIR", true) {}
};
class HikVisionAD : public HikVisionV3EvtDet {
public:
    explicit HikVisionAD(const DetHandlerSet& set) : HikVisionV3EvtDet(set, 4, "audioexception", false) {}
};

class HikVisionV3DI : public HikVisionDetector {
public:
    explicit HikVisionV3DI(const DetHandlerSet& set);
    ~HikVisionV3DI() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* data, int size, int& level) override;

private:
    int m_ClearDelay;
    std::vector<detkit::HoldLatch> m_Inputs;
};

class HikVisionV3App : public HikVisionDetector {
public:
    HikVisionV3App(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~HikVisionV3App() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    void UpdateSts(const char* data, int size) override;

private:
    std::map<int, int64_t> m_AppTimes;
};

// The older cameras' alert stream: no routine tick, so the hold rules count messages: after a
// verdict the next messages keep it unjudged.
class HikVisionMD : public MultipartDetector {
public:
    explicit HikVisionMD(const DetHandlerSet& set);
    ~HikVisionMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int size, int& level) override;

private:
    bool IsTrigByEdge(const std::string& text, int& level);
    bool IsTrigByLevel(const std::string& text, int& level);

    detkit::MessageSkip m_Skip{3, 3};
    int m_SavedLevel;
    bool m_SavedTrig;
};

class HikVisionTD : public MultipartDetector {
public:
    explicit HikVisionTD(const DetHandlerSet& set);
    ~HikVisionTD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int size, int& level) override;

private:
    detkit::MessageSkip m_Skip{2, 1};
    bool m_SavedTrig;
};

class HikVisionDI : public MultipartDetector {
public:
    explicit HikVisionDI(const DetHandlerSet& set);
    ~HikVisionDI() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* data, int size, int& level) override;

private:
    bool IsForPort(int port, const std::string& text);

    std::vector<detkit::MessageSkip> m_Skips;
    std::vector<bool> m_Bits;
};

class HikVisionOnvifMD : public CgiQueryDetector {
public:
    explicit HikVisionOnvifMD(const DetHandlerSet& set);
    ~HikVisionOnvifMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int size, int& level) override;
};

class HikVisionV3DoorBell : public CgiQueryDetector {
public:
    explicit HikVisionV3DoorBell(const DetHandlerSet& set);
    ~HikVisionV3DoorBell() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int size, int& level) override;
};
