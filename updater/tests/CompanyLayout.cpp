/*
 * Takes a new company database back to the layout of an older version, and describes a company
 * database as sorted lines of text so that two can be compared. The way back is data: index.tsv
 * names a file for each version, and its tab-separated lines say what to drop, delete or key
 * differently. The description reads the engine's own catalogue, adds the rows of the seed tables
 * and others, and filters out columns the manifest does not know.
 */
#include "updater/tests/CompanyLayout.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include "TestPaths.h"
#include "schema/ColumnTypes.h"
#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "schema/Views.h"

namespace morva::updater::test {
namespace {

const QString kLayouts = QStringLiteral(MORVA_TEST_DATA_DIR "/layouts/");

// Skips blank lines and those starting with '#'. Fields are not trimmed and empty ones are kept,
// so a trailing tab adds a field; that would turn a "drop" of a table into the form that drops a
// column.
QList<QStringList> tsvLines(const QString& name) {
    QFile file(kLayouts + name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("falta " + name.toStdString());
    QList<QStringList> lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1Char('#'))) lines << line.split(QLatin1Char('\t'));
    return lines;
}

// Versions are compared as exact text, so "5.1" does not find "5.10". The first matching line of
// the index wins, and a version without one throws.
QString layoutFile(const QString& version) {
    for (const QStringList& line : tsvLines(QStringLiteral("index.tsv")))
        if (line[0] == version) return line[1];
    throw std::runtime_error("sin capa para " + version.toStdString());
}

// Knows just the types the layout files use for old keys. Any other name throws, so a new one has
// to be added here before a file can use it.
db::ColumnType typeNamed(const QString& type) {
    if (type == QLatin1String("AUTOINCREMENT")) return db::ColumnType::AutoIncrement;
    if (type == QLatin1String("LONG")) return db::ColumnType::Long;
    throw std::runtime_error("tipo no previsto " + type.toStdString());
}

void dropIndexes(db::Database& db) {
    // Indexes that belong to a key cannot be dropped by themselves. SQLite gives the ones it makes
    // for a key no SQL text; in PostgreSQL they carry the name of their constraint. Both queries
    // leave these out.
    const QString sql = db.engine() == db::Engine::SQLite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
                            : QStringLiteral(
                                  "SELECT indexname FROM pg_indexes i WHERE schemaname = current_schema() "
                                  "AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conname = i.indexname)");
    // The names are read to the end before the first drop, since a DROP INDEX can fail while a
    // query on the catalogue is still open.
    QStringList names;
    QSqlQuery query = db.exec(sql);
    while (query.next()) names << query.value(0).toString();
    for (const QString& name : names) db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(name));
}

QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

// Joins the first `fields` values of each row with spaces. A null turns into empty text, which is
// why the queries for column defaults write 'NULL' for it.
QStringList queryLines(db::Database& db, const QString& sql, int fields) {
    QStringList lines;
    QSqlQuery query = db.exec(sql);
    while (query.next()) {
        QStringList values;
        for (int n = 0; n < fields; ++n) values << query.value(n).toString();
        lines << values.join(QLatin1Char(' '));
    }
    return lines;
}

QStringList sqliteSchema(db::Database& db) {
    QStringList facts;
    QSqlQuery objects = db.exec(
        QStringLiteral("SELECT type, name, COALESCE(sql, '') FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND "
                       "type IN ('table', 'view')"));
    // The objects are collected first, so the catalogue query is finished before the queries about
    // each object begin.
    QList<QStringList> list;
    while (objects.next())
        list << QStringList{objects.value(0).toString(), objects.value(1).toString(), objects.value(2).toString()};
    for (const QStringList& object : list) {
        const QString name = object[1].toLower();
        facts << object[0] + QLatin1Char(' ') + name;
        if (object[0] == QLatin1String("table") &&
            object[2].contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
            facts << QStringLiteral("numbered ") + name;
        // An Id column that is a required integer key gives "tablecolumn clientes.id integer 1
        // null 1" for a table clientes. The column's position is not selected, so tables that
        // differ only in column order give the same lines.
        for (const QString& column : queryLines(
                 db,
                 QStringLiteral(
                     "SELECT name, type, \"notnull\", COALESCE(dflt_value, 'NULL'), pk FROM pragma_table_info('%1')")
                     .arg(object[1]),
                 5))
            facts << object[0] + QStringLiteral("column ") + name + QLatin1Char('.') + column.toLower();
        // The index's columns are put in one field, so a unique index ux_a on a and b reads "index
        // clientes ux_a 1 a,b".
        for (const QString& index : queryLines(
                 db,
                 QStringLiteral("SELECT name, \"unique\", (SELECT group_concat(name) FROM pragma_index_info(l.name)) "
                                "FROM pragma_index_list('%1') l")
                     .arg(object[1]),
                 3))
            facts << QStringLiteral("index ") + name + QLatin1Char(' ') + index.toLower();
    }
    return facts;
}

// Each query is limited to the current schema; otherwise the server's own catalogues would be
// among the facts. The first word of a line matches the SQLite side where manifestKnows depends on
// it.
QStringList postgresSchema(db::Database& db) {
    QStringList facts;
    facts << queryLines(db,
                        QStringLiteral("SELECT CASE c.relkind WHEN 'r' THEN 'table' ELSE 'view' END, lower(c.relname) "
                                       "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                       "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v')"),
                        2);
    // PostgreSQL keeps a dropped column as a marked entry in pg_attribute and lists system columns
    // under numbers below 1. Without the last two conditions, a database that once dropped a
    // column would differ from a new one.
    facts << queryLines(
        db,
        QStringLiteral(
            "SELECT CASE c.relkind WHEN 'r' THEN 'tablecolumn' ELSE 'viewcolumn' END, lower(c.relname) || '.' || "
            "lower(a.attname), format_type(a.atttypid, a.atttypmod), a.attnotnull, "
            "COALESCE(pg_get_expr(d.adbin, d.adrelid), 'NULL'), a.attidentity "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
            "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v') AND a.attnum > 0 AND NOT a.attisdropped"),
        6);
    // Only the definition of a key is taken, not its name, so keys that differ in name alone give
    // equal lines here.
    facts << queryLines(
        db,
        QStringLiteral("SELECT 'key', lower(c.relname), pg_get_constraintdef(k.oid) FROM pg_constraint k "
                       "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema()"),
        3);
    // indexdef contains the schema's name. It is cut out so that databases living in different
    // schemas can still be equal.
    facts << queryLines(db,
                        QStringLiteral("SELECT 'index', lower(tablename), lower(indexname), "
                                       "replace(indexdef, current_schema() || '.', '') FROM pg_indexes "
                                       "WHERE schemaname = current_schema()"),
                        4);
    return facts;
}

// The seed tables, the grants and the SAT catalogues, each row by its named
// columns (the user's password hash has a salt of its own on each side, and a
// grant's number says only in which order it came).
QStringList rowFacts(db::Database& db) {
    db::Manifest::get();  // registers the shipped seed files
    QStringList tables = QDir(QStringLiteral(":/schema/seed")).entryList(QDir::Files);
    // Cuts the last four characters, a dot and three letters, off the seed file's name; the rest
    // is used as the table's name.
    for (QString& table : tables) table.chop(4);
    tables << QStringLiteral("Tbl_App_Permisos") << QStringLiteral("Tbl_SAT_Unidades")
           << QStringLiteral("Tbl_SAT_ClavesProductosYServicios")
           << QStringLiteral("Tbl_SAT_Clasif_ClavesProductosYServicios");
    QStringList facts;
    for (const QString& name : tables) {
        const db::Table& table = db::Manifest::get().require(name);
        QStringList columns;
        for (const db::Column& column : table.columns)
            if (column.name != QLatin1String("Password") &&
                !(table.name == QLatin1String("Tbl_App_Permisos") && column.name == table.key))
                columns << db::identifier(column.name);
        // The columns are selected by name in the manifest's order, so a column that an upgrade
        // appended at the end of its table does not change the row's line.
        QSqlQuery query = db.exec(
            QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table.name));
        while (query.next()) {
            QStringList values;
            for (int n = 0; n < columns.size(); ++n) values << query.value(n).toString();
            facts << QStringLiteral("row ") + table.name + QLatin1Char(' ') + values.join(QLatin1Char('|'));
        }
    }
    return facts;
}

// A table's column the manifest does not know (one an installation added by
// hand) is no part of the schema compared.
bool manifestKnows(const QString& fact) {
    if (!fact.startsWith(QLatin1String("tablecolumn "))) return true;
    // From "tablecolumn clientes.nota text 0 null 0" this takes "clientes.nota", split at the dot
    // into table and column. If the manifest lacks the whole table the fact is kept, so a surplus
    // table still shows as a difference.
    const QString column = fact.section(QLatin1Char(' '), 1, 1);
    const db::Table* table = db::Manifest::get().table(column.section(QLatin1Char('.'), 0, 0));
    return !table || table->column(column.section(QLatin1Char('.'), 1));
}

}  // namespace

QStringList layoutVersions() {
    QStringList versions;
    for (const QStringList& line : tsvLines(QStringLiteral("index.tsv"))) versions << line[0];
    return versions;
}

void takeBackToLayout(db::Database& db, const QString& version) {
    // Views and indexes go first because a column they use cannot simply be dropped.
    db::dropViews(db);
    dropIndexes(db);
    QHash<QString, QSet<QString>> droppedColumns;
    // Keyed by the table's name as the file spells it, and so is `unique`: the "as" and "unique"
    // lines of one table must agree in upper and lower case. Dropped columns are kept in lower
    // case and have no such rule.
    QHash<QString, QList<QStringList>> rekeyed;
    QSet<QString> unique;
    for (const QStringList& line : tsvLines(layoutFile(version))) {
        const QString& action = line[0];
        // With two fields the line drops a table, with three a column of it.
        if (action == QLatin1String("drop") && line.size() == 2) {
            db.exec(QStringLiteral("DROP TABLE %1").arg(line[1]));
        } else if (action == QLatin1String("drop")) {
            db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(line[1], db::identifier(line[2])));
            droppedColumns[line[1].toLower()] << line[2].toLower();
        } else if (action == QLatin1String("as")) {
            // Only noted here and applied after the loop, when all dropped columns are known, so
            // the order of lines in the file does not matter for them.
            rekeyed[line[1]] << line;
        } else if (action == QLatin1String("unique")) {
            unique << line[1];
        } else if (action == QLatin1String("row")) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE Id = :id").arg(line[1]), {{"id", line[2].toInt()}});
            // Deleting a module takes its grants along, so none is left pointing to a module the
            // older version did not have.
            if (line[1].compare(QLatin1String("Tbl_App_Modulos"), Qt::CaseInsensitive) == 0)
                db.exec(QStringLiteral("DELETE FROM Tbl_App_Permisos WHERE Modulo = :id"), {{"id", line[2].toInt()}});
        }
    }
    // A key of older days: the table made again as it was then (these tables start empty).
    for (auto it = rekeyed.cbegin(); it != rekeyed.cend(); ++it) {
        // A copy, so the changes below do not reach the manifest shared by the whole process.
        db::Table table = db::Manifest::get().require(it.key());
        QList<db::Column> kept;
        for (db::Column column : table.columns) {
            if (droppedColumns.value(table.name.toLower()).contains(column.name.toLower())) continue;
            // A line "as, T, Id, LONG" gives column Id the type Long and makes it the key of T.
            // The other columns keep the manifest's definition, and those dropped above stay out
            // of the new table.
            for (const QStringList& line : it.value())
                if (line[2].compare(column.name, Qt::CaseInsensitive) == 0) {
                    column.type = typeNamed(line[3]);
                    table.key = column.name;
                }
            kept << column;
        }
        table.columns = kept;
        db.exec(QStringLiteral("DROP TABLE %1").arg(table.name));
        db.exec(db::createTableStatement(table, db.engine()));
        // A "unique" line has an effect only for a table that also has an "as" line, since the
        // index is made on the old key chosen there.
        if (unique.contains(it.key()))
            db.exec(QStringLiteral("CREATE UNIQUE INDEX ux_%1_%2 ON %1 (%2)").arg(table.name, table.key));
    }
}

// Sorting removes the order in which the engine returned things. Equal lines are not merged, so a
// row present twice still differs from the same row present once.
QStringList companyFacts(db::Database& db) {
    QStringList facts = (db.engine() == db::Engine::SQLite ? sqliteSchema(db) : postgresSchema(db)) + rowFacts(db);
    facts.removeIf([](const QString& fact) { return !manifestKnows(fact); });
    return sorted(facts);
}

}  // namespace morva::updater::test
