// Requests of one client over libcurl against a bare libcurl handle reused for the same
// requests, to the fake device on loopback, without authentication and behind Digest.
//
//   build/tests/bench/bench_curl [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "benchratio.h"
#include "fakedevice.h"
#include "owhttp.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

// range(0): 0 plain, 1 Digest.
FakeDevice& Device(bool digest)
{
    static FakeDevice* devices[2] = {nullptr, nullptr};
    FakeDevice*& dev = devices[digest ? 1 : 0];
    if (dev == nullptr) {
        dev = new FakeDevice();
        if (digest) {
            dev->SetAuth(FakeAuth::Digest("admin", "pw"));
        }
        dev->On("GET", "/status").Reply(FakeReply::Ok("status=ok\r\n"));
    }
    return *dev;
}

void BM_ClientCurlRequests(benchmark::State& state)
{
    FakeDevice& dev = Device(state.range(0) != 0);
    DPNet::OWHttpClient client("127.0.0.1", dev.Port(), "status", "admin", "pw", 5);
    for (auto _ : state) {
        DPNet::HttpCurlParam request;
        request.timeOut = 5;
        request.pathType = 1;
        if (client.SendRequestByCurl(request) != 0) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(client.m_strResponse.size());
    }
}

size_t Collect(char* data, size_t size, size_t count, void* text)
{
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

// The floor: one handle, set up once, performing the same request again and again.
void BM_BareCurlReusedHandle(benchmark::State& state)
{
    FakeDevice& dev = Device(state.range(0) != 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(dev.Port()) + "/status";
    std::string reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, "admin");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "pw");
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    for (auto _ : state) {
        reply.clear();
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK ||
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(reply.size());
    }
    curl_easy_cleanup(curl);
}

BENCHMARK(BM_ClientCurlRequests)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_BareCurlReusedHandle)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace

OW_BENCH_RATIO_MAIN({
    {"BM_ClientCurlRequests/0/real_time", "BM_BareCurlReusedHandle/0/real_time"},
    {"BM_ClientCurlRequests/1/real_time", "BM_BareCurlReusedHandle/1/real_time"},
})
