#include "makers/panasoniciprodetector.h"

#include <cstdio>

#include "deviceapi/deviceapi.h"
#include "detkit/linescan.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(PanaProMD, NewSetForm);
OW_DETECTOR(PanaProDI, NewSetForm);
OW_DETECTOR(PanaProADV2, NewSetForm);
OW_DETECTOR(PanaProCGIDI, NewSetForm);
OW_DETECTOR(PanaProAD, NewSetForm);
OW_DETECTOR(PanaProJpgAD, NewFlagForm);

using detkit::LineVerdict;

namespace {

const int kStreamTimeOutSec = 20;
const int kPollCycleMs = 500;
const int kMotionLevel = 100;
const int kAudioLevel = 100;
const int kInputLevel = 1;
// Lines are read up to 127 characters.
const int kLineBytes = 128;
const int kCommentMarker = 0xFE;
// The audio-level element: 0x00 0x19, two bytes, the current level, the threshold.
const int kAudioTag[] = {0x00, 0x19};
const int kAudioLevelAt = 4;
const int kAudioThresholdAt = 5;

bool HasKey(DetCamCapHandler& cap, const char* key) { return cap.IsValid() && cap.IsApiSpecified(std::string(key)); }

// A camera's text placed into a line pattern: "%" stands for itself.
std::string Literal(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c == '%' ? "%%" : std::string(1, c);
    }
    return out;
}

// The character the first line that `pattern` (a scan pattern ending in "%c") matches yields.
// False when no line matches.
bool FirstLineChar(const char* data, int length, const std::string& pattern, char& out)
{
    bool found = false;
    detkit::ScanLines(data, length, kLineBytes, [&](const char* line, int /*len*/) {
        char c = 0;
        if (sscanf(line, pattern.c_str(), &c) != 1) {
            return LineVerdict::NEXT;
        }
        out = c;
        found = true;
        return LineVerdict::DECIDE_ON;
    });
    return found;
}

// "key=True" true, "key=False" false; an absent key or another value gives `def`.
bool GetPanaProTrueFalse(const char* text, bool def, const char* key)
{
    std::string value;
    if (!detkit::FindValue(detkit::KeyVal(key), text != nullptr ? std::string(text) : std::string(), value)) {
        return def;
    }
    return value == "True" ? true : (value == "False" ? false : def);
}

// The state of input `port` from the terminal lines: 'L' triggered, 'H' not; no matching line
// or another character keeps `previous`. With `outputOnTerminal2` terminal 2 is an output, so
// the inputs read terminals 1, 3, 4 ...
bool ParsePanaProTerminal(int port, const char* data, int length, bool previous, bool outputOnTerminal2, bool cgiForm)
{
    const int terminal = outputOnTerminal2 && port > 0 ? port + 2 : port + 1;
    const std::string pattern =
        cgiForm ? "terminal " + std::to_string(terminal) + ": %c" : "terminal" + std::to_string(terminal) + " I %c";
    char c = 0;
    if (!FirstLineChar(data, length, pattern, c)) {
        return previous;
    }
    return c == 'L' ? true : (c == 'H' ? false : previous);
}

// The audio-level element: the first 0x00 0x19 with four bytes after it; level = the current
// level x 10, triggered above the threshold. Not found: not triggered, level unchanged.
bool ParsePanaProAudio(const char* data, int length, int& level)
{
    const unsigned char* d = reinterpret_cast<const unsigned char*>(data);
    for (int i = 0; data != nullptr && i + kAudioThresholdAt < length; ++i) {
        if (d[i] == kAudioTag[0] && d[i + 1] == kAudioTag[1]) {
            level = d[i + kAudioLevelAt] * 10;
            return d[i + kAudioLevelAt] > d[i + kAudioThresholdAt];
        }
    }
    return false;
}

// The driver's detection stream of the camera's video and stream type (the monitor stream).
int MonitorPathPort(detkit::LentDriver& driver, CamMediatorHandler& mediator, std::string& path, int& port)
{
    return driver.DetPathPort(mediator.GetDetVdoType(), mediator.GetDetStmType(), path, port) == 0 ? 0 : -1;
}

bool AudioVerdict(const char* data, int length, int& level)
{
    level = 0;
    if (data == nullptr || length <= 0) {
        return false;
    }
    return ParsePanaProAudio(data, length, level);
}

const detkit::ClassRow kAudioV2Row{nullptr, nullptr, detkit::PortFrom::DRIVER_DET_PATH, detkit::TypeHold::SHARED, 4,
                                   [](detkit::RowCamera&, int, const std::string& text, int& level) {
                                       return detkit::Verdict(GetPanaProTrueFalse(text.c_str(), false, "audiodetect"),
                                                              kAudioLevel, level);
                                   }};

const detkit::ClassRow kCgiInputRow{"/cgi-bin/get_io?command=all", nullptr, detkit::PortFrom::HTTP_PORT,
                                    detkit::TypeHold::DIRECT, 2,
                                    [](detkit::RowCamera& cam, int port, const std::string& text, int& level) {
                                        const bool output2 = cam.Has("ALARM2_DO") || cam.Api() == "panasonicipro2";
                                        const bool trig = ParsePanaProTerminal(
                                            port, text.c_str(), static_cast<int>(text.size()), false, output2, true);
                                        return detkit::Verdict(trig, kInputLevel, level);
                                    }};

}  // namespace

// ---- PanaProMD ----

PanaProMD::PanaProMD(const DetHandlerSet& set) : MultipartDetector(set, kStreamTimeOutSec, 0) { SetDetType(1); }

PanaProMD::~PanaProMD()
{
    StopAndLeave();
}

int PanaProMD::GetPathPort(std::string& path, int& port)
{
    return MonitorPathPort(m_Driver, CamMediatorHdlObj, path, port);
}

std::string PanaProMD::MotionPattern()
{
    const std::string channel = CamMediatorHdlObj.GetChannel();
    if (channel == "1") {
        return "motiondetect %c";
    }
    if (HasKey(DetCamCapHdlObj, "CH_KEY_V2")) {
        return "motiondetect_ch" + Literal(channel) + " %c";
    }
    return "motiondetect ch" + Literal(channel) + "%c";
}

bool PanaProMD::IsTrig(const char* part, int length, int& level)
{
    if (HasKey(DetCamCapHdlObj, "IPRO2_DET_PATH_V2")) {
        return detkit::Verdict(GetPanaProTrueFalse(detkit::MessageText(part, length).c_str(), false, "motiondetect"),
                               kMotionLevel, level);
    }
    char c = 0;
    if (FirstLineChar(part, length, MotionPattern(), c)) {
        m_blMotionState = c == 'T' ? true : (c == 'F' ? false : m_blMotionState);
    }
    return detkit::Verdict(m_blMotionState, kMotionLevel, level);
}

// ---- PanaProDI ----

PanaProDI::PanaProDI(const DetHandlerSet& set)
    : MultipartDetector(set, kStreamTimeOutSec, 0), m_DIState(m_DICnt)
{
    SetDetType(2);
}

PanaProDI::~PanaProDI()
{
    StopAndLeave();
}

int PanaProDI::GetPathPort(std::string& path, int& port)
{
    return MonitorPathPort(m_Driver, CamMediatorHdlObj, path, port);
}

bool PanaProDI::IsTrig(int port, const char* part, int length, int& level)
{
    level = 0;
    if (!m_DIState.Has(port)) {
        return false;
    }
    const bool trig = ParsePanaProTerminal(port, part, length, m_DIState.Get(port),
                                           HasKey(DetCamCapHdlObj, "ALARM2_DO"), false);
    m_DIState.Set(port, trig);
    return detkit::Verdict(trig, kInputLevel, level);
}

// ---- PanaProADV2 ----

PanaProADV2::PanaProADV2(const DetHandlerSet& set) : RowStream(set, kStreamTimeOutSec, 0, kAudioV2Row) {}

PanaProADV2::~PanaProADV2()
{
    StopAndLeave();
}

// ---- PanaProCGIDI ----

PanaProCGIDI::PanaProCGIDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(kPollCycleMs), kCgiInputRow) {}

PanaProCGIDI::~PanaProCGIDI()
{
    StopAndLeave();
}

// ---- PanaProAD ----

PanaProAD::PanaProAD(const DetHandlerSet& set) : RtpHdrDetector(set) { m_DetType = 4; }

PanaProAD::~PanaProAD()
{
    StopAndLeave();
}

// An empty path with port 0: the recorder's own RTSP stream, read through its fetch object.
int PanaProAD::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool PanaProAD::IsTrig(const char* data, int length, int& level) { return AudioVerdict(data, length, level); }

// ---- PanaProJpgAD ----

PanaProJpgAD::PanaProJpgAD(const DetHandlerSet& set, int streamOpt) : JpgHdrDetector(set, kCommentMarker, streamOpt)
{
    m_DetType = 4;
    SetMarkerPrefix(kAudioTag, 2);
}

PanaProJpgAD::~PanaProJpgAD()
{
    StopAndLeave();
}

int PanaProJpgAD::GetPathPort(std::string& path, int& port)
{
    return m_Driver.Call([&](DeviceAPI& d) { return d.GetPathPort(path, port); }) == 0 ? 0 : -1;
}

bool PanaProJpgAD::IsTrig(const char* payload, int length, int& level) { return AudioVerdict(payload, length, level); }
