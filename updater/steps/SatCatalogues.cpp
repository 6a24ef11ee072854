/*
 * Creates the SAT catalogue file and copies its tables into a company database. Both directions go
 * through the same list of tables and take their definitions from the manifest, which keeps the
 * file and the company tables in step. A copy replaces the full contents of each table, using the
 * columns that both sides have. No transaction is opened here, so undoing a copy that fails
 * halfway is up to the caller.
 */
#include "updater/steps/SatCatalogues.h"

#include <QFileInfo>
#include <QSqlRecord>

#include "common/PrivateFiles.h"
#include "schema/ColumnTypes.h"
#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "schema/SeedRows.h"

namespace morva::updater {
namespace {

// Number of rows between two progress reports.
constexpr int kProgressRows = 1000;

const char* const kCatalogues[] = {"Tbl_SAT_Clasif_ClavesProductosYServicios", "Tbl_SAT_ClavesProductosYServicios",
                                   "Tbl_SAT_Unidades"};

// A value of the file as the company column takes it: an empty date is none.
QVariant targetValue(const db::Column& column, const QVariant& value) {
    // Becomes a null value, since an empty text is not a date. Other columns keep their empty
    // texts.
    if (column.type == db::ColumnType::DateTime && value.toString().isEmpty()) return {};
    return value;
}

void copyCatalogue(db::Database& db, db::Database& file, const db::Table& table, const CatalogueProgress& progress) {
    // Describes the table as it is in the file; with no fields at all, the table is taken as
    // missing, before any company row is deleted.
    const QSqlRecord present = file.handle().record(table.name);
    if (present.isEmpty())
        throw db::DbError(QStringLiteral("El catálogo del SAT no tiene la tabla %1").arg(table.name));
    QList<const db::Column*> columns;
    QStringList names, placeholders;
    for (const db::Column& column : table.columns) {
        bool inFile = false;
        // Names are matched without regard to case. A column the file lacks is left out of both
        // the SELECT and the INSERT.
        for (int n = 0; n < present.count() && !inFile; ++n)
            inFile = present.fieldName(n).compare(column.name, Qt::CaseInsensitive) == 0;
        if (!inFile) continue;
        columns << &column;
        names << db::identifier(column.name);
        // The column was just appended, so numbering starts at :v1, and the values below are bound
        // with the same c + 1.
        placeholders << QStringLiteral(":v%1").arg(columns.size());
    }
    const QString list = names.join(QStringLiteral(", "));
    const int total = file.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table.name)).toInt();
    QSqlQuery rows = file.exec(QStringLiteral("SELECT %1 FROM %2").arg(list, table.name));
    // Comes after the file has been queried, so a failure to read it leaves the company's rows in
    // place.
    db.exec(QStringLiteral("DELETE FROM %1").arg(table.name));
    db::Database::Prepared insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(table.name, list, placeholders.join(QStringLiteral(", "))));
    int copied = 0;
    while (rows.next()) {
        QVariantMap values;
        for (qsizetype c = 0; c < columns.size(); ++c)
            values.insert(QStringLiteral("v%1").arg(c + 1), targetValue(*columns[c], rows.value(int(c))));
        insert.exec(values);
        // The count is raised before `progress` is tested, so it stays right without a callback.
        if (++copied % kProgressRows == 0 && progress) progress(copied, total);
    }
    // Reports the final count even when it is no multiple of 1000; 2500 rows give 1000, 2000 and
    // 2500. An empty table reports 0 of 0.
    if (progress) progress(copied, total);
    db::alignIdentity(db, table);
}

}  // namespace

std::unique_ptr<db::Database> createSatCatalogueFile(const QString& path) {
    if (QFileInfo::exists(path)) throw db::DbError(QStringLiteral("El catálogo del SAT %1 ya existe").arg(path));
    // A file of the package, which whoever runs the updater reads.
    try {
        // The file is made before the database opens it, so it has the wanted read permission from
        // the start.
        privatefiles::createFile(path.toStdString(), privatefiles::Readers::Everyone);
    } catch (const std::filesystem::filesystem_error& error) {
        throw db::DbError(QStringLiteral("No se puede crear el catálogo del SAT %1: %2")
                              .arg(path, QString::fromStdString(error.code().message())));
    }
    db::ConnectionSettings settings;
    settings.path = path;
    auto file = std::make_unique<db::Database>(settings);
    // A package file is read where it lies.
    file->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    for (const char* name : kCatalogues)
        file->exec(
            db::createTableStatement(db::Manifest::get().require(QString::fromLatin1(name)), db::Engine::SQLite));
    return file;
}

void copySatCatalogues(db::Database& db, const QString& source, const CatalogueProgress& progress) {
    if (!QFileInfo(source).isFile())
        throw db::DbError(QStringLiteral("No se encontró el catálogo del SAT %1").arg(source));
    db::ConnectionSettings settings;
    settings.path = source;
    // The package's file is only a source and is not to be changed by the copy.
    settings.readOnly = true;
    db::Database file(settings);
    for (const char* name : kCatalogues)
        copyCatalogue(db, file, db::Manifest::get().require(QString::fromLatin1(name)), progress);
}

}  // namespace morva::updater
