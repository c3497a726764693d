// Hunt event detectors. The first generation polls plain pages (GetMotionDetect.cgi,
// GetGPIO.cgi) with a loop of its own; the second polls the parameter CGI, which serves only a
// logged-in client: one process-wide login thread sends each camera's login every 10 s, with
// that camera's own account, over TLS when the camera is reached that way.
#pragma once

#include <string>

#include "owhttp.h"
#include "transport/cgiquerydetector.h"

// The loop the first generation shares: one GET per cycle, each reply judged at once.
class HuntDetector : public CgiQueryDetector {
public:
    explicit HuntDetector(const DetHandlerSet& set);
    ~HuntDetector() override;

protected:
    int DetMain() override;
    // Reports one reply (`ok` false: the poll failed or the detector stopped).
    virtual void Report(const char* reply, int length, bool ok) = 0;
};

class HuntMD : public HuntDetector {
public:
    explicit HuntMD(const DetHandlerSet& set);
    ~HuntMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int length, int& level) override;
    void Report(const char* reply, int length, bool ok) override;
};

class HuntDI : public HuntDetector {
public:
    explicit HuntDI(const DetHandlerSet& set);
    ~HuntDI() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;
    void Report(const char* reply, int length, bool ok) override;
};

class HuntV2Detector : public CgiQueryDetector {
public:
    explicit HuntV2Detector(const DetHandlerSet& set);
    ~HuntV2Detector() override;

    // Enters the detector's camera in the login thread's list (starting the thread when none
    // runs); the constructors of the detectors call it once the object is complete.
    static void AttachLogin(HuntV2Detector* det);
    // Takes the detector out again; the thread ends with the last one. The destructors call it
    // first.
    static void DetachLogin(HuntV2Detector* det);
    // Cameras the login thread serves now (tests check none is left).
    static size_t LoginCameraCount();

protected:
    DPNet::HttpClientParam m_LoginParam;
};

class HuntV2MD : public HuntV2Detector {
public:
    explicit HuntV2MD(const DetHandlerSet& set);
    ~HuntV2MD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int length, int& level) override;
};

// The camera reports one input state: every input port reports it.
class HuntV2DI : public HuntV2Detector {
public:
    explicit HuntV2DI(const DetHandlerSet& set);
    ~HuntV2DI() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int length, int& level) override;
};
