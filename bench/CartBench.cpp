// Product lookups of the sales cart in a catalogue of 200,000 products on the
// embedded engine: by barcode, by id and by supplier code. Target: each under
// 1 ms at the median.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "bench/BenchServer.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

// Three timed lookups share one generated catalogue: the first benchmark to call catalogue() fills
// and analyses the file before its loop starts, and later runs reuse it. Each benchmark passes
// lookup() a function that turns a product number into a code, so these functions must rebuild
// exactly what the constructor stored.
constexpr int kProducts = 200000;

struct Catalogue {
    // Declared before db, so it is destroyed after it and the database closes before its folder is
    // deleted.
    QTemporaryDir dir;
    std::unique_ptr<morva::db::Database> db;

    Catalogue() {
        db = morva::bench::openBenchDatabase(morva::db::Engine::SQLite, dir.filePath(QStringLiteral("catalogo.db")),
                                             {});
        morva::db::createCompanyDatabase(*db);
        // One commit covers the 200,000 inserts instead of one commit each.
        db->transaction([&] {
            QSqlQuery insert(db->handle());
            insert.prepare(QStringLiteral(
                "INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, CodigoProveedor, TipoProducto, "
                "Precio1, Existencia, Grabable, Inactivo) VALUES (?, ?, ?, ?, 1, 10, 100, 1, 0)"));
            for (int id = 1; id <= kProducts; ++id) {
                insert.addBindValue(id);
                insert.addBindValue(QStringLiteral("Producto %1").arg(id));
                // Zero-padded to ten digits: id 7920 gives 7500000007920, 13 characters, so a bare
                // id can't equal a barcode.
                insert.addBindValue(QStringLiteral("750%1").arg(id, 10, 10, QLatin1Char('0')));
                insert.addBindValue(QStringLiteral("PRV-%1").arg(id));
                insert.exec();
            }
        });
        // Runs after the inserts, so the planner's statistics describe the full table.
        db->exec(QStringLiteral("ANALYZE"));
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

// Codes spread over the catalogue, so each lookup hits a different page.
int idFor(std::int64_t i) { return static_cast<int>((i * 7919) % kProducts) + 1; }

void lookup(benchmark::State& state, QString (*codeOf)(int)) {
    morva::sales::ProductCatalog products(*catalogue().db);
    std::int64_t i = 0;
    for (auto _ : state) {
        auto found = products.byAnyCode(codeOf(idFor(i++)));
        if (!found) state.SkipWithError("producto no encontrado");
        benchmark::DoNotOptimize(found);
    }
}

void BM_Barcode(benchmark::State& state) {
    lookup(state, [](int id) { return QStringLiteral("750%1").arg(id, 10, 10, QLatin1Char('0')); });
}
void BM_ProductId(benchmark::State& state) {
    lookup(state, [](int id) { return QString::number(id); });
}
void BM_SupplierCode(benchmark::State& state) {
    // Lower case on purpose, while the stored codes start with PRV-: the lookup has to match
    // whatever the case.
    lookup(state, [](int id) { return QStringLiteral("prv-%1").arg(id); });
}

BENCHMARK(BM_Barcode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProductId)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SupplierCode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
