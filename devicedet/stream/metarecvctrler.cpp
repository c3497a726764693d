#include "stream/metarecvctrler.h"

#include <cstring>

#include "stream/rtpmetadatadetector.h"
#include "transport/sharedchannel.h"

AcapRecvCtrler::AcapRecvCtrler(RtpMetaDataDetector* detector)
    : m_pDetector(detector), m_pRecvBuf(new char[kRecvBufSize])
{
    memset(m_pRecvBuf, 0, kRecvBufSize);
}

AcapRecvCtrler::~AcapRecvCtrler() { delete[] m_pRecvBuf; }

char* AcapRecvCtrler::GetRecvBuf(int /*index*/, int& size)
{
    size = kRecvBufSize;
    return m_pRecvBuf;
}

void AcapRecvCtrler::RecvMetaData(int /*index*/, MediaSubsession* /*subsession*/, char* data, unsigned length,
                                  int /*complete*/, int /*payloadType*/)
{
    if (m_pDetector == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL RtpHdrDetector\n");
        return;
    }
    // The detector terminates the document at its length: only documents shorter than the
    // buffer, held in it, are passed on.
    if (data != m_pRecvBuf || length >= static_cast<unsigned>(kRecvBufSize)) {
        TRLOG(LOG_LEVEL_NOTICE, "Metadata document of %u bytes refused.\n", length);
        return;
    }
    m_pDetector->UpdateTrigger(data, static_cast<int>(length));
}

MobotixVARecvCtrler::MobotixVARecvCtrler(RtpMetaDataDetector* detector) : AcapRecvCtrler(detector) {}

bool MobotixVARecvCtrler::IsValidSubsession(MediaSubsession* subsession)
{
    if (subsession == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "NULL MediaSubsession\n");
        return false;
    }
    return strcmp(subsession->mediumName(), "application") == 0;
}
