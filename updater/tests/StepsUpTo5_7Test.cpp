/*
 * Checks the steps from versions 5.6, 5.6.1 and 5.6.2. Two cases rebuild the cancelled invoices
 * with a unique Id, run the step from 5.6.1 and then insert the same Id twice, once with a plain
 * table and once with a foreign key pointing at it. The third removes settings, modules, grants,
 * tables and a column, and chains all three steps to bring them back. Each case also expects that
 * no logged line contains the word Error.
 */
#include <gtest/gtest.h>

#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "schema/Views.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_7Test : public StepTest {
protected:
    // The cancelled invoices with the unique Id they had before 5.6.1.
    void keyedCancelledInvoices() {
        db::dropViews(db());
        db().exec("DROP TABLE tbl_app_saldosfacturascanceladas");
        // Works on a copy, so setting the key here does not change the manifest that other code
        // reads.
        db::Table keyed = db::Manifest::get().require(u"tbl_app_saldosfacturascanceladas");
        keyed.key = "Id";
        db().exec(db::createTableStatement(keyed, GetParam()));
    }
};

TEST_P(StepsUpTo5_7Test, CancelledInvoicesMayRepeatAnIdOnceTheStepHasRun) {
    keyedCancelledInvoices();
    // The Id is now unique twice over, by the key and by this index. If the step removed only one
    // of them, the second insert of 7 could not succeed.
    db().exec("CREATE UNIQUE INDEX ux_facturascanceladas_id ON tbl_app_saldosfacturascanceladas (Id)");
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 7}});
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.6.1", {chainStep("5.6.1", &actualizarDesde5_6_1)}, ui), UpdateDriver::Result::Finished)
        << ui.lines.join('\n').toStdString();
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 7}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldosfacturascanceladas WHERE Id = 7"), 2);
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
}

// A foreign key an installation made onto the Id cannot hold once the Id may
// repeat: the step goes on without it and says so.
TEST_P(StepsUpTo5_7Test, AHandMadeForeignKeyOntoTheIdGoesAndIsTold) {
    keyedCancelledInvoices();
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 7}});
    // The reference is accepted because Id is still the table's key at this point.
    db().exec(
        "CREATE TABLE notas_aclaradas (Nota INTEGER, Factura INTEGER REFERENCES "
        "tbl_app_saldosfacturascanceladas (Id))");
    db().insert("notas_aclaradas", {{"Nota", 1}, {"Factura", 7}});
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.6.1", {chainStep("5.6.1", &actualizarDesde5_6_1)}, ui), UpdateDriver::Result::Finished)
        << ui.lines.join('\n').toStdString();
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 7}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldosfacturascanceladas WHERE Id = 7"), 2);
    // Only the constraint may go; the row that used it stays with its value.
    EXPECT_EQ(count("SELECT COUNT(*) FROM notas_aclaradas WHERE Factura = 7"), 1);
    const QStringList told = ui.lines.filter("llave foránea");
    // Stops here unless there is exactly one such line, because the check below reads the first
    // element.
    ASSERT_EQ(told.size(), 1) << ui.lines.join('\n').toStdString();
    // The time stamp comes before this text, hence the comparison of the end. Case is ignored
    // because PostgreSQL folds unquoted names to lower case, so Factura may come back as factura.
    EXPECT_TRUE(
        told[0].endsWith(" - No se pudo conservar la llave foránea de la columna Factura de la tabla "
                         "notas_aclaradas: la columna Id de la tabla tbl_app_saldosfacturascanceladas ya no es "
                         "única",
                         Qt::CaseInsensitive))
        << told[0].toStdString();
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
}

TEST_P(StepsUpTo5_7Test, ServiceSettingsModulesAndTablesFromFiveSix) {
    // The views have to go before the tables and the column that they may read.
    db::dropViews(db());
    for (const char* sql :
         {"DROP TABLE Tbl_Rec_Carriers", "DROP TABLE Tbl_Rec_Respuestas",
          "ALTER TABLE tbl_app_kardex DROP COLUMN Movimiento", "DELETE FROM tbl_app_configuracion WHERE Id > 180",
          "DELETE FROM Tbl_App_Modulos WHERE Id > 318", "DELETE FROM Tbl_App_Permisos WHERE Modulo > 318"})
        db().exec(QString::fromLatin1(sql));
    // The steps are listed in version order, each one starting where the one before it ends.
    QList<UpgradeStep> steps{chainStep("5.6", &actualizarDesde5_6), chainStep("5.6.1", &actualizarDesde5_6_1),
                             chainStep("5.6.2", &actualizarDesde5_6_2)};
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.6", steps, ui), UpdateDriver::Result::Finished) << ui.lines.join('\n').toStdString();
    EXPECT_EQ(text("SELECT Nombre FROM tbl_app_configuracion WHERE Id = 206"), "Sucursal País");
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 197"), "0");
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 191"), "");
    EXPECT_EQ(text("SELECT Nombre FROM Tbl_App_Modulos WHERE Id = 334"), "Vender Recargas y Pago de Servicios");
    // Modules 319 to 334 are 334 - 319 + 1 = 16, so user 1 must hold one grant for each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo BETWEEN 319 AND 334"), 16);
    // The sum is 0 only if both tables exist and are empty, since a missing table would make its
    // query fail.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Rec_Carriers") + count("SELECT COUNT(*) FROM Tbl_Rec_Respuestas"), 0);
    EXPECT_EQ(count("SELECT COUNT(Movimiento) FROM tbl_app_kardex"), 0);
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_7Test);

}  // namespace
}  // namespace morva::updater::test
