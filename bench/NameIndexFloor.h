#pragma once

// The floor of the bulk writers of products: the same work on a database
// without the product-name index, timed in turns with the work on one that
// has it, so that their ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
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

// One side of the comparison: `prepare`, untimed, then `work`.
struct BulkWrite {
    std::function<void()> prepare;
    std::function<void()> work;
};

// Runs `indexed` and `plain` in turns, the one that goes first changing at
// every iteration. The benchmark's time is the indexed one's (register it
// with UseManualTime()); the counters give both medians and their ratio.
inline void timeAgainstNoIndex(benchmark::State& state, const BulkWrite& indexed, const BulkWrite& plain) {
    const auto timed = [](const BulkWrite& write) {
        write.prepare();
        QElapsedTimer timer;
        timer.start();
        write.work();
        return double(timer.nsecsElapsed()) / 1e9;
    };
    std::vector<double> withIndex, without;
    for (auto _ : state) {
        const bool indexedFirst = withIndex.size() % 2 == 0;
        if (!indexedFirst) without.push_back(timed(plain));
        withIndex.push_back(timed(indexed));
        if (indexedFirst) without.push_back(timed(plain));
        state.SetIterationTime(withIndex.back());
    }
    state.counters["index_ms"] = medianOf(withIndex) * 1e3;
    state.counters["without_index_ms"] = medianOf(without) * 1e3;
    state.counters["x_without_index"] = medianOf(withIndex) / medianOf(without);
}

}  // namespace morva::bench
