/*
 * Copies a table row by row between two databases, building one prepared INSERT for the target and
 * turning each source value into the form bindableOn picks for the column type and target engine.
 * Nothing here opens a transaction or empties the target, so both are the caller's business.
 */
#include "schema/TableTransfer.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include "schema/ColumnTypes.h"
#include "schema/Database.h"

namespace morva::db {

QVariant bindableOn(const QVariant& value, ColumnType type, Engine target) {
    if (value.isNull()) return value;
    switch (type) {
    case ColumnType::Bit:
        return target == Engine::SQLite ? QVariant(value.toBool() ? 1 : 0) : QVariant(value.toBool());
    case ColumnType::Double:
    case ColumnType::Currency:
        return value.toDouble();
    case ColumnType::AutoIncrement:
    case ColumnType::Long:
        return value.toLongLong();
    case ColumnType::DateTime:
        // SQLite keeps dates as "yyyy-MM-dd HH:mm:ss" text, never ISO with a "T".
        if (value.userType() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value.toString();
    case ColumnType::Text:
    case ColumnType::LongText:
        break;
    }
    return value.toString();
}

void transferRows(Database& from, Database& to, const Table& table) {
    QStringList names, placeholders;
    for (const Column& column : table.columns) {
        names << identifier(column.name);
        placeholders << QStringLiteral("?");
    }
    const QString list = names.join(QStringLiteral(", "));
    Database::Prepared insert(to, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(identifier(table.name), list, placeholders.join(QStringLiteral(", "))));
    // The SELECT and the INSERT share one column list, so position i means the same column in the
    // row, the manifest and the placeholders.
    QSqlQuery rows = from.exec(QStringLiteral("SELECT %1 FROM %2").arg(list, identifier(table.name)));
    while (rows.next()) {
        QVariantList values;
        for (int i = 0; i < table.columns.size(); ++i)
            values << bindableOn(rows.value(i), table.columns[i].type, to.engine());
        insert.execPositional(values);
    }
}

}  // namespace morva::db
