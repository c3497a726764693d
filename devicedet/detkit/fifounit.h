// One media unit of the recorder's stream FIFO, held for one cycle of a detector's own loop:
// taken after the last sequence seen, bound to a media unit handler, and released once
// (ReleaseMediaUnit) when it goes out of scope.
//
//   detkit::RunPaced(m_CycleMs, running, [&] {
//       detkit::FifoUnit unit(StreamFifoHdlObj, seq);
//       if (unit) { ... unit.Media().GetData() ... }
//   });
#pragma once

#include "dphandlerbase.h"

namespace detkit {

class FifoUnit {
public:
    // Takes the next unit after `seq` (none when the FIFO's function is not bound); `seq`
    // becomes the unit's sequence (0 when the unit does not give one).
    FifoUnit(const StreamFifoHandler& fifo, int& seq);
    ~FifoUnit();
    FifoUnit(const FifoUnit&) = delete;
    FifoUnit& operator=(const FifoUnit&) = delete;

    explicit operator bool() const { return m_Unit != nullptr; }
    MediaUnitHandler& Media() { return m_Media; }
    // The unit's extra data area (the data the stream reader attaches to the frame): false,
    // with null and 0, when there is no unit or the area is empty.
    bool ExtraData(const unsigned char*& data, unsigned long& length);

private:
    DPObjectBase* m_Unit;
    MediaUnitHandler m_Media;
};

}  // namespace detkit
