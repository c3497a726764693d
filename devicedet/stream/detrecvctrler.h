// The receiver controllers of the RTP header detectors: DPDetRecvCtrler takes the video track
// and hooks its RTP header-extension data to the detector (RecvExtDataCallback), with a
// watchdog that ends a session that brought no video for 15 s; AxisMp4DetRecvCtrler looks into
// the video itself for event units (H.264 SEI, MPEG-4 user data).
#pragma once

#include <ctime>

#include "recorderhost/rtspreceiver.h"

class RtpHdrDetector;

// The header-extension handler stored in the RTP source; clientData is the RtpHdrDetector.
void RecvExtDataCallback(const void* ignored, int length, char* data, void* clientData);

class DPDetRecvCtrler : public ReceiverCtrler {
public:
    explicit DPDetRecvCtrler(RtpHdrDetector* detector);

    bool IsValidSubsession(MediaSubsession* subsession) override;
    void AfterSetupSubsession(int index, MediaSubsession* subsession) override;
    char* GetRecvBuf(int index, int& size) override;
    void RecvMetaData(int index, MediaSubsession* subsession, char* data, unsigned length, int complete,
                      int payloadType) override;
    int GetPollingInterval() override;
    void PollingTask(RtspReceiver* receiver) override;

    // Notes the time of video data.
    void UpdateRecvTime(MediaSubsession* subsession);

    // Seconds without video after which the watchdog ends the session.
    static const int kVideoSilenceSec = 15;

protected:
    RtpHdrDetector* m_pDetector;
    time_t m_LastVideoTime;
};

class AxisMp4DetRecvCtrler : public DPDetRecvCtrler {
public:
    static const int kRecvBufSize = 128;

    explicit AxisMp4DetRecvCtrler(RtpHdrDetector* detector);

    void AfterSetupSubsession(int index, MediaSubsession* subsession) override;
    char* GetRecvBuf(int index, int& size) override;
    void RecvMetaData(int index, MediaSubsession* subsession, char* data, unsigned length, int complete,
                      int payloadType) override;

    // The codec tag of the video track: 0 until set up.
    unsigned CodecTag() const { return m_CodecTag; }

private:
    unsigned m_CodecTag;
    char m_RecvBuf[kRecvBufSize];
};
