// The base of the detectors that read a camera's RTSP metadata stream (XML documents in an
// "application" track): it runs the recorder's RTSP receiver with a metadata receiver
// controller (metarecvctrler.h), parses each document once, lets the subclass turn it into
// statuses (ParseMetaData) and writes them to the indexed and plain event buffers, for itself
// and, when it owns the camera's event channel, for every registered metadata detector.
#pragma once

#include <libxml/tree.h>

#include <map>

#include "core/devicedetector.h"
#include "recorderhost/rtspreceiver.h"

// One status of an indexed event buffer.
struct STS_INFO {
    bool trig = false;
    int level = 0;
};
// Index of the indexed event buffer -> its status.
using STS_MAP = std::map<int, STS_INFO>;

class RtpMetaDataDetector : public DeviceDetector {
public:
    RtpMetaDataDetector(const DetHandlerSet& set, int value);
    ~RtpMetaDataDetector() override;

    // Clears the running flag, wakes the receiver and joins the thread: 0, or -2 when not
    // running.
    int Stop() override;
    // One received document of `length` bytes; data holds at least length + 1 bytes.
    void UpdateTrigger(char* data, int length);

    // Completes the receiver parameters (path, port, transport); true on success.
    virtual bool UpdateConnParams(RTSP_RECV_PARAM& param) = 0;
    // The statuses of one document; true when it gave any.
    virtual bool ParseMetaData(xmlDoc* doc, STS_MAP& statuses) = 0;
    virtual void UpdateSts(STS_MAP statuses);
    // The controller of the metadata session; the caller deletes it.
    virtual ReceiverCtrler* NewRecvCtrler() = 0;

    // The pause before the next pass of the receive loop, after `refusedInARow` passes in a
    // row that could start no session (0: the last pass ran one): 300 ms after a session, then
    // 1 s, doubled with each further refusal up to 32 s.
    static int64_t PassPauseMs(int refusedInARow);

protected:
    int DetMain() override;

    int m_Value;
    RtspReceiver* m_pReceiver;
    // Guards m_pReceiver against Stop from another thread.
    pthread_mutex_t m_ReceiverMutex;
};
