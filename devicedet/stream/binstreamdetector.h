// The base of the detectors that keep one connection to the camera open and read its events as
// they come: an HTTP response that never ends (fixed-size records, kind 0, or text lines, kinds
// 1 and 5), text lines on a TCP port (kind 2), the Instar data channel (kind 3) or the ACTi
// motion-information stream (kind 4). Every unit read is handed to this detector and, when it
// owns the camera's event channel, to every registered binary-stream detector; a read failure
// resets them all and reconnects. An optional routine thread updates the detectors at a fixed
// period while the stream is quiet.
//
// Bounds: a unit never overruns the read buffer. Records and lines are read into it; an Instar
// frame or ACTi chunk longer than the buffer is read whole and its first size - 1 bytes kept; an
// Instar frame whose length field is below its 12 header bytes or announces more than 1 MiB is
// a read failure. A line connection the peer closed reconnects at once; only a read time-out
// counts as silence (the previous unit is replayed for up to 60 s).
//
// Locks: an update mutex serialises UpdateTrigger of one detector between the detector thread
// and the routine thread; it is taken before the detector mutex (and so before the registry's).
#pragma once

#include <pthread.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/devicedetector.h"
#include "owhttp.h"
#include "owsocket.h"

class BinStreamDetector : public DeviceDetector {
public:
    // Connection kinds.
    enum {
        CONN_HTTP_RECORD = 0,
        CONN_HTTP_LINE = 1,
        CONN_TCP_LINE = 2,
        CONN_INSTAR = 3,
        CONN_ACTI = 4,
        CONN_HTTP_TEXT_PLAIN = 5,
    };
    // Largest Instar frame data announced by its length field.
    static const int kMaxInstarFrameBytes = 1024 * 1024;
    // Largest ACTi chunk (its hexadecimal length plus the CR LF after the data).
    static const int kMaxActiChunkBytes = 8192;

    BinStreamDetector(const DetHandlerSet& set, const std::string& stmPath, int readBufSize, int connKind,
                      int timeOut, bool clientOpt);
    ~BinStreamDetector() override;

    // Runs the routine thread from the next start, every periodUs (1000 when 0).
    void EnableRoutine(int periodUs);
    void RoutineThreadCreate();
    void RoutineThreadStop();

    // 0, or -1.
    int Connect();
    // The driver's GetDetPathPort under the lent-driver lock (-1 without a driver).
    int DetPathPortLocked(std::string& path, int& port);
    // 0 or 1.
    int SendInstarRequest();
    int SendActiRequest();
    // 0, 1 (no status), 3 (read failure) or 4 (status 403).
    int VerifyInstarResponse();
    // 0 or 3.
    int VerifyActiResponse();

    // This detector's verdict on one unit, by detection type.
    void UpdateTrigger(const char* data, int length);
    void UpdateDITrigger(const char* data, int length);
    void UpdateAppTrigger(const char* data, int length);
    // This detector and, from the owner of the channel, every registered binary-stream detector.
    void UpdateAllTrigger(const char* data, int length);

    virtual bool IsTrig(const char* data, int length, int& level);
    virtual bool IsTrig(int port, const char* data, int length, int& level);
    virtual void UpdateSts(const char* data, int length);
    virtual void SetStmPath(const std::string& path);

protected:
    int DetMain() override;
    void OnStop() override;

    DPNet::OWHttpClient m_HttpClient;
    int m_HttpVersion;
    pthread_mutex_t m_ConnMutex;
    std::atomic<bool> m_blRoutineStop;
    std::unique_ptr<DPNet::OWSocket> m_pStmSocket;
    int m_TimeOut;
    int m_ReadBufSize;
    std::string m_strStmPath;
    int m_ConnKind;
    bool m_blClientOpt;
    bool m_blRoutineEnabled;
    int m_RoutinePeriodUs;
    pthread_mutex_t m_RoutineMutex;
    pthread_t m_RoutineThread;
    // Serialises UpdateTrigger of this detector (see the lock order above).
    pthread_mutex_t m_UpdateMutex;

private:
    // How one read of a unit ended.
    enum ReadResult { READ_UNIT, READ_SKIP, READ_FAIL };

    static void* RoutineFunc(void* detector);
    void RoutineLoop();
    bool IsRegisteredType() const;
    // Prepares the client or the socket of the kind; false when the path and port are missing.
    bool SetUpConnection();
    ReadResult ReadUnit(char* buf, int64_t& startSec, int& emptyLines);
    ReadResult ReadRecord(char* buf);
    ReadResult ReadLine(char* buf, int64_t& startSec, int& emptyLines);
    ReadResult ReadInstarFrame(char* buf);
    ReadResult ReadActiChunk(char* buf);
    // Reads n bytes of the stream socket, keeping the first size - 1 in buf (NUL after them).
    bool ReadKept(char* buf, int n);
    void ResetAll();
    // Resolves the camera's host to its numeric IPv4 address; false when it cannot.
    bool ResolveHost(std::string& address);
};
