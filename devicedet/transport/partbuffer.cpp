#include "transport/partbuffer.h"

#include <new>

namespace dettransport {

bool FitBuffer(char*& buf, unsigned& capacity, size_t need, size_t limit)
{
    if (need > limit) {
        return false;
    }
    if (buf != nullptr && capacity >= need) {
        return true;
    }
    char* grown = new (std::nothrow) char[need];
    if (grown == nullptr) {
        return false;
    }
    delete[] buf;
    buf = grown;
    capacity = static_cast<unsigned>(need);
    return true;
}

}  // namespace dettransport
