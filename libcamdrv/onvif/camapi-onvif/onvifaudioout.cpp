#include "onvif/camapi-onvif/onvifaudioout.h"

#include <algorithm>
#include <cstring>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "onvif/soap/onvifxml.h"
#include "platform/owclock.h"

namespace {

const int kKeepAliveSec = 55;
const int kEnqueueChecks = 5;
const int kEnqueueSleepMs = 500;
const int kReadPasses = 20;
const int kReadSleepMs = 50;
const int kDrainChecks = 11;
const int kDrainSleepMs = 500;
const int64_t kMaxPlayAheadUs = 1500000;  // the queue's length of audio

// The media call on Media 2 when that client is supported, else or on failure on Media 1.
template <typename Op, typename... Args>
int MediaFallback(OnvifMedia2Service& media2, OnvifMediaService& media, Op op, Args&&... args)
{
    if (media2.IsSupported()) {
        const int ret = (media2.*op)(args...);
        if (ret == RET_ONVIFSOAP_SUCCESS) {
            return ret;
        }
    }
    return (media.*op)(args...);
}

bool IsSet(const std::string& token) { return !token.empty() && token != kUnknown; }

bool IsDecoderCompatible(OnvifMedia2Service& media2, OnvifMediaService& media, const std::string& profTok,
                         const std::string& decTok)
{
    std::vector<OVF_MED_AUD_DEC_CONF> confs;
    if (MediaFallback(media2, media, &OnvifMediaServiceBase::GetCompatibleAudioDecoderConfigurations, profTok,
                      confs) != RET_ONVIFSOAP_SUCCESS) {
        return false;
    }
    for (const OVF_MED_AUD_DEC_CONF& c : confs) {
        if (c.Token == decTok) {
            return true;
        }
    }
    return false;
}

}  // namespace

OnvifAudioOutSession::OnvifAudioOutSession(DeviceCap* pDeviceCap, const std::string& format, int sampleRate,
                                           int bitsPerSample, int channels)
    : m_nMaxQueueBytes(static_cast<unsigned>(static_cast<double>(sampleRate) * bitsPerSample * channels * 1.5 / 8)),
      m_tLastOptions(static_cast<time_t>(OWClock::NowSec())),
      m_strFormat(format),
      m_nSampleRate(sampleRate),
      m_nBitsPerSample(bitsPerSample),
      m_nChannels(channels),
      m_pDeviceCap(pDeviceCap)
{
}

OnvifAudioOutSession::~OnvifAudioOutSession()
{
    if (m_pRtsp) {
        m_pRtsp->CloseMediaSession();
        if (m_ShutdownTrigger != 0) {
            m_pRtsp->DeleteEventTrigger(m_ShutdownTrigger);
        }
        m_pRtsp.reset();
    }
    delete m_pShutdownArg;
    m_pShutdownArg = nullptr;
    // Waits out any holder of the mutex before it goes.
    std::lock_guard<std::mutex> lock(m_Mutex);
}

int OnvifAudioOutSession::GetAudioOutStmUri(OnvifMedia2Service& media2, OnvifMediaService& media,
                                            const std::string& host, int rtspPort)
{
    std::list<OVF_MED_PROFILE> profiles;
    int ret = MediaFallback(media2, media, &OnvifMediaServiceBase::GetProfiles, profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get profile list. [%d]\n", ret);
        return -1;
    }
    std::string profTok;
    for (const OVF_MED_PROFILE& p : profiles) {
        if (IsSet(p.AudioOutputConfiguration.Token) && IsSet(p.AudioDecoderConfiguration.Token) &&
            IsDecoderSupported(media2, media, p.AudioDecoderConfiguration.Token)) {
            profTok = p.Token;
            break;
        }
    }
    if (profTok.empty()) {
        std::vector<OVF_MED_AUD_DEC_CONF> decoders;
        ret = MediaFallback(media2, media, &OnvifMediaServiceBase::GetAudioDecoderConfigurations, decoders);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get audio decoder configuration list. [%d]\n", ret);
            return -1;
        }
        std::string decTok;
        for (const OVF_MED_AUD_DEC_CONF& d : decoders) {
            if (IsDecoderSupported(media2, media, d.Token)) {
                decTok = d.Token;
                break;
            }
        }
        if (decTok.empty()) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to find a supported audio decoder for audio output.\n");
            return -1;
        }
        for (const OVF_MED_PROFILE& p : profiles) {
            if (IsDecoderCompatible(media2, media, p.Token, decTok)) {
                profTok = p.Token;  // the last compatible one wins
            }
        }
        if (profTok.empty()) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to find a profile compatible to audio decoder [%s].\n", decTok.c_str());
            return -1;
        }
        std::string outTok;
        if (GetAudioOutputConf(media2, media, profTok, outTok) != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get an audio output configuration.\n");
            return -1;
        }
        if (MediaFallback(media2, media, &OnvifMediaServiceBase::AddAudioOutputConfiguration, outTok, profTok) !=
            RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to add audio output configuration [%s] to profile [%s].\n", outTok.c_str(),
                   profTok.c_str());
            return -1;
        }
        if (MediaFallback(media2, media, &OnvifMediaServiceBase::AddAudioDecoderConfiguration, decTok, profTok) !=
            RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to add audio decoder configuration [%s] to profile [%s].\n", decTok.c_str(),
                   profTok.c_str());
            return -1;
        }
    }
    OVF_MED_URI uri;
    if (MediaFallback(media2, media, &OnvifMediaServiceBase::GetStreamUri, profTok, 1, uri) != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get audio output rtsp path.\n");
        return -1;
    }
    std::string path;
    std::string port;
    GetPathPortFromUrl(uri.Uri, path, port);
    m_strUrl = "rtsp://" + host + ":" + (port.empty() ? std::to_string(rtspPort) : port) + path;
    return 0;
}

bool OnvifAudioOutSession::IsDecoderSupported(OnvifMedia2Service& media2, OnvifMediaService& media,
                                              const std::string& decConfTok)
{
    if (m_strFormat != "PCMU") {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported audio output format. [%s]\n", m_strFormat.c_str());
        return false;
    }
    const std::string khz = std::to_string(m_nSampleRate / 1000);
    const std::string hz = std::to_string(m_nSampleRate);
    OVF_MED_AUD_DEC_CONF_OPT opt;
    const int ret =
        MediaFallback(media2, media, &OnvifMediaServiceBase::GetAudioDecoderConfigurationOptions, decConfTok, opt);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get audio decoder conf [%s]'s option. [%d]\n", decConfTok.c_str(), ret);
        return false;
    }
    for (const OVF_MED_AUD_DEC_CODEC_OPT& c : opt.DecOptions) {
        if (CvtAudioCodecToType(c.Encoding) != "G711") {
            continue;
        }
        for (const std::string& rate : c.SampleRateRange) {
            if (rate == khz || rate == hz) {
                return true;
            }
        }
    }
    return false;
}

int OnvifAudioOutSession::GetAudioOutputConf(OnvifMedia2Service& media2, OnvifMediaService& media,
                                             const std::string& profTok, std::string& outConfTok)
{
    std::vector<OVF_MED_AUD_OUT_CONF> confs;
    int ret =
        MediaFallback(media2, media, &OnvifMediaServiceBase::GetCompatibleAudioOutputConfigurations, profTok, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get compatible audio output configuration list. [%d]\n", ret);
    } else if (!confs.empty()) {
        outConfTok = confs.front().Token;
        return 0;
    }
    confs.clear();
    ret = MediaFallback(media2, media, &OnvifMediaServiceBase::GetAudioOutputConfigurations, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get audio output configuration list. [%d]\n", ret);
        return -1;
    }
    if (confs.empty()) {
        return -1;
    }
    outConfTok = confs.front().Token;
    return 0;
}

int OnvifAudioOutSession::InitRTSPClient()
{
    m_pRtsp = DPNet::NewAudioBackRtsp();
    if (!m_pRtsp || !m_pRtsp->CreateClient(m_strUrl, "ONVIF Audio Output RTSP Client")) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to create a RTSP Client.\n");
        return -1;
    }
    m_ShutdownTrigger = m_pRtsp->CreateEventTrigger(ShutdownHandler);
    if (m_ShutdownTrigger == 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to create an event trigger ID.\n");
        return -1;
    }
    return 0;
}

int OnvifAudioOutSession::VerifyRTSPConn(const std::string& user, const std::string& password)
{
    std::string answer;
    if (!m_pRtsp || !m_pRtsp->SendOptions(user, password, -1, answer)) {
        DRVLOG(LOG_LEVEL_INFO, "Fail to get RTSP option command.\n");
        return -1;
    }
    if (answer.find("DESCRIBE") == std::string::npos) {
        DRVLOG(LOG_LEVEL_INFO, "No DESCRIBE in the list of RTSP options.\n");
        return -1;
    }
    return 0;
}

int OnvifAudioOutSession::GetSdpDescription(const std::string& user, const std::string& password)
{
    std::string sdp;
    bool ok = false;
    if (m_pRtsp) {
        ok = !user.empty() || !password.empty() ? m_pRtsp->DescribeWithPassword(user, password, sdp, true)
                                                : m_pRtsp->Describe(sdp, true);
    }
    if (!ok || sdp.empty()) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get SDP description. Error Code: \n(%s)\n",
               m_pRtsp ? m_pRtsp->ResultMsg().c_str() : "");
        return -1;
    }
    m_strSdp = sdp;
    DRVLOG(LOG_LEVEL_INFO, "SDP description:\n(%s)\n", m_strSdp.c_str());
    return 0;
}

int OnvifAudioOutSession::CreateMediaSession(unsigned frameSize, bool blSetMarker, bool blSkipReadSrcAddr)
{
    if (!m_pRtsp || !m_pRtsp->CreateMediaSession(m_strSdp)) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to create new media session\n");
        return -1;
    }
    auto fail = [this] {
        m_pRtsp->CloseMediaSession();
        return -1;
    };
    if (!m_pRtsp->HasBackSubsession()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get a audio back subsession.\n");
        return fail();
    }
    const std::string medium = m_pRtsp->MediumName();
    const std::string codec = m_pRtsp->CodecName();
    if (!m_pRtsp->InitiateAudioBackSubsession(m_strFormat, static_cast<unsigned>(m_nSampleRate),
                                              static_cast<uint8_t>(m_nBitsPerSample), static_cast<uint8_t>(m_nChannels),
                                              frameSize, blSetMarker ? 1 : 0, blSkipReadSrcAddr)) {
        DRVLOG(LOG_LEVEL_INFO, "Unable to initiate a sender for \"%s/%s\" subsession: %s\n", medium.c_str(),
               codec.c_str(), m_pRtsp->ResultMsg().c_str());
        return fail();
    }
    if (!m_pRtsp->SetupBackSubsession(false, false, false, true)) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to setup \"%s/%s\" subsession: %s\n", medium.c_str(), codec.c_str(),
               m_pRtsp->ResultMsg().c_str());
        return fail();
    }
    if (!m_pRtsp->HasRtpSink()) {
        const int port = static_cast<int>(m_pRtsp->ClientPort());
        DRVLOG(LOG_LEVEL_INFO, "Failed to get the rtp sink for \"%s/%s\" subsession (client ports %d-%d)\n",
               medium.c_str(), codec.c_str(), port, port + 1);
        return fail();
    }
    if (!m_pRtsp->PlayMediaSession(0.0, -1.0, 1.0f, true)) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to start playing session: %s\n", m_pRtsp->ResultMsg().c_str());
        return fail();
    }
    m_blMediaSession = true;
    m_blBackSubsession = true;
    return 0;
}

int OnvifAudioOutSession::SetLiveSourceCallBackFunc(DPNet::AudioBackRtsp::ReadCallback callback, void* clientData)
{
    if (m_strFormat != "PCMU") {
        DRVLOG(LOG_LEVEL_INFO, "Unsuppoted audio output format.\n");
        return -1;
    }
    return m_pRtsp && m_pRtsp->SetLiveSourceReader(callback, clientData) ? 0 : -1;
}

void OnvifAudioOutSession::RemoveAddedAudioConfs(OnvifMedia2Service& media2, OnvifMediaService& media,
                                                 const std::list<OVF_MED_PROFILE>& before)
{
    std::list<OVF_MED_PROFILE> after;
    if (MediaFallback(media2, media, &OnvifMediaServiceBase::GetProfiles, after) != RET_ONVIFSOAP_SUCCESS) {
        return;
    }
    for (const OVF_MED_PROFILE& now : after) {
        for (const OVF_MED_PROFILE& was : before) {
            if (was.Token != now.Token) {
                continue;
            }
            const std::string& dec = now.AudioDecoderConfiguration.Token;
            if (!IsSet(was.AudioDecoderConfiguration.Token) && IsSet(dec)) {
                MediaFallback(media2, media, &OnvifMediaServiceBase::RemoveAudioDecoderConfiguration, dec, now.Token);
            }
            const std::string& out = now.AudioOutputConfiguration.Token;
            if (!IsSet(was.AudioOutputConfiguration.Token) && IsSet(out)) {
                MediaFallback(media2, media, &OnvifMediaServiceBase::RemoveAudioOutputConfiguration, out, now.Token);
            }
            break;
        }
    }
}

int OnvifAudioOutSession::RTSPConnTest(OnvifMedia2Service& media2, OnvifMediaService& media, const std::string& host,
                                       int rtspPort, const std::string& user, const std::string& password,
                                       const std::string& format, const std::string& sampleRate, std::string& channels)
{
    std::list<OVF_MED_PROFILE> before;
    const int got = MediaFallback(media2, media, &OnvifMediaServiceBase::GetProfiles, before);
    if (got != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get profile list. [%d]\n", got);
        return -1;
    }
    m_strFormat = format;
    m_nSampleRate = atoi(sampleRate.c_str());
    int result = -1;
    if (GetAudioOutStmUri(media2, media, host, rtspPort) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get a audio back stream URI.\n");
    } else if (InitRTSPClient() != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to initiate a RTSP client.\n");
    } else if (VerifyRTSPConn(user, password) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to verify RTSP connection.\n");
    } else if (GetSdpDescription(user, password) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get the SDP description.\n");
    } else if (!m_pRtsp->CreateMediaSession(m_strSdp)) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to create new media session\n");
    } else {
        if (!m_pRtsp->HasBackSubsession()) {
            DRVLOG(LOG_LEVEL_NOTICE, "No audio back subsession found.\n");
        } else if (m_pDeviceCap && !m_pDeviceCap->IsApiSpecified("SKIP_CHECK_AO_CODEC") &&
                   m_pRtsp->CodecName() != format) {
            // A back channel of another codec is no usable one.
        } else {
            if (static_cast<int>(m_pRtsp->Channels()) != atoi(channels.c_str())) {
                channels = std::to_string(m_pRtsp->Channels());
            }
            result = 0;
        }
        m_pRtsp->CloseMediaSession();
    }
    RemoveAddedAudioConfs(media2, media, before);
    return result;
}

bool OnvifAudioOutSession::WouldOverflow(size_t length)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nMaxQueueBytes < m_Queue.size() + length;
}

int OnvifAudioOutSession::EnqueueData(const char* data, int length)
{
    if (!data || length <= 0) {
        return 0;
    }
    // A chunk longer than the whole queue could never fit: it goes in pieces.
    const size_t piece = m_nMaxQueueBytes > 0 ? m_nMaxQueueBytes : static_cast<size_t>(length);
    for (size_t off = 0; off < static_cast<size_t>(length); off += piece) {
        const size_t n = std::min(piece, static_cast<size_t>(length) - off);
        bool room = false;
        for (int check = 0; check < kEnqueueChecks && !(room = !WouldOverflow(n)); ++check) {
            OWClock::SleepMs(kEnqueueSleepMs);
        }
        if (!room) {
            DRVLOG(LOG_LEVEL_INFO, "Audio output queue full: %zu bytes dropped.\n", static_cast<size_t>(length) - off);
            return 0;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.insert(m_Queue.end(), data + off, data + off + n);
    }
    return 0;
}

unsigned OnvifAudioOutSession::ReadQueue(unsigned char* buf, unsigned maxBytes)
{
    for (int pass = 0; pass < kReadPasses; ++pass) {
        unsigned n = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_cStop) {
                return 0;
            }
            n = static_cast<unsigned>(std::min<size_t>(m_Queue.size(), maxBytes));
            if (n > 0) {
                memcpy(buf, m_Queue.data(), n);
                m_Queue.erase(m_Queue.begin(), m_Queue.begin() + n);
                const int64_t bytesPerSec = static_cast<int64_t>(m_nSampleRate) * m_nBitsPerSample * m_nChannels / 8;
                if (bytesPerSec > 0) {
                    m_PlayedUntilUs = std::max(m_PlayedUntilUs, OWClock::MonotonicUs()) +
                                      static_cast<int64_t>(n) * 1000000 / bytesPerSec;
                }
            }
        }
        if (n > 0) {
            return n;
        }
        OWClock::SleepMs(kReadSleepMs);
    }
    return 0;
}

bool OnvifAudioOutSession::IsQueueEmpty()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Queue.empty();
}

bool OnvifAudioOutSession::IsStopped()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_cStop != 0;
}

void OnvifAudioOutSession::WaitQueueDrained()
{
    for (int check = 0; check < kDrainChecks; ++check) {
        if (IsQueueEmpty()) {
            break;
        }
        if (check + 1 < kDrainChecks) {
            OWClock::SleepMs(kDrainSleepMs);
        }
    }
    int64_t leftUs = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        leftUs = m_PlayedUntilUs - OWClock::MonotonicUs();
    }
    // At most the queue's length of audio can be ahead of the clock.
    if (leftUs > 0 && m_nMaxQueueBytes > 0) {
        OWClock::SleepUs(std::min<int64_t>(leftUs, kMaxPlayAheadUs));
    }
}

void OnvifAudioOutSession::StopEventLoop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_cStop = static_cast<char>(255);
    }
    if (m_pRtsp) {
        m_pRtsp->WakeEventLoop();
    }
}

void OnvifAudioOutSession::SendKeepAlive(const std::string& user, const std::string& password)
{
    if (!m_pRtsp) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_blKeepAlivePending || OWClock::NowSec() - m_tLastOptions < kKeepAliveSec) {
            return;
        }
        m_blKeepAlivePending = true;
    }
    auto send = [this, user, password] {
        std::string answer;
        const bool ok = m_pRtsp->SendOptions(user, password, 0, answer);
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (ok) {
            m_tLastOptions = static_cast<time_t>(OWClock::NowSec());
        }
        m_blKeepAlivePending = false;
    };
    if (!m_pRtsp->Post(send)) {
        send();  // the loop has ended: nothing else uses the client
    }
}

void OnvifAudioOutSession::TeardownSession()
{
    if (m_pRtsp && m_blMediaSession) {
        m_pRtsp->TeardownMediaSession(true);
        m_pRtsp->CloseMediaSession();
    }
    m_blMediaSession = false;
}

void OnvifAudioOutSession::TriggerShutdown()
{
    delete m_pShutdownArg;
    m_pShutdownArg = new AudioOutShutdownArg{m_pRtsp.get(), m_blMediaSession};
    if (m_pRtsp) {
        m_pRtsp->TriggerEvent(m_ShutdownTrigger, m_pShutdownArg);
    }
    OWClock::SleepSec(2);
}

int OnvifAudioOutSession::RunSender()
{
    if (!m_pRtsp) {
        return 0;
    }
    m_pRtsp->PlayAudio();
    m_pRtsp->DoEventLoop([this] { return IsStopped(); });
    return 0;
}

void ShutdownHandler(void* clientData)
{
    auto* arg = static_cast<AudioOutShutdownArg*>(clientData);
    if (!arg || !arg->pRtsp || !arg->blMediaSession) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to shutdown audio out.\n");
        return;
    }
    arg->pRtsp->TeardownMediaSession(true);
    arg->blMediaSession = false;
}

unsigned AudioOutReadCallback(unsigned char* buf, unsigned maxBytes, void* clientData)
{
    auto* session = static_cast<OnvifAudioOutSession*>(clientData);
    return session ? session->ReadQueue(buf, maxBytes) : 0;
}

void* AudioOutThreadMain(void* arg)
{
    auto* session = static_cast<OnvifAudioOutSession*>(arg);
    if (session) {
        session->RunSender();
    }
    return nullptr;
}
