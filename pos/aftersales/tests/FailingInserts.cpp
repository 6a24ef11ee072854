/*
 * Puts a BEFORE INSERT trigger on a table that raises an error for every new row, written
 * separately for SQLite and in PL/pgSQL.
 */
#include "pos/aftersales/tests/FailingInserts.h"

#include "schema/Database.h"

namespace morva::aftersales::test {

void failInserts(db::Database& db, const QString& table) {
    if (db.engine() == db::Engine::SQLite) {
        db.exec(QString("CREATE TRIGGER no_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'sin %1'); END").arg(table));
        return;
    }
    // The trigger below names this function, so it must exist first.
    db.exec(QString("CREATE FUNCTION no_%1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'sin %1'; END $$ "
                    "LANGUAGE plpgsql").arg(table));
    db.exec(QString("CREATE TRIGGER no_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION no_%1()").arg(table));
}

}  // namespace morva::aftersales::test
