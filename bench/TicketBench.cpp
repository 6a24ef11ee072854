// Reading the lines of one ticket among 1,000 and among 1,000,000 sale lines
// (100 notes of 10 lines, then as many notes as the table holds). Target: the
// large table within 3x of the small one.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "pos/sales/tickets/TicketData.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kLinesPerNote = 10;
constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    explicit Company(int lines) {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("tickets.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->transaction([&] {
            db->exec(
                QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, TipoProducto, Precio1, Inactivo) "
                               "VALUES (1, 'Producto', 1, 10, 0)"));
            db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO tbl_app_saldos (Id, Fecha, Tipo, Total, Cliente, Usuario) "
                                    "SELECT i, '2026-12-16 12:00:00', 'Venta', 116, 0, 1 FROM n")
                         .arg(lines / kLinesPerNote));
            db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                                    "INSERT INTO tbl_app_kardex (Codigo, Nombre, Cantidad, Precio, Total, Fecha, Tipo, "
                                    "Saldo, Usuario, Corte) SELECT 1, 'Producto', 1, 11.6, 11.6, "
                                    "'2026-12-16 12:00:00', 'Venta', i / %2 + 1, 1, 0 FROM n")
                         .arg(lines)
                         .arg(kLinesPerNote));
        });
    }
};

// Each company is a static made on first use, after Qt SQL's own state, so
// that it is closed before that state goes at exit (a map made before it
// outlived it and crashed at exit).
Company& company(int lines) {
    if (lines == kSmall) {
        static Company small(kSmall);
        return small;
    }
    static Company large(kLarge);
    return large;
}

void BM_TicketLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    Company& c = company(lines);
    const sales::TicketLineSource source = sales::saleNoteLines(*c.db, false);
    const int nota = lines / kLinesPerNote / 2;
    for (auto _ : state) {
        const report::DataSet data = sales::readTicketLines(*c.db, source, nota);
        if (data.rowCount() != kLinesPerNote) state.SkipWithError("el ticket no trae sus líneas");
    }
}

}  // namespace

BENCHMARK(BM_TicketLines)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
