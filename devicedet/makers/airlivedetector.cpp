#include "makers/airlivedetector.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "deviceapi/deviceapi.h"
#include "detkit/linescan.h"
#include "detkit/portpages.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(AirliveMD, NewFlagForm);
OW_DETECTOR(AirliveDI, NewSetForm);

namespace {

const int kLineBytes = 256;
const char kInputPage[] = "io/input.cgi?checkactive=";

// The event id of a "Dynamic" line: the number after its first "id=", else the number at its
// third character.
int EventId(const char* line)
{
    const char* id = strstr(line, "id=");
    return static_cast<int>(strtol(id != nullptr ? id + 3 : line + 2, nullptr, 10));
}

}  // namespace

// ---- AirliveMD ----

AirliveMD::AirliveMD(const DetHandlerSet& set, bool videoMotion)
    : MultipartDetector(set, 10, 0), m_blVideoMotion(videoMotion), m_LastEventId(-1), m_Driver(pDeviceAPI)
{
}

AirliveMD::~AirliveMD() { Stop(); }

int AirliveMD::GetPathPort(std::string& path, int& port)
{
    return m_Driver.Call([&](DeviceAPI& d) { return d.GetDetPathPort(path, port); }) != 0 ? -1 : 0;
}

bool AirliveMD::IsTrig(const char* data, int size, int& level)
{
    level = 0;
    if (m_blVideoMotion) {
        return detkit::ScanLines(data, size, kLineBytes, [&](const char* line, int /*len*/) {
            if (strstr(line, "Dynamic") == nullptr) {
                return detkit::LineVerdict::NEXT;
            }
            const int id = EventId(line);
            if (id == m_LastEventId) {
                return detkit::LineVerdict::DECIDE_OFF;
            }
            m_LastEventId = id;
            level = 100;
            return detkit::LineVerdict::DECIDE_ON;
        });
    }
    return detkit::ScanLines(data, size, kLineBytes, [&](const char* line, int /*len*/) {
        level = 0;
        int group = 0;
        int threshold = 0;
        const int fields = sscanf(line, "group=%d;level=%d;threshold=%d;", &group, &level, &threshold);
        return fields == 3 && threshold < level ? detkit::LineVerdict::DECIDE_ON : detkit::LineVerdict::NEXT;
    });
}

// ---- AirliveDI ----

AirliveDI::AirliveDI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 2;
}

AirliveDI::~AirliveDI() { Stop(); }

int AirliveDI::GetPathPort(std::string& path, int& port)
{
    path = kInputPage;
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

int AirliveDI::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        return 0;
    }
    detkit::RunInputPages({*this, m_HttpClient, CamMediatorHdlObj, EventBufMapHdlObj, m_CycleMs, m_DICnt}, path, port,
                          [](int number) { return kInputPage + std::to_string(number); },
                          [this](int p, const char* reply, int size, int& level) { return IsTrig(p, reply, size, level); });
    return 0;
}

bool AirliveDI::IsTrig(int port, const char* reply, int size, int& level)
{
    const detkit::TriggerRule input{detkit::KeyVal(detkit::PortKey("input%d", port), "=", "\n"), detkit::Equals("active"),
                                    detkit::Fixed(1)};
    return detkit::Judge(input, detkit::MessageText(reply, size), level);
}
