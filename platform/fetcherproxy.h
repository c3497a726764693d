// The recorder's audio transport handed to a speaker driver: it carries the audio to the
// device, runs its own loop, and tells whether it is connected and still busy. The operations
// have empty defaults; the recorder's fetchers override them.
#pragma once

class FetcherProxy {
public:
    virtual ~FetcherProxy();
    // Runs the fetcher's loop; returns when the loop has ended or StopFetch was called.
    virtual int RunFetch(int option);
    // Makes a running RunFetch return.
    virtual void StopFetch();
    // Takes one buffer of audio.
    virtual int SendAudio(char* data, int& length);
    // Non-zero once the fetcher's connection is established.
    virtual int IsConnected();
    // Non-zero while the fetcher is still busy with audio.
    virtual int IsSending();
};
