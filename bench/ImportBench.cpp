// Data tools on the embedded engine, each against its floor in rows per second:
// - a 20,000-row product sheet imported as new products (add-all mode), against
//   the same rows written by one INSERT prepared once, in one transaction;
// - a data reset that empties the sales (1,000,000 sale lines) and keeps the
//   rest, against bare DELETEs of the same tables.
// Target: each within 3x of its floor.
#include <benchmark/benchmark.h>

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/reports/data/ResetAreas.h"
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

    Company() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("import.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->insert(QStringLiteral("tbl_app_proveedores"), {{"Nombre", "Proveedor"}});
        db->insert(QStringLiteral("tbl_app_familias"), {{"Nombre", "Familia"}});
    }
};

Company& company() {
    static Company c;
    return c;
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

void emptyProducts(benchmark::State& state) {
    state.PauseTiming();
    company().db->exec(QStringLiteral("DELETE FROM tbl_app_productos"));
    state.ResumeTiming();
}

void BM_SheetImportAddAll(benchmark::State& state) {
    const reports::ColumnChoice choice = {
        {"TxtProducto", 0}, {"txtprecio", 1}, {"TxtCosto", 2}, {"txtcodigobarras", 3}, {"txtexistencia", 4}};
    for (auto _ : state) {
        emptyProducts(state);
        const int added = reports::importProducts(*company().db,
                                                  {productSheet(), choice, reports::ImportMode::AddAll, {}});
        benchmark::DoNotOptimize(added);
    }
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

void BM_BareProductInserts(benchmark::State& state) {
    db::Database& db = *company().db;
    for (auto _ : state) {
        emptyProducts(state);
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

void fillSales(benchmark::State& state) {
    state.PauseTiming();
    company().db->exec(QStringLiteral("INSERT INTO tbl_app_kardex (Codigo, Cantidad, Saldo, Fecha, Tipo, Usuario) "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "SELECT i % 20000, 1, i / 4, '2024-05-10 10:00:00', 'Venta', 1 FROM n")
                           .arg(kSaleLines));
    state.ResumeTiming();
}

// Every box kept but the sales and the invoices that go with them.
QSet<QString> keptButSales() {
    QSet<QString> kept;
    for (int box = 1; box <= 39; ++box) kept.insert(QStringLiteral("CheckBox%1").arg(box));
    kept.remove(QStringLiteral("CheckBox16"));
    kept.remove(QStringLiteral("CheckBox11"));
    return kept;
}

void BM_ResetSales(benchmark::State& state) {
    const QSet<QString> kept = keptButSales();
    for (auto _ : state) {
        fillSales(state);
        reports::resetAreas(*company().db, kept);
    }
    state.SetItemsProcessed(state.iterations() * kSaleLines);
}

void BM_BareSalesDeletes(benchmark::State& state) {
    db::Database& db = *company().db;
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

BENCHMARK(BM_SheetImportAddAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareProductInserts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResetSales)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareSalesDeletes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
