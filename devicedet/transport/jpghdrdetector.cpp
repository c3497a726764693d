#include "transport/jpghdrdetector.h"

#include <map>

#include "delaytimer.h"
#include "recorderhost/hostfunctables.h"
#include "transport/jpegmarker.h"
#include "transport/partbuffer.h"
#include "transport/sharedchannel.h"

namespace {

const int kJpegCycleMs = 100;
const int kHttpTimeOutSec = 10;
const int kHttpPort = 80;
// The media fetcher's mode of the JPEG reader.
const int kJpegMode = 1;
// Back-offs after a failed next part, a failed content and the fetcher's reset, in seconds.
const int kNextPartBackOffSec = 10;
const int kContentBackOffSec = 3;
const int kResetBackOffSec = 5;

}  // namespace

JpgHdrDetector::JpgHdrDetector(const DetHandlerSet& set, int markerCode, int frameSource)
    : DeviceDetector(set),
      m_FrameSource(frameSource),
      m_MarkerCode(markerCode),
      m_PrefixCount(0),
      m_pPrefix(nullptr),
      m_FetchTimeOut(kHttpTimeOutSec)
{
    m_CycleMs = kJpegCycleMs;
}

JpgHdrDetector::~JpgHdrDetector() { delete[] m_pPrefix; }

void JpgHdrDetector::SetMarkerPrefix(const int* values, unsigned count)
{
    delete[] m_pPrefix;
    m_pPrefix = nullptr;
    m_PrefixCount = 0;
    if (values == nullptr || count == 0) {
        return;
    }
    m_pPrefix = new int[count];
    for (unsigned i = 0; i < count; ++i) {
        m_pPrefix[i] = values[i];
    }
    m_PrefixCount = count;
}

bool JpgHdrDetector::IsTrig(const char* /*payload*/, int /*length*/, int& /*level*/) { return false; }

bool JpgHdrDetector::IsTrig(int /*port*/, const char* /*payload*/, int /*length*/, int& /*level*/)
{
    return false;
}

int JpgHdrDetector::Detect(const char* jpeg, unsigned size, char*& out, unsigned& capacity,
                           int& outLength)
{
    if (jpeg == nullptr || size == 0) {
        TRLOG_ALWAYS("Cam[%d]: Wrong parameters!\n", m_CamId);
        return -1;
    }
    return dettransport::ReadJpegMarker(jpeg, size, m_MarkerCode, m_pPrefix, m_PrefixCount, out,
                                        capacity, outLength);
}

int JpgHdrDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    if (m_FrameSource != SOURCE_HTTP) {
        DetMainByFifo();
    } else {
        DetMainByHttp();
    }
    ResetDetStatus();
    return 0;
}

void JpgHdrDetector::DetMainByFifo()
{
    DelayTimer timer(static_cast<int64_t>(m_CycleMs) * 1000);
    if (!StreamFifoHdlObj.IsValid()) {
        TRLOG_ALWAYS("Cam[%d]: Null stream fifo.\n", m_CamId);
        return;
    }
    char* payload = nullptr;
    unsigned capacity = 0;
    int length = 0;
    int seq = 10001;
    timer.BeginTiming();
    while (IsRunning()) {
        DPObjectBase* unit = StreamFifoHdlObj.GetNextUnit(seq);
        if (unit != nullptr) {
            MediaUnitHandler media(unit);
            seq = media.GetSeq();
            const unsigned char* data = media.GetData();
            const unsigned long size = media.GetSize();
            int result = -1;
            // A frame above the bound is refused like one that cannot be read.
            if (data != nullptr && size != 0 && size <= dettransport::kMaxJpegFrameBytes) {
                result = Detect(reinterpret_cast<const char*>(data), static_cast<unsigned>(size),
                                payload, capacity, length);
            }
            ReleaseMediaUnit(unit);
            UpdateAll(payload, length, result);
        }
        timer.Delay();
    }
    delete[] payload;
}

void JpgHdrDetector::DetMainByHttp()
{
    DelayTimer timer(static_cast<int64_t>(m_CycleMs) * 1000);
    std::string path;
    int port = kHttpPort;
    if (GetPathPort(path, port) != 0) {
        return;
    }
    const std::string host = CamMediatorHdlObj.GetHost();
    const std::string user = CamMediatorHdlObj.GetUser();
    const std::string password = CamMediatorHdlObj.GetPassword();
    m_MFHandler.SetConnParam(path.c_str(), host.c_str(), port, user.c_str(), password.c_str(),
                             m_FetchTimeOut, kJpegMode);
    if (CamMediatorHdlObj.IsHttps()) {
        std::map<std::string, std::string> options = {{"blOverSSL", "true"}};
        m_MFHandler.SetOption(options);
    }
    char* frame = nullptr;
    unsigned frameCapacity = 0;
    char* payload = nullptr;
    unsigned capacity = 0;
    int length = 0;
    timer.BeginTiming();
    while (IsRunning()) {
        unsigned frameLength = 0;
        int result = -1;
        if (FetchFrame(frame, frameCapacity, frameLength) != 0) {
            m_MFHandler.OnReadFail();
            SleepWhileRunning(kResetBackOffSec);
        } else {
            result = Detect(frame, frameLength, payload, capacity, length);
        }
        UpdateAll(payload, length, result);
        timer.Delay();
    }
    delete[] frame;
    delete[] payload;
}

int JpgHdrDetector::FetchFrame(char*& frame, unsigned& capacity, unsigned& length)
{
    int status = 0;
    if (m_MFHandler.GetNextPart(length, static_cast<char*>(nullptr), 0u, status) != 0) {
        SleepWhileRunning(kNextPartBackOffSec);
        return -1;
    }
    if (!dettransport::FitBuffer(frame, capacity, length, dettransport::kMaxJpegFrameBytes)) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Frame of %u bytes refused.\n", m_CamId, length);
        m_MFHandler.OnPartFail();
        return -1;
    }
    if (m_MFHandler.FetchContent(reinterpret_cast<unsigned char*>(frame), length) != 0) {
        SleepWhileRunning(kContentBackOffSec);
        return -1;
    }
    return 0;
}

void JpgHdrDetector::UpdateAll(const char* payload, int length, int result)
{
    UpdateTrigger(payload, length, result);
    dettransport::ServeRegistered<JpgHdrDetector>(
        *this, m_Mutex,
        [&](JpgHdrDetector& member) { member.UpdateTrigger(payload, length, result); });
}

void JpgHdrDetector::UpdateTrigger(const char* payload, int length, int result)
{
    if (m_DetType == 2) {
        UpdateDITrigger(payload, length, result);
        return;
    }
    if (IsRunning() && result == 0 && payload != nullptr) {
        int level = 0;
        const bool trig = IsTrig(payload, length, level);
        EventBufHdlObj.SetStatus(trig, level);
    } else {
        EventBufHdlObj.SetStatus(false, 0);
    }
}

void JpgHdrDetector::UpdateDITrigger(const char* payload, int length, int result)
{
    if (!IsRunning() || result != 0 || payload == nullptr) {
        ResetDIStatus();
        return;
    }
    SetEachDIStatus([&](int port, int& level) { return IsTrig(port, payload, length, level); },
                    PortLog::None);
}
