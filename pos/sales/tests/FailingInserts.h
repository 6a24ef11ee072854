#pragma once

#include <QString>

#include "schema/Database.h"

namespace morva::sales::test {

// Every further insert into `table` fails, as a full disk would make it.
inline void failInsertsInto(db::Database& db, const QString& table) {
    if (db.engine() == db::Engine::SQLite) {
        db.exec("CREATE TRIGGER fail_insert BEFORE INSERT ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        return;
    }
    db.exec(
        "CREATE FUNCTION fail_insert() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disco lleno'; END $$ "
        "LANGUAGE plpgsql");
    db.exec("CREATE TRIGGER fail_insert BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION fail_insert()");
}

}  // namespace morva::sales::test
