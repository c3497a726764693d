// 2N intercom detectors: motion, noise and the doorbell key from a subscription of the event
// log, pulled once a second; inputs and relays from the I/O status.
#pragma once

#include <string>

#include "transport/cgiquerydetector.h"

class ZNEventD : public CgiQueryDetector {
public:
    explicit ZNEventD(const DetHandlerSet& set);
    ~ZNEventD() override;

protected:
    // Subscribes to the filtered log: the pull path of the subscription and the HTTP port.
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int length, int& level) override;
    // The device refused the pull with code 12: the subscription must be renewed.
    bool NeedUpdatePathPort(const char* reply) override;
    // The pulled entries: the level out of the matching entries, carried one pull (see IsTrig).
    bool JudgeEntries(const char* reply, int length, int& level, bool blKey);

    std::string m_EventName;
    std::string m_SubscribePath;
    int m_LastLevel = 0;
};

class ZNMD : public ZNEventD {
public:
    explicit ZNMD(const DetHandlerSet& set);
};

class ZNAD : public ZNEventD {
public:
    explicit ZNAD(const DetHandlerSet& set);
};

class ZNDoorbell : public ZNEventD {
public:
    explicit ZNDoorbell(const DetHandlerSet& set);

protected:
    bool IsTrig(const char* reply, int length, int& level) override;
};

class ZNIO : public CgiQueryDetector {
public:
    explicit ZNIO(const DetHandlerSet& set);
    ~ZNIO() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    // Port index i is the device's port named m_PortName and i + 1 ("input1" for index 0).
    bool IsTrig(int port, const char* reply, int length, int& level) override;

    std::string m_PortName;
};

class ZNDI : public ZNIO {
public:
    explicit ZNDI(const DetHandlerSet& set);
};

class ZNRelay : public ZNIO {
public:
    explicit ZNRelay(const DetHandlerSet& set);
};
