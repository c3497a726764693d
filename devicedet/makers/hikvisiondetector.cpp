#include "makers/hikvisiondetector.h"

#include <cstring>

#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "owclock.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(HikVisionV3MD, NewSetForm);
OW_DETECTOR(HikVisionV3TD, NewSetForm);
OW_DETECTOR(HikVisionV3PD, NewSetForm);
OW_DETECTOR(HikVisionAD, NewSetForm);
OW_DETECTOR(HikVisionV3DI, NewSetForm);
OW_DETECTOR(HikVisionV3App, NewAppListForm);
OW_DETECTOR(HikVisionMD, NewSetForm);
OW_DETECTOR(HikVisionTD, NewSetForm);
OW_DETECTOR(HikVisionDI, NewSetForm);
OW_DETECTOR(HikVisionOnvifMD, NewSetForm);
OW_DETECTOR(HikVisionV3DoorBell, NewSetForm);

namespace {

const char kIsapiAlertStream[] = "/ISAPI/Event/notification/alertStream";
const char kAlertStream[] = "/Event/notification/alertStream";
// The routine message: an event type no detector knows, handed on with its terminator.
const char kRoutineMsg[] = "<eventType>OWR routine update trigger</eventType>";
const int kHoldSec = 2;

bool IsActive(const std::string& text)
{
    std::string state;
    return ParseNodeValueByKey(text, "eventState", state) == 0 && state == "active";
}

// Whether the message names another channel than the camera's, on a camera of several lenses.
bool IsOtherLensChannel(DetCamCapHandler& cap, CamMediatorHandler& mediator, const std::string& text)
{
    if (!cap.IsValid() || cap.GetMultilensCnt() <= 1) {
        return false;
    }
    std::string channel;
    return ParseNodeValueByKey(text, "channelID", channel) == 0 && channel != mediator.GetChannel();
}

// One message for the event type: another type lets a held trigger expire 2 s after its
// event; the type itself sets or clears it.
bool JudgeEvent(const std::string& text, const std::string& evtType, HikEventHold& hold, int& level,
                bool otherChannel)
{
    level = 0;
    std::string type;
    if (ParseNodeValueByKey(text, "eventType", type) != 0) {
        level = hold.Level();
        return hold.latch.IsSet();
    }
    if (type != evtType) {
        hold.latch.HeldFor(kHoldSec);
        level = hold.Level();
        return hold.latch.IsSet();
    }
    if (IsActive(text) && !otherChannel) {
        hold.latch.Raise();
    } else {
        hold.latch.Drop();
        hold.latch.Touch();
    }
    level = hold.Level();
    return hold.latch.IsSet();
}

int HttpPort(CamMediatorHandler& mediator) { return mediator.IsValid() ? mediator.GetHttpPort() : 0; }

}  // namespace

int ParseNodeValueByKey(const std::string& text, const std::string& key, std::string& value)
{
    if (!detkit::FindValue(detkit::XmlElement(key), text, value)) {
        return -1;
    }
    TRLOG(LOG_LEVEL_INFO, "%s : %s\n", key.c_str(), value.c_str());
    return 0;
}

// ---- HikVisionDetector ----

HikVisionDetector::HikVisionDetector(const DetHandlerSet& set, int timeOut, int httpOption)
    : MultipartDetector(set, timeOut, httpOption)
{
}

HikVisionDetector::~HikVisionDetector() { m_Routine.Stop(); }

int HikVisionDetector::DetMain()
{
    ThreadCreate();
    const int ret = MultipartDetector::DetMain();
    ThreadStop();
    return ret;
}

void HikVisionDetector::ThreadCreate()
{
    if (dettransport::ServedByOwner(*this)) {
        return;
    }
    const bool started = m_Routine.Start(
        detkit::SideThread::RoutinePace(0), [] { return true; },
        [this] { UpdateAllTrigger(kRoutineMsg, static_cast<int>(sizeof(kRoutineMsg)), 0); });
    if (!started) {
        TRLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
    }
}

void HikVisionDetector::ThreadStop()
{
    if (dettransport::ServedByOwner(*this)) {
        return;
    }
    m_Routine.Stop();
}

// ---- generation-3 event detectors ----

HikVisionV3EvtDet::HikVisionV3EvtDet(const DetHandlerSet& set, int detType, const char* evtType, bool channelTest)
    : HikVisionDetector(set, 10, 2), m_EvtType(evtType), m_ChannelTest(channelTest)
{
    SetDetType(detType);
}

HikVisionV3EvtDet::~HikVisionV3EvtDet()
{
    StopAndLeave();
}

int HikVisionV3EvtDet::GetPathPort(std::string& path, int& port)
{
    path = kIsapiAlertStream;
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionV3EvtDet::IsTrig(const char* data, int size, int& level)
{
    const std::string text = detkit::MessageText(data, size);
    const bool other = m_ChannelTest && IsActive(text) && IsOtherLensChannel(DetCamCapHdlObj, CamMediatorHdlObj, text);
    return JudgeEvent(text, m_EvtType, m_Hold, level, other);
}

// ---- HikVisionV3DI ----

HikVisionV3DI::HikVisionV3DI(const DetHandlerSet& set) : HikVisionDetector(set, 10, 2), m_ClearDelay(2)
{
    if (DetCamCapHdlObj.IsApiSpecified(std::string("CLEAR_DI_TRIG_5S"))) {
        m_ClearDelay = 5;
    } else if (DetCamCapHdlObj.IsApiSpecified(std::string("CLEAR_DI_TRIG_8S"))) {
        m_ClearDelay = 8;
    }
    m_Inputs.resize(m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0);
    SetDetType(2);
}

HikVisionV3DI::~HikVisionV3DI()
{
    StopAndLeave();
}

int HikVisionV3DI::GetPathPort(std::string& path, int& port)
{
    path = kIsapiAlertStream;
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionV3DI::IsTrig(int port, const char* data, int size, int& level)
{
    level = 0;
    if (port < 0 || static_cast<size_t>(port) >= m_Inputs.size()) {
        return false;
    }
    detkit::HoldLatch& input = m_Inputs[static_cast<size_t>(port)];
    const std::string text = detkit::MessageText(data, size);
    std::string type;
    if (ParseNodeValueByKey(text, "eventType", type) == 0) {
        std::string id;
        const bool forPort = ParseNodeValueByKey(text, "inputIOPortID", id) == 0 && type == "IO" &&
                             id == std::to_string(port + 1);
        if (forPort) {
            if (IsActive(text)) {
                input.Raise();
            } else {
                input.Drop();
                input.Touch();
            }
        } else {
            input.HeldFor(m_ClearDelay);
        }
    }
    level = input.IsSet() ? 1 : 0;
    return input.IsSet();
}

// ---- HikVisionV3App ----

namespace {

// Event types of the analytics apps: the app index, -2 for the two apps of "TMA".
int AppIndexOfEvent(const std::string& type)
{
    static const std::map<std::string, int> kIndex = {
        {"defocus", 0},          {"scenechangedetection", 1}, {"facedetection", 2},
        {"fielddetection", 3},   {"linedetection", 4},        {"regionEntrance", 5},
        {"regionExiting", 6},    {"unattendedBaggage", 7},    {"attendedBaggage", 8},
        {"TMA", -2},
    };
    const auto it = kIndex.find(type);
    return it == kIndex.end() ? -1 : it->second;
}

}  // namespace

HikVisionV3App::HikVisionV3App(const DetHandlerSet& set, const std::vector<DetAppParam>& apps)
    : HikVisionDetector(set, 10, 2)
{
    m_AppParamList = apps;
    SetDetType(5);
}

HikVisionV3App::~HikVisionV3App()
{
    StopAndLeave();
}

int HikVisionV3App::GetPathPort(std::string& path, int& port)
{
    path = kIsapiAlertStream;
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

void HikVisionV3App::UpdateSts(const char* data, int size)
{
    const std::string text = detkit::MessageText(data, size);
    std::string type;
    if (ParseNodeValueByKey(text, "eventType", type) != 0) {
        return;
    }
    const int index = AppIndexOfEvent(type);
    const int64_t now = OWClock::NowSec();
    for (const DetAppParam& app : m_AppParamList) {
        const int a = app.appIndex;
        const bool forApp = index == a || (index == -2 && (a == 9 || a == 10));
        int64_t& last = m_AppTimes[a];
        if (forApp) {
            const bool trig = IsActive(text) && !IsOtherLensChannel(DetCamCapHdlObj, CamMediatorHdlObj, text);
            const int level = trig ? 100 : 0;
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d] App[%d]: SetStatus[blTrig: %d, Level: %d] to EventBufMapHdlObj.\n",
                  m_CamId, a, trig, level);
            last = now;
            EventBufMapHdlObj.SetStatus(a, trig, level);
        } else if (GetTimeDiff(static_cast<long>(now), static_cast<long>(last)) >= kHoldSec) {
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d] App[%d]: Reset trigger status to EventBufMapHdlObj.\n", m_CamId, a);
            last = now;
            EventBufMapHdlObj.SetStatus(a, false, 0);
        }
    }
}

// ---- older alert stream ----

namespace {

bool IsVmdLike(const std::string& type)
{
    return type == "VMD" || type == "facedetection" || type == "fielddetection" || type == "linedetection";
}

}  // namespace

HikVisionMD::HikVisionMD(const DetHandlerSet& set)
    : MultipartDetector(set, 10, 0), m_SavedLevel(0), m_SavedTrig(false)
{
    SetDetType(1);
}

HikVisionMD::~HikVisionMD()
{
    StopAndLeave();
}

int HikVisionMD::GetPathPort(std::string& path, int& port)
{
    path = kAlertStream;
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionMD::IsTrig(const char* data, int size, int& level)
{
    const std::string text = detkit::MessageText(data, size);
    return DetCamCapHdlObj.IsApiSpecified(std::string("EDGE_TRIGGER_EVENT")) ? IsTrigByEdge(text, level)
                                                                          : IsTrigByLevel(text, level);
}

bool HikVisionMD::IsTrigByEdge(const std::string& text, int& level)
{
    std::string channel;
    const bool otherChannel = DetCamCapHdlObj.IsApiSpecified(std::string("MD_BY_CHANNEL")) &&
                              ParseNodeValueByKey(text, "channelID", channel) == 0 &&
                              channel != CamMediatorHdlObj.GetChannel();
    std::string type;
    std::string state;
    if (!otherChannel && ParseNodeValueByKey(text, "eventType", type) == 0 && type == "VMD" &&
        ParseNodeValueByKey(text, "eventState", state) == 0) {
        if (state == "active") {
            m_SavedTrig = true;
            m_SavedLevel = 100;
        } else if (state == "inactive") {
            m_SavedTrig = false;
            m_SavedLevel = 0;
        }
    }
    level = m_SavedLevel;
    return m_SavedTrig;
}

bool HikVisionMD::IsTrigByLevel(const std::string& text, int& level)
{
    if (m_Skip.Pass()) {
        level = m_SavedLevel;
        return m_SavedTrig;
    }
    level = 0;
    std::string type;
    if (ParseNodeValueByKey(text, "eventType", type) != 0 || !IsVmdLike(type)) {
        return false;
    }
    m_SavedTrig = IsActive(text);
    m_SavedLevel = m_SavedTrig ? 100 : 0;
    m_Skip.Decided();
    level = m_SavedLevel;
    return m_SavedTrig;
}

HikVisionTD::HikVisionTD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0), m_SavedTrig(false)
{
    SetDetType(3);
}

HikVisionTD::~HikVisionTD()
{
    StopAndLeave();
}

int HikVisionTD::GetPathPort(std::string& path, int& port)
{
    path = kAlertStream;
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionTD::IsTrig(const char* data, int size, int& level)
{
    level = 0;
    if (m_Skip.Pass()) {
        level = m_SavedTrig ? 100 : 0;
        return m_SavedTrig;
    }
    const std::string text = detkit::MessageText(data, size);
    std::string type;
    if (ParseNodeValueByKey(text, "eventType", type) != 0 || type != "shelteralarm") {
        return false;
    }
    m_SavedTrig = IsActive(text);
    level = m_SavedTrig ? 100 : 0;
    m_Skip.Decided();
    return m_SavedTrig;
}

HikVisionDI::HikVisionDI(const DetHandlerSet& set) : MultipartDetector(set, 10, 0)
{
    const size_t n = m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0;
    m_Skips.assign(n, detkit::MessageSkip(3, 3));
    m_Bits.assign(n, false);
    SetDetType(2);
}

HikVisionDI::~HikVisionDI()
{
    StopAndLeave();
}

int HikVisionDI::GetPathPort(std::string& path, int& port)
{
    path = kAlertStream;
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionDI::IsForPort(int port, const std::string& text)
{
    std::string type;
    std::string id;
    return ParseNodeValueByKey(text, "eventType", type) == 0 && type == "IO" &&
           ParseNodeValueByKey(text, "inputIOPortID", id) == 0 && id == std::to_string(port + 1);
}

bool HikVisionDI::IsTrig(int port, const char* data, int size, int& level)
{
    level = 0;
    if (port < 0 || static_cast<size_t>(port) >= m_Bits.size()) {
        return false;
    }
    const size_t p = static_cast<size_t>(port);
    const std::string text = detkit::MessageText(data, size);
    if (DetCamCapHdlObj.IsApiSpecified(std::string("EDGE_TRIGGER_EVENT"))) {
        std::string state;
        if (IsForPort(port, text) && ParseNodeValueByKey(text, "eventState", state) == 0) {
            if (state == "active") {
                m_Bits[p] = true;
            } else if (state == "inactive") {
                m_Bits[p] = false;
            }
        }
        level = m_Bits[p] ? 1 : 0;
        return m_Bits[p];
    }
    if (m_Skips[p].Pass()) {
        level = m_Bits[p] ? 1 : 0;
        return m_Bits[p];
    }
    if (!IsForPort(port, text)) {
        return false;
    }
    m_Bits[p] = IsActive(text);
    m_Skips[p].Decided();
    level = m_Bits[p] ? 1 : 0;
    return m_Bits[p];
}

// ---- polled detectors ----

HikVisionOnvifMD::HikVisionOnvifMD(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 2, false, 1000)
{
    m_DetType = 1;
}

HikVisionOnvifMD::~HikVisionOnvifMD() { Stop(); }

int HikVisionOnvifMD::GetPathPort(std::string& path, int& port)
{
    path = "/CGI/Event/notification/alertState";
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionOnvifMD::IsTrig(const char* reply, int size, int& level)
{
    // Each reply is judged on its own.
    HikEventHold fresh;
    const std::string text = detkit::MessageText(reply, size);
    const bool other = IsActive(text) && IsOtherLensChannel(DetCamCapHdlObj, CamMediatorHdlObj, text);
    return JudgeEvent(text, "VMD", fresh, level, other);
}

HikVisionV3DoorBell::HikVisionV3DoorBell(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 2, false, 1000)
{
    m_DetType = 7;
}

HikVisionV3DoorBell::~HikVisionV3DoorBell() { Stop(); }

int HikVisionV3DoorBell::GetPathPort(std::string& path, int& port)
{
    path = "/ISAPI/VideoIntercom/callStatus?format=json";
    port = HttpPort(CamMediatorHdlObj);
    return 0;
}

bool HikVisionV3DoorBell::IsTrig(const char* reply, int size, int& level)
{
    level = 0;
    if (size <= 0) {
        return false;
    }
    std::string text = detkit::MessageText(reply, size);
    Json::Value value;
    const int ret = JsonParse(text, value);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Get json params failed, error code: %d.\n", ret);
        return false;
    }
    bool missing = false;
    const Json::Value& status = GetJsonValueByPath(value, "CallStatus.status", missing);
    if (missing) {
        TRLOG(LOG_LEVEL_INFO, "Cna't get door bell status.\n");
        return false;
    }
    if (status.isString() && status.asString() == "ring") {
        level = 100;
        return true;
    }
    return false;
}
