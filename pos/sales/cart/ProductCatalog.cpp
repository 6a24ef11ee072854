/*
 * Finds products, taxes, stock, components and offers for the cart by running bound SQL and
 * copying the rows into plain structs. Searches for typed codes end in first(), which adds the
 * filter for active products and reads one row through readProduct(). Lines already in the sale go
 * by their id text instead, where a few special ids stand for lines without a product. The methods
 * that run a statement share one pattern: run it, copy the values out, then call finish() before
 * returning or starting another query.
 */
#include "pos/sales/cart/ProductCatalog.h"

#include <QSqlQuery>

#include "common/PlainText.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// readProduct() reads these by position, so the order here and the indexes there must change
// together.
const QString kColumns = QStringLiteral(
    "Id, Nombre, CodigoDeBarras, Existencia, TipoProducto, TiempoResurtido, Grabable, IEPS, ISH, "
    "Precio1, Precio2, Precio3, Precio4, Precio5, MayoreoP2, MayoreoP3, MayoreoP4, MayoreoP5, "
    "MayoreoP2Cantidad, MayoreoP3Cantidad, MayoreoP4Cantidad, MayoreoP5Cantidad, Dolares, "
    "PrecioManual, Pesado");

Producto readProduct(const QSqlQuery& q) {
    Producto p;
    p.Id = q.value(0).toLongLong();
    p.Nombre = q.value(1).toString();
    p.CodigoDeBarras = q.value(2).toString();
    p.Existencia = q.value(3).toDouble();
    p.TipoProducto = q.value(4).toInt();
    p.TiempoResurtido = q.value(5).toDouble();
    p.Grabable = q.value(6).toBool();
    p.IEPS = q.value(7).toDouble();
    p.ISH = q.value(8).toDouble();
    // Prices sit at 9 to 13, wholesale flags at 14 to 17 and their thresholds at 18 to 21, which
    // is why the next single column is 22.
    for (int i = 0; i < 5; ++i) p.Precio[i] = q.value(9 + i).toDouble();
    for (int i = 0; i < 4; ++i) p.Mayoreo[i] = q.value(14 + i).toBool();
    for (int i = 0; i < 4; ++i) p.MayoreoCantidad[i] = q.value(18 + i).toDouble();
    p.Dolares = q.value(22).toBool();
    p.PrecioManual = q.value(23).toBool();
    p.Pesado = q.value(24).toBool();
    return p;
}

// Ids of lines that have no product row. Most of them would pass as numbers, so callers test for
// them before any lookup by id.
bool isLineSpecialCode(const QString& id) {
    return id == QLatin1String("0") || id == QLatin1String("00") || id == QLatin1String("000") ||
           id == QLatin1String("-1");
}

}  // namespace

qint64 idOfCode(const QString& code) {
    if (!text::IsStrANumber(code.toStdString())) return 0;
    bool ok = false;
    // Fails beyond the 32-bit range: "3000000000" gives 0, which callers take as no id.
    const qint32 id = code.toInt(&ok);
    return ok ? id : 0;
}

// Hands back a reference to the prepared query, not a copy, so callers must take their values
// before finishing it.
QSqlQuery& ProductCatalog::run(const QString& sql, const QVariantMap& params) { return db_.prepared(sql).exec(params); }

std::optional<Producto> ProductCatalog::first(const QString& where, const QVariantMap& params, bool activeOnly) {
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM tbl_app_productos WHERE ");
    if (activeOnly) sql += QStringLiteral("Inactivo = ") + db_.dialect().boolean(false) + QStringLiteral(" AND ");
    // The brackets keep a condition that contains OR from slipping past the active filter in front
    // of it.
    sql += QLatin1Char('(') + where + QLatin1Char(')');
    QSqlQuery& q = run(sql, params);
    std::optional<Producto> found;
    if (q.next()) found = readProduct(q);
    q.finish();  // an open read would hold the embedded engine's snapshot
    return found;
}

// Id, then barcode, then supplier code, a statement each: each searches one
// index whatever spellings the code has, where one statement of the three
// had the engine weigh all their probes together.
std::optional<Producto> ProductCatalog::byAnyCode(const QString& code) {
    // The order sets the precedence: for "123", the product with Id 123 wins over another whose
    // barcode is "123".
    if (std::optional<Producto> found = byId(code)) return found;
    if (std::optional<Producto> found = byBarcode(code)) return found;
    const db::BoundCondition supplierCode = db_.dialect().equalsCi(QStringLiteral("CodigoProveedor"),
                                                                   QStringLiteral("codigoprov"), code);
    return first(supplierCode.sql, supplierCode.params, true);
}

std::optional<Producto> ProductCatalog::byId(const QString& code) {
    const qint64 id = idOfCode(code);
    // A 13-digit barcode does not fit an id, so no query is run and byAnyCode() goes on to the
    // barcode search.
    if (id == 0) return std::nullopt;
    return first(QStringLiteral("Id = :numero"), {{"numero", id}}, true);
}

std::optional<Producto> ProductCatalog::byBarcode(const QString& code) {
    const db::BoundCondition barcode = db_.dialect().equalsCi(QStringLiteral("CodigoDeBarras"),
                                                              QStringLiteral("numero2"), code);
    return first(barcode.sql, barcode.params, true);
}

// Works in two steps, from the extra code to a product id and from there to the product, so an
// inactive product gives nothing even though its code exists.
std::optional<Producto> ProductCatalog::byExtraBarcode(const QString& code) {
    const db::BoundCondition extra = db_.dialect().equalsCi(QStringLiteral("Codigo"), QStringLiteral("codigo"), code);
    QSqlQuery& q = run(QStringLiteral("SELECT Producto FROM tbl_app_CodigosDeBarras WHERE ") + extra.sql, extra.params);
    // Copied before finish(), after which the row can no longer be read.
    const QVariant producto = q.next() ? q.value(0) : QVariant();
    q.finish();
    if (producto.isNull()) return std::nullopt;
    return first(QStringLiteral("Id = :numero"), {{"numero", producto.toLongLong()}}, true);
}

std::optional<Producto> ProductCatalog::lineProduct(const QString& idText) {
    // The special ids are tested first because "00" and "000" would otherwise be searched as
    // product 0.
    if (isLineSpecialCode(idText) || !text::IsStrANumber(idText.toStdString())) return std::nullopt;
    // Passing false keeps a product that was deactivated after it entered the sale.
    return first(QStringLiteral("Id = :numero"), {{"numero", idOfCode(idText)}}, false);
}

// Reads just the three tax columns instead of a whole product. Ids "0" and "000" end with no taxes
// at all, and so does an id without a product row.
LineTaxes ProductCatalog::lineTaxes(const QString& idText) {
    LineTaxes taxes;
    if (!isLineSpecialCode(idText) && text::IsStrANumber(idText.toStdString())) {
        QSqlQuery& q = run(QStringLiteral("SELECT IEPS, ISH, Grabable FROM tbl_app_productos WHERE Id = :numero"),
                           {{"numero", idOfCode(idText)}});
        if (q.next()) taxes = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toBool()};
        q.finish();
    }
    // Generic lines with IVA and top-up lines have no product row but pay IVA.
    if (idText == QLatin1String("00") || idText == QLatin1String("-1")) taxes.taxed = true;
    return taxes;
}

// No row and a row with stock 0 are different answers: nothing against 0.
std::optional<double> ProductCatalog::warehouseStock(qint64 producto, int almacen) {
    QSqlQuery& q = run(
        QStringLiteral("SELECT Existencia FROM tbl_app_existencias WHERE Producto = :producto AND Almacen = :almacen"),
        {{"producto", producto}, {"almacen", almacen}});
    std::optional<double> stock;
    if (q.next()) stock = q.value(0).toDouble();
    q.finish();
    return stock;
}

// The left join keeps a component whose product is gone; it comes back with id 0, an empty name
// and no stock.
QList<Componente> ProductCatalog::components(qint64 producto) {
    QList<Componente> out;
    QSqlQuery& q = run(QStringLiteral("SELECT B.Id, B.Nombre, A.Cantidad, B.Existencia FROM tbl_app_componentes AS A "
                                      "LEFT JOIN tbl_app_productos AS B ON A.Componente = B.Id "
                                      "WHERE A.Producto = :producto ORDER BY A.Id DESC"),
                       {{"producto", producto}});
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()});
    q.finish();
    return out;
}

std::optional<int> ProductCatalog::subProductFamily(qint64 producto) {
    QSqlQuery& q = run(
        QStringLiteral("SELECT FamiliaSubProductos FROM tbl_app_subproductos WHERE Producto = :producto"),
        {{"producto", producto}});
    // A missing row and a null family both end as a null value, so one test below covers the two.
    const QVariant family = q.next() ? q.value(0) : QVariant();
    q.finish();
    if (family.isNull()) return std::nullopt;
    return family.toInt();
}

// The start is compared with the moment, the end with today's midnight. An offer whose last day is
// the 10th, stored as 00:00, is therefore still found at 18:00 on the 10th. The lowest Prioridad
// comes first, and equal ones go by id.
QList<OfferTerms> ProductCatalog::offersFor(qint64 producto, const QDateTime& now) {
    // An offer's final date is a day: it holds until that day ends.
    QSqlQuery& q = run(
        QStringLiteral("SELECT A.Id, A.Descuento, A.Cantidad FROM tbl_app_SaldosOfertas AS A "
                       "LEFT JOIN tbl_app_kardexofertas AS B ON A.Id = B.Saldo "
                       "WHERE A.FechaInicio <= :ahora AND A.FechaFinal >= :hoy AND B.Producto = :producto "
                       "ORDER BY A.Prioridad, A.Id"),
        {{"ahora", db::sqlDateTime(now)}, {"hoy", db::dayStart(now.date())}, {"producto", producto}});
    QList<OfferTerms> offers;
    while (q.next()) offers.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
    q.finish();
    return offers;
}

// The order matters to SaleCart::Ofertas(), which takes the IVA rule from the first product and
// the number of times from the last.
QList<OfferProduct> ProductCatalog::offerProducts(qint64 offer) {
    QSqlQuery& q = run(
        QStringLiteral("SELECT Producto, Cantidad FROM tbl_app_kardexofertas WHERE Saldo = :saldo ORDER BY Id"),
        {{"saldo", offer}});
    QList<OfferProduct> products;
    while (q.next()) products.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    q.finish();
    return products;
}

}  // namespace morva::sales
