// Copying a 50,000-row product and service key catalogue from the package's
// file into a company database (ActualizarDesde5_13_15), against the floor:
// the same rows written by one statement prepared once, in one transaction.
// Target: the copy within 3x of the floor, on each engine. PostgreSQL runs
// when MORVA_TEST_PG names a server ("host:port:user:database").
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchServer.h"
#include "schema/Database.h"
#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "updater/steps/SatCatalogues.h"

namespace {

using namespace morva;

constexpr int kKeys = 50000;
// The three tables are created in the source file and in each target, but only the middle one is
// given rows.
const char* const kCatalogues[] = {"Tbl_SAT_Clasif_ClavesProductosYServicios", "Tbl_SAT_ClavesProductosYServicios",
                                   "Tbl_SAT_Unidades"};

// Keys are 10000000 + n, so they keep eight digits and do not repeat: the last is 10049999. The
// names v1 to v7 must match the placeholders of kInsertKey. v4, the end of validity, is null.
QVariantMap keyRow(int n) {
    return {{"v1", QStringLiteral("%1").arg(10000000 + n)},
            {"v2", QStringLiteral("Clave de producto o servicio número %1").arg(n)},
            {"v3", QStringLiteral("2017-01-01 00:00:00")},
            {"v4", QVariant()},
            {"v5", QStringLiteral("Sí")},
            {"v6", QStringLiteral("No")},
            {"v7", QString()}};
}

const QString kInsertKey = QStringLiteral(
    "INSERT INTO Tbl_SAT_ClavesProductosYServicios (ClaveProdServ, Descripcion, FechaDeInicioVigencia, "
    "FechaDeFinalVigencia, IncluirIVATrasladado, IncluirIEPSTrasladado, Complemento) VALUES (:v1, :v2, :v3, :v4, :v5, "
    ":v6, :v7)");

void createCatalogueTables(db::Database& db) {
    for (const char* table : kCatalogues)
        db.exec(db::createTableStatement(db::Manifest::get().require(QString::fromLatin1(table)), db.engine()));
}

// Declaration order matters: file is built from dir, and the SQLite connection is destroyed before
// the folder is removed. The process id in the schema name keeps two simultaneous runs on one
// server apart.
struct Setup {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("CatalogosSAT.db"));
    std::unique_ptr<db::Database> sqlite;
    std::unique_ptr<db::Database> postgres;
    QString schema = QStringLiteral("bench_sat_%1").arg(QCoreApplication::applicationPid());

    Setup() {
        {
            db::ConnectionSettings s;
            s.path = file;
            db::Database catalogue(s);
            createCatalogueTables(catalogue);
            catalogue.transaction([&] {
                db::Database::Prepared insert(catalogue, kInsertKey);
                for (int n = 0; n < kKeys; ++n) insert.exec(keyRow(n));
            });
            // Leaving WAL mode folds the log into the main file, so the catalogue stands alone as
            // a single file. SQLite cannot leave WAL inside a transaction, hence its place after
            // the inserts; the block's end then closes the connection.
            catalogue.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("empresa.db"));
        sqlite = std::make_unique<db::Database>(s);
        createCatalogueTables(*sqlite);
        const std::optional<db::ConnectionSettings> pg = bench::freshServerSchema(schema);
        // With no server the pointer stays null, and the PostgreSQL cases skip themselves.
        if (!pg) return;
        postgres = std::make_unique<db::Database>(*pg);
        postgres->exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        createCatalogueTables(*postgres);
    }
    ~Setup() {
        if (!postgres) return;
        // The settings are copied before the connection that holds them is closed. The schema is
        // cleared so that the new connection does not work inside the one it drops, and CASCADE
        // takes the tables along with it.
        db::ConnectionSettings pg = postgres->settings();
        postgres.reset();
        pg.schema.clear();
        db::Database(pg).exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    }
    db::Database* engine(int64_t which) { return which == 0 ? sqlite.get() : postgres.get(); }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_CopySatCatalogues(benchmark::State& state) {
    db::Database* db = setup().engine(state.range(0));
    if (!db) return state.SkipWithError("MORVA_TEST_PG no está definido");
    // The commit is part of the measured time, here and in the floor.
    for (auto _ : state) db->transaction([&] { updater::copySatCatalogues(*db, setup().file); });
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_BarePreparedInserts(benchmark::State& state) {
    db::Database* db = setup().engine(state.range(0));
    if (!db) return state.SkipWithError("MORVA_TEST_PG no está definido");
    QList<QVariantMap> rows;
    // Built before the loop so that formatting 50,000 rows is not charged to the floor.
    for (int n = 0; n < kKeys; ++n) rows << keyRow(n);
    for (auto _ : state)
        db->transaction([&] {
            // Every iteration writes the same keys, so the previous ones must go first. Without
            // this the table would grow with each pass or reject the repeated keys; the delete
            // counts in the floor's time.
            db->exec(QStringLiteral("DELETE FROM Tbl_SAT_ClavesProductosYServicios"));
            db::Database::Prepared insert(*db, kInsertKey);
            for (const QVariantMap& row : rows) insert.exec(row);
        });
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// 0: SQLite, 1: PostgreSQL.
BENCHMARK(BM_CopySatCatalogues)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePreparedInserts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
