#include "recorderhost/rtspfetch.h"

#include <algorithm>
#include <cstring>

void RtspFetch::PushExtData(const std::vector<unsigned char>& data)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ExtData.push_back(data);
}

void RtspFetch::PushEventBytes(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Bytes += bytes;
}

bool RtspFetch::Enabled() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Enabled;
}

int RtspFetch::FetchExtData(unsigned char*& buf, unsigned& size, unsigned& len)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    len = 0;
    if (!m_Enabled || m_ExtData.empty()) {
        return 1;
    }
    const std::vector<unsigned char> data = std::move(m_ExtData.front());
    m_ExtData.pop_front();
    if (!buf || size < data.size()) {
        delete[] buf;
        size = static_cast<unsigned>(data.size());
        buf = new unsigned char[size == 0 ? 1 : size];
    }
    if (!data.empty()) {
        memcpy(buf, data.data(), data.size());
    }
    len = static_cast<unsigned>(data.size());
    return 0;
}

unsigned RtspFetch::ReadData(char* buf, unsigned size)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Enabled || !buf || size == 0 || m_Bytes.empty()) {
        return 0;
    }
    const size_t n = std::min<size_t>(size, m_Bytes.size());
    memcpy(buf, m_Bytes.data(), n);
    m_Bytes.erase(0, n);
    return static_cast<unsigned>(n);
}

void RtspFetch::Enable(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Enabled = on;
}
