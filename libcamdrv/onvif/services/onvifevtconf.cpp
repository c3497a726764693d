#include "onvif/services/onvifevtconf.h"

#include <fstream>
#include <vector>

#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owpaths.h"

namespace {

const char* const kConfPath =
    "/var/packages/Ostwatch/target/device_pack/camera_support/ONVIF_event.conf";

// A section header is "[" name "]" with nothing after the "]".
bool IsSection(const std::string& line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool MatchSection(const std::string& line, const char* name)
{
    return IsSection(line) && line.compare(1, line.size() - 2, name) == 0;
}

}  // namespace

OnvifEvtConf::OnvifEvtConf() { Load(); }

OnvifEvtConf::~OnvifEvtConf() = default;

std::list<OnvifEvtConf::TOPIC_INFO>* OnvifEvtConf::ListByName(const std::string& evtType)
{
    if (evtType == "MotionDetection") {
        return &m_listMotion;
    }
    if (evtType == "DigitalInput") {
        return &m_listDigitalInput;
    }
    if (evtType == "TamperingDetection") {
        return &m_listTampering;
    }
    if (evtType == "AudioDetection") {
        return &m_listAudio;
    }
    if (evtType == "DigitalOutput") {
        return &m_listDigitalOutput;
    }
    return nullptr;
}

int OnvifEvtConf::Load()
{
    const std::string path = OWPaths::Resolve(kConfPath);
    std::ifstream in(path);
    if (!in) {
        return -1;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '[') {
            continue;
        }
        std::string name = line.substr(1);
        StringEraseCharacter(name, ']');
        if (std::list<TOPIC_INFO>* list = ListByName(name)) {
            FileGetSection(path.c_str(), name.c_str(), *list);
        }
    }
    return 0;
}

int OnvifEvtConf::FileGetSection(const char* path, const char* section,
                                 std::list<TOPIC_INFO>& list)
{
    if (!path || !section) {
        return -1;
    }
    std::ifstream in(path);
    if (!in) {
        return -1;
    }
    std::string line;
    bool found = false;
    while (!found && std::getline(in, line)) {
        found = MatchSection(line, section);
    }
    while (found && std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            break;
        }
        if (line[0] == '{') {
            const size_t close = line.rfind('}');
            TOPIC_INFO info;
            info.strTopic = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            list.push_back(info);
            continue;
        }
        std::string key, value;
        if (StrSepPair(line, key, value) != 0 || list.empty()) {
            continue;
        }
        TOPIC_INFO& last = list.back();
        if (key == "trigger_type") {
            last.nTrigType = CvtStrToTrigType(value);
        } else if (key == "trigger_value") {
            last.TrigValue = CvtStrToTrigValue(last.strTopic, value);
        } else if (key == "ignore_list") {
            last.setIgnore = String2StrSet(value, ",");
        }
    }
    return 0;
}

int OnvifEvtConf::StrSepPair(const std::string& line, std::string& key, std::string& value)
{
    const size_t lb = line.find('[');
    const size_t rb = line.find(']');
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return -1;
    }
    if (lb != std::string::npos && rb != std::string::npos && eq > lb && eq < rb) {
        eq = line.find('=', rb);
        if (eq == std::string::npos) {
            return -1;
        }
    }
    key = line.substr(0, eq);
    StringEraseCharacter(key, '\t');
    key = Trim(key, " ");
    value = line.substr(eq + 1);
    for (char ch : {'\r', '\n', '\t'}) {
        StringEraseCharacter(value, ch);
    }
    value = Trim(value, " ");
    return 0;
}

int OnvifEvtConf::CvtStrToTrigType(const std::string& keyword) const
{
    if (keyword == "STANDARD") {
        return 1;
    }
    if (keyword == "PANASONIC_MD") {
        return 2;
    }
    if (keyword == "ONCE") {
        return 3;
    }
    return 0;
}

OVF_EVT_TOPIC OnvifEvtConf::CvtStrToTrigValue(const std::string& topic,
                                              const std::string& value) const
{
    std::list<std::string> parts = String2StrList(topic, ";");
    const std::list<std::string> valueParts = String2StrList(value, ";");
    auto valuePart = valueParts.begin();
    for (std::string& part : parts) {
        if (valuePart == valueParts.end()) {
            break;
        }
        const std::list<std::string> values = String2StrList(*valuePart++, "&");
        auto val = values.begin();
        size_t star = part.find('*');
        while (star != std::string::npos && val != values.end()) {
            const size_t amp = part.find('&', star);
            const size_t end = amp == std::string::npos ? part.size() : amp;
            const std::string fill = *val == "@BOOLEAN@" ? "TRUE|True|true|1" : *val;
            part.replace(star + 1, end - star - 1, fill);
            ++val;
            star = part.find('*', star + 1);
        }
    }
    OVF_EVT_TOPIC result;
    CvtConfStrToTopicStruct(StrList2String(parts, ";"), result);
    return result;
}

void OnvifEvtConf::CvtConfStrToTopicStruct(const std::string& text, OVF_EVT_TOPIC& topic) const
{
    if (text.empty()) {
        return;
    }
    const std::list<std::string> parts = String2StrList(text, ";");
    auto part = parts.begin();
    if (part == parts.end()) {
        return;
    }
    topic.TopicPath = String2StrList(*part++, "/");
    for (auto* items : {&topic.Source, &topic.Data}) {
        if (part == parts.end()) {
            break;
        }
        for (const std::string& item : String2StrList(*part++, "&")) {
            const size_t star = item.find('*');
            if (star != std::string::npos) {
                items->emplace_back(item.substr(0, star), item.substr(star + 1));
            }
        }
    }
}

const std::list<OnvifEvtConf::TOPIC_INFO>& OnvifEvtConf::GetEvtList(const std::string& evtType) const
{
    const std::list<TOPIC_INFO>* list = const_cast<OnvifEvtConf*>(this)->ListByName(evtType);
    if (!list) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Invalid event type [%s]\n",
              evtType.c_str());
        return m_listMotion;
    }
    return *list;
}

std::list<std::string> OnvifEvtConf::GetTopicStrList(const std::string& evtType) const
{
    std::list<std::string> topics;
    for (const TOPIC_INFO& info : GetEvtList(evtType)) {
        topics.push_back(info.strTopic);
    }
    return topics;
}

const OnvifEvtConf::TOPIC_INFO* OnvifEvtConf::Find(const std::string& evtType,
                                                    const std::string& topic) const
{
    const std::string bare = GetNoNsTopic(topic);
    for (const TOPIC_INFO& info : GetEvtList(evtType)) {
        if (info.strTopic == bare) {
            return &info;
        }
    }
    return nullptr;
}

int OnvifEvtConf::GetTrigType(const std::string& evtType, const std::string& topic) const
{
    const TOPIC_INFO* info = Find(evtType, topic);
    return info ? info->nTrigType : 0;
}

OVF_EVT_TOPIC OnvifEvtConf::GetTrigValue(const std::string& evtType, const std::string& topic) const
{
    const TOPIC_INFO* info = Find(evtType, topic);
    return info ? info->TrigValue : OVF_EVT_TOPIC();
}

bool OnvifEvtConf::IsSrcNameIgnored(const std::string& evtType, const std::string& topic) const
{
    const TOPIC_INFO* info = Find(evtType, topic);
    return info && info->setIgnore.count("source_name") > 0;
}

bool OnvifEvtConf::IsDataNameIgnored(const std::string& evtType, const std::string& topic) const
{
    const TOPIC_INFO* info = Find(evtType, topic);
    return info && info->setIgnore.count("data_name") > 0;
}

std::string GetNoNsTopic(const std::string& topic)
{
    std::string out = topic;
    size_t colon;
    while ((colon = out.rfind(':')) != std::string::npos) {
        const size_t slash = colon == 0 ? std::string::npos : out.rfind('/', colon - 1);
        const size_t start = slash == std::string::npos ? 0 : slash + 1;
        out.erase(start, colon - start + 1);
    }
    return out;
}
