#include "detkit/holdlatch.h"

#include "owclock.h"

namespace detkit {

void HoldLatch::Raise()
{
    m_Set = true;
    m_Carried = 0;
    Touch();
}

void HoldLatch::Drop() { m_Set = false; }

void HoldLatch::Touch() { m_StampSec = OWClock::NowSec(); }

int64_t HoldLatch::SecondsSince() const { return OWClock::NowSec() - m_StampSec; }

bool HoldLatch::HeldFor(int seconds)
{
    if (m_Set && SecondsSince() >= seconds) {
        m_Set = false;
    }
    return m_Set;
}

bool HoldLatch::CarryOneCycle()
{
    if (m_Set && ++m_Carried > 2) {
        m_Set = false;
    }
    return m_Set;
}

void HoldLatch::Reset()
{
    m_Set = false;
    m_StampSec = 0;
    m_Carried = 0;
}

}  // namespace detkit
