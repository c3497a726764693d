// Bounded readers of binary payloads: every read says whether the bytes were there; nothing
// reads past the length it was given.
#pragma once

#include <cstddef>
#include <cstdint>

namespace detkit {

class ByteReader {
public:
    ByteReader(const void* data, std::size_t length);

    bool U8(uint8_t& out);
    // Unsigned 32-bit little-endian.
    bool U32LE(uint32_t& out);
    // Unsigned 16-bit big-endian (network order).
    bool U16BE(uint16_t& out);
    // Unsigned 16-bit big-endian at byte `index` from the start (the cursor stays).
    bool U16BEAt(std::size_t index, uint16_t& out) const;
    bool Skip(std::size_t n);
    // Byte `index` from the start (the cursor stays): false when outside.
    bool ByteAt(std::size_t index, uint8_t& out) const;
    std::size_t Left() const { return m_Length - m_Pos; }
    std::size_t Length() const { return m_Length; }

private:
    const uint8_t* m_Data;
    std::size_t m_Length;
    std::size_t m_Pos = 0;
};

// Bit `n` of a bit field laid out byte by byte (bit n % 8 of byte n / 8, bit 0 the least
// significant): false when the field does not reach it.
bool BitAt(const void* data, std::size_t length, unsigned n, bool& bit);

// Whether any of the bytes [from, to) is non-zero; false when the data ends before `to`.
bool AnyNonZero(const void* data, std::size_t length, std::size_t from, std::size_t to);

}  // namespace detkit
