#include "makers/doorbirddetector.h"

#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "utils/dputils.h"

OW_DETECTOR(DoorBirdMD, NewSetForm);
OW_DETECTOR(DoorBirdDoorbell, NewSetForm);

namespace {

const int kTimeout = 10;
const char* const kMonitorPath = "/bha-api/monitor.cgi?ring=doorbell,motionsensor";

int MonitorPathPort(CamMediatorHandler& mediator, std::string& path, int& port)
{
    path = kMonitorPath;
    port = mediator.GetHttpPort();
    return 0;
}

// "<key>:H" in the part: triggered, level 100.
bool IsKeyHigh(const char* part, int length, const char* key, int& level)
{
    std::string value;
    const std::string text = detkit::MessageText(part, length);
    const bool high = FindKeyVal(text, key, value, ":", "\n", false) == 0 && value == "H";
    level = high ? 100 : 0;
    return high;
}

}  // namespace

DoorBirdMD::DoorBirdMD(const DetHandlerSet& set) : MultipartDetector(set, kTimeout, 0) { SetDetType(1); }
DoorBirdMD::~DoorBirdMD() { Stop(); }
int DoorBirdMD::GetPathPort(std::string& path, int& port) { return MonitorPathPort(CamMediatorHdlObj, path, port); }
bool DoorBirdMD::IsTrig(const char* part, int length, int& level)
{
    return IsKeyHigh(part, length, "motionsensor", level);
}

DoorBirdDoorbell::DoorBirdDoorbell(const DetHandlerSet& set) : MultipartDetector(set, kTimeout, 0) { SetDetType(7); }
DoorBirdDoorbell::~DoorBirdDoorbell() { Stop(); }
int DoorBirdDoorbell::GetPathPort(std::string& path, int& port)
{
    return MonitorPathPort(CamMediatorHdlObj, path, port);
}
bool DoorBirdDoorbell::IsTrig(const char* part, int length, int& level)
{
    return IsKeyHigh(part, length, "doorbell", level);
}
