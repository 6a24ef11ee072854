#include "pos/aftersales/tests/FailInserts.h"

namespace morva::aftersales::test {

void failInserts(db::Database& db, const QString& table, const QString& whenName) {
    if (db.engine() == db::Engine::SQLite) {
        const QString when = whenName.isEmpty() ? QString() : QString(" WHEN NEW.Nombre = '%1'").arg(whenName);
        db.exec(QString("CREATE TRIGGER no_%1 BEFORE INSERT ON %1%2 BEGIN SELECT RAISE(ABORT, 'sin %1'); END")
                    .arg(table, when));
        return;
    }
    const QString test = whenName.isEmpty() ? QString("TRUE") : QString("NEW.Nombre = '%1'").arg(whenName);
    db.exec(QString("CREATE FUNCTION no_%1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'sin %1'; END IF; "
                    "RETURN NEW; END $$ LANGUAGE plpgsql")
                .arg(table, test));
    db.exec(QString("CREATE TRIGGER no_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION no_%1()").arg(table));
}

}  // namespace morva::aftersales::test
