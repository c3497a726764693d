// The driver of a network speaker that no vendor driver serves (device type 512). It speaks no
// device protocol: the recorder's FetcherProxy carries the audio; in send-only mode the driver
// runs the fetcher's loop on a thread of its own for each transfer.
#pragma once

#include <pthread.h>

#include <atomic>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT UserDefinedSpeakerAPI : public DeviceAPI {
public:
    UserDefinedSpeakerAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                          const std::string& channel);
    // Stops the fetcher and joins a fetch thread that still runs.
    ~UserDefinedSpeakerAPI() override;

    bool IsDefinedAPI() override;
    int SetFetcher(FetcherProxy* fetcher) override;
    FetcherProxy* GetFetcher() override;
    int SetSendOnly(bool blSendOnly) override;
    bool IsSendOnly() override;
    int TestConn() override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;

    int AudioOutFinishSendOnly();
    int StartFetchThread();
    void WaitFetcherIdle();
    void StreamFetThreadMain();
    int DoFetchLoop();

private:
    // The common start of TestConn and AudioOutConnect: answered at once (no fetcher, normal
    // mode: `result` holds the answer), or send-only with the fetch thread started or not.
    enum class Step { Answered, NotStarted, Started };
    Step BeginConnect(int& result);
    // Waits up to 100 s for the fetcher's connection; the final answer of IsConnected.
    bool WaitConnected(const char* caller);

    FetcherProxy* m_Fetcher = nullptr;
    bool m_SendOnly = false;
    pthread_t m_Tid{};
    bool m_ThreadRunning = false;
    std::atomic<bool> m_FetchDone{false};
};
