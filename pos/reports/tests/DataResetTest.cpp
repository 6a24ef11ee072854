/*
 * Checks the data reset, in which ticked boxes name the areas to keep and the rest is emptied
 * after a backup. The first test covers the rules between boxes without a database. The others
 * seed a few linked records, press the dialog's button through reset and then look at the tables,
 * the counters, the name index and the backup file. They also check that a refusal, a failed
 * backup or an error half way leaves the data as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "pos/reports/data/Reiniciacion.h"
#include "pos/reports/data/ResetAreas.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "schema/Backup.h"
#include "tests/support/NameIndexCheck.h"

namespace morva::reports::test {
namespace {

TEST(ResetBoxes, ParentsCarryTheirDependents) {
    QSet<QString> enabled;
    // clickBox returns the new set of ticked boxes but changes the enabled set in place, so the
    // same variable must be passed on from call to call.
    QSet<QString> ticked = clickBox({}, enabled, "CheckBox1", true);
    EXPECT_EQ(ticked, (QSet<QString>{"CheckBox1", "CheckBox3", "CheckBox17", "CheckBox18"}));
    EXPECT_EQ(enabled, (QSet<QString>{"CheckBox3", "CheckBox17", "CheckBox18"}));
    ticked = clickBox(ticked, enabled, "CheckBox17", false);  // a dependent may be unticked alone
    ticked = clickBox(ticked, enabled, "CheckBox4", true);
    EXPECT_TRUE(ticked.contains("CheckBox14"));
    // Unticking the parent clears the dependents still ticked and disables them. The pair 4 and 14
    // belongs to another parent and stays.
    ticked = clickBox(ticked, enabled, "CheckBox1", false);
    EXPECT_EQ(ticked, (QSet<QString>{"CheckBox4", "CheckBox14"}));
    EXPECT_EQ(enabled, (QSet<QString>{"CheckBox14"}));
}

class DataResetTest : public ReportsTest {
protected:
    void SetUpWithDatabase() override {
        ReportsTest::SetUpWithDatabase();
        addProduct(1, "Jabón", {{"Existencia", 10}});
        addCustomer(5, "Ana");
        ctx->cnn().insert("tbl_app_credito", {{"Id", 1}, {"Documento", 7}, {"Cliente", 5}});
        addNote(50, "2024-05-10 10:00:00");
        for (int i = 0; i < 3; ++i) addLine("2024-05-10 10:00:00", {{"Codigo", 1}, {"Cantidad", 1}, {"Saldo", 50}});
        ctx->cnn().insert("Tbl_App_SaldosCambios", {{"Total", 5}});
        // The values all lie above 1, so that a counter put back to its start can be told from one
        // left alone.
        ctx->cnn().exec(
            "update tbl_app_consecutivos set Notas = 51, Productos = 2, Remisiones = 9, OrdenesProduccion = 4, "
            "FacturaConsecutivo = 30");
        dialog = std::make_unique<TFrmReiniciacion>(*ctx);
    }
    void TearDown() override {
        // The dialog was built on ctx, so it has to go before the base class tears that down.
        dialog.reset();
        ReportsTest::TearDown();
    }

    void reset() {
        messages.texts.clear();
        messages.answers = {true, true};
        dialog->BitBtn1->click();
    }
    int count(const QString& table) { return ctx->cnn().scalar("select count(*) from " + table).toInt(); }
    QString backupFile() const {
        // Worked out from the same clock and folder as the session in use, so the test can find
        // the file that the dialog writes.
        return db::deletionBackupPath(ctx->cnn(), ctx->session().companyFilesFolder(), clock.now());
    }

    std::unique_ptr<TFrmReiniciacion> dialog;
};

TEST_P(DataResetTest, NothingTickedEmptiesEveryArea) {
    reset();
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado!!!");
    EXPECT_EQ(dialog->PB->value(), 38);
    for (const char* table : {"tbl_app_productos", "tbl_app_clientes", "tbl_app_credito", "tbl_app_saldos",
                              "tbl_app_kardex", "Tbl_App_SaldosCambios"})
        EXPECT_EQ(count(table), 0) << table;
    // The users table is not left empty: one user, admin, remains so that somebody can log in.
    EXPECT_EQ(ctx->cnn().scalar("select Usuario from tbl_app_usuarios").toString(), "admin");
    EXPECT_EQ(count("tbl_app_usuarios"), 1);
    // Five counters at 1 each add up to 5.
    EXPECT_EQ(ctx->cnn()
                  .scalar("select Notas + Productos + Remisiones + OrdenesProduccion + FacturaConsecutivo "
                          "from tbl_app_consecutivos")
                  .toInt(),
              5);
    // Seeded tables number from 1 again; the others keep their numbering.
    EXPECT_EQ(ctx->cnn().insertReturningId("Tbl_App_SaldosCambios", {{"Total", 1}}), 1);
    // Three lines were seeded and deleted, so the next number is 4.
    EXPECT_EQ(ctx->cnn().insertReturningId("tbl_app_kardex", {{"Codigo", 1}}), 4);
    morva::test::expectNameIndexInStep(ctx->cnn(), {"jab"});
    addProduct(1, "Jabón");  // after the reset, single products are indexed again
    morva::test::expectNameIndexInStep(ctx->cnn(), {"jab"});

    ASSERT_TRUE(db::verifyBackup(engine(), backupFile()));
    // An SQLite copy can be opened as a database. Its three lines show that it was taken before
    // the deletion.
    if (engine() == db::Engine::SQLite) {
        db::ConnectionSettings copy;
        copy.path = backupFile();
        db::Database backup(copy);
        EXPECT_EQ(backup.scalar("select count(*) from tbl_app_kardex").toInt(), 3);
    }
}

TEST_P(DataResetTest, SelectAllKeepsEverythingButStillBacksUp) {
    dialog->ChkSelectall->click();
    EXPECT_TRUE(dialog->CheckBox3->isChecked() && dialog->CheckBox3->isEnabled());
    reset();
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado!!!");
    // One product, three lines and one credit.
    EXPECT_EQ(count("tbl_app_productos") + count("tbl_app_kardex") + count("tbl_app_credito"), 5);
    EXPECT_TRUE(QFile::exists(backupFile()));
}

TEST_P(DataResetTest, CreditsKeptWithSalesEmptiedLoseTheirNote) {
    dialog->CheckBox4->click();
    EXPECT_TRUE(dialog->CheckBox14->isChecked());
    reset();
    EXPECT_EQ(count("tbl_app_kardex"), 0);
    // The credit pointed to note 7. With the sales gone the number is set to 0, so that it cannot
    // match a later note once numbering restarts.
    EXPECT_EQ(ctx->cnn().scalar("select Documento from tbl_app_credito").toInt(), 0);
    EXPECT_EQ(count("tbl_app_clientes"), 1);
}

TEST_P(DataResetTest, AFailureHalfWayChangesNothing) {
    // An older database without the table of area 20.
    ctx->cnn().exec(QString("drop table tbl_app_kardexRemisiones") +
                    (engine() == db::Engine::PostgreSQL ? " cascade" : ""));
    reset();
    EXPECT_EQ(messages.texts.last(), "No fue posible reiniciar los datos, no se modificó ninguna información");
    // Everything emptied before the missing table was reached has to be back, and so do the
    // counters and the name index checked below.
    EXPECT_EQ(count("tbl_app_productos") + count("tbl_app_kardex") + count("tbl_app_credito"), 5);
    EXPECT_EQ(ctx->cnn().scalar("select Notas from tbl_app_consecutivos").toInt(), 51);
    morva::test::expectNameIndexInStep(ctx->cnn(), {"jab"});
}

TEST_P(DataResetTest, NoToTheSecondQuestionOrNoBackupDeletesNothing) {
    messages.answers = {true, false};
    dialog->BitBtn1->click();
    EXPECT_EQ(count("tbl_app_kardex"), 3);
    // With a folder in its place the copy cannot be written. Both questions are answered yes this
    // time, so the failed backup alone must stop the deletion.
    QDir().mkpath(backupFile());  // a folder where the copy should go
    reset();
    EXPECT_EQ(messages.texts.last(), "Imposible crear archivo de respaldo, proceso detenido");
    EXPECT_EQ(count("tbl_app_kardex"), 3);
}

MORVA_ON_BOTH_ENGINES(DataResetTest);

}  // namespace
}  // namespace morva::reports::test
