// The cash cut's report in shift mode over 50,000 uncounted 3-line sales on
// the embedded engine (every dataset, variable and total of the cut), against
// the floor: the same sums read by bare queries. Target: within 3x of the floor.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/aftersales/cashcut/CutReport.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

// Both benchmarks read one company, built once outside the timed loops, in which user 2 owns every
// sale and every line. One times the whole report through buildCutReport(), the other runs five
// aggregate statements whose filters pick the same user and the same Corte = 0 rows. Changing the
// user, the date or the Corte value in the constructor means changing the report's arguments and
// the bare queries with it.
constexpr int kSales = 50000;

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    // Id of the cash count row inserted last in the constructor; the report benchmark passes it to
    // buildCutReport().
    qint64 declared = 0;

    Company() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("corte.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->transaction([&] {
            // Both statements are prepared once and live only inside the transaction's function,
            // so 200,000 executions reuse them.
            db::Database::Prepared sale(
                *db,
                QStringLiteral(
                    "INSERT INTO tbl_app_saldos (Id, Fecha, Tipo, Total, EfectivoPagado, Tarjeta, Cheque, Monedero, "
                    "Usuario, Corte, Apartado) VALUES (:id, '2024-03-15 10:00:00', 'Venta', 348, 300, 48, 0, 0, 2, 0, "
                    "0)"));
            db::Database::Prepared line(
                *db,
                QStringLiteral("INSERT INTO tbl_app_kardex (Saldo, Codigo, Cantidad, PrecioSIVA, Iva, TotalIVA, IEPS, "
                               "TotalIEPS, ISH, "
                               "TotalISH, Fecha, Tipo, Usuario, Corte) VALUES (:saldo, 1, 1, 100, 16, 16, 0, 0, 0, 0, "
                               "'2024-03-15 10:00:00', 'Venta', 2, 0)"));
            for (int id = 1; id <= kSales; ++id) {
                sale.exec({{QStringLiteral("id"), id}});
                // The amounts agree: three lines of 100 plus 16 tax make the sale's 348, paid as
                // 300 in cash and 48 by card. Over all sales that is 17,400,000 in total,
                // 15,000,000 in cash and 2,400,000 by card.
                for (int l = 0; l < 3; ++l) line.exec({{QStringLiteral("saldo"), id}});
            }
        });
        // Same user and day as the sales, but at 20:00, after their 10:00.
        declared = db->insertReturningId(QStringLiteral("tbl_app_cortedecaja"), {{"Fecha", "2024-03-15 20:00:00"},
                                                                                 {"Usuario", 2},
                                                                                 {"SaldoInicial", 500},
                                                                                 {"Efectivo", 1000},
                                                                                 {"Tarjeta", 0},
                                                                                 {"Cheques", 0},
                                                                                 {"Dolares", 0},
                                                                                 {"TipoDeCambio", 1},
                                                                                 {"Corte", false}});
    }
};

Company& company() {
    static Company c;
    return c;
}

void BM_CashCutReport(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state) {
        // The date and user 2 repeat the constructor's values; with others the report would not
        // cover the generated sales.
        const aftersales::CutReport cut = aftersales::buildCutReport(*c.db, {true, QDate(2024, 3, 15), 2}, c.declared,
                                                                     {}, QStringLiteral("Cajera"));
        benchmark::DoNotOptimize(cut.totals.totalefectivo);
    }
}

// The sums the cut needs, as bare queries.
void BM_BareSumsFloor(benchmark::State& state) {
    Company& c = company();
    // Long statements are split over two literals on purpose.
    const QStringList sums = {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "SELECT SUM(Total), SUM(EfectivoPagado), SUM(Tarjeta), SUM(Cheque), SUM(Monedero) FROM tbl_app_saldos "
        "WHERE Usuario = 2 AND Corte = 0",
        "SELECT MIN(Id), MAX(Id) FROM tbl_app_saldos WHERE Usuario = 2 AND Corte = 0",
        "SELECT Iva, SUM(PrecioSIVA * Cantidad), SUM(TotalIVA) FROM tbl_app_kardex WHERE Usuario = 2 AND Corte = 0 "
        "GROUP BY Iva",
        "SELECT IEPS, SUM(PrecioSIVA * Cantidad), SUM(TotalIEPS) FROM tbl_app_kardex WHERE Usuario = 2 AND Corte = 0 "
        "GROUP BY IEPS",
        "SELECT ISH, SUM(PrecioSIVA * Cantidad), SUM(TotalISH) FROM tbl_app_kardex WHERE Usuario = 2 AND Corte = 0 "
        "GROUP BY ISH"};
    for (auto _ : state)
        for (const QString& sql : sums) {
            // Runs from the SQL text on each pass, so preparing the statement counts towards the
            // floor. Rows are read to the end because SQLite computes them as they are fetched.
            QSqlQuery q = c.db->exec(sql);
            while (q.next()) benchmark::DoNotOptimize(q.value(0));
        }
}

BENCHMARK(BM_CashCutReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSumsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
