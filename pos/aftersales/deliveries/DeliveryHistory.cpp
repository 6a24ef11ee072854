/*
 * Queries past deliveries, first as a list of headers and then, by a header's Id, as the full
 * lines of one of them.
 */
#include "pos/aftersales/deliveries/DeliveryHistory.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

QList<DeliveryRow> DeliveryHistory::deliveries(const QString& nota, int days) const {
    QString sql = QStringLiteral("SELECT Id, Nota, Fecha FROM Tbl_App_SaldosEntregaMercancia");
    QVariantMap params;
    // A note takes precedence and days is then ignored. Text that is not a number converts to 0
    // and so searches for note 0.
    if (!nota.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE Nota = :nota");
        params.insert(QStringLiteral("nota"), nota.trimmed().toLongLong());
    } else if (days > 0) {
        sql += QStringLiteral(" WHERE Fecha >= :desde");
        // Counted back from the present moment, not from midnight: 7 days at 15:30 starts at 15:30
        // a week ago.
        params.insert(QStringLiteral("desde"), db::sqlDateTime(ctx_.clock().now().addDays(-days)));
    }
    sql += QStringLiteral(" ORDER BY Fecha DESC, Id DESC");
    QSqlQuery q = ctx_.cnn().exec(sql, params);
    QList<DeliveryRow> rows;
    while (q.next()) rows.append({q.value(0).toLongLong(), q.value(1).toInt(), db::dateTimeOf(q.value(2))});
    return rows;
}

report::DataSet DeliveryHistory::lines(qint64 entrega) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT * FROM Tbl_App_KardexEntregaMercancia WHERE Saldo = :saldo ORDER BY Id"),
        {{QStringLiteral("saldo"), entrega}});
    return report::DataSet::fromQuery(q);
}

}  // namespace morva::aftersales
