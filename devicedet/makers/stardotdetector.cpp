#include "makers/stardotdetector.h"

#include <algorithm>
#include <cstring>

#include "detkit/bytereader.h"
#include "detkit/fifounit.h"
#include "detkit/pacedloop.h"
#include "detkit/rowentry.h"

OW_DETECTOR(StarDotStmFifoMD, NewSetForm);

namespace {

const int kCycleMs = 1000;
const int kFirstSeq = 10001;
const int kTrigLevel = 100;
// The marker ends (its "0") between these distances from the frame's end.
const unsigned long kNearestMarker = 32;
const unsigned long kFarthestMarker = 199;
const char kMarker[] = "SDM0";
const unsigned long kMarkerLen = sizeof(kMarker) - 1;
const unsigned long kFlagBytes = 32;

const detkit::ClassRow kStarDotDI{"/io.cgi", nullptr, detkit::PortFrom::HTTP_PORT, detkit::TypeHold::DIRECT, 2,
                                  [](detkit::RowCamera&, int, const std::string& t, int& level) {
                                      return detkit::KeyIs(t, "trigger1", "=", "\n", {"0"}, kTrigLevel, level);
                                  }};

}  // namespace

// Digital input: the I/O page's "trigger1" (the value 0 is active), every input alike.
OW_ROW_POLLER(StarDotDI, detkit::Polled(kCycleMs), kStarDotDI);

StarDotStmFifoMD::StarDotStmFifoMD(const DetHandlerSet& set) : DeviceDetector(set) { m_CycleMs = kCycleMs; }

StarDotStmFifoMD::~StarDotStmFifoMD() { Stop(); }

bool StarDotStmFifoMD::IsTrig(const unsigned char* frame, unsigned long size, int& level)
{
    level = 0;
    if (frame == nullptr || size == 0) {
        return false;
    }
    // The frame's last byte counts as its end: the flags stop before it.
    const unsigned long flagsEnd = size - 1;
    for (unsigned long d = kNearestMarker; d <= kFarthestMarker && d + kMarkerLen - 1 <= size; ++d) {
        const unsigned long zero = size - d;
        if (memcmp(frame + zero - (kMarkerLen - 1), kMarker, kMarkerLen) != 0) {
            continue;
        }
        if (!detkit::AnyNonZero(frame, size, zero + 1, std::min(zero + kFlagBytes + 1, flagsEnd))) {
            return false;
        }
        level = kTrigLevel;
        return true;
    }
    return false;
}

int StarDotStmFifoMD::DetMain()
{
    int seq = kFirstSeq;
    detkit::RunPaced(m_CycleMs, [this] { return IsRunning(); }, [&] {
        bool trig = false;
        int level = 0;
        {
            detkit::FifoUnit unit(StreamFifoHdlObj, seq);
            const unsigned char* data = unit ? unit.Media().GetData() : nullptr;
            const unsigned long size = unit ? unit.Media().GetSize() : 0;
            if (data != nullptr && size != 0) {
                trig = IsTrig(data, size, level);
            }
        }
        EventBufHdlObj.SetStatus(trig, trig ? level : 0);
    });
    EventBufHdlObj.SetStatus(false, 0);
    return 0;
}
