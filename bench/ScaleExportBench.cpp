// The label scales' text file of 200,000 products on the embedded engine
// ("Texto para básculas"), against the bare read of the same columns.
// Goal: under 2 s.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/reports/catalogues/ScaleExport.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 200000;

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Catalogue() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("basculas.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->transaction([&] {
            db->exec(QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                         " INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, TipoProducto, Precio1, Grabable)"
                         " SELECT i, 'Jamón de pierna ' || i, '750' || i, 1, 10 + (i % 900) / 7.0, i % 2 FROM n")
                         .arg(kProducts));
        });
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

void BM_ScaleExport(benchmark::State& state) {
    Catalogue& c = catalogue();
    reports::ScaleExport scale;
    for (auto _ : state) benchmark::DoNotOptimize(scale.build(*c.db, reports::CatalogueOrder::Nombre, 16));
}

void BM_ScaleExportFloor(benchmark::State& state) {
    Catalogue& c = catalogue();
    for (auto _ : state) {
        QSqlQuery q = c.db->exec(QStringLiteral(
            "SELECT Id, CodigoDeBarras, Nombre, Precio1, Grabable FROM tbl_app_productos ORDER BY Nombre"));
        int rows = 0;
        while (q.next()) rows += q.value(0).toInt() > 0;
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(BM_ScaleExport)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScaleExportFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
