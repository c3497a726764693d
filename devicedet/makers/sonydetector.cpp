#include "makers/sonydetector.h"

#include <cstdio>

#include "detkit/httppage.h"
#include "detkit/linescan.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(SonyMD, NewSetForm);
OW_DETECTOR(SonyDI, NewSetForm);
OW_DETECTOR(SonyTD, NewSetForm);

namespace {

const char kAlarmData[] = "/command/alarmdata.cgi?interval=1";
const int kLineBytes = 128;

// The first line whose `accept` holds triggers with level 100.
bool AnyLine(const char* text, int length, int& level, bool (*accept)(const char* line))
{
    level = 0;
    const bool trig = detkit::ScanLines(text, length, kLineBytes, [&](const char* line, int /*len*/) {
        return accept(line) ? detkit::LineVerdict::DECIDE_ON : detkit::LineVerdict::NEXT;
    });
    if (trig) {
        level = 100;
    }
    return trig;
}

// "<up to two characters>Win<n>=1".
bool WindowOn(const char* line)
{
    char prefix[3] = {0};
    unsigned window = 0;
    unsigned value = 0;
    return sscanf(line, "%2sWin%u=%u", prefix, &window, &value) == 3 && value == 1;
}

bool TamperingOn(const char* line)
{
    unsigned value = 0;
    return sscanf(line, "Tampering=%u", &value) == 1 && value == 1;
}

}  // namespace

// ---- SonyMD ----

SonyMD::SonyMD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { SetDetType(1); }

SonyMD::~SonyMD()
{
    StopAndLeave();
}

int SonyMD::GetPathPort(std::string& path, int& port) { return detkit::HttpPage(CamMediatorHdlObj, kAlarmData, path, port); }

bool SonyMD::IsTrig(const char* text, int length, int& level) { return AnyLine(text, length, level, &WindowOn); }

// ---- SonyDI ----

SonyDI::SonyDI(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { SetDetType(2); }

SonyDI::~SonyDI()
{
    StopAndLeave();
}

int SonyDI::GetPathPort(std::string& path, int& port) { return detkit::HttpPage(CamMediatorHdlObj, kAlarmData, path, port); }

bool SonyDI::IsTrig(int port, const char* text, int length, int& level)
{
    const detkit::TriggerRule sensor{detkit::KeyVal(detkit::PortKey("Sensor%d", port), "=", "\n"), detkit::Equals("1"),
                                     detkit::Fixed(1)};
    return detkit::Judge(sensor, detkit::MessageText(text, length), level);
}

// ---- SonyTD ----

SonyTD::SonyTD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { SetDetType(3); }

SonyTD::~SonyTD()
{
    StopAndLeave();
}

int SonyTD::GetPathPort(std::string& path, int& port) { return detkit::HttpPage(CamMediatorHdlObj, kAlarmData, path, port); }

bool SonyTD::IsTrig(const char* text, int length, int& level) { return AnyLine(text, length, level, &TamperingOn); }
