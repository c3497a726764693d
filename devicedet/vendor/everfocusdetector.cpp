#include "vendor/everfocusdetector.h"

#include "factory/detectorregistry.h"

OW_DETECTOR(EverFocusMD, NewSetForm);

namespace {

const char* const kStreamPath = "PSIA/Custom/Everfocus/events";
const int kRecordSize = 308;
const int kTimeOutSec = 20;
const int kMotionOffset = 56;
const int kTrigLevel = 100;

// Byte `offset` of a whole record equal to 1: triggered, level 100.
bool RecordFlag(const char* record, int length, int offset, int& level)
{
    level = 0;
    if (record == nullptr || length != kRecordSize || record[offset] != 1) {
        return false;
    }
    level = kTrigLevel;
    return true;
}

}  // namespace

EverFocusMD::EverFocusMD(const DetHandlerSet& set)
    : BinStreamDetector(set, kStreamPath, kRecordSize, CONN_HTTP_RECORD, kTimeOutSec, true)
{
    SetDetType(1);
}

EverFocusMD::~EverFocusMD()
{
    LeaveSharedChannel();
    Stop();
}

bool EverFocusMD::IsTrig(const char* data, int length, int& level)
{
    return RecordFlag(data, length, kMotionOffset, level);
}
