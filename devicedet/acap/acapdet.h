// Detectors of cameras that publish their events in the RTSP metadata stream as ONVIF event
// notifications, among them the events of applications installed on the camera. AcapDet finds
// the topics the camera has (GetEventInstances, or built-in topics) and keeps those of its
// configured apps; AcapAxisDet reads the metadata stream (rtpmetadatadetector.h), turns every
// document into per-app statuses (ParseMetaData, acapmetaparser.cpp) and runs a once-a-second
// status thread that ends event pulses and doorbell presses. Its pulse map and hold state are
// shared by the detector and status threads and kept under the app-config mutex.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <pthread.h>

#include <atomic>
#include <ctime>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "stream/rtpmetadatadetector.h"

struct ACAP_SOURCE {
    std::string name;
};

struct ACAP_DATA {
    std::string name;
    std::string type;
    bool blPropertyState = false;
};

// One event topic the detector follows.
struct ACAP_TOPIC {
    int propertyState = 0;  // 1: messages carry a state; 0: every message is a pulse
    std::string topic;      // full path with prefixes, levels joined by "/"
    std::vector<ACAP_SOURCE> sources;
    std::vector<ACAP_DATA> data;
    int appIndex = 0;
};

class AcapDet : public RtpMetaDataDetector {
public:
    AcapDet(const DetHandlerSet& set, const std::vector<DetAppParam>& apps, int detType);
    ~AcapDet() override;

    bool UpdateConnParams(RTSP_RECV_PARAM& param) override;
    // The camera's topics of the configured apps into the topic list; true when any was found.
    virtual bool ChkEvtInst() = 0;

    // 0, or -1.
    int GetPathPort(std::string& path, int& port);
    void ParseAppNode(xmlNodePtr topicNode, ACAP_TOPIC& topic);
    bool GetTopicSetFromNodeSet(xmlXPathObjectPtr nodeSet);
    bool AddBuiltinTopics();

    const std::list<ACAP_TOPIC>& Topics() const { return m_TopicList; }

protected:
    int DetMain() override;

    std::list<ACAP_TOPIC> m_TopicList;
};

class AcapAxisDet : public AcapDet {
public:
    AcapAxisDet(const DetHandlerSet& set, const std::vector<DetAppParam>& apps, int detType);
    ~AcapAxisDet() override;

    Json::Value GetAppConfig() override;
    void SyncConfig() override;
    bool ParseMetaData(xmlDoc* doc, STS_MAP& statuses) override;
    void UpdateSts(STS_MAP statuses) override;
    ReceiverCtrler* NewRecvCtrler() override;
    bool ChkEvtInst() override;
    void ResetDetStatus() override;

    void SyncAppConfigData();
    void UpdateDetArea(xmlNodePtr item, int index);
    // The doorbell state to report: see the hold rules in acapdet.cpp.
    void HoldTrig(bool update, bool& trig, int& level);
    void ThreadCreate();
    void ThreadStop();
    void ExpirePulseSts();

    // Seconds a pulse stays on, and the doorbell hold times.
    static const int kPulseSec = 3;
    static const int kHoldSec = 5;
    static const int kReleasedHoldSec = 2;

protected:
    int DetMain() override;

private:
    static void* StatusThreadFunc(void* detector);
    void StatusLoop();
    // One pass of the status thread for this detector.
    void StatusPass();

    std::map<int, time_t> m_PulseMap;
    std::atomic<bool> m_blStop;
    pthread_t m_StatusThread;
    // Recursive: the status thread serves this detector and, holding it, the registered ones.
    pthread_mutex_t m_AppConfigMutex;
    time_t m_HoldTime;
    int m_HoldLevel;
    bool m_blHeld;
    bool m_blReleased;
};

// "0" stays "0"; another text n gives n - 1, or "N" when that is negative or the text is no
// number.
std::string CvtChannel(const std::string& channel);
