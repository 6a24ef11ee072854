// Code entry at the sales screen in a catalogue of 1,000,000 products: a
// barcode typed and Enter pressed until the line is in the cart, against the
// bare indexed SELECT of the product by its barcode. Target: within 3x of
// the SELECT, printed as "x_select". Runs on the embedded engine, and on the
// PostgreSQL server named by MORVA_TEST_PG ("host:port:user:database") when set.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "bench/BenchServer.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/sales/cart/SaleCart.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 1000000;

QString barcodeOf(int id) { return QStringLiteral("750%1").arg(id, 10, 10, QLatin1Char('0')); }

// Every product in one statement: a million single inserts take minutes on the server.
void fill(db::Database& db) {
    db::createCompanyDatabase(db);
    const bool sqlite = db.engine() == db::Engine::SQLite;
    const QString numbers = sqlite ? QStringLiteral(
                                         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                         "WHERE x < %1) SELECT x FROM n")
                                   : QStringLiteral("SELECT x FROM generate_series(1, %1) AS x");
    const QString padded = sqlite ? QStringLiteral("printf('%010d', x)") : QStringLiteral("lpad(x::text, 10, '0')");
    db.exec(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, CodigoProveedor, TipoProducto, "
                           "Precio1, Existencia, TiempoResurtido, Grabable, IEPS, ISH, Inactivo) "
                           "SELECT x, 'Producto ' || x, '750' || %1, 'P-' || x, 1, 10, 1000000, 0, %2, 0, 0, %3 "
                           "FROM (%4) AS numeros")
                .arg(padded, db.dialect().boolean(true), db.dialect().boolean(false), numbers.arg(kProducts)));
    db.exec(QStringLiteral("ANALYZE"));
}

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    explicit Catalogue(db::Engine engine) {
        db = bench::openBenchDatabase(engine, dir.filePath(QStringLiteral("catalogo.db")),
                                      QStringLiteral("bench_code_entry"));
        if (!db) return;
        fill(*db);
    }
};

Catalogue* catalogue(db::Engine engine) {
    static Catalogue sqlite(db::Engine::SQLite);
    static Catalogue server(db::Engine::PostgreSQL);
    Catalogue& c = engine == db::Engine::SQLite ? sqlite : server;
    return c.db ? &c : nullptr;
}

// Codes spread over the catalogue, so each scan reads a different page.
int idFor(std::int64_t i) { return static_cast<int>((i * 7919) % kProducts) + 1; }

struct Cashier : sales::PermissionCheck {
    bool Activado(int) override { return true; }
};

void scan(benchmark::State& state, db::Engine engine, bool bareSelect) {
    Catalogue* c = catalogue(engine);
    if (!c) {
        state.SkipWithError("MORVA_TEST_PG no está definido");
        return;
    }
    core::Settings settings;
    settings.ConfIVA = 16;
    settings.ConfTipoCambio = 1;
    Cashier cashier;
    core::RecordedMessages messages;
    const core::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(12, 30))};
    sales::SaleCart cart(sales::CartContext{settings, *c->db, cashier, messages, clock});
    QSqlQuery select(c->db->handle());
    select.setForwardOnly(true);
    select.prepare(
        QStringLiteral("SELECT Id, Nombre, Precio1, Existencia FROM tbl_app_productos "
                       "WHERE CodigoDeBarras = ?"));
    std::int64_t i = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QString code = barcodeOf(idFor(i++));
        if (bareSelect) {
            select.addBindValue(code);
            if (!select.exec() || !select.next()) state.SkipWithError("producto no encontrado");
            benchmark::DoNotOptimize(select.value(0));
            select.finish();
            continue;
        }
        cart.codeBox = code;
        if (!cart.ChecarCodigo().lineAdded) state.SkipWithError("no se agregó la línea");
        if (cart.grid.lineCount() >= 50) cart.clearSale();
    }
    // The scan's time over the bare SELECT's on the same engine ("x_select", target <= 3).
    static std::map<db::Engine, double> bareSeconds;
    const double perScan = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() /
                           double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (bareSelect) bareSeconds[engine] = perScan;
    else if (bareSeconds.count(engine)) state.counters["x_select"] = perScan / bareSeconds[engine];
}

#define MORVA_CODE_ENTRY_BENCH(name, engine, bare)                                \
    void name(benchmark::State& state) { scan(state, db::Engine::engine, bare); } \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)

MORVA_CODE_ENTRY_BENCH(BM_SQLite_BareSelect, SQLite, true);
MORVA_CODE_ENTRY_BENCH(BM_SQLite_CodeToLine, SQLite, false);
MORVA_CODE_ENTRY_BENCH(BM_PostgreSQL_BareSelect, PostgreSQL, true);
MORVA_CODE_ENTRY_BENCH(BM_PostgreSQL_CodeToLine, PostgreSQL, false);

}  // namespace
