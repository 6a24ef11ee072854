// Reports over one month of 1,000,000 sale lines (250,000 notes) and 20,000
// products on the embedded engine, each against its floor:
// - "Top Ventas" with the profit ranking (the four rankings filled and the
//   template laid out) against one grouped SUM of the lines. Target: 3x.
// - "Ventas" ("General") against its bare grouped queries (sales per day and
//   per family). Goal: under 2 s.
// - "Diario" of one day (it lists every line of the range with all its
//   columns: a month at this volume is some 2 GB of values) against its bare
//   line listing.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/reports/DailyReport.h"
#include "pos/reports/DailySalesReport.h"
#include "pos/reports/TopVentasReport.h"
#include "reporting/Layout.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
// Both ends are calendar days. The fixture dates its rows with 1 + n % 30, which gives days 1 to
// 30, so the rows it writes are spread inside this one month.
const reports::DateRange kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};
// The day has to be an odd one. Notes are dated 1 + (4 * id) % 30, and 4 * id modulo 30 is always
// even, so notes exist only on days 1, 3, ... 29. Day 15 gets the ids 11, 26, 41 and so on: 16,666
// notes with 66,664 lines. An even day would leave the daily listing with no notes to time.
const reports::DateRange kDay{QDate(2026, 11, 15), QDate(2026, 11, 15)};

struct Company {
    // Declared before db so that it is destroyed after it: the connection closes first and then
    // the folder with the database file is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Company() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("reportes.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        // One transaction spans the 1,270,000 inserts. Left to itself SQLite commits after each
        // statement, and building the fixture would take far longer.
        db->transaction([&] {
            db::Database::Prepared product(*db, QStringLiteral(
                "INSERT INTO tbl_app_productos (Id, Nombre, TipoProducto, Precio1, Costo) VALUES (:id, :nombre, 1, :precio, :costo)"));
            // Prices run from 10 to 99 and costs from 6 to 75 on different cycles, so some
            // products sell below cost. Product 95 has price 10 + 5 = 15 and cost 6 + 25 = 31,
            // which gives the profit ranking negative figures to sort as well.
            for (int id = 1; id <= kProducts; ++id)
                product.exec({{"id", id}, {"nombre", QStringLiteral("Producto %1").arg(id)}, {"precio", 10 + id % 90},
                              {"costo", 6 + id % 70}});
            db::Database::Prepared line(*db, QStringLiteral(
                "INSERT INTO tbl_app_kardex (Codigo, Nombre, Cantidad, Precio, Subtotal, Costo, Fecha, Tipo, Saldo)"
                " VALUES (:codigo, 'Producto', :cantidad, :precio, :subtotal, :costo, :fecha, 'Venta', :saldo)"));
            for (int n = 0; n < kLines; ++n) {
                const int codigo = 1 + (n * 7919) % kProducts;
                const int cantidad = 1 + n % 5;
                const double precio = 10 + codigo % 90;
                line.exec({{"codigo", codigo}, {"cantidad", cantidad}, {"precio", precio}, {"subtotal", cantidad * precio},
                           {"costo", 6 + codigo % 70},
                           {"fecha", QStringLiteral("2026-11-%1 12:00:00").arg(1 + n % 30, 2, 10, QLatin1Char('0'))},
                           {"saldo", n / 4}});
            }
            db::Database::Prepared note(*db, QStringLiteral(
                "INSERT INTO tbl_app_saldos (Id, Fecha, Tipo, Total, EfectivoPagado, Credito, Usuario, Almacen)"
                " VALUES (:id, :fecha, 'Venta', 100, 100, :credito, 1, 0)"));
            // Ids start at 0 to match the n / 4 of the lines, and the date is that of the note's
            // first line (n = 4 * id). One note in ten is on credit.
            for (int id = 0; id < kLines / 4; ++id)
                note.exec({{"id", id}, {"credito", id % 10 == 0},
                           {"fecha", QStringLiteral("2026-11-%1 12:00:00").arg(1 + (4 * id) % 30, 2, 10, QLatin1Char('0'))}});
        });
    }
};

// The fixture is built on the first call, by whichever benchmark runs first, and then shared.
// Callers take it before their timed loop, so the million inserts stay out of the figures.
Company& company() {
    static Company c;
    return c;
}

// Steps through to the last row because SQLite computes rows as they are asked for; executing
// without reading would leave much of the query undone. The SQL has to name its range :fecha1 and
// :fecha2.
int readAll(db::Database& db, const QString& sql, const reports::DateRange& range = kMonth) {
    QSqlQuery q = db.exec(sql, range.params());
    int rows = 0;
    while (q.next()) ++rows;
    return rows;
}

void BM_TopVentasConGanancia(benchmark::State& state) {
    Company& c = company();
    const report::TemplateLocator locator(c.dir.path(), report::shippedTemplatesFolder());
    // Loaded once outside the loop: the time covers fetching the data and laying it out, not
    // reading the template.
    const report::Template topVentas = locator.load(QStringLiteral("TopVentas"));
    for (auto _ : state) {
        const report::ReportData data = reports::fetchReport(*c.db, reports::TopVentasOptions{kMonth, true}.request());
        benchmark::DoNotOptimize(report::layoutReport(topVentas, data));
    }
}

void BM_GroupedSumFloor(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(*c.db, QStringLiteral("SELECT Codigo, SUM(Subtotal) FROM tbl_app_kardex"
                                                               " WHERE Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY Codigo")));
}

void BM_VentasGeneral(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::fetchReport(*c.db, reports::VentasOptions{kMonth}.request(c.db->dialect())));
}

void BM_VentasFloor(benchmark::State& state) {
    Company& c = company();
    // Both queries run in one iteration, so the floor is their sum. The first cuts '2026-11-07
    // 12:00:00' down to '2026-11-07' to group by day. The fixture sets no Familia, so the second
    // is mostly the cost of the scan and the join.
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAll(*c.db, QStringLiteral(
            "SELECT substr(Fecha, 1, 10), SUM(Total) FROM tbl_app_saldos WHERE Tipo = 'Venta'"
            " AND Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY substr(Fecha, 1, 10)")));
        benchmark::DoNotOptimize(readAll(*c.db, QStringLiteral(
            "SELECT P.Familia, SUM(K.Subtotal) FROM tbl_app_kardex K LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
            " WHERE K.Tipo = 'Venta' AND K.Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY P.Familia")));
    }
}

void BM_Diario(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::fetchReport(*c.db, reports::DiarioOptions{kDay}.request(c.db->dialect())));
}

// The date filter is on the note, not on the line, so a note brings its four lines even when their
// own dates fall on later days.
void BM_DiarioFloor(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(*c.db, QStringLiteral(
            "SELECT A.*, B.* FROM tbl_app_saldos A LEFT JOIN tbl_app_kardex B ON B.Saldo = A.Id"
            " WHERE A.Fecha BETWEEN :fecha1 AND :fecha2"), kDay));
}

// Three repetitions are run and only their aggregates, such as mean and median, are printed. The
// ratio to the floor is not computed here; it is read by comparing the two entries of a pair.
BENCHMARK(BM_VentasGeneral)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_VentasFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Diario)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DiarioFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_TopVentasConGanancia)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_GroupedSumFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
