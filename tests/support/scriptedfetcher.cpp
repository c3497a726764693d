// The scripted FetcherProxy of the speaker driver tests.
#include "scriptedfetcher.h"

namespace owtest {

ScriptedFetcher::ScriptedFetcher(std::shared_ptr<FetcherRecord> record, int connectAfter, int busyAsks,
                                 bool blQuickRun)
    : m_Record(std::move(record)), m_ConnectAfter(connectAfter), m_BusyAsks(busyAsks), m_blQuickRun(blQuickRun)
{
}

ScriptedFetcher::~ScriptedFetcher() { m_Record->deleted = true; }

int ScriptedFetcher::RunFetch(int)
{
    ++m_Record->runs;
    if (m_blQuickRun) {
        return 0;
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Cond.wait(lock, [this] { return m_blStopped; });
    return 0;
}

void ScriptedFetcher::StopFetch()
{
    ++m_Record->stops;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blStopped = true;
    m_Cond.notify_all();
}

int ScriptedFetcher::SendAudio(char* data, int& length)
{
    std::lock_guard<std::mutex> lock(m_Record->mutex);
    m_Record->audio.append(data, static_cast<size_t>(length));
    return 0;
}

int ScriptedFetcher::IsConnected()
{
    const int ask = m_Record->connectAsks++;
    return m_ConnectAfter >= 0 && ask >= m_ConnectAfter ? 1 : 0;
}

int ScriptedFetcher::IsSending() { return m_Record->sendingAsks++ < m_BusyAsks ? 1 : 0; }

}  // namespace owtest
