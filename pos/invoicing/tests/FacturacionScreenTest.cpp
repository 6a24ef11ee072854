#include <gtest/gtest.h>

#include <QFile>
#include <QMdiSubWindow>

#include <algorithm>

#include "pos/core/testing/MainWindowFixture.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/InvoicingModule.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "schema/SqlTime.h"

namespace morva::invoicing::test {
namespace {

class FacturacionScreenTest : public core::test::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerInvoicingModule(modules);
        ctx->cnn->insert(QStringLiteral("tbl_app_clientes"),
                         {{"Id", 5}, {"Nombre", "Cliente Cinco"}, {"Direccion", "Calle 1"}});
    }
    void note(qint64 id, double total, int cliente = 0) {
        ctx->cnn->insert(QStringLiteral("tbl_app_saldos"),
                         {{"Id", id}, {"Fecha", db::sqlDateTime(clock.now())}, {"Total", total}, {"Factura", "0"},
                          {"Cliente", cliente}, {"Usuario", 2}});
    }
    TFrmFacturacion* open(const QList<int>& granted, int mode = 6) {
        grant(2, granted);
        openMainWindow(2);
        ctx->conf.ConfTipoFactura = mode;
        main->action(QStringLiteral("AcFacturacion"))->trigger();
        return screen();
    }
    TFrmFacturacion* screen() {
        QMdiSubWindow* window = main->findChildScreen(QStringLiteral("FrmFacturacion"));
        return window ? qobject_cast<TFrmFacturacion*>(window->widget()) : nullptr;
    }
};

TEST_P(FacturacionScreenTest, SaleHandsOverExactlyItsNoteAndCustomer) {
    note(1001, 50, 5);
    note(1002, 70);  // another cashier's sale, saved after
    grant(2, {11, 12, 13});
    openMainWindow(2);
    ctx->conf.ConfTipoFactura = 6;
    main->invoicing().invoiceSale(1001, 5);
    TFrmFacturacion* f = screen();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->LstNotas->count(), 1);
    EXPECT_EQ(f->notesToInvoice().ids(), (std::vector<qint64>{1001}));
    EXPECT_EQ(f->LstNotas->item(0)->text(), QStringLiteral("Nota: 1001 - Contado Cliente No. 5 Importe: $50.00"));
    EXPECT_EQ(f->lblnombre->text(), QStringLiteral("Cliente Cinco"));
    EXPECT_EQ(f->customer(), 5);

    ctx->cnn->exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = 'A9' WHERE Id = 1002"));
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
    note(10, 0);
    note(12, 25.5);
    TFrmFacturacion* f = open({11, 12});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->ChkNotas->count(), 1);
    EXPECT_EQ(f->ChkNotas->item(0)->text(), QStringLiteral("Nota: 12 - Contado Público en General Importe: $25.50"));
    f->BitBtn11->click();
    EXPECT_EQ(f->ChkNotas->count(), 2);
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
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoCustomer));
    f->txtnocliente->setText(QStringLiteral("5"));
    f->BuscaCliente();
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), QString::fromUtf8(texts::kNoUsoCfdi));

    ctx->conf.ConfTipoFactura = 7;  // no mode: nothing is generated, the selection goes
    f->TxtNota->setText(QStringLiteral("0012"));
    f->BitBtn8->click();
    ASSERT_EQ(f->LstNotas->count(), 1);
    const qsizetype shown = messages.texts.size();
    f->BitBtn1->click();
    EXPECT_EQ(messages.texts.size(), shown);
    EXPECT_EQ(f->LstNotas->count(), 0);
    EXPECT_FALSE(f->customer());
    EXPECT_TRUE(f->txtnocliente->text().isEmpty());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_EQ(ctx->cnn->scalar(QStringLiteral("SELECT Factura FROM tbl_app_saldos WHERE Id = 12")).toString(),
              QStringLiteral("0"));
    closeChildren();
}

TEST_P(FacturacionScreenTest, ReprintAndSaveXmlOfTheChosenInvoiceKeepTheCustomer) {
    const QString now = db::sqlDateTime(clock.now());
    const QString stored = QStringLiteral("<?xml version=\"1.0\"?>\n<cfdi:Comprobante\r\n Folio=\"125\"/>\n");
    for (const auto& [folio, uuid] : {std::pair("125", "UUID-125"), std::pair("126", "UUID-126")})
        ctx->cnn->insert(QStringLiteral("Tbl_App_CFDIs"), {{"Resultado", "Timbrado"}, {"Serie", "A"}, {"Folio", folio},
                                                           {"UUID", uuid}, {"CFDI", stored}});
    ctx->cnn->insert(QStringLiteral("tbl_app_saldoscanceladas"),
                     {{"Id", 12}, {"Fecha", now}, {"Total", 10}, {"Factura", "125"}, {"FechaFactura", now},
                      {"FechaCancelacion", now}, {"UsuarioCancelacion", 2}});
    note(13, 10);
    ctx->cnn->exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = '126', FechaFactura = :d WHERE Id = 13"),
                   {{"d", now}});
    TFrmFacturacion* f = open({11, 12, 13});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->LstFacturas->count(), 2);
    QStringList cancelada;
    f->showInvoiceReport = [&](const QString&, const report::ReportData& data) { cancelada << data.variable("cancelada").toString(); };
    f->txtnocliente->setText(QStringLiteral("5"));
    f->BuscaCliente();

    f->BitBtn2->click();  // no line chosen: nothing
    for (const QString& folio : {QStringLiteral("125"), QStringLiteral("126")}) {
        f->LstFacturas->setCurrentRow(int(std::find(f->IndiceFacturas.begin(), f->IndiceFacturas.end(), folio) -
                                          f->IndiceFacturas.begin()));
        f->BitBtn2->click();
    }
    EXPECT_EQ(cancelada, (QStringList{"Cancelada", ""}));
    EXPECT_TRUE(f->LstFacturas->item(0)->text().contains("***CANCELADA") ||
                f->LstFacturas->item(1)->text().contains("***CANCELADA"));

    QString suggested;
    const QString target = home() + QStringLiteral("/guardada.xml");
    f->chooseXmlFile = [&](const QString& name) {
        suggested = name;
        return target;
    };
    f->BtnXML->click();
    EXPECT_EQ(suggested, QStringLiteral("UUID-126.xml"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), stored.toUtf8());
    EXPECT_EQ(f->customer(), 5);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(FacturacionScreenTest);

}  // namespace
}  // namespace morva::invoicing::test
