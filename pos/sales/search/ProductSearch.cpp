#include "pos/sales/search/ProductSearch.h"

#include <QSqlQuery>

#include "pos/core/SearchCallers.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

// The sales and purchase screens never list inactive products.
bool activeOnly(int callerCode) {
    return callerCode == core::search_caller::kSalesProducts || callerCode == core::search_caller::kPurchaseProducts;
}

double withTaxes(double price, const QVariant& ieps, bool grabable, double ivaPercent) {
    double base = ieps.isNull() ? price : price * (1 + ieps.toDouble() / 100);
    return grabable ? base * (1 + ivaPercent / 100) : base;
}

}  // namespace

QList<FoundProduct> ProductSearch::run(const QString& where, const QVariantMap& params, const ProductSearchScope& scope,
                                       bool warehouseStock, bool ordered) {
    QVariantMap bound = params;
    QString stock = QStringLiteral("A.Existencia");
    if (warehouseStock && scope.warehouse != 0) {
        stock = QStringLiteral(
            "(SELECT E.Existencia FROM tbl_app_Existencias E WHERE E.Producto = A.Id "
            "AND E.Almacen = :almacen)");
        bound.insert(QStringLiteral("almacen"), scope.warehouse);
    }
    QString sql = QStringLiteral(
                      "SELECT A.Id, A.Nombre, A.Precio1, A.Precio2, A.Precio3, A.Precio4, A.Precio5, A.IEPS, "
                      "A.Grabable, %1, B.Nombre, A.CodigoDeBarras, A.CodigoProveedor, A.Descripcion, A.Pesado "
                      "FROM tbl_app_productos A LEFT JOIN tbl_app_familias B ON A.Familia = B.Id WHERE (")
                      .arg(stock) +
                  where + QLatin1Char(')');
    if (activeOnly(scope.callerCode)) sql += QStringLiteral(" AND A.Inactivo = ") + db_.dialect().boolean(false);
    if (ordered) sql += QStringLiteral(" ORDER BY A.Nombre");
    QSqlQuery q = db_.exec(sql, bound);
    QList<FoundProduct> rows;
    while (q.next()) {
        FoundProduct p;
        p.Id = q.value(0).toLongLong();
        p.Nombre = q.value(1).toString();
        const bool grabable = q.value(8).toBool();
        for (int i = 0; i < 5; ++i)
            p.PrecioCIVA[i] = withTaxes(q.value(2 + i).toDouble(), q.value(7), grabable, scope.ivaPercent);
        p.Existencia = q.value(9).toDouble();
        p.NombreFamilia = q.value(10).toString();
        p.CodigoDeBarras = q.value(11).toString();
        p.CodigoProveedor = q.value(12).toString();
        p.Descripcion = q.value(13).toString();
        p.Pesado = q.value(14).toBool();
        rows.append(p);
    }
    return rows;
}

QList<FoundProduct> ProductSearch::byText(const QString& name, qint64 family, const QString& extra,
                                          const ProductSearchScope& scope) {
    const db::Dialect& sql = db_.dialect();
    QString where = sql.likeCi(QStringLiteral("A.Nombre"), QStringLiteral(":nombre"));
    QVariantMap params{{QStringLiteral("nombre"), QLatin1Char('%') + name + QLatin1Char('%')}};
    if (!extra.trimmed().isEmpty()) {
        where += QStringLiteral(" AND ") + sql.likeCi(QStringLiteral("A.Descripcion"), QStringLiteral(":extra"));
        params.insert(QStringLiteral("extra"), QLatin1Char('%') + extra + QLatin1Char('%'));
    }
    if (family != 0) {
        where += QStringLiteral(" AND A.Familia = :familia");
        params.insert(QStringLiteral("familia"), family);
    }
    return run(where, params, scope, true, true);
}

QList<FoundProduct> ProductSearch::byIdOrCodes(const QString& code, const ProductSearchScope& scope) {
    const QString pattern = QLatin1Char('%') + code + QLatin1Char('%');
    return run(QStringLiteral("A.Id = :numero OR A.CodigoDeBarras LIKE :barras OR A.CodigoProveedor LIKE :prov"),
               {{QStringLiteral("numero"), idOfCode(code)},
                {QStringLiteral("barras"), pattern},
                {QStringLiteral("prov"), pattern}},
               scope, false, false);
}

QList<FoundProduct> ProductSearch::byExtraBarcode(const QString& code, const ProductSearchScope& scope) {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Producto FROM tbl_app_CodigosDeBarras WHERE Codigo = :codigo"),
                           {{QStringLiteral("codigo"), code}});
    if (!q.next()) return {};
    return run(QStringLiteral("A.Id = :numero"), {{QStringLiteral("numero"), q.value(0).toLongLong()}}, scope, false,
               false);
}

QList<FoundProduct> ProductSearch::byCode(const QString& code, const ProductSearchScope& scope) {
    if (!scope.barcodeFirst) {
        QList<FoundProduct> rows = byIdOrCodes(code, scope);
        return rows.isEmpty() ? byExtraBarcode(code, scope) : rows;
    }
    QList<FoundProduct> rows = run(QStringLiteral("A.CodigoDeBarras LIKE :barras"),
                                   {{QStringLiteral("barras"), QLatin1Char('%') + code + QLatin1Char('%')}}, scope,
                                   false, false);
    if (rows.isEmpty()) rows = byExtraBarcode(code, scope);
    if (rows.isEmpty()) rows = byIdOrCodes(code, scope);
    return rows;
}

}  // namespace morva::sales
