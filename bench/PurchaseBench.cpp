// A purchase of 300 lines on the embedded engine. CalcTot (run at every
// keystroke in the freight, other-expenses and discount boxes) against the
// same product reads by themselves; the save (header, lines, product cost
// and prices, stock, expense, in one transaction) against the same reads
// and the same rows written by statements prepared once. Target: each within
// 3x of its floor.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/PurchaseCapture.h"
#include "pos/goods/purchases/PurchaseSave.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kLines = 300;

// Answers each request with an empty optional, not with an empty list, so no batch is ever
// supplied and no dialog is needed.
class NoBatches : public goods::BatchProvider {
public:
    std::optional<QList<goods::PurchaseBatch>> batchesFor(const goods::PurchaseProduct&) override { return {}; }
};

// Members are destroyed in reverse order, and that order matters: the capture goes before the
// context whose database and settings it was built on, the context before its messages and clock,
// and the folder last, once the database file in it is closed.
struct Company {
    QTemporaryDir dir;
    core::RecordedMessages messages;
    // The same moment that the floor writes as text in its rows, 2026-12-16 12:30:00.
    core::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(12, 30))};
    std::unique_ptr<core::AppContext> ctx;
    std::unique_ptr<goods::PurchaseCapture> capture;
    NoBatches batches;

    Company() {
        ctx = std::make_unique<core::AppContext>(dir.path(), messages, clock);
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("compras.db"));
        // The context takes ownership of the database; from here on it is reached through cnn(),
        // which must not be called earlier.
        ctx->useDatabase(std::make_unique<db::Database>(s));
        db::Database& db = ctx->cnn();
        db::createCompanyDatabase(db);
        ctx->conf().ConfIVA = 16;
        ctx->conf().ConfPonderacion = 1;
        db.insert(QStringLiteral("tbl_app_proveedores"), {{"Id", 1}, {"Nombre", "Proveedor"}});
        db.insert(QStringLiteral("tbl_app_familias"), {{"Id", 1}, {"Nombre", "Abarrotes"}, {"Porcentaje", 25}});
        capture = std::make_unique<goods::PurchaseCapture>(db, ctx->conf());
        capture->boxes.costosConImpuestos = true;
        capture->boxes.precio1Automatico = true;
        // The floor's header row carries the same freight, 150, and the same tax rate, 16.
        capture->boxes.Flete = QStringLiteral("150");
        // One transaction for the 300 products, so that SQLite commits once instead of after each
        // insert.
        db.transaction([&] {
            for (int id = 1; id <= kLines; ++id) {
                // Half of the products are Grabable and one in five has an IEPS of 8. Product 10
                // is both: Precio1 20, Costo 16, and a captured line of 3 units at 16.
                db.insert(QStringLiteral("tbl_app_productos"), {{"Id", id},
                                                                {"Nombre", QStringLiteral("Producto %1").arg(id)},
                                                                {"TipoProducto", 1},
                                                                {"Familia", 1},
                                                                {"Precio1", 10.0 + id},
                                                                {"Costo", 6.0 + id},
                                                                {"Existencia", 50},
                                                                {"Grabable", id % 2 == 0},
                                                                {"IEPS", id % 5 == 0 ? 8 : 0},
                                                                {"Inactivo", false}});
                // The product must be inserted before this lookup, because its result is
                // dereferenced at once.
                capture->addLine(*capture->product(id), QStringLiteral("3"), QString::number(6 + id), false);
            }
        });
    }
};

// Shared by the four benchmarks of this file, so the filling is paid once and outside their loops.
// What the saves write stays in the database for the later runs.
Company& company() {
    static Company c;
    return c;
}

void BM_CalcTot300(benchmark::State& state) {
    Company& c = company();
    // Recomputes the same 300 captured lines in each iteration; nothing is added to the capture
    // between passes.
    for (auto _ : state) c.capture->CalcTot();
}

// The product reads of one recomputation, by themselves.
void BM_CalcTotReadsFloor(benchmark::State& state) {
    Company& c = company();
    QSqlQuery read(c.ctx->cnn().handle());
    // Prepared once, outside the loop, so the floor pays for binding, running and fetching but not
    // for parsing the SQL.
    read.prepare(QStringLiteral(
        "select p.Id, p.Nombre, p.CodigoDeBarras, p.CodigoProveedor, p.TipoProducto, p.Grabable, p.IEPS, p.Ganancia, "
        "f.Porcentaje, p.Costo, p.Precio1, p.Precio2, p.Precio3, p.Precio4, p.Precio5, p.Existencia, "
        "p.UnidadesPaquete, p.BasculaCompras, p.Caducidad from tbl_app_productos p left join tbl_app_familias f on "
        "p.Familia = f.Id where p.Id = ?"));
    for (auto _ : state)
        for (int id = 1; id <= kLines; ++id) {
            // After exec() the positional binding starts again at the first placeholder, so the
            // one query serves all 300 products.
            read.addBindValue(id);
            read.exec();
            benchmark::DoNotOptimize(read.next());
        }
}

void BM_Save300(benchmark::State& state) {
    Company& c = company();
    // Static because the benchmark function is called again for each repetition: the number goes
    // on rising, and no save repeats the document of an earlier one for the same supplier.
    static int documento = 0;
    for (auto _ : state) {
        goods::PurchaseChoices choices;
        choices.proveedor = 1;
        choices.documento = QString::number(++documento);
        choices.fecha = c.clock.now();
        // Assigned again before every save, so that each one starts with the same two answers in
        // the same order.
        c.messages.answers = {true, false};  // saved, without the freight
        if (!goods::PurchaseSave(*c.ctx, *c.capture, c.batches).save(choices)) state.SkipWithError("no se guardó");
    }
}

// The save's reads and rows by statements prepared once, in one transaction.
void BM_SaveFloor(benchmark::State& state) {
    Company& c = company();
    db::Database& db = c.ctx->cnn();
    // Gives a statement bound to the company's connection, so that those below all work inside the
    // transaction opened on it. Their values are bound by position: the addBindValue calls in the
    // loop must keep the order of the question marks.
    const auto prepare = [&](const char* sql) {
        auto q = std::make_unique<QSqlQuery>(db.handle());
        q->prepare(QString::fromLatin1(sql));
        return q;
    };
    // Looks for an earlier purchase with the same supplier and document; in the loop it runs
    // before any row is written.
    auto duplicate = prepare("select Id from tbl_app_saldoscompras where Proveedor = 1 and Documento = ?");
    auto header = prepare(
        "insert into tbl_app_saldoscompras (Total, Fecha, Tipo, Proveedor, Documento, TipoPago, "
        "Almacen, Usuario, Flete, OtrosGastos, Descuento, IVA, IVATot, Subtotal, IEPS) values "
        "(?, '2026-12-16 12:30:00', 'Compra', 1, ?, 'Contado', 0, 1, 150, 0, 0, 16, ?, ?, 0)");
    auto product = prepare(
        "select Costo, Precio1, Precio2, Precio3, Precio4, Precio5, Grabable, IEPS, TipoProducto, "
        "Caducidad from tbl_app_productos where Id = ?");
    auto update = prepare(
        "update tbl_app_productos set Precio1 = ?, Precio2 = 0, Precio3 = 0, Precio4 = 0, Precio5 = 0, "
        "Costo = ? where Id = ?");
    // Kept apart from the price update, so each product is updated twice in a purchase.
    auto stock = prepare("update tbl_app_productos set Existencia = Existencia + ? where Id = ?");
    auto exAct = prepare("select Existencia from tbl_app_productos where Id = ?");
    auto line = prepare(
        "insert into tbl_app_kardexcompras (Codigo, Nombre, Precio, Cantidad, Subtotal, Total, Fecha, "
        "Tipo, Saldo, ExAct, Usuario, CostoFactura, Corte) values (?, ?, ?, 3, ?, ?, "
        "'2026-12-16 12:30:00', 'Compra', ?, ?, 1, ?, 0)");
    auto expense = prepare(
        "insert into tbl_app_movimientosfinanzas (Titulo, Tipo, Cantidad, Descripcion, Fecha, IVA, "
        "SubTotal) values ('Compra de Mercancía', 1, ?, 'Proveedor', '2026-12-16 12:30:00', ?, ?)");
    // Starts far above the counter of BM_Save300, which begins at 1, because both write purchases
    // of supplier 1 to the same table.
    static int documento = 1000000;
    for (auto _ : state) {
        // One commit covers the whole purchase: the duplicate check, the header, five statements
        // for each of the 300 products and the expense, 1,503 statements in all.
        db.transaction([&] {
            duplicate->addBindValue(QString::number(++documento));
            duplicate->exec();
            duplicate->next();
            header->addBindValue(1000.0);
            header->addBindValue(QString::number(documento));
            header->addBindValue(160.0);
            header->addBindValue(1000.0);
            header->exec();
            // Taken right after the header's insert, since each line stores this id in Saldo. The
            // header therefore has to be written before the lines.
            const qint64 compra = header->lastInsertId().toLongLong();
            for (int id = 1; id <= kLines; ++id) {
                // Both reads are run and fetched for their cost alone; the values written below do
                // not come from them.
                for (QSqlQuery* read : {product.get(), exAct.get()}) {
                    read->addBindValue(id);
                    read->exec();
                    read->next();
                }
                update->addBindValue(10.0 + id);
                update->addBindValue(6.0 + id);
                update->addBindValue(id);
                update->exec();
                stock->addBindValue(3);
                stock->addBindValue(id);
                stock->exec();
                line->addBindValue(id);
                line->addBindValue(QStringLiteral("Producto %1").arg(id));
                line->addBindValue(6.0 + id);
                // Three units at the line's price: product 10 costs 16, so its subtotal is 48. The
                // totals around it are constants, as only the work of writing the row is measured.
                line->addBindValue(3 * (6.0 + id));
                line->addBindValue(1000.0);
                line->addBindValue(compra);
                // The 50 units each product starts with plus the 3 bought, bound as a constant in
                // every pass.
                line->addBindValue(53);
                line->addBindValue(6.0 + id);
                line->exec();
            }
            // The expense is stored with negative amounts: total, tax and subtotal, in that order.
            expense->addBindValue(-1000.0);
            expense->addBindValue(-160.0);
            expense->addBindValue(-1000.0);
            expense->exec();
        });
    }
}

// Each benchmark runs five times and only the aggregates, such as the mean and the median, are
// printed.
BENCHMARK(BM_CalcTot300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CalcTotReadsFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Save300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
