#include "makers/everfocusdetector.h"

#include "factory/detectorregistry.h"

OW_DETECTOR(EverFocusDI, NewSetForm);
OW_DETECTOR(EverFocusMD, NewSetForm);

namespace {

const char* const kStreamPath = "PSIA/Custom/Everfocus/events";
const int kRecordSize = 308;
const int kTimeOutSec = 20;
const int kInputOffset = 48;
const int kMotionOffset = 56;
const int kTrigLevel = 100;

}  // namespace

EverFocusDetector::EverFocusDetector(const DetHandlerSet& set, int detType, int offset)
    : BinStreamDetector(set, kStreamPath, kRecordSize, CONN_HTTP_RECORD, kTimeOutSec, true), m_Offset(offset)
{
    SetDetType(detType);
}

EverFocusDetector::~EverFocusDetector() = default;

bool EverFocusDetector::RecordFlag(const char* record, int length, int& level) const
{
    level = 0;
    if (record == nullptr || length != kRecordSize || record[m_Offset] != 1) {
        return false;
    }
    level = kTrigLevel;
    return true;
}

EverFocusMD::EverFocusMD(const DetHandlerSet& set) : EverFocusDetector(set, 1, kMotionOffset) {}

EverFocusMD::~EverFocusMD()
{
    StopAndLeave();
}

bool EverFocusMD::IsTrig(const char* data, int length, int& level) { return RecordFlag(data, length, level); }

EverFocusDI::EverFocusDI(const DetHandlerSet& set) : EverFocusDetector(set, 2, kInputOffset) {}

EverFocusDI::~EverFocusDI()
{
    StopAndLeave();
}

bool EverFocusDI::IsTrig(int /*port*/, const char* data, int length, int& level)
{
    return RecordFlag(data, length, level);
}
