#include "schema/Counters.h"

#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::db {
namespace {

const QString kCountersTable = QStringLiteral("tbl_app_consecutivos");

// The counter names a column of the manifest and is a number; its name is
// then safe to place in the statement.
QString counterColumn(const QString& counter) {
    const Column* column = Manifest::get().require(kCountersTable).column(counter);
    if (!column || column->type != ColumnType::Long)
        throw DbError(QStringLiteral("Contador desconocido: %1").arg(counter));
    return column->name;
}

QString updateStatement(const QString& counter, const QString& returned) {
    const QString column = counterColumn(counter);
    return QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 RETURNING %3")
        .arg(kCountersTable, column, returned.arg(column));
}

const QString kTaken = QStringLiteral("%1 - 1");

qint64 numberOf(QSqlQuery& query) {
    if (!query.next()) throw DbError(QStringLiteral("No existe el renglón de consecutivos"));
    const qint64 number = query.value(0).toLongLong();
    query.finish();
    return number;
}

qint64 update(Database& db, const QString& counter, const QString& returned) {
    const QString sql = updateStatement(counter, returned);
    return db.transaction([&] {
        QSqlQuery query = db.exec(sql);
        return numberOf(query);
    });
}

}  // namespace

qint64 takeNext(Database& db, const QString& counter) { return update(db, counter, kTaken); }

NextNumber::NextNumber(Database& db, const QString& counter)
    : db_(db), statement_(db, updateStatement(counter, kTaken)) {}

qint64 NextNumber::take() {
    return db_.transaction([&] { return numberOf(statement_.exec({})); });
}

qint64 raiseAndTake(Database& db, const QString& counter) { return update(db, counter, QStringLiteral("%1")); }

}  // namespace morva::db
