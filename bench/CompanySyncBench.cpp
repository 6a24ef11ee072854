// Logging into a company that takes the main company's 50,000 products:
// - sincronizar() into a company without the products, and into one that has
//   them already (the daily case), each against the same into a company
//   without the product-name index, timed in turns ("x_without_index").
//   Target: within 1.3x;
// - the first against the floor, the same rows read and written by one
//   multi-row INSERT prepared once, into an empty table without the index, in
//   one transaction. Target: within 3x of the floor.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "bench/NameIndexFloor.h"
#include "pos/core/CompanySync.h"
#include "pos/core/MessageService.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 50000;
constexpr int kBatch = 200;

struct Companies {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> main;
    std::unique_ptr<db::Database> branch;
    std::unique_ptr<db::Database> plainBranch;  // without the product-name index

    Companies() {
        main = open(QStringLiteral("principal.db"));
        branch = open(QStringLiteral("sucursal.db"));
        plainBranch = open(QStringLiteral("sucursal_sin_indice.db"));
        bench::dropProductNameIndex(*plainBranch);
        main->exec(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO tbl_app_productos (Id, Nombre, Descripcion, Costo, Precio1, Precio2, Existencia, "
                       "CodigoDeBarras, Familia, TipoProducto, Grabable, Inactivo) SELECT i, 'Producto ' || i, "
                       "'Descripción del producto', i * 0.5, i, i * 0.9, 10, '750' || i, 1, 1, 1, 0 FROM n")
                       .arg(kProducts));
    }
    std::unique_ptr<db::Database> open(const QString& name) {
        db::ConnectionSettings s;
        s.path = dir.filePath(name);
        auto db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        return db;
    }
};

Companies& companies() {
    static Companies c;
    return c;
}

core::MessageService& messages() {
    static core::RecordedMessages recorded;
    return recorded;
}

// A login into `branch`; `fresh`: a branch without products, as in its first login.
bench::BulkWrite login(db::Database& branch, bool fresh) {
    return {branch,
            [&branch, fresh] {
                if (fresh) branch.exec(QStringLiteral("DELETE FROM tbl_app_productos"));
                else if (branch.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos")).toInt() < kProducts)
                    core::sincronizar(*companies().main, branch, messages());
            },
            [&branch] { core::sincronizar(*companies().main, branch, messages()); }};
}

void BM_Sincronizar(benchmark::State& state) {
    Companies& c = companies();
    bench::timeAgainstNoIndex(state, login(*c.branch, true), login(*c.plainBranch, true));
}

void BM_SincronizarAgain(benchmark::State& state) {
    Companies& c = companies();
    bench::timeAgainstNoIndex(state, login(*c.branch, false), login(*c.plainBranch, false));
}

void BM_BulkCopyFloor(benchmark::State& state) {
    Companies& c = companies();
    const QStringList& columns = core::syncedProductColumns();
    QStringList marks(columns.size(), QStringLiteral("?"));
    QStringList rows(kBatch, QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    const QString insert =
        QStringLiteral("INSERT INTO tbl_app_productos (%1) VALUES ").arg(columns.join(QStringLiteral(", ")));
    for (auto _ : state) {
        state.PauseTiming();
        c.plainBranch->exec(QStringLiteral("DELETE FROM tbl_app_productos"));
        state.ResumeTiming();
        c.plainBranch->transaction([&] {
            db::Database::Prepared batch(*c.plainBranch, insert + rows.join(QStringLiteral(", ")));
            QSqlQuery read = c.main->exec(
                QStringLiteral("SELECT %1 FROM tbl_app_productos ORDER BY Id").arg(columns.join(QStringLiteral(", "))));
            QVariantList values;
            int inBatch = 0;
            while (read.next()) {
                for (int i = 0; i < columns.size(); ++i) values << read.value(i);
                if (++inBatch == kBatch) {
                    batch.execPositional(values);
                    values.clear();
                    inBatch = 0;
                }
            }
        });
    }
}

}  // namespace

BENCHMARK(BM_Sincronizar)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_SincronizarAgain)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_BulkCopyFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
