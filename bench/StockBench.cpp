// The quick product grid over 200,000 products on the embedded engine: its
// first screen and a title-click sort against the same page read by a bare
// query. Applying a count of 5,000 lines with automatic adjustments against
// the same rows written by statements prepared once, in one transaction.
// Targets: the grid within 2x of its floor, the count within 3x.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/goods/stock/CountDocument.h"
#include "pos/goods/stock/QuickProductModel.h"
#include "pos/goods/stock/StockCount.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

// Times the product grid and a stock count, each beside a floor that does comparable work with
// bare SQL. One Company, filled on the first call of company(), serves every benchmark, and each
// asks for it before its loop, so filling it is not timed. The count benchmarks write to the
// shared tables and nothing puts the rows back, so whatever runs after them sees what they left.
constexpr int kProducts = 200000;
// Ids 1 to 5000 are counted, so this must stay at or below kProducts: countOf dereferences the
// look-up of each id.
constexpr int kCounted = 5000;

struct Company {
    // Declared before db so that it is destroyed after it: the database closes before its folder
    // is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Company() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("stock.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->insert(QStringLiteral("tbl_app_proveedores"), {{"Id", 1}, {"Nombre", "Proveedor"}});
        for (int f = 1; f <= 20; ++f)
            db->insert(QStringLiteral("tbl_app_familias"),
                       {{"Id", f}, {"Nombre", QStringLiteral("Familia %1").arg(f)}});
        db->transaction([&] {
            QSqlQuery insert(db->handle());
            insert.prepare(
                QStringLiteral("insert into tbl_app_productos (Id, Nombre, TipoProducto, Familia, Proveedor, "
                               "Precio1, Costo, Existencia, Inactivo) values (?, ?, 1, ?, 1, ?, ?, 50, 0)"));
            for (int id = 1; id <= kProducts; ++id) {
                insert.addBindValue(id);
                insert.addBindValue(QStringLiteral("Producto %1").arg(id));
                insert.addBindValue(id % 20 + 1);
                // Prices run from 10 to 1006 and repeat every 997 ids, so about 200 products share
                // each one and a sort by price needs a second key.
                insert.addBindValue(10.0 + id % 997);
                insert.addBindValue(6.0 + id % 991);
                insert.exec();
            }
        });
    }
};

Company& company() {
    static Company c;
    return c;
}

void BM_QuickGridFirstScreen(benchmark::State& state) {
    goods::QuickProductModel model(*company().db);
    for (auto _ : state) {
        model.showAll();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_QuickGridSortByPrice(benchmark::State& state) {
    goods::QuickProductModel model(*company().db);
    for (auto _ : state) {
        model.sortByColumn(goods::quick_col::kPrecio1);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// One page of the grid by a bare query, in the order named.
void pageFloor(benchmark::State& state, const char* orderBy) {
    QSqlQuery q(company().db->handle());
    for (auto _ : state) {
        // exec with the text prepares the statement anew on each iteration, so that cost is part
        // of the floor. The order goes into the text because a bound value cannot name a column.
        q.exec(QStringLiteral(
                   "select P.Id, P.Nombre, P.Existencia, P.Precio1, P.Precio2, P.Precio3, P.Precio4, "
                   "P.Precio5, F.Nombre, (select V.Nombre from tbl_app_proveedores V where V.Id = P.Proveedor), "
                   "P.Costo, P.CodigoDeBarras, P.CodigoProveedor, P.Descripcion from tbl_app_productos P "
                   "left join tbl_app_familias F on P.Familia = F.Id order by %1 LIMIT 256 OFFSET 0")
                   .arg(QLatin1String(orderBy)));
        int rows = 0;
        while (q.next()) ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
void BM_QuickGridFirstScreenFloor(benchmark::State& state) { pageFloor(state, "F.Nombre, P.Id"); }
// 200 products cost 10, so the page of 256 ends among those at 11; P.Id settles which 56 of them
// are in it.
void BM_QuickGridSortFloor(benchmark::State& state) { pageFloor(state, "P.Precio1, P.Id"); }

// Counts 49 of each product where the set-up stored 50, so that on fresh stock every line is one
// unit short.
goods::StockCount countOf(db::Database& db) {
    goods::StockCount count(db, 0);
    for (int id = 1; id <= kCounted; ++id) count.add(*count.byId(id), 49, false);
    return count;
}

void BM_ApplyCount5000(benchmark::State& state) {
    db::Database& db = *company().db;
    const goods::StockCount count = countOf(db);
    const goods::MoveStamp stamp{QDateTime(QDate(2026, 12, 17), QTime(9, 0)), 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(goods::applyCount(db, count, QStringLiteral("Principal"), true, stamp));
}

// The same header, lines, stock moves and adjustments by statements prepared once.
void BM_ApplyCountFloor(benchmark::State& state) {
    db::Database& db = *company().db;
    const auto prepare = [&](const char* sql) {
        auto q = std::make_unique<QSqlQuery>(db.handle());
        q->prepare(QString::fromLatin1(sql));
        return q;
    };
    auto header = prepare(
        "insert into tbl_app_saldosinventariofisico (Fecha, Usuario, Total, Almacen) values "
        "('2026-12-17 09:00:00', 1, -5000, 'Principal')");
    auto line = prepare(
        "insert into tbl_app_kardexinventariofisico (Saldo, Codigo, CBarras, CProveedor, Nombre, Cantidad, "
        "Existencia, Diferencia, Costo, Total, Motivo, Fecha) values (?, ?, '', '', ?, 49, 50, -1, 7, -7, "
        "'', '2026-12-17 09:00:00')");
    auto move = prepare("update tbl_app_productos set Existencia = Existencia + ? where Id = ?");
    // SUM over no rows is NULL, so each part falls back to 0: 49 in the product and no rows in
    // tbl_app_existencias give 49.
    auto total = prepare(
        "select COALESCE((select Existencia from tbl_app_productos where Id = ?), 0) + "
        "COALESCE((select SUM(Existencia) from tbl_app_existencias where Producto = ?), 0)");
    auto adjustment = prepare(
        "insert into tbl_app_kardexajustes (Codigo, Nombre, Cantidad, Fecha, Tipo, Usuario, ExAct, "
        "Costo, Saldo, Corte) values (?, ?, -1, '2026-12-17 09:00:00', 'Ajuste por Inventario "
        "Físico', 1, ?, 7, ?, 0)");
    for (auto _ : state) {
        db.handle().transaction();
        header->exec();
        // Read before the first line goes in: SQLite keeps one last row id per connection, and the
        // next insert would replace it.
        const qint64 saldo = header->lastInsertId().toLongLong();
        for (int id = 1; id <= kCounted; ++id) {
            const QString nombre = QStringLiteral("Producto %1").arg(id);
            line->addBindValue(saldo);
            line->addBindValue(id);
            line->addBindValue(nombre);
            line->exec();
            // Comes before the total is read, so that the adjustment stores the stock after the
            // move: 50 becomes 49 on fresh stock, and one less on each further iteration.
            move->addBindValue(-1);
            move->addBindValue(id);
            move->exec();
            total->addBindValue(id);
            total->addBindValue(id);
            total->exec();
            total->next();
            const double exAct = total->value(0).toDouble();
            // Ends the select once its one row is read, so that no cursor stays open while the
            // next statements write.
            total->finish();
            adjustment->addBindValue(id);
            adjustment->addBindValue(nombre);
            adjustment->addBindValue(exAct);
            adjustment->addBindValue(saldo);
            adjustment->exec();
        }
        db.handle().commit();
    }
}

}  // namespace

// Benchmarks run in the order registered unless told otherwise, so the grid is timed before the
// counts add rows and change the stock.
BENCHMARK(BM_QuickGridFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickGridFirstScreenFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickGridSortByPrice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickGridSortFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyCount5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyCountFloor)->Unit(benchmark::kMillisecond);
