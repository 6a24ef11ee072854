/*
 * Makes inserts into a chosen table raise an error through a BEFORE INSERT trigger, with one form
 * for SQLite and one in PL/pgSQL; the name filter becomes a condition on NEW and is passed on.
 */
#include "pos/aftersales/tests/FailInserts.h"

namespace morva::aftersales::test {

void failInserts(db::Database& db, const QString& table, const QString& whenName) {
    failInsertsWhen(db, table, whenName.isEmpty() ? QString() : QString("NEW.Nombre = '%1'").arg(whenName));
}

void failInsertsWhen(db::Database& db, const QString& table, const QString& condition) {
    if (db.engine() == db::Engine::SQLite) {
        const QString when = condition.isEmpty() ? QString() : " WHEN " + condition;
        db.exec(QString("CREATE TRIGGER no_%1 BEFORE INSERT ON %1%2 BEGIN SELECT RAISE(ABORT, 'sin %1'); END")
                    .arg(table, when));
        return;
    }
    // PL/pgSQL's IF needs an expression, so an empty condition becomes TRUE, where SQLite just
    // drops the WHEN.
    const QString test = condition.isEmpty() ? QString("TRUE") : condition;
    db.exec(QString("CREATE FUNCTION no_%1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'sin %1'; END IF; "
                    "RETURN NEW; END $$ LANGUAGE plpgsql")
                .arg(table, test));
    db.exec(QString("CREATE TRIGGER no_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION no_%1()").arg(table));
}

}  // namespace morva::aftersales::test
