// The recorder's stream FIFO of one camera: the media units it received, numbered in arrival
// order, and the media units it hands out. The stand-in is fed by the caller (JPEG fixtures
// in the tests); it keeps the last `capacity` units.
//
// Sequences: units are numbered 1, 2, 3 ... as they are pushed. GetNextUnit(seq) gives a copy
// of the first unit held whose number is above `seq`; the start value kFifoStartSeq (10001)
// that readers pass on their first call means "the oldest unit held". Null when there is no
// such unit. The copy is the caller's: it releases it with ReleaseMediaUnit, which the FIFO
// counts (Released), so that a test sees every unit taken released once.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "libcamdrv/interface/dpobjectbase.h"
#include "owexport.h"

const int kFifoStartSeq = 10001;

// One received frame: its data, size and sequence number, and a second buffer (the frame's
// side data, such as a metadata block the stream carried beside it; usually empty).
class OW_EXPORT MediaUnit : public DPObjectBase {
public:
    MediaUnit(int seq, std::vector<unsigned char> data, std::vector<unsigned char> data2 = {});

    // Null when the buffer is empty.
    unsigned char* GetData();
    unsigned long GetSize();
    int GetSeq();
    unsigned long GetSize2();
    unsigned char* GetData2();
    // ReleaseMediaUnit's count of the FIFO that handed the unit out (none: not counted).
    void CountReleaseIn(std::shared_ptr<std::atomic<size_t>> counter);
    void MarkReleased();

private:
    std::shared_ptr<std::atomic<size_t>> m_ReleaseCounter;
    int m_Seq;
    std::vector<unsigned char> m_Data;
    std::vector<unsigned char> m_Data2;
};

class OW_EXPORT StreamFifo : public DPObjectBase {
public:
    explicit StreamFifo(size_t capacity = 64);

    // Appends one unit; the oldest goes when the FIFO is full. Returns the unit's number.
    int Push(const std::vector<unsigned char>& data, const std::vector<unsigned char>& data2 = {});
    // Appends the bytes of a file (a JPEG fixture); -1 when it cannot be read.
    int PushFile(const std::string& path);
    size_t Size() const;
    // Units handed out by GetNextUnit so far.
    size_t Served() const;
    // Units handed out and released with ReleaseMediaUnit so far.
    size_t Released() const;

    DPObjectBase* GetNextUnit(int sequence);

private:
    struct Unit {
        int seq;
        std::vector<unsigned char> data;
        std::vector<unsigned char> data2;
    };
    mutable std::mutex m_Mutex;
    size_t m_Capacity;
    int m_LastSeq = 0;
    size_t m_Served = 0;
    std::shared_ptr<std::atomic<size_t>> m_Released = std::make_shared<std::atomic<size_t>>(0);
    std::deque<Unit> m_Units;
};
