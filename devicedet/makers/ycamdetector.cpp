#include "makers/ycamdetector.h"

#include "detkit/bytereader.h"
#include "detkit/httppage.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(YcamMD, NewSetForm);
OW_DETECTOR(YcamV2MD, NewSetForm);
OW_DETECTOR(YcamV2DI, NewSetForm);

namespace {

const int kRecordBytes = 8;
const int kWindows = 4;
const int kAlarmByte = 4;

// "key=1;" of the parameter reply: level 100; anything else is no trigger (level left).
bool StatusOn(const char* reply, int length, const char* key, int& level)
{
    const detkit::TriggerRule rule{detkit::KeyVal(key, "=", ";"), detkit::Equals("1"), detkit::Fixed(100)};
    int ruleLevel = 0;
    if (detkit::Apply(rule, detkit::MessageText(reply, length), ruleLevel) != detkit::Outcome::ON) {
        return false;
    }
    level = ruleLevel;
    return true;
}

}  // namespace

// ---- YcamMD ----

YcamMD::YcamMD(const DetHandlerSet& set) : BinStreamDetector(set, "stream.arm", kRecordBytes, CONN_HTTP_RECORD, 20, true)
{
}

YcamMD::~YcamMD() { Stop(); }

bool YcamMD::IsTrig(const char* data, int length, int& level)
{
    level = 0;
    if (data == nullptr || length != kRecordBytes) {
        return false;
    }
    const detkit::ByteReader record(data, static_cast<size_t>(length));
    uint8_t b = 0;
    for (int i = 0; i < kWindows; ++i) {
        if (record.ByteAt(static_cast<size_t>(i), b) && b > level) {
            level = b;
        }
    }
    return record.ByteAt(kAlarmByte, b) && (b & 0x0F) != 0;
}

// ---- YcamV2MD ----

YcamV2MD::YcamV2MD(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 500) {}

YcamV2MD::~YcamV2MD() { Stop(); }

int YcamV2MD::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "/cgi-bin/param.cgi?action=list&group=motion_0.status", path, port);
}

bool YcamV2MD::IsTrig(const char* reply, int length, int& level) { return StatusOn(reply, length, "motion_0.status", level); }

// ---- YcamV2DI ----

YcamV2DI::YcamV2DI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 500)
{
    m_DetType = 2;
}

YcamV2DI::~YcamV2DI() { Stop(); }

int YcamV2DI::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "/cgi-bin/param.cgi?action=list&group=gpio.input_0.status", path, port);
}

bool YcamV2DI::IsTrig(int /*port*/, const char* reply, int length, int& level)
{
    return StatusOn(reply, length, "gpio.input_0.status", level);
}
