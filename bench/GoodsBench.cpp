// The product master's moves in a catalogue of 200,000 products: opening on
// the first product, F9 (last), F6 (first) and F8 (next), each a look-up of
// the code and a read of the row, against one indexed SELECT by Id. Target:
// each within 3x of the plain SELECT.
// A typed code resolved by the goods screens' look-up (a barcode; a supplier
// code with letters that have case forms beyond ASCII, typed in other
// capitals) against the bare indexed SELECT of the same product, target
// within 2x; and a physical count's file of 1,000 barcodes read, target on
// the embedded engine within 2x of the server's time.
// Runs on the embedded engine, and on the PostgreSQL server named by
// MORVA_TEST_PG ("host:port:user:database") when set.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchServer.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/ProductRecord.h"
#include "pos/goods/ProductRepository.h"
#include "pos/goods/stock/StockCount.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

constexpr int kProducts = 200000;
constexpr int kCountedLines = 1000;

// Pads the Id to ten digits after the prefix, so 42 becomes 7500000000042 and all the codes have
// 13 characters.
QString barcodeOf(qint64 id) { return QStringLiteral("750%1").arg(id, 10, 10, QLatin1Char('0')); }
QString supplierCodeOf(qint64 id) { return QStringLiteral("SKÑ-%1").arg(id); }

// Ids are given explicitly and run from 1 to kProducts without gaps, which idFor relies on to name
// an existing product. ANALYZE comes after the rows are committed, so that the planner's
// statistics describe the full table.
void fill(morva::db::Database& db) {
    morva::db::createCompanyDatabase(db);
    db.transaction([&] {
        QSqlQuery insert(db.handle());
        insert.prepare(
            QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, CodigoProveedor, TipoProducto, "
                           "Precio1, Costo, Existencia, Familia, Proveedor) VALUES (?, ?, ?, ?, 1, 10, 8, 100, 1, 1)"));
        for (int id = 1; id <= kProducts; ++id) {
            // Values are bound by position, so these four calls must follow the order of the
            // placeholders. After exec, the next addBindValue starts again at the first one.
            insert.addBindValue(id);
            insert.addBindValue(QStringLiteral("Producto %1").arg(id));
            insert.addBindValue(barcodeOf(id));
            insert.addBindValue(supplierCodeOf(id));
            insert.exec();
        }
    });
    db.exec(QStringLiteral("ANALYZE"));
}

struct Catalogue {
    // Declared before db so that it is destroyed after it: the database closes before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<morva::db::Database> db;

    explicit Catalogue(morva::db::Engine engine) {
        db = morva::bench::openBenchDatabase(engine, dir.filePath(QStringLiteral("catalogo.db")),
                                             QStringLiteral("bench_goods"));
        if (!db) return;
        fill(*db);
    }
};

// Both catalogues are built on the first call, whichever engine is asked for, so a run of only the
// SQLite benchmarks still fills the server when one is named. Returns null when that engine has no
// database.
Catalogue* catalogue(morva::db::Engine engine) {
    static Catalogue sqlite(morva::db::Engine::SQLite);
    static Catalogue server(morva::db::Engine::PostgreSQL);
    Catalogue& c = engine == morva::db::Engine::SQLite ? sqlite : server;
    return c.db ? &c : nullptr;
}

// Spreads the look-ups over the catalogue instead of walking it in order: i = 0, 1, 26 give Ids 1,
// 7920, 5895. Since 7919 shares no factor with 200,000, no Id comes back until all of them have
// been used.
qint64 idFor(std::int64_t i) { return (i * 7919) % kProducts + 1; }

enum class Move { PlainSelect, Open, Last, First, Next };

// Times one kind of move. Except for the plain SELECT, a pass is two steps, finding the Id and
// then loading its row, and both are inside the timing.
void move(benchmark::State& state, morva::db::Engine engine, Move m) {
    Catalogue* c = catalogue(engine);
    if (!c) {
        state.SkipWithError("MORVA_TEST_PG no está definido");
        return;
    }
    morva::goods::ProductRepository products(*c->db);
    const QString plain = QStringLiteral("select ") + morva::goods::productColumnList() +
                          QStringLiteral(" from tbl_app_productos where Id = :id");
    std::int64_t i = 0;
    for (auto _ : state) {
        const qint64 at = idFor(i++);
        std::optional<qint64> id;
        switch (m) {
        case Move::PlainSelect: {
            QSqlQuery q = c->db->exec(plain, {{QStringLiteral("id"), at}});
            benchmark::DoNotOptimize(q.next());
            // Goes on to the next pass of the timed loop, not just out of the switch, so the
            // reference never reaches the load below.
            continue;
        }
        case Move::Open:
        // Opening shares the path of F6: both look up the first Id and load it. Only the plain
        // SELECT and Next use the Id chosen above.
        case Move::First:
            id = products.first();
            break;
        case Move::Last:
            id = products.last();
            break;
        case Move::Next:
            id = products.next(at);
            break;
        }
        if (!id) state.SkipWithError("sin productos");
        benchmark::DoNotOptimize(products.load(*id));
    }
}

// Defines the function and registers it. Five repetitions are run and only their aggregates are
// printed. The last line has no semicolon because the call supplies it.
#define MORVA_GOODS_BENCH(name, engine, m)                                                  \
    void name(benchmark::State& state) { move(state, morva::db::Engine::engine, Move::m); } \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)

enum class Typed { BareSelect, Barcode, SupplierCode, CountFile };

// Times one way of resolving a typed code. Look-up object, bare statement and file text are made
// before the loop, so a pass pays for none of them.
void typed(benchmark::State& state, morva::db::Engine engine, Typed t) {
    Catalogue* c = catalogue(engine);
    if (!c) {
        state.SkipWithError("MORVA_TEST_PG no está definido");
        return;
    }
    using morva::goods::ProductLookup;
    const ProductLookup lookup(*c->db);
    // The best plain statement for the same answer, prepared once.
    QSqlQuery bare(c->db->handle());
    bare.setForwardOnly(true);
    // An aggregate returns one row even when nothing matches. The null then reads as 0, which is
    // never a valid Id here, so a miss still fails the check at the end of the loop.
    bare.prepare(QStringLiteral("select min(Id) from tbl_app_productos where CodigoDeBarras = ?"));
    QString countFile;
    // One line per product: barcode, tab, quantity 3. The 1,000 codes are all different, as idFor
    // does not repeat within 200,000 steps, which the line count checked below depends on.
    for (int line = 0; line < kCountedLines; ++line) countFile += barcodeOf(idFor(line)) + QStringLiteral("\t3\n");
    std::int64_t i = 0;
    for (auto _ : state) {
        const qint64 at = idFor(i++);
        std::optional<qint64> found;
        switch (t) {
        case Typed::BareSelect:
            bare.addBindValue(barcodeOf(at));
            if (bare.exec() && bare.next()) found = bare.value(0).toLongLong();
            // Releases the result before the next pass binds and runs the same statement again.
            bare.finish();
            break;
        case Typed::Barcode:
            found = lookup.find(barcodeOf(at), ProductLookup::Barcode);
            break;
        case Typed::SupplierCode:
            // QString lowers the Ñ as well, so SKÑ-42 is typed as skñ-42 while the table keeps the
            // capitals.
            found = lookup.find(supplierCodeOf(at).toLower(), ProductLookup::SupplierCode | ProductLookup::WithoutId);
            break;
        case Typed::CountFile: {
            // A new count for each pass, so lines from the pass before cannot add to the size
            // checked next. Its construction is part of the time.
            morva::goods::StockCount count(*c->db, 0);
            if (!count.importText(countFile, true).isEmpty() || count.lines().size() != kCountedLines)
                state.SkipWithError("el archivo no se leyó completo");
            // Skips the check after the switch, since this case resolves a whole file and leaves
            // found empty.
            continue;
        }
        }
        // An empty optional also compares unequal to at, so a code not found and a wrong product
        // are both caught.
        if (found != at) state.SkipWithError("no se encontró el producto");
    }
}

#define MORVA_TYPED_CODE_BENCH(name, engine, t, unit)                                         \
    void name(benchmark::State& state) { typed(state, morva::db::Engine::engine, Typed::t); } \
    BENCHMARK(name)->Unit(benchmark::unit)->Repetitions(5)->ReportAggregatesOnly(true)

MORVA_TYPED_CODE_BENCH(BM_SQLite_BarcodeBareSelect, SQLite, BareSelect, kMicrosecond);
MORVA_TYPED_CODE_BENCH(BM_SQLite_BarcodeLookup, SQLite, Barcode, kMicrosecond);
MORVA_TYPED_CODE_BENCH(BM_SQLite_SupplierCodeLookup, SQLite, SupplierCode, kMicrosecond);
// Shown in milliseconds because one pass resolves 1,000 codes; divide by kCountedLines to compare
// it with the single look-ups.
MORVA_TYPED_CODE_BENCH(BM_SQLite_CountFile1000, SQLite, CountFile, kMillisecond);
MORVA_TYPED_CODE_BENCH(BM_PostgreSQL_BarcodeBareSelect, PostgreSQL, BareSelect, kMicrosecond);
MORVA_TYPED_CODE_BENCH(BM_PostgreSQL_BarcodeLookup, PostgreSQL, Barcode, kMicrosecond);
MORVA_TYPED_CODE_BENCH(BM_PostgreSQL_SupplierCodeLookup, PostgreSQL, SupplierCode, kMicrosecond);
MORVA_TYPED_CODE_BENCH(BM_PostgreSQL_CountFile1000, PostgreSQL, CountFile, kMillisecond);

MORVA_GOODS_BENCH(BM_SQLite_SelectById, SQLite, PlainSelect);
MORVA_GOODS_BENCH(BM_SQLite_Open, SQLite, Open);
MORVA_GOODS_BENCH(BM_SQLite_F9_Last, SQLite, Last);
MORVA_GOODS_BENCH(BM_SQLite_F6_First, SQLite, First);
MORVA_GOODS_BENCH(BM_SQLite_F8_Next, SQLite, Next);
MORVA_GOODS_BENCH(BM_PostgreSQL_SelectById, PostgreSQL, PlainSelect);
MORVA_GOODS_BENCH(BM_PostgreSQL_Open, PostgreSQL, Open);
MORVA_GOODS_BENCH(BM_PostgreSQL_F9_Last, PostgreSQL, Last);
MORVA_GOODS_BENCH(BM_PostgreSQL_F6_First, PostgreSQL, First);
MORVA_GOODS_BENCH(BM_PostgreSQL_F8_Next, PostgreSQL, Next);

}  // namespace
