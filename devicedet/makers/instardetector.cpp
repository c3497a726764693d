#include "makers/instardetector.h"

#include <list>

#include "core/mutexlock.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(InstarMD, NewSetForm);
OW_DETECTOR(InstarAD, NewSetForm);
OW_DETECTOR(InstarPD, NewSetForm);
OW_DETECTOR(InstarDI, NewSetForm);
OW_DETECTOR(InstarApp, NewAppListForm);

namespace {

const char kDataPath[] = "/livestream/11?action=play&media=data";
const int kReadBufBytes = 1024;
const int kTimeOutSec = 20;
const int kRoutinePeriodUs = 500000;
// A raised trigger outlives keep-alives for this long.
const int kHoldSec = 2;
const int kLevelOn = 100;

// The analytics word of each app index.
const char* const kAppWords[] = {"person", "car", "animal"};
const int kAppWordCount = static_cast<int>(sizeof(kAppWords) / sizeof(kAppWords[0]));

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether a piece between separators begins with '1' to '4'.
bool AnyPieceCounts(const std::string& msg, const std::string& sep)
{
    for (const std::string& piece : String2StrList(msg, sep)) {
        if (!piece.empty() && piece[0] >= '1' && piece[0] <= '4') {
            return true;
        }
    }
    return false;
}

int LargestAppIndex(const std::vector<DetAppParam>& apps)
{
    int largest = -1;
    for (const DetAppParam& app : apps) {
        if (app.appIndex > largest) {
            largest = app.appIndex;
        }
    }
    return largest;
}

// Latches stamped now, not set.
std::vector<detkit::HoldLatch> StampedLatches(int count)
{
    std::vector<detkit::HoldLatch> latches(count > 0 ? static_cast<size_t>(count) : 0u);
    for (detkit::HoldLatch& latch : latches) {
        latch.Touch();
    }
    return latches;
}

}  // namespace

// ---- InstarDetector ----

InstarDetector::InstarDetector(const DetHandlerSet& set, int detType)
    : BinStreamDetector(set, kDataPath, kReadBufBytes, CONN_INSTAR, kTimeOutSec, true)
{
    pthread_mutex_init(&m_StateMutex, nullptr);
    SetDetType(detType);
    EnableRoutine(kRoutinePeriodUs);
}

InstarDetector::~InstarDetector()
{
    // The leaf left the channel and stopped its threads: no update holds the lock any more.
    pthread_mutex_destroy(&m_StateMutex);
}

bool InstarDetector::HasCapKey(const char* key)
{
    return DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.IsApiSpecified(std::string(key));
}

bool InstarDetector::IsDetTrig(const std::string& msg, detkit::HoldLatch& trig, const std::string& key,
                               const std::string& sep)
{
    bool result = false;
    if (Contains(msg, "keepalive")) {
        result = trig.HeldFor(kHoldSec);
    } else if (Contains(msg, key) && (key != sep || AnyPieceCounts(msg, sep))) {
        trig.Raise();
        result = true;
    } else {
        trig.HeldFor(kHoldSec);
    }
    TRLOG(LOG_LEVEL_DEBUG, "blTrig: %d, Target key: %s, Buffer: %s\n", result, key.c_str(), msg.c_str());
    return result;
}

bool InstarDetector::JudgeMessage(const char* data, int length, detkit::HoldLatch& trig, const std::string& key,
                                  const std::string& sep, int& level)
{
    level = 0;
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    const std::string msg = detkit::MessageText(data, length);
    MutexLock lock(m_StateMutex);
    const bool result = IsDetTrig(msg, trig, key, sep);
    level = result ? kLevelOn : 0;
    return result;
}

// ---- motion, audio, PIR ----

InstarMD::InstarMD(const DetHandlerSet& set) : InstarDetector(set, 1) { m_Trig.Touch(); }

InstarMD::~InstarMD()
{
    StopAndLeave();
}

bool InstarMD::IsTrig(const char* data, int length, int& level)
{
    const bool v2 = HasCapKey("MD_KEY_V2");
    return JudgeMessage(data, length, m_Trig, v2 ? "-" : "|", v2 ? ";" : "|", level);
}

InstarAD::InstarAD(const DetHandlerSet& set) : InstarDetector(set, 4) { m_Trig.Touch(); }

InstarAD::~InstarAD()
{
    StopAndLeave();
}

bool InstarAD::IsTrig(const char* data, int length, int& level)
{
    return JudgeMessage(data, length, m_Trig, "audioalarm", "|", level);
}

InstarPD::InstarPD(const DetHandlerSet& set) : InstarDetector(set, 6) { m_Trig.Touch(); }

InstarPD::~InstarPD()
{
    StopAndLeave();
}

bool InstarPD::IsTrig(const char* data, int length, int& level)
{
    return JudgeMessage(data, length, m_Trig, HasCapKey("PD_KEY_V2") ? "alarmin:1" : "piralarm", "|", level);
}

// ---- digital inputs ----

InstarDI::InstarDI(const DetHandlerSet& set) : InstarDetector(set, 2), m_Trigs(StampedLatches(m_DICnt))
{
    if (m_DICnt < 1) {
        TRLOG(LOG_LEVEL_ERROR, "Cam[%d] InstarDI: No DI inputs configured (count=%d)\n", m_CamId, m_DICnt);
    }
}

InstarDI::~InstarDI()
{
    StopAndLeave();
}

bool InstarDI::IsTrig(int port, const char* data, int length, int& level)
{
    level = 0;
    if (port < 0 || port >= static_cast<int>(m_Trigs.size())) {
        return false;
    }
    return JudgeMessage(data, length, m_Trigs[static_cast<size_t>(port)], "alarmin:" + std::to_string(port + 1), "|",
                        level);
}

// ---- analytics apps ----

InstarApp::InstarApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps)
    : InstarDetector(set, 5), m_Trigs(StampedLatches(LargestAppIndex(apps) + 1))
{
    m_AppParamList = apps;
}

InstarApp::~InstarApp()
{
    StopAndLeave();
}

void InstarApp::UpdateSts(const char* data, int length)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return;
    }
    const std::string msg = detkit::MessageText(data, length);
    MutexLock lock(m_StateMutex);
    for (const DetAppParam& app : m_AppParamList) {
        const int i = app.appIndex;
        if (i < 0 || i >= static_cast<int>(m_Trigs.size())) {
            continue;
        }
        detkit::HoldLatch& trig = m_Trigs[static_cast<size_t>(i)];
        if (i < kAppWordCount && Contains(msg, kAppWords[i])) {
            trig.Raise();
        }
        bool on = false;
        if (trig.IsSet()) {
            on = trig.HeldFor(kHoldSec);
            if (!on) {
                trig.Reset();
            }
        }
        if (EventBufMapHdlObj.IsValid()) {
            EventBufMapHdlObj.SetStatus(i, on, on ? kLevelOn : 0);
        }
    }
}
