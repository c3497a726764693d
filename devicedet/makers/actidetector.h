// ACTi event detectors: the camera's control port (an authenticated TCP connection in ACTi's own
// binary framing, one per camera, shared by the motion, input and app detectors), and the
// motion-information page read as a chunked stream.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "owsocket.h"
#include "stream/binstreamdetector.h"
#include "transport/cgiquerydetector.h"

struct ActiMsgHeader {
    uint32_t magic;
    uint32_t msg_type;
    uint32_t length;
};

class ActiDetector : public DeviceDetector {
public:
    explicit ActiDetector(const DetHandlerSet& set);
    ~ActiDetector() override;

    // Largest payload taken from the connection: its first 256 bytes are handed on, the rest
    // read and dropped; a longer payload drops the connection.
    static const int kPayloadBytes = 256;
    static const uint32_t kMaxPayloadBytes = 65536;

    int NewSocket(DPNet::OWSocket*& socket);
    int ConnectWithAuth(DPNet::OWSocket* socket);
    int SendReq(DPNet::OWSocket* socket, unsigned code);
    int SendKeepAlive(DPNet::OWSocket* socket);
    int SendAppReq(DPNet::OWSocket* socket);
    int Detect(DPNet::OWSocket* socket);
    void UpdateAllTrigger(const ActiMsgHeader& header, const uint8_t* payload, int length);
    void UpdateTrigger(const ActiMsgHeader& header, const uint8_t* payload, int length);
    void UpdateDITrigger(const ActiMsgHeader& header, const uint8_t* payload, int length);
    void UpdateAppTrigger(const ActiMsgHeader& header, const uint8_t* payload, int length);

protected:
    int DetMain() override;

    virtual bool IsTrig(const ActiMsgHeader& header, const uint8_t* payload, int length, int& level);
    virtual bool IsTrig(const ActiMsgHeader& header, int port, const uint8_t* payload, int length, int& level);
    virtual void UpdateSts(const ActiMsgHeader& header, const uint8_t* payload, int length);

private:
    // The app list of the camera's app detector (or this detector's own); empty without one.
    std::vector<DetAppParam> AppsToRequest(bool& any);
    void CloseConnection(DPNet::OWSocket*& socket);

    int64_t m_LastKeepAlive;
    bool m_blAppsRequested;
    detkit::LentDriver m_Driver;
};

class ActiMD : public ActiDetector {
public:
    explicit ActiMD(const DetHandlerSet& set);
    ~ActiMD() override;

protected:
    bool IsTrig(const ActiMsgHeader& header, const uint8_t* payload, int length, int& level) override;

private:
    uint32_t m_MotionCode;
    bool m_LastState;
};

class ActiDIV2 : public ActiDetector {
public:
    explicit ActiDIV2(const DetHandlerSet& set);
    ~ActiDIV2() override;

protected:
    bool IsTrig(const ActiMsgHeader& header, int port, const uint8_t* payload, int length, int& level) override;

private:
    uint32_t m_InputCode1;
    uint32_t m_InputCode2;
    std::vector<bool> m_Inputs;
};

class ActiApp : public ActiDetector {
public:
    ActiApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~ActiApp() override;

protected:
    void UpdateSts(const ActiMsgHeader& header, const uint8_t* payload, int length) override;

private:
    std::map<int, int64_t> m_LastStatus;
};

// The polled input page of the older cameras.
class ActiDI : public CgiQueryDetector {
public:
    explicit ActiDI(const DetHandlerSet& set);
    ~ActiDI() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

private:
    detkit::LentDriver m_Driver;
};

class ActiCgiMD : public BinStreamDetector {
public:
    explicit ActiCgiMD(const DetHandlerSet& set);
    ~ActiCgiMD() override;

    bool IsTrig(const char* data, int size, int& level) override;
};
