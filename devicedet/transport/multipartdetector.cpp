#include "transport/multipartdetector.h"

#include <cstring>

#include "transport/partbuffer.h"
#include "transport/sharedchannel.h"

namespace {

const unsigned kFirstBufSize = 1024;

}  // namespace

MultipartDetector::MultipartDetector(const DetHandlerSet& set, int timeOut, int version)
    : DeviceDetector(set), m_FetchOpt(FETCH_CONTENT), m_TimeOut(timeOut), m_HttpVersion(version)
{
    pthread_mutex_init(&m_MultipartMutex, nullptr);
}

MultipartDetector::~MultipartDetector()
{
    // No update of this detector may still be under way.
    pthread_mutex_lock(&m_MultipartMutex);
    pthread_mutex_unlock(&m_MultipartMutex);
    pthread_mutex_destroy(&m_MultipartMutex);
}

bool MultipartDetector::IsTrig(const char* /*part*/, int /*length*/, int& /*level*/) { return false; }

bool MultipartDetector::IsTrig(int /*port*/, const char* /*part*/, int /*length*/, int& /*level*/)
{
    return false;
}

void MultipartDetector::UpdateSts(const char* /*part*/, int /*length*/) {}

std::map<std::string, std::string> MultipartDetector::StreamOptions()
{
    std::map<std::string, std::string> options;
    switch (m_HttpVersion) {
    case 0:
        options["HttpVersion"] = "HTTP_VER_DEF";
        break;
    case 1:
        options["HttpVersion"] = "HTTP_VER_1_0";
        break;
    case 2:
        options["HttpVersion"] = "HTTP_VER_1_1";
        break;
    default:
        break;
    }
    if (DetCamCapHdlObj.IsApiSpecified(std::string("DIGEST_AUTH"))) {
        options["blForceBasicAuth"] = "false";
    }
    const std::string api = DetCamCapHdlObj.GetAPIName();
    if (api == "samsungv3") {
        options["blUseBuff"] = "false";
    } else if (api == "hikvisionv3") {
        options["blMsgTruncByLength"] = "true";
    }
    if (CamMediatorHdlObj.IsHttps()) {
        options["blOverSSL"] = "true";
    }
    return options;
}

int MultipartDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    char* buf = new char[kFirstBufSize];
    unsigned capacity = kFirstBufSize;
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
    } else {
        const std::string host = CamMediatorHdlObj.GetHost();
        const std::string user = CamMediatorHdlObj.GetUser();
        const std::string password = CamMediatorHdlObj.GetPassword();
        m_MFHandler.SetConnParam(path.c_str(), host.c_str(), port, user.c_str(), password.c_str(),
                                 m_TimeOut, -1);
        std::map<std::string, std::string> options = StreamOptions();
        m_MFHandler.SetOption(options);
        while (IsRunning()) {
            const int result = Detect(buf, capacity);
            UpdateAllTrigger(buf, static_cast<int>(capacity), result);
        }
    }
    ResetDetStatus();
    delete[] buf;
    return 0;
}

int MultipartDetector::Detect(char*& buf, unsigned& capacity)
{
    unsigned length = 0;
    int status = 0;
    m_PartLength = 0;
    if (m_MFHandler.GetNextPart(length, static_cast<char*>(nullptr), 0u, status) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get next part.\n", m_CamId);
        SleepWhileRunning(1);
        return -1;
    }
    // The part and its terminator; an event part above the bound is not taken in.
    if (!dettransport::FitBuffer(buf, capacity, static_cast<size_t>(length) + 1,
                                 dettransport::kMaxEventPartBytes + 1)) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Part of %u bytes refused.\n", m_CamId, length);
        m_MFHandler.OnPartFail();
        return -1;
    }
    memset(buf, 0, capacity);
    if (m_MFHandler.FetchContent(reinterpret_cast<unsigned char*>(buf), length) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to fetch content!\n", m_CamId);
        m_MFHandler.OnPartFail();
        return -1;
    }
    if (m_FetchOpt == FETCH_FRONT_OPT &&
        m_MFHandler.FetchFrontOpt(reinterpret_cast<unsigned char*>(buf)) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to Fetch front opt!\n", m_CamId);
        m_MFHandler.OnPartFail();
        return -1;
    }
    if (m_FetchOpt == FETCH_BACK_OPT &&
        m_MFHandler.FetchBackOpt(reinterpret_cast<unsigned char*>(buf)) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to Fetch back opt!\n", m_CamId);
        m_MFHandler.OnPartFail();
        return -1;
    }
    m_PartLength = static_cast<int>(length);
    return 0;
}

void MultipartDetector::UpdateAllTrigger(const char* part, int length, int result)
{
    {
        MutexLock lock(m_MultipartMutex);
        UpdateTrigger(part, length, result);
    }
    dettransport::ServeRegistered<MultipartDetector>(
        *this, m_Mutex,
        [&](MultipartDetector& member) {
            member.m_PartLength = m_PartLength;
            member.UpdateTrigger(part, length, result);
        });
}

void MultipartDetector::UpdateTrigger(const char* part, int length, int result)
{
    if (m_DetType == 2) {
        UpdateDITrigger(part, length, result);
        return;
    }
    if (m_DetType == 5) {
        UpdateAppTrigger(part, length, result);
        return;
    }
    if (result == 0 && IsRunning()) {
        int level = 0;
        const bool trig = IsTrig(part, length, level);
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Trig: %d, Level: %d, Det_Type: %d\n", m_CamId, trig, level,
              m_DetType);
        EventBufHdlObj.SetStatus(trig, level);
    } else {
        EventBufHdlObj.SetStatus(false, 0);
    }
}

void MultipartDetector::UpdateDITrigger(const char* part, int length, int result)
{
    if (result != 0 || !IsRunning()) {
        ResetDIStatus();
        return;
    }
    SetEachDIStatus([&](int port, int& level) { return IsTrig(port, part, length, level); },
                    PortLog::DetTypeInfo);
}

void MultipartDetector::UpdateAppTrigger(const char* part, int length, int result)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (result == 0 && IsRunning()) {
        UpdateSts(part, length);
    } else {
        ResetAppStatus();
    }
}
