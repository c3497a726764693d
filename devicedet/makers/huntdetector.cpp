#include "makers/huntdetector.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "commonutils.h"
#include "detkit/camclient.h"
#include "detkit/pacedloop.h"
#include "detkit/sidethread.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(HuntMD, NewSetForm);
OW_DETECTOR(HuntDI, NewSetForm);
OW_DETECTOR(HuntV2MD, NewSetForm);
OW_DETECTOR(HuntV2DI, NewSetForm);

namespace {

const int kTimeOutSec = 10;
const int kCycleMs = 1000;
const int kReplyBufSize = 4096;
const char kLineEnd[] = "<br>";
// The login thread: a pass a second (a detach waits at most that long), a login every 10 s.
const int kLoginPassMs = 1000;
const int kLoginEveryPasses = 10;
const std::size_t kLoginStackBytes = 524288;

// The value of `key` on the reply's "<br>" lines; false when the key is missing.
bool ReplyValue(const char* reply, int length, const std::string& key, std::string& value)
{
    if (reply == nullptr) {
        return false;
    }
    return FindKeyVal(detkit::MessageText(reply, length), key, value, "=", kLineEnd, false) == 0;
}

// ---- the second generation's logins ----

struct LoginEntry {
    const HuntV2Detector* det;
    DPNet::HttpClientParam param;
};

// Camera id -> the detectors of that camera, each with its login; the first one's is sent.
struct LoginState {
    // Guards the camera list (held briefly, never while a login is sent or the thread joined).
    std::mutex listMutex;
    std::map<int, std::vector<LoginEntry>> cameras;
    // Orders the starts and stops of the thread.
    std::mutex threadMutex;
    detkit::SideThread thread;
};

LoginState& Logins()
{
    static LoginState* s_State = new LoginState();  // outlives every detector
    return *s_State;
}

void SendLoginCgi(const DPNet::HttpClientParam& param)
{
    DPNet::OWHttpClient client(param);
    const int ret = client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8");
    if (ret != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Failed to login [%d]\n", ret);
    }
}

// One pass of the login thread: one login per camera.
void SendLogins()
{
    std::vector<DPNet::HttpClientParam> params;
    {
        std::lock_guard<std::mutex> lock(Logins().listMutex);
        for (const auto& camera : Logins().cameras) {
            if (!camera.second.empty()) {
                params.push_back(camera.second.front().param);
            }
        }
    }
    for (const DPNet::HttpClientParam& param : params) {
        SendLoginCgi(param);
    }
}

}  // namespace

// ---- first generation ----

HuntDetector::HuntDetector(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeOutSec, 0, 0, true, kCycleMs) {}

HuntDetector::~HuntDetector() = default;

int HuntDetector::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    detkit::InitCamClient(m_HttpClient, CamMediatorHdlObj, path, port, {m_TimeOut, m_HttpVersion, m_blForceBasicAuth});
    if (DetCamCapHdlObj.IsApiSpecified(std::string("USER_AGENT_DVR"))) {
        m_HttpClient.SetUserAgent("DVR Server");
    }
    std::vector<char> buf(kReplyBufSize);
    detkit::RunPaced(m_CycleMs, [this] { return IsRunning(); }, [&] {
        std::fill(buf.begin(), buf.end(), '\0');
        const int ret = SendRequest(buf.data(), kReplyBufSize);
        Report(buf.data(), kReplyBufSize, ret == 0 && IsRunning());
    });
    return 0;
}

HuntMD::HuntMD(const DetHandlerSet& set) : HuntDetector(set) {}

HuntMD::~HuntMD()
{
    StopAndLeave();
}

int HuntMD::GetPathPort(std::string& path, int& port)
{
    path = "GetMotionDetect.cgi";
    const long channel = std::strtol(CamMediatorHdlObj.GetChannel().c_str(), nullptr, 10);
    if (channel >= 2) {
        path += "?CH=" + std::to_string(channel - 1);
    }
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool HuntMD::IsTrig(const char* reply, int length, int& level)
{
    if (reply == nullptr) {
        return false;
    }
    std::string value;
    const bool trig = ReplyValue(reply, length, "Motion0_Status", value) && value != "0";
    level = trig ? 100 : 0;
    return trig;
}

void HuntMD::Report(const char* reply, int length, bool ok)
{
    if (!ok) {
        EventBufHdlObj.SetStatus(false, 0);
        return;
    }
    int level = 0;
    const bool trig = IsTrig(reply, length, level);
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d, DetType: %d\n", m_CamId, trig, level, m_DetType);
    EventBufHdlObj.SetStatus(trig, level);
}

HuntDI::HuntDI(const DetHandlerSet& set) : HuntDetector(set) { m_DetType = 2; }

HuntDI::~HuntDI()
{
    StopAndLeave();
}

int HuntDI::GetPathPort(std::string& path, int& port)
{
    path = "GetGPIO.cgi";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool HuntDI::IsTrig(int port, const char* reply, int length, int& level)
{
    if (reply == nullptr) {
        return false;
    }
    const std::string needle = "Input" + std::to_string(port + 1) + "Trig=1";
    const bool trig = detkit::MessageText(reply, length).find(needle) != std::string::npos;
    level = trig ? 1 : 0;
    return trig;
}

void HuntDI::Report(const char* reply, int length, bool ok)
{
    if (!ok) {
        ResetDIStatus();
        return;
    }
    SetEachDIStatus(
        [&](int port, int& level) {
            const bool trig = IsTrig(port, reply, length, level);
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d, DetType: %d\n", m_CamId, trig, level, m_DetType);
            return trig;
        },
        PortLog::None);
}

// ---- second generation ----

HuntV2Detector::HuntV2Detector(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeOutSec, 0, 0, true, kCycleMs)
{
    const std::string user = CamMediatorHdlObj.GetUser();
    const std::string password = CamMediatorHdlObj.GetPassword();
    // Both values go percent-encoded; the client keeps their "%".
    const std::string path = "/cgi-bin/param.cgi?Mode=Login&ID=" + DPCommonUtils::urlEncoding(user) +
                             "&PWD=" + DPCommonUtils::urlEncoding(password);
    m_LoginParam.Init(CamMediatorHdlObj.GetHost(), CamMediatorHdlObj.GetHttpPort(), path, user, password,
                      CamMediatorHdlObj.IsHttps());
    m_LoginParam.urlUnencodedChars = "%";
    m_LoginParam.timeOut = m_TimeOut;
    m_LoginParam.httpVersion = static_cast<DPNet::HTTP_VERSION>(m_HttpVersion);
}

HuntV2Detector::~HuntV2Detector() = default;

void HuntV2Detector::AttachLogin(HuntV2Detector* det)
{
    if (det == nullptr) {
        return;
    }
    LoginState& state = Logins();
    std::lock_guard<std::mutex> order(state.threadMutex);
    {
        std::lock_guard<std::mutex> lock(state.listMutex);
        state.cameras[det->m_CamId].push_back(LoginEntry{det, det->m_LoginParam});
    }
    if (!state.thread.Started()) {
        detkit::SidePace pace = detkit::SideThread::PollPace(kLoginPassMs, kLoginEveryPasses);
        pace.stackBytes = kLoginStackBytes;
        if (!state.thread.Start(pace, [] { return true; }, [] { SendLogins(); })) {
            // The detectors poll without the login; the next attach tries again.
            TRLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
        }
    }
}

void HuntV2Detector::DetachLogin(HuntV2Detector* det)
{
    if (det == nullptr) {
        return;
    }
    LoginState& state = Logins();
    std::lock_guard<std::mutex> order(state.threadMutex);
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(state.listMutex);
        const auto camera = state.cameras.find(det->m_CamId);
        if (camera != state.cameras.end()) {
            std::vector<LoginEntry>& entries = camera->second;
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->det == det) {
                    entries.erase(it);
                    break;
                }
            }
            if (entries.empty()) {
                state.cameras.erase(camera);
            }
        }
        last = state.cameras.empty();
    }
    if (last) {
        state.thread.Stop();
    }
}

size_t HuntV2Detector::LoginCameraCount()
{
    std::lock_guard<std::mutex> lock(Logins().listMutex);
    return Logins().cameras.size();
}

HuntV2MD::HuntV2MD(const DetHandlerSet& set) : HuntV2Detector(set)
{
    m_DetType = 1;
    AttachLogin(this);
}

HuntV2MD::~HuntV2MD()
{
    DetachLogin(this);
    StopAndLeave();
}

int HuntV2MD::GetPathPort(std::string& path, int& port)
{
    path = "/cgi-bin/param.cgi?Mode=List&Group=Event";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool HuntV2MD::IsTrig(const char* reply, int length, int& level)
{
    level = 0;
    const int regions = DetCamCapHdlObj.IsApiSpecified(std::string("MD_DETECT_ALL")) ? 3 : 1;
    for (int r = 0; r < regions; ++r) {
        std::string value;
        if (ReplyValue(reply, length, "roi" + std::to_string(r), value) && value == "1") {
            level = 100;
            return true;
        }
    }
    return false;
}

HuntV2DI::HuntV2DI(const DetHandlerSet& set) : HuntV2Detector(set)
{
    m_DetType = 2;
    AttachLogin(this);
}

HuntV2DI::~HuntV2DI()
{
    DetachLogin(this);
    StopAndLeave();
}

int HuntV2DI::GetPathPort(std::string& path, int& port)
{
    path = "/cgi-bin/param.cgi?Mode=List&Group=GPIO";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool HuntV2DI::IsTrig(int /*port*/, const char* reply, int length, int& level)
{
    std::string value;
    const bool trig = ReplyValue(reply, length, "DI-Now", value) && value == "0";
    level = trig ? 1 : 0;
    return trig;
}
