// UserDefinedSpeakerAPI: connection test and audio through the recorder's fetcher.
#include "deviceapi/speakerapi/speakerapi-user.h"

#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/kit/drvlog.h"
#include "fetcherproxy.h"
#include "owclock.h"
#include "vbasethread.h"

#define SPKLOG(level, ...) DRVLOG_AS("deviceapi/speakerapi/speakerapi-user.cpp", level, __VA_ARGS__)

namespace {

const size_t kFetchStackBytes = 1048576;
const int kConnectChecks = 100;
const int kIdleChecks = 11;
const int kFetchMethodAudioOut = 10;

void* FetchThreadEntry(void* arg)
{
    static_cast<UserDefinedSpeakerAPI*>(arg)->StreamFetThreadMain();
    return nullptr;
}

DeviceAPI* NewUserDefinedSpeaker(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel)
{
    return new UserDefinedSpeakerAPI(host, port, user, password, channel);
}

}  // namespace

SpeakerFallbackMaker UserDefinedSpeakerMaker() { return &NewUserDefinedSpeaker; }

UserDefinedSpeakerAPI::UserDefinedSpeakerAPI(const std::string& host, int port, const std::string& user,
                                             const std::string& password, const std::string&)
    : DeviceAPI(host, port, user, password, "1", true, false)
{
    SetAPIName("user_defined");
}

// A driver released mid-transfer ends the transfer as AudioOutFinish would, without the drain
// wait: the thread must not outlive the driver it runs on.
UserDefinedSpeakerAPI::~UserDefinedSpeakerAPI()
{
    if (m_ThreadRunning) {
        if (m_Fetcher != nullptr) {
            m_Fetcher->StopFetch();
        }
        pthread_join(m_Tid, nullptr);
        m_ThreadRunning = false;
        delete m_Fetcher;
        m_Fetcher = nullptr;
    }
}

bool UserDefinedSpeakerAPI::IsDefinedAPI() { return true; }

int UserDefinedSpeakerAPI::SetFetcher(FetcherProxy* fetcher)
{
    m_Fetcher = fetcher;
    return 0;
}

FetcherProxy* UserDefinedSpeakerAPI::GetFetcher() { return m_Fetcher; }

int UserDefinedSpeakerAPI::SetSendOnly(bool blSendOnly)
{
    m_SendOnly = blSendOnly;
    return 0;
}

bool UserDefinedSpeakerAPI::IsSendOnly() { return m_SendOnly; }

int UserDefinedSpeakerAPI::StartFetchThread()
{
    m_ThreadRunning = CreateThread(&FetchThreadEntry, this, kFetchStackBytes, false, &m_Tid);
    return m_ThreadRunning ? 0 : RET_CAMAPI_CONNECT_FAIL;
}

void UserDefinedSpeakerAPI::StreamFetThreadMain()
{
    if (DoFetchLoop() != 0) {
        SPKLOG(LOG_LEVEL_DEBUG, "Speaker ErrorCnt.\n");
    }
    m_FetchDone.store(true);
}

int UserDefinedSpeakerAPI::DoFetchLoop()
{
    const int method = GetStreamFormat();
    if (method != kFetchMethodAudioOut) {
        SPKLOG(LOG_LEVEL_NOTICE, "Unknown fetch method[%d].\n", method);
        return -1;
    }
    if (m_Fetcher != nullptr) {
        m_Fetcher->RunFetch(0);
    }
    return 0;
}

bool UserDefinedSpeakerAPI::WaitConnected(const char* caller)
{
    for (int c = 0; !m_FetchDone.load() && m_Fetcher->IsConnected() == 0 && c < kConnectChecks; ++c) {
        SPKLOG(LOG_LEVEL_INFO, "[%s] Connection has not been established yet. Retry %d times\n", caller, c);
        OWClock::SleepSec(1);
    }
    return m_Fetcher->IsConnected() != 0;
}

void UserDefinedSpeakerAPI::WaitFetcherIdle()
{
    for (int i = 0; i < kIdleChecks && m_Fetcher->IsSending() != 0; ++i) {
        if (i + 1 < kIdleChecks) {
            OWClock::SleepMs(500);
        }
    }
}

int UserDefinedSpeakerAPI::AudioOutFinishSendOnly()
{
    if (m_Fetcher != nullptr) {
        WaitFetcherIdle();
        m_Fetcher->StopFetch();
    }
    if (m_ThreadRunning) {
        pthread_join(m_Tid, nullptr);
        m_ThreadRunning = false;
        SPKLOG(LOG_LEVEL_INFO, "Fetch thread stopped.\n");
    }
    delete m_Fetcher;
    m_Fetcher = nullptr;
    return 0;
}

UserDefinedSpeakerAPI::Step UserDefinedSpeakerAPI::BeginConnect(int& result)
{
    if (m_Fetcher == nullptr) {
        result = RET_CAMAPI_CONNECT_FAIL;
        return Step::Answered;
    }
    if (!m_SendOnly) {
        result = m_Fetcher->IsConnected() != 0 ? 0 : RET_CAMAPI_CONNECT_FAIL;
        return Step::Answered;
    }
    m_FetchDone.store(false);
    result = RET_CAMAPI_CONNECT_FAIL;
    return m_ThreadRunning || StartFetchThread() != 0 ? Step::NotStarted : Step::Started;
}

int UserDefinedSpeakerAPI::TestConn()
{
    int result = 0;
    const Step step = BeginConnect(result);
    if (step != Step::Started) {
        return result;
    }
    const bool connected = WaitConnected("TestConn");
    AudioOutFinishSendOnly();
    return connected ? 0 : RET_CAMAPI_CONNECT_FAIL;
}

int UserDefinedSpeakerAPI::AudioOutConnect()
{
    int result = 0;
    const Step step = BeginConnect(result);
    if (step == Step::Answered) {
        return result;
    }
    if (step == Step::Started && WaitConnected("AudioOutConnect")) {
        return 0;
    }
    AudioOutFinishSendOnly();
    return RET_CAMAPI_CONNECT_FAIL;
}

int UserDefinedSpeakerAPI::AudioOutSendData(char* data, int& length)
{
    if (m_Fetcher == nullptr) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    m_Fetcher->SendAudio(data, length);
    return 0;
}

int UserDefinedSpeakerAPI::AudioOutFinish()
{
    if (m_SendOnly) {
        AudioOutFinishSendOnly();
    }
    return 0;
}
