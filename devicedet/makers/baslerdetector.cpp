// Basler detectors: the action-list CGI polled for MPEG-4 and H.264 cameras, the event text
// in the APP1 segment of every JPEG frame for MJPEG cameras, and the I/O monitor bit mask of
// the second interface generation.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "detkit/lentdriver.h"
#include "detkit/linescan.h"
#include "detkit/rowentry.h"
#include "factory/detectorregistry.h"
#include "transport/jpghdrdetector.h"
#include "transport/sharedchannel.h"

using detkit::ClassRow;
using detkit::LineVerdict;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

const char kMonitorAll[] = "/cgi-bin/param_if.cgi?NumActions=1&Action_0=IO.MonitorAll.GetValue";
const int kApp1Marker = 225;
const int kPayloadLineBytes = 284;
const int kMjpegVdoType = 1;
const int kHttpStmType = 2;

// The decimal value of `count` characters of a line at `at`; a field past the line's end reads
// as empty, so 0.
int Field(const char* line, int len, int at, int count)
{
    if (at >= len) {
        return 0;
    }
    return detkit::LeadingInt(std::string(line + at, static_cast<size_t>(std::min(count, len - at))));
}

bool MonitorBit(const std::string& t, int bit, int& level)
{
    std::string value;
    return Verdict(bit >= 0 && bit < 31 && detkit::ValueOf(t, "Return_0", "=", "\n", value) &&
                       ((detkit::LeadingInt(value) >> bit) & 1) != 0,
                   100, level);
}

const ClassRow kBaslerMp4MD{
    "/cgi-bin/param_if.cgi?NumActions=2&Action_0=IO.IOSelector.SetValue&Parameter_0_0=0&Action_1=IO.State.GetValue",
    nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0, [](RowCamera&, int, const std::string& t, int& level) {
        return detkit::KeyIs(t, "Return_1", "=", "\n", {"1"}, 100, level);
    }};
const ClassRow kBaslerMp4DI{
    "/cgi-bin/param_if.cgi?NumActions=2&Action_0=IO.IOSelector.SetValue&Parameter_0_0=1&Action_1=IO.State.GetValue",
    nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2, [](RowCamera&, int, const std::string& t, int& level) {
        return detkit::KeyIs(t, "Return_1", "=", "\n", {"1"}, 1, level);
    }};
const ClassRow kBaslerV2MD{kMonitorAll, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                           [](RowCamera&, int, const std::string& t, int& level) { return MonitorBit(t, 0, level); }};
const ClassRow kBaslerV2DI{kMonitorAll, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                           [](RowCamera&, int port, const std::string& t, int& level) {
                               return MonitorBit(t, port + 1, level);
                           }};

}  // namespace

// The APP1 event text of the MJPEG stream (the recorder's stream FIFO, or the driver's MJPEG
// stream read by the detector).
class BaslerJpgDetector : public JpgHdrDetector, public detkit::RowJudge {
public:
    BaslerJpgDetector(const DetHandlerSet& set, bool fromFifo, int detType)
        : JpgHdrDetector(set, kApp1Marker, fromFifo ? SOURCE_FIFO : SOURCE_HTTP), m_Driver(pDeviceAPI)
    {
        SetDetType(detType);
    }

    bool Judge(int port, const char* data, int length, int& level) override
    {
        return port < 0 ? IsTrig(data, length, level) : IsTrig(port, data, length, level);
    }
    int PathPort(std::string& path, int& port) override { return GetPathPort(path, port); }

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        if (m_Driver.DetPathPort(kMjpegVdoType, kHttpStmType, path, port) != 0) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
            return -1;
        }
        return 0;
    }

    detkit::LentDriver m_Driver;
};

class BaslerJpgMD final : public BaslerJpgDetector {
public:
    BaslerJpgMD(const DetHandlerSet& set, bool fromFifo) : BaslerJpgDetector(set, fromFifo, 1) {}
    ~BaslerJpgMD() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(const char* payload, int length, int& level) override
    {
        level = 0;
        int motion = 0;
        const bool trig = detkit::ScanLines(payload, length, kPayloadLineBytes, [&](const char* line, int len) {
            const std::string text(line, static_cast<size_t>(len));
            if (text.find("Motion") != std::string::npos) {
                motion = Field(line, len, 20, 2);
                TRLOG(LOG_LEVEL_DEBUG, "Level=%d\n", motion);
            }
            if (text.find("Alarm") != std::string::npos) {
                const int value = Field(line, len, 8, 1);
                TRLOG(LOG_LEVEL_DEBUG, "TrigValue=%d\n", value);
                if (value == 1) {
                    TRLOG(LOG_LEVEL_DEBUG, "Alert!! Motion\n");
                    return LineVerdict::DECIDE_ON;
                }
            }
            return LineVerdict::NEXT;
        });
        level = motion;
        return trig;
    }
};

class BaslerJpgDI final : public BaslerJpgDetector {
public:
    BaslerJpgDI(const DetHandlerSet& set, bool fromFifo) : BaslerJpgDetector(set, fromFifo, 2) {}
    ~BaslerJpgDI() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(int /*port*/, const char* payload, int length, int& level) override
    {
        const bool trig = detkit::ScanLines(payload, length, kPayloadLineBytes, [](const char* line, int len) {
            if (std::string(line, static_cast<size_t>(len)).find("IO=") == std::string::npos) {
                return LineVerdict::NEXT;
            }
            const int value = Field(line, len, 4, 1);
            TRLOG(LOG_LEVEL_DEBUG, "TrigValue = %d\n", value);
            if (value != 1) {
                return LineVerdict::NEXT;
            }
            TRLOG(LOG_LEVEL_DEBUG, "Alert!! IO\n");
            return LineVerdict::DECIDE_ON;
        });
        return Verdict(trig, 1, level);
    }
};

OW_ROW_POLLER(BaslerMp4MD, detkit::Polled(500), kBaslerMp4MD);
OW_ROW_POLLER(BaslerMp4DI, detkit::Polled(500), kBaslerMp4DI);
OW_ROW_POLLER(BaslerV2MD, detkit::Polled(500), kBaslerV2MD);
OW_ROW_POLLER(BaslerV2DI, detkit::Polled(500), kBaslerV2DI);
OW_DETECTOR(BaslerJpgMD, NewFlagForm);
OW_DETECTOR(BaslerJpgDI, NewFlagForm);
