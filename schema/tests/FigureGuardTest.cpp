// A figure no column holds never reaches a write, whichever way it is bound,
// and the server's own overflow is told in the same Spanish words.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>

#include "schema/OutOfRange.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

// Its one table has a double, an exact decimal, two widths of integer and a text column, so the
// same figure can be tried against different kinds of storage.
class FigureGuardTest : public test::EngineTest {
protected:
    FigureGuardTest() : EngineTest(test::TestDatabase::Contents::Empty) {}
    void SetUpWithDatabase() override {
        db().exec(
            QStringLiteral("CREATE TABLE Cifras (Id INTEGER PRIMARY KEY, Valor DOUBLE PRECISION, "
                           "Importe NUMERIC(19,4), Cantidad INTEGER, Entero BIGINT, Texto TEXT)"));
    }
    int rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cifras")).toInt(); }
    // A column name cannot be bound as a parameter, so it goes into the text; the Id is bound.
    QVariant stored(qint64 id, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM Cifras WHERE Id = :id").arg(QLatin1String(column)),
                           {{"id", id}});
    }
    // The message of the OutOfRange `work` throws, or empty when it throws none.
    static QString refusal(const std::function<void()>& work) {
        // Only OutOfRange is caught. An exception of another type leaves this helper and fails the
        // test instead of passing for a refusal.
        try {
            work();
        } catch (const OutOfRange& refused) {
            return refused.message();
        }
        return {};
    }
};

using Writer = std::function<void(qint64 id, const QVariant& valor)>;

// Tries each way of writing with each figure, binding it to a double and to a NUMERIC column at
// once.
TEST_P(FigureGuardTest, ABoundFigureNoColumnHoldsIsRefusedBeforeAnyWriteRuns) {
    const QString insertSql = QStringLiteral("INSERT INTO Cifras (Id, Valor, Importe) VALUES (:id, :v, :v2)");
    // Both statements are prepared once and used for all the figures, so a refused value must
    // leave them fit to run again.
    Database::Prepared named(db(), insertSql);
    Database::Prepared positional(db(), QStringLiteral("INSERT INTO Cifras (Id, Valor, Importe) VALUES (?, ?, ?)"));
    const struct {
        const char* way;
        Writer write;
    } writers[] = {
        {"exec",
         [&](qint64 id, const QVariant& v) {
             db().exec(insertSql, {{"id", id}, {"v", v}, {"v2", v}});
         }},
        {"insert",
         [&](qint64 id, const QVariant& v) {
             db().insert(QStringLiteral("Cifras"), {{"Id", id}, {"Valor", v}, {"Importe", v}});
         }},
        {"insertReturningId",
         [&](qint64 id, const QVariant& v) {
             // The Id is given by the caller, so the one returned must be the same. For a refused
             // figure the call throws before the comparison.
             EXPECT_EQ(db().insertReturningId(QStringLiteral("Cifras"), {{"Id", id}, {"Valor", v}, {"Importe", v}}),
                       id);
         }},
        {"scalar",
         [&](qint64 id, const QVariant& v) {
             // With RETURNING an INSERT gives a value back, so scalar() can write as well as read;
             // the figure must be refused here too.
             db().scalar(insertSql + QStringLiteral(" RETURNING Id"), {{"id", id}, {"v", v}, {"v2", v}});
         }},
        {"Prepared::exec",
         [&](qint64 id, const QVariant& v) {
             named.exec({{"id", id}, {"v", v}, {"v2", v}});
         }},
        {"Prepared::execPositional",
         [&](qint64 id, const QVariant& v) {
             positional.execPositional({id, v, v});
         }},
    };
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double valor;
        bool kept;
    } cases[] = {
        {1e20, false},
        {QStringLiteral("99999999999999999999").toDouble(), false},
        {inf, false},
        {-inf, false},
        {std::nan(""), false},
        {-1e20, false},
        {999999999999999.9, true},  // the limit: 15 whole digits
        {-999999999999999.9, true},
        {1e15, false},  // one past it
        {0.0001, true},
    };
    // Runs on across all the writers, because Id is the primary key and a number used twice would
    // fail for another reason. Refused figures simply leave gaps.
    qint64 id = 0;
    for (const auto& w : writers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.way) + " " + std::to_string(c.valor));
            ++id;
            // Counted before the write, so a refusal that came only after the row was stored would
            // show as one row more.
            const int before = rows();
            const QString said = refusal([&] { w.write(id, c.valor); });
            if (c.kept) {
                EXPECT_EQ(said, QString());
                // The double column must give the figure back as bound. NUMERIC(19,4) keeps four
                // decimals, hence the tolerance of 0.0001 on the next line.
                EXPECT_DOUBLE_EQ(stored(id, "Valor").toDouble(), c.valor);
                EXPECT_NEAR(stored(id, "Importe").toDouble(), c.valor, 0.0001);
            } else {
                EXPECT_EQ(said, kBoundOutOfRange);
                EXPECT_EQ(rows(), before);
            }
        }
        // The statement refused is not spoiled for the next values.
        ++id;
        w.write(id, 12.5);
        EXPECT_DOUBLE_EQ(stored(id, "Valor").toDouble(), 12.5) << w.way;
    }
}

TEST_P(FigureGuardTest, IntegersTextNullsAndReadsAreLetThrough) {
    // This is 2^53 + 1. Passed through a double on its way it would come back as 9007199254740992.
    const qint64 wide = 9007199254740993;  // past what a double holds exactly
    // The text has the same digits that are refused as a number in the test above, and the null is
    // one typed as double: neither the look of a text nor the type of a null may trigger the
    // guard.
    db().insert(QStringLiteral("Cifras"), {{"Id", 1},
                                           {"Entero", wide},
                                           {"Texto", QStringLiteral("99999999999999999999")},
                                           {"Valor", QVariant(QMetaType::fromType<double>())}});
    EXPECT_EQ(stored(1, "Entero").toLongLong(), wide);
    EXPECT_EQ(stored(1, "Texto").toString(), QStringLiteral("99999999999999999999"));
    EXPECT_TRUE(stored(1, "Valor").isNull());

    // A search stores nothing: it compares with any figure.
    db().exec(QStringLiteral("UPDATE Cifras SET Valor = 5"));
    // The leading spaces and the small letters are deliberate: the statement must still be known
    // as a read. The stored 5 is below both bounds, so each count is 1.
    for (const double bound : {1e20, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(db().scalar(QStringLiteral("  select COUNT(*) FROM Cifras WHERE Valor < :v"), {{"v", bound}}).toInt(),
                  1);
}

// SQLite stores what these compute; the server refuses with its overflow,
// which reaches the user as the same kind of refusal, in Spanish.
TEST_P(FigureGuardTest, TheServersOverflowOfAComputedFigureIsARefusalInSpanish) {
    // Each value fits its column, but the statements below take it past the end: 9e14 * 10 has 16
    // whole digits where NUMERIC(19,4) holds 15, 2147483647 is the largest 32-bit integer, and
    // 9e14 squared is far beyond BIGINT.
    db().insert(QStringLiteral("Cifras"), {{"Id", 1}, {"Importe", 9e14}, {"Cantidad", 2147483647}, {"Entero", 1}});
    const struct {
        const char* sql;
        const char* column;
        double before;
    } cases[] = {
        {"UPDATE Cifras SET Importe = Importe * :f WHERE Id = 1", "Importe", 9e14},
        {"UPDATE Cifras SET Cantidad = Cantidad + :f WHERE Id = 1", "Cantidad", 2147483647},
        {"UPDATE Cifras SET Entero = CAST(Importe AS BIGINT) * CAST(Importe AS BIGINT) * :f WHERE Id = 1", "Entero", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The bound 10 is harmless by itself, so the check on bound figures lets it through and
        // the overflow arises in the server's own arithmetic.
        const QString said = refusal([&] { db().exec(QLatin1String(c.sql), {{"f", 10}}); });
        if (engine() == Engine::SQLite) {
            EXPECT_EQ(said, QString());
            continue;
        }
        EXPECT_EQ(said, kComputedOutOfRange);
        // The refused UPDATE must leave the old value, which the third statement also relies on
        // when it reads Importe.
        EXPECT_DOUBLE_EQ(stored(1, c.column).toDouble(), c.before);
    }
}

MORVA_ON_BOTH_ENGINES(FigureGuardTest);

}  // namespace
}  // namespace morva::db
