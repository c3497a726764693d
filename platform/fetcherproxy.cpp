// Empty defaults of the recorder's audio transport.
#include "fetcherproxy.h"

FetcherProxy::~FetcherProxy() = default;
int FetcherProxy::RunFetch(int) { return 0; }
void FetcherProxy::StopFetch() {}
int FetcherProxy::SendAudio(char*, int&) { return 0; }
int FetcherProxy::IsConnected() { return 0; }
int FetcherProxy::IsSending() { return 0; }
