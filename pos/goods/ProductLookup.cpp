#include "pos/goods/ProductLookup.h"

#include <QStringList>
#include <limits>

#include "pos/core/SharedRoutines.h"
#include "schema/Database.h"

namespace morva::goods {

std::optional<qint64> productIdOf(const QString& code) {
    if (!core::SharedRoutines::IsStrANumber(code)) return std::nullopt;
    bool ok = false;
    const qint64 id = code.toLongLong(&ok);
    if (!ok || id < std::numeric_limits<qint32>::min() || id > std::numeric_limits<qint32>::max()) return std::nullopt;
    return id;
}

std::optional<qint64> ProductLookup::find(const QString& code, int where) const {
    const db::Dialect& dialect = db_.dialect();
    QStringList conditions;
    QVariantMap params;
    if (!(where & WithoutId)) {
        conditions << QStringLiteral("Id = :id");
        params.insert(QStringLiteral("id"), productIdOf(code).value_or(0));
    }
    if (where & Barcode) {
        conditions << dialect.likeCi(QStringLiteral("CodigoDeBarras"), QStringLiteral(":barras"));
        params.insert(QStringLiteral("barras"), code);
    }
    if (where & SupplierCode) {
        conditions << dialect.likeCi(QStringLiteral("CodigoProveedor"), QStringLiteral(":proveedor"));
        params.insert(QStringLiteral("proveedor"), code);
    }
    const QString active = (where & ActiveOnly) ? QStringLiteral(" and Inactivo = ") + dialect.boolean(false)
                                                : QString();
    if (!conditions.isEmpty()) {
        const QVariant found = db_.scalar(QStringLiteral("select Id from tbl_app_productos where (") +
                                              conditions.join(QStringLiteral(" or ")) + QLatin1Char(')') + active +
                                              QLatin1Char(' ') + dialect.limit(1),
                                          params);
        if (!found.isNull()) return found.toLongLong();
    }
    if (!(where & ExtraBarcodes)) return std::nullopt;
    const QVariant extra = db_.scalar(
        QStringLiteral("select Producto from tbl_app_CodigosDeBarras where Codigo = :codigo ") + dialect.limit(1),
        {{QStringLiteral("codigo"), code}});
    if (extra.isNull()) return std::nullopt;
    if (!(where & ActiveOnly)) return extra.toLongLong();
    const QVariant product = db_.scalar(QStringLiteral("select Id from tbl_app_productos where Id = :id") + active,
                                        {{QStringLiteral("id"), extra}});
    if (product.isNull()) return std::nullopt;
    return product.toLongLong();
}

}  // namespace morva::goods
