// A trigger held on the clock seam: raised by an event, it stays set for a number of seconds
// after the event (hold), until an event clears it (until false), or for one more cycle after
// its event (carry). Times are whole seconds of the seam's wall clock, as the cameras' event
// times are.
//
//   detkit::HoldLatch ring;                 // a doorbell that rings 10 s
//   ring.Raise();                           // on the ring event
//   bool on = ring.HeldFor(10);             // later: true until 10 s have passed, then dropped
#pragma once

#include <cstdint>

namespace detkit {

class HoldLatch {
public:
    // Sets the latch and stamps the time.
    void Raise();
    // Clears it (the stamp stays).
    void Drop();
    // Stamps the time without changing the state.
    void Touch();
    bool IsSet() const { return m_Set; }
    // Seconds since the last stamp (since the epoch when never stamped).
    int64_t SecondsSince() const;
    // Hold: whether the latch is still set `seconds` after its last stamp; it drops once they
    // have passed.
    bool HeldFor(int seconds);
    // Carry: true for the cycle that raised it and the one after; then dropped.
    bool CarryOneCycle();
    // Clears the latch and its stamp.
    void Reset();

private:
    bool m_Set = false;
    int64_t m_StampSec = 0;
    int m_Carried = 0;
};

}  // namespace detkit
