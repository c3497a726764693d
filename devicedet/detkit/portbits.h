// One remembered state per digital input, for detectors whose camera reports changes only (an
// input the message does not name keeps its state). Sized once, from the DI count the detector
// was made with; a port outside has no state: it reads false and cannot be set.
//
//   detkit::PortBits m_Inputs{m_DICnt};
//   if (!m_Inputs.Has(port)) return false;
//   if (found) m_Inputs.Set(port, value == "1");
//   return detkit::Verdict(m_Inputs.Get(port), 100, level);
#pragma once

#include <vector>

namespace detkit {

class PortBits {
public:
    // `count` inputs, all clear (none when `count` is not positive).
    explicit PortBits(int count);

    int Count() const { return static_cast<int>(m_Bits.size()); }
    bool Has(int port) const { return port >= 0 && port < Count(); }
    bool Get(int port) const;
    void Set(int port, bool on);

private:
    std::vector<bool> m_Bits;
};

}  // namespace detkit
