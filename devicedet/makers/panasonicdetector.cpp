#include "makers/panasonicdetector.h"

#include <algorithm>

#include "detkit/bytereader.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(PanaJpgDIMD, NewFlagIntIntForm);

namespace {

const int kCommentMarker = 0xFE;
const size_t kThresholdByte = 12;
const size_t kMotionByte = 13;

}  // namespace

PanaJpgDIMD::PanaJpgDIMD(const DetHandlerSet& set, int streamOpt, int detMode, int inputMode)
    : JpgHdrDetector(set, kCommentMarker, streamOpt), m_DetMode(detMode), m_InputMode(inputMode), m_Driver(pDeviceAPI)
{
    SetDetType(detMode);
}

PanaJpgDIMD::~PanaJpgDIMD()
{
    StopAndLeave();
}

int PanaJpgDIMD::GetPathPort(std::string& path, int& port) { return m_Driver.DetPathPort(1, 2, path, port) != 0 ? -1 : 0; }

bool PanaJpgDIMD::IsTrig(const char* payload, int size, int& level)
{
    level = 0;
    if (payload == nullptr || size <= 0) {
        return false;
    }
    const detkit::ByteReader comment(payload, static_cast<size_t>(size));
    uint8_t b = 0;
    if (m_DetMode == 1) {
        // Both bytes must be there (a shorter segment is no motion).
        uint8_t threshold = 0;
        if (!comment.ByteAt(kThresholdByte, threshold) || !comment.ByteAt(kMotionByte, b)) {
            return false;
        }
        level = std::min(5 * static_cast<int>(b), 100);
        return b > threshold;
    }
    if (m_DetMode != 2) {
        return false;
    }
    level = 1;
    comment.ByteAt(0, b);
    const bool b7 = (b & 0x80) != 0;
    const bool b6 = (b & 0x40) != 0;
    switch (m_InputMode) {
    case 0: return b7;
    case 1: return !(b7 && b6);
    case 2: return !b7;
    default: return false;
    }
}

bool PanaJpgDIMD::IsTrig(int /*port*/, const char* payload, int size, int& level)
{
    return IsTrig(payload, size, level);
}
