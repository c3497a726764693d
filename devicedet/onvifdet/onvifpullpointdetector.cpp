#include "onvifdet/onvifpullpointdetector.h"

#include <cstdlib>
#include <set>

#include "commonutils.h"
#include "delaytimer.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/services/onvifevtconf.h"
#include "owclock.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

namespace {

const char* kUnknown = "@UNKNOWN@";
const int kAttempts = 3;
const int kRetryMs = 300;
const char* kMsgLimit = "8";

const char* EventTypeName(int detType)
{
    switch (detType) {
    case 1:
        return "MotionDetection";
    case 2:
        return "DigitalInput";
    case 3:
        return "TamperingDetection";
    case 4:
        return "AudioDetection";
    case 8:
        return "DigitalOutput";
    default:
        return nullptr;
    }
}

// Seconds from the camera's current time to its termination time; -1 when either is unknown.
int64_t SecondsLeft(const std::string& current, const std::string& termination)
{
    if (current == kUnknown || termination == kUnknown || current.find('T') == std::string::npos ||
        termination.find('T') == std::string::npos) {
        return -1;
    }
    return static_cast<int64_t>(DPCommonUtils::GetISO8601TmSec(termination)) -
           static_cast<int64_t>(DPCommonUtils::GetISO8601TmSec(current));
}

}  // namespace

void DumpNotifiedMsg(const OnvifItems& pulled, const OnvifItems& trigger)
{
    auto p = pulled.begin();
    auto t = trigger.begin();
    for (; p != pulled.end() && t != trigger.end(); ++p, ++t) {
        TRLOG(LOG_LEVEL_DEBUG, "[%s][%s] <-> [%s][%s]\n", p->first.c_str(), p->second.c_str(), t->first.c_str(),
              t->second.c_str());
    }
}

OnvifPullPointDetector::OnvifPullPointDetector(const DetHandlerSet& set) : DeviceDetector(set), m_ClearTrigSec(0)
{
    const OnvifServiceEnt ent = DetCamCapHdlObj.GetOnvifServiceEnt();
    const OnvifVersion ver = DetCamCapHdlObj.GetOnvifVersion();
    m_EvtService.UpdateServiceParam(pDeviceAPI, ent.strEvent, ver.strMajor, ver.strMinor);
    for (const std::string& piece : String2StrList(DetCamCapHdlObj.GetOnvifEventTopicNamespace(), ",")) {
        const size_t at = piece.find('@');
        if (piece.empty() || at == std::string::npos) {
            continue;
        }
        m_TopicNs.emplace_back(piece.substr(0, at), piece.substr(at + 1));
    }
}

OnvifPullPointDetector::~OnvifPullPointDetector()
{
    // The thread pulls through the members below: it goes first.
    if (IsRunning()) {
        DetectorBase::Stop();
    }
    LeaveSharedChannel();
}

int64_t OnvifPullPointDetector::Now() const { return OWClock::NowSec(); }

bool OnvifPullPointDetector::Quirk(const char* word) { return DetCamCapHdlObj.IsApiSpecified(std::string(word)); }

void OnvifPullPointDetector::Init(TRIG_INFO& info, const std::string& topic, int detType)
{
    const char* name = EventTypeName(detType);
    if (name == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Unsupported detector type [%d].\n", detType);
        return;
    }
    OnvifEvtConf conf;
    const size_t semi = topic.find(';');
    if (semi != std::string::npos) {
        info.topic = topic.substr(0, semi);
    }
    info.trigValue = conf.GetTrigValue(name, topic);
    info.trigType = conf.GetTrigType(name, topic);
    info.blSrcNameIgnored = conf.IsSrcNameIgnored(name, topic);
    info.blDataNameIgnored = conf.IsDataNameIgnored(name, topic);
}

void OnvifPullPointDetector::InitByTopic(const std::string& topic)
{
    Init(m_TrigInfo, topic, m_DetType);
    int mask = 0;
    int seconds = 0;
    if (DetCamCapHdlObj.GetApiSpecifiedVals(std::string("ONVIF_CLEAR_TRIG_SEC"), mask, seconds)) {
        const int bit = m_DetType >= 32 ? 31 : m_DetType;
        if (bit >= 0 && (static_cast<unsigned>(mask) >> bit & 1u) != 0 && seconds > 0) {
            m_ClearTrigSec = seconds;
        }
    }
    SetDetType(m_DetType);
}

int OnvifPullPointDetector::DeletePullPoint(OVF_EVT_PULL_PT& pullPt)
{
    int ret = 0;
    if (!pullPt.Address.empty() && m_EvtService.Unsubscribe(pullPt) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to <Unsubscribe> pull point. [%s][%s][%s]\n", pullPt.Address.c_str(),
              pullPt.SubscriptionId.c_str(), pullPt.SubscriptionIdNamespace.c_str());
        ret = -1;
    }
    pullPt = OVF_EVT_PULL_PT();
    return ret;
}

int OnvifPullPointDetector::CreatePullPoint(const std::string& filter, std::string& termTime, OVF_EVT_PULL_PT& pullPt)
{
    DeletePullPoint(pullPt);
    const auto attempt = [&]() {
        for (int i = 0; i < kAttempts; ++i) {
            if (i > 0 && !IsRunning()) {
                break;
            }
            if (m_EvtService.CreatePullPointSubscription(filter, termTime, m_TopicNs, pullPt) == 0) {
                return true;
            }
            OWClock::SleepMs(kRetryMs);
        }
        TRLOG(LOG_LEVEL_INFO, "Failed to create pull point. FilterXpath=[%s], TermTime=[%s]\n", filter.c_str(),
              termTime.c_str());
        return false;
    };
    if (!attempt()) {
        return -1;
    }
    if (!pullPt.Address.empty() || !termTime.empty()) {
        return 0;
    }
    termTime = "PT60S";
    return attempt() ? 0 : -1;
}

int OnvifPullPointDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    DelayTimer timer(static_cast<int64_t>(m_CycleMs) * 1000);
    OVF_EVT_PULL_PT pullPt;
    std::string termTime;
    if (Quirk("ONVIF_CREAT_PULL_PT60S")) {
        termTime = "PT60S";
        CreatePullPoint("", termTime, pullPt);
    } else if (CreatePullPoint("", termTime, pullPt) != 0) {
        termTime = "PT60S";
        CreatePullPoint("", termTime, pullPt);
    }
    // When the subscription ends on this side's clock (seconds); -1 while unknown.
    int64_t deadlineSec = -1;
    timer.BeginTiming();
    while (IsRunning()) {
        const int pullTimeoutSec = Quirk("ONVIF_PULL_PT60S") ? 60 : 2;
        if (!RenewIfDue(pullPt, termTime, deadlineSec, pullTimeoutSec)) {
            CreatePullPoint("", termTime, pullPt);
            deadlineSec = -1;
        }
        PullOnce(pullPt, termTime, deadlineSec);
        timer.Delay();
    }
    DeletePullPoint(pullPt);
    ResetDetStatus();
    return 0;
}

bool OnvifPullPointDetector::RenewIfDue(const OVF_EVT_PULL_PT& pullPt, const std::string& termTime,
                                        int64_t& deadlineSec, int pullTimeoutSec)
{
    if (deadlineSec < 0 || Now() + pullTimeoutSec + kRenewMarginSec < deadlineSec) {
        return true;
    }
    OVF_EVT_RENEW_MSG renew;
    const int ret = m_EvtService.Renew(pullPt, termTime.empty() ? "PT60S" : termTime, renew);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to renew pull point. [%d]\n", m_CamId, ret);
        return false;
    }
    const int64_t left = SecondsLeft(renew.CurrentTime, renew.TerminationTime);
    deadlineSec = left < 0 ? -1 : Now() + left;
    return true;
}

bool OnvifPullPointDetector::PullOnce(OVF_EVT_PULL_PT& pullPt, std::string& termTime, int64_t& deadlineSec)
{
    for (int left = kAttempts; left > 0; --left) {
        const std::string timeout = Quirk("ONVIF_PULL_PT60S") ? "PT60S" : "PT2S";
        const bool replaceSpace = Quirk("ONVIF_PARSE_MESSAGE_REPLACE_SPACE");
        OVF_EVT_PULL_MSG msg;
        if (m_EvtService.PullMessages(pullPt, timeout, kMsgLimit, replaceSpace, msg) == 0) {
            const int64_t secondsLeft = SecondsLeft(msg.CurrentTime, msg.TerminationTime);
            if (secondsLeft >= 0) {
                deadlineSec = Now() + secondsLeft;
            }
            UpdateTrigger(msg.NotificationMessage);
            dettransport::ServeRegistered<OnvifPullPointDetector>(
                *this, m_Mutex, [&](OnvifPullPointDetector& member) { member.UpdateTrigger(msg.NotificationMessage); });
            return true;
        }
        if (!IsRunning()) {
            return true;
        }
        OWClock::SleepMs(kRetryMs);
        if (left == 1) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to pulling event. [%s][%s][%s]\n", m_CamId, termTime.c_str(),
                  timeout.c_str(), kMsgLimit);
            CreatePullPoint("", termTime, pullPt);
            deadlineSec = -1;
        }
    }
    return false;
}

bool OnvifPullPointDetector::ValueMatches(const std::string& pattern, const std::string& value)
{
    const std::set<std::string> alternatives = String2StrSet(pattern, "|");
    return alternatives.count("@ANY@") != 0 || alternatives.count(value) != 0;
}

bool OnvifPullPointDetector::IsNotifiedMsgFound(const OVF_EVT_NOTIF& msg)
{
    if (GetNoNsTopic(m_TrigInfo.topic) != GetNoNsTopic(msg.Topic)) {
        return false;
    }
    TRLOG(LOG_LEVEL_DEBUG, "Notified topic: [%s] PropertyOperation: [%s]\n", msg.Topic.c_str(),
          msg.PropertyOperation.c_str());
    DumpNotifiedMsg(msg.Source, m_TrigInfo.trigValue.Source);
    DumpNotifiedMsg(msg.Data, m_TrigInfo.trigValue.Data);
    const std::string& op = msg.PropertyOperation;
    if (op != "Initialized" && op != "Changed" && op != "Deleted" && op != kUnknown) {
        TRLOG(LOG_LEVEL_INFO, "Invalid property operation [%s].\n", op.c_str());
        return false;
    }
    const OnvifItems& trigSrc = m_TrigInfo.trigValue.Source;
    const OnvifItems& trigData = m_TrigInfo.trigValue.Data;
    if (msg.Source.size() != trigSrc.size()) {
        TRLOG(LOG_LEVEL_INFO, "Source list size is not equal. [%d] != [%d]\n", static_cast<int>(msg.Source.size()),
              static_cast<int>(trigSrc.size()));
        return false;
    }
    if (msg.Data.size() != trigData.size()) {
        TRLOG(LOG_LEVEL_INFO, "Data list size is not equal. [%d] != [%d]\n", static_cast<int>(msg.Data.size()),
              static_cast<int>(trigData.size()));
        return false;
    }
    static const char* const kAnyWords[] = {"@ANY@", "@VENDOR_SPECIFIC@", "@MD_WIN@", "@DI_PORT@", "@DO_PORT@"};
    auto t = trigSrc.begin();
    for (auto s = msg.Source.begin(); s != msg.Source.end(); ++s, ++t) {
        if (!m_TrigInfo.blSrcNameIgnored && s->first != t->first) {
            TRLOG(LOG_LEVEL_INFO, "Pulled source name [%s] is unequal to trigger source name [%s].\n",
                  s->first.c_str(), t->first.c_str());
            return false;
        }
        const std::set<std::string> alternatives = String2StrSet(t->second, "|");
        bool any = false;
        for (const char* word : kAnyWords) {
            any = any || alternatives.count(word) != 0;
        }
        if (!any && alternatives.count(s->second) == 0) {
            TRLOG(LOG_LEVEL_INFO, "Pulled source value [%s] is unequal to trigger source value [%s].\n",
                  s->second.c_str(), t->second.c_str());
            return false;
        }
    }
    if (!m_TrigInfo.blDataNameIgnored) {
        auto td = trigData.begin();
        for (auto d = msg.Data.begin(); d != msg.Data.end(); ++d, ++td) {
            if (d->first != td->first) {
                TRLOG(LOG_LEVEL_INFO, "Pulled data name [%s] is unequal to trigger data name [%s].\n",
                      d->first.c_str(), td->first.c_str());
                return false;
            }
        }
    }
    return true;
}

std::vector<OVF_EVT_TOPIC>::iterator OnvifPullPointDetector::FindTopicEntry(const OVF_EVT_NOTIF& msg)
{
    for (auto entry = m_TopicEntries.begin(); entry != m_TopicEntries.end(); ++entry) {
        if (StrList2String(entry->TopicPath, "/") != msg.Topic) {
            continue;
        }
        bool same = true;
        auto t = m_TrigInfo.trigValue.Source.begin();
        auto e = entry->Source.begin();
        auto m = msg.Source.begin();
        for (; same && t != m_TrigInfo.trigValue.Source.end() && e != entry->Source.end() && m != msg.Source.end();
             ++t, ++e, ++m) {
            if (t->second.find("@ANY@") == std::string::npos) {
                same = *e == *m;
            }
        }
        if (same) {
            return entry;
        }
    }
    return m_TopicEntries.end();
}

bool OnvifPullPointDetector::IsDataValueTrig(const OnvifItems& data)
{
    auto t = m_TrigInfo.trigValue.Data.begin();
    for (auto d = data.begin(); d != data.end() && t != m_TrigInfo.trigValue.Data.end(); ++d, ++t) {
        if (!ValueMatches(t->second, d->second)) {
            return false;
        }
    }
    return true;
}

OVF_EVT_TOPIC OnvifPullPointDetector::EntryOf(const OVF_EVT_NOTIF& msg)
{
    OVF_EVT_TOPIC entry;
    entry.TopicPath = String2StrList(msg.Topic, "/");
    entry.Source = msg.Source;
    entry.Data = msg.Data;
    return entry;
}

std::vector<OVF_EVT_TOPIC>::iterator OnvifPullPointDetector::NoteMessage(const OVF_EVT_NOTIF& msg, bool stamp)
{
    auto entry = FindTopicEntry(msg);
    if (entry == m_TopicEntries.end()) {
        m_TopicEntries.push_back(EntryOf(msg));
        entry = m_TopicEntries.end() - 1;
    } else {
        entry->Data = msg.Data;
    }
    if (stamp) {
        entry->UpdateTime = static_cast<int32_t>(Now());
    }
    return entry;
}

int OnvifPullPointDetector::PortOf(const OVF_EVT_TOPIC& entry, const char* word,
                                   const std::map<std::string, int>& tokens) const
{
    int port = -1;
    auto t = m_TrigInfo.trigValue.Source.begin();
    for (auto e = entry.Source.begin(); e != entry.Source.end() && t != m_TrigInfo.trigValue.Source.end(); ++e, ++t) {
        const std::set<std::string> alternatives = String2StrSet(t->second, "|");
        if (alternatives.count(word) == 0 || alternatives.count("@ANY@") != 0) {
            continue;
        }
        const auto it = tokens.find(e->second);
        if (it != tokens.end()) {
            port = it->second;
        }
    }
    return port;
}

bool OnvifPullPointDetector::IsStandardTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level)
{
    level = 0;
    TRLOG(LOG_LEVEL_DEBUG, "OnvifPullPointDetector::IsStandardTrig. [%s]\n", m_TrigInfo.topic.c_str());
    bool batchTrig = false;
    for (const OVF_EVT_NOTIF& msg : msgs) {
        if (!IsNotifiedMsgFound(msg)) {
            continue;
        }
        const auto entry = NoteMessage(msg, true);
        batchTrig = IsDataValueTrig(entry->Data) || batchTrig;
    }
    if (batchTrig) {
        level = 100;
        return true;
    }
    for (const OVF_EVT_TOPIC& entry : m_TopicEntries) {
        // A stale entry no longer counts; the entries after it still do.
        if (m_ClearTrigSec > 0 && std::llabs(Now() - entry.UpdateTime) >= m_ClearTrigSec) {
            continue;
        }
        if (IsDataValueTrig(entry.Data)) {
            level = 100;
            return true;
        }
    }
    return false;
}

bool OnvifPullPointDetector::IsTrig(std::list<OVF_EVT_NOTIF>& /*msgs*/, int& level)
{
    level = 0;
    return false;
}

std::map<int, bool> OnvifPullPointDetector::IsTrig(std::list<OVF_EVT_NOTIF>& /*msgs*/) { return {}; }

bool OnvifPullPointDetector::IsStandardOrOnceTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level)
{
    const bool trig = IsStandardTrig(msgs, level);
    if (m_TrigInfo.trigType == ONVIF_TRIG_ONCE) {
        m_TopicEntries.clear();
    }
    return trig;
}

void OnvifPullPointDetector::NoteAndSetPorts(std::list<OVF_EVT_NOTIF>& msgs, bool stamp, std::map<int, bool>& ports)
{
    for (const OVF_EVT_NOTIF& msg : msgs) {
        if (IsNotifiedMsgFound(msg)) {
            SetPortTrig(*NoteMessage(msg, stamp), ports);
        }
    }
    for (const OVF_EVT_TOPIC& entry : m_TopicEntries) {
        SetPortTrig(entry, ports);
    }
}

void OnvifPullPointDetector::UpdateTrigger(std::list<OVF_EVT_NOTIF>& msgs)
{
    if (m_DetType == 2) {
        UpdateDITrigger(msgs);
        return;
    }
    if (m_DetType == 8) {
        UpdateDOTrigger(msgs);
        return;
    }
    if (!IsRunning()) {
        if (EventBufHdlObj.IsValid()) {
            EventBufHdlObj.SetStatus(false, 0);
        }
        return;
    }
    int level = 0;
    const bool trig = IsTrig(msgs, level);
    TRLOG(LOG_LEVEL_DEBUG, "[%s] ==> Trigger: [%d]\n", m_TrigInfo.topic.c_str(), trig);
    if (EventBufHdlObj.IsValid()) {
        EventBufHdlObj.SetStatus(trig, level);
    }
}

void OnvifPullPointDetector::UpdateDITrigger(std::list<OVF_EVT_NOTIF>& msgs)
{
    if (!IsRunning()) {
        ResetDIStatus();
        return;
    }
    std::map<int, bool> ports = IsTrig(msgs);
    for (int i = 0; i < m_DICnt; ++i) {
        const bool trig = ports[i];
        TRLOG(LOG_LEVEL_DEBUG, "[%s] Port: [%d] ==> Trigger: [%d]\n", m_TrigInfo.topic.c_str(), i, trig);
        if (EventBufMapHdlObj.IsValid()) {
            EventBufMapHdlObj.SetStatus(i, trig, trig ? 100 : 0);
        }
    }
}

void OnvifPullPointDetector::UpdateDOTrigger(std::list<OVF_EVT_NOTIF>& msgs)
{
    if (!IsRunning()) {
        ResetDOStatus();
        return;
    }
    const std::map<int, bool> ports = IsTrig(msgs);
    for (int i = 0; i < m_DOCnt; ++i) {
        const auto it = ports.find(i);
        TRLOG(LOG_LEVEL_DEBUG, "[%s] Port: [%d] ==> Trigger: [%d]\n", m_TrigInfo.topic.c_str(), i,
              it != ports.end() && it->second);
        if (!EventBufMapHdlObj.IsValid()) {
            continue;
        }
        if (it != ports.end()) {
            EventBufMapHdlObj.SetStatus(i, it->second, 1);
        } else {
            EventBufMapHdlObj.SetStatus(i, false, 0);
        }
    }
}

void OnvifPullPointDetector::ResetDetStatus()
{
    switch (m_DetType) {
    case 1:
    case 3:
    case 4:
        if (EventBufHdlObj.IsValid()) {
            EventBufHdlObj.SetStatus(false, 0);
        }
        break;
    case 2:
        ResetDIStatus();
        break;
    case 8:
        ResetDOStatus();
        break;
    default:
        TRLOG(LOG_LEVEL_INFO, "Unsupported detector type [%d].\n", m_DetType);
        break;
    }
}

int OnvifPullPointDetector::ReplaceVdoSrcToken()
{
    bool placeholders = false;
    for (const auto& item : m_TrigInfo.trigValue.Source) {
        placeholders = placeholders || item.second.find("@VDOSRCTOKEN@") != std::string::npos ||
                       item.second.find("@VDOSRCCONFTOKEN@") != std::string::npos;
    }
    if (!placeholders) {
        return 0;
    }
    std::string confToken = DetCamCapHdlObj.GetOnvifVdoSrcConfToken();
    const OnvifServiceEnt ent = DetCamCapHdlObj.GetOnvifServiceEnt();
    const OnvifVersion ver = DetCamCapHdlObj.GetOnvifVersion();
    std::list<OVF_MED_VDO_SRC_CONF> confs;
    if (!ent.strMedia2.empty()) {
        OnvifMedia2Service media2;
        media2.UpdateServiceParam(pDeviceAPI, ent.strMedia2, ver.strMajor, ver.strMinor);
        if (media2.IsSupported() && (media2.GetVideoSourceConfigurations(confs) != 0 || confs.empty())) {
            TRLOG(LOG_LEVEL_INFO,
                  "<GetVideoSourceConfigurations> failed or no video source configuration for media2 service.\n");
            confs.clear();
        }
    }
    if (confs.empty()) {
        OnvifMediaService media;
        media.UpdateServiceParam(pDeviceAPI, ent.strMedia, ver.strMajor, ver.strMinor);
        if (media.GetVideoSourceConfigurations(confs) != 0 || confs.empty()) {
            TRLOG(LOG_LEVEL_INFO, "<GetVideoSourceConfigurations> failed or no video source configuration.\n");
            return -1;
        }
    }
    std::string srcToken;
    for (const OVF_MED_VDO_SRC_CONF& conf : confs) {
        if (conf.Token == confToken) {
            srcToken = conf.SourceToken;
            break;
        }
    }
    if (confToken.empty() || srcToken.empty()) {
        confToken = confs.front().Token;
        srcToken = confs.front().SourceToken;
    }
    const auto replaceFirst = [](std::string& text, const std::string& word, const std::string& by) {
        const size_t pos = text.find(word);
        if (pos != std::string::npos) {
            text.replace(pos, word.size(), by);
        }
    };
    for (auto& item : m_TrigInfo.trigValue.Source) {
        replaceFirst(item.second, "@VDOSRCTOKEN@", srcToken);
        replaceFirst(item.second, "@VDOSRCCONFTOKEN@", confToken);
    }
    return 0;
}
