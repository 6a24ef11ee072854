/*
 * Seeds warehouses and products for the stock tests and gives them direct SQL access to the
 * resulting figures. Reading the tables here keeps the assertions independent of the classes that
 * move stock. refuseInserts makes a chosen insert fail so that tests can check what a broken
 * operation leaves behind.
 */
#include "pos/goods/tests/StockFixture.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

#include "reporting/PdfOutput.h"
#include "schema/Database.h"

namespace morva::goods::test {

void StockTest::SetUpWithDatabase() {
    GoodsTest::SetUpWithDatabase();
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 1}, {"Almacen", "Bodega"}});
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 2}, {"Almacen", "Patio"}});
    addProduct(7501, "Caja de jugos", {{"Costo", 120}, {"Existencia", 10}, {"CodigoDeBarras", "750100"}});
    addProduct(7502, "Jugo", {{"Costo", 10}, {"Existencia", 3}, {"CodigoProveedor", "JG-1"}});
}

// Inserts without updating, so use it for a pair that has no row yet. The main store figure stays
// as it is.
void StockTest::setWarehouseStock(int producto, int almacen, double existencia) {
    ctx->cnn().insert("tbl_app_existencias",
                      {{"Producto", producto}, {"Almacen", almacen}, {"Existencia", existencia}});
}

double StockTest::stock(int producto, int almacen) {
    // Warehouse 0 stands for the main store, whose stock is kept on the product row.
    if (almacen == 0)
        return scalar("select Existencia from tbl_app_productos where Id = :id", {{"id", producto}}).toDouble();
    // A missing row also sums to 0, so use hasRow to tell it from a row holding 0.
    return scalar("select COALESCE(SUM(Existencia), 0) from tbl_app_existencias where Producto = :p and Almacen = :a",
                  {{"p", producto}, {"a", almacen}})
        .toDouble();
}

bool StockTest::hasRow(int producto, int almacen) {
    return count("select count(*) from tbl_app_existencias where Producto = :p and Almacen = :a",
                 {{"p", producto}, {"a", almacen}}) > 0;
}

// The trigger name is fixed and nothing drops it, so call this once per test database.
void StockTest::refuseInserts(const QString& table, const QString& condition) {
    if (ctx->cnn().engine() == db::Engine::SQLite) {
        // In SQLite, abort undoes the failing statement but leaves the transaction open, so
        // earlier writes vanish only if the caller rolls back.
        ctx->cnn().exec(QStringLiteral("create trigger refuse before insert on %1 when %2 "
                                       "begin select raise(abort, 'refused'); end")
                            .arg(table, condition));
        return;
    }
    // The function must return new, because a null from a before trigger would silently skip the
    // row.
    ctx->cnn().exec(QStringLiteral("create function refuse() returns trigger as $$ begin if %1 then raise "
                                   "exception 'refused'; end if; return new; end $$ language plpgsql")
                        .arg(condition));
    ctx->cnn().exec(
        QStringLiteral("create trigger refuse before insert on %1 for each row execute function refuse()").arg(table));
}

QStringList StockTest::rows(const QString& sql) {
    QSqlQuery q = ctx->cnn().exec(sql);
    QStringList found;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            bool number = false;
            const double value = v.toDouble(&number);
            // Numbers go through double so that 120 and 120.0 both read "120"; beyond six
            // significant digits the text is rounded.
            values << (v.isNull() ? QStringLiteral("-") : number ? QString::number(value) : v.toString());
        }
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

QStringList StockTest::adjustments() {
    return rows(
        "select Codigo, Cantidad, Tipo, ExAct, COALESCE(Saldo, 0), Costo from tbl_app_kardexajustes order by Id");
}

TransferLine StockTest::line(int codigo, double cantidad) const {
    const QString nombre =
        ctx->cnn().scalar("select Nombre from tbl_app_productos where Id = :id", {{"id", codigo}}).toString();
    return TransferLine{codigo, nombre, cantidad};
}

QString StockTest::pdfText(const report::Document& document) {
    const QString path = home() + QStringLiteral("/document.pdf");
    report::writePdf(document, path);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // If pdftotext cannot run, the result is an empty string and the caller's text checks fail.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

}  // namespace morva::goods::test
