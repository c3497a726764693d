// The ONVIF event channel of a camera: one pull-point subscription, pulled in a loop by the
// detector that owns the camera's event channel, for itself and every registered ONVIF
// detector. Each detector judges every message against its trigger condition (a topic of the
// event topic configuration), keeps the latest state of each event source it has seen and
// reports trigger and level by its detection type. The subscription is renewed before its
// termination time; it is created again only when the renewal or three pulls in a row fail.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/devicedetector.h"
#include "onvif/services/onvifeventservice.h"

// What a message must look like to count.
struct TRIG_INFO {
    std::string topic;            // configured topic path (prefixes allowed)
    OVF_EVT_TOPIC trigValue;      // (name, value pattern) of source and data items
    int trigType = 0;             // 0 none, 1 STANDARD, 2 PANASONIC_MD, 3 ONCE
    bool blSrcNameIgnored = false;
    bool blDataNameIgnored = false;
};

// Trigger types of the event topic configuration.
enum { ONVIF_TRIG_NONE = 0, ONVIF_TRIG_STANDARD = 1, ONVIF_TRIG_PANASONIC_MD = 2, ONVIF_TRIG_ONCE = 3 };

using OnvifNsPairs = std::list<std::pair<std::string, std::string>>;
using OnvifItems = std::list<std::pair<std::string, std::string>>;

class OnvifPullPointDetector : public DeviceDetector {
public:
    explicit OnvifPullPointDetector(const DetHandlerSet& set);
    ~OnvifPullPointDetector() override;

    // Fills the trigger condition from the topic string, reads the clear-trigger quirk and joins
    // the camera's event channel under m_DetType.
    void InitByTopic(const std::string& topic);
    void Init(TRIG_INFO& info, const std::string& topic, int detType);

    // 0, or -1.
    int CreatePullPoint(const std::string& filter, std::string& termTime, OVF_EVT_PULL_PT& pullPt);
    int DeletePullPoint(OVF_EVT_PULL_PT& pullPt);
    int ReplaceVdoSrcToken();

    bool IsNotifiedMsgFound(const OVF_EVT_NOTIF& msg);
    std::vector<OVF_EVT_TOPIC>::iterator FindTopicEntry(const OVF_EVT_NOTIF& msg);
    bool IsDataValueTrig(const OnvifItems& data);
    bool IsStandardTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level);

    // Reports the verdict on one batch of messages by detection type.
    void UpdateTrigger(std::list<OVF_EVT_NOTIF>& msgs);
    void UpdateDITrigger(std::list<OVF_EVT_NOTIF>& msgs);
    void UpdateDOTrigger(std::list<OVF_EVT_NOTIF>& msgs);

    void ResetDetStatus() override;

    // The single-state decision (level 0 and false by default).
    virtual bool IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level);
    // The per-port decision (empty by default).
    virtual std::map<int, bool> IsTrig(std::list<OVF_EVT_NOTIF>& msgs);

    // Seconds before the termination time at which the subscription is renewed, besides the
    // pull time-out.
    static const int kRenewMarginSec = 10;

protected:
    int DetMain() override;

    // An entry made from a message: topic levels split at "/", its items copied.
    static OVF_EVT_TOPIC EntryOf(const OVF_EVT_NOTIF& msg);
    // Whether `value` is one of the "|" alternatives of `pattern`, or the pattern holds "@ANY@".
    static bool ValueMatches(const std::string& pattern, const std::string& value);
    int64_t Now() const;
    // The entry of a matched message, made when new; its data replaced by the message's and,
    // with `stamp`, its time set to now.
    std::vector<OVF_EVT_TOPIC>::iterator NoteMessage(const OVF_EVT_NOTIF& msg, bool stamp);
    // The port of an entry: the index in `tokens` of the value of its last source item whose
    // trigger pattern holds `word` and not "@ANY@"; -1 when none.
    int PortOf(const OVF_EVT_TOPIC& entry, const char* word, const std::map<std::string, int>& tokens) const;
    // IsStandardTrig; for the trigger type ONCE the entries are emptied afterwards.
    bool IsStandardOrOnceTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level);
    // The per-port walk: each matched message noted (stamped when asked) and its entry set,
    // then every entry set, by the port detector's SetPortTrig.
    void NoteAndSetPorts(std::list<OVF_EVT_NOTIF>& msgs, bool stamp, std::map<int, bool>& ports);
    // The port detectors' entry rule (digital inputs and relay outputs override it).
    virtual void SetPortTrig(const OVF_EVT_TOPIC& /*entry*/, std::map<int, bool>& /*ports*/) {}

    OnvifEventService m_EvtService;
    OnvifNsPairs m_TopicNs;
    TRIG_INFO m_TrigInfo;
    std::vector<OVF_EVT_TOPIC> m_TopicEntries;
    int m_ClearTrigSec;

private:
    // Pulls once with retries; false when three pulls failed (the caller subscribes again).
    bool PullOnce(OVF_EVT_PULL_PT& pullPt, std::string& termTime, int64_t& deadlineSec);
    // Renews the subscription when its termination time is near; false when the renewal failed.
    bool RenewIfDue(const OVF_EVT_PULL_PT& pullPt, const std::string& termTime, int64_t& deadlineSec,
                    int pullTimeoutSec);
    bool Quirk(const char* word);
};

// Logs two item lists side by side.
void DumpNotifiedMsg(const OnvifItems& pulled, const OnvifItems& trigger);
