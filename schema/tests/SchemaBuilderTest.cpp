/*
 * Checks the database that the schema builder creates: tables and columns against the manifest,
 * names in differing letter case, the counters row, which tables allow a repeated Id, and which
 * ones number their own rows. Most tests use the fixture's ready database. The SQLite file test
 * makes its own company file and passes it back and forth between the program and the sqlite3
 * command-line tool, closing the program's connection before each handover.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/Manifest.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class SchemaBuilderTest : public EngineTest {
protected:
    // The condition is false for every row, so nothing is fetched, yet the result still describes
    // its columns.
    int columnCount(const QString& table) {
        return db().exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record().count();
    }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
};

TEST_P(SchemaBuilderTest, EveryManifestTableExistsWithItsColumns) {
    // These counts are written out by hand because the loop over the manifest can't notice a
    // column that is missing from the manifest itself.
    const struct {
        const char* table;
        int columns;
    } known[] = {{"tbl_app_saldos", 37},           {"tbl_app_kardex", 34},
                 {"tbl_app_productos", 49},        {"Tbl_Hist_ImportacionExcel", 49},
                 {"tbl_app_saldoscanceladas", 40}, {"tbl_App_Avisos", 11}};
    for (const auto& k : known) EXPECT_EQ(columnCount(QString::fromLatin1(k.table)), k.columns) << k.table;
    for (const Table& table : Manifest::get().tables())
        EXPECT_EQ(columnCount(table.name), table.columns.size()) << table.name.toStdString();
}

// A company file the program made opens in the stock sqlite3 tool, while the
// program itself still folds accented capitals.
TEST(SqliteFileTest, StockToolChecksQueriesAndWritesTheFileTheProgramMade) {
    QTemporaryDir dir;
    ConnectionSettings settings;
    settings.path = dir.filePath(QStringLiteral("Morva_Lorimet.db"));
    // Held by pointer so that reset can close the connection before the tool opens the file, and a
    // fresh one can be opened later.
    auto program = std::make_unique<Database>(settings);
    createCompanyDatabase(*program);
    program->insert(
        QStringLiteral("tbl_app_productos"),
        {{"Id", 1}, {"Nombre", QStringLiteral("Pérez Jabón")}, {"CodigoDeBarras", QStringLiteral("ÁÉ-7501")}});
    program->insert(QStringLiteral("tbl_app_productos"),
                    {{"Id", 2}, {"Nombre", QStringLiteral("Piña")}, {"CodigoDeBarras", QStringLiteral("ñ-7502")}});
    program.reset();

    // Runs one SQL text in a separate sqlite3 process, which must be on the search path, and
    // returns what it prints without the trailing newline. A failed expectation here is recorded,
    // but the test goes on.
    const auto tool = [&](const QString& sql) {
        QProcess sqlite3;
        sqlite3.start(QStringLiteral("sqlite3"), {settings.path, sql});
        EXPECT_TRUE(sqlite3.waitForFinished(30000));
        EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
        return QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed();
    };
    // The check also compares index entries and their order with the table, so it needs every
    // collation the indexes use. Getting ok shows that the stock tool has them all.
    EXPECT_EQ(tool(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // The lower-case text finds the seeded Principal, so ASCII case is ignored even without the
    // program's own functions.
    EXPECT_EQ(tool(QStringLiteral("SELECT Id FROM Tbl_app_empresas WHERE Empresa='principal'")), QStringLiteral("1"));
    // The tool adds an index entry under its own ordering; the program must later find this row
    // through the same index.
    tool(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras) VALUES (3, 'Álvarez', 'ÉÑ-7503')"));
    EXPECT_EQ(tool(QStringLiteral("SELECT count(*) FROM tbl_app_productos")), QStringLiteral("3"));
    EXPECT_EQ(tool(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    program = std::make_unique<Database>(settings);
    // All matching ids come back as one text, so a result of 1 shows both that row 1 matched and
    // that no other row did.
    const auto ids = [&](const QString& where, const QString& value) {
        return program
            ->scalar(QStringLiteral("SELECT group_concat(Id) FROM tbl_app_productos WHERE ") + where, {{"v", value}})
            .toString();
    };
    // equalsCi supplies the condition together with its parameters, and the two must be passed on
    // as a pair.
    const auto equalIds = [&](const QString& value) {
        const BoundCondition equal = program->dialect().equalsCi(QStringLiteral("Nombre"), QStringLiteral("v"), value);
        return program
            ->scalar(QStringLiteral("SELECT group_concat(Id) FROM tbl_app_productos WHERE ") + equal.sql, equal.params)
            .toString();
    };
    // The capital É of the pattern has to match the stored é, which SQLite's built-in LIKE does
    // not do.
    EXPECT_EQ(ids(QStringLiteral("Nombre LIKE :v"), QStringLiteral("PÉREZ%")), QStringLiteral("1"));
    EXPECT_EQ(equalIds(QStringLiteral("PÉREZ JABÓN")), QStringLiteral("1"));
    // Plain equality is given é and ó exactly as stored and varies only the ASCII letters.
    // Differences in accented capitals go through equalsCi, as in the lines around this one.
    EXPECT_EQ(ids(QStringLiteral("Nombre = :v"), QStringLiteral("pérez JABóN")), QStringLiteral("1"));
    EXPECT_EQ(equalIds(QStringLiteral("ÁLVAREZ")), QStringLiteral("3"));
    EXPECT_EQ(ids(QStringLiteral("CodigoDeBarras = :v"), QStringLiteral("ÁÉ-7501")), QStringLiteral("1"));
    // Rows the program adds keep the indexes as the tool orders them.
    program->insert(QStringLiteral("tbl_app_productos"), {{"Id", 4}, {"CodigoDeBarras", QStringLiteral("àé-7504")}});
    program.reset();
    EXPECT_EQ(tool(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_P(SchemaBuilderTest, NamesWorkInAnyLetterCase) {
    db().exec(QStringLiteral("INSERT INTO TBL_APP_SALDOS (ID, TOTAL) VALUES (7, 10)"));
    EXPECT_EQ(count(QStringLiteral("SELECT total FROM tbl_app_saldos WHERE id = 7")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT Total FROM Tbl_App_Saldos WHERE Id = 7")), 10);
    EXPECT_EQ(db().exec(QStringLiteral("SELECT * FROM TBL_APP_SALDOS")).record().count(), 37);
}

TEST_P(SchemaBuilderTest, HasExactlyOneCountersRow) {
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_consecutivos")), 1);
    // The counter starts at 1, not at 0.
    EXPECT_EQ(count(QStringLiteral("SELECT Notas FROM tbl_app_consecutivos")), 1);
}

// A returned line may come back in several partial returns, a remission
// number again after the counter is set back, and a note once per
// cancelled invoice: these copies keep the number without making it unique.
TEST_P(SchemaBuilderTest, CopiesAcceptTheSameNumberTwice) {
    for (const char* table :
         {"tbl_app_kardexdevoluciones", "tbl_app_saldosRemisionescanceladas", "tbl_app_saldosfacturascanceladas"}) {
        for (int copy = 0; copy < 2; ++copy) db().insert(QString::fromLatin1(table), {{"Id", 40}});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id = 40").arg(QLatin1String(table))), 2) << table;
    }
    // In contrast to the three tables above, this one keeps Id unique, so the second insert must
    // throw.
    db().insert(QStringLiteral("tbl_app_saldoscanceladas"), {{"Id", 40}});
    EXPECT_THROW(db().insert(QStringLiteral("tbl_app_saldoscanceladas"), {{"Id", 40}}), DbError);
}

TEST_P(SchemaBuilderTest, EngineNumbersRowsThatWritersAppendWithoutId) {
    const struct {
        const char* table;
        const char* column;
    } appended[] = {{"tbl_app_movimientospasivos", "tipo"}, {"tbl_hist_mercancias", "Familia"},
                    {"tbl_hist_bancos", "Cuenta"},          {"tbl_hist_pasivos", "Pasivo"},
                    {"Tbl_Rec_Movimientos", "Nota"},        {"Tbl_Rec_Respuestas", "Movimiento"}};
    // Each row sets one column and leaves Id out. Only the step from the first id to the second is
    // checked, so the test does not depend on where the numbering starts.
    for (const auto& a : appended) {
        const QString table = QString::fromLatin1(a.table);
        const QVariantMap row{{QString::fromLatin1(a.column), 1}};
        const qint64 first = db().insertReturningId(table, row);
        EXPECT_EQ(db().insertReturningId(table, row), first + 1) << a.table;
    }
}

MORVA_ON_BOTH_ENGINES(SchemaBuilderTest);

}  // namespace
}  // namespace morva::db
