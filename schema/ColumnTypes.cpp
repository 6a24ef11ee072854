/*
 * Turns the manifest's engine-neutral columns and names into SQL text for SQLite or PostgreSQL.
 * castType() picks the bare type, and sqlType() builds on it, adding the collation that text
 * columns carry on SQLite. caseInsensitiveText() gives computed expressions the same comparison,
 * and identifier() quotes names that SQL could not read bare.
 */
#include "schema/ColumnTypes.h"

#include "schema/SqliteUnicode.h"

namespace morva::db {

QString castType(const Column& column, Engine engine) {
    const bool pg = engine == Engine::PostgreSQL;
    switch (column.type) {
    case ColumnType::AutoIncrement:
    case ColumnType::Long:
        return QStringLiteral("INTEGER");
    case ColumnType::Double:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case ColumnType::Currency:
        return pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("NUMERIC");
    case ColumnType::Bit:
        return pg ? QStringLiteral("BOOLEAN") : QStringLiteral("INTEGER");
    case ColumnType::DateTime:
        return pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TEXT");
    case ColumnType::Text:
    case ColumnType::LongText:
        return pg ? QStringLiteral("citext") : QStringLiteral("TEXT");
    }
    // Reached only when the type matches no case above.
    return QStringLiteral("TEXT");
}

QString caseInsensitiveText(const QString& expr, Engine engine) {
    if (engine == Engine::PostgreSQL) return QStringLiteral("CAST(%1 AS citext)").arg(expr);
    // The parentheses make the collation cover the whole expression: COLLATE binds tighter than
    // ||, so a || b without them would give it to b alone.
    return QStringLiteral("(%1) COLLATE %2").arg(expr, QLatin1String(kSqliteTextCollation));
}

QString sqlType(const Column& column, Engine engine) {
    const bool text = column.type == ColumnType::Text || column.type == ColumnType::LongText;
    if (text && engine == Engine::SQLite) return QStringLiteral("TEXT COLLATE ") + QLatin1String(kSqliteTextCollation);
    return castType(column, engine);
}

}  // namespace morva::db

#include <QSet>

namespace morva::db {

QString identifier(const QString& name) {
    static const QSet<QString> reserved = {
        "all",    "and",     "as",     "asc",      "between", "both",       "case",   "check", "column",
        "create", "default", "desc",   "distinct", "else",    "end",        "from",   "group", "having",
        "in",     "index",   "into",   "is",       "join",    "key",        "limit",  "not",   "null",
        "offset", "on",      "or",     "order",    "primary", "references", "select", "table", "then",
        "to",     "union",   "unique", "user",     "values",  "when",       "where"};
    // The look-up is in lower case but the name keeps its spelling: Default is found as default
    // and comes back quoted as "Default", while Notas comes back bare.
    if (name.contains(QLatin1Char(' ')) || reserved.contains(name.toLower()))
        return QLatin1Char('"') + name + QLatin1Char('"');
    return name;
}

}  // namespace morva::db
