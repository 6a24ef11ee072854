/*
 * Exercises the invoice screen inside a main window: notes and a customer are chosen through the
 * widgets, and the result is read from the database, the files, the messages and the fake
 * services. The fixture fills tables and settings; the stamping and remote services are fakes
 * whose addresses go into the installation's settings file. The screen's report and file-dialog
 * hooks are replaced by lambdas that record what they were handed. A test prepares its services
 * first, then opens the screen, and closes it at the end, while the lambdas' captures still exist.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/CurlHandle.h"
#include "common/IniFile.h"
#include "common/LazyLibrary.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/InvoicingModule.h"
#include "pos/invoicing/batch/FacturacionAutomatica.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "pos/invoicing/tests/FakeFel.h"
#include "pos/invoicing/tests/FakeRemote.h"
#include "pos/invoicing/tests/TestIssuer.h"
#include "schema/SqlTime.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HiddenLibrary.h"
#include "tests/support/SatFiles.h"
#include "tests/support/SmtpPeer.h"

namespace morva::invoicing::test {
namespace {

class FacturacionScreenTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        if (HasFatalFailure()) return;
        registerInvoicingModule(modules);
        // Customer 5 has no RFC here; stampWithFakeProvider adds it for the tests that stamp.
        ctx->cnn().insert(QStringLiteral("tbl_app_clientes"),
                          {{"Id", 5}, {"Nombre", "Cliente Cinco"}, {"Direccion", "Calle 1"}});
    }
    // Writes a note without lines: it can be listed and chosen, but a preview of it is refused.
    // Factura 0 marks it as not yet invoiced, and customer 0 shows as Público en General.
    void note(qint64 id, double total, int cliente = 0) {
        ctx->cnn().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                             {"Fecha", db::sqlDateTime(clock.now())},
                                                             {"Total", total},
                                                             {"Factura", "0"},
                                                             {"Cliente", cliente},
                                                             {"Usuario", 2}});
    }
    // A note of one line of `quantity` x 10.00 plus IVA.
    void noteWithLine(qint64 id, double quantity) {
        // Two pieces give an amount of 20.00, IVA of 3.20 and a note total of 23.20.
        const double amount = 10 * quantity, iva = amount * 0.16;
        ctx->cnn().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                             {"Fecha", db::sqlDateTime(clock.now())},
                                                             {"Total", amount + iva},
                                                             {"SubTotal", amount},
                                                             {"TotalIVA", iva},
                                                             {"Factura", "0"},
                                                             {"Cliente", 5},
                                                             {"Usuario", 2},
                                                             {"MetodoPago", "01-Efectivo"},
                                                             {"Iva", 16}});
        // The line belongs to the note through Saldo; its price is 11.60 with IVA and 10.00
        // without.
        ctx->cnn().insert(QStringLiteral("tbl_app_kardex"), {{"Codigo", 1},
                                                             {"Nombre", "Pan"},
                                                             {"Precio", 11.6},
                                                             {"PrecioSIVA", 10},
                                                             {"Cantidad", quantity},
                                                             {"TotalIVA", iva},
                                                             {"Saldo", id},
                                                             {"Unidad", "Pieza"},
                                                             {"Fecha", db::sqlDateTime(clock.now())}});
    }
    // The SAT's test issuer and the fake provider in the installation's settings.
    void stampWithFakeProvider() {
        for (const auto& [id, value] : testIssuerSettings()) setSetting(ctx->cnn(), id, value);
        // The counter holds the last folio used, so the first invoice stamped is A41.
        ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaSerie = 'A', FacturaConsecutivo = 40"));
        ctx->cnn().exec(
            QStringLiteral("UPDATE tbl_app_clientes SET RFC = 'XEXX010101000', RazonSocial = 'Cliente de "
                           "Prueba' WHERE Id = 5"));
        // The fake service's addresses and certificate file go into the settings file, where the
        // program looks for them; tests write them before the screen opens.
        const StampingEndpoints e = fel.endpoints();
        IniFile ini(ctx->installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
        ini.writeString("Timbrado", "URL33", e.url33);
        ini.writeString("Timbrado", "URL32", e.url32);
        ini.writeString("Timbrado", "Namespace", e.serviceNamespace);
        ini.writeString("Timbrado", "CA", e.caFile);
    }
    // Notes `ids` and customer 5 chosen, as the user chooses them.
    void choose(TFrmFacturacion* f, const QStringList& ids) {
        for (const QString& id : ids) {
            // The box holds one number, so each note is typed and added by its own click.
            f->TxtNota->setText(id);
            f->BitBtn8->click();
        }
        f->txtnocliente->setText(QStringLiteral("5"));
        // Setting the text by code does not count as finishing an edit, so the lookup is called
        // directly.
        f->BuscaCliente();
        f->CmbUsoCFDI->setCurrentIndex(0);
    }
    QString factura(qint64 note) {
        return ctx->cnn()
            .scalar(QStringLiteral("SELECT Factura FROM tbl_app_saldos WHERE Id = :id"), {{"id", note}})
            .toString();
    }
    qint64 count(const QString& table) {
        return ctx->cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    TFrmFacturacion* open(const QList<int>& granted, int mode = 6) {
        // Permissions come before the window and the mode before the action, so that the screen's
        // first activation already finds both.
        grant(2, granted);
        openMainWindow(2);
        ctx->conf().ConfTipoFactura = mode;
        main->action(QStringLiteral("AcFacturacion"))->trigger();
        return screen();
    }
    // The active invoice screen, or else the first one open.
    TFrmFacturacion* screen() {
        // Null when no invoice screen is open, so callers assert the result before use.
        return qobject_cast<TFrmFacturacion*>(main->findScreen(QStringLiteral("FrmFacturacion")));
    }
    // A stamped invoice A<folio> of customer 5 with its QR image, and its note 900 + folio, in the invoice list.
    void storedInvoice(int folio, const QString& uuid) {
        writeQrImage(qrImage(uuid), "?re=AAA010101AAA&id=" + uuid.toStdString());
        const QString now = db::sqlDateTime(clock.now());
        ctx->cnn().insert(QStringLiteral("Tbl_App_CFDIs"),
                          {{"Resultado", kStampedResult},
                           {"Serie", "A"},
                           {"Folio", QString::number(folio)},
                           {"UUID", uuid},
                           {"CFDI", "<cfdi:Comprobante Folio=\"" + QString::number(folio) + "\"/>"}});
        ctx->cnn().insert(QStringLiteral("tbl_app_saldosCFDI"), {{"Folio", folio}, {"Cliente", 5}, {"Total", 11.6}});
        // The invoice list is built from notes that carry a folio, so the stored invoice needs
        // this note: folio 125 gets note 1025.
        note(900 + folio, 11.6, 5);
        ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = :f, FechaFactura = :d WHERE Id = :id"),
                        {{"f", QString::number(folio)}, {"d", now}, {"id", 900 + folio}});
    }
    std::filesystem::path qrImage(const QString& uuid) {
        StoredInvoice invoice;
        // The UUID is the one field filled in, so the image is found by it and the server folder.
        invoice.uuid = uuid.toStdString();
        return invoiceQrPath(ctx->session().RutaServerArchivos().toStdString(), invoice);
    }
    void chooseInvoice(TFrmFacturacion* f, const QString& folio) {
        // IndiceFacturas runs parallel to the list widget, so the position of the folio in it is
        // the row to select.
        const auto found = std::find(f->IndiceFacturas.begin(), f->IndiceFacturas.end(), folio);
        // This assertion leaves just this helper; the calling test goes on, marked as failed.
        ASSERT_NE(found, f->IndiceFacturas.end()) << folio.toStdString();
        f->LstFacturas->setCurrentRow(int(found - f->IndiceFacturas.begin()));
    }
    // Stored invoice A125 of customer 5 (uno@cliente.mx), chosen on a screen of
    // mode 5 that mails through `smtpServer` ("host:port") without asking.
    TFrmFacturacion* invoiceToMail(const QString& smtpServer) {
        ctx->conf().ConfCuenta = QStringLiteral("facturas@empresa.mx");
        ctx->conf().ConfSMTPServer = smtpServer;
        // The server text carries its own port, which wins over this separate setting of 1: the
        // test peer listens on the former.
        ctx->conf().ConfSMTPPuerto = QStringLiteral("1");
        ctx->conf().ConfMensajeSiempre = QStringLiteral("0");
        storedInvoice(125, QStringLiteral("UUID-125"));
        ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_clientes SET Correo = 'uno@cliente.mx' WHERE Id = 5"));
        // The screen opens after the invoice is stored, so its first activation already lists it.
        TFrmFacturacion* f = open({11, 12, 13}, 5);
        if (f) chooseInvoice(f, QStringLiteral("125"));
        return f;
    }
    // The remote-generation service of mode 3 in the installation's settings.
    void remoteService(const FakeRemote& remote) {
        const remote::RemoteSettings r = remote.settings();
        IniFile ini(ctx->installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
        // Mode 3 finds its service under this section; the fake has to outlive the screen that
        // calls it.
        ini.writeString("ConexionRemota", "URL", r.endpoint.url);
        ini.writeString("ConexionRemota", "CA", r.endpoint.caFile);
        ini.writeString("ConexionRemota", "Namespace", r.serviceNamespace);
    }

    // One fake per test, so its counts, seen requests and switches begin afresh.
    FakeFel fel;
};

TEST_P(FacturacionScreenTest, SaleHandsOverExactlyItsNoteAndCustomer) {
    note(1001, 50, 5);
    note(1002, 70);  // another cashier's sale, saved after
    grant(2, {11, 12, 13});
    openMainWindow(2);
    ctx->conf().ConfTipoFactura = 6;
    // Hands over the note by id: the newer open note 1002 must not slip into the selection.
    main->invoicing().invoiceSale(1001, 5);
    TFrmFacturacion* f = screen();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->LstNotas->count(), 1);
    EXPECT_EQ(f->notesToInvoice().ids(), (std::vector<qint64>{1001}));
    EXPECT_EQ(f->LstNotas->item(0)->text(), QStringLiteral("Nota: 1001 - Contado Cliente No. 5 Importe: $50.00"));
    EXPECT_EQ(f->lblnombre->text(), QStringLiteral("Cliente Cinco"));
    EXPECT_EQ(f->customer(), 5);

    // Once note 1002 has a folio it is no longer open, and the hand-over ends in a message.
    ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = 'A9' WHERE Id = 1002"));
    main->invoicing().invoiceSale(1002, 5);
    EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(texts::kNoteNotFound)});
    closeChildren();
}

TEST_P(FacturacionScreenTest, PermissionsAtEachActivation) {
    TFrmFacturacion* f = open({11});
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_FALSE(f->BitBtn2->isEnabled());
    EXPECT_FALSE(f->BitBtn4->isEnabled());
    // Granted while the screen is open: the buttons change at the next activation, with no need to
    // open it again. Permission 12 frees BitBtn1 and BitBtn2, while BitBtn4 stays disabled.
    grant(2, {11, 12});
    f->FormActivate();
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_TRUE(f->BitBtn2->isEnabled());
    EXPECT_FALSE(f->BitBtn4->isEnabled());
    EXPECT_TRUE(f->CmbUsoCFDI->isVisibleTo(f));
    EXPECT_FALSE(f->txtfactura->isVisibleTo(f));
    closeChildren();
}

TEST_P(FacturacionScreenTest, ActivationListAndDuplicateNote) {
    // A note with total 0 is left out at activation; BitBtn11 brings it in, which makes the count
    // go from 1 to 2.
    note(10, 0);
    note(12, 25.5);
    TFrmFacturacion* f = open({11, 12});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->ChkNotas->count(), 1);
    EXPECT_EQ(f->ChkNotas->item(0)->text(), QStringLiteral("Nota: 12 - Contado Público en General Importe: $25.50"));
    f->BitBtn11->click();
    EXPECT_EQ(f->ChkNotas->count(), 2);
    // The second round adds the same note again: the selection stays at one and the message
    // appears once.
    for (int round = 0; round < 2; ++round) {
        f->ChkNotas->item(1)->setCheckState(Qt::Checked);
        f->BitBtn7->click();
    }
    EXPECT_EQ(f->LstNotas->count(), 1);
    EXPECT_EQ(messages.texts.count(QString::fromUtf8(texts::kNoteDuplicate)), 1);
    closeChildren();
}

TEST_P(FacturacionScreenTest, GenerateChecksAndCleanUp) {
    note(12, 25.5);
    TFrmFacturacion* f = open({11, 12});
    ASSERT_TRUE(f);
    // The customer is checked before the use of the CFDI, so each message appears with the earlier
    // gap filled.
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoCustomer));
    f->txtnocliente->setText(QStringLiteral("5"));
    f->BuscaCliente();
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoUsoCfdi));

    ctx->conf().ConfTipoFactura = 7;  // no mode: nothing is generated, the selection goes
    // Leading zeros are accepted: 0012 finds note 12.
    f->TxtNota->setText(QStringLiteral("0012"));
    f->BitBtn8->click();
    ASSERT_EQ(f->LstNotas->count(), 1);
    // Counted beforehand to show that the click in an unknown mode adds no message.
    const qsizetype shown = messages.texts.size();
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.size(), shown);
    EXPECT_EQ(f->LstNotas->count(), 0);
    EXPECT_FALSE(f->customer());
    EXPECT_TRUE(f->txtnocliente->text().isEmpty());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_EQ(ctx->cnn().scalar(QStringLiteral("SELECT Factura FROM tbl_app_saldos WHERE Id = 12")).toString(),
              QStringLiteral("0"));
    closeChildren();
}

TEST_P(FacturacionScreenTest, ReprintAndSaveXmlOfTheChosenInvoiceKeepTheCustomer) {
    const QString now = db::sqlDateTime(clock.now());
    // Mixed line ends show that saving writes the stored text unchanged, with no translation to
    // the system's own.
    const QString stored = QStringLiteral("<?xml version=\"1.0\"?>\n<cfdi:Comprobante\r\n Folio=\"125\"/>\n");
    for (const auto& [folio, uuid] : {std::pair("125", "UUID-125"), std::pair("126", "UUID-126")})
        ctx->cnn().insert(
            QStringLiteral("Tbl_App_CFDIs"),
            {{"Resultado", "Timbrado"}, {"Serie", "A"}, {"Folio", folio}, {"UUID", uuid}, {"CFDI", stored}});
    // A cancelled note lives in this other table; its folio 125 must still appear in the list,
    // marked as cancelled.
    ctx->cnn().insert(QStringLiteral("tbl_app_saldoscanceladas"), {{"Id", 12},
                                                                   {"Fecha", now},
                                                                   {"Total", 10},
                                                                   {"Factura", "125"},
                                                                   {"FechaFactura", now},
                                                                   {"FechaCancelacion", now},
                                                                   {"UsuarioCancelacion", 2}});
    note(13, 10);
    ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = '126', FechaFactura = :d WHERE Id = 13"),
                    {{"d", now}});
    TFrmFacturacion* f = open({11, 12, 13});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->LstFacturas->count(), 2);
    QStringList cancelada;
    // Replaces the report window and keeps the variable that tells a cancelled invoice from a
    // valid one.
    f->showInvoiceReport = [&](const QString&, const report::ReportData& data) {
        cancelada << data.variable("cancelada").toString();
    };
    f->txtnocliente->setText(QStringLiteral("5"));
    f->BuscaCliente();

    f->BitBtn2->click();  // no line chosen: nothing
    for (const QString& folio : {QStringLiteral("125"), QStringLiteral("126")}) {
        // Looked up by folio because the test does not rely on the order of the list.
        f->LstFacturas->setCurrentRow(
            int(std::find(f->IndiceFacturas.begin(), f->IndiceFacturas.end(), folio) - f->IndiceFacturas.begin()));
        f->BitBtn2->click();
    }
    EXPECT_EQ(cancelada, (QStringList{"Cancelada", ""}));
    EXPECT_TRUE(f->LstFacturas->item(0)->text().contains("***CANCELADA") ||
                f->LstFacturas->item(1)->text().contains("***CANCELADA"));

    QString suggested;
    QString target = home() + QStringLiteral("/guardada.xml");
    f->chooseXmlFile = [&](const QString& name) {
        suggested = name;
        return target;
    };
    f->BtnXML->click();
    // Invoice 126 is still the chosen line from the loop above.
    EXPECT_EQ(suggested, QStringLiteral("UUID-126.xml"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), stored.toUtf8());
    // A name the system does not let it write: the message names it and says why.
    target = home();
    f->BtnXML->click();
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral("No se pudo escribir el archivo XML \"%1\": %2")
                  .arg(target, QString::fromStdString(std::make_error_code(std::errc::is_a_directory).message())));
    EXPECT_EQ(f->customer(), 5);
    closeChildren();
}

// What the screen hands its print form: the form's name and its data.
struct Shown {
    QString form;
    report::ReportData data;
};

TEST_P(FacturacionScreenTest, PreviewTakesNothingAndGenerateThenPrintsTheQr) {
    stampWithFakeProvider();
    noteWithLine(12, 2);
    note(13, 5);  // no lines
    // A preview left by another workstation, used below to show that this one neither adds nor
    // removes rows there.
    ctx->cnn().insert(QStringLiteral("Tbl_App_PRE_CFDIs"), {{"Folio", "0"}, {"Comentario", "otra caja"}});
    TFrmFacturacion* f = open({11, 12, 13});
    ASSERT_TRUE(f);
    std::vector<Shown> shown;
    f->showInvoiceReport = [&](const QString& form, const report::ReportData& data) { shown.push_back({form, data}); };

    f->BitBtn14->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoCustomer));
    // Note 13 has a total but no lines, so the preview is refused and no pre-invoice is kept.
    choose(f, {"13"});
    f->BitBtn14->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoLines));
    EXPECT_FALSE(f->preInvoice());
    f->BitBtn9->click();
    choose(f, {"12"});
    f->BitBtn14->click();
    ASSERT_EQ(shown.size(), 1u) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(shown[0].form, "CFDI33");
    const report::DataSet* lines = shown[0].data.dataSet("DSKardexCFDI");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_DOUBLE_EQ(lines->value(0, lines->fieldIndex("Importe")).toDouble(), 20);
    // A preview has no folio yet, so its lines carry 0.
    EXPECT_EQ(lines->value(0, lines->fieldIndex("Folio")).toInt(), 0);
    const report::DataSet* totals = shown[0].data.dataSet("DSSaldosCFDI");
    EXPECT_EQ(totals->value(0, totals->fieldIndex("RazonSocial")).toString(), "Cliente de Prueba");
    // The preview is not stamped, so the form gets no QR image; the generated invoice below does
    // carry one.
    EXPECT_FALSE(shown[0].data.variable("Picture2").canConvert<QImage>());
    EXPECT_TRUE(f->Previsualizar);
    // Nothing taken, nothing marked, and another workstation's rows untouched.
    EXPECT_EQ(ctx->cnn().scalar(QStringLiteral("SELECT FacturaConsecutivo FROM tbl_app_consecutivos")).toInt(), 40);
    EXPECT_EQ(factura(12), "0");
    EXPECT_EQ(count(QStringLiteral("Tbl_App_PRE_CFDIs")), 1);
    EXPECT_EQ(count(QStringLiteral("tbl_app_PRE_kardexCFDI")), 0);
    EXPECT_TRUE(fel.service.seen().empty());

    f->BitBtn1->click();
    ASSERT_EQ(shown.size(), 2u) << messages.texts.join("\n").toStdString();
    EXPECT_FALSE(f->Previsualizar);
    const QImage qr = shown[1].data.variable("Picture2").value<QImage>();
    EXPECT_FALSE(qr.isNull());
    EXPECT_EQ(factura(12), "41");
    // The UUID comes from the fake service, so the file is found by its series and folio.
    const QStringList pdfs = QDir(ctx->session().RutaServerArchivos() + "/XML").entryList({"A41_*.pdf"});
    EXPECT_EQ(pdfs.size(), 1);
    closeChildren();
}

TEST_P(FacturacionScreenTest, EachScreenKeepsItsOwnPreInvoice) {
    noteWithLine(12, 2);
    noteWithLine(15, 3);
    TFrmFacturacion* first = open({11, 12});
    ASSERT_TRUE(first);
    first->showInvoiceReport = [](const QString&, const report::ReportData&) {};
    choose(first, {"12"});
    first->BitBtn14->click();
    // The action opens a second window beside the first, and screen() now returns the active one.
    main->action(QStringLiteral("AcFacturacion"))->trigger();
    TFrmFacturacion* second = screen();
    ASSERT_TRUE(second && second != first);
    second->showInvoiceReport = [](const QString&, const report::ReportData&) {};
    choose(second, {"15"});
    second->BitBtn14->click();
    ASSERT_TRUE(first->preInvoice() && second->preInvoice());
    // Notes of 2 and 3 pieces at 10.00 give 20 and 30; a pre-invoice shared between screens would
    // show the same amount twice.
    EXPECT_DOUBLE_EQ(first->preInvoice()->lines.at(0).value("Importe").toDouble(), 20);
    EXPECT_DOUBLE_EQ(second->preInvoice()->lines.at(0).value("Importe").toDouble(), 30);
    closeChildren();
}

TEST_P(FacturacionScreenTest, ActivationRefreshesAndSettlesAPendingStamp) {
    stampWithFakeProvider();
    noteWithLine(12, 2);
    TFrmFacturacion* f = open({11, 12});
    ASSERT_TRUE(f);
    f->showInvoiceReport = [](const QString&, const report::ReportData&) {};
    choose(f, {"12"});
    fel.drop = FakeFel::Drop::AfterStamp;  // stamped, but no answer reaches the screen
    // The query that would ask for the lost stamp fails as well, so the invoice stays pending with
    // its folio taken.
    fel.queriesDropped = true;
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kStampPending));
    EXPECT_EQ(factura(12), "41");

    fel.queriesDropped = false;
    // Added after the first screen filled its list, so it shows there only if activation reads the
    // notes again.
    noteWithLine(20, 1);
    // Fetched while it is the one invoice window; afterwards a lookup by name could return the
    // other.
    QMdiSubWindow* window = main->findChildScreen(QStringLiteral("FrmFacturacion"));
    main->action(QStringLiteral("AcFacturacion"))->trigger();  // another window comes to the front
    // Activating the new window has asked the service again and settled the stamp.
    EXPECT_EQ(ctx->cnn().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs")).toString(), kStampedResult);
    window->mdiArea()->setActiveSubWindow(window);
    // Note 12 carries folio 41 and has left the list; note 20 has come in.
    EXPECT_EQ(f->IndiceNotas, (std::vector<qint64>{20}));
    closeChildren();
}

TEST_P(FacturacionScreenTest, SearchBalanceAndTheButtonsOfOtherDialogs) {
    stampWithFakeProvider();
    fel.packages = {package("Paquete 500", 100, 400, false, "2025-03-31T00:00:00")};
    ctx->cnn().exec(
        QStringLiteral("UPDATE tbl_app_clientes SET Numeroext = '10', Numeroint = 'B', Colonia = 'Centro' "
                       "WHERE Id = 5"));
    std::optional<core::PickRequest> search;
    modules.screens.addPick(QStringLiteral("TFrmBuscaClientes"),
                            [&](core::AppContext&, const core::PickRequest& request) { search = request; });
    QStringList opened;
    // The name is captured by value, since the loop variable is gone when the button later runs
    // the lambda.
    for (const char* name : {"TFrmComplementoINE", "TFrmFacturacionAutomatica"})
        modules.screens.addModal(QString::fromLatin1(name), [&opened, name](core::AppContext&) { opened << name; });
    TFrmFacturacion* f = open({11, 12, 13});
    ASSERT_TRUE(f);
    main->activateWindow();
    // Shortcuts reach only an active window, so the test waits for it before sending F4.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    QTest::keyClick(f->TxtComentarios, Qt::Key_F4);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->callerCode(), 3);
    // Plays the user's pick; the screen must then fill in number, name and address as if the
    // customer had been typed.
    search->handBack({core::Pick::Kind::Customer, {QStringLiteral("5")}});
    EXPECT_EQ(f->txtnocliente->text(), "5");
    EXPECT_EQ(f->lblnombre->text(), "Cliente Cinco");
    // Built from street, outer and inner number and district: Calle 1, 10, B and Centro.
    EXPECT_EQ(f->lbldireccion->text(), "Calle 1 #10-B Col. Centro");
    EXPECT_EQ(f->customer(), 5);

    f->BtnConsultarTim->click();
    EXPECT_TRUE(messages.texts.last().startsWith(QString::fromUtf8(texts::kBalanceHeading)));
    EXPECT_TRUE(messages.texts.last().contains("*Paquete 500. Usados: 100, Restantes: 400, En Uso: No"));
    EXPECT_FALSE(f->Facturando);

    f->BtnIne->click();
    f->BitBtn15->click();
    EXPECT_EQ(opened, (QStringList{"TFrmComplementoINE", "TFrmFacturacionAutomatica"}));
    closeChildren();
}

TEST_P(FacturacionScreenTest, BatchMakesOneInvoicePerCustomerAndPrintsWithOneDialog) {
    stampWithFakeProvider();
    ctx->cnn().insert(QStringLiteral("tbl_app_clientes"),
                      {{"Id", 6}, {"Nombre", "Cliente Seis"}, {"RFC", "XEXX010101000"}, {"RazonSocial", "Seis"}});
    for (qint64 id : {21, 22, 23, 24}) noteWithLine(id, 1);
    // Customer 5 keeps notes 21, 22 and 24, and customer 6 gets 23.
    ctx->cnn().exec(QStringLiteral("UPDATE tbl_app_saldos SET Cliente = 6 WHERE Id = 23"));
    TFrmFacturacion* f = open({11, 12, 13});
    ASSERT_TRUE(f);
    f->CmbUsoCFDI->setCurrentIndex(0);  // the options set before the run serve every invoice
    std::vector<bool> printed;
    f->printInvoiceReport = [&](const QString&, const report::ReportData&, bool withDialog) {
        printed.push_back(withDialog);
    };
    TFrmFacturacionAutomatica& batch = ctx->dialogs().get<TFrmFacturacionAutomatica>();
    // Run outside the screen first, where an empty list is refused at once.
    batch.BitBtn5->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kBatchEmpty));
    // Customer 5 is typed twice; the second time is refused, and the list keeps 5 and 6 in the
    // order added.
    for (const char* cliente : {"5", "6", "5"}) {
        batch.TxtCliente->setText(QString::fromLatin1(cliente));
        batch.BtnAgregar->click();
    }
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kBatchDuplicate));
    EXPECT_EQ(batch.customers(), (std::vector<qint64>{5, 6}));
    // Column 3 holds the number of notes to invoice, three for customer 5.
    EXPECT_EQ(batch.Grid->item(0, 3)->text(), "3");

    // Queued before the run, since nobody is there to answer the confirmation.
    messages.answers = {true};
    // BitBtn15 blocks in the dialog's modal loop, so the run and the closing are queued before it
    // and happen inside that loop.
    QTimer::singleShot(0, &batch, [&batch] {
        batch.BitBtn5->click();
        batch.reject();
    });
    f->BitBtn15->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kBatchDone)) << messages.texts.join("\n").toStdString();
    // Four notes make two stamps: folio 41 covers the three notes of customer 5, folio 42 the one
    // of customer 6.
    EXPECT_EQ(fel.stamps, 2);
    EXPECT_EQ(factura(21), "41");
    EXPECT_EQ(factura(22), "41");
    EXPECT_EQ(factura(24), "41");
    EXPECT_EQ(factura(23), "42");
    // The printer dialog is asked for with the first invoice and not with the second.
    EXPECT_EQ(printed, (std::vector<bool>{true, false}));
    EXPECT_FALSE(f->DesdeFacAutomatica);
    EXPECT_EQ(f->CmbUsoCFDI->currentIndex(), 0);
    closeChildren();
}

TEST_P(FacturacionScreenTest, RemoteGenerationPreviewsThenResetsTheOptionsAndCancelsAtTheProvider) {
    stampWithFakeProvider();
    FakeRemote remote;
    remoteService(remote);
    noteWithLine(12, 2);
    TFrmFacturacion* f = open({11, 12, 13}, 3);
    ASSERT_TRUE(f);
    std::vector<Shown> shown;
    f->showInvoiceReport = [&](const QString& form, const report::ReportData& data) { shown.push_back({form, data}); };
    choose(f, {"12"});
    // Options are set so that their reset after generation can be seen.
    f->ChkRetencion->setChecked(true);
    f->TxtRetencionIVA->setText(QStringLiteral("10.6667"));
    f->TxtComentarios->setText(QStringLiteral("pedido 7"));
    f->BitBtn1->click();
    ASSERT_EQ(shown.size(), 1u) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(shown[0].form, "CFDi");
    const report::DataSet* header = shown[0].data.dataSet("DSCFDi");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->value(0, header->fieldIndex("Comentario")).toString(), "pedido 7");
    // The folio comes from the remote service, 500, and not from the local counter at 40.
    EXPECT_EQ(factura(12), "500");
    EXPECT_FALSE(f->ChkRetencion->isChecked());
    EXPECT_TRUE(f->TxtComentarios->text().isEmpty());
    EXPECT_FALSE(f->Facturando);

    // Reads the lists again so that the new invoice can be chosen.
    f->FormActivate();
    ASSERT_EQ(f->IndiceFacturas, std::vector<QString>{"500"});
    f->LstFacturas->setCurrentRow(0);
    // Answers yes to the confirmation before cancelling.
    messages.answers = {true};
    f->BitBtn4->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kCancelledAtProvider));
    EXPECT_EQ(remote.cancelled, std::vector<std::string>{"7B2C3D4E-0000-4000-8000-00000000500"});
    // Cancelling puts the note back to 0, so it is offered for invoicing again.
    EXPECT_EQ(factura(12), "0");
    EXPECT_EQ(f->IndiceNotas, std::vector<qint64>{12});
    closeChildren();
}

TEST_P(FacturacionScreenTest, ReprintTakesEachStampedModesForm) {
    storedInvoice(125, QStringLiteral("UUID-125"));
    TFrmFacturacion* f = open({11, 12, 13}, 3);
    ASSERT_TRUE(f);
    std::vector<Shown> shown;
    f->showInvoiceReport = [&](const QString& form, const report::ReportData& data) { shown.push_back({form, data}); };
    for (const auto& [mode, form] : {std::pair(3, "CFDi"), std::pair(5, "CFDi"), std::pair(6, "CFDI33")}) {
        ctx->conf().ConfTipoFactura = mode;
        // Activation applies the new mode and fills the list again, so the invoice must be chosen
        // anew each time.
        f->FormActivate();
        chooseInvoice(f, QStringLiteral("125"));
        f->BitBtn2->click();
        ASSERT_FALSE(shown.empty()) << mode;
        // Modes 3 and 5 share one form, and mode 6 has its own.
        EXPECT_EQ(shown.back().form, form) << mode;
        const report::DataSet* header = shown.back().data.dataSet("DSCFDi");
        ASSERT_TRUE(header);
        EXPECT_EQ(header->value(0, header->fieldIndex("UUID")).toString(), "UUID-125");
    }
    EXPECT_EQ(shown.size(), 3u);
    closeChildren();
}

TEST_P(FacturacionScreenTest, RemoteResendMailsBothAddressesThenClearsTheCustomer) {
    FakeRemote remote;
    remoteService(remote);
    storedInvoice(500, QStringLiteral("UUID-500"));
    // The second address has spaces around it, which must be gone in the mail and in the message.
    ctx->cnn().exec(
        QStringLiteral("UPDATE tbl_app_clientes SET Correo = 'uno@cliente.mx', Correo2 = ' dos@cliente.mx ' "
                       "WHERE Id = 5"));
    TFrmFacturacion* f = open({11, 12, 13}, 3);
    ASSERT_TRUE(f);
    // Chooses the customer again at each call, because a finished resend clears it, and empties
    // the messages so that only this run's are compared.
    const auto resend = [&] {
        f->txtnocliente->setText(QStringLiteral("5"));
        f->BuscaCliente();
        chooseInvoice(f, QStringLiteral("500"));
        messages.texts.clear();
        f->BitBtn6->click();
    };
    resend();
    EXPECT_EQ(remote.mailedTo, (std::vector<std::string>{"uno@cliente.mx", "dos@cliente.mx"}));
    EXPECT_EQ(messages.texts, (QStringList{"Factura enviada correctamente al correo: uno@cliente.mx",
                                           "Factura enviada correctamente al correo: dos@cliente.mx"}));
    EXPECT_TRUE(f->txtnocliente->text().isEmpty());
    EXPECT_TRUE(f->lblnombre->text().isEmpty());
    EXPECT_TRUE(f->lbldireccion->text().isEmpty());
    EXPECT_FALSE(f->customer());

    // A refusal by the service does not stop the run: both addresses are tried and each gets its
    // own message.
    remote.refusal = "Correo inválido";
    resend();
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1],
              "El envío de la factura al correo: dos@cliente.mx ha fallado, por las siguientes "
              "razones: Correo inválido, detalle, Por favor corrige los datos y presiona el botón "
              "\"Enviar de Nuevo\", Gracias!");

    // A lost connection does stop it, at the first address: there is one message, and the mailed
    // list stays at two addresses from each earlier call.
    remote.mailsLost = true;
    resend();
    EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(texts::kFelConnection)});
    EXPECT_EQ(remote.mailedTo.size(), 4u);
    EXPECT_EQ(f->customer(), 5);  // the resend ended before its clearing
    closeChildren();
}

TEST_P(FacturacionScreenTest, ResendInModeFiveWritesTheCfdiFormAndMailsTheCustomer) {
    morva::test::SmtpPeer peer({});
    // Stops here when the peer got no port to listen on.
    ASSERT_GT(peer.port, 0);
    TFrmFacturacion* f = invoiceToMail(QStringLiteral("127.0.0.1:%1").arg(peer.port));
    ASSERT_TRUE(f);
    f->BitBtn6->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
    const std::filesystem::path pdf = std::filesystem::path(ctx->session().RutaServerArchivos().toStdString()) / "XML" /
                                      "A125_UUID-125.pdf";
    // The PDF's text is extracted to tell which form was printed.
    const auto text = morva::test::run("pdftotext " + morva::test::quoted(pdf) + " -", false);
    EXPECT_NE(text.output.find("versión 3.2"), std::string::npos) << text.output;
    // Stopping the peer ends the session and hands over what it recorded, so this must follow the
    // click.
    const auto sent = morva::test::SmtpPeer::only(peer.stop(), "message");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("rcpt").toVariant().toStringList(), QStringList{"uno@cliente.mx"});
    EXPECT_TRUE(sent[0].value("data").toString().contains("filename=\"A125_UUID-125.xml\""));
    closeChildren();
}

// A QR image that is gone or cannot be read is told, and the reprint and the
// resend go on without it.
TEST_P(FacturacionScreenTest, ReprintAndResendTellAnUnreadableQrAndGoOn) {
    morva::test::SmtpPeer peer({});
    ASSERT_GT(peer.port, 0);
    TFrmFacturacion* f = invoiceToMail(QStringLiteral("127.0.0.1:%1").arg(peer.port));
    ASSERT_TRUE(f);
    std::vector<Shown> shown;
    f->showInvoiceReport = [&](const QString& form, const report::ReportData& data) { shown.push_back({form, data}); };
    const std::filesystem::path qr = qrImage(QStringLiteral("UUID-125"));
    const std::filesystem::path pdf = std::filesystem::path(ctx->session().RutaServerArchivos().toStdString()) / "XML" /
                                      "A125_UUID-125.pdf";
    // The second case runs after the first has deleted the image, and puts in its place a file
    // that starts like a bitmap but holds plain text.
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"gone", [&] { std::filesystem::remove(qr); }},
        {"no picture",
         [&] {
             QFile file(QString::fromStdString(qr.string()));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("BM no es una imagen");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        // Removed so that the check at the end proves this resend wrote a new one.
        std::filesystem::remove(pdf);
        messages.texts.clear();
        chooseInvoice(f, QStringLiteral("125"));
        f->BitBtn2->click();
        ASSERT_FALSE(shown.empty());
        EXPECT_FALSE(shown.back().data.variable("Picture2").canConvert<QImage>());
        EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(texts::kQrMissing)});
        f->BitBtn6->click();
        // One message from the reprint and one from the resend.
        EXPECT_EQ(messages.texts, QStringList(2, QString::fromUtf8(texts::kQrMissing)));
        EXPECT_TRUE(std::filesystem::exists(pdf));
    }
    EXPECT_EQ(shown.size(), 2u);
    // Both resends reached the server despite the missing image.
    EXPECT_EQ(morva::test::SmtpPeer::only(peer.stop(), "message").size(), 2);
    closeChildren();
}

// Without libcurl each exchange keeps its message, and its detail says which
// library did not open and why.
TEST_P(FacturacionScreenTest, WithoutLibcurlMailBalanceAndRemoteResendSayWhy) {
    // The library is loaded once per process, so the hidden name is tried in a process of its own,
    // where curl has not been opened yet.
    morva::test::inFreshProcess([&] {
        // Has to come before the first use of curl in this process.
        curl::library().openAs(morva::test::kHiddenLibrary);
        stampWithFakeProvider();
        FakeRemote remote;
        remoteService(remote);
        TFrmFacturacion* f = invoiceToMail(QStringLiteral("127.0.0.1:9"));
        ASSERT_TRUE(f);
        messages.texts.clear();
        f->BitBtn6->click();
        f->BtnConsultarTim->click();
        // The same button now resends through the remote service instead of by mail.
        ctx->conf().ConfTipoFactura = 3;
        f->BitBtn6->click();
        EXPECT_EQ(messages.texts, (QStringList{QString::fromUtf8(texts::kMailResendFailed),
                                               QString::fromUtf8(texts::kBalanceConnection),
                                               QString::fromUtf8(texts::kFelConnection)}));
        // Three exchanges fail with three different messages but one and the same reason.
        EXPECT_EQ(messages.details, QStringList(3, QString::fromStdString(morva::test::kHiddenLibraryReason)));
        EXPECT_TRUE(remote.mailedTo.empty());
        closeChildren();
    });
}

MORVA_ON_BOTH_ENGINES(FacturacionScreenTest);

}  // namespace
}  // namespace morva::invoicing::test
