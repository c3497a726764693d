// The D-Link talk channel: frames, pacing and the end handshake.
#include "deviceapi/camapi/dlink/nipca3talk.h"

#include <cstdlib>
#include <cstring>

#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/retcamapi.h"
#include "delaytimer.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const int kNipca3TalkChunkBytes = 1024;

void Nipca3PutLE32(std::string& buf, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        buf[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

void Nipca3PutLE16(std::string& buf, size_t at, uint16_t v)
{
    buf[at] = static_cast<char>(v & 0xFF);
    buf[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

}  // namespace

std::string DLinkTalkSession::CtrlFrame(uint32_t seq, int64_t nowUs, uint32_t code)
{
    std::string f(32, '\0');
    Nipca3PutLE32(f, 0, 0xF7010000u);
    Nipca3PutLE32(f, 4, 32);
    Nipca3PutLE32(f, 8, 4);
    Nipca3PutLE32(f, 12, seq);
    Nipca3PutLE32(f, 16, static_cast<uint32_t>(nowUs / 1000000));
    Nipca3PutLE32(f, 20, static_cast<uint32_t>(nowUs % 1000000));
    Nipca3PutLE32(f, 24, code);
    Nipca3PutLE32(f, 28, code);
    return f;
}

std::string DLinkTalkSession::AudioHeader(uint32_t seq, int64_t nowUs, uint32_t length)
{
    std::string h(40, '\0');
    Nipca3PutLE32(h, 0, 0xF6010000u);
    Nipca3PutLE32(h, 4, 40);
    Nipca3PutLE32(h, 8, length);
    Nipca3PutLE32(h, 12, seq);
    Nipca3PutLE32(h, 16, static_cast<uint32_t>(nowUs / 1000000));
    Nipca3PutLE32(h, 20, static_cast<uint32_t>(nowUs % 1000000));
    Nipca3PutLE32(h, 24, 0);
    Nipca3PutLE16(h, 28, 1);
    Nipca3PutLE16(h, 30, 1);
    Nipca3PutLE16(h, 32, 8000);
    Nipca3PutLE16(h, 34, 8);
    Nipca3PutLE32(h, 36, 0);
    return h;
}

int DLinkTalkSession::BuildConnection(const kit::UploadTarget& target)
{
    m_Upload.Close();
    m_nSeqNo = 0;
    kit::LongUpload::Options o;
    o.method = "POST";
    o.contentType = "audio/ACAS";
    o.connection = "Keep-Alive";
    o.cacheControl = "";
    o.contentLength = 2000000000;
    o.timeoutSec = 10;
    o.httpVersion = DPNet::HTTP_VER_1_0;
    const int ret = m_Upload.Open(target, "/dev2/dgtalkie.cgi", o);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Build post connection failed[%d].\n", ret);
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int DLinkTalkSession::SendAudioCtrlCode(uint32_t code)
{
    if (!m_Upload.IsOpen()) {
        return -1;
    }
    const std::string f = CtrlFrame(m_nSeqNo++, OWClock::RealtimeUs(), code);
    const int n = m_Upload.Write(f.data(), static_cast<int>(f.size()));
    OWClock::SleepMs(20);
    return n < 0 ? -1 : 0;
}

int DLinkTalkSession::StartSession()
{
    if (SendAudioCtrlCode(kTalkHeartBeat) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to heart beat.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    if (SendAudioCtrlCode(kTalkOccupy) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to occupy.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    if (SendAudioCtrlCode(kTalkStart) != 0) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int DLinkTalkSession::SendAudioHeader(int length)
{
    const std::string h = AudioHeader(m_nSeqNo++, OWClock::RealtimeUs(), static_cast<uint32_t>(length));
    return m_Upload.Write(h.data(), static_cast<int>(h.size())) < 0 ? -1 : 0;
}

int DLinkTalkSession::SendAudioPackage(const char* data, int length, int& offset)
{
    if (!m_Upload.IsOpen()) {
        return -1;
    }
    if (SendAudioHeader(length) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to send audio header.\n");
        return -1;
    }
    if (m_Upload.Write(data + offset, length) < 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to send audio data.\n");
        return -1;
    }
    offset += length;
    return 0;
}

int DLinkTalkSession::SendAudioData(const char* data, int& length)
{
    const int64_t now = OWClock::NowSec();
    if (!m_blBeatSet) {
        m_blBeatSet = true;
        m_LastBeatSec = now;
    }
    DelayTimer timer(0);
    timer.BeginTiming();
    if (now - m_LastBeatSec > 29 || m_LastBeatSec - now > 29) {
        if (SendAudioCtrlCode(kTalkHeartBeat) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to send heart beat signal.\n");
        }
        m_LastBeatSec = now;
    }
    int offset = 0;
    while (offset < length) {
        const int chunk = length - offset < kNipca3TalkChunkBytes ? length - offset : kNipca3TalkChunkBytes;
        if (SendAudioPackage(data, chunk, offset) != 0) {
            length = -1;
            return RET_CAMAPI_CONNECT_FAIL;
        }
    }
    if (m_nBytesPerSec > 0) {
        const float seconds = static_cast<float>(length) / static_cast<float>(m_nBytesPerSec);
        timer.SetDelayTime(static_cast<int64_t>(seconds * 1000000.0f - 10000.0f));
        timer.Delay();
    }
    return 0;
}

int DLinkTalkSession::EndSession()
{
    if (SendAudioCtrlCode(kTalkEnd) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to end talk.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    if (SendAudioCtrlCode(kTalkRelease) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to release.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    if (SendAudioCtrlCode(kTalkEndSession) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to end session.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

bool DLinkTalkSession::IsEndSuccess()
{
    std::string line;
    if (m_Upload.ReadLine(line, 128) < 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to read session data.\n");
        return false;
    }
    const size_t sp = line.find(' ');
    if (sp == std::string::npos) {
        return false;
    }
    const std::string proto = line.substr(0, sp);
    if (proto.compare(0, 8, "HTTP/1.0") != 0 && proto.compare(0, 8, "HTTP/1.1") != 0) {
        return false;
    }
    size_t codeAt = line.find_first_not_of(' ', sp);
    if (codeAt == std::string::npos) {
        return false;
    }
    const std::string code = line.substr(codeAt, line.find(' ', codeAt) - codeAt);
    return !code.empty() && TextToInt(code) == 200;
}
