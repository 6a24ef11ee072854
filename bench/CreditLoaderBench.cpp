// The credit payments file: 2,000 lines over 200 customers (10 open notes
// each) paid on the embedded engine, one transaction per line, against the
// floor: the same receipts, payment lines and balance updates as bare
// prepared statements, one transaction per line. Target: within 3x.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCompany.h"
#include "pos/aftersales/credit/CreditService.h"
#include "schema/Database.h"

namespace {

using namespace morva;

// With 2,000 lines over 200 customers, one pass of the file pays each customer ten times, 1.5 each
// time, so 15 per customer. The floor steps through customers in the same order.
constexpr int kCustomers = 200;
constexpr int kLines = 2000;
constexpr int kNotes = 10;

struct Company : bench::BenchCompany {
    std::unique_ptr<aftersales::CreditService> service;
    QList<aftersales::FilePayment> lines;

    Company() : BenchCompany(QStringLiteral("credito.db")) {
        db::Database& db = this->db();
        // User 2 is also the Usuario in the seeded notes and in the floor's own rows, so keep
        // these in step.
        ctx.session().logIn(2, ctx.session().NombreUsuario());
        db.transaction([&] {
            db::Database::Prepared customer(
                db, QStringLiteral("INSERT INTO tbl_app_clientes (Id, Nombre) VALUES (:id, 'Cliente')"));
            db::Database::Prepared credit(db,
                                          QStringLiteral("INSERT INTO tbl_app_credito (Cliente, Documento, Cantidad, "
                                                         "Saldo, Fecha, FechaVencimiento, Pagado, Status, "
                                                         "Usuario, Corte) VALUES (:c, :d, 1000000, 1000000, "
                                                         "'2024-05-01 00:00:00', :v, 0, 'Sin Pago', 2, 0)"));
            for (int c = 1; c <= kCustomers; ++c) {
                customer.exec({{QStringLiteral("id"), c}});
                // Documento is c * 100 + n, so note 4 of customer 3 is 304; numbers stay distinct
                // while kNotes is below 100. The day n is padded to two digits, which gives each
                // note of a customer its own due date, from 2024-05-01 to 2024-05-10.
                for (int n = 1; n <= kNotes; ++n)
                    credit.exec(
                        {{QStringLiteral("c"), c},
                         {QStringLiteral("d"), c * 100 + n},
                         {QStringLiteral("v"), QStringLiteral("2024-05-%1 00:00:00").arg(n, 2, 10, QChar('0'))}});
            }
        });
        service = std::make_unique<aftersales::CreditService>(ctx, printer());
        for (int i = 0; i < kLines; ++i)
            lines.append(
                {QString::number(i % kCustomers + 1), QDateTime(QDate(2024, 5, 2), QTime()), QStringLiteral("1.5")});
    }
};

// Built on the first call, before the caller's timed loop, and then shared by both benchmarks.
// Nothing is put back between iterations: the floor takes 15 off one note of each customer per
// iteration, so the starting balance of 1,000,000 lasts for more than 66,000 of them.
Company& company() {
    static Company c;
    return c;
}

void BM_LoadPaymentsFile(benchmark::State& state) {
    Company& c = company();
    aftersales::PaymentInput base;
    for (auto _ : state) c.service->loadFile(c.lines, base, {});
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The rows one line writes, as bare prepared statements.
void BM_BareInsertsFloor(benchmark::State& state) {
    // The three statements are prepared outside the loop, so the floor times only binding, running
    // and committing.
    Company& c = company();
    db::Database& db = c.ctx.cnn();
    db::Database::Prepared receipt(
        db, QStringLiteral("INSERT INTO tbl_app_saldoscredito (Fecha, Cantidad, Cliente, Usuario, Corte, InfoExtra) "
                           "VALUES ('2024-05-02 00:00:00', 1.5, :c, 2, 0, '')"));
    db::Database::Prepared line(
        db,
        QStringLiteral(
            "INSERT INTO tbl_app_kardexcredito (Saldo, Credito, Documento, Cantidad, Fecha, Status, Cliente, Efectivo, "
            "Tarjeta, Cheque, TipoPago, Referencia, Usuario, Corte) VALUES (1, 1, :d, 1.5, '2024-05-02 00:00:00', "
            "'Nota Parcialmente Pagada, Adeudo: $1.00', :c, 1.5, 0, 0, 'Efectivo', '', 2, 0)"));
    db::Database::Prepared balance(db, QStringLiteral("UPDATE tbl_app_credito SET Saldo = Saldo - 1.5, Status = "
                                                      "'Nota Parcialmente Pagada' WHERE Id = :id"));
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i) {
            const int cliente = i % kCustomers + 1;
            db.transaction([&] {
                receipt.exec({{QStringLiteral("c"), cliente}});
                line.exec({{QStringLiteral("c"), cliente}, {QStringLiteral("d"), cliente * 100 + 1}});
                // The seed leaves Id to the engine, so this counts on Ids running from 1 in
                // insertion order. Customer 3 gives (3 - 1) * 10 + 1 = 21, the same note that
                // Documento 301 names in the payment line above. A change in the seeding order or
                // in kNotes must keep the two in agreement.
                balance.exec({{QStringLiteral("id"), (cliente - 1) * kNotes + 1}});
            });
        }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_LoadPaymentsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsertsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
