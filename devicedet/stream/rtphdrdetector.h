// The base of the detectors that read a camera's event state from its RTSP video: the RTP
// header extensions, or the SEI and user-data units of the video itself. With a path or port of
// its own the detector runs its own RTSP session through the recorder's receiver and a receiver
// controller (detrecvctrler.h) that hands the data to OnRecvExtData; with neither it asks the
// recorder's RTSP fetch object for the latest extension data every 300 ms. Each piece of data
// is judged by this detector and, when it owns the camera's event channel, by every registered
// RTP header detector.
#pragma once

#include <pthread.h>

#include <string>

#include "core/devicedetector.h"

class ReceiverCtrler;
class RtspReceiver;

class RtpHdrDetector : public DeviceDetector {
public:
    explicit RtpHdrDetector(const DetHandlerSet& set);
    ~RtpHdrDetector() override;

    // DoUpdateTrigger of this detector and of the registered RTP header detectors.
    void UpdateAllTrigger(const char* data, int length, int result);
    // From the receiver controllers: UpdateAllTrigger when result is 0 or 2.
    void OnRecvExtData(const char* data, int length, int result);
    void DoUpdateDITrigger(const char* data, int length);

    // The header path and port: 0 on success. An empty path with port 0 reads the recorder's
    // RTSP fetch object instead of a session of its own.
    virtual int GetPathPort(std::string& path, int& port) = 0;
    // The controller of the own session (a DPDetRecvCtrler by default); the caller deletes it.
    virtual ReceiverCtrler* NewRecvCtrler();
    virtual bool IsTrig(const char* data, int length, int& level);
    virtual bool IsTrig(int port, const char* data, int length, int& level);
    virtual void DoUpdateTrigger(const char* data, int length, int result);
    // The next extension data of the RTSP fetch object into buf (grown as needed, capacity
    // follows); 0, 1 on failure, or 2 (a subclass's "updated as well").
    virtual int FetchExtData(char*& buf, int& capacity, int& length, RtspFetchHandler& fetch);

protected:
    int DetMain() override;
    // Wakes the receiver so that the detector thread leaves its receive loop.
    void OnStop() override;

    void DoDetMain();
    void DoShareDetMain();

    RtspReceiver* m_pReceiver;
    // Guards m_pReceiver against OnStop from the recorder's thread.
    pthread_mutex_t m_ReceiverMutex;
};
