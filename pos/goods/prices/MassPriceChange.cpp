#include "pos/goods/prices/MassPriceChange.h"

#include <QStringList>
#include <QVariantMap>

#include "schema/Database.h"

namespace morva::goods {
namespace {

// ":<prefix>0, :<prefix>1, ..." bound to `ids`.
QString boundList(const QString& prefix, const QList<qint64>& ids, QVariantMap& params) {
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = prefix + QString::number(i);
        names << QLatin1Char(':') + name;
        params.insert(name, ids[i]);
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

void applyMassPriceChange(db::Database& db, const MassPriceChangeRequest& request) {
    QVariantMap scope;
    QString where =
        QStringLiteral(" where Familia in (%1)").arg(boundList(QStringLiteral("fam"), request.families, scope));
    if (!request.exceptions.isEmpty())
        where += QStringLiteral(" and Id not in (%1)").arg(boundList(QStringLiteral("exc"), request.exceptions, scope));

    struct Pass {
        std::optional<double> value;
        bool up;
        QString change;  // %1: the price column
    };
    const Pass passes[] = {
        {request.percent ? std::optional<double>(*request.percent / 100) : std::nullopt, request.percentUp,
         QStringLiteral("%1 %2 %1 * :valor")},
        {request.amount, request.amountUp, QStringLiteral("%1 %2 :valor")},
    };
    db.transaction([&] {
        for (const Pass& pass : passes) {
            if (!pass.value) continue;
            QVariantMap params = scope;
            params.insert(QStringLiteral("valor"), *pass.value);
            for (int n = 0; n < 5; ++n) {
                if (!request.prices[n]) continue;
                const QString column = QStringLiteral("Precio%1").arg(n + 1);
                const QString sign = pass.up ? QStringLiteral("+") : QStringLiteral("-");
                // Stored as the server's four-decimal column stores it, on both engines.
                db.exec(QStringLiteral("update tbl_app_productos set %1 = ").arg(column) +
                            db.dialect().round(pass.change.arg(column, sign), 4) + where,
                        params);
            }
        }
    });
}

}  // namespace morva::goods
