// The cancellation screen's list of sales over a history of 1,000,000 sales
// (150 a day) on the embedded engine: the default period (the last day) and
// the longest one (four years), each against plain statements giving the
// same rows in the same order, prepared once, through the date index and by
// a walk of the whole table (the floor is the faster of the two). Target: the
// last day within 2x of its floor, whatever the size of the history.
#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include "bench/BenchCompany.h"
#include "pos/aftersales/cancel/CancellationService.h"
#include "schema/SqlTime.h"

namespace {

using namespace morva;

constexpr int kSales = 1000000;
constexpr int kSalesPerDay = 150;

struct History {
    bench::BenchCompany company{QStringLiteral("cancelaciones.db")};

    // Sale 1 is the oldest; the newest are the clock's day.
    History() {
        db::Database& db = company.db();
        db.insert(QStringLiteral("Tbl_App_Vendedores"), {{"Id", 1}, {"Nombre", "Vendedor"}});
        db.exec(
            QStringLiteral(
                "INSERT INTO tbl_app_saldos (Id, Fecha, Tipo, Total, Usuario, Vendedor, Apartado, Corte) "
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                "SELECT x, datetime(:hoy, '-' || ((%1 - x) / %2) || ' days', '-' || ((%1 - x) % %2) || ' minutes'), "
                "CASE WHEN x % 50 = 0 THEN 'Devolucion' ELSE 'Venta' END, 100, 1, 1, 0, 1 FROM n")
                .arg(kSales)
                .arg(kSalesPerDay),
            {{QStringLiteral("hoy"), db::sqlDateTime(company.clock.now())}});
        db.exec(QStringLiteral("ANALYZE"));
    }
};

History& history() {
    static History h;
    return h;
}

void listSales(benchmark::State& state, int days) {
    History& h = history();
    aftersales::CancellationService service(h.company.ctx, h.company.printer());
    for (auto _ : state) {
        const QList<aftersales::DocumentRow> rows = service.sales({std::nullopt, days});
        if (rows.isEmpty()) state.SkipWithError("sin ventas");
        benchmark::DoNotOptimize(rows.size());
    }
}

// The same rows in the same order by a statement prepared once, the table
// read as `access` says.
void listFloor(benchmark::State& state, int days, const char* access) {
    History& h = history();
    QSqlQuery q(h.company.db().handle());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT S.Id, S.Fecha, S.Total, (SELECT Nombre FROM Tbl_App_Usuarios U WHERE U.Id = S.Usuario), "
                       "(SELECT Nombre FROM Tbl_App_Vendedores V WHERE V.Id = S.Vendedor), S.Apartado "
                       "FROM tbl_app_saldos S %1 WHERE S.Tipo = 'Venta' AND S.Fecha >= ? ORDER BY S.Id DESC")
            .arg(QLatin1String(access)));
    const QString since = db::sqlDateTime(h.company.clock.now().addDays(-days));
    for (auto _ : state) {
        q.addBindValue(since);
        q.exec();
        QList<aftersales::DocumentRow> rows;
        while (q.next())
            rows.append({q.value(0).toLongLong(), db::dateTimeOf(q.value(1)), q.value(2).toDouble(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toBool()});
        if (rows.isEmpty()) state.SkipWithError("sin ventas");
        benchmark::DoNotOptimize(rows.size());
    }
}

constexpr char kByDate[] = "INDEXED BY ix_saldos_fecha";
constexpr char kWholeTable[] = "NOT INDEXED";

void BM_SalesLastDay(benchmark::State& state) { listSales(state, 1); }
void BM_SalesLastDayFloorByDate(benchmark::State& state) { listFloor(state, 1, kByDate); }
void BM_SalesLastDayFloorWholeTable(benchmark::State& state) { listFloor(state, 1, kWholeTable); }
void BM_SalesFourYears(benchmark::State& state) { listSales(state, 1460); }
void BM_SalesFourYearsFloorByDate(benchmark::State& state) { listFloor(state, 1460, kByDate); }
void BM_SalesFourYearsFloorWholeTable(benchmark::State& state) { listFloor(state, 1460, kWholeTable); }

}  // namespace

#define MORVA_CANCELLATION_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)

MORVA_CANCELLATION_BENCH(BM_SalesLastDay);
MORVA_CANCELLATION_BENCH(BM_SalesLastDayFloorByDate);
MORVA_CANCELLATION_BENCH(BM_SalesLastDayFloorWholeTable);
MORVA_CANCELLATION_BENCH(BM_SalesFourYears);
MORVA_CANCELLATION_BENCH(BM_SalesFourYearsFloorByDate);
MORVA_CANCELLATION_BENCH(BM_SalesFourYearsFloorWholeTable);
