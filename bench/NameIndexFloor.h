#pragma once

// The floor of the bulk writers of products: the same work on a database
// without the product-name index, timed in turns with the work on one that
// has it, so that their ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#include "schema/Database.h"
#include "schema/ProductNameIndex.h"

namespace morva::bench {

// Takes the product-name index out of `db`: the trigram table and its
// triggers on SQLite, the trigram index on the server.
inline void dropProductNameIndex(db::Database& db) {
    if (db.engine() == db::Engine::SQLite) {
        db::dropProductNameTriggers(db);
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(db::kProductNameTrigrams)));
    } else {
        db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_productos_nombre_trigramas"));
    }
}

inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One side of the comparison: `prepare`, untimed, then `work`, which writes
// into `db`.
struct BulkWrite {
    db::Database& db;
    std::function<void()> prepare;
    std::function<void()> work;
};

// Runs `indexed` and `plain` in turns, the one that goes first changing at
// every iteration; each starts with its SQLite log emptied, so that neither
// pays for the other's writes. The benchmark's time is the indexed one's
// (register it with UseManualTime()); the counters give both medians and
// their ratio, of the time and of this process's processor time (which a
// busy machine disturbs less, and which leaves out the server's work).
inline void timeAgainstNoIndex(benchmark::State& state, const BulkWrite& indexed, const BulkWrite& plain) {
    struct Times {
        std::vector<double> wall, cpu;
    };
    const auto timed = [](const BulkWrite& write, Times& times) {
        write.prepare();
        if (write.db.engine() == db::Engine::SQLite) write.db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const std::clock_t cpuStart = std::clock();
        QElapsedTimer timer;
        timer.start();
        write.work();
        times.wall.push_back(double(timer.nsecsElapsed()) / 1e9);
        times.cpu.push_back(double(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    };
    Times withIndex, without;
    for (auto _ : state) {
        const bool indexedFirst = withIndex.wall.size() % 2 == 0;
        if (!indexedFirst) timed(plain, without);
        timed(indexed, withIndex);
        if (indexedFirst) timed(plain, without);
        state.SetIterationTime(withIndex.wall.back());
    }
    state.counters["index_ms"] = medianOf(withIndex.wall) * 1e3;
    state.counters["without_index_ms"] = medianOf(without.wall) * 1e3;
    state.counters["x_without_index"] = medianOf(withIndex.wall) / medianOf(without.wall);
    state.counters["x_without_index_cpu"] = medianOf(withIndex.cpu) / medianOf(without.cpu);
}

}  // namespace morva::bench
