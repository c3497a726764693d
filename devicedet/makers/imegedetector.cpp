#include "makers/imegedetector.h"

#include <cstdlib>
#include <list>

#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "utils/dputils.h"

OW_DETECTOR(ImegeMD, NewSetForm);
OW_DETECTOR(ImegeDI, NewSetForm);

namespace {

const int kTimeOutSec = 10;
const int kCycleMs = 1000;
const int kTrigLevel = 100;
const char* const kStateKey = "surveillance.eventdido.di_current_state";

// The key of input `port` (0-based): the bare key for the first, "_" and its number after.
std::string StateKey(int port) { return port == 0 ? kStateKey : std::string(kStateKey) + "_" + std::to_string(port + 1); }

// A decimal value of a line, 0 when it is not one (a camera's value is bounded to int).
long ValueOf(const std::string& text)
{
    const long v = std::strtol(text.c_str(), nullptr, 10);
    return v > 1000000000L ? 1000000000L : (v < -1000000000L ? -1000000000L : v);
}

}  // namespace

ImegeMD::ImegeMD(const DetHandlerSet& set) : MultipartDetector(set, kTimeOutSec, 0) {}

ImegeMD::~ImegeMD() { Stop(); }

int ImegeMD::GetPathPort(std::string& path, int& port)
{
    path = "/operator/get_md.cgi";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool ImegeMD::IsTrig(const char* part, int length, int& level)
{
    level = 0;
    if (part == nullptr || length <= 0) {
        return false;
    }
    // The part without its last byte, up to its first NUL.
    const std::string text = detkit::MessageText(part, length - 1);
    for (const std::string& line : String2StrList(text, "\n")) {
        std::string value;
        std::string objectSize;
        if (FindKeyVal(line, "value", value, "=", ";") != 0 || FindKeyVal(line, "objectsize", objectSize, "=", ";") != 0) {
            continue;
        }
        const long v = ValueOf(value);
        if (v < 1) {
            continue;
        }
        level = static_cast<int>(v);
        if (v >= ValueOf(objectSize)) {
            return true;
        }
    }
    return false;
}

ImegeDI::ImegeDI(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeOutSec, TRANSPORT_HTTP_GET, 0, true, kCycleMs)
{
    m_DetType = 2;
}

ImegeDI::~ImegeDI() { Stop(); }

int ImegeDI::GetPathPort(std::string& path, int& port)
{
    path = std::string("/operator/get_param.cgi?") + kStateKey;
    for (int n = 2; n <= m_DICnt; ++n) {
        path += std::string("&") + kStateKey + "_" + std::to_string(n);
    }
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool ImegeDI::IsTrig(int port, const char* reply, int length, int& level)
{
    const detkit::TriggerRule rule{detkit::KeyVal(StateKey(port)), detkit::Equals("1"), detkit::Fixed(kTrigLevel)};
    return detkit::Judge(rule, detkit::MessageText(reply, length), level);
}
