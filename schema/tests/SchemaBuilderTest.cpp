#include <gtest/gtest.h>

#include <QSqlRecord>

#include "schema/Manifest.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class SchemaBuilderTest : public EngineTest {
protected:
    int columnCount(const QString& table) {
        return db().exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record().count();
    }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
};

TEST_P(SchemaBuilderTest, EveryManifestTableExistsWithItsColumns) {
    const struct {
        const char* table;
        int columns;
    } known[] = {{"tbl_app_saldos", 37},
                 {"tbl_app_kardex", 34},
                 {"tbl_app_productos", 49},
                 {"Tbl_Hist_ImportacionExcel", 49},
                 {"tbl_app_saldoscanceladas", 40},
                 {"tbl_App_Avisos", 11}};
    for (const auto& k : known) EXPECT_EQ(columnCount(QString::fromLatin1(k.table)), k.columns) << k.table;
    for (const Table& table : Manifest::get().tables())
        EXPECT_EQ(columnCount(table.name), table.columns.size()) << table.name.toStdString();
}

TEST_P(SchemaBuilderTest, NamesWorkInAnyLetterCase) {
    db().exec(QStringLiteral("INSERT INTO TBL_APP_SALDOS (ID, TOTAL) VALUES (7, 10)"));
    EXPECT_EQ(count(QStringLiteral("SELECT total FROM tbl_app_saldos WHERE id = 7")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT Total FROM Tbl_App_Saldos WHERE Id = 7")), 10);
    EXPECT_EQ(db().exec(QStringLiteral("SELECT * FROM TBL_APP_SALDOS")).record().count(), 37);
}

TEST_P(SchemaBuilderTest, HasExactlyOneCountersRow) {
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_consecutivos")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Notas FROM tbl_app_consecutivos")), 1);
}

MORVA_ON_BOTH_ENGINES(SchemaBuilderTest);

}  // namespace
}  // namespace morva::db
