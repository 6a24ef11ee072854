// The delivery window's list of notes with goods pending over 200,000 sale
// lines (4 per note, 5 % of them pending) on the embedded engine: the list
// as the window builds it (query and item texts), against the floor: the bare
// grouped query read to its end. Target: within 3x of the floor.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <memory>

#include "bench/BenchCompany.h"
#include "pos/aftersales/deliveries/DeliveryService.h"
#include "schema/Database.h"

namespace {

using namespace morva;

constexpr int kLines = 200000;
constexpr int kLinesPerNote = 4;

struct Company : bench::BenchCompany {
    std::unique_ptr<aftersales::DeliveryService> service;

    Company() : BenchCompany(QStringLiteral("entregas.db")) {
        db::Database& db = this->db();
        db.transaction([&] {
            db::Database::Prepared line(
                db, QStringLiteral("INSERT INTO tbl_app_kardex (Saldo, Codigo, Nombre, Cantidad, Precio, Subtotal, "
                                   "Total, Fecha, Tipo, "
                                   "PendientesEntrega, Usuario, Corte) VALUES (:saldo, 1, 'Taladro', 2, 100, 200, 800, "
                                   "'2024-03-15 10:00:00', 'Venta', :pendientes, 2, 0)"));
            for (int i = 0; i < kLines; ++i)
                line.exec({{QStringLiteral("saldo"), i / kLinesPerNote + 1},
                           {QStringLiteral("pendientes"), i % 20 == 0 ? 2 : 0}});
        });
        service = std::make_unique<aftersales::DeliveryService>(ctx, printer());
    }
};

Company& company() {
    static Company c;
    return c;
}

void BM_PendingNotesList(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state) {
        QStringList items;
        for (const aftersales::PendingNote& note : c.service->pendingNotes({}))
            items << aftersales::DeliveryService::noteText(note);
        benchmark::DoNotOptimize(items);
    }
}

// The grouped query alone.
void BM_BareGroupedQueryFloor(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state) {
        QSqlQuery q = c.ctx.cnn().exec(
            QStringLiteral("SELECT Saldo, MAX(Fecha), MAX(Total) FROM tbl_app_Kardex "
                           "WHERE PendientesEntrega > 0 GROUP BY Saldo"));
        while (q.next()) benchmark::DoNotOptimize(q.value(0));
    }
}

BENCHMARK(BM_PendingNotesList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGroupedQueryFloor)->Unit(benchmark::kMillisecond);

}  // namespace
