#include "stream/detrecvctrler.h"

#include <cstdlib>
#include <cstring>

#include "owclock.h"
#include "stream/rtphdrdetector.h"
#include "transport/sharedchannel.h"

namespace {

const unsigned kTagH264 = 0x68323634;  // 'h264'
const unsigned kTagMp4v = 0x6d703476;  // 'mp4v'
const int kPollSec = 5;

bool IsVideo(MediaSubsession* subsession) { return strcmp(subsession->mediumName(), "video") == 0; }

// The receiver's handler form, handed on to RecvExtDataCallback.
void OnHdrExt(void* unused, unsigned length, unsigned char* data, void* clientData)
{
    RecvExtDataCallback(unused, static_cast<int>(length), reinterpret_cast<char*>(data), clientData);
}

// Whether 00 00 01 B2 0A 03 starts somewhere with at least one byte after it.
bool HasMp4EventUnit(const char* data, unsigned length)
{
    static const unsigned char kUnit[6] = {0x00, 0x00, 0x01, 0xB2, 0x0A, 0x03};
    if (length < 7) {
        return false;
    }
    for (unsigned pos = 0; pos + 7 <= length; ++pos) {
        if (memcmp(data + pos, kUnit, sizeof(kUnit)) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void RecvExtDataCallback(const void* /*ignored*/, int length, char* data, void* clientData)
{
    if (clientData != nullptr) {
        static_cast<RtpHdrDetector*>(clientData)->OnRecvExtData(data, length, 0);
    }
}

DPDetRecvCtrler::DPDetRecvCtrler(RtpHdrDetector* detector) : m_pDetector(detector), m_LastVideoTime(0) {}

bool DPDetRecvCtrler::IsValidSubsession(MediaSubsession* subsession)
{
    if (subsession == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL MediaSubsession\n");
        return false;
    }
    return IsVideo(subsession);
}

void DPDetRecvCtrler::AfterSetupSubsession(int /*index*/, MediaSubsession* subsession)
{
    if (subsession == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL MediaSubsession\n");
        return;
    }
    if (IsVideo(subsession) && subsession->rtpSource() != nullptr) {
        subsession->rtpSource()->SetHdrExtHandler(&OnHdrExt, m_pDetector);
    }
}

char* DPDetRecvCtrler::GetRecvBuf(int /*index*/, int& size)
{
    size = 0;
    return nullptr;
}

void DPDetRecvCtrler::RecvMetaData(int /*index*/, MediaSubsession* subsession, char* /*data*/, unsigned /*length*/,
                                   int /*complete*/, int /*payloadType*/)
{
    UpdateRecvTime(subsession);
}

void DPDetRecvCtrler::UpdateRecvTime(MediaSubsession* subsession)
{
    if (subsession == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL MediaSubsession\n");
        return;
    }
    if (IsVideo(subsession)) {
        m_LastVideoTime = static_cast<time_t>(OWClock::NowSec());
    }
}

int DPDetRecvCtrler::GetPollingInterval() { return kPollSec; }

void DPDetRecvCtrler::PollingTask(RtspReceiver* receiver)
{
    if (receiver == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL RtspReceiver\n");
        return;
    }
    const long long silence = static_cast<long long>(OWClock::NowSec()) - static_cast<long long>(m_LastVideoTime);
    if (std::llabs(silence) > kVideoSilenceSec) {
        receiver->Stop(false);
    }
}

AxisMp4DetRecvCtrler::AxisMp4DetRecvCtrler(RtpHdrDetector* detector) : DPDetRecvCtrler(detector), m_CodecTag(0)
{
    memset(m_RecvBuf, 0, sizeof(m_RecvBuf));
}

void AxisMp4DetRecvCtrler::AfterSetupSubsession(int /*index*/, MediaSubsession* subsession)
{
    if (subsession == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL MediaSubsession\n");
        return;
    }
    if (!IsVideo(subsession)) {
        return;
    }
    if (strcmp(subsession->codecName(), "H264") == 0) {
        m_CodecTag = kTagH264;
    } else if (strcmp(subsession->codecName(), "MP4V-ES") == 0) {
        m_CodecTag = kTagMp4v;
    }
}

char* AxisMp4DetRecvCtrler::GetRecvBuf(int /*index*/, int& size)
{
    size = kRecvBufSize;
    return m_RecvBuf;
}

void AxisMp4DetRecvCtrler::RecvMetaData(int /*index*/, MediaSubsession* subsession, char* data, unsigned length,
                                        int /*complete*/, int /*payloadType*/)
{
    if (m_pDetector == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL RtpHdrDetector\n");
        return;
    }
    UpdateRecvTime(subsession);
    if (data == nullptr) {
        return;
    }
    if (m_CodecTag == kTagH264) {
        // The receiver hands H.264 units with their 4-byte start code.
        const char* unit = data;
        unsigned n = length;
        if (n >= 4 && memcmp(unit, "\0\0\0\1", 4) == 0) {
            unit += 4;
            n -= 4;
        }
        if (n > 0 && (static_cast<unsigned char>(unit[0]) & 0x1f) == 6) {
            m_pDetector->OnRecvExtData(data, static_cast<int>(length), 0);
        }
    } else if (m_CodecTag == kTagMp4v && HasMp4EventUnit(data, length)) {
        m_pDetector->OnRecvExtData(data, static_cast<int>(length), 0);
    }
}
