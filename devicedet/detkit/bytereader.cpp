#include "detkit/bytereader.h"

namespace detkit {

ByteReader::ByteReader(const void* data, std::size_t length)
    : m_Data(static_cast<const uint8_t*>(data)), m_Length(data == nullptr ? 0 : length)
{
}

bool ByteReader::U8(uint8_t& out)
{
    if (Left() < 1) {
        return false;
    }
    out = m_Data[m_Pos++];
    return true;
}

bool ByteReader::U32LE(uint32_t& out)
{
    if (Left() < 4) {
        return false;
    }
    out = static_cast<uint32_t>(m_Data[m_Pos]) | (static_cast<uint32_t>(m_Data[m_Pos + 1]) << 8) |
          (static_cast<uint32_t>(m_Data[m_Pos + 2]) << 16) | (static_cast<uint32_t>(m_Data[m_Pos + 3]) << 24);
    m_Pos += 4;
    return true;
}

bool ByteReader::U16BE(uint16_t& out)
{
    if (!U16BEAt(m_Pos, out)) {
        return false;
    }
    m_Pos += 2;
    return true;
}

bool ByteReader::U16BEAt(std::size_t index, uint16_t& out) const
{
    if (index >= m_Length || m_Length - index < 2) {
        return false;
    }
    out = static_cast<uint16_t>((m_Data[index] << 8) | m_Data[index + 1]);
    return true;
}

bool ByteReader::Skip(std::size_t n)
{
    if (Left() < n) {
        return false;
    }
    m_Pos += n;
    return true;
}

bool ByteReader::ByteAt(std::size_t index, uint8_t& out) const
{
    if (index >= m_Length) {
        return false;
    }
    out = m_Data[index];
    return true;
}

bool BitAt(const void* data, std::size_t length, unsigned n, bool& bit)
{
    uint8_t byte = 0;
    if (!ByteReader(data, length).ByteAt(n / 8, byte)) {
        return false;
    }
    bit = ((byte >> (n % 8)) & 1U) != 0;
    return true;
}

bool AnyNonZero(const void* data, std::size_t length, std::size_t from, std::size_t to)
{
    const ByteReader reader(data, length);
    if (to > reader.Length()) {
        return false;
    }
    bool any = false;
    for (std::size_t i = from; i < to; ++i) {
        uint8_t byte = 0;
        reader.ByteAt(i, byte);
        any = any || byte != 0;
    }
    return any;
}

}  // namespace detkit
