// The mass price change over 200,000 products (percentage then amount on
// Precio1 of two families, ten exceptions), against the same two bare UPDATE
// statements in one transaction. Target: within 2x. And 3,000 labels of the
// 30-label sheet laid out and written to PDF (the time is reported).
// Runs on the embedded engine.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchServer.h"
#include "pos/goods/labels/LabelSheet.h"
#include "pos/goods/prices/MassPriceChange.h"
#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

// Times a mass price change against bare updates of the same families and, apart from them, the
// making of a label PDF, which uses no database. Both price benchmarks work on one Catalogue,
// filled at the first call of catalogue() and outside the timed loops, and change its prices again
// on every iteration. The label benchmark prepares its rows and template first, then times the
// layout and the writing.
constexpr int kProducts = 200000;

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<morva::db::Database> db;

    Catalogue() {
        db = morva::bench::openBenchDatabase(morva::db::Engine::SQLite, dir.filePath(QStringLiteral("precios.db")), {});
        morva::db::createCompanyDatabase(*db);
        db->transaction([&] {
            QSqlQuery insert(db->handle());
            insert.prepare(
                QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, TipoProducto, Precio1, Costo, "
                               "Existencia, Familia, Proveedor) VALUES (?, ?, 1, 10, 8, 100, ?, 1)"));
            for (int id = 1; id <= kProducts; ++id) {
                insert.addBindValue(id);
                insert.addBindValue(QStringLiteral("Producto %1").arg(id));
                // Families 1 to 4 hold 50,000 products each, so families 1 and 2 make 100,000 rows
                // to change.
                insert.addBindValue(id % 4 + 1);
                insert.exec();
            }
        });
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

void BM_BareUpdates(benchmark::State& state) {
    morva::db::Database& db = *catalogue().db;
    for (auto _ : state) {
        db.transaction([&] {
            // The two steps bring each price back to where it began: 10 plus 10% is 11, less 1 is
            // 10. Iterations therefore repeat the same work without the prices drifting; with the
            // 1 taken off first the result would be 9.9.
            db.exec(
                QStringLiteral("update tbl_app_productos set Precio1 = Precio1 + Precio1 * 0.1 "
                               "where Familia in (1, 2)"));
            db.exec(QStringLiteral("update tbl_app_productos set Precio1 = Precio1 - 1 where Familia in (1, 2)"));
        });
    }
}
BENCHMARK(BM_BareUpdates)->Unit(benchmark::kMillisecond);

void BM_MassPriceChange(benchmark::State& state) {
    morva::db::Database& db = *catalogue().db;
    morva::goods::MassPriceChangeRequest request;
    request.prices[0] = true;
    request.percent = 10;
    request.amount = 1;
    request.amountUp = false;
    request.families = {1, 2};
    // Ids 1000, 2000 and so on up to 10000 are multiples of 4, so all ten lie in family 1, inside
    // the families chosen.
    for (qint64 id = 1; id <= 10; ++id) request.exceptions << id * 1000;
    for (auto _ : state) morva::goods::applyMassPriceChange(db, request);
}
BENCHMARK(BM_MassPriceChange)->Unit(benchmark::kMillisecond);

void BM_ThreeThousandLabelsToPdf(benchmark::State& state) {
    morva::goods::LabelSource product;
    product.nombre = QStringLiteral("Producto de prueba");
    product.precios = {100, 90, 80, 70, 60};
    product.grabable = true;
    morva::goods::LabelRows rows;
    // 100 products with 30 labels each make the 3,000.
    for (int id = 1; id <= 100; ++id) {
        product.id = id;
        rows.add(product, 30, {}, 16);
    }
    QTemporaryDir dir;
    const morva::report::TemplateLocator locator(dir.path(), morva::report::shippedTemplatesFolder());
    const morva::report::Template sheet = locator.load(QStringLiteral("EtiquetasCB"));
    for (auto _ : state) {
        const morva::report::Document pages = morva::report::layoutReport(sheet, rows.reportData(), dir.path());
        // Each iteration writes to the same path, in a folder that is removed when the benchmark
        // returns.
        morva::report::writePdf(pages, dir.filePath(QStringLiteral("etiquetas.pdf")));
        state.counters["paginas"] = double(pages.pages.size());
    }
}
BENCHMARK(BM_ThreeThousandLabelsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
