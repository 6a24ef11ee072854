#pragma once

// The run shared by every benchmark program: the benchmarks the command line
// names, shown as its flags ask. A benchmark that reports an error fails the
// program, so that scripts/bench.sh stops on it instead of passing it by.
#include <benchmark/benchmark.h>

#include <vector>

namespace morva::bench {

// Shows the runs through the reporter the flags chose and notes any error.
class ErrorWatch : public benchmark::BenchmarkReporter {
public:
    explicit ErrorWatch(benchmark::BenchmarkReporter& shown) : shown_(shown) {}
    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) failed_ = failed_ || run.error_occurred;
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }
    bool failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter& shown_;
    bool failed_ = false;
};

inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ErrorWatch watch(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    return watch.failed() ? 1 : 0;
}

}  // namespace morva::bench
