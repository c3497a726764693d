#include "stream/rtphdrdetector.h"

#include "core/mutexlock.h"
#include "deviceapi/deviceapi.h"
#include "owclock.h"
#include "recorderhost/rtspreceiver.h"
#include "stream/detrecvctrler.h"
#include "transport/sharedchannel.h"

namespace {

const int kRtspStreamType = 1;
const int kPassMs = 300;

}  // namespace

RtpHdrDetector::RtpHdrDetector(const DetHandlerSet& set) : DeviceDetector(set), m_pReceiver(nullptr)
{
    pthread_mutex_init(&m_ReceiverMutex, nullptr);
}

RtpHdrDetector::~RtpHdrDetector()
{
    // The thread must be gone before the receiver it may be running.
    if (IsRunning()) {
        DetectorBase::Stop();
    }
    // No owner's walk may reach this detector while its parts go.
    LeaveSharedChannel();
    delete m_pReceiver;
    m_pReceiver = nullptr;
    pthread_mutex_destroy(&m_ReceiverMutex);
}

ReceiverCtrler* RtpHdrDetector::NewRecvCtrler() { return new DPDetRecvCtrler(this); }

bool RtpHdrDetector::IsTrig(const char* /*data*/, int /*length*/, int& /*level*/) { return false; }

bool RtpHdrDetector::IsTrig(int /*port*/, const char* /*data*/, int /*length*/, int& /*level*/) { return false; }

int RtpHdrDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    if (CamMediatorHdlObj.GetDetStmType() != kRtspStreamType) {
        TRLOG_ALWAYS("Cam[%d]: Wrong protocol.\n", m_CamId);
        return 0;
    }
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    if (!path.empty() || port != 0) {
        DoDetMain();
    } else {
        DoShareDetMain();
    }
    ResetDetStatus();
    return 0;
}

void RtpHdrDetector::DoDetMain()
{
    {
        MutexLock lock(m_ReceiverMutex);
        delete m_pReceiver;
        m_pReceiver = new RtspReceiver();
    }
    ReceiverCtrler* ctrler = NewRecvCtrler();
    if (ctrler == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to new RecvCtrler.\n", m_CamId);
        return;
    }
    RTSP_RECV_PARAM param;
    param.strHost = CamMediatorHdlObj.GetHost();
    param.strUser = CamMediatorHdlObj.GetUser();
    param.strPassword = CamMediatorHdlObj.GetPassword();
    param.nRtspPort = CamMediatorHdlObj.GetRtspPort();
    param.strRtspPath = CamMediatorHdlObj.GetRtspPath();
    param.blHttps = CamMediatorHdlObj.IsHttps();
    param.strUserAgent = pDeviceAPI != nullptr ? pDeviceAPI->GetUsrAgent() : std::string();
    param.nTimeoutSec = 10;
    param.nTransMode = 2;
    param.nRetry = 2;
    m_pReceiver->Init(param);
    while (IsRunning()) {
        m_pReceiver->DoRecvLoop(ctrler);
        OWClock::SleepMs(kPassMs);
    }
    delete ctrler;
}

void RtpHdrDetector::DoShareDetMain()
{
    if (!RtspFetchHdlObj.IsValid()) {
        TRLOG_ALWAYS("Cam[%d]: Invalid RtspFetcher.\n", CamMediatorHdlObj.GetCamId());
        return;
    }
    char* buf = nullptr;
    int capacity = 0;
    while (IsRunning()) {
        int length = 0;
        const int result = FetchExtData(buf, capacity, length, RtspFetchHdlObj);
        if (result == 0 || result == 2) {
            UpdateAllTrigger(buf, length, result);
        }
        OWClock::SleepMs(kPassMs);
    }
    delete[] buf;
}

int RtpHdrDetector::FetchExtData(char*& buf, int& capacity, int& length, RtspFetchHandler& fetch)
{
    length = 0;
    if (!fetch.FetchExtData.IsBound()) {
        return 0;
    }
    // Delivery on before each fetch (the recorder's fetch object starts with it off).
    if (fetch.Enable.IsBound()) {
        fetch.Enable(true);
    }
    unsigned char* data = reinterpret_cast<unsigned char*>(buf);
    unsigned size = capacity > 0 ? static_cast<unsigned>(capacity) : 0u;
    unsigned len = 0;
    const int ret = fetch.FetchExtData(data, size, len);
    buf = reinterpret_cast<char*>(data);
    capacity = static_cast<int>(size);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to fetch extra data.\n", m_CamId);
        return 1;
    }
    length = static_cast<int>(len);
    return 0;
}

void RtpHdrDetector::OnRecvExtData(const char* data, int length, int result)
{
    if ((result & ~2) == 0) {
        UpdateAllTrigger(data, length, result);
    }
}

void RtpHdrDetector::UpdateAllTrigger(const char* data, int length, int result)
{
    DoUpdateTrigger(data, length, result);
    dettransport::ServeRegistered<RtpHdrDetector>(
        *this, m_Mutex, [&](RtpHdrDetector& member) { member.DoUpdateTrigger(data, length, result); });
}

void RtpHdrDetector::DoUpdateTrigger(const char* data, int length, int result)
{
    if (m_DetType == 2) {
        DoUpdateDITrigger(data, length);
        return;
    }
    if (!IsRunning()) {
        EventBufHdlObj.SetStatus(false, 0);
        return;
    }
    if (result != 0) {
        return;
    }
    int level = 0;
    const bool trig = IsTrig(data, length, level);
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d\n", m_CamId, trig, level);
    EventBufHdlObj.SetStatus(trig, level);
}

void RtpHdrDetector::DoUpdateDITrigger(const char* data, int length)
{
    if (!IsRunning()) {
        ResetDIStatus();
        return;
    }
    SetEachDIStatus([&](int port, int& level) { return IsTrig(port, data, length, level); });
}

void RtpHdrDetector::OnStop()
{
    MutexLock lock(m_ReceiverMutex);
    if (m_pReceiver != nullptr) {
        m_pReceiver->Stop(true);
    }
}
