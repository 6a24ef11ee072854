/*
 * Builds a named-parameter UPDATE from a map of columns and falls back to an insert, both inside
 * one transaction.
 */
#include "pos/aftersales/topups/UpdateOrInsert.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::aftersales::topups {

// With key Movimiento, a row of Movimiento and ResponseCode becomes SET ResponseCode =
// :ResponseCode WHERE Movimiento = :Movimiento. The row needs every key column and at least one
// other.
void updateOrInsert(db::Database& db, const QString& table, const QStringList& key, const QVariantMap& row) {
    QStringList assignments, conditions;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        (key.contains(it.key()) ? conditions : assignments) << it.key() + QStringLiteral(" = :") + it.key();
    db.transaction([&] {
        const QSqlQuery updated = db.exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(table, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND "))),
            row);
        if (updated.numRowsAffected() == 0) db.insert(table, row);
    });
}

}  // namespace morva::aftersales::topups
