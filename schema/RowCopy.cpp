/*
 * Builds and runs a single INSERT ... SELECT between two manifest tables. The target's columns
 * drive both the insert list and the select list, which grow in pairs so that their positions
 * match. A column that only the source has is dropped; one that only the target has and `extra`
 * does not set goes unnamed, which leaves it to its default.
 */
#include "schema/RowCopy.h"

#include <QStringList>

#include "schema/ColumnTypes.h"
#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::db {

int copyRows(Database& db, const QString& from, const QString& to, const QString& where, const QVariantMap& params,
             const QVariantMap& extra) {
    const Table& source = Manifest::get().require(from);
    const Table& target = Manifest::get().require(to);
    QStringList targetColumns, selected;
    QVariantMap bound = params;
    for (const Column& column : target.columns) {
        bool isExtra = false;
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            if (it.key().compare(column.name, Qt::CaseInsensitive) != 0) continue;
            // The prefix keeps these values apart from the names in `params`: a filter on :Motivo
            // and a new Motivo for the copy, bound as :copy_Motivo, can differ.
            const QString name = QStringLiteral("copy_") + column.name;
            targetColumns << column.name;
            // A bare parameter in a SELECT list has no type on PostgreSQL.
            selected << QStringLiteral("CAST(:%1 AS %2)").arg(name, castType(column, db.engine()));
            bound.insert(name, it.value());
            isExtra = true;
        }
        if (!isExtra && source.column(column.name)) {
            targetColumns << column.name;
            selected << column.name;
        }
    }
    // The loop above passes over a key that matches no target column, so it is caught here, before
    // anything is sent.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        if (!target.column(it.key()))
            throw DbError(QStringLiteral("%1 no tiene la columna %2").arg(target.name, it.key()));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
                            .arg(target.name, targetColumns.join(QStringLiteral(", ")),
                                 selected.join(QStringLiteral(", ")), source.name, where);
    QSqlQuery query = db.exec(sql, bound);
    return query.numRowsAffected();
}

}  // namespace morva::db
