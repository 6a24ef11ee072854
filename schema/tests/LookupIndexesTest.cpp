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

// What runs for every sale, every cash cut and every day reads the tables
// that grow with the business through an index: a full scan of one of them
// (even of a whole index) fails.
TEST(LookupIndexPlanTest, ReadsPerSaleCutAndDayNeverScanAGrowingTable) {
    test::TestDatabase sqlite(Engine::SQLite);
    createCompanyDatabase(sqlite.db());
    const QString day = QStringLiteral(" BETWEEN '2026-11-15 00:00:00' AND '2026-11-15 23:59:59'");
    QStringList statements = {
        // Per sale: the ticket, its extra data, credit and e-wallet.
        QStringLiteral("SELECT * FROM tbl_app_kardex WHERE Saldo = 5"),
        QStringLiteral("SELECT * FROM Tbl_App_SaldosDatosExtras WHERE Nota = 5"),
        QStringLiteral("SELECT * FROM tbl_app_credito WHERE Documento = 5"),
        QStringLiteral("SELECT * FROM tbl_app_credito WHERE saldo > 0 AND cliente = 3"),
        QStringLiteral("SELECT * FROM tbl_app_KardexMonedero WHERE Nota = 5"),
        QStringLiteral("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 7 AND Almacen = 1"),
        QStringLiteral("SELECT * FROM tbl_app_productos WHERE CodigoDeBarras = '750'"),
        // Per day: the daily report, the cash cut of a day, the cut's own row.
        QStringLiteral("SELECT * FROM tbl_app_saldoscanceladas WHERE FechaCancelacion") + day +
            QStringLiteral(" AND Usuario = 1"),
        QStringLiteral("SELECT * FROM tbl_app_cortedecaja WHERE Fecha") + day + QStringLiteral(" AND Usuario = 1"),
    };
    // Per day and per shift: each table a cut counts, read and then closed.
    for (const char* table : {"tbl_app_saldos", "tbl_app_KardexRetiros", "tbl_app_credito", "tbl_app_kardexcredito",
                              "tbl_app_saldoscanceladas", "tbl_app_saldospagosapartados", "tbl_app_kardex"}) {
        statements << QStringLiteral("SELECT * FROM %1 WHERE Usuario = 1 AND Corte = 0").arg(table)
                   << QStringLiteral("UPDATE %1 SET Corte = 1 WHERE Usuario = 1 AND Corte = 0").arg(table);
        if (QLatin1String(table) != QLatin1String("tbl_app_saldoscanceladas"))
            statements << QStringLiteral("SELECT * FROM %1 WHERE Fecha").arg(table) + day;
    }
    statements << QStringLiteral("UPDATE tbl_app_cortedecaja SET Corte = 1 WHERE Usuario = 1 AND Corte = 0");
    for (const QString& statement : statements) {
        QSqlQuery plan = sqlite.db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        while (plan.next()) {
            const QString step = plan.value(3).toString();
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN ")))
                << statement.toStdString() << ": " << step.toStdString();
        }
    }
}

}  // namespace
}  // namespace morva::db
