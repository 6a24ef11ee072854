#include "updater/steps/TableRebuild.h"

#include <QSqlQuery>

#include "schema/Ddl.h"
#include "updater/steps/CreateTableText.h"

namespace morva::updater {
namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The rows of a two-column query, read to the end before anything else runs.
QList<QPair<QString, QString>> pairs(db::Database& db, const QString& sql, const QVariantMap& params) {
    QList<QPair<QString, QString>> found;
    QSqlQuery query = db.exec(sql, params);
    while (query.next()) found.append({query.value(0).toString(), query.value(1).toString()});
    return found;
}

QStringList firstColumn(db::Database& db, const QString& sql, const QVariantMap& params) {
    QStringList values;
    QSqlQuery query = db.exec(sql, params);
    while (query.next()) values << query.value(0).toString();
    return values;
}

// The table's indexes made by CREATE INDEX, and its triggers: name and statement.
QList<QPair<QString, QString>> schemaObjects(db::Database& db, const QString& type, const QString& table) {
    return pairs(db,
                 QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = :type AND tbl_name = :t "
                                "COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
                 {{"type", type}, {"t", table}});
}

// Whether the index makes exactly `column` unique.
bool isUniqueOnlyOn(db::Database& db, const QPair<QString, QString>& index, const QString& column) {
    if (column.isEmpty() || !normalizedSql(index.second).startsWith(QLatin1String("CREATE UNIQUE "))) return false;
    const QStringList columns = firstColumn(db, QStringLiteral("SELECT name FROM pragma_index_info(:i)"),
                                            {{"i", index.first}});
    return columns.size() == 1 && sameName(columns.first(), column);
}

// A statement that puts back something of the old table; one the new table
// refuses is told, not fatal. A busy database still fails the step.
bool putBack(db::Database& db, const QString& sql) {
    try {
        db.exec(sql);
        return true;
    } catch (const db::DbError& error) {
        if (error.retryable()) throw;
        return false;
    }
}

// While the new table takes the old one's name, the views and the other
// tables' triggers stay as written: they find the table again by that name.
// SQLite would otherwise check them against a schema missing the table.
class LegacyRename {
public:
    explicit LegacyRename(db::Database& db) : db_(db) { db_.exec(QStringLiteral("PRAGMA legacy_alter_table = ON")); }
    ~LegacyRename() {
        try {
            db_.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        } catch (const db::DbError&) {  // a pragma of this connection only; it cannot be busy
        }
    }
    LegacyRename(const LegacyRename&) = delete;
    LegacyRename& operator=(const LegacyRename&) = delete;

private:
    db::Database& db_;
};

CreateTableText tableText(db::Database& db, const QString& table) {
    return CreateTableText::parse(
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"),
                  {{"t", table}})
            .toString());
}

QStringList generatedColumns(db::Database& db, const QString& table) {
    return firstColumn(db, QStringLiteral("SELECT name FROM pragma_table_xinfo(:t) WHERE hidden IN (2, 3)"),
                       {{"t", table}});
}

// The last number a numbered table gave; the engine keeps its counters
// once it has a numbered table.
QVariant counterOf(db::Database& db, const QString& table) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")).toInt() == 0)
        return {};
    return db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :t COLLATE NOCASE"), {{"t", table}});
}

// Makes `table` anew from `definitions`: the rows of the `copied` columns go
// over, the new table takes the old one's name, and `indexes` and the table's
// triggers are made again; a numbered table keeps its counter. Returns the
// log texts of the indexes and triggers the new table refused.
QStringList remake(db::Database& db, const QString& table, const QStringList& definitions, const QStringList& copied,
                   const QList<QPair<QString, QString>>& indexes) {
    const QString made = table + QStringLiteral("_nueva");
    const auto triggers = schemaObjects(db, QStringLiteral("trigger"), table);
    const bool numbered = normalizedSql(definitions.join(QLatin1Char(' '))).contains(QLatin1String("AUTOINCREMENT"));
    const QVariant counter = numbered ? counterOf(db, table) : QVariant();
    {
        const LegacyRename legacy(db);
        db.exec(QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                    .arg(quotedName(made), definitions.join(QStringLiteral(",\n  "))));
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                    .arg(quotedName(made), copied.join(QStringLiteral(", ")), quotedName(table)));
        db.exec(QStringLiteral("DROP TABLE %1").arg(quotedName(table)));
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(made), quotedName(table)));
    }
    if (!counter.isNull()) {
        db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = :t"), {{"t", table}});
        db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT :t, MAX(:seq, COALESCE(MAX(rowid), "
                               "0)) FROM %1")
                    .arg(quotedName(table)),
                {{"t", table}, {"seq", counter}});
    }
    QStringList notKept;
    for (const auto& [name, sql] : indexes)
        if (!putBack(db, sql))
            notKept << QStringLiteral(" - No se pudo conservar el índice %1 de la tabla %2").arg(name, table);
    for (const auto& [name, sql] : triggers)
        if (!putBack(db, sql))
            notKept << QStringLiteral(" - No se pudo conservar el disparador %1 de la tabla %2").arg(name, table);
    return notKept;
}

}  // namespace

bool hasKeyOrUniqueOn(db::Database& db, const QString& table, const QString& column) {
    const CreateTableText text = tableText(db, table);
    for (const CreateTableText::Column& each : text.columns) {
        const QString constraints = normalizedSql(each.constraints);
        if (constraints.contains(QLatin1String("PRIMARY KEY")) ||
            (sameName(each.name, column) && constraints.contains(QLatin1String("UNIQUE"))))
            return true;
    }
    for (const CreateTableText::Constraint& constraint : text.constraints)
        if (constraint.primaryKey ||
            (constraint.keyColumns.size() == 1 && sameName(constraint.keyColumns.first(), column)))
            return true;
    for (const auto& index : schemaObjects(db, QStringLiteral("index"), table))
        if (isUniqueOnlyOn(db, index, column)) return true;
    return false;
}

QStringList rebuildAsManifest(db::Database& db, const db::Table& manifest, const QString& droppedUnique) {
    const CreateTableText old = tableText(db, manifest.name);
    db::Table rebuilt{manifest.name + QStringLiteral("_nueva"), {}, manifest.key};
    for (const db::Column& column : manifest.columns)
        for (const CreateTableText::Column& present : old.columns)
            if (sameName(present.name, column.name)) rebuilt.columns << column;
    const CreateTableText made = CreateTableText::parse(db::createTableStatement(rebuilt, db.engine()));

    // The rows go over by name, but for the columns the new table works out itself.
    const QStringList generated = generatedColumns(db, manifest.name);
    QStringList notKept, definitions, copied;
    for (const CreateTableText::Column& column : made.columns) {
        definitions << column.definition;
        copied << quotedName(column.name);
    }
    for (const CreateTableText::Column& column : old.columns) {
        if (!manifest.column(column.name)) {
            definitions << column.definition;
            if (!generated.contains(column.name, Qt::CaseInsensitive)) copied << quotedName(column.name);
            continue;
        }
        // The key is what the rebuild changes.
        if (column.constraints.isEmpty() || sameName(column.name, manifest.key) || sameName(column.name, droppedUnique))
            continue;
        for (const CreateTableText::Column& now : made.columns)
            if (sameName(now.name, column.name) && normalizedSql(now.constraints) != normalizedSql(column.constraints))
                notKept << QStringLiteral(" - No se conservó en la columna %1 de la tabla %2: %3")
                               .arg(column.name, manifest.name, column.constraints);
    }
    for (const CreateTableText::Constraint& constraint : old.constraints) {
        const bool droppedKey = constraint.keyColumns.size() == 1 &&
                                sameName(constraint.keyColumns.first(), droppedUnique);
        if (!constraint.primaryKey && !droppedKey) definitions << constraint.definition;
    }

    QList<QPair<QString, QString>> indexes;
    for (const auto& index : schemaObjects(db, QStringLiteral("index"), manifest.name))
        if (!isUniqueOnlyOn(db, index, droppedUnique)) indexes << index;
    return notKept + remake(db, manifest.name, definitions, copied, indexes);
}

QString foreignKeyNotKept(const QString& columns, const QString& table, const QString& parentColumn,
                          const QString& parent) {
    return QStringLiteral(
               " - No se pudo conservar la llave foránea de la columna %1 de la tabla %2: la columna %3 "
               "de la tabla %4 ya no es única")
        .arg(columns, table, parentColumn, parent);
}

QStringList dropForeignKeysOnto(db::Database& db, const QString& table, const QString& column) {
    const auto onto = [&](const CreateTableText::ForeignKey& key) {
        return sameName(key.parent, table) &&
               (key.parentColumns.isEmpty() ||
                (key.parentColumns.size() == 1 && sameName(key.parentColumns.first(), column)));
    };
    QStringList notKept;
    const QStringList holders = firstColumn(db,
                                            QStringLiteral("SELECT DISTINCT m.name FROM sqlite_master m JOIN "
                                                           "pragma_foreign_key_list(m.name) f WHERE m.type = 'table' "
                                                           "AND f.\"table\" = :t COLLATE NOCASE ORDER BY m.name"),
                                            {{"t", table}});
    for (const QString& holder : holders) {
        const CreateTableText text = tableText(db, holder);
        const QStringList generated = generatedColumns(db, holder);
        QStringList definitions, copied, dropped;
        // Cut from the end of a definition first, so the places before stay right.
        const auto cut = [&](QString definition, const QList<CreateTableText::ForeignKey>& keys) {
            for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
                if (!onto(*key)) continue;
                definition.remove(key->start, key->end - key->start);
                dropped << foreignKeyNotKept(key->columns.join(QStringLiteral(", ")), holder, column, table);
            }
            if (!definition.trimmed().isEmpty()) definitions << definition.trimmed();
        };
        for (const CreateTableText::Column& each : text.columns) {
            cut(each.definition, each.foreignKeys);
            if (!generated.contains(each.name, Qt::CaseInsensitive)) copied << quotedName(each.name);
        }
        for (const CreateTableText::Constraint& constraint : text.constraints)
            cut(constraint.definition, constraint.foreignKeys);
        if (dropped.isEmpty()) continue;
        notKept << dropped
                << remake(db, holder, definitions, copied, schemaObjects(db, QStringLiteral("index"), holder));
    }
    return notKept;
}

}  // namespace morva::updater
