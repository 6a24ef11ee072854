// The product search dialog's queries in a catalogue of 1,000,000 products,
// named "<one of nine words> <number>", on both engines (the server named by
// MORVA_TEST_PG when set):
// - the first page of a rare name ("654321", 1 match) and of a common one
//   ("galleta", 111,111 matches) against the bare trigram-indexed query of the
//   same text with the same LIMIT. Target: within 3x ("x_bare").
// - their count against the bare count(*) through the same index. Target:
//   within 1.5x ("x_bare"). Counted for a screen that lists every product,
//   and for the sales screen, which hides inactive products: its floor reads
//   the same index and checks the same column.
// - the first page of a two-letter text, which no trigram index serves.
// Each iteration runs the bare query and ours one after the other, so that
// the ratio of their medians holds on a busy machine.
// The embedded catalogue is filled by the product import (add-all mode) with
// the name index in place ("import_s"); a second catalogue is imported
// without the index, as its floor ("x_without_index"). Target: within 1.3x.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench/BenchServer.h"
#include "bench/NameIndexFloor.h"
#include "pos/reports/imports/ProductImport.h"
#include "pos/sales/search/ProductSearch.h"
#include "pos/sales/search/ProductSearchRunner.h"
#include "schema/Database.h"
#include "schema/ProductNameIndex.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 1000000;
constexpr int kPage = sales::ProductSearchRunner::kPage;
const char* const kWords[] = {"Jabón",   "Arroz",    "Frijol",  "Aceite",    "Tornillo",
                              "Galleta", "Refresco", "Cerveza", "Detergente"};

const reports::Sheet& productSheet() {
    static const reports::Sheet sheet = [] {
        reports::Sheet s{{"Nombre", "Precio", "Costo", "Codigo", "Existencia"}, {}};
        s.rows.reserve(kProducts);
        for (int x = 1; x <= kProducts; ++x)
            s.rows << QVariantList{QStringLiteral("%1 %2").arg(QString::fromUtf8(kWords[x % 9])).arg(x), 10.0 + x % 97,
                                   6.5, QString::number(7500000000LL + x), double(x % 40)};
        return s;
    }();
    return sheet;
}

double importSeconds(db::Database& db) {
    const reports::ColumnChoice choice = {
        {"TxtProducto", 0}, {"txtprecio", 1}, {"TxtCosto", 2}, {"txtcodigobarras", 3}, {"txtexistencia", 4}};
    QElapsedTimer timer;
    timer.start();
    reports::importProducts(db, {productSheet(), choice, reports::ImportMode::AddAll, {}});
    return double(timer.nsecsElapsed()) / 1e9;
}

void fillOnServer(db::Database& db) {
    QString words;
    for (const char* w : kWords) words += (words.isEmpty() ? "'" : ", '") + QString::fromUtf8(w) + "'";
    db.exec(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, TipoProducto, Precio1, "
                           "Existencia, Grabable, Inactivo) SELECT x, (ARRAY[%1])[x % 9 + 1] || ' ' || x, "
                           "(7500000000 + x)::text, 1, 10 + x % 97, x % 40, TRUE, FALSE "
                           "FROM generate_series(1, %2) AS x")
                .arg(words)
                .arg(kProducts));
}

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    double importWithIndex = 0;
    double importWithout = 0;

    explicit Catalogue(db::Engine engine) {
        db = bench::openBenchDatabase(engine, dir.filePath(QStringLiteral("catalogo.db")),
                                      QStringLiteral("bench_product_search"));
        if (!db) return;
        db::createCompanyDatabase(*db);
        if (engine == db::Engine::SQLite) {
            importWithIndex = importSeconds(*db);
            // The same import into a catalogue without the name index.
            db::ConnectionSettings plain;
            plain.path = dir.filePath(QStringLiteral("sin_indice.db"));
            db::Database without(plain);
            db::createCompanyDatabase(without);
            bench::dropProductNameIndex(without);
            importWithout = importSeconds(without);
        } else {
            fillOnServer(*db);
        }
        db->exec(QStringLiteral("ANALYZE"));
    }
};

Catalogue* catalogue(db::Engine engine) {
    if (engine == db::Engine::SQLite) {
        static Catalogue sqlite(db::Engine::SQLite);
        return &sqlite;
    }
    static Catalogue server(db::Engine::PostgreSQL);
    return server.db ? &server : nullptr;
}

int readAll(QSqlQuery& q) {
    int rows = 0;
    while (q.next()) ++rows;
    return rows;
}

// The bare trigram-indexed query of `text`: its first page, or its count;
// with `activeOnly` the inactive products left out as the sales screen does.
QSqlQuery bare(db::Database& db, const QString& text, bool count, bool activeOnly) {
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    const QString active = activeOnly ? QStringLiteral(" AND Inactivo = ") + db.dialect().boolean(false) : QString();
    if (db.engine() == db::Engine::PostgreSQL)
        return db.exec(
            count ? QStringLiteral("SELECT count(*) FROM tbl_app_productos WHERE Nombre::text ILIKE :p") + active
                  : QStringLiteral("SELECT * FROM tbl_app_productos WHERE Nombre::text ILIKE :p%1 "
                                   "ORDER BY Nombre LIMIT %2")
                        .arg(active)
                        .arg(kPage),
            {{QStringLiteral("p"), pattern}});
    const QString fts = QString::fromLatin1(db::kProductNameTrigrams);
    const QVariantMap phrase{{QStringLiteral("q"), QLatin1Char('"') + text + QLatin1Char('"')}};
    const QString matching =
        QStringLiteral("FROM tbl_app_productos WHERE Id IN (SELECT rowid FROM %1 WHERE %1 MATCH :q)").arg(fts) + active;
    if (count && !activeOnly)
        return db.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE %1 MATCH :q").arg(fts), phrase);
    if (count) return db.exec(QStringLiteral("SELECT count(*) ") + matching, phrase);
    return db.exec(QStringLiteral("SELECT * %1 ORDER BY Nombre LIMIT %2").arg(matching).arg(kPage), phrase);
}

void search(benchmark::State& state, db::Engine engine, const QString& text, bool count, bool activeOnly) {
    Catalogue* c = catalogue(engine);
    if (!c) {
        state.SkipWithError("MORVA_TEST_PG no está definido");
        return;
    }
    sales::ProductSearch products(*c->db);
    sales::ProductSearchScope scope;
    scope.callerCode = activeOnly ? 1 : 3;  // the sales screen, or the product screen
    std::vector<double> ours, floor;
    for (auto _ : state) {
        QElapsedTimer timer;
        if (text.size() >= 3) {
            timer.start();
            QSqlQuery q = bare(*c->db, text, count, activeOnly);
            benchmark::DoNotOptimize(readAll(q));
            floor.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        timer.start();
        const sales::ProductQuery query = products.byText(sales::TextSearch{text}, scope);
        if (count) benchmark::DoNotOptimize(products.count(query));
        else benchmark::DoNotOptimize(products.page(query, 0, kPage));
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["ours_ms"] = bench::medianOf(ours);
    if (!floor.empty()) {
        state.counters["bare_ms"] = bench::medianOf(floor);
        state.counters["x_bare"] = bench::medianOf(ours) / bench::medianOf(floor);
    }
    if (engine == db::Engine::SQLite && c->importWithout > 0) {
        state.counters["import_s"] = c->importWithIndex;
        state.counters["x_without_index"] = c->importWithIndex / c->importWithout;
    }
}

#define MORVA_SEARCH_BENCH(name, engine, text, count, activeOnly)                                      \
    void name(benchmark::State& state) { search(state, db::Engine::engine, text, count, activeOnly); } \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime()

#define MORVA_SEARCH_BENCHES(engine)                                                                         \
    MORVA_SEARCH_BENCH(BM_##engine##_RareFirstPage, engine, QStringLiteral("654321"), false, true);          \
    MORVA_SEARCH_BENCH(BM_##engine##_CommonFirstPage, engine, QStringLiteral("galleta"), false, true);       \
    MORVA_SEARCH_BENCH(BM_##engine##_RareCount, engine, QStringLiteral("654321"), true, false);              \
    MORVA_SEARCH_BENCH(BM_##engine##_CommonCount, engine, QStringLiteral("galleta"), true, false);           \
    MORVA_SEARCH_BENCH(BM_##engine##_CommonCountSalesScreen, engine, QStringLiteral("galleta"), true, true); \
    MORVA_SEARCH_BENCH(BM_##engine##_TwoLettersFirstPage, engine, QStringLiteral("ga"), false, true)

MORVA_SEARCH_BENCHES(SQLite);
MORVA_SEARCH_BENCHES(PostgreSQL);

}  // namespace
