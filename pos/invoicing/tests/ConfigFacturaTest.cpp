/*
 * Drives the invoicing settings dialog through its own widgets and compares the rows in the
 * database, the settings loaded in memory and the messages shown. Choosing a mode stores it at
 * once; BitBtn3 then opens the panel for that mode, BitBtn4 checks and stores its boxes, and
 * BitBtn5 closes it without storing. The tests prepare rows and counters before they ask for the
 * dialog, and snapshots of the whole settings table show when a refused save has changed nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QSqlQuery>
#include <QTimer>

#include "common/SecretBox.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/invoicing/InvoiceSource.h"
#include "pos/invoicing/InvoicingModule.h"
#include "pos/invoicing/settings/ConfigFactura.h"
#include "pos/invoicing/settings/ConfigTexts.h"
#include "reporting/TemplateEditor.h"

namespace morva::invoicing::test {
namespace {

class ConfigFacturaTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        if (HasFatalFailure()) return;
        registerInvoicingModule(modules);
        openMainWindow(1);
    }
    // The dialog as the program makes it, over the stored mode.
    TFrmConfigFactura& dialog(int storedMode) {
        // The mode goes into both the stored row and the loaded settings before the dialog is
        // asked for, so the two agree when it chooses its radio button.
        setSetting(ctx->cnn(), 69, QString::number(storedMode));
        ctx->conf().ConfTipoFactura = storedMode;
        return ctx->dialogs().get<TFrmConfigFactura>();
    }
    // Asks the database, not the loaded settings, so a test can compare the two.
    QString row(int id) {
        return ctx->cnn()
            .scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id"), {{"id", id}})
            .toString();
    }
    // Every settings row and the invoice counters, to see that nothing changed.
    QMap<QString, QString> stored() {
        QMap<QString, QString> all;
        QSqlQuery q = ctx->cnn().exec(QStringLiteral("SELECT Id, Valor FROM tbl_app_configuracion"));
        while (q.next()) all.insert(q.value(0).toString(), q.value(1).toString());
        QSqlQuery c = ctx->cnn().exec(
            QStringLiteral("SELECT FacturaSerie, FacturaConsecutivo FROM tbl_app_consecutivos"));
        // The key is a word while the other keys are numeric ids, so it cannot replace a settings
        // row; the value reads like A/40.
        if (c.next()) all.insert(QStringLiteral("serie"), c.value(0).toString() + '/' + c.value(1).toString());
        return all;
    }
    // The name of the template the designer opened on.
    QString designed(QPushButton* button) {
        QString shown;
        // The click blocks in the designer's modal loop, so the timer has to be queued first; it
        // fires inside that loop, notes the template and closes the window. Without a designer the
        // name stays empty.
        QTimer::singleShot(0, [&shown] {
            if (auto* editor = qobject_cast<report::TemplateEditor*>(QApplication::activeModalWidget())) {
                shown = editor->objectName();
                EXPECT_EQ(editor->problem(), "") << shown.toStdString();
                editor->reject();
            }
        });
        button->click();
        return shown;
    }
};

TEST_P(ConfigFacturaTest, ModeAndTheThreeSwitchesAreStoredAtTheClick) {
    TFrmConfigFactura& f = dialog(5);
    EXPECT_TRUE(f.RBT->isChecked());
    EXPECT_FALSE(f.RBC->isVisibleTo(&f));
    f.Rb33->click();
    EXPECT_EQ(row(69), "6");
    EXPECT_EQ(ctx->conf().ConfTipoFactura, 6);

    f.BitBtn3->click();
    // Member pointers let one loop check the stored row and the loaded setting of each switch
    // together.
    const std::tuple<QCheckBox*, int, QString core::Settings::*> switches[] = {
        {f.ChkMensajeSiempre, 177, &core::Settings::ConfMensajeSiempre},
        {f.Chk2015, 181, &core::Settings::ConfCnn2015},
        {f.ChkTLS, 213, &core::Settings::ConfUsarTLS}};
    for (const auto& [box, id, field] : switches) {
        for (const char* expected : {"1", "0"}) {
            box->setChecked(std::string(expected) == "0");  // the click turns it the other way
            box->click();
            EXPECT_EQ(row(id), expected) << id;
            EXPECT_EQ(ctx->conf().*field, expected) << id;
        }
    }
}

TEST_P(ConfigFacturaTest, StoredHiddenModeStaysChosenAndNothingIsStoredWithoutAPanel) {
    TFrmConfigFactura& f = dialog(4);
    EXPECT_TRUE(f.RBF->isChecked());
    const auto before = stored();
    f.BitBtn4->click();  // no panel shown yet
    EXPECT_TRUE(messages.texts.isEmpty());
    f.BitBtn3->click();
    EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(texts::kNoSettingsForMode)});
    EXPECT_FALSE(f.PanelSerie->isVisibleTo(&f) || f.PanelRemoto->isVisibleTo(&f) || f.PanelTimbrado->isVisibleTo(&f));
    f.BitBtn4->click();
    // Still the one message from BitBtn3: saving without a panel neither stores nor speaks.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(stored(), before);
}

TEST_P(ConfigFacturaTest, StampingPanelSealsThePasswordsAndKeepsTheFieldsInStep) {
    // Blanked so that the 1 read back later can only come from this save.
    setSetting(ctx->cnn(), 150, QString());
    setSetting(ctx->cnn(), 73, QStringLiteral("clave-en-claro"));  // as an earlier installation left it
    TFrmConfigFactura& f = dialog(6);
    f.BitBtn3->click();
    ASSERT_TRUE(f.PanelTimbrado->isVisibleTo(&f));
    EXPECT_TRUE(f.ChkPrueba->isChecked());
    EXPECT_EQ(f.TxtPassTim->text(), "clave-en-claro");
    EXPECT_EQ(f.TxtPassTim->echoMode(), QLineEdit::Password);

    f.TxtIVAtim->setText(QStringLiteral("8"));
    f.TxtClaveLlave->setText(QStringLiteral("12345678a"));
    f.TxtCorreo->setText(QStringLiteral("facturas@tienda.mx"));
    f.TxtSMTPPAss->setText(QStringLiteral("correo$1"));
    // An emptied port is not refused; it is saved as 3535, checked below.
    f.TxtSMTPPuerto->clear();
    f.ChkCorreoaut->setChecked(true);
    f.TxtSerieTim->setText(QStringLiteral("B"));
    f.TxtFolioTim->setText(QStringLiteral("100"));
    f.BitBtn4->click();
    EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(texts::kDatosGuardados)});
    EXPECT_FALSE(f.PanelTimbrado->isVisibleTo(&f));

    const SecretBox* box = ctx->installation().secrets();
    ASSERT_TRUE(box);
    // Password 73 was never typed in this test, yet saving the panel seals the clear text it
    // found.
    for (const auto& [id, clear] :
         {std::pair{73, "clave-en-claro"}, std::pair{149, "12345678a"}, std::pair{156, "correo$1"}}) {
        EXPECT_TRUE(SecretBox::isSealed(row(id).toStdString())) << id;
        EXPECT_EQ(box->open(row(id).toStdString()), clear) << id;
    }
    // Reads the rows as invoicing does, to show that sealed passwords reach it in the clear.
    const InvoiceSettings read = readInvoiceSettings(ctx->cnn(), box);
    EXPECT_EQ(read.accountPassword, "clave-en-claro");
    EXPECT_EQ(read.keyPassword, "12345678a");
    EXPECT_EQ(row(150), "1");
    EXPECT_EQ(row(158), "1");
    EXPECT_DOUBLE_EQ(ctx->conf().ConfIVA, 8);
    EXPECT_EQ(ctx->conf().ConfCuenta, "facturas@tienda.mx");
    EXPECT_EQ(ctx->conf().ConfSMTPPass, "correo$1");
    EXPECT_EQ(ctx->conf().ConfSMTPPuerto, "3535");
    EXPECT_EQ(ctx->conf().ConfCorreoAut, "1");
    EXPECT_EQ(stored().value("serie"), "B/100");

    // Shown again: the clear passwords, the stored series.
    f.BitBtn3->click();
    EXPECT_EQ(f.TxtSMTPPAss->text(), "correo$1");
    EXPECT_EQ(f.TxtClaveLlave->text(), "12345678a");
}

TEST_P(ConfigFacturaTest, GuardarChecksEveryBoxBeforeStoringAny) {
    // The highest stamped folio of series A is 40, so the box may say 40 but not 39.
    ctx->cnn().insert(QStringLiteral("Tbl_App_CFDIs"), {{"Serie", "A"}, {"Folio", "40"}, {"Resultado", "Timbrado"}});
    ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaSerie = 'A', FacturaConsecutivo = 40"));
    TFrmConfigFactura& f = dialog(6);
    f.BitBtn3->click();
    f.TxtCorreo->setText(QStringLiteral("otra@tienda.mx"));
    // Taken after the address was typed, so an equal map after each refusal proves that the valid
    // box was not stored alone.
    const auto before = stored();
    struct Case {
        const char* iva;
        const char* folio;
        QString refusal;
    };
    const Case cases[] = {
        {"abc", "41", QString::fromUtf8(texts::kNotANumber).arg("IVA")},
        {"16", "4x", QString::fromUtf8(texts::kNotAWholeNumber).arg("Folio")},
        {"16", "39", QString::fromUtf8(texts::kFolioBelowStamped).arg(39).arg("A").arg(40)},
    };
    for (const Case& c : cases) {
        f.TxtIVAtim->setText(QString::fromLatin1(c.iva));
        f.TxtFolioTim->setText(QString::fromLatin1(c.folio));
        f.BitBtn4->click();
        EXPECT_EQ(messages.texts.last(), c.refusal);
        EXPECT_EQ(stored(), before) << c.iva << " " << c.folio;
        EXPECT_TRUE(f.PanelTimbrado->isVisibleTo(&f));
    }
    // The IVA box still holds 16 from the last case, so the folio is the one thing put right.
    f.TxtFolioTim->setText(QStringLiteral("40"));
    f.BitBtn4->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kDatosGuardados));
    EXPECT_EQ(row(152), "otra@tienda.mx");
}

TEST_P(ConfigFacturaTest, SerialPanelAndCancelKeepTheBoxesForALaterGuardar) {
    ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaSerie = 'A', FacturaConsecutivo = 25"));
    TFrmConfigFactura& f = dialog(2);
    f.BitBtn3->click();
    ASSERT_TRUE(f.PanelSerie->isVisibleTo(&f));
    EXPECT_EQ(f.TxtSerie->text(), "A");
    EXPECT_EQ(f.TxtConsecutivo->text(), "25");
    f.TxtConsecutivo->setText(QStringLiteral("veinte"));
    f.BitBtn4->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNotAWholeNumber).arg("Consecutivo"));

    f.TxtSerie->setText(QStringLiteral("C"));
    f.TxtConsecutivo->setText(QStringLiteral("7"));
    f.ChkConseAuto->setChecked(false);
    // Cancel hides the panel but leaves the typed values in their boxes.
    f.BitBtn5->click();
    EXPECT_FALSE(f.PanelSerie->isVisibleTo(&f));
    EXPECT_EQ(stored().value("serie"), "A/25");
    // The panel is hidden, yet its boxes are stored, because it was opened before; with none ever
    // opened the same button does nothing.
    f.BitBtn4->click();
    EXPECT_EQ(stored().value("serie"), "C/7");
    EXPECT_EQ(row(138), "0");
    EXPECT_EQ(ctx->conf().ConfConseAuto, 0);
}

TEST_P(ConfigFacturaTest, RemotePanelPickersAndDesigners) {
    TFrmConfigFactura& f = dialog(3);
    f.BitBtn3->click();
    ASSERT_TRUE(f.PanelRemoto->isVisibleTo(&f));
    f.txtpass->setText(QStringLiteral("remota"));
    f.txtiva->setText(QStringLiteral("11"));
    f.BitBtn4->click();
    // Row 73 is the same one the stamping panel uses for its password.
    EXPECT_EQ(ctx->installation().secrets()->open(row(73).toStdString()), "remota");
    EXPECT_DOUBLE_EQ(ctx->conf().ConfIVA, 11);

    f.Rb33->click();
    f.BitBtn3->click();
    QStringList asked;
    // Stands in for the system file dialog and records folder and filter in the order asked.
    f.chooseFile = [&](const QString& folder, const QString& filter) {
        asked << folder << filter;
        return folder + QStringLiteral("/elegido");
    };
    f.BitBtn9->click();
    f.BitBtn10->click();
    const QString certificados = QDir(home()).filePath(QStringLiteral("Certificados"));
    // Two entries per button: the certificate first, then the key, both from the installation's
    // Certificados folder.
    EXPECT_EQ(asked, (QStringList{certificados, "Certificados (*.cer)", certificados, "Llaves Privadas (*.key)"}));
    EXPECT_EQ(f.TxtKey->text(), certificados + "/elegido");

    EXPECT_EQ(designed(f.BtnFormatoTim), "CFDI33");
    f.RBC->setChecked(true);
    f.BitBtn3->click();
    EXPECT_EQ(designed(f.BtnFormatoCB), "FacturaCB");
    f.RBP->setChecked(true);
    // For this mode BitBtn3 opens the designer itself instead of a panel.
    EXPECT_EQ(designed(f.BitBtn3), "FacturaPI");
    EXPECT_EQ(row(69), "1");
}

// GoogleTest runs TEST_P bodies only in an instantiated suite, which this line provides.
MORVA_ON_BOTH_ENGINES(ConfigFacturaTest);

}  // namespace
}  // namespace morva::invoicing::test
