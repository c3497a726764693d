#include "stream/rtpmetadatadetector.h"

#include <libxml/parser.h>

#include "core/mutexlock.h"
#include "deviceapi/deviceapi.h"
#include "owclock.h"
#include "transport/sharedchannel.h"

namespace {

// Pause after a session that ran, and after a pass that could start none (refused tunnel or
// login, no connection): the first such pause, doubled with each further one up to the last.
const int kMetaPassMs = 300;
const int64_t kMetaRefusedFirstMs = 1000;
const int64_t kMetaRefusedMaxMs = 32000;
// Slice of a pause, so that a stop is seen soon.
const int64_t kMetaPauseSliceMs = 300;

}  // namespace

int64_t RtpMetaDataDetector::PassPauseMs(int refusedInARow)
{
    if (refusedInARow <= 0) {
        return kMetaPassMs;
    }
    int64_t ms = kMetaRefusedFirstMs;
    for (int i = 1; i < refusedInARow && ms < kMetaRefusedMaxMs; ++i) {
        ms *= 2;
    }
    return ms < kMetaRefusedMaxMs ? ms : kMetaRefusedMaxMs;
}

RtpMetaDataDetector::RtpMetaDataDetector(const DetHandlerSet& set, int value)
    : DeviceDetector(set), m_Value(value), m_pReceiver(nullptr)
{
    pthread_mutex_init(&m_ReceiverMutex, nullptr);
}

RtpMetaDataDetector::~RtpMetaDataDetector()
{
    RtpMetaDataDetector::Stop();
    // No owner's walk may reach this detector while its parts go.
    LeaveSharedChannel();
    delete m_pReceiver;
    m_pReceiver = nullptr;
    pthread_mutex_destroy(&m_ReceiverMutex);
}

int RtpMetaDataDetector::Stop()
{
    {
        MutexLock lock(m_Mutex);
        if (!m_blRunning) {
            return -2;
        }
        m_blRunning = false;
    }
    {
        MutexLock lock(m_ReceiverMutex);
        if (m_pReceiver != nullptr) {
            m_pReceiver->Stop(true);
        }
    }
    if (m_Thread != 0) {
        pthread_join(m_Thread, nullptr);
        m_Thread = 0;
    }
    return 0;
}

int RtpMetaDataDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    RTSP_RECV_PARAM param;
    param.nTimeoutSec = 10;
    param.nTransMode = 5;
    ReceiverCtrler* ctrler = NewRecvCtrler();
    if (ctrler == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Failed to create ReceiverCtrler.\n", m_CamId);
    } else {
        param.strHost = CamMediatorHdlObj.GetHost();
        param.strUser = CamMediatorHdlObj.GetUser();
        param.strPassword = CamMediatorHdlObj.GetPassword();
        param.strUserAgent = pDeviceAPI != nullptr ? pDeviceAPI->GetUsrAgent() : std::string();
        param.nRetry = 1;
        param.nStreamType = 12;
        param.blMetadata = true;
        if (!UpdateConnParams(param)) {
            TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: UpdateConnParams failed.\n", m_CamId);
        } else {
            {
                MutexLock lock(m_ReceiverMutex);
                delete m_pReceiver;
                m_pReceiver = new RtspReceiver();
            }
            m_pReceiver->Init(param);
            int refused = 0;
            while (IsRunning()) {
                ResetDetStatus();
                refused = m_pReceiver->DoRecvLoop(ctrler) == 0 ? 0 : refused + 1;
                // A camera that refuses the session is not asked again at once.
                for (int64_t left = PassPauseMs(refused); left > 0 && IsRunning(); left -= kMetaPauseSliceMs) {
                    OWClock::SleepMs(left < kMetaPauseSliceMs ? left : kMetaPauseSliceMs);
                }
            }
        }
        delete ctrler;
    }
    ResetDetStatus();
    return 0;
}

void RtpMetaDataDetector::UpdateTrigger(char* data, int length)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Wrong input argument. Buffer is null.\n", m_CamId);
        return;
    }
    data[length > 0 ? length : 0] = '\0';
    if (data[0] == '\0') {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Wrong input argument. Buffer is empty.\n", m_CamId);
        return;
    }
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: RecvMetaData:\n%s\n", m_CamId, data);
    xmlDocPtr doc = xmlReadMemory(data, length, "metadata.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                             XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: xmlParseMemory failed.\n", m_CamId);
        return;
    }
    if (IsRunning()) {
        STS_MAP statuses;
        if (ParseMetaData(doc, statuses)) {
            UpdateSts(statuses);
        }
        dettransport::ServeRegistered<RtpMetaDataDetector>(*this, m_Mutex, [&](RtpMetaDataDetector& member) {
            if (!member.IsRunning()) {
                member.ResetDetStatus();
            } else if (member.ParseMetaData(doc, statuses)) {
                member.UpdateSts(statuses);
            }
        });
    } else {
        ResetDetStatus();
    }
    xmlFreeDoc(doc);
}

void RtpMetaDataDetector::UpdateSts(STS_MAP statuses)
{
    bool trigAny = false;
    int levelMax = 0;
    for (const auto& entry : statuses) {
        if (EventBufMapHdlObj.IsValid()) {
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: SetStatus[%d %d %d] to EventBufMapHdlObj.\n", m_CamId, entry.first,
                  entry.second.trig, entry.second.level);
            EventBufMapHdlObj.SetStatus(entry.first, entry.second.trig, entry.second.level);
        }
        trigAny = trigAny || entry.second.trig;
        levelMax = entry.second.level > levelMax ? entry.second.level : levelMax;
    }
    if (EventBufHdlObj.IsValid()) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: SetStatus[%d %d] to EventBufHdlObj.\n", m_CamId, trigAny, levelMax);
        EventBufHdlObj.SetStatus(trigAny, levelMax);
    }
}
