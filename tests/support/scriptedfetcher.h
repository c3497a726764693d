// A scripted FetcherProxy for the speaker driver tests: RunFetch blocks until StopFetch (or
// returns at once when told to), the connection comes up after a number of IsConnected asks
// (never with -1), IsSending answers non-zero a number of times, every buffer is kept, and a
// shared record tells the test what happened after the driver deleted the fetcher.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "fetcherproxy.h"

namespace owtest {

struct FetcherRecord {
    std::atomic<bool> deleted{false};
    std::atomic<int> runs{0};
    std::atomic<int> stops{0};
    std::atomic<int> connectAsks{0};
    std::atomic<int> sendingAsks{0};
    std::mutex mutex;
    std::string audio;  // the buffers received, in order
};

class ScriptedFetcher : public FetcherProxy {
public:
    // Connected from the `connectAfter`-th ask of IsConnected on (0: at once, -1: never);
    // busy for the first `busyAsks` asks of IsSending; RunFetch returns at once with `blQuickRun`.
    ScriptedFetcher(std::shared_ptr<FetcherRecord> record, int connectAfter, int busyAsks = 0, bool blQuickRun = false);
    ~ScriptedFetcher() override;
    int RunFetch(int option) override;
    void StopFetch() override;
    int SendAudio(char* data, int& length) override;
    int IsConnected() override;
    int IsSending() override;

private:
    std::shared_ptr<FetcherRecord> m_Record;
    int m_ConnectAfter;
    int m_BusyAsks;
    bool m_blQuickRun;
    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    bool m_blStopped = false;
};

}  // namespace owtest
