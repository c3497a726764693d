// The base of the detectors whose camera pushes its events as an endless HTTP multipart
// response: the recorder's media fetcher connects and frames the stream, this class pulls one
// part after another and hands each to the vendor subclass's parsers, for itself and, when it
// owns the camera's event channel, for every registered multipart detector.
#pragma once

#include <pthread.h>

#include <string>

#include "core/devicedetector.h"

class MultipartDetector : public DeviceDetector {
public:
    // What Detect fetches besides the part's content.
    enum { FETCH_CONTENT = 0, FETCH_FRONT_OPT = 1, FETCH_BACK_OPT = 2 };

    MultipartDetector(const DetHandlerSet& set, int timeOut, int version);
    ~MultipartDetector() override;

    // One part into buf (grown to the part's length plus a terminator; a part above 1 MiB is
    // a failed part). 0, or -1.
    int Detect(char*& buf, unsigned& capacity);
    // Reports one part's verdict (`result` 0: fetched) to this detector, then to the
    // registered multipart detectors of the camera.
    void UpdateAllTrigger(const char* part, int length, int result);
    void UpdateTrigger(const char* part, int length, int result);
    void UpdateDITrigger(const char* part, int length, int result);
    void UpdateAppTrigger(const char* part, int length, int result);
    // The content bytes of the part last fetched (0 before the first and after a failed one),
    // for a registered detector those of the part its channel's owner hands it: parsers of
    // binary content read no further than this, not to the buffer's end.
    int PartLength() const { return m_PartLength; }

protected:
    int DetMain() override;

    virtual int GetPathPort(std::string& path, int& port) = 0;
    virtual bool IsTrig(const char* part, int length, int& level);
    virtual bool IsTrig(int port, const char* part, int length, int& level);
    virtual void UpdateSts(const char* part, int length);

    pthread_mutex_t m_MultipartMutex;
    int m_FetchOpt;
    int m_TimeOut;
    int m_HttpVersion;
    MFHandler m_MFHandler;

private:
    int m_PartLength = 0;
    // The media fetcher's options of this camera.
    std::map<std::string, std::string> StreamOptions();
};
