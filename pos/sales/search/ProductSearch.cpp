/*
 * Turns a text or code search into a ProductQuery and runs it as an existence test, a count or a
 * page of rows. byText only builds its query, whereas byCode probes the database to decide which
 * of its queries to return. The three ways of running a query share from(), so the condition and
 * the active-products rule stay the same for the count and the pages. Prices are returned with
 * taxes already added, at the rate carried in the scope.
 */
#include "pos/sales/search/ProductSearch.h"

#include <QSqlQuery>

#include "pos/core/SearchCallers.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"
#include "schema/ProductNameIndex.h"

namespace morva::sales {
namespace {

// The sales and purchase screens never list inactive products.
bool activeOnly(int callerCode) {
    return callerCode == core::search_caller::kSalesProducts || callerCode == core::search_caller::kPurchaseProducts;
}

// IEPS is added first and IVA is charged on the result: a price of 100 with 8 % IEPS and 16 % IVA
// gives 108, then 125.28. A product that isn't grabable stops at 108, and a null IEPS leaves the
// price as the base.
double withTaxes(double price, const QVariant& ieps, bool grabable, double ivaPercent) {
    double base = ieps.isNull() ? price : price * (1 + ieps.toDouble() / 100);
    return grabable ? base * (1 + ivaPercent / 100) : base;
}

QString contained(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

}  // namespace

ProductQuery ProductSearch::byText(const TextSearch& text, const ProductSearchScope& scope) const {
    const db::Dialect& sql = db_.dialect();
    const db::NameCondition name = db::productNameLike(sql, QStringLiteral("A"), contained(text.name));
    // Sorting by Id after the name gives products with equal names a fixed order; without it,
    // pages read by offset could repeat or skip them.
    ProductQuery q{name.sql, name.params, scope, QStringLiteral("A.Nombre, A.Id"), {}, true, name.indexed};
    // The ready-made count knows only the name condition. Any extra text, family or active-only
    // rule would make it too high, so in those cases countSql stays empty and count() uses the
    // full condition.
    if (text.extra.trimmed().isEmpty() && text.family == 0 && !activeOnly(scope.callerCode)) q.countSql = name.countSql;
    if (!text.extra.trimmed().isEmpty()) {
        q.where += QStringLiteral(" AND ") + sql.likeCi(QStringLiteral("A.Descripcion"), QStringLiteral(":extra"));
        q.params.insert(QStringLiteral("extra"), contained(text.extra));
    }
    if (text.family != 0) {
        q.where += QStringLiteral(" AND A.Familia = :familia");
        q.params.insert(QStringLiteral("familia"), text.family);
        q.indexed = true;  // a family's products are read through its index
    }
    return q;
}

ProductQuery ProductSearch::codeQuery(const QString& where, const QVariantMap& params,
                                      const ProductSearchScope& scope) const {
    return ProductQuery{where, params, scope, QStringLiteral("A.Id"), {}, false, true};
}

// Tries one text as an exact Id and as part of either code: "12" finds product 12 and also a
// barcode such as "75012345".
ProductQuery ProductSearch::byIdOrCodes(const QString& code, const ProductSearchScope& scope) const {
    return codeQuery(QStringLiteral("A.Id = :numero OR A.CodigoDeBarras LIKE :barras OR A.CodigoProveedor LIKE :prov"),
                     {{QStringLiteral("numero"), idOfCode(code)},
                      {QStringLiteral("barras"), contained(code)},
                      {QStringLiteral("prov"), contained(code)}},
                     scope);
}

// Looks the code up whole, ignoring case, in the table of additional barcodes. The product found
// must also pass finds(), so one that the caller may not list, such as an inactive one on the
// sales screen, counts as no match.
std::optional<ProductQuery> ProductSearch::byExtraBarcode(const QString& code, const ProductSearchScope& scope) {
    const db::BoundCondition extra = db_.dialect().equalsCi(QStringLiteral("Codigo"), QStringLiteral("codigo"), code);
    const QVariant product = db_.scalar(
        QStringLiteral("SELECT Producto FROM tbl_app_CodigosDeBarras WHERE ") + extra.sql, extra.params);
    if (product.isNull()) return std::nullopt;
    const ProductQuery q = codeQuery(QStringLiteral("A.Id = :numero"),
                                     {{QStringLiteral("numero"), product.toLongLong()}}, scope);
    return finds(q) ? std::optional(q) : std::nullopt;
}

// Returns the first query in the order of priority that has rows. Normally Id and product codes
// come before additional barcodes; with barcodeFirst, a product whose barcode contains "12" wins
// over product 12. If nothing matches, the Id-or-codes query is still returned, and its page is
// simply empty.
ProductQuery ProductSearch::byCode(const QString& code, const ProductSearchScope& scope) {
    if (!scope.barcodeFirst) {
        ProductQuery first = byIdOrCodes(code, scope);
        if (finds(first)) return first;
        return byExtraBarcode(code, scope).value_or(first);
    }
    ProductQuery barcode = codeQuery(QStringLiteral("A.CodigoDeBarras LIKE :barras"),
                                     {{QStringLiteral("barras"), contained(code)}}, scope);
    if (finds(barcode)) return barcode;
    if (std::optional<ProductQuery> extra = byExtraBarcode(code, scope)) return *extra;
    return byIdOrCodes(code, scope);
}

// Overwrites params with the query's own values, so a caller must add further parameters after
// this call, as page() does with the warehouse.
QString ProductSearch::from(const ProductQuery& query, QVariantMap& params) const {
    params = query.params;
    // The parentheses make the active-only rule apply to the whole condition; without them it
    // would bind only to the last part of an OR, as in byIdOrCodes.
    QString sql = QStringLiteral(" FROM tbl_app_productos A WHERE (") + query.where + QLatin1Char(')');
    if (activeOnly(query.scope.callerCode)) sql += QStringLiteral(" AND A.Inactivo = ") + db_.dialect().boolean(false);
    return sql;
}

// Selects a constant from at most one row, so a null result means that nothing matched.
bool ProductSearch::finds(const ProductQuery& query) {
    QVariantMap params;
    const QString sql = QStringLiteral("SELECT 1") + from(query, params) + db_.dialect().limit(1);
    return !db_.scalar(sql, params).isNull();
}

qint64 ProductSearch::count(const ProductQuery& query) {
    if (!query.countSql.isEmpty()) return db_.scalar(query.countSql, query.params).toLongLong();
    QVariantMap params;
    const QString sql = QStringLiteral("SELECT COUNT(*)") + from(query, params);
    return db_.scalar(sql, params).toLongLong();
}

// An inner query picks the ids of one page, and the outer one reads their details: 50 rows at
// offset 100 are matches 101 to 150. Both levels name the products table A, so the same orderBy
// text works in each, and it is repeated outside because a join doesn't guarantee the inner order.
// The family is a left join, so products without one are still listed.
QList<FoundProduct> ProductSearch::page(const ProductQuery& query, int offset, int rows) {
    QVariantMap params;
    const QString rowsOf = from(query, params);
    QString stock = QStringLiteral("A.Existencia");
    // Replaces the product's own stock with that of the chosen warehouse. A product with no row
    // there yields NULL, which is read below as 0.
    if (query.warehouseStock && query.scope.warehouse != 0) {
        stock = QStringLiteral(
            "(SELECT E.Existencia FROM tbl_app_Existencias E WHERE E.Producto = A.Id "
            "AND E.Almacen = :almacen)");
        params.insert(QStringLiteral("almacen"), query.scope.warehouse);
    }
    // The page is chosen before its stock and family names are read.
    const QString sql = QStringLiteral(
                            "SELECT A.Id, A.Nombre, A.Precio1, A.Precio2, A.Precio3, A.Precio4, A.Precio5, A.IEPS, "
                            "A.Grabable, %1, B.Nombre, A.CodigoDeBarras, A.CodigoProveedor, A.Descripcion, A.Pesado "
                            "FROM (SELECT A.Id%2 ORDER BY %3%4 OFFSET %5) P "
                            "JOIN tbl_app_productos A ON A.Id = P.Id LEFT JOIN tbl_app_familias B ON A.Familia = B.Id "
                            "ORDER BY %3")
                            .arg(stock, rowsOf, query.orderBy, db_.dialect().limit(rows))
                            .arg(offset);
    QSqlQuery q = db_.exec(sql, params);
    QList<FoundProduct> found;
    while (q.next()) {
        FoundProduct p;
        p.Id = q.value(0).toLongLong();
        p.Nombre = q.value(1).toString();
        const bool grabable = q.value(8).toBool();
        // Columns 2 to 6 hold the five prices, 7 the IEPS and 8 the grabable flag, so these
        // indexes depend on the order of the SELECT list.
        for (int i = 0; i < 5; ++i)
            p.PrecioCIVA[i] = withTaxes(q.value(2 + i).toDouble(), q.value(7), grabable, query.scope.ivaPercent);
        p.Existencia = q.value(9).toDouble();
        p.NombreFamilia = q.value(10).toString();
        p.CodigoDeBarras = q.value(11).toString();
        p.CodigoProveedor = q.value(12).toString();
        p.Descripcion = q.value(13).toString();
        p.Pesado = q.value(14).toBool();
        found.append(p);
    }
    return found;
}

}  // namespace morva::sales
