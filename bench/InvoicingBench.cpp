// The invoice screen's lists against their bare queries: the activation list
// over 20,000 unbilled notes of the last three months, and "Todo" over
// 50,000 invoiced notes (25,000 invoices of two notes). Each list is the query
// read row by row plus the lines the screen shows (the invoice list grouped by
// folio); the bare query reads the same columns of the same rows. Target: each
// within 3x of its bare query. Runs on the embedded engine, and on the
// PostgreSQL server named by MORVA_TEST_PG ("host:port:user:database") when set.
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchServer.h"
#include "pos/invoicing/screen/InvoiceScreenRules.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"
#include "schema/SqlTime.h"

namespace {

using namespace morva;

constexpr int kUnbilled = 20000;
constexpr int kInvoiced = 50000;
// A fixed clock, used both to date the rows and as the current time of the lists, so the
// three-month window selects the same notes on any day the benchmark runs.
const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0));

// Rows 1 to 20,000 are the unbilled notes and the rest the invoiced ones. The values are gathered
// column by column, because execBatch takes one list per placeholder.
void fill(db::Database& db) {
    db::createCompanyDatabase(db);
    db.transaction([&] {
        QVariantList ids, fechas, totals, facturas, fechasFactura, clientes, creditos;
        for (int i = 1; i <= kUnbilled + kInvoiced; ++i) {
            const bool invoiced = i > kUnbilled;
            ids << i;
            // Row i is dated i minutes before kNow. The oldest unbilled note is therefore about 14
            // days old, well inside the three months. The modulus has no effect until there are
            // 80,000 rows.
            fechas << db::sqlDateTime(kNow.addSecs(-60LL * (i % 80000)));
            totals << 10.0 + i % 500;
            // Integer division pairs the notes: rows 20,001 and 20,002 both get folio 1, row
            // 20,003 gets folio 2, and row 70,000 gets folio 25,000. The text 0 marks a note as
            // unbilled, and the bare queries filter on it.
            facturas << (invoiced ? QString::number((i - kUnbilled + 1) / 2) : QStringLiteral("0"));
            // Invoice dates go up ten minutes per row and end at kNow on the last one, so higher
            // folios are newer. The two notes of one folio are ten minutes apart. Unbilled notes
            // get a null date.
            fechasFactura << (invoiced ? QVariant(db::sqlDateTime(kNow.addSecs(-600LL * (kInvoiced - (i - kUnbilled)))))
                                       : QVariant());
            clientes << i % 300;
            creditos << (i % 7 == 0);
        }
        QSqlQuery insert(db.handle());
        insert.prepare(
            QStringLiteral("INSERT INTO tbl_app_saldos (Id, Fecha, Total, Factura, FechaFactura, Cliente, "
                           "Credito, Usuario) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
        // The columns must stand in the order of the placeholders and have equal lengths, one
        // entry per row.
        for (const QVariantList& column : {ids, fechas, totals, facturas, fechasFactura, clientes, creditos})
            insert.addBindValue(column);
        // A failed batch throws, so the benchmarks never time an empty table as if it were the
        // full one.
        if (!insert.execBatch()) throw std::runtime_error(insert.lastError().text().toStdString());
    });
    db.exec(QStringLiteral("ANALYZE"));
}

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    explicit Company(db::Engine engine) {
        db = bench::openBenchDatabase(engine, dir.filePath(QStringLiteral("facturas.db")),
                                      QStringLiteral("bench_invoicing"));
        if (!db) return;
        fill(*db);
    }
};

// Both companies are built on the first call, whichever engine is asked for. The pointer is null
// when that engine has no database, and run then skips the benchmark.
db::Database* company(db::Engine engine) {
    static Company sqlite(db::Engine::SQLite);
    static Company server(db::Engine::PostgreSQL);
    Company& c = engine == db::Engine::SQLite ? sqlite : server;
    return c.db.get();
}

// Fetches each value as well as stepping through the rows, so the bare query also pays for reading
// its columns. The columns argument must match the number selected in sql.
int readAll(db::Database& db, const QString& sql, const QVariantMap& params, int columns) {
    QSqlQuery q = db.exec(sql, params);
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

enum class Work { ActivationList, ActivationBare, AllInvoices, AllInvoicesBare };

// Building or fetching the company happens before the loop and is not timed. Only the row count of
// the last pass is kept.
void run(benchmark::State& state, db::Engine engine, Work work) {
    db::Database* db = company(engine);
    if (!db) {
        state.SkipWithError("MORVA_TEST_PG no está definido");
        return;
    }
    invoicing::InvoiceLists lists(*db, [] { return kNow; });
    const QVariantMap now{{"now", db::sqlDateTime(kNow)}};
    std::size_t rows = 0;
    for (auto _ : state) {
        switch (work) {
        case Work::ActivationList:
            rows = lists.activationNotes().size();
            break;
        case Work::ActivationBare:
            rows = readAll(*db,
                           QStringLiteral("SELECT Id, Credito, Cliente, Total FROM tbl_app_saldos WHERE Factura = '0' "
                                          "AND Total > 0 AND Fecha >= ") +
                               db->dialect().addMonths(QStringLiteral(":now"), QStringLiteral("-3")) +
                               QStringLiteral(" ORDER BY Id DESC"),
                           now, 4);
            break;
        case Work::AllInvoices:
            // No number of days is passed, which matches the bare query below: it has no date
            // condition either.
            rows = lists.invoicesOfLastDays(std::nullopt).size();
            break;
        case Work::AllInvoicesBare:
            rows = readAll(*db,
                           QStringLiteral("SELECT Factura, FechaFactura, Id, usuariocancelacion, fechacancelacion FROM "
                                          "View_App_FacturasTodas WHERE Factura <> '0' ORDER BY FechaFactura DESC, "
                                          "Factura DESC, Id"),
                           {}, 5);
            break;
        }
    }
    // Shows how many entries the work produced. The bare activation query should report 20,000, a
    // quick sign that the data and the window still agree.
    state.counters["filas"] = double(rows);
}

// Registers the four works on both engines, with names such as ListaActivacion/SQLite.
void registerAll() {
    const std::pair<const char*, db::Engine> engines[] = {{"SQLite", db::Engine::SQLite},
                                                          {"PostgreSQL", db::Engine::PostgreSQL}};
    const std::pair<const char*, Work> works[] = {{"ListaActivacion", Work::ActivationList},
                                                  {"ListaActivacionConsulta", Work::ActivationBare},
                                                  {"FacturasTodo", Work::AllInvoices},
                                                  {"FacturasTodoConsulta", Work::AllInvoicesBare}};
    for (const auto& [engineName, engine] : engines)
        for (const auto& [workName, work] : works)
            benchmark::RegisterBenchmark((std::string(workName) + "/" + engineName).c_str(),
                                         [engine = engine, work = work](benchmark::State& s) { run(s, engine, work); })
                ->Unit(benchmark::kMillisecond);
}

// Initialising this constant runs the registration during static initialisation, ahead of main, so
// the benchmarks are known before the library runs them. The comma expression only supplies a
// value to store.
const bool registered = (registerAll(), true);

}  // namespace
