// Axis event detectors (VAPIX): motion from the motion-data multipart stream, digital inputs
// and relay outputs from the polled I/O pages, and stream-header events from the JPEG comment
// segment of the video.
#pragma once

#include <string>

#include "detkit/lentdriver.h"
#include "owhttp.h"
#include "transport/cgiquerydetector.h"
#include "transport/jpghdrdetector.h"
#include "stream/rtphdrdetector.h"
#include "transport/multipartdetector.h"

class AxisMD : public MultipartDetector {
public:
    explicit AxisMD(const DetHandlerSet& set);
    ~AxisMD() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int size, int& level) override;

private:
    detkit::LentDriver m_Driver;
};

class AxisDI : public CgiQueryDetector {
public:
    explicit AxisDI(const DetHandlerSet& set);
    ~AxisDI() override;

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;
};

class AxisDoorbell : public CgiQueryDetector {
public:
    explicit AxisDoorbell(const DetHandlerSet& set);
    ~AxisDoorbell() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* reply, int size, int& level) override;
};

class AxisRelay : public CgiQueryDetector {
public:
    explicit AxisRelay(const DetHandlerSet& set);
    ~AxisRelay() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

private:
    int m_OutputNo;
};

// Built by no factory path: a complete class for a camera that writes its events into the
// comment segment of its JPEG frames.
class AxisJpgDetector : public JpgHdrDetector {
public:
    AxisJpgDetector(const DetHandlerSet& set, int streamOpt, int detType);
    ~AxisJpgDetector() override;

protected:
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* payload, int size, int& level) override;
    bool IsTrig(int port, const char* payload, int size, int& level) override;

private:
    detkit::LentDriver m_Driver;
};

// Built by no factory path: header events in the RTP header extensions of the RTSP video, read
// from the recorder's RTSP fetch object (an empty path and port 0).
class AxisMp4Detector : public RtpHdrDetector {
public:
    AxisMp4Detector(const DetHandlerSet& set, int unused, int detType);
    ~AxisMp4Detector() override;

    int GetPathPort(std::string& path, int& port) override;
    ReceiverCtrler* NewRecvCtrler() override;
    bool IsTrig(const char* data, int size, int& level) override;
    bool IsTrig(int port, const char* data, int size, int& level) override;
    int FetchExtData(char*& buf, int& capacity, int& length, RtspFetchHandler& fetch) override;
};

// The header-event helpers of the Axis stream detectors.
namespace axisdet {

// "0" stays "0"; else the leading number minus one, "N" (any channel) below 0.
std::string ToZeroBasedChannel(const std::string& channel);
// The first place of `pattern` in the data ('N' matches any byte): level 100 and true.
bool MatchTrigPattern(const char* data, int length, int& level, const std::string& pattern);
// Motion window flags (M?:1;) and motion levels (ML?:nnn;) of a header block.
bool ParseAxisMotionHdr(const char* data, int length, int& level, const std::string& channel);
// The verdict of one header block for the detection type (motion, tampering, audio).
bool HeaderTrig(int detType, int camId, DetCamCapHandler& cap, CamMediatorHandler& mediator, const char* data,
                int size, int& level);
// The verdict of one header block for an input port.
bool HeaderPortTrig(int camId, int port, const char* data, int size, int& level);

}  // namespace axisdet
