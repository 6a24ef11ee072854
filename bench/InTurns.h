#pragma once

// Two pieces of work timed in turns within each iteration, the one that goes
// first changing every time, so that their ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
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
// "<name>_ms", and the first over the second to "x_<reference's name>"; the
// same ratio of this process's processor time, which a busy machine disturbs
// less (but which leaves out a server's work), to "x_<reference's name>_cpu".
inline void timeInTurns(benchmark::State& state, const Timed& measured, const Timed& reference) {
    struct Times {
        std::vector<double> wall, cpu;
    };
    Times ours;
    Times theirs;
    const auto timed = [](const Timed& work, Times& into) {
        const std::clock_t cpuStart = std::clock();
        QElapsedTimer timer;
        timer.start();
        work.run();
        into.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        into.cpu.push_back(double(std::clock() - cpuStart));
    };
    bool measuredFirst = true;
    for (auto _ : state) {
        if (measuredFirst) timed(measured, ours);
        timed(reference, theirs);
        if (!measuredFirst) timed(measured, ours);
        measuredFirst = !measuredFirst;
    }
    state.counters[measured.name + "_ms"] = medianOf(ours.wall);
    state.counters[reference.name + "_ms"] = medianOf(theirs.wall);
    state.counters["x_" + reference.name] = medianOf(ours.wall) / medianOf(theirs.wall);
    state.counters["x_" + reference.name + "_cpu"] = medianOf(ours.cpu) / medianOf(theirs.cpu);
}

}  // namespace morva::bench
