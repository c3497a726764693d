// The ONVIF event detectors by detection type, on the camera's pull point
// (onvifpullpointdetector.h): motion (OnvifMD), tampering (OnvifTD), audio (OnvifAD) report one
// state; digital inputs (OnvifDI) and relay outputs (OnvifDO) one state per port, the port
// found from the input or relay token of the message.
#pragma once

#include <ctime>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "onvifdet/onvifpullpointdetector.h"

class OnvifMD : public OnvifPullPointDetector {
public:
    explicit OnvifMD(const DetHandlerSet& set);
    ~OnvifMD() override;

    bool IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level) override;
    using OnvifPullPointDetector::IsTrig;
    // A matching source counts for 5 s after its last matching message.
    bool IsPanasonicTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level);

private:
    std::vector<time_t> m_EntryTimes;
};

class OnvifTD : public OnvifPullPointDetector {
public:
    explicit OnvifTD(const DetHandlerSet& set);
    ~OnvifTD() override;

    bool IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level) override;
    using OnvifPullPointDetector::IsTrig;
};

class OnvifAD : public OnvifPullPointDetector {
public:
    explicit OnvifAD(const DetHandlerSet& set);
    ~OnvifAD() override;

    bool IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level) override;
    using OnvifPullPointDetector::IsTrig;
};

class OnvifDI : public OnvifPullPointDetector {
public:
    explicit OnvifDI(const DetHandlerSet& set);
    ~OnvifDI() override;

    std::map<int, bool> IsTrig(std::list<OVF_EVT_NOTIF>& msgs) override;
    using OnvifPullPointDetector::IsTrig;
    // 0, or -1.
    int BuildTokenPortMap();
    void SetPortTrigMap(std::list<OVF_EVT_NOTIF>& msgs, std::map<int, bool>& ports);
    void SetPortTrig(const OVF_EVT_TOPIC& entry, std::map<int, bool>& ports) override;

private:
    std::map<std::string, int> m_TokenPortMap;
};

class OnvifDO : public OnvifPullPointDetector {
public:
    explicit OnvifDO(const DetHandlerSet& set);
    ~OnvifDO() override;

    std::map<int, bool> IsTrig(std::list<OVF_EVT_NOTIF>& msgs) override;
    using OnvifPullPointDetector::IsTrig;
    int BuildTokenPortMap();
    void SetPortTrigMap(std::list<OVF_EVT_NOTIF>& msgs, std::map<int, bool>& ports);
    void SetPortTrig(const OVF_EVT_TOPIC& entry, std::map<int, bool>& ports) override;

private:
    std::map<std::string, int> m_TokenPortMap;
};
