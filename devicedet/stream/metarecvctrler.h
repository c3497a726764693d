// The receiver controllers of the metadata detectors: AcapRecvCtrler hands every document of
// the session to an RtpMetaDataDetector; MobotixVARecvCtrler takes "application" tracks only.
// A document is passed on only when it is shorter than the controller's buffer, so that the
// detector's terminator after it stays inside the buffer.
#pragma once

#include "recorderhost/rtspreceiver.h"

class RtpMetaDataDetector;

class AcapRecvCtrler : public ReceiverCtrler {
public:
    static const int kRecvBufSize = 102400;

    explicit AcapRecvCtrler(RtpMetaDataDetector* detector);
    ~AcapRecvCtrler() override;
    AcapRecvCtrler(const AcapRecvCtrler&) = delete;
    AcapRecvCtrler& operator=(const AcapRecvCtrler&) = delete;

    char* GetRecvBuf(int index, int& size) override;
    void RecvMetaData(int index, MediaSubsession* subsession, char* data, unsigned length, int complete,
                      int payloadType) override;

protected:
    RtpMetaDataDetector* m_pDetector;
    char* m_pRecvBuf;
};

class MobotixVARecvCtrler : public AcapRecvCtrler {
public:
    explicit MobotixVARecvCtrler(RtpMetaDataDetector* detector);
    bool IsValidSubsession(MediaSubsession* subsession) override;
};
