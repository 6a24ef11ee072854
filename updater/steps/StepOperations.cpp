/*
 * Carries out the schema and data changes that upgrade steps are written with, on SQLite and
 * PostgreSQL. A step's list of actions goes through runActions(), which takes them in order and
 * calls the work that helpers such as newTable() and newColumns() packed into them. Table and
 * column definitions come from the manifest, while the live database is asked what already exists,
 * so additions already made are passed over when a step runs again. Key changes split by engine:
 * PostgreSQL alters the table in place, SQLite has it rebuilt from its CREATE TABLE text.
 */
#include "updater/steps/StepOperations.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "schema/ColumnTypes.h"
#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "updater/steps/CreateTableText.h"
#include "updater/steps/TableRebuild.h"

namespace morva::updater {
namespace {

bool tableExists(db::Database& db, const QString& table) {
    if (db.engine() == db::Engine::SQLite)
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = :t "
                                        "COLLATE NOCASE"),
                         {{"t", table}})
                   .toInt() > 0;
    // PostgreSQL folds unquoted names to lower case, so the name is lowered before comparing; the
    // schema condition keeps a table of the same name in another schema from counting.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                    "current_schema() AND table_name = lower(:t)"),
                     {{"t", table}})
               .toInt() > 0;
}

bool columnExists(db::Database& db, const QString& table, const QString& column) {
    // A table that does not exist gives a record without fields, so the answer is then false, the
    // same as for a missing column.
    const QSqlRecord record = db.handle().record(db.engine() == db::Engine::PostgreSQL ? table.toLower() : table);
    for (int n = 0; n < record.count(); ++n)
        if (record.fieldName(n).compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString columnDefinition(const db::Column& column, db::Engine engine) {
    QString definition = db::identifier(column.name) + QLatin1Char(' ') + db::sqlType(column, engine);
    // Rows already in the table need a value for a NOT NULL column, and both engines refuse to add
    // one to a filled table without a default. Existing rows therefore read as false; columns of
    // other types get no such clause here.
    if (column.type == db::ColumnType::Bit)
        definition += engine == db::Engine::PostgreSQL ? QStringLiteral(" NOT NULL DEFAULT FALSE")
                                                       : QStringLiteral(" NOT NULL DEFAULT 0");
    return definition;
}

// The first column of every row, read to the end before anything else runs.
QStringList firstColumn(db::Database& db, const char* sql, const QVariantMap& params) {
    QStringList values;
    QSqlQuery query = db.exec(QString::fromLatin1(sql), params);
    while (query.next()) values << query.value(0).toString();
    return values;
}

// The rebuild, with a log line for each thing of the old table it could not keep.
void logRebuild(StepContext& context, const db::Table& manifest, const QString& droppedUnique) {
    // An empty droppedUnique matches no column, so the rebuild then leaves the unique constraints
    // of single columns out of its removals.
    for (const QString& line : rebuildAsManifest(context.db, manifest, droppedUnique)) context.frame.logLine(line);
}

}  // namespace

void stopNumberingKey(StepContext& context, const QString& table) {
    db::Database& db = context.db;
    const db::Table& manifest = db::Manifest::get().require(table);
    if (db.engine() == db::Engine::PostgreSQL) {
        const bool identity = db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE "
                                                       "table_schema = current_schema() AND table_name = lower(:t) "
                                                       "AND column_name = lower(:k) AND is_identity = 'YES'"),
                                        {{"t", manifest.name}, {"k", manifest.key}})
                                  .toInt() > 0;
        // DROP IDENTITY fails on a column that is not an identity, so the check above lets the
        // step run again on a table already changed.
        if (identity)
            db.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP IDENTITY").arg(manifest.name, manifest.key));
        return;
    }
    // SQLite cannot take AUTOINCREMENT off a column with ALTER TABLE. The stored CREATE TABLE text
    // tells whether it is there; a missing table gives an empty text and no rebuild.
    const QString sql = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t "
                                                 "COLLATE NOCASE"),
                                  {{"t", manifest.name}})
                            .toString();
    if (sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) logRebuild(context, manifest, {});
}

void dropKeyConstraints(StepContext& context, const QString& table, const QString& column) {
    db::Database& db = context.db;
    const db::Table& manifest = db::Manifest::get().require(table);
    if (db.engine() == db::Engine::PostgreSQL) {
        // to_regclass() gives NULL for an unknown table instead of an error, so the catalogue
        // queries below then find no rows and nothing is dropped.
        const QVariantMap t{{"t", manifest.name}, {"c", column}};
        // A foreign key onto the key or onto that column stands on what goes
        // next, so it goes first.
        QSqlQuery keys = db.exec(
            QStringLiteral(
                "SELECT f.conname, f.conrelid::regclass::text, r.relname, (SELECT string_agg(attname, ', ' ORDER BY "
                "attnum) FROM pg_attribute WHERE attrelid = f.conrelid AND attnum = ANY (f.conkey)) FROM "
                "pg_constraint f JOIN pg_index i ON i.indexrelid = f.conindid JOIN pg_class r ON r.oid = f.conrelid "
                "WHERE f.contype = 'f' AND f.confrelid = to_regclass(lower(:t)) AND (i.indisprimary OR "
                "(i.indisunique AND i.indnatts = 1 AND i.indexprs IS NULL AND i.indkey[0] = (SELECT attnum FROM "
                "pg_attribute WHERE attrelid = to_regclass(lower(:t)) AND attname = lower(:c)))) ORDER BY 3, 1"),
            t);
        // Each entry holds, in order, the constraint name, the owning table as SQL text, its bare
        // name, and its columns joined by commas. The list is filled before the first ALTER TABLE
        // runs.
        QList<QStringList> foreignKeys;
        while (keys.next())
            foreignKeys << QStringList{keys.value(0).toString(), keys.value(1).toString(), keys.value(2).toString(),
                                       keys.value(3).toString()};
        for (const QStringList& key : foreignKeys) {
            // The regclass text in key[1] already carries the quotes and schema it needs, so
            // quoting it again would break it; the constraint name in key[0] is raw and has to be
            // quoted.
            db.exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(key[1], quotedName(key[0])));
            context.frame.logLine(foreignKeyNotKept(key[3], key[2], column, manifest.name));
        }
        // The key, and the unique constraints and indexes of that one column; a
        // unique constraint of other columns stays.
        for (const QString& name :
             firstColumn(db,
                         "SELECT conname FROM pg_constraint WHERE conrelid = to_regclass(lower(:t)) AND (contype = "
                         "'p' OR (contype = 'u' AND conkey = ARRAY[(SELECT attnum FROM pg_attribute WHERE attrelid "
                         "= to_regclass(lower(:t)) AND attname = lower(:c))]::int2[]))",
                         t))
            db.exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(manifest.name, quotedName(name)));
        // Dropping a unique constraint also drops the index behind it, so this query, run
        // afterwards, finds the indexes that stand alone. In the other order DROP INDEX would be
        // refused for an index that a constraint still needs. An index on two columns has indnatts
        // = 2 and stays.
        for (const QString& name :
             firstColumn(db,
                         "SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid WHERE i.indrelid "
                         "= to_regclass(lower(:t)) AND i.indisunique AND i.indnatts = 1 AND i.indexprs IS NULL AND "
                         "i.indkey[0] = (SELECT attnum FROM pg_attribute WHERE attrelid = to_regclass(lower(:t)) "
                         "AND attname = lower(:c))",
                         t))
            db.exec(QStringLiteral("DROP INDEX %1").arg(quotedName(name)));
        // A dropped primary key leaves its columns NOT NULL; the manifest has that only for yes/no columns.
        for (const QString& name :
             firstColumn(db,
                         "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(lower(:t)) "
                         "AND attnum > 0 AND attnotnull AND NOT attisdropped",
                         t)) {
            // The query returns the NOT NULL columns of the whole table, not just those of the old
            // key. A column the manifest does not know keeps its NOT NULL. This has to follow the
            // key's removal, since PostgreSQL refuses DROP NOT NULL on a primary key column.
            const db::Column* known = manifest.column(name);
            if (known && known->type != db::ColumnType::Bit)
                db.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP NOT NULL")
                            .arg(manifest.name, quotedName(name)));
        }
        return;
    }
    // Any primary key in the table leads to a rebuild, whichever column it is on; a table with
    // neither a key nor a unique rule on the column skips the copying of its rows.
    if (hasKeyOrUniqueOn(db, manifest.name, column)) logRebuild(context, manifest, column);
    // This runs even when no rebuild was needed. In SQLite a foreign key is a clause in the CREATE
    // TABLE text of the table that holds it, so removing it means rebuilding that table too.
    for (const QString& line : dropForeignKeysOnto(db, manifest.name, column)) context.frame.logLine(line);
}

void requireColumn(db::Database& db, const QString& table, const QString& column) {
    const db::Table& manifest = db::Manifest::get().require(table);
    if (!columnExists(db, manifest.name, column))
        throw db::DbError(QStringLiteral("%1 no tiene la columna %2").arg(manifest.name, column));
}

// Both ends are included: idRange(3, 5) gives 3, 4, 5. When from is greater than to, the list is
// empty.
QList<int> idRange(int from, int to) {
    QList<int> ids;
    for (int id = from; id <= to; ++id) ids << id;
    return ids;
}

QStringList addColumns(db::Database& db, const QString& table, const QStringList& columns) {
    const db::Table& manifest = db::Manifest::get().require(table);
    QStringList added;
    for (const QString& name : columns) {
        const db::Column* column = manifest.column(name);
        // Names are checked one at a time, so when the second name is unknown to the manifest, the
        // first column has already been added by the time this throws.
        if (!column) throw db::DbError(QStringLiteral("%1 no tiene la columna %2").arg(table, name));
        if (columnExists(db, manifest.name, column->name)) continue;
        db.exec(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(manifest.name, columnDefinition(*column, db.engine())));
        // Columns that were already there are not listed, so a caller can tell which ones are new
        // and still need filling.
        added << column->name;
    }
    return added;
}

bool createTable(db::Database& db, const QString& table) {
    const db::Table& manifest = db::Manifest::get().require(table);
    // Only the name is compared: an existing table is left with the columns it has, even if they
    // differ from the manifest.
    if (tableExists(db, manifest.name)) return false;
    db.exec(db::createTableStatement(manifest, db.engine()));
    return true;
}

void nameSettings(StepContext& context, const QList<SettingRow>& rows) {
    QList<int> ids;
    for (const SettingRow& row : rows) ids << row.id;
    // An UPDATE does nothing for an id without a row, so the rows are asked for before they are
    // named.
    context.completeRows(QStringLiteral("tbl_app_configuracion"), ids);
    // Both fields must still be '0' for a row to change. A row with Nombre 'IVA' and Valor '0' is
    // left alone, so a setting named earlier is not reset when the step runs again.
    for (const SettingRow& row : rows)
        context.db.exec(QStringLiteral("UPDATE tbl_app_configuracion SET Nombre = :nombre, Valor = :valor "
                                       "WHERE Id = :id AND Nombre = '0' AND Valor = '0'"),
                        {{"nombre", row.nombre}, {"valor", row.valor}, {"id", row.id}});
}

void nameModules(StepContext& context, const QList<ModuleRow>& rows) {
    QList<int> ids;
    for (const ModuleRow& row : rows) ids << row.id;
    context.completeRows(QStringLiteral("Tbl_App_Modulos"), ids);
    // Unlike nameSettings(), the condition is the Id alone, so Nombre and Padre are overwritten on
    // each run.
    for (const ModuleRow& row : rows)
        context.db.exec(QStringLiteral("UPDATE Tbl_App_Modulos SET Nombre = :nombre, Padre = :padre WHERE Id = :id"),
                        {{"nombre", row.nombre}, {"padre", row.padre}, {"id", row.id}});
}

// The SELECT has no table, so it yields one row or, when the grant exists, none. A module listed
// twice is therefore inserted once, without relying on a unique constraint.
void grant(db::Database& db, int user, const QList<int>& modules) {
    for (int module : modules)
        db.exec(QStringLiteral("INSERT INTO Tbl_App_Permisos (Usuario, Modulo) SELECT :u, :m WHERE NOT EXISTS "
                               "(SELECT 1 FROM Tbl_App_Permisos WHERE Usuario = :u AND Modulo = :m)"),
                {{"u", user}, {"m", module}});
}

void grantEveryUser(db::Database& db, const QList<int>& modules) {
    QList<int> users;
    QSqlQuery query = db.exec(QStringLiteral("SELECT Id FROM tbl_app_usuarios ORDER BY Id"));
    while (query.next()) users << query.value(0).toInt();
    // Users are collected before the first insert. One statement runs per user and module, so 20
    // users and 3 modules make 60.
    for (int user : users) grant(db, user, modules);
}

Guarded savedQueryLine(const QString& status, const QString& error) {
    // The work is empty but the line is still a Guarded, so runActions() shows its status and
    // advances the progress as for the others.
    return {status, error, [](StepContext&) {}};
}

// Nothing touches the database here; the table is made when runActions() calls the work. The
// lambda holds its own copy of the name because it outlives this call.
Guarded newTable(const QString& table) {
    return {QStringLiteral("Creando Tabla %1...").arg(table),
            QStringLiteral(" - Error en el proceso 6; No se pudo crear la tabla %1").arg(table),
            [table](StepContext& c) { createTable(c.db, table); }};
}

// errorTable goes into the message alone, while table is the name looked up in the manifest, so
// the two may be spelled differently.
Guarded newColumns(const QString& status, const QString& errorTable, const QString& table, const QStringList& columns) {
    return {status, QStringLiteral(" - Error en el proceso 5; No se pudo agregar variable a tabla %1").arg(errorTable),
            [table, columns](StepContext& c) { addColumns(c.db, table, columns); }};
}

// The order of the list is the order of execution, so an action that needs a table or column has
// to come after the one that makes it.
void runActions(StepContext& context, const QList<StepAction>& actions) {
    for (const StepAction& action : actions) {
        if (const auto* announce = std::get_if<Announce>(&action)) {
            context.frame.announce(announce->status, announce->log);
        } else if (const auto* guarded = std::get_if<Guarded>(&action)) {
            // An empty status leaves the previous text on show, which lets several actions run
            // under one announcement.
            if (!guarded->status.isEmpty()) context.frame.status(guarded->status);
            context.guard(guarded->error, [&] { guarded->work(context); });
            // Progress advances for Guarded actions alone: a list of two announcements and three
            // guarded actions advances three times. A step's expected total has to count them the
            // same way.
            context.frame.advance();
        } else if (const auto* unguarded = std::get_if<Unguarded>(&action)) {
            if (!unguarded->status.isEmpty()) context.frame.status(unguarded->status);
            // An exception from this work leaves runActions() directly, and the actions after it
            // do not run.
            unguarded->work(context);
        } else if (const auto* report = std::get_if<Report>(&action)) {
            context.copyReport(report->name, report->texts, report->keptSuffix);
        } else if (const auto* library = std::get_if<Library>(&action)) {
            context.copyLibrary(library->texts);
        }
    }
}

}  // namespace morva::updater
