#include "recorderhost/streamfifo.h"

#include <fstream>
#include <iterator>
#include <utility>

MediaUnit::MediaUnit(int seq, std::vector<unsigned char> data, std::vector<unsigned char> data2)
    : m_Seq(seq), m_Data(std::move(data)), m_Data2(std::move(data2))
{
}

unsigned char* MediaUnit::GetData() { return m_Data.empty() ? nullptr : m_Data.data(); }
unsigned long MediaUnit::GetSize() { return static_cast<unsigned long>(m_Data.size()); }
int MediaUnit::GetSeq() { return m_Seq; }
unsigned long MediaUnit::GetSize2() { return static_cast<unsigned long>(m_Data2.size()); }
unsigned char* MediaUnit::GetData2() { return m_Data2.empty() ? nullptr : m_Data2.data(); }

void MediaUnit::CountReleaseIn(std::shared_ptr<std::atomic<size_t>> counter) { m_ReleaseCounter = std::move(counter); }

void MediaUnit::MarkReleased()
{
    if (m_ReleaseCounter) {
        ++*m_ReleaseCounter;
    }
}

StreamFifo::StreamFifo(size_t capacity) : m_Capacity(capacity == 0 ? 1 : capacity) {}

int StreamFifo::Push(const std::vector<unsigned char>& data, const std::vector<unsigned char>& data2)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int seq = ++m_LastSeq;
    m_Units.push_back(Unit{seq, data, data2});
    while (m_Units.size() > m_Capacity) {
        m_Units.pop_front();
    }
    return seq;
}

int StreamFifo::PushFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Push(data);
}

size_t StreamFifo::Size() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Units.size();
}

size_t StreamFifo::Served() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Served;
}

size_t StreamFifo::Released() const { return m_Released->load(); }

DPObjectBase* StreamFifo::GetNextUnit(int sequence)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Unit& unit : m_Units) {
        if (sequence == kFifoStartSeq || unit.seq > sequence) {
            ++m_Served;
            auto* copy = new MediaUnit(unit.seq, unit.data, unit.data2);
            copy->CountReleaseIn(m_Released);
            return copy;
        }
    }
    return nullptr;
}
