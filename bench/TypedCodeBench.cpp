// Typed codes in a catalogue of 200,000 products on the embedded engine, whose
// supplier codes take five shapes (plain letters, an ñ, runs of k and i,
// nine accented capitals, runs of s and k) and a fifth of which have an extra
// barcode. Each code is resolved by the goods screens' look-up (as a physical
// count does: barcode, supplier code, extra barcodes) and by the sales
// screen's (any code, then the extra barcodes), each against the same
// indexed statements prepared once and run on the same values, reading the
// same columns. Target: within 2x ("x_floor"). The pairs run in turns, the
// one that goes first changing each time, so that the ratio of their medians
// holds on a busy machine. And a physical count's file of 1,000 such codes
// read whole: target under 1 s ("file_ms").
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bench/BenchServer.h"
#include "bench/NameIndexFloor.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/stock/StockCount.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 200000;
constexpr int kShapes = 5;
constexpr qint64 kKissKissKiss = kProducts + 1;  // one more product, whose supplier code is "kiss-kiss-kiss"

// The supplier code stored for product `id`, by its shape.
QString storedCode(qint64 id) {
    if (id == kKissKissKiss) return QStringLiteral("kiss-kiss-kiss");
    static const char* const shapes[kShapes] = {"SKU-%1", "PIÑA-%1", "KISS-KISS-KISS-%1", "ÁÉÍÓÚÑÜÁÉ-%1",
                                                "SSSSKKKKSSSSKKKK-%1"};
    return QString::fromUtf8(shapes[id % kShapes]).arg(id);
}
QString barcodeOf(qint64 id) { return QStringLiteral("750%1").arg(id, 10, 10, QLatin1Char('0')); }
QString extraBarcodeOf(qint64 id) { return QStringLiteral("EXTRA-ÑÑ-%1").arg(id); }

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Catalogue() {
        db = bench::openBenchDatabase(db::Engine::SQLite, dir.filePath(QStringLiteral("catalogo.db")), {});
        db::createCompanyDatabase(*db);
        db->transaction([&] {
            QSqlQuery product(db->handle());
            product.prepare(QStringLiteral(
                "INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, CodigoProveedor, TipoProducto, "
                "Precio1, Costo, Existencia, Grabable, Inactivo) VALUES (?, ?, ?, ?, 1, 10, 8, 100, 1, 0)"));
            QSqlQuery extra(db->handle());
            extra.prepare(QStringLiteral("INSERT INTO tbl_app_CodigosDeBarras (Producto, Codigo) VALUES (?, ?)"));
            for (qint64 id = 1; id <= kKissKissKiss; ++id) {
                product.addBindValue(id);
                product.addBindValue(QStringLiteral("Producto %1").arg(id));
                product.addBindValue(barcodeOf(id));
                product.addBindValue(storedCode(id));
                product.exec();
                if (id % kShapes != 0) continue;
                extra.addBindValue(id);
                extra.addBindValue(extraBarcodeOf(id));
                extra.exec();
            }
        });
        db->exec(QStringLiteral("ANALYZE"));
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

// A product of the shape `shape`, spread over the catalogue.
qint64 idOfShape(std::int64_t i, int shape) {
    return ((i * 7919) % (kProducts / kShapes)) * kShapes + shape + (shape == 0 ? kShapes : 0);
}

// A code as a shop types it, and the product it names (0: none).
struct Typed {
    QString code;
    qint64 id;
};
using Typing = std::function<Typed(std::int64_t)>;

Typed shapeTyped(std::int64_t i, int shape, const char* typed) {
    const qint64 id = idOfShape(i, shape);
    return {QString::fromUtf8(typed).arg(id), id};
}

// The codes, by case.
const std::map<std::string, Typing>& typings() {
    static const std::map<std::string, Typing> all = {
        {"Barcode",
         [](std::int64_t i) {
             return Typed{barcodeOf(idOfShape(i, 1)), idOfShape(i, 1)};
         }},
        {"SkuFound", [](std::int64_t i) { return shapeTyped(i, 0, "SKU-%1"); }},
        {"SkuNotFound",
         [](std::int64_t i) {
             return Typed{QStringLiteral("SKU-%1").arg(kProducts + 1 + i), 0};
         }},
        {"PinaLower", [](std::int64_t i) { return shapeTyped(i, 1, "piña-%1"); }},
        {"KissKissKiss",
         [](std::int64_t) {
             return Typed{QStringLiteral("KISS-KISS-KISS"), kKissKissKiss};
         }},
        {"KissRunLower", [](std::int64_t i) { return shapeTyped(i, 2, "kiss-kiss-kiss-%1"); }},
        {"NineAccentsLower", [](std::int64_t i) { return shapeTyped(i, 3, "áéíóúñüáé-%1"); }},
        {"SkRunMixed", [](std::int64_t i) { return shapeTyped(i, 4, "ssssKKKKsssskkkk-%1"); }},
        {"ExtraBarcode",
         [](std::int64_t i) {
             const qint64 id = idOfShape(i, 0);
             return Typed{extraBarcodeOf(id).toLower(), id};
         }},
    };
    return all;
}

// The same statements as the look-ups, each prepared once.
class Floor {
public:
    explicit Floor(db::Database& db) : db_(db) {}

    // The goods screens': the lowest Id of each kind of code in turn.
    std::optional<qint64> goods(const QString& code) {
        const db::Dialect& sql = db_.dialect();
        const QString products = QStringLiteral("tbl_app_productos p");
        for (const auto& [from, column] :
             {std::pair{products, QStringLiteral("p.CodigoDeBarras")},
              {products, QStringLiteral("p.CodigoProveedor")},
              {QStringLiteral("tbl_app_CodigosDeBarras c join tbl_app_productos p on p.Id = c.Producto"),
               QStringLiteral("c.Codigo")}}) {
            const db::BoundCondition equal = sql.equalsCi(column, QStringLiteral("codigo"), code);
            QSqlQuery& q = run(QStringLiteral("select min(p.Id) from ") + from + QStringLiteral(" where ") + equal.sql,
                               equal.params);
            const QVariant id = q.next() ? q.value(0) : QVariant();
            q.finish();
            if (!id.isNull()) return id.toLongLong();
        }
        return std::nullopt;
    }

    // The sales screen's: an active product by id, barcode, then supplier
    // code, its columns read; then the product of an extra barcode.
    std::optional<qint64> sales(const QString& code) {
        const db::Dialect& sql = db_.dialect();
        if (const qint64 id = sales::idOfCode(code); id != 0)
            if (std::optional<qint64> found = product(QStringLiteral("Id = :id"), {{QStringLiteral("id"), id}}))
                return found;
        for (const QString& column : {QStringLiteral("CodigoDeBarras"), QStringLiteral("CodigoProveedor")}) {
            const db::BoundCondition equal = sql.equalsCi(column, QStringLiteral("c"), code);
            if (std::optional<qint64> found = product(equal.sql, equal.params)) return found;
        }
        const db::BoundCondition extra = sql.equalsCi(QStringLiteral("Codigo"), QStringLiteral("c"), code);
        QSqlQuery& q = run(QStringLiteral("SELECT Producto FROM tbl_app_CodigosDeBarras WHERE ") + extra.sql,
                           extra.params);
        const QVariant id = q.next() ? q.value(0) : QVariant();
        q.finish();
        if (id.isNull()) return std::nullopt;
        return product(QStringLiteral("Id = :id"), {{QStringLiteral("id"), id}});
    }

private:
    std::optional<qint64> product(const QString& where, const QVariantMap& params) {
        QSqlQuery& q = run(
            QStringLiteral("SELECT Id, Nombre, CodigoDeBarras, Existencia, TipoProducto, TiempoResurtido, Grabable, "
                           "IEPS, ISH, Precio1, Precio2, Precio3, Precio4, Precio5, MayoreoP2, MayoreoP3, MayoreoP4, "
                           "MayoreoP5, MayoreoP2Cantidad, MayoreoP3Cantidad, MayoreoP4Cantidad, MayoreoP5Cantidad, "
                           "Dolares, PrecioManual, Pesado FROM tbl_app_productos WHERE Inactivo = 0 AND (") +
                where + QLatin1Char(')'),
            params);
        std::optional<qint64> id;
        if (q.next()) {
            id = q.value(0).toLongLong();
            for (int c = 1; c < 25; ++c) benchmark::DoNotOptimize(q.value(c));
        }
        q.finish();
        return id;
    }

    QSqlQuery& run(const QString& sql, const QVariantMap& params) {
        auto [at, isNew] = prepared_.try_emplace(sql, db_.handle());
        QSqlQuery& q = at->second;
        if (isNew) {
            q.setForwardOnly(true);
            q.prepare(sql);
        }
        for (auto it = params.cbegin(); it != params.cend(); ++it) q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
        return q;
    }

    db::Database& db_;
    std::map<QString, QSqlQuery> prepared_;
};

enum class Screen { Goods, Sales };

// Pairs of look-ups, ours and the floor's, until at least 5 pairs and a
// second have run (or 2,000 pairs).
void lookup(benchmark::State& state, Screen screen, const std::string& typing) {
    db::Database& db = *catalogue().db;
    const goods::ProductLookup goodsLookup(db);
    sales::ProductCatalog salesCatalog(db);
    Floor floor(db);
    const auto ours = [&](const QString& code) -> std::optional<qint64> {
        if (screen == Screen::Goods)
            return goodsLookup.find(code, goods::ProductLookup::Barcode | goods::ProductLookup::SupplierCode |
                                              goods::ProductLookup::ExtraBarcodes);
        std::optional<sales::Producto> p = salesCatalog.byAnyCode(code);
        if (!p) p = salesCatalog.byExtraBarcode(code);
        return p ? std::optional(p->Id) : std::nullopt;
    };
    const auto plain = [&](const QString& code) {
        return screen == Screen::Goods ? floor.goods(code) : floor.sales(code);
    };
    const Typing& typed = typings().at(typing);
    std::vector<double> oursUs, floorUs;
    for (auto _ : state) {
        QElapsedTimer spent;
        spent.start();
        for (std::int64_t i = 0; (i < 5 || spent.elapsed() < 1000) && i < 2000; ++i) {
            const Typed t = typed(i);
            const auto timed = [&](const auto& find, std::vector<double>& times) {
                QElapsedTimer timer;
                timer.start();
                const std::optional<qint64> found = find(t.code);
                times.push_back(double(timer.nsecsElapsed()) / 1e3);
                if (found.value_or(0) != t.id) state.SkipWithError("otro producto");
            };
            if (i % 2 == 0) timed(plain, floorUs);
            timed(ours, oursUs);
            if (i % 2 != 0) timed(plain, floorUs);
        }
        state.SetIterationTime(bench::medianOf(oursUs) / 1e6);
    }
    state.counters["ours_us"] = bench::medianOf(oursUs);
    state.counters["floor_us"] = bench::medianOf(floorUs);
    state.counters["x_floor"] = bench::medianOf(oursUs) / bench::medianOf(floorUs);
    state.counters["pairs"] = double(oursUs.size());
}

// A physical count's file of 1,000 codes of every shape, read whole: at
// least 5 times, unless a reading takes over a minute.
void countFile(benchmark::State& state) {
    db::Database& db = *catalogue().db;
    QString file;
    std::int64_t line = 0;
    while (line < 1000)
        for (const auto& [name, typed] : typings())
            if (name != "SkuNotFound" && line < 1000) file += typed(line++).code + QStringLiteral("\t3\n");
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer spent;
        spent.start();
        while (ms.size() < 5 && spent.elapsed() < 60000) {
            QElapsedTimer timer;
            timer.start();
            goods::StockCount count(db, 0);
            const QStringList refused = count.importText(file, true);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!refused.isEmpty() || count.lines().isEmpty()) state.SkipWithError("el archivo no se leyó completo");
        }
        state.SetIterationTime(bench::medianOf(ms) / 1e3);
    }
    state.counters["file_ms"] = bench::medianOf(ms);
    state.counters["runs"] = double(ms.size());
}

#define MORVA_TYPED_BENCH(screen, typing)                                                            \
    void BM_##screen##_##typing(benchmark::State& state) { lookup(state, Screen::screen, #typing); } \
    BENCHMARK(BM_##screen##_##typing)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond)

#define MORVA_TYPED_BENCHES(typing)   \
    MORVA_TYPED_BENCH(Goods, typing); \
    MORVA_TYPED_BENCH(Sales, typing)

MORVA_TYPED_BENCHES(Barcode);
MORVA_TYPED_BENCHES(SkuFound);
MORVA_TYPED_BENCHES(SkuNotFound);
MORVA_TYPED_BENCHES(PinaLower);
MORVA_TYPED_BENCHES(KissKissKiss);
MORVA_TYPED_BENCHES(KissRunLower);
MORVA_TYPED_BENCHES(NineAccentsLower);
MORVA_TYPED_BENCHES(SkRunMixed);
MORVA_TYPED_BENCHES(ExtraBarcode);
BENCHMARK(countFile)->Name("BM_CountFile1000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
