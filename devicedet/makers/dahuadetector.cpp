#include "makers/dahuadetector.h"

#include <cstdio>
#include <cstdlib>
#include <list>
#include <mutex>

#include "core/mutexlock.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(DahuaMD, NewSetForm);
OW_DETECTOR(DahuaTD, NewSetForm);
OW_DETECTOR(DahuaAD, NewSetForm);
OW_DETECTOR(DahuaPD, NewSetForm);
OW_DETECTOR(DahuaDI, NewSetForm);
OW_DETECTOR(DahuaPDFromDI, NewSetForm);
OW_DETECTOR(DahuaDoorbell, NewSetForm);
OW_DETECTOR(DahuaApp, NewAppListForm);
OW_DETECTOR(DahuaDIV2, NewSetForm);

namespace {

const char kAttachPrefix[] = "cgi-bin/eventManager.cgi?action=attach&codes=[";
const char kDefaultPath[] = "cgi-bin/eventManager.cgi?action=attach&codes=[VideoMotion,AlarmLocal,VideoBlind,AudioMutation]";
// The routine's line, handed on with its terminator.
const char kRoutineLine[] = "Code=OWR routine update app trigger;";
const int kRoutineLineSize = static_cast<int>(sizeof(kRoutineLine));
const int kThreadDelaySec = 20;
const int kKeepAliveEvery = 5;
const int kRingSec = 10;
const int kAppStopSec = 2;

// The family's state of one camera.
struct CamFamily {
    int detectors = 0;
    DahuaDetector* keepAlive = nullptr;
    DahuaDetector* routineOwner = nullptr;
    std::map<int, DahuaDetector*> routineMembers;
};

// Guards the families; the routine's walk holds it, so a detector leaves only between walks.
std::mutex g_FamilyMutex;
// A leaf lock of the temperature states (taken inside the update step).
std::mutex g_TemperatureMutex;

std::map<int, CamFamily>& Families()
{
    static std::map<int, CamFamily> s_Families;
    return s_Families;
}

std::map<int, int>& Temperatures()
{
    static std::map<int, int> s_Temperatures;
    return s_Temperatures;
}

bool HasFlag(DetCamCapHandler& cap, const char* flag) { return cap.IsValid() && cap.IsApiSpecified(std::string(flag)); }

std::string AudioCode(DetCamCapHandler& cap)
{
    if (HasFlag(cap, "AMCREST_AD")) {
        return "AudioIntensity";
    }
    return HasFlag(cap, "AMCREST_AD_V2") ? "AudioDetect" : "AudioMutation";
}

}  // namespace

// ---- line operations ----

int ParseValueByKey(const std::string& text, const std::string& key, std::string& value)
{
    const size_t at = text.find(key);
    if (at == std::string::npos) {
        TRLOG(LOG_LEVEL_DEBUG3, "Key[%s] not found in msg[%s]\n", key.c_str(), text.c_str());
        return -1;
    }
    const size_t end = text.find(';', at);
    if (end == std::string::npos) {
        TRLOG(LOG_LEVEL_DEBUG3, "Sepatator not found in msg[%s]\n", text.c_str());
        return -1;
    }
    const size_t from = at + key.size() + 1;
    value = from <= end ? text.substr(from, end - from) : std::string();
    TRLOG(LOG_LEVEL_DEBUG2, "%s: %s\n", key.c_str(), value.c_str());
    return 0;
}

int ParseContentValueByKey(const std::string& text, const std::string& key, std::string& value)
{
    const size_t at = text.find(key);
    if (at == std::string::npos) {
        TRLOG(LOG_LEVEL_DEBUG3, "Key[%s] not found in msg[%s]\n", key.c_str(), text.c_str());
        return -1;
    }
    size_t end = text.find(',', at);
    if (end == std::string::npos) {
        end = text.find('\n', at);
    }
    if (end == std::string::npos) {
        TRLOG(LOG_LEVEL_DEBUG3, "Sepatator not found in msg[%s]\n", text.c_str());
        return -1;
    }
    // Behind the key: its closing quote, a blank, the colon and a blank.
    const size_t from = at + key.size() + 4;
    value = from <= end ? text.substr(from, end - from) : std::string();
    TRLOG(LOG_LEVEL_DEBUG2, "%s: %s\n", key.c_str(), value.c_str());
    return 0;
}

namespace dahuadet {

bool IsCodeTrig(const char* data, int size, const std::string& code, bool& state, int& level)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Incorrect parameters!\n");
    } else {
        const std::string text = detkit::MessageText(data, size);
        if (!text.empty()) {
            TRLOG(LOG_LEVEL_DEBUG, "strBuf: %s\n", text.c_str());
        }
        if (text.find(code) != std::string::npos) {
            if (text.find("Start") != std::string::npos) {
                state = true;
            } else if (text.find("Stop") != std::string::npos) {
                state = false;
            }
        }
    }
    level = state ? 100 : 0;
    return state;
}

void UpdateDIState(const std::string& text, std::vector<bool>& bits, unsigned bit, int offset)
{
    if (bit >= bits.size() || text.find("AlarmLocal") == std::string::npos ||
        text.find("index=" + std::to_string(static_cast<int>(bit) + offset)) == std::string::npos) {
        return;
    }
    if (text.find("Start") != std::string::npos) {
        bits[bit] = true;
    } else if (text.find("Stop") != std::string::npos) {
        bits[bit] = false;
    }
}

}  // namespace dahuadet

// ---- DahuaDetector ----

DahuaDetector::DahuaDetector(const DetHandlerSet& set, int detType)
    : BinStreamDetector(set, kDefaultPath, 1024, CONN_HTTP_LINE, 20, false),
      m_KeepAliveSet(false),
      m_Left(false),
      m_KeepAliveCounter(kKeepAliveEvery)
{
    m_KeepAliveSet = HasFlag(DetCamCapHdlObj, "DAHUA_DET_KEEP_ALIVE");
    const bool individual = HasFlag(DetCamCapHdlObj, "DAHUA_DET_INDIVIDUAL");
    m_DetType = detType;
    {
        std::lock_guard<std::mutex> lock(g_FamilyMutex);
        ++Families()[m_CamId].detectors;
    }
    if (!individual && detType != 5) {
        SetDetType(detType);
    }
    m_strStmPath = individual ? GetIndividualEvtStmPath(detType) : GetDahuaEvtStmPath(detType);
    if (detType == 5 || detType == 7) {
        RegisterRoutineDet();
    } else if (m_KeepAliveSet) {
        KeepAliveThreadCreate();
    }
}

DahuaDetector::~DahuaDetector() { LeaveFamily(); }

void DahuaDetector::LeaveFamily()
{
    if (m_Left) {
        return;
    }
    m_Left = true;
    // Stopped first: the detector thread no longer reads the stream nor walks the channel.
    Stop();
    bool wasOwner = false;
    {
        std::lock_guard<std::mutex> lock(g_FamilyMutex);
        CamFamily& fam = Families()[m_CamId];
        if (fam.keepAlive == this) {
            fam.keepAlive = nullptr;
        }
        const auto member = fam.routineMembers.find(m_DetType);
        if (member != fam.routineMembers.end() && member->second == this) {
            fam.routineMembers.erase(member);
        }
        if (fam.routineOwner == this) {
            fam.routineOwner = nullptr;
            wasOwner = true;
        }
    }
    // Out of the registry: no other detector hands this one the routine any more.
    m_KeepAlive.Stop();
    m_Routine.Stop();
    {
        std::lock_guard<std::mutex> lock(g_FamilyMutex);
        CamFamily& fam = Families()[m_CamId];
        if (wasOwner && fam.routineOwner == nullptr && !fam.routineMembers.empty()) {
            DahuaDetector* next = fam.routineMembers.begin()->second;
            fam.routineMembers.erase(fam.routineMembers.begin());
            fam.routineOwner = next;
            next->StartRoutineThread();
        }
        if (--fam.detectors <= 0) {
            Families().erase(m_CamId);
            std::lock_guard<std::mutex> tlock(g_TemperatureMutex);
            Temperatures().erase(m_CamId);
        }
    }
    LeaveSharedChannel();
}

std::size_t DahuaDetector::RegistrySize()
{
    std::lock_guard<std::mutex> lock(g_FamilyMutex);
    std::lock_guard<std::mutex> tlock(g_TemperatureMutex);
    return Families().size() + Temperatures().size();
}

std::string DahuaDetector::GetDahuaEvtStmPath(int detType)
{
    std::string path;
    if (detType == 5) {
        path = std::string(kAttachPrefix) + "All]";
    } else if (HasFlag(DetCamCapHdlObj, "DAHUA_EVT_STM_PATH_BY_CAP") || DetCamCapHdlObj.GetDetCap(6) != 0) {
        std::list<std::string> codes;
        if (DetCamCapHdlObj.GetDetCap(1) != 0) {
            codes.push_back("VideoMotion");
        }
        if (DetCamCapHdlObj.GetDetCap(3) != 0) {
            codes.push_back("VideoBlind");
        }
        if (DetCamCapHdlObj.GetDetCap(4) != 0) {
            codes.push_back(AudioCode(DetCamCapHdlObj));
        }
        if (m_DICnt > 0) {
            codes.push_back("AlarmLocal");
        }
        if (DetCamCapHdlObj.GetDetCap(6) != 0) {
            codes.push_back(HasFlag(DetCamCapHdlObj, "PIR_FROM_DI") ? "AlarmLocal" : "AlarmInputSourceSignal");
        }
        if (DetCamCapHdlObj.GetDoorbellCnt() > 0) {
            codes.push_back("_DoTalkAction_");
        }
        path = kAttachPrefix + StrList2String(codes, ",") + "]";
    } else {
        path = kDefaultPath;
    }
    if (m_KeepAliveSet) {
        path += "&keepalive=40";
    }
    TRLOG(LOG_LEVEL_INFO, "strEvtStmPath: %s\n", path.c_str());
    return path;
}

std::string DahuaDetector::GetIndividualEvtStmPath(int detType)
{
    switch (detType) {
    case 1:
        return std::string(kAttachPrefix) + "VideoMotion]";
    case 2:
        return "/cgi-bin/alarm.cgi?action=getInState";
    case 3:
        return std::string(kAttachPrefix) + "VideoBlind]";
    case 4:
        return std::string(kAttachPrefix) + "AudioMutation]";
    case 5:
        return std::string(kAttachPrefix) + "All]";
    case 6:
        return std::string(kAttachPrefix) + "AlarmInputSourceSignal]";
    default:
        return std::string();
    }
}

void DahuaDetector::KeepAliveThreadCreate()
{
    std::lock_guard<std::mutex> lock(g_FamilyMutex);
    CamFamily& fam = Families()[m_CamId];
    if (fam.keepAlive != nullptr) {
        return;
    }
    detkit::SidePace pace = detkit::SideThread::RoutinePace(kThreadDelaySec);
    pace.everyPasses = kKeepAliveEvery;
    if (m_KeepAlive.Start(pace, [this] { return IsRunning(); }, [this] { SendKeepAliveCgi(); })) {
        fam.keepAlive = this;
    }
}

void DahuaDetector::SendKeepAliveCgi()
{
    char buf[1024];
    const int len = snprintf(buf, sizeof(buf), "-- myboundary\r\nContent-Type: text/plain\r\nContent-Length:%d\r\n%s\r\n\r\n",
                             10, "Keep alive");
    int written = 0;
    {
        MutexLock lock(m_ConnMutex);
        written = m_HttpClient.m_pSocket != nullptr ? m_HttpClient.WriteData(buf, len) : -1;
    }
    TRLOG(LOG_LEVEL_DEBUG3, "m_CamId: %d, WriteCnt: %d\n", m_CamId, written);
    if (written < 1) {
        TRLOG(LOG_LEVEL_INFO, "Failed to write keep alive string [%d]\n", written);
    }
}

void DahuaDetector::RegisterRoutineDet()
{
    std::lock_guard<std::mutex> lock(g_FamilyMutex);
    CamFamily& fam = Families()[m_CamId];
    if (fam.routineOwner == nullptr) {
        fam.routineOwner = this;
        StartRoutineThread();
    } else {
        fam.routineMembers.emplace(m_DetType, this);
    }
}

void DahuaDetector::StartRoutineThread()
{
    m_Routine.Start(detkit::SideThread::RoutinePace(kThreadDelaySec), [this] { return IsRunning(); },
                    [this] { RoutinePass(); });
}

void DahuaDetector::RoutinePass()
{
    std::lock_guard<std::mutex> lock(g_FamilyMutex);
    const auto fam = Families().find(m_CamId);
    if (fam == Families().end() || fam->second.routineOwner != this) {
        return;
    }
    RoutineUpdate(*this);
    for (const auto& member : fam->second.routineMembers) {
        RoutineUpdate(*member.second);
    }
}

void DahuaDetector::RoutineUpdate(DahuaDetector& det)
{
    det.UpdateTrigger(kRoutineLine, kRoutineLineSize);
    if (m_KeepAliveSet && m_KeepAliveCounter >= kKeepAliveEvery) {
        det.SendKeepAliveCgi();
        m_KeepAliveCounter = 1;
    } else {
        ++m_KeepAliveCounter;
    }
}

int DahuaDetector::TemperatureState()
{
    std::lock_guard<std::mutex> lock(g_TemperatureMutex);
    const auto it = Temperatures().find(m_CamId);
    return it == Temperatures().end() ? 0 : it->second;
}

void DahuaDetector::SetTemperatureState(int state)
{
    std::lock_guard<std::mutex> lock(g_TemperatureMutex);
    Temperatures()[m_CamId] = state;
}

bool DahuaDetector::IsRoutineLine(const std::string& text) { return detkit::IsRoutineMessage(text); }

// ---- code detectors ----

DahuaCodeDet::DahuaCodeDet(const DetHandlerSet& set, int detType) : DahuaDetector(set, detType), m_State(false) {}

DahuaCodeDet::~DahuaCodeDet() { LeaveFamily(); }

bool DahuaCodeDet::IsTrig(const char* data, int length, int& level)
{
    return dahuadet::IsCodeTrig(data, length, Code(), m_State, level);
}

std::string DahuaAD::Code() { return AudioCode(DetCamCapHdlObj); }

// ---- DahuaDI ----

DahuaDI::DahuaDI(const DetHandlerSet& set) : DahuaDetector(set, 2)
{
    m_Bits.assign(m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0, false);
}

DahuaDI::~DahuaDI() { LeaveFamily(); }

bool DahuaDI::IsTrig(int port, const char* data, int length, int& level)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    level = 0;
    if (port < 0 || static_cast<size_t>(port) >= m_Bits.size()) {
        return false;
    }
    dahuadet::UpdateDIState(detkit::MessageText(data, length), m_Bits, static_cast<unsigned>(port), 0);
    if (m_Bits[static_cast<size_t>(port)]) {
        level = 1;
        return true;
    }
    return false;
}

// ---- DahuaPDFromDI ----

DahuaPDFromDI::DahuaPDFromDI(const DetHandlerSet& set) : DahuaDetector(set, 6), m_First(0), m_Last(0)
{
    int first = -1;
    int last = -1;
    if (DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.GetApiSpecifiedVals(std::string("PIR_FROM_DI_RANGE"), first, last) &&
        first >= 0 && last >= 0 && last >= first) {
        m_First = first;
        m_Last = last;
        m_Bits.assign(static_cast<size_t>(last - first + 1), false);
    }
    if (m_Bits.empty()) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Incorrect port range: %d - %d\n", m_CamId, first, last);
    }
}

DahuaPDFromDI::~DahuaPDFromDI() { LeaveFamily(); }

bool DahuaPDFromDI::IsTrig(const char* data, int length, int& level)
{
    level = 0;
    if (data == nullptr || m_Bits.empty()) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    const std::string text = detkit::MessageText(data, length);
    bool any = false;
    for (unsigned i = 0; i < m_Bits.size(); ++i) {
        dahuadet::UpdateDIState(text, m_Bits, i, m_First);
        any = any || m_Bits[i];
    }
    level = any ? 100 : 0;
    return any;
}

// ---- DahuaDoorbell ----

DahuaDoorbell::DahuaDoorbell(const DetHandlerSet& set) : DahuaDetector(set, 7), m_TalkPending(false) {}

DahuaDoorbell::~DahuaDoorbell() { LeaveFamily(); }

bool DahuaDoorbell::IsTrig(const char* data, int length, int& level)
{
    const std::string text = detkit::MessageText(data, length);
    TRLOG(LOG_LEVEL_DEBUG, "strBuf: %s\n", text.c_str());
    std::string value;
    if (m_TalkPending && ParseContentValueByKey(text, "Action", value) == 0 && value == "\"Invite\"") {
        m_Ring.Raise();
        m_TalkPending = false;
    }
    std::string code;
    if (ParseValueByKey(text, "Code", code) != 0) {
        m_TalkPending = false;
    } else {
        if (!IsRoutineLine(text)) {
            TRLOG(LOG_LEVEL_DEBUG, "strEvtCode: %s\n", code.c_str());
        }
        m_TalkPending = code == "_DoTalkAction_";
    }
    if (m_Ring.IsSet() && !m_Ring.HeldFor(kRingSec)) {
        m_Ring.Reset();
    }
    level = m_Ring.IsSet() ? 100 : 0;
    return m_Ring.IsSet();
}

// ---- DahuaApp ----

namespace {

int AppIndexOfCode(const std::string& code)
{
    static const std::map<std::string, int> kIndex = {
        {"FaceDetection", 0},        {"CrossLineDetection", 1},     {"CrossRegionDetection", 2},
        {"LeftDetection", 3},        {"TakenAwayDetection", 4},     {"VideoAbnormalDetection", 5},
        {"SceneChange", 5},          {"AnatomyTempDetect", -2},     {"SmartMotionHuman", 8},
        {"SmartMotionVehicle", 9},
    };
    const auto it = kIndex.find(code);
    return it == kIndex.end() ? -1 : it->second;
}

}  // namespace

DahuaApp::DahuaApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps) : DahuaDetector(set, 5)
{
    m_AppParamList = apps;
    for (const DetAppParam& app : apps) {
        m_Apps[app.appIndex];
    }
}

DahuaApp::~DahuaApp() { LeaveFamily(); }

void DahuaApp::UpdateSts(const char* data, int length)
{
    const std::string text = detkit::MessageText(data, length);
    TRLOG(LOG_LEVEL_DEBUG3, "strBuf: %s\n", text.c_str());
    std::string code;
    if (ParseValueByKey(text, "Code", code) != 0) {
        const int temperature = TemperatureState();
        if (temperature == 0) {
            return;
        }
        std::string value;
        if (ParseContentValueByKey(text, "IsOverTemp", value) == 0) {
            UpdateAppTrigSts(6, true, value == "true" && temperature == 1);
        } else if (ParseContentValueByKey(text, "IsUnderTemp", value) == 0) {
            UpdateAppTrigSts(7, true, value == "true" && temperature == 1);
        }
        return;
    }
    const int index = AppIndexOfCode(code);
    if (!IsRoutineLine(text)) {
        TRLOG(LOG_LEVEL_DEBUG, "strEvtCode: %s, Idx: %d.\n", code.c_str(), index);
    }
    bool start = false;
    std::string action;
    if (index != -1 && ParseValueByKey(text, "action", action) == 0) {
        start = action == "Start";
        SetTemperatureState(index == -2 ? (start ? 1 : 2) : 0);
    }
    for (const DetAppParam& app : m_AppParamList) {
        UpdateAppTrigSts(app.appIndex, index == app.appIndex, start);
    }
}

void DahuaApp::UpdateAppTrigSts(int appIndex, bool event, bool start)
{
    AppState& app = m_Apps[appIndex];
    if (event && start) {
        app.triggered = true;
        app.stopPending = false;
        app.start.Raise();
    } else if (event) {
        app.stopPending = true;
    } else if (app.stopPending && app.start.SecondsSince() >= kAppStopSec) {
        app.triggered = false;
        app.stopPending = false;
    }
    const int level = app.triggered ? 100 : 0;
    TRLOG(LOG_LEVEL_DEBUG2, "Cam[%d] App[%d]: SetStatus[blTrig: %d, Level: %d] to EventBufMapHdlObj.\n", m_CamId,
          appIndex, app.triggered, level);
    EventBufMapHdlObj.SetStatus(appIndex, app.triggered, level);
}

// ---- DahuaDIV2 ----

DahuaDIV2::DahuaDIV2(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 2;
    m_Bits.assign(m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0, false);
}

DahuaDIV2::~DahuaDIV2() { Stop(); }

int DahuaDIV2::GetPathPort(std::string& path, int& port)
{
    path = "/cgi-bin/alarm.cgi?action=getInState";
    port = CamMediatorHdlObj.IsValid() ? CamMediatorHdlObj.GetHttpPort() : 0;
    return 0;
}

bool DahuaDIV2::IsTrig(int port, const char* reply, int size, int& level)
{
    level = 0;
    if (port < 0 || static_cast<size_t>(port) >= m_Bits.size()) {
        return false;
    }
    const detkit::TriggerRule input{detkit::KeyVal("result"), detkit::BitSet(port), detkit::Fixed(100)};
    int ruleLevel = 0;
    const detkit::Outcome outcome = detkit::Apply(input, detkit::MessageText(reply, size), ruleLevel);
    if (outcome != detkit::Outcome::NOT_FOUND) {
        m_Bits[static_cast<size_t>(port)] = outcome == detkit::Outcome::ON;
    }
    const bool on = m_Bits[static_cast<size_t>(port)];
    level = on ? 100 : 0;
    return on;
}
