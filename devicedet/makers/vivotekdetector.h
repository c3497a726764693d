// Vivotek detectors: digital inputs polled per input or all at once, the audio level of the
// camera's volume stream against the alarm level a side thread reads from the camera, motion,
// tampering and PIR from the user-data block of the video (JPEG marker segment or RTP header
// extension), and analytics apps from the camera's WebSocket events.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "detkit/sidethread.h"
#include "owhttp.h"
#include "stream/binstreamdetector.h"
#include "stream/rtphdrdetector.h"
#include "transport/cgiquerydetector.h"
#include "transport/jpghdrdetector.h"
#include "transport/websocketdetector.h"

class Vivotek2DI : public CgiQueryDetector {
public:
    explicit Vivotek2DI(const DetHandlerSet& set);
    ~Vivotek2DI() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
};

class Vivotek8DI : public CgiQueryDetector {
public:
    // generation: 2 "vivotek7v2", 3 "vivotek8", 4 "vivotekvs" (one input per channel).
    Vivotek8DI(const DetHandlerSet& set, int generation);
    ~Vivotek8DI() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;

private:
    int m_Generation;
    int m_DIOffset;
};

// A stream detector with a side thread that reads one camera parameter (prefix + key) every
// 5 s and re-enables the camera's audio detection every 30 min; the thread lives from
// SetUpThread to the destructor, whether the detector runs or not.
class Vivotek8Detector : public BinStreamDetector {
public:
    Vivotek8Detector(const DetHandlerSet& set, const std::string& prefix, const std::string& key,
                     const std::string& stmPath, int readBufSize, int connKind, int timeOut, bool clientOpt);
    ~Vivotek8Detector() override;

    void SetUpThread();
    void StopThread();
    // One read of the parameter into the threshold (kept on failure).
    void GetCgiVal();
    int Threshold() const { return m_Threshold.load(); }

protected:
    detkit::LentDriver m_Driver;

private:
    void GetCgiFunc();

    std::string m_Key;
    std::unique_ptr<DPNet::OWHttpClient> m_pParamClient;
    std::atomic<int> m_Threshold;
    detkit::SideThread m_Thread;
    int m_EnableMs;
    int m_ThresholdMs;
};

class Vivotek8AD : public Vivotek8Detector {
public:
    explicit Vivotek8AD(const DetHandlerSet& set);
    ~Vivotek8AD() override;
    bool IsTrig(const char* line, int size, int& level) override;
};

// Motion (1), tampering (3) or PIR (6) from the frames' marker segment: the old fixed layout in
// APP0 (format 0) or the user-data block in APP2. Tampering, where the camera lists it for
// MJPEG, is switched on in the camera by a side thread every 30 min.
class VivotekJpgDetector : public JpgHdrDetector {
public:
    VivotekJpgDetector(const DetHandlerSet& set, int streamOpt, int format, int detType);
    ~VivotekJpgDetector() override;
    bool IsTrig(const char* payload, int size, int& level) override;

    void SetUpThread();
    void StopThread();

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    int m_Format;
    detkit::LentDriver m_Driver;
    detkit::SideThread m_Thread;
};

// The same from the RTP header extensions of the recorder's own RTSP stream.
class VivotekMp4Detector : public RtpHdrDetector {
public:
    VivotekMp4Detector(const DetHandlerSet& set, int streamOpt, int detType);
    ~VivotekMp4Detector() override;
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int size, int& level) override;

    void SetUpThread();
    void StopThread();

private:
    int m_StreamOpt;
    detkit::LentDriver m_Driver;
    detkit::SideThread m_Thread;
};

class VivotekWsDetector : public WebSocketDetector {
public:
    explicit VivotekWsDetector(const DetHandlerSet& set);
    ~VivotekWsDetector() override;

protected:
    int GetPathPortProtocol(std::string& path, int& port, std::string& protocol) override;

    detkit::LentDriver m_Driver;
};

// Rule events ("BehaviorAlarmInfo", by rule type) and cell motion ("CellMotionInfo") of the
// camera's "Event" messages, app by app.
class VivotekApp : public VivotekWsDetector {
public:
    VivotekApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~VivotekApp() override;
    void UpdateSts(const Json::Value& message) override;
};

// The user-data block of the video: every offset is checked against the data.
namespace vivotekdet {

// `count` bits from bit `offset` (0 the top bit of byte 0), most significant first; a bit
// beyond the data ends the read with the bits gathered so far.
int GetBitValueByCnt(const unsigned char* data, int length, int offset, int count);
// The offset of the block's length byte: after the first "jpeg", "mp4v", "h264" or "h265"
// followed by a zero byte (plus 15), 0 for data of 1 to 3 bytes; -1 when there is none.
int CheckFourCCAndGetUserDataOffset(const unsigned char* data, int length);
bool IsMDTrig(const unsigned char* block, int length, int& level);
bool IsTDTrig(const unsigned char* block, int length, int& level);
bool IsPDTrig(const unsigned char* block, int length, int& level);
// The verdict of the detection type (1, 3 or 6) on the user data.
bool CheckTrigValInAppData(const char* data, int length, int& level, int detType);

}  // namespace vivotekdet
