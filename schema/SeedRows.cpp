/*
 * Reads the shipped seed files and writes their rows into a database. A file is parsed into raw
 * text fields, a filter chooses rows while they are still text, and each field is then converted
 * by the type its column has in the manifest. After the rows of a file are in, the table's
 * identity is moved past them. The same parsed files also answer questions about shipped settings
 * and passwords without touching the database.
 */
#include "schema/SeedRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/PasswordHash.h"
#include "schema/ColumnTypes.h"
#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::db {
namespace {

// One file per table, named after it: a header line of column names, then
// one tab-separated line per row. An empty field is NULL, except in text
// columns, where it is the empty text.
const QString kSeedFolder = QStringLiteral(":/schema/seed");
const QString kSettingsTable = QStringLiteral("tbl_app_configuracion");
// Column of the settings file that says whether a row is "global" or
// "local"; it is not stored.
const QString kScopeColumn = QStringLiteral("Ambito");
const QString kUsersTable = QStringLiteral("tbl_app_usuarios");
const QString kPasswordColumn = QStringLiteral("Password");
constexpr int kShippedHashIterations = 1000;

// A parsed file, its fields still text. Each row has as many fields as `columns`, which lets the
// code below index a row by a column's position.
struct SeedFile {
    QString table;
    QStringList columns;
    QList<QStringList> rows;
};

SeedFile readSeed(const QString& path) {
    Manifest::get();  // registers the shipped resources
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("No se encontraron los datos iniciales %1").arg(path));
    SeedFile seed;
    seed.table = QFileInfo(path).completeBaseName();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An empty file gives a seed with no columns and no rows, which inserts nothing.
    if (lines.isEmpty()) return seed;
    seed.columns = lines.first().split(QLatin1Char('\t'));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        // Empty fields are kept, so a line with two tabs in a row still has its full count and the
        // later fields stay under their own columns.
        QStringList fields = lines[n].split(QLatin1Char('\t'));
        if (fields.size() != seed.columns.size())
            throw DbError(QStringLiteral("Datos iniciales %1: la línea %2 no tiene %3 campos")
                              .arg(seed.table)
                              .arg(n + 1)
                              .arg(seed.columns.size()));
        seed.rows << fields;
    }
    return seed;
}

QVariant typedValue(const Column& column, const QString& text) {
    // Text leaves before the empty check, which is what keeps an empty text from becoming null.
    if (column.type == ColumnType::Text || column.type == ColumnType::LongText) return text;
    if (text.isEmpty()) return {};
    bool ok = true;
    QVariant value;
    switch (column.type) {
    case ColumnType::AutoIncrement:
    case ColumnType::Long:
        value = text.toLongLong(&ok);
        break;
    case ColumnType::Double:
    case ColumnType::Currency:
        value = text.toDouble(&ok);
        break;
    case ColumnType::Bit:
        // Only these two spellings are accepted; "true" or "2" ends in the error below.
        ok = text == QLatin1String("0") || text == QLatin1String("1");
        value = text == QLatin1String("1");
        break;
    // Passed on as written, with no check of its format.
    case ColumnType::DateTime:
        value = text;
        break;
    case ColumnType::Text:
    case ColumnType::LongText:
        break;
    }
    if (!ok) throw DbError(QStringLiteral("Datos iniciales: valor inválido \"%1\" para %2").arg(text, column.name));
    return value;
}

using RowFilter = std::function<bool(const QStringList& row)>;

// `keep` sees the whole row as it stands in the file, the scope column included, although that
// column is never inserted. Without a filter all rows go in.
void insertRows(Database& db, const SeedFile& seed, const RowFilter& keep = {}) {
    const Table& table = Manifest::get().require(seed.table);
    QList<qsizetype> fieldIndex;
    QList<const Column*> columns;
    QStringList names, placeholders;
    for (qsizetype i = 0; i < seed.columns.size(); ++i) {
        if (seed.columns[i] == kScopeColumn) continue;
        const Column* column = table.column(seed.columns[i]);
        if (!column) throw DbError(QStringLiteral("%1 no tiene la columna %2").arg(table.name, seed.columns[i]));
        // Remembers where the column sits in the file, since skipping the scope column shifts the
        // rest. A header of Id, Ambito, Valor gives the positions 0 and 2 with the placeholders
        // :v1 and :v2.
        fieldIndex << i;
        columns << column;
        names << identifier(column->name);
        placeholders << QStringLiteral(":v%1").arg(columns.size());
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table.name, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    for (const QStringList& row : seed.rows) {
        if (keep && !keep(row)) continue;
        QVariantMap params;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QVariant value = typedValue(*columns[c], row[fieldIndex[c]]);
            // Users' passwords are never stored in the clear, shipped ones
            // included. A shipped password is public and must be replaced at
            // its first use, so a light hash does.
            if (table.name == kUsersTable && columns[c]->name == kPasswordColumn)
                value = QString::fromStdString(password::hash(value.toString().toStdString(), kShippedHashIterations));
            params.insert(QStringLiteral("v%1").arg(c + 1), value);
        }
        db.exec(sql, params);
    }
}

void seedFile(Database& db, const SeedFile& seed, const RowFilter& keep = {}) {
    insertRows(db, seed, keep);
    alignIdentity(db, Manifest::get().require(seed.table));
}

}  // namespace

// Does nothing on SQLite or for a table whose key is not an auto-increment column.
void alignIdentity(Database& db, const Table& table) {
    if (db.engine() != Engine::PostgreSQL || table.key.isEmpty()) return;
    if (table.column(table.key)->type != ColumnType::AutoIncrement) return;
    // The final false makes the value itself the next number handed out: a highest id of 7 sets 8
    // and the next insert gets 8, while an empty table starts at 1. The key is lowercased because
    // pg_get_serial_sequence takes the column name literally, whereas it folds the table's name
    // like any identifier.
    db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(:table, :key), COALESCE(MAX(%1), 0) + 1, false) "
                           "FROM %2")
                .arg(table.key, table.name),
            {{"table", table.name}, {"key", table.key.toLower()}});
}

// The permissions come after the loop because they are selected from the modules it has just
// inserted. createCompanyDatabase() calls this inside its own transaction.
void seedCompanyRows(Database& db) {
    db.transaction([&] {
        Manifest::get();  // registers the shipped resources
        const QDir folder(kSeedFolder);
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            seedFile(db, readSeed(folder.filePath(name)));
        // The administrator holds every module.
        db.exec(QStringLiteral("INSERT INTO Tbl_App_Permisos (Usuario, Modulo) SELECT 1, Id FROM Tbl_App_Modulos"));
    });
}

namespace {
SeedFile seedOf(const QString& table) {
    return readSeed(kSeedFolder + QLatin1Char('/') + table + QStringLiteral(".tsv"));
}

SeedFile settingsSeed() { return seedOf(kSettingsTable); }
}  // namespace

void addMissingSeedRows(Database& db, const QString& table, const QList<int>& ids) {
    // The manifest's spelling of the name is used, not the caller's, because resource paths are
    // case-sensitive.
    const SeedFile seed = seedOf(Manifest::get().require(table).name);
    const qsizetype id = seed.columns.indexOf(QStringLiteral("Id"));
    if (id < 0) throw DbError(QStringLiteral("Datos iniciales %1: sin columna Id").arg(table));
    const QString exists = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id = :id").arg(seed.table);
    // The check runs just before each row would be inserted, and rows already present are left
    // untouched. With `ids` of 4 and 9, rows with other ids are turned down without a query.
    seedFile(db, seed, [&](const QStringList& row) {
        const int rowId = row[id].toInt();
        return (ids.isEmpty() || ids.contains(rowId)) && db.scalar(exists, {{"id", rowId}}).toInt() == 0;
    });
}

void seedMachineRows(Database& db) {
    const SeedFile settings = settingsSeed();
    const qsizetype scope = settings.columns.indexOf(kScopeColumn);
    db.transaction([&] {
        seedFile(db, settings, [scope](const QStringList& row) { return row[scope] == QLatin1String("local"); });
    });
}

// The values are the file's raw text, for global and local rows alike. The result is empty if the
// file lacks either column.
QHash<int, QString> shippedSettingValues() {
    const SeedFile settings = settingsSeed();
    const qsizetype id = settings.columns.indexOf(QStringLiteral("Id"));
    const qsizetype value = settings.columns.indexOf(QStringLiteral("Valor"));
    QHash<int, QString> values;
    if (id < 0 || value < 0) return values;
    for (const QStringList& row : settings.rows) values.insert(row[id].toInt(), row[value]);
    return values;
}

// Compares with the plain text in the seed file, so the hash stored in the database plays no part.
// An empty password never matches, nor does a user the file does not list.
bool isShippedPassword(int userId, const QString& password) {
    const SeedFile users = seedOf(kUsersTable);
    const qsizetype id = users.columns.indexOf(QStringLiteral("Id"));
    const qsizetype stored = users.columns.indexOf(kPasswordColumn);
    for (const QStringList& row : users.rows)
        if (row[id].toInt() == userId) return !password.isEmpty() && row[stored] == password;
    return false;
}

}  // namespace morva::db
