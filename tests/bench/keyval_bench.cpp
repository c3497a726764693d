// FindKeyVal on a 64 KB parameter page of 1000 "key=value" lines (CR LF and LF line ends), for a
// key near the end, a key in the middle and a key the page lacks, against the floor of a
// memchr-based scan that finds the same line.
//
//   build/tests/bench/bench_keyval [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "benchratio.h"
#include "utils/dputils.h"

namespace {

const int kKeys = 1000;

std::string Key(int i) { return "root.Image.I" + std::to_string(i % 4) + ".Param" + std::to_string(i); }

// 1000 lines of about 64 bytes each.
const std::string& Page(const char* lineEnd)
{
    static std::string pages[2];
    std::string& page = pages[lineEnd[0] == '\r' ? 0 : 1];
    if (page.empty()) {
        for (int i = 0; i < kKeys; ++i) {
            std::string line = Key(i) + "=value-" + std::to_string(i) + "-";
            line.append(60 - line.size() % 60, 'x');
            page += line + lineEnd;
        }
    }
    return page;
}

std::string Wanted(int64_t which) { return which < 0 ? std::string("root.Missing") : Key(static_cast<int>(which)); }

// The floor: find each line end with memchr and compare the line's head with key + "=".
int MemchrScan(const std::string& text, const std::string& key, std::string& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        if (static_cast<size_t>(lineEnd - p) > key.size() && memcmp(p, key.data(), key.size()) == 0 &&
            p[key.size()] == '=') {
            const char* v = p + key.size() + 1;
            const char* ve = (lineEnd > v && lineEnd[-1] == '\r') ? lineEnd - 1 : lineEnd;
            value.assign(v, static_cast<size_t>(ve - v));
            return 0;
        }
        p = nl ? nl + 1 : end;
    }
    return -1;
}

void BM_FindKeyVal(benchmark::State& state)
{
    const char* lineEnd = state.range(1) ? "\r\n" : "\n";
    const std::string& page = Page(lineEnd);
    const std::string key = Wanted(state.range(0));
    std::string value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindKeyVal(page, key, value, "=", lineEnd, true));
    }
}

void BM_MemchrScan(benchmark::State& state)
{
    const std::string& page = Page(state.range(1) ? "\r\n" : "\n");
    const std::string key = Wanted(state.range(0));
    std::string value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MemchrScan(page, key, value));
    }
}

// Key position (-1: absent) and line end (1: CR LF, 0: LF).
void Args(benchmark::internal::Benchmark* b)
{
    for (int crlf : {0, 1}) {
        for (int which : {999, 500, -1}) {
            b->Args({which, crlf});
        }
    }
}

BENCHMARK(BM_FindKeyVal)->Apply(Args);
BENCHMARK(BM_MemchrScan)->Apply(Args);

}  // namespace

OW_BENCH_RATIO_MAIN({
    {"BM_FindKeyVal/999/0", "BM_MemchrScan/999/0"},
    {"BM_FindKeyVal/500/0", "BM_MemchrScan/500/0"},
    {"BM_FindKeyVal/-1/0", "BM_MemchrScan/-1/0"},
    {"BM_FindKeyVal/999/1", "BM_MemchrScan/999/1"},
    {"BM_FindKeyVal/500/1", "BM_MemchrScan/500/1"},
    {"BM_FindKeyVal/-1/1", "BM_MemchrScan/-1/1"},
})
