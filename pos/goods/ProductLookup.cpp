/*
 * Resolves a typed or scanned code to a product Id by running up to four searches in a fixed order
 * and stopping at the first hit. The where flags choose the searches and may limit them to active
 * products.
 */
#include "pos/goods/ProductLookup.h"

#include <QSqlQuery>
#include <QStringList>
#include <limits>

#include "common/PlainText.h"
#include "schema/Database.h"

namespace morva::goods {

std::optional<qint64> productIdOf(const QString& code) {
    if (!text::IsStrANumber(code.toStdString())) return std::nullopt;
    bool ok = false;
    const qint64 id = code.toLongLong(&ok);
    // A long barcode such as 7501234567890 is numeric but exceeds 2147483647, so it is not tried
    // as an Id.
    if (!ok || id < std::numeric_limits<qint32>::min() || id > std::numeric_limits<qint32>::max()) return std::nullopt;
    return id;
}

std::optional<qint64> ProductLookup::find(const QString& code, int where) const {
    if (code.isEmpty()) return std::nullopt;
    const db::Dialect& sql = db_.dialect();
    // The condition names the alias p, so each search below has to give the products table that
    // alias.
    const QString active = (where & ActiveOnly) ? QStringLiteral(" and p.Inactivo = ") + sql.boolean(false) : QString();
    const auto lowest = [&](const QString& from, const db::BoundCondition& condition) -> std::optional<qint64> {
        QSqlQuery& q = db_.prepared(QStringLiteral("select min(p.Id) from ") + from + QStringLiteral(" where ") +
                                    condition.sql + active)
                           .exec(condition.params);
        // min() without a match still returns one row, holding null; the isNull test turns that
        // into "not found".
        const QVariant found = q.next() ? q.value(0) : QVariant();
        // Releases the result, since the prepared query is kept for reuse.
        q.finish();
        if (found.isNull()) return std::nullopt;
        return found.toLongLong();
    };
    const QString products = QStringLiteral("tbl_app_productos p");
    const QString codigo = QStringLiteral("codigo");
    std::optional<qint64> found;
    // With ActiveOnly, an inactive product with this Id is no hit, and the search goes on to the
    // barcodes.
    if (const std::optional<qint64> id = productIdOf(code); id && !(where & WithoutId))
        found = lowest(products, {QStringLiteral("p.Id = :codigo"), {{codigo, *id}}});
    if (!found && (where & Barcode))
        found = lowest(products, sql.equalsCi(QStringLiteral("p.CodigoDeBarras"), codigo, code));
    if (!found && (where & SupplierCode))
        found = lowest(products, sql.equalsCi(QStringLiteral("p.CodigoProveedor"), codigo, code));
    if (!found && (where & ExtraBarcodes))
        found = lowest(QStringLiteral("tbl_app_CodigosDeBarras c join tbl_app_productos p on p.Id = c.Producto"),
                       sql.equalsCi(QStringLiteral("c.Codigo"), codigo, code));
    return found;
}

}  // namespace morva::goods
