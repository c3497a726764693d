// Panasonic i-PRO detectors. The cameras report their events through four channels: the
// monitor stream of text lines (motion, inputs, audio on the newer API), the polled I/O page
// (inputs), and an audio-level element embedded in every video frame: in the RTP header
// extension of the recorder's RTSP stream or in a JPEG comment segment of its MJPEG stream.
#pragma once

#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "detkit/portbits.h"
#include "detkit/rowdetector.h"
#include "stream/rtphdrdetector.h"
#include "transport/jpghdrdetector.h"
#include "transport/multipartdetector.h"

// Motion from the monitor stream: "motiondetect=True|False" on the stream of the newer path,
// else the classic "motiondetect T|F" line of the camera's channel (a part without a decision
// repeats the last state).
class PanaProMD : public MultipartDetector {
public:
    explicit PanaProMD(const DetHandlerSet& set);
    ~PanaProMD() override;

    bool IsTrig(const char* part, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    // The classic line of the channel: "motiondetect %c", "motiondetect_ch<c> %c" or
    // "motiondetect ch<c>%c".
    std::string MotionPattern();

    bool m_blMotionState = false;
    detkit::LentDriver m_Driver{pDeviceAPI};
};

// Inputs from the monitor stream's "terminal<n> I L|H" lines; each input keeps its last state.
class PanaProDI : public MultipartDetector {
public:
    explicit PanaProDI(const DetHandlerSet& set);
    ~PanaProDI() override;

    bool IsTrig(int port, const char* part, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::PortBits m_DIState;
    detkit::LentDriver m_Driver{pDeviceAPI};
};

// Audio of the newer API: "audiodetect=True|False" on the driver's detection stream.
class PanaProADV2 : public detkit::RowStream {
public:
    explicit PanaProADV2(const DetHandlerSet& set);
    ~PanaProADV2() override;
};

// Inputs from the polled I/O page ("terminal <n>: L|H" lines); no state between polls.
class PanaProCGIDI : public detkit::RowPoller {
public:
    explicit PanaProCGIDI(const DetHandlerSet& set);
    ~PanaProCGIDI() override;
};

// Audio level in the RTP header extension of the recorder's RTSP stream.
class PanaProAD : public RtpHdrDetector {
public:
    explicit PanaProAD(const DetHandlerSet& set);
    ~PanaProAD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;
};

// Audio level in the JPEG comment segment of the MJPEG stream (frames from the recorder's
// stream FIFO when `streamOpt` is non-zero, else fetched from the driver's stream).
class PanaProJpgAD : public JpgHdrDetector {
public:
    PanaProJpgAD(const DetHandlerSet& set, int streamOpt);
    ~PanaProJpgAD() override;

    bool IsTrig(const char* payload, int length, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::LentDriver m_Driver{pDeviceAPI};
};
