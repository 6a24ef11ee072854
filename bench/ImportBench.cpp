// Data tools, each against its floor:
// - the bulk writers of products, each against the same work on a company
//   without the product-name index ("x_without_index", target within 1.3x),
//   both timed in turns: a 20,000-row product sheet imported as new products
//   (add-all mode) into an empty catalogue, and in place of a catalogue of as
//   many products (delete-all mode); the catalogue (20,000 products) of
//   another company taken by the catalogue import; a data reset that empties
//   20,000 products. The add-all import also runs on the server engine when
//   MORVA_TEST_PG names one;
// - the add-all import against the same rows written by one INSERT prepared
//   once, in one transaction, without the index. Target: within 3x;
// - a data reset that empties the sales (1,000,000 sale lines) and keeps the
//   rest, against bare DELETEs of the same tables. Target: within 3x.
#include <benchmark/benchmark.h>

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchServer.h"
#include "bench/NameIndexFloor.h"
#include "pos/reports/data/ResetAreas.h"
#include "pos/reports/imports/DatabaseImport.h"
#include "pos/reports/imports/ProductImport.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kSheetRows = 20000;
constexpr int kSaleLines = 1000000;

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    // On the server, in the schema `schema`: nothing when no server is named.
    Company(db::Engine engine, bool nameIndex, const QString& schema) {
        db = bench::openBenchDatabase(engine, dir.filePath(QStringLiteral("import.db")), schema);
        if (!db) return;
        db::createCompanyDatabase(*db);
        if (!nameIndex) bench::dropProductNameIndex(*db);
        db->insert(QStringLiteral("tbl_app_proveedores"), {{"Nombre", "Proveedor"}});
        db->insert(QStringLiteral("tbl_app_familias"), {{"Nombre", "Familia"}});
    }
};

db::Database& company(bool nameIndex) {
    static Company indexed(db::Engine::SQLite, true, {});
    static Company plain(db::Engine::SQLite, false, {});
    return *(nameIndex ? indexed : plain).db;
}

db::Database* server(bool nameIndex) {
    static Company indexed(db::Engine::PostgreSQL, true, QStringLiteral("bench_imports_indexed"));
    static Company plain(db::Engine::PostgreSQL, false, QStringLiteral("bench_imports_plain"));
    return (nameIndex ? indexed : plain).db.get();
}

const reports::Sheet& productSheet() {
    static const reports::Sheet sheet = [] {
        reports::Sheet s{{"Nombre", "Precio", "Costo", "Codigo", "Existencia"}, {}};
        for (int row = 1; row <= kSheetRows; ++row)
            s.rows << QVariantList{QStringLiteral("Producto %1").arg(row), 10.0 + row % 97, 6.5,
                                   QString::number(750000000 + row), double(row % 40)};
        return s;
    }();
    return sheet;
}

void emptyProducts(db::Database& db) { db.exec(QStringLiteral("DELETE FROM tbl_app_productos")); }

// A catalogue of kSheetRows products, named as the sheet names them.
void fillProducts(db::Database& db) {
    emptyProducts(db);
    db.exec(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, Familia, Proveedor, "
                           "TipoProducto, Precio1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) SELECT i, 'Producto ' || i, '75' || i, 1, 1, 1, 10 FROM n")
                .arg(kSheetRows));
}

// Add-all fills an empty catalogue; delete-all replaces a full one.
bench::BulkWrite sheetImport(db::Database& db, reports::ImportMode mode) {
    const bool replacing = mode == reports::ImportMode::DeleteAll;
    return {
        db, [&db, replacing] { replacing ? fillProducts(db) : emptyProducts(db); },
        [&db, mode] {
            const reports::ColumnChoice choice = {
                {"TxtProducto", 0}, {"txtprecio", 1}, {"TxtCosto", 2}, {"txtcodigobarras", 3}, {"txtexistencia", 4}};
            benchmark::DoNotOptimize(reports::importProducts(db, {productSheet(), choice, mode, {}}));
        }};
}

void BM_SheetImportAddAll(benchmark::State& state) {
    bench::timeAgainstNoIndex(state, sheetImport(company(true), reports::ImportMode::AddAll),
                              sheetImport(company(false), reports::ImportMode::AddAll));
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

void BM_SheetImportDeleteAll(benchmark::State& state) {
    bench::timeAgainstNoIndex(state, sheetImport(company(true), reports::ImportMode::DeleteAll),
                              sheetImport(company(false), reports::ImportMode::DeleteAll));
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

void BM_SheetImportAddAllServer(benchmark::State& state) {
    if (!server(true)) return state.SkipWithError("MORVA_TEST_PG no está definido");
    bench::timeAgainstNoIndex(state, sheetImport(*server(true), reports::ImportMode::AddAll),
                              sheetImport(*server(false), reports::ImportMode::AddAll));
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

void BM_BareProductInserts(benchmark::State& state) {
    db::Database& db = company(false);
    for (auto _ : state) {
        state.PauseTiming();
        emptyProducts(db);
        state.ResumeTiming();
        db.transaction([&] {
            QSqlQuery insert(db.handle());
            insert.prepare(
                QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, Precio1, Costo, CodigoDeBarras, Existencia, "
                               "Proveedor, Familia, Minimo, Maximo, Grabable, TipoProducto, UnidadSAT, Fraccional, "
                               "Unidad) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 5, 10, 1, 1, 'H87', 0, 1)"));
            for (const QVariantList& row : productSheet().rows) {
                insert.addBindValue(row.at(3).toString().toLongLong() - 750000000);
                for (const QVariant& cell : row) insert.addBindValue(cell);
                insert.exec();
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

// The other company whose catalogue is taken: kSheetRows products.
db::Database& otherCompany() {
    static const std::unique_ptr<Company> other = [] {
        auto c = std::make_unique<Company>(db::Engine::SQLite, false, QString());
        fillProducts(*c->db);
        return c;
    }();
    return *other->db;
}

bench::BulkWrite catalogueImport(db::Database& db) {
    return {db, [&db] { emptyProducts(db); },
            [&db] { reports::importCatalogue(db, otherCompany(), {}, [](const QString&, int, int) {}); }};
}

void BM_CatalogueImport(benchmark::State& state) {
    bench::timeAgainstNoIndex(state, catalogueImport(company(true)), catalogueImport(company(false)));
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

// Every box kept but `emptied`.
QSet<QString> keptBut(const QStringList& emptied) {
    QSet<QString> kept;
    for (int box = 1; box <= 39; ++box) kept.insert(QStringLiteral("CheckBox%1").arg(box));
    for (const QString& box : emptied) kept.remove(box);
    return kept;
}

bench::BulkWrite productsReset(db::Database& db) {
    return {db, [&db] { fillProducts(db); },
            [&db] { reports::resetAreas(db, keptBut({QStringLiteral("CheckBox1")})); }};
}

void BM_ResetProducts(benchmark::State& state) {
    bench::timeAgainstNoIndex(state, productsReset(company(true)), productsReset(company(false)));
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

void fillSales(benchmark::State& state) {
    state.PauseTiming();
    company(true).exec(QStringLiteral("INSERT INTO tbl_app_kardex (Codigo, Cantidad, Saldo, Fecha, Tipo, Usuario) "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "SELECT i % 20000, 1, i / 4, '2024-05-10 10:00:00', 'Venta', 1 FROM n")
                           .arg(kSaleLines));
    state.ResumeTiming();
}

void BM_ResetSales(benchmark::State& state) {
    const QSet<QString> kept = keptBut({QStringLiteral("CheckBox16"), QStringLiteral("CheckBox11")});
    for (auto _ : state) {
        fillSales(state);
        reports::resetAreas(company(true), kept);
    }
    state.SetItemsProcessed(state.iterations() * kSaleLines);
}

void BM_BareSalesDeletes(benchmark::State& state) {
    db::Database& db = company(true);
    for (auto _ : state) {
        fillSales(state);
        db.transaction([&] {
            for (const char* table : {"tbl_app_CFDIs", "tbl_app_kardexcfdi", "Tbl_App_SaldosCFDI", "tbl_app_kardex",
                                      "tbl_app_kardexcanceladas", "tbl_app_saldos", "tbl_app_saldoscanceladas"})
                db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        });
    }
    state.SetItemsProcessed(state.iterations() * kSaleLines);
}

}  // namespace

BENCHMARK(BM_SheetImportAddAll)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_SheetImportDeleteAll)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_SheetImportAddAllServer)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();
BENCHMARK(BM_BareProductInserts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatalogueImport)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_ResetProducts)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(BM_ResetSales)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareSalesDeletes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
