#include "detkit/portbits.h"

#include <cstddef>

namespace detkit {

PortBits::PortBits(int count) : m_Bits(count > 0 ? static_cast<std::size_t>(count) : 0, false) {}

bool PortBits::Get(int port) const { return Has(port) && m_Bits[static_cast<std::size_t>(port)]; }

void PortBits::Set(int port, bool on)
{
    if (Has(port)) {
        m_Bits[static_cast<std::size_t>(port)] = on;
    }
}

}  // namespace detkit
