/*
 * Runs Database against each engine on a small account table and checks what its callers lean on:
 * transactions that keep all or nothing, retries, kinds of error, bound values, new Ids and the
 * dialect's SQL pieces. The table and its one row are made before a test body starts, and the
 * transaction tests read the balance back through saldo(). They also count how often the work ran,
 * since a retry that kept part of a failed try would show in the balance. The dialect tests build
 * their SQL from the engine's own pieces and expect equal answers.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "schema/SqlTime.h"
#include "tests/support/HeldRow.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

class DatabaseTest : public test::EngineTest {
protected:
    DatabaseTest() : EngineTest(test::TestDatabase::Contents::Empty) {}
    void SetUpWithDatabase() override {
        db().exec(QStringLiteral("CREATE TABLE Cuentas (Id INTEGER PRIMARY KEY, Nombre TEXT, Saldo INTEGER)"));
        // The expected balances below start from this 100: it stays 100 after a rollback and
        // becomes 101 after one deposit that counts.
        db().exec(QStringLiteral("INSERT INTO Cuentas (Id, Nombre, Saldo) VALUES (1, 'Caja', 100)"));
    }
    // Reads through the same connection as the tests write with, so inside a transaction it sees
    // the change not yet committed.
    int saldo() { return db().scalar(QStringLiteral("SELECT Saldo FROM Cuentas WHERE Id = 1")).toInt(); }
};

TEST_P(DatabaseTest, FailureInsideTransactionRollsEverythingBack) {
    EXPECT_THROW(db().transaction([&] {
        // This statement succeeds and takes the balance to 150; the next one fails because Id 1 is
        // taken. A final 100 therefore shows that work done before the failure was undone too.
        db().exec(QStringLiteral("UPDATE Cuentas SET Saldo = Saldo + :n WHERE Id = 1"), {{"n", 50}});
        db().exec(QStringLiteral("INSERT INTO Cuentas (Id, Nombre, Saldo) VALUES (1, 'Otra', 0)"));
    }),
                 DbError);
    EXPECT_EQ(saldo(), 100);
    // A transaction left open would swallow the caller's next writes, so the connection must be
    // out of it once the error has left.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DatabaseTest, NestedTransactionJoinsTheOuterOne) {
    EXPECT_THROW(db().transaction([&] {
        // The inner call ends normally with 7 written. Had it committed by itself, the 7 would
        // outlive the exception thrown after it; the 100 expected below shows that only the outer
        // call decides.
        db().transaction([&] { db().exec(QStringLiteral("UPDATE Cuentas SET Saldo = 7")); });
        // Not a DbError on purpose: an exception of any type must roll back, and it reaches the
        // caller with its own type.
        throw std::runtime_error("falla después del paso interno");
    }),
                 std::runtime_error);
    EXPECT_EQ(saldo(), 100);
}

TEST_P(DatabaseTest, RetriesTheWholeTransactionOnlyWhenRetryable) {
    int runs = 0;
    const int result = db().transaction([&] {
        ++runs;
        db().exec(QStringLiteral("UPDATE Cuentas SET Saldo = Saldo + 1"));
        // The third argument marks the error as retryable. Runs 1 and 2 throw after adding 1, and
        // run 3 gets through: 100 + 1 = 101, where tries that were not rolled back would give 103.
        if (runs < 3) throw DbError(QStringLiteral("ocupada"), QStringLiteral("5"), true);
        // What the work returns on the try that succeeds becomes the result of transaction().
        return saldo();
    });
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(result, 101);  // the two failed tries left nothing behind

    runs = 0;
    EXPECT_THROW(db().transaction([&] {
        ++runs;
        throw DbError(QStringLiteral("siempre ocupada"), QStringLiteral("5"), true);
    }),
                 DbError);
    // Work that fails with a retryable error each time is given up after kMaxTries runs, and the
    // error then reaches the caller.
    EXPECT_EQ(runs, Database::kMaxTries);

    runs = 0;
    EXPECT_THROW(db().transaction([&] {
        ++runs;
        // Made without the retryable argument, so a single run is expected: repeating a statement
        // that is wrong in itself would not help.
        throw DbError(QStringLiteral("error de sintaxis"));
    }),
                 DbError);
    EXPECT_EQ(runs, 1);
}

// Another workstation holds the account while a transaction on a second
// file writes it, as the branch-sales import does with the branch's file.
TEST_P(DatabaseTest, ABusyErrorIsRetriedOnlyByTheTransactionOfItsConnection) {
    // Each try on the held row waits this long before it fails, so a short wait keeps the retries
    // below from slowing the test.
    db().setLockWait(std::chrono::milliseconds(50));
    ConnectionSettings branchFile;
    branchFile.path = testDb().folder() + QStringLiteral("/sucursal.db");
    Database branch(branchFile);
    branch.exec(QStringLiteral("CREATE TABLE Marcas (Nota INTEGER)"));
    const QString deposit = QStringLiteral("UPDATE Cuentas SET Saldo = Saldo + 1 WHERE Id = 1");
    test::HeldRow held(testDb().settings(), QStringLiteral("Cuentas"), QStringLiteral("Id = 1"));

    int runs = 0;
    try {
        // The branch's own insert succeeds; the deposit fails on the other connection, which has
        // no transaction open here. The error is retryable, yet it does not belong to the
        // connection whose transaction it passes through.
        branch.transaction([&] {
            ++runs;
            branch.exec(QStringLiteral("INSERT INTO Marcas (Nota) VALUES (1)"));
            db().exec(deposit);
        });
        ADD_FAILURE() << "the account was held";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.retryable()) << error.message().toStdString();
    }
    EXPECT_EQ(runs, 1);  // not the branch file's to try again
    EXPECT_FALSE(branch.inTransaction());

    // Here the connection that meets the lock owns the outer transaction. The busy error has to
    // pass the branch's transaction without a retry there, rolling its note back, and reach the
    // outer one, which runs the whole work again, branch part included.
    const auto nested = [&] {
        db().transaction([&] {
            branch.transaction([&] {
                branch.exec(QStringLiteral("INSERT INTO Marcas (Nota) VALUES (2)"));
                db().exec(deposit);
            });
        });
    };
    try {
        nested();
        ADD_FAILURE() << "the account was held";
    } catch (const DbError& error) {
        // Still the wait of the last try, never a try on an aborted transaction.
        EXPECT_TRUE(error.retryable()) << error.message().toStdString();
    }
    EXPECT_FALSE(db().inTransaction());
    // The row must be let go before the same work runs again, or it would fail as before.
    held.release();
    nested();
    EXPECT_EQ(saldo(), 101);
    // Note 1 and the notes 2 of the failed tries were rolled back with their transactions, so the
    // one row left is from the run after the release.
    EXPECT_EQ(branch.scalar(QStringLiteral("SELECT COUNT(*) FROM Marcas")).toInt(), 1);
}

TEST_P(DatabaseTest, AKeyClashIsToldApartFromOtherFailures) {
    // Hands the error back so that its kind can be asked for. The statements run outside a
    // transaction, where a failure does not stop the next statement on PostgreSQL.
    const auto failure = [&](const QString& sql) {
        try {
            db().exec(sql);
        } catch (const DbError& error) {
            return error;
        }
        return DbError(QStringLiteral("sin error"));
    };
    EXPECT_TRUE(failure(QStringLiteral("INSERT INTO Cuentas (Id, Nombre, Saldo) VALUES (1, 'Otra', 0)")).keyClash());
    // A clash may also come from a unique index other than the primary key: in the next insert Id
    // 2 is free, but the name 'Caja' is taken.
    db().exec(QStringLiteral("CREATE UNIQUE INDEX ux_cuentas_nombre ON Cuentas (Nombre)"));
    EXPECT_TRUE(failure(QStringLiteral("INSERT INTO Cuentas (Id, Nombre, Saldo) VALUES (2, 'Caja', 0)")).keyClash());
    // Three columns but two values, and below it a table that does not exist: both fail without
    // any key being taken.
    EXPECT_FALSE(failure(QStringLiteral("INSERT INTO Cuentas (Id, Nombre, Saldo) VALUES (2, 'Otra')")).keyClash());
    EXPECT_FALSE(failure(QStringLiteral("INSERT INTO NoExiste (Id) VALUES (1)")).keyClash());
}

TEST_P(DatabaseTest, TypedTextIsNeverPartOfTheStatement) {
    // Pasted into the statement, the quote would end the literal and the rest would run as SQL.
    // Bound, it is stored as typed and must read back character for character.
    const QString hostile = QStringLiteral("x'); DROP TABLE Cuentas; --");
    db().exec(QStringLiteral("UPDATE Cuentas SET Nombre = :n WHERE Id = 1"), {{"n", hostile}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nombre FROM Cuentas WHERE Id = 1")).toString(), hostile);
}

TEST_P(DatabaseTest, InsertReturnsTheNewId) {
    // The engines spell a key that numbers itself differently. The inserts leave Id out, so in
    // this new table the numbers returned are 1 and then 2.
    db().exec(QStringLiteral("CREATE TABLE Notas (Id %1, Texto TEXT)")
                  .arg(engine() == Engine::SQLite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                  : "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    EXPECT_EQ(db().insertReturningId(QStringLiteral("Notas"), {{"Texto", "a"}}), 1);
    EXPECT_EQ(db().insertReturningId(QStringLiteral("Notas"), {{"Texto", "b"}}), 2);
}

TEST_P(DatabaseTest, DialectPiecesAgreeAcrossEngines) {
    const Dialect& d = db().dialect();
    // SQLite keeps dates as text, while PostgreSQL needs the bound string cast to a timestamp
    // before its date functions take it.
    const QString date = QStringLiteral("CAST(:f AS %1)").arg(engine() == Engine::SQLite ? "TEXT" : "TIMESTAMP");
    const QVariantMap f{{"f", QStringLiteral("2024-03-31 18:45:00")}};
    // Puts only SELECT in front, so an expression may bring its own FROM and WHERE, as the last
    // check does.
    auto value = [&](const QString& expr, const QVariantMap& p = {}) {
        return db().scalar(QStringLiteral("SELECT ") + expr, p);
    };
    EXPECT_EQ(value(d.datePart(DatePart::Day, date), f).toInt(), 31);
    EXPECT_EQ(value(d.datePart(DatePart::Month, date), f).toInt(), 3);
    EXPECT_EQ(value(d.datePart(DatePart::Year, date), f).toInt(), 2024);
    EXPECT_EQ(value(d.datePart(DatePart::Hour, date), f).toInt(), 18);
    EXPECT_EQ(value(d.dateText(date), f).toString(), QStringLiteral("31/03/2024"));
    EXPECT_EQ(value(d.dateText(d.day(date)), f).toString(), QStringLiteral("31/03/2024"));
    EXPECT_EQ(value(d.datePart(DatePart::Month, d.day(date)), f).toInt(), 3);
    // A second parameter name lets one statement compare two moments: 18:45 cut to its day must
    // equal midnight of that day.
    const QString midnight = QString(date).replace(QStringLiteral(":f"), QStringLiteral(":g"));
    EXPECT_TRUE(value(QStringLiteral("%1 = %2").arg(d.day(date), d.day(midnight)),
                      {{"f", f.value("f")}, {"g", QStringLiteral("2024-03-31 00:00:00")}})
                    .toBool());
    EXPECT_EQ(dateTimeOf(value(d.addDays(date, QStringLiteral("-7")), f)),
              QDateTime(QDate(2024, 3, 24), QTime(18, 45)));
    // February 2024 has 29 days, so 31 March less one month stops at the 29th. SQLite's plain
    // month modifier would run over into March instead.
    EXPECT_EQ(dateTimeOf(value(d.addMonths(date, QStringLiteral("-1")), f)),
              QDateTime(QDate(2024, 2, 29), QTime(18, 45)));
    EXPECT_EQ(dateTimeOf(value(d.addMonths(date, QStringLiteral("2")), f)),
              QDateTime(QDate(2024, 5, 31), QTime(18, 45)));
    // Halves go away from zero on both sides: 2.125 gives 2.13 and -0.285 gives -0.29. As 0.285
    // has no exact double, rounding the binary value could give -0.28.
    EXPECT_EQ(value(d.round(QStringLiteral("2.125"), 2)).toDouble(), 2.13);
    EXPECT_EQ(value(d.round(QStringLiteral("-0.285"), 2)).toDouble(), -0.29);
    EXPECT_EQ(value(d.numberText(QStringLiteral("12.50"))).toString(), QStringLiteral("12.5"));
    EXPECT_EQ(value(d.iif(QStringLiteral("1 > 2"), QStringLiteral("'si'"), QStringLiteral("'no'"))).toString(),
              QStringLiteral("no"));
    EXPECT_EQ(value(d.concat({QStringLiteral("'TRASPASO A '"), QStringLiteral("'Bodega'")})).toString(),
              QStringLiteral("TRASPASO A Bodega"));
    EXPECT_TRUE(
        value(d.likeCi(QStringLiteral("'Refresco Cola'"), QStringLiteral(":p")), {{"p", QStringLiteral("%COLA%")}})
            .toBool());
    EXPECT_EQ(
        value(QStringLiteral("COUNT(*) FROM Cuentas WHERE Saldo > 0 AND ") + d.boolean(true) + " = " + d.boolean(true))
            .toInt(),
        1);
}

TEST_P(DatabaseTest, ADateRangeHoldsExactlyItsRowsWhereverTheyAreStored) {
    db().exec(QStringLiteral("CREATE TABLE Ventas (Id INTEGER PRIMARY KEY, Fecha %1)")
                  .arg(engine() == Engine::SQLite ? "TEXT" : "TIMESTAMP"));
    db().exec(QStringLiteral("CREATE INDEX ix_ventas_fecha ON Ventas (Fecha)"));
    // Rows 1-6 out of date order, 7-12 in April in order, and 13 written
    // last but dated back to 2 March.
    QStringList fechas{"2024-03-02 10:00:00", "2024-03-01 00:00:00", "2024-02-29 23:59:59",
                       "2024-03-31 23:59:59", "2024-04-01 00:00:00", "2024-03-15 12:00:00"};
    // Day 2 becomes Id 7 and day 7 becomes Id 12, because Ids follow the order of the list.
    for (int day = 2; day <= 7; ++day) fechas << QStringLiteral("2024-04-0%1 09:00:00").arg(day);
    fechas << QStringLiteral("2024-03-02 08:00:00");
    for (int id = 1; id <= fechas.size(); ++id)
        db().insert(QStringLiteral("Ventas"), {{"Id", id}, {"Fecha", fechas[id - 1]}});
    // datedRows stands in the FROM clause as a row source under the alias V. The ORDER BY is
    // needed because the order of reading depends on the path the engine takes.
    const QString sql = QStringLiteral("SELECT V.Id FROM ") +
                        db().dialect().datedRows(QStringLiteral("Ventas"), QStringLiteral("V"), QStringLiteral("Fecha"),
                                                 QStringLiteral(":desde"), QStringLiteral(":hasta")) +
                        QStringLiteral(" ORDER BY V.Id");
    // On SQLite the second range's rows are far apart for their number, and
    // are read one by one; the others' span of keys is read whole.
    const struct {
        // Both ends belong to the range. In the first case row 2 lies on the start and row 4 on
        // the end, while row 3, a second too early, and row 5, a second too late, stay out.
        const char* desde;
        const char* hasta;
        QList<int> ids;
    } cases[] = {{"2024-03-01 00:00:00", "2024-03-31 23:59:59", {1, 2, 4, 6, 13}},
                 {"2024-03-02 00:00:00", "2024-03-02 23:59:59", {1, 13}},
                 {"2024-02-29 23:59:59", "2024-04-07 09:00:00", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
                 {"2024-04-03 00:00:00", "2024-04-04 23:59:59", {8, 9}},
                 {"2024-05-01 00:00:00", "2024-05-31 23:59:59", {}}};
    for (const auto& c : cases) {
        QSqlQuery rows = db().exec(sql, {{"desde", c.desde}, {"hasta", c.hasta}});
        // Stays empty for the May range, which must give no rows rather than an error.
        QList<int> ids;
        while (rows.next()) ids << rows.value(0).toInt();
        EXPECT_EQ(ids, c.ids) << c.desde;
    }
    if (engine() == Engine::SQLite) {
        // Read by key, the keys found in the date index alone: its first and
        // last dates, then the range's entries.
        QSqlQuery plan = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                   {{"desde", fechas[0]}, {"hasta", fechas[0]}});
        // Column 3 of EXPLAIN QUERY PLAN holds the readable text of each step.
        QStringList steps;
        while (plan.next()) steps << plan.value(3).toString();
        EXPECT_TRUE(steps.contains(QStringLiteral("SEARCH V USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)")))
            << steps.join('\n').toStdString();
        EXPECT_EQ(steps.filter(QStringLiteral("USING COVERING INDEX ix_ventas_fecha (Fecha>? AND Fecha<?)")).size(), 2)
            << steps.join('\n').toStdString();
        // SQLite reports AUTOMATIC when it builds a passing index for one query, work that would
        // be repeated on each call.
        EXPECT_TRUE(steps.filter(QStringLiteral("AUTOMATIC")).isEmpty()) << steps.join('\n').toStdString();
    }
}

MORVA_ON_BOTH_ENGINES(DatabaseTest);

}  // namespace
}  // namespace morva::db
