/*
 * Turns the tab-separated text embedded as a Qt resource into a list of tables with their columns,
 * and answers name lookups on it. The first get() registers the resource, reads it and passes the
 * text to parse(), which adds one column per line and leaves the type field to parseType(); later
 * calls return the same object. A line that parse() rejects throws DbError, so a partly built
 * manifest is never returned.
 */
#include "schema/Manifest.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include "schema/DbError.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace morva::db {

const Column* Table::column(QStringView wanted) const {
    for (const Column& c : columns)
        if (wanted.compare(c.name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

namespace {

// Type words match exactly, upper case included. The length stays 0 except for TEXT(n); the line
// number only serves the error message.
ColumnType parseType(const QString& text, int& length, int line) {
    length = 0;
    static const QHash<QString, ColumnType> plain = {{"AUTOINCREMENT", ColumnType::AutoIncrement},
                                                     {"LONG", ColumnType::Long},
                                                     {"DOUBLE", ColumnType::Double},
                                                     {"CURRENCY", ColumnType::Currency},
                                                     {"BIT", ColumnType::Bit},
                                                     {"DATETIME", ColumnType::DateTime},
                                                     {"LONGTEXT", ColumnType::LongText}};
    if (auto it = plain.find(text); it != plain.end()) return *it;
    if (text.startsWith(QLatin1String("TEXT(")) && text.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        // Skips the five characters of "TEXT(" and leaves out the closing bracket: "TEXT(50)" has
        // 8 characters, so mid(5, 2) gives "50". "TEXT()" and "TEXT(0)" fall through to the throw.
        length = text.mid(5, text.size() - 6).toInt(&ok);
        if (ok && length > 0) return ColumnType::Text;
    }
    throw DbError(QStringLiteral("Manifiesto: tipo desconocido \"%1\" en la línea %2").arg(text).arg(line));
}

}  // namespace

Manifest Manifest::parse(const QString& text) {
    Manifest manifest;
    // Lower-cased table name to its position in tables_; a position stays valid when an append
    // moves the tables.
    QHash<QString, qsizetype> index;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Splits the untrimmed line, since trimming would drop a leading tab and shift the fields.
        const QStringList fields = lines[n].split(QLatin1Char('\t'));
        if (fields.size() < 3) throw DbError(QStringLiteral("Manifiesto: línea %1 incompleta").arg(n + 1));
        const QString tableName = fields[0].trimmed();
        Column column;
        column.name = fields[1].trimmed();
        column.type = parseType(fields[2].trimmed(), column.length, n + 1);
        const bool isKey = fields.size() > 3 && fields[3].trimmed() == QLatin1String("key");
        const QString lower = tableName.toLower();
        auto it = index.find(lower);
        if (it == index.end()) {
            // The first line naming a table fixes its spelling and position; its other lines need
            // not be adjacent.
            it = index.insert(lower, manifest.tables_.size());
            manifest.tables_.append(Table{tableName, {}, {}});
        }
        Table& table = manifest.tables_[*it];
        if (table.column(column.name))
            throw DbError(QStringLiteral("Manifiesto: columna repetida %1.%2").arg(tableName, column.name));
        if (isKey) table.key = column.name;
        table.columns.append(column);
    }
    return manifest;
}

const Manifest& Manifest::get() {
    // Initialised once, even under concurrent first calls; if loading throws, the next call tries
    // again.
    static const Manifest manifest = [] {
        initSchemaResources();
        QFile file(QStringLiteral(":/schema/tables.tsv"));
        if (!file.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("No se encontró el manifiesto de tablas"));
        return parse(QString::fromUtf8(file.readAll()));
    }();
    return manifest;
}

// The pointer refers into tables_, so it lasts only as long as this manifest.
const Table* Manifest::table(QStringView name) const {
    for (const Table& t : tables_)
        if (name.compare(t.name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const Table& Manifest::require(QStringView name) const {
    if (const Table* t = table(name)) return *t;
    throw DbError(QStringLiteral("Tabla desconocida: %1").arg(name.toString()));
}

}  // namespace morva::db
