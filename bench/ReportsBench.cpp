// Reports over one month of 1,000,000 sale lines and 20,000 products on the
// embedded engine, each against its floor:
// - "Top Ventas" with the profit ranking (the four rankings filled and the
//   template laid out) against one grouped SUM of the lines. Target: 3x.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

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
const reports::DateRange kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Company() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("reportes.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->transaction([&] {
            db::Database::Prepared product(*db, QStringLiteral(
                "INSERT INTO tbl_app_productos (Id, Nombre, TipoProducto, Precio1, Costo) VALUES (:id, :nombre, 1, :precio, :costo)"));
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
        });
    }
};

Company& company() {
    static Company c;
    return c;
}

int readAll(db::Database& db, const QString& sql) {
    QSqlQuery q = db.exec(sql, kMonth.params());
    int rows = 0;
    while (q.next()) ++rows;
    return rows;
}

void BM_TopVentasConGanancia(benchmark::State& state) {
    Company& c = company();
    const report::TemplateLocator locator(c.dir.path(), report::shippedTemplatesFolder());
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

BENCHMARK(BM_TopVentasConGanancia)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_GroupedSumFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
