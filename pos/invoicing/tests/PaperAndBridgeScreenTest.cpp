/*
 * Drives the real invoice screen through its widgets in modes 1, 2 and 4 and checks what was
 * printed, written or stored. The set-up registers the module and adds customer 5 and note 12;
 * open() then sets the mode and triggers the menu action, and choose() fills in note and customer
 * as a user would. Reports are caught in a list instead of being displayed, so a test can read
 * their form name and data. Number counters and note columns are read straight from the database
 * after each click.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "pos/core/testing/MainWindowFixture.h"
#include "pos/invoicing/InvoicingModule.h"
#include "pos/invoicing/bridge/BridgeTexts.h"
#include "pos/invoicing/paper/PaperTexts.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "schema/SqlTime.h"

namespace morva::invoicing::test {
namespace {

// "Generar Factura" and "Reimprimir Factura" of the invoice screen in the
// modes that stamp nothing.
class PaperAndBridgeScreenTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        // A fatal failure in the base set-up only leaves that function, so without this return the
        // lines below would go on with a context that may not be ready.
        if (HasFatalFailure()) return;
        registerInvoicingModule(modules);
        ctx->cnn().insert(QStringLiteral("tbl_app_clientes"),
                          {{"Id", 5}, {"Nombre", "Cliente Cinco"}, {"RazonSocial", "Cliente Cinco SA"}});
        // Here the counter is the next number to hand out: the first automatic invoice is A25 and
        // leaves 26.
        ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaSerie = 'A', FacturaConsecutivo = 25"));
        note(12);
    }
    // The note and its line agree: 2 x 10 without IVA is 20, plus 3.2 IVA makes 23.2. Subtotal on
    // the line already includes the IVA.
    void note(qint64 id) {
        ctx->cnn().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                             {"Fecha", db::sqlDateTime(clock.now())},
                                                             {"Total", 23.2},
                                                             {"Factura", "0"},
                                                             {"Cliente", 5},
                                                             {"Usuario", 2},
                                                             {"Iva", 16}});
        ctx->cnn().insert(QStringLiteral("tbl_app_kardex"), {{"Codigo", 1},
                                                             {"Nombre", "Pan"},
                                                             {"PrecioSIVA", 10},
                                                             {"Cantidad", 2},
                                                             {"Subtotal", 23.2},
                                                             {"TotalIVA", 3.2},
                                                             {"Saldo", id},
                                                             {"Unidad", "Pieza"}});
    }
    TFrmFacturacion* open(int mode, int conseAuto = 0) {
        // Rights come before the main window, and the configuration before the action that opens
        // the screen, so that the screen starts out in the wanted mode.
        grant(2, {11, 12});
        openMainWindow(2);
        ctx->conf().ConfTipoFactura = mode;
        ctx->conf().ConfConseAuto = conseAuto;
        main->action(QStringLiteral("AcFacturacion"))->trigger();
        // Gives null when the screen didn't open or has another type, which is why callers assert
        // the result before using it.
        auto* f = qobject_cast<TFrmFacturacion*>(main->findScreen(QStringLiteral("FrmFacturacion")));
        if (f)
            f->showInvoiceReport = [this](const QString& form, const report::ReportData& data) {
                // Keeps form name and data of each report in the order printed, so a first print
                // is entry 0 and its reprint entry 1.
                shown.push_back({form, data});
            };
        return f;
    }
    void choose(TFrmFacturacion* f, const QString& note) {
        // The note has to be in the list before generating, so its number is typed and BitBtn8
        // clicked before the customer is looked up.
        f->TxtNota->setText(note);
        f->BitBtn8->click();
        f->txtnocliente->setText(QStringLiteral("5"));
        f->BuscaCliente();
    }
    QString column(const char* name, qint64 note) {
        return ctx->cnn()
            .scalar(QStringLiteral("SELECT %1 FROM tbl_app_saldos WHERE Id = :id").arg(QLatin1String(name)),
                    {{"id", note}})
            .toString();
    }
    qint64 counter(const char* name) {
        return ctx->cnn()
            .scalar(QStringLiteral("SELECT %1 FROM tbl_app_consecutivos").arg(QLatin1String(name)))
            .toLongLong();
    }
    QString printedFolio(size_t i) {
        // Reads the folio from the first row of the report's lines; at() throws if fewer reports
        // were caught.
        const report::DataSet* lines = shown.at(i).data.dataSet(QStringLiteral("Fdata"));
        return lines->value(0, lines->fieldIndex(QStringLiteral("facturafolio"))).toString();
    }

    struct Shown {
        QString form;
        report::ReportData data;
    };
    std::vector<Shown> shown;
};

TEST_P(PaperAndBridgeScreenTest, AutomaticNumberIsTakenEvenWhenTheListIsEmpty) {
    TFrmFacturacion* f = open(2, 1);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->txtfactura->isEnabled());
    choose(f, QStringLiteral("12"));
    f->BitBtn1->click();
    ASSERT_EQ(shown.size(), 1u) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(shown[0].form, "FacturaCB");
    EXPECT_EQ(printedFolio(0), "A25");
    EXPECT_EQ(column("Factura", 12), "A25");
    EXPECT_EQ(counter("FacturaConsecutivo"), 26);
    // A finished invoice empties the list and drops the customer, which is why the customer is
    // entered again below.
    EXPECT_EQ(f->LstNotas->count(), 0);
    EXPECT_FALSE(f->customer());

    f->txtnocliente->setText(QStringLiteral("5"));
    f->BuscaCliente();
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoNotesChosen));
    // The second click is refused for want of notes, yet the number was taken before that check:
    // the box shows A26 and the counter moves on to 27.
    EXPECT_EQ(f->txtfactura->text(), "A26");
    EXPECT_EQ(counter("FacturaConsecutivo"), 27);
    // A refusal keeps the customer and leaves the button usable, so the user can add notes and try
    // again.
    EXPECT_EQ(f->customer(), 5);
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    closeChildren();
}

TEST_P(PaperAndBridgeScreenTest, TypedNumberChecksThenTheInvoiceAndItsReprint) {
    note(13);
    // Gives folio F1 to another note, so that typing F1 below meets a number already in use.
    ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = 'F1' WHERE Id = 13"));
    TFrmFacturacion* f = open(1, 1);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->txtfactura->isEnabled());  // mode 1 takes no automatic number
    choose(f, QStringLiteral("12"));
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoInvoiceNumber));
    f->txtfactura->setText(QStringLiteral("F1"));
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kInvoiceNumberExists));
    // The refused number is left selected for retyping, and the chosen note stays in the list.
    EXPECT_EQ(f->txtfactura->selectedText(), "F1");
    EXPECT_EQ(f->LstNotas->count(), 1);
    EXPECT_TRUE(shown.empty());

    f->txtfactura->setText(QStringLiteral("F2"));
    f->BitBtn1->click();
    ASSERT_EQ(shown.size(), 1u) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(shown[0].form, "FacturaPI");
    EXPECT_TRUE(shown[0].data.dataSet(QStringLiteral("DSTotales")));
    EXPECT_EQ(column("Factura", 12), "F2");
    EXPECT_EQ(column("ClienteFactura", 12).toInt(), 5);
    EXPECT_EQ(db::dateTimeOf(ctx->cnn().scalar(QStringLiteral("SELECT FechaFactura FROM tbl_app_saldos WHERE Id = 12")))
                  .toString(Qt::ISODate),
              clock.now().toString(Qt::ISODate));
    // A typed number doesn't touch the automatic counter, which is still at its starting value.
    EXPECT_EQ(counter("FacturaConsecutivo"), 25);

    // IndiceFacturas runs parallel to the rows of LstFacturas, so the position of F2 in it is also
    // the row to select.
    const auto row = std::find(f->IndiceFacturas.begin(), f->IndiceFacturas.end(), QStringLiteral("F2"));
    ASSERT_NE(row, f->IndiceFacturas.end());
    f->LstFacturas->setCurrentRow(int(row - f->IndiceFacturas.begin()));
    f->BitBtn2->click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].form, "FacturaPI");
    // The reprint must carry the folio already stored, not a new one.
    EXPECT_EQ(printedFolio(1), "F2");
    EXPECT_EQ(shown[1].data.variable("IVA").toString(), "16%");
    closeChildren();
}

TEST_P(PaperAndBridgeScreenTest, BridgeFileCarriesTheConfiguredRate) {
    // Set before the screen is opened, since the rate is expected in the file and on the note.
    ctx->conf().ConfIVA = 16;
    TFrmFacturacion* f = open(4);
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("12"));
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kBridgeDone));
    QFile file(QDir(ctx->session().RutaSistema()).filePath(QStringLiteral("BridegeTXTFactureya/GENERAR_NUM00001.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting counts from zero, so this is the sixteenth field of the second line.
    EXPECT_EQ(file.readAll().split('\n').value(1).split(';').value(15), "16");
    // The note gets the number of the bridge file, 1 as in NUM00001, and it comes from the
    // Factureya counter rather than from the invoice series at 25.
    EXPECT_EQ(column("Factura", 12), "1");
    EXPECT_EQ(column("Iva", 12).toInt(), 16);
    EXPECT_EQ(counter("Factureya"), 1);
    EXPECT_EQ(f->LstNotas->count(), 0);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(PaperAndBridgeScreenTest);

}  // namespace
}  // namespace morva::invoicing::test
