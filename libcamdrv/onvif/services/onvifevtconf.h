// The ONVIF event topic configuration: which event topics signal each of the five detection
// types, read once from the pack's ONVIF_event.conf, and how a message on such a topic is
// recognised (trigger type, trigger value, ignored item names).
//
// File format (sections may come in any order; other lines are passed over):
//
//   [MotionDetection]                      section: MotionDetection, DigitalInput,
//                                          TamperingDetection, AudioDetection, DigitalOutput
//   # comment
//   {RuleEngine/CellMotionDetector/Motion;VideoSourceConfigurationToken*&Rule*;IsMotion*}
//   trigger_type = STANDARD                STANDARD, PANASONIC_MD or ONCE
//   trigger_value = x;@ANY@&@ANY@;@BOOLEAN@
//   ignore_list = source_name,data_name
//
// A topic string is "path;source items;data items"; an item is "name*value". The values of
// trigger_value fill the "*" placeholders part by part; "@BOOLEAN@" stands for
// "TRUE|True|true|1".
#pragma once

#include <list>
#include <set>
#include <string>

#include "onvif/records/ovfrecordsevt.h"
#include "owexport.h"

class OW_EXPORT OnvifEvtConf {
public:
    struct TOPIC_INFO {
        std::string strTopic;       // as written between the braces; the key of every lookup
        OVF_EVT_TOPIC TrigValue;    // the topic filled with the trigger value
        int nTrigType = 0;          // 0 none, 1 STANDARD, 2 PANASONIC_MD, 3 ONCE
        std::set<std::string> setIgnore;
    };

    // Reads the file; a missing file leaves every list empty.
    OnvifEvtConf();
    ~OnvifEvtConf();

    // 0 when the file was read to its end, -1 when it cannot be opened.
    int Load();
    // Appends the topics of the first section of that name; 0, or -1 for a null argument or
    // a file that cannot be opened.
    int FileGetSection(const char* path, const char* section, std::list<TOPIC_INFO>& list);
    // Splits "key = value" (an "=" inside "[...]" is not the separator); 0 or -1.
    int StrSepPair(const std::string& line, std::string& key, std::string& value);

    int CvtStrToTrigType(const std::string& keyword) const;
    OVF_EVT_TOPIC CvtStrToTrigValue(const std::string& topic, const std::string& value) const;
    void CvtConfStrToTopicStruct(const std::string& text, OVF_EVT_TOPIC& topic) const;

    // The list of an event type; an unknown name is logged and answered with the motion list.
    const std::list<TOPIC_INFO>& GetEvtList(const std::string& evtType) const;
    std::list<std::string> GetTopicStrList(const std::string& evtType) const;
    int GetTrigType(const std::string& evtType, const std::string& topic) const;
    OVF_EVT_TOPIC GetTrigValue(const std::string& evtType, const std::string& topic) const;
    bool IsSrcNameIgnored(const std::string& evtType, const std::string& topic) const;
    bool IsDataNameIgnored(const std::string& evtType, const std::string& topic) const;

private:
    std::list<TOPIC_INFO>* ListByName(const std::string& evtType);
    const TOPIC_INFO* Find(const std::string& evtType, const std::string& topic) const;

    std::list<TOPIC_INFO> m_listMotion;
    std::list<TOPIC_INFO> m_listDigitalInput;
    std::list<TOPIC_INFO> m_listTampering;
    std::list<TOPIC_INFO> m_listAudio;
    std::list<TOPIC_INFO> m_listDigitalOutput;
};

// The topic without namespace prefixes: "tns1:RuleEngine/tt:CellMotionDetector/Motion" gives
// "RuleEngine/CellMotionDetector/Motion".
OW_EXPORT std::string GetNoNsTopic(const std::string& topic);
