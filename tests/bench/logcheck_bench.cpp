// The level test of the logging front end for a dropped message: without a configuration file
// (the answer "no file" is kept between tests) against a loaded configuration.
//
//   build/tests/bench/bench_logcheck [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "benchratio.h"
#include "owdebuglog.h"
#include "tempdir.h"

namespace {

void BM_NoConfigurationFile(benchmark::State& state)
{
    owtest::TempDir dir;  // no configuration file under the redirected root
    OWDbgLogCfg* const prev = g_pDbgLogCfg;
    OWSetDbgLogCfg(nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChkLogLevel(LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG));
    }
    OWSetDbgLogCfg(prev);
}

void BM_Configured(benchmark::State& state)
{
    static OWDbgLogCfg cfg{};
    for (auto& level : cfg.m_LogLevels) {
        level = LOG_LEVEL_NOTICE;
    }
    OWDbgLogCfg* const prev = g_pDbgLogCfg;
    OWSetDbgLogCfg(&cfg);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChkLogLevel(LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG));
    }
    OWSetDbgLogCfg(prev);
}

BENCHMARK(BM_NoConfigurationFile);
BENCHMARK(BM_Configured);

}  // namespace

OW_BENCH_RATIO_MAIN({{"BM_NoConfigurationFile", "BM_Configured"}})
