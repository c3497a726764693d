#include "detkit/fifounit.h"

#include "recorderhost/hostfunctables.h"

namespace detkit {

FifoUnit::FifoUnit(const StreamFifoHandler& fifo, int& seq)
    : m_Unit(fifo.GetNextUnit.IsBound() ? fifo.GetNextUnit(seq) : nullptr)
{
    if (m_Unit != nullptr) {
        m_Media = MediaUnitHandler(m_Unit);
        seq = m_Media.GetSeq.IsBound() ? m_Media.GetSeq() : 0;
    }
}

FifoUnit::~FifoUnit()
{
    if (m_Unit != nullptr) {
        ReleaseMediaUnit(m_Unit);
    }
}

bool FifoUnit::ExtraData(const unsigned char*& data, unsigned long& length)
{
    data = m_Unit != nullptr ? m_Media.GetData2() : nullptr;
    length = m_Unit != nullptr ? m_Media.GetSize2() : 0;
    return data != nullptr && length != 0;
}

}  // namespace detkit
