#include <gtest/gtest.h>

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/LookupIndexes.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class LookupIndexesTest : public EngineTest {
protected:
    QStringList indexes() {
        QStringList names;
        QSqlQuery query = db().exec(db().dialect().indexNames());
        while (query.next()) names << query.value(0).toString().toLower();
        return names;
    }
};

// The lookups that grow with the business; losing one of these indexes turns
// a ticket or a cash cut into a scan of every sale ever made.
TEST_P(LookupIndexesTest, NewDatabaseHasEveryGrowingLookupIndexed) {
    const QStringList existing = indexes();
    for (const char* name :
         {"ix_kardex_saldo", "ix_kardex_codigo", "ix_kardex_usuario_corte", "ix_saldos_fecha",
          "ix_saldos_usuario_corte", "ix_saldos_cliente", "ix_credito_documento", "ix_credito_cliente",
          "ix_kardexcredito_credito", "ix_kardexapartados_saldo", "ix_kardexremisiones_saldo", "ix_kardexcompras_saldo",
          "ix_cfdis_folio", "ix_kardexcfdi_folio", "ix_hist_preciosycostos_producto", "ix_kardexmonedero_codigo",
          "ux_existencias_producto_almacen", "ux_monedero_codigo"})
        EXPECT_TRUE(existing.contains(QString::fromLatin1(name))) << name;
    for (const QString& name : lookupIndexNames()) EXPECT_TRUE(existing.contains(name.toLower())) << name.toStdString();
}

TEST_P(LookupIndexesTest, ReopeningAddsOnlyWhatIsMissing) {
    db().exec(QStringLiteral("DROP INDEX ix_kardex_saldo"));
    const qsizetype before = indexes().size();
    createLookupIndexes(db());
    EXPECT_EQ(indexes().size(), before + 1);
    createLookupIndexes(db());
    EXPECT_EQ(indexes().size(), before + 1);
}

TEST_P(LookupIndexesTest, AnOlderDatabaseWithoutATableStillOpens) {
    db().exec(QStringLiteral("DROP TABLE tbl_app_kardexCFDI"));
    EXPECT_NO_THROW(createLookupIndexes(db()));
    EXPECT_FALSE(indexes().contains(QStringLiteral("ix_kardexcfdi_folio")));
}

MORVA_ON_BOTH_ENGINES(LookupIndexesTest);

// The ticket printed after every sale reads its lines by note.
TEST(LookupIndexPlanTest, TicketLinesAreReadThroughTheNoteIndex) {
    test::TestDatabase sqlite(Engine::SQLite);
    createCompanyDatabase(sqlite.db());
    QSqlQuery plan = sqlite.db().exec(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM tbl_app_kardex WHERE Saldo = 5"));
    ASSERT_TRUE(plan.next());
    EXPECT_TRUE(plan.value(3).toString().contains(QStringLiteral("ix_kardex_saldo")))
        << plan.value(3).toString().toStdString();
}

}  // namespace
}  // namespace morva::db
