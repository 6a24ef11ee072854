/*
 * Lays down a new database from the manifest, the tables first because the indexes, views and seed
 * rows that follow refer to them.
 */
#include "schema/SchemaBuilder.h"

#include "schema/Database.h"
#include "schema/Ddl.h"
#include "schema/LookupIndexes.h"
#include "schema/Manifest.h"
#include "schema/SeedRows.h"
#include "schema/Views.h"

namespace morva::db {

void createCompanyDatabase(Database& db) {
    db.transaction([&] {
        // A column can have the citext type only once the extension exists, so this precedes the
        // tables.
        if (db.engine() == Engine::PostgreSQL) db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        for (const Table& table : Manifest::get().tables()) db.exec(createTableStatement(table, db.engine()));
        createLookupIndexes(db);
        createViews(db);
        seedCompanyRows(db);
    });
}

void createMachineDatabase(Database& db) {
    db.transaction([&] {
        db.exec(createTableStatement(Manifest::get().require(u"tbl_app_configuracion"), db.engine()));
        seedMachineRows(db);
    });
}

}  // namespace morva::db
