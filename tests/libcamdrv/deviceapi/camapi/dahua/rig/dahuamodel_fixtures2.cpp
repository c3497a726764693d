// The Dahua camera model: the whole state for comparisons, and runs cut short by failed requests.
#include "dahuamodel.h"

namespace owtest {

Json::Value DahuaModel::Tables() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Tables;
}

void DahuaModel::FailCgiRequest(int n, int status, int count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailAt = n > 0 ? m_CgiCount + n : 0;
    m_FailCount = count;
    m_FailStatus = status;
}

int DahuaModel::CgiCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CgiCount;
}

bool DahuaModel::CutShort(FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_CgiCount;
    if (m_FailAt == 0 || m_CgiCount < m_FailAt || m_CgiCount >= m_FailAt + m_FailCount) {
        return false;
    }
    reply = FakeReply::Status(m_FailStatus, "Error" + m_LineEnd);
    return true;
}

}  // namespace owtest
