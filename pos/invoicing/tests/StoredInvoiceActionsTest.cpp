#include <gtest/gtest.h>

#include <QFile>

#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/screen/StoredInvoiceActions.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "tests/support/PrivateWrites.h"

namespace morva::invoicing::test {
namespace {

class StoredInvoiceActions : public InvoicingTest {
protected:
    StoredInvoice stamp() {
        addNote(101, {{10.00, 2}});
        Cfdi33Invoicing run = invoicing();
        const auto stored = run.TimbradoFel33(detailed({101}));
        EXPECT_TRUE(stored) << messages.texts.join("\n").toStdString();
        return stored.value_or(StoredInvoice{});
    }
    QByteArray storedCfdi() {
        return db().scalar(QStringLiteral("SELECT CFDI FROM Tbl_App_CFDIs WHERE Folio = '41'")).toString().toUtf8();
    }
    static QByteArray read(const std::filesystem::path& path) {
        QFile file(QString::fromStdString(path.string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(StoredInvoiceActions, SaveXmlAndResendFilesKeepTheStoredBytes) {
    stamp();
    const auto invoice = stampedInvoice(db(), QStringLiteral("41"));
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(stampedInvoice(db(), QStringLiteral("40")));
    const QString saved = testDb().folder() + QStringLiteral("/copia.xml");
    saveStoredXml(*invoice, saved);
    EXPECT_EQ(read(saved.toStdString()), storedCfdi());

    const std::filesystem::path pdf = invoiceXmlPath(serverFolder, *invoice).replace_extension(".pdf");
    std::filesystem::remove(pdf);
    // The XML in place of its earlier copy and the new PDF are their owner's alone from their first byte.
    morva::test::PrivateWriteWatch watch(QString::fromStdString(pdf.parent_path().string()));
    bool qrMissing = true;
    const InvoiceFileNames files = rewriteInvoiceFiles(db(), *invoice, QStringLiteral("CFDI33"), serverFolder,
                                                       testDb().folder(), qrMissing);
    EXPECT_FALSE(qrMissing);
    EXPECT_EQ(files.pdf, QStringLiteral("A41_%1.pdf").arg(QString::fromStdString(invoice->uuid)));
    EXPECT_EQ(files.xml, QStringLiteral("A41_%1.xml").arg(QString::fromStdString(invoice->uuid)));
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(read(invoiceXmlPath(serverFolder, *invoice)), storedCfdi());
    EXPECT_EQ(watch.files(), (QStringList{files.pdf, files.xml}));
    EXPECT_EQ(watch.notPrivate(), QStringList{});
    EXPECT_EQ(watch.modeChanges(), QStringList{});
}

TEST_P(StoredInvoiceActions, ReprintMarksOnlyACancelledLine) {
    stamp();
    const auto invoice = stampedInvoice(db(), QStringLiteral("41"));
    ASSERT_TRUE(invoice);
    bool qrMissing = true;
    EXPECT_EQ(reprintData(db(), *invoice, serverFolder, true, qrMissing).variable("cancelada").toString(), "Cancelada");
    EXPECT_FALSE(qrMissing);
    EXPECT_EQ(reprintData(db(), *invoice, serverFolder, false, qrMissing).variable("cancelada").toString(), "");
    EXPECT_EQ(invoiceCustomerMail(db(), *invoice).correo, QString());
}

MORVA_ON_BOTH_ENGINES(StoredInvoiceActions);

}  // namespace
}  // namespace morva::invoicing::test
