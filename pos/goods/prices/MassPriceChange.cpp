#include "pos/goods/prices/MassPriceChange.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include "common/Decimal.h"
#include "pos/goods/GoodsTexts.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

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

// Whether a price column keeps `figure` as the program rounds it (four places).
bool storablePrice(double figure, Sign sign = Sign::Any) { return storable(r4(figure), sign); }
bool storablePrice(const QVariant& price) { return price.isNull() || storablePrice(price.toDouble()); }

// Refuses price `n` when the rows `where` picks would leave it past what the
// column holds; the rows stay locked until the change ends, so the prices
// checked are those the update reads.
void checkNewPrices(db::Database& db, const QString& newPrice, const QString& where, const QVariantMap& params, int n) {
    QSqlQuery extremes = db.exec(
        QStringLiteral("select min(n), max(n) from (select %1 as n from tbl_app_productos%2%3) "
                       "as changed")
            .arg(newPrice, where, db.dialect().forUpdate()),
        params);
    if (extremes.next() && (!storablePrice(extremes.value(0)) || !storablePrice(extremes.value(1))))
        throw db::OutOfRange(texts::kPrecioFueraDeLimite.arg(n));
}

}  // namespace

void applyMassPriceChange(db::Database& db, const MassPriceChangeRequest& request) {
    if (request.percent && !storablePrice(*request.percent, Sign::ZeroOrMore))
        throw db::OutOfRange(texts::kPorcentajeNoValido);
    if (request.amount && !storablePrice(*request.amount, Sign::ZeroOrMore))
        throw db::OutOfRange(texts::kCantidadNoValida);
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
                const QString newPrice = db.dialect().round(pass.change.arg(column, sign), 4);
                checkNewPrices(db, newPrice, where, params, n + 1);
                db.exec(QStringLiteral("update tbl_app_productos set %1 = ").arg(column) + newPrice + where, params);
            }
        }
    });
}

}  // namespace morva::goods
