// Main of the benchmark programs: runs the registered benchmarks and then prints, for each
// (measured, floor) pair of run names, the ratio of their times per iteration in this run, so
// that a busy machine slows both sides alike.
//
//   OW_BENCH_RATIO_MAIN({{"BM_Ours/64", "BM_Floor/64"}, ...})
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace owbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // In nanoseconds, whatever unit each benchmark reports in; with repetitions the
            // median stands for the benchmark.
            const double ns =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_Times[run.run_name.str()] = ns;
                m_Medians[run.run_name.str()] = true;
            } else if (run.run_type == Run::RT_Iteration && !m_Medians.count(run.benchmark_name())) {
                m_Times[run.benchmark_name()] = ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const
    {
        std::printf("\n%-50s %-40s %8s\n", "measured", "floor", "ratio");
        for (const auto& pair : pairs) {
            auto ours = m_Times.find(pair.first);
            auto floor = m_Times.find(pair.second);
            if (ours == m_Times.end() || floor == m_Times.end() || floor->second <= 0) {
                continue;  // filtered out of this run
            }
            std::printf("%-50s %-40s %8.2f\n", pair.first.c_str(), pair.second.c_str(),
                        ours->second / floor->second);
        }
    }

private:
    std::map<std::string, double> m_Times;
    std::map<std::string, bool> m_Medians;
};

inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace owbench

#define OW_BENCH_RATIO_MAIN(...)                                                   \
    int main(int argc, char** argv)                                                \
    {                                                                              \
        return owbench::RunWithRatios(argc, argv,                                 \
                                      std::vector<std::pair<std::string, std::string>> __VA_ARGS__); \
    }
