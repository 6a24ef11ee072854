#pragma once

// Two pieces of work timed in turns within each iteration, the one that goes
// first changing every time, so that their ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace morva::bench {

inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Timed {
    std::string name;
    std::function<void()> run;
};

// The medians of `measured` and `reference` go to the counters
// "<name>_ms", and the first over the second to "x_<reference's name>".
inline void timeInTurns(benchmark::State& state, const Timed& measured, const Timed& reference) {
    std::vector<double> ours;
    std::vector<double> theirs;
    const auto timed = [](const Timed& work, std::vector<double>& into) {
        QElapsedTimer timer;
        timer.start();
        work.run();
        into.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    bool measuredFirst = true;
    for (auto _ : state) {
        if (measuredFirst) timed(measured, ours);
        timed(reference, theirs);
        if (!measuredFirst) timed(measured, ours);
        measuredFirst = !measuredFirst;
    }
    state.counters[measured.name + "_ms"] = medianOf(ours);
    state.counters[reference.name + "_ms"] = medianOf(theirs);
    state.counters["x_" + reference.name] = medianOf(ours) / medianOf(theirs);
}

}  // namespace morva::bench
