/*
 * Tests the electronic wallet screen and the marketing media screen against a real database, on
 * both engines. Settings exist twice, as rows of tbl_app_configuracion and as fields of
 * ctx->conf(), so the tests look at both after a change. Resetting the wallets goes through
 * questions, a backup and then the deletion, and stopping at an earlier step must leave the later
 * ones undone. Answers to the questions are queued in messages.answers, and the texts shown are
 * collected in messages.texts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "pos/aftersales/wallet/Mercadotecnia.h"
#include "pos/aftersales/wallet/MonederoElectronico.h"
#include "pos/core/testing/CoreFixture.h"
#include "schema/Backup.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

// Wallets of 40, 10, 0 and -5; families "Ropa" 2 % and "Abarrotes" 0 %.
class Wallet : public core::test::CoreFixture {
protected:
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
        db::Database& d = ctx->cnn();
        int card = 0;
        for (double cantidad : {40.0, 10.0, 0.0, -5.0})
            d.insert("tbl_app_Monedero",
                     {{"CodigoMonedero", QString("MON%1").arg(++card)}, {"Cantidad", cantidad}, {"Cliente", 0}});
        d.insert("tbl_app_familias", {{"Id", 1}, {"Nombre", "Ropa"}, {"PorcentajeMonedero", 2}});
        d.insert("tbl_app_familias", {{"Id", 2}, {"Nombre", "Abarrotes"}, {"PorcentajeMonedero", 0}});
        // Rows 84 to 89 hold the same six values, in the same order, as the Mon fields set below.
        // Both copies have to start equal, or a test could not tell which one the screen changed.
        for (const auto& [id, valor] : std::initializer_list<std::pair<int, QString>>{
                 {84, "1"}, {85, "13"}, {86, "3"}, {87, "1"}, {88, "MON"}, {89, "2024-01-01"}})
            setSetting(d, id, valor);
        ctx->conf().MonAct = 1;
        ctx->conf().MonLonCod = 13;
        ctx->conf().MonLonIde = 3;
        ctx->conf().MonPosIde = 1;
        ctx->conf().MonIde = "MON";
        ctx->conf().MonFecha = "2024-01-01";
        messages.texts.clear();
    }
    // Reads the stored row itself, so a change that reached only ctx->conf() is noticed.
    QString row(int id) {
        return ctx->cnn().scalar("select Valor from tbl_app_configuracion where Id = :id", {{"id", id}}).toString();
    }
    int wallets() { return ctx->cnn().scalar("select count(*) from tbl_app_monedero").toInt(); }
    // The name contains the time, so this matches the screen's file only while the test clock
    // stands still.
    QString backupPath() const {
        return db::deletionBackupPath(ctx->cnn(), ctx->session().companyFilesFolder(), clock.now());
    }
};

TEST_P(Wallet, SwitchStoresAtOnceAndLayoutOnlyWholeNumbers) {
    TFrmMonederoElectronico w(*ctx);
    w.show();
    // Only wallets with money count: 40 + 10 = 50 in two wallets. The empty one and the one at -5
    // are left out of both figures.
    EXPECT_EQ(w.LblTotal->text(), "$50.00");
    EXPECT_EQ(w.LblCuantos->text(), "2");
    EXPECT_EQ(w.TxtLonCod->text(), "13");
    // The switch is stored on the click itself, without the save button, and turning it off also
    // locks the layout fields.
    w.ChkActivado->click();
    EXPECT_EQ(row(84), "0");
    EXPECT_EQ(ctx->conf().MonAct, 0);
    EXPECT_FALSE(w.Box->isEnabled());
    w.ChkActivado->click();
    EXPECT_EQ(row(84), "1");

    // One bad number blocks the whole save: the new identifier is fine by itself, yet neither its
    // row nor its field changes.
    w.TxtLonCod->setText("abc");
    w.TxtIde->setText("XYZ");
    w.BitBtn1->click();
    EXPECT_EQ(messages.texts.last(),
              "Las longitudes y la posición deben ser números enteros, por favor corrígelas, gracias");
    EXPECT_EQ(row(85), "13");
    EXPECT_EQ(row(88), "MON");
    EXPECT_EQ(ctx->conf().MonIde, "MON");
    // Discards what was typed and shows the stored values again.
    w.BitBtn2->click();
    EXPECT_EQ(w.TxtLonCod->text(), "13");
    EXPECT_EQ(w.TxtIde->text(), "MON");

    w.TxtLonCod->setText("12");
    w.TxtPosIde->setText("4");
    w.TxtIde->setText("XYZ");
    w.BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), "Datos Guardados!");
    // The three edited values are stored. Row 86 keeps its 3, and the date in row 89 is not
    // touched by a layout change.
    EXPECT_EQ(QStringList({row(85), row(86), row(87), row(88), row(89)}),
              QStringList({"12", "3", "4", "XYZ", "2024-01-01"}));
    EXPECT_EQ(ctx->conf().MonLonCod, 12);
    EXPECT_EQ(ctx->conf().MonPosIde, 4);
}

TEST_P(Wallet, FamilyPercentagesStoredAsTyped) {
    TFrmMonederoElectronico w(*ctx);
    ASSERT_EQ(w.DBGrid1->rowCount(), 2);
    // The grid is sorted by name, so row 0 is the family with Id 2 although it was inserted
    // second.
    EXPECT_EQ(w.DBGrid1->item(0, 0)->text(), "Abarrotes");
    // Changing the cell is enough to store it; there is no separate save step.
    w.DBGrid1->item(0, 1)->setText("1.5");
    EXPECT_EQ(ctx->cnn().scalar("select PorcentajeMonedero from tbl_app_familias where Id = 2").toDouble(), 1.5);
    // Text that is no number is refused, and the cell goes back to the stored 2.
    w.DBGrid1->item(1, 1)->setText("mucho");
    EXPECT_EQ(w.DBGrid1->item(1, 1)->text(), "2");
    EXPECT_EQ(ctx->cnn().scalar("select PorcentajeMonedero from tbl_app_familias where Id = 1").toDouble(), 2);
}

TEST_P(Wallet, ResetRefusedAtTheSecondQuestionDoesNothing) {
    TFrmMonederoElectronico w(*ctx);
    // Answers are used in the order of the questions, so this is yes to the first and no to the
    // second.
    messages.answers = {true, false};
    w.BitBtn3->click();
    EXPECT_EQ(wallets(), 4);
    // The backup does not start until the questions are answered, so a refusal leaves no file
    // behind.
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_EQ(messages.texts.size(), 2);
}

TEST_P(Wallet, ResetBacksUpTheDatabaseThenDeletesEveryWallet) {
    TFrmMonederoElectronico w(*ctx);
    w.show();
    // A complete reset asks one question more than the refused one above.
    messages.answers = {true, true, true};
    w.BitBtn3->click();
    EXPECT_EQ(messages.texts.last(), "Se han reseteado todos los monederos!!!");
    EXPECT_EQ(wallets(), 0);
    EXPECT_EQ(w.LblTotal->text(), "$0.00");
    EXPECT_EQ(w.LblCuantos->text(), "0");
    const QString file = backupPath();
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(db::verifyBackup(engine(), file));
    // The SQLite backup is itself a database file, so it can be opened and counted. For the other
    // engine the check ends with verifyBackup.
    if (engine() == db::Engine::SQLite) {
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith("Morva_Lorimet_17_May_2024_10_30_00_000"));
        db::ConnectionSettings copy;
        copy.engine = db::Engine::SQLite;
        copy.path = file;
        db::Database backup(copy);
        // Four wallets in the copy prove that it was taken before the deletion.
        EXPECT_EQ(backup.scalar("select count(*) from tbl_app_monedero").toInt(), 4);
    }
}

TEST_P(Wallet, NoBackupNoDeletion) {
    QDir().mkpath(backupPath());  // a folder where the copy should go
    TFrmMonederoElectronico w(*ctx);
    // Every question is answered with yes, so the failed copy is the only thing left that can stop
    // the deletion.
    messages.answers = {true, true, true};
    w.BitBtn3->click();
    EXPECT_EQ(messages.texts.last(), "Imposible crear archivo de respaldo, proceso detenido");
    EXPECT_EQ(wallets(), 4);
}

TEST_P(Wallet, MarketingMediaAndForcedChoice) {
    ctx->cnn().insert("tbl_app_mercadotecnia", {{"Nombre", "Radio"}});
    TFrmMercadotecnia w(*ctx);
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    // Adds a row to the grid, which gets its name in the next step.
    w.BitBtn1->click();
    ASSERT_EQ(w.DBGrid1->rowCount(), 2);
    w.DBGrid1->item(1, 0)->setText("Volantes");
    w.DBGrid1->item(0, 0)->setText("Radio local");
    // Two rows, not three or four: naming the new medium and renaming the old one must not insert
    // extra records.
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_mercadotecnia").toInt(), 2);
    EXPECT_EQ(ctx->cnn()
                  .scalar("select count(*) from tbl_app_mercadotecnia where Nombre in ('Volantes', 'Radio local')")
                  .toInt(),
              2);
    // The delete button acts on the current row, here the renamed first medium, so "Volantes" has
    // to be the one that stays.
    w.DBGrid1->setCurrentCell(0, 0);
    messages.answers = {true};
    w.BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer borrar el medio?");
    EXPECT_EQ(ctx->cnn().scalar("select Nombre from tbl_app_mercadotecnia").toString(), "Volantes");
    EXPECT_EQ(w.DBGrid1->rowCount(), 1);
    // Stored on the click, like the wallet switch, both in its row and in the configuration in
    // memory.
    w.ChkForzar->click();
    EXPECT_EQ(row(132), "1");
    EXPECT_EQ(ctx->conf().ConfForzarMerca, 1);
}

MORVA_ON_BOTH_ENGINES(Wallet);

}  // namespace
}  // namespace morva::aftersales::test
