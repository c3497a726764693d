#include "detkit/messageskip.h"

namespace detkit {

bool MessageSkip::Pass()
{
    if (m_Left <= 0) {
        return false;
    }
    --m_Left;
    return true;
}

}  // namespace detkit
