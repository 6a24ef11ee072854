/*
 * Stamps an invoice in each test and then acts on it as already stored: exporting its XML, writing
 * its XML, PDF and QR files, and filling the reprint data. stampedInvoice reads it back by folio
 * 41, and the CFDI column in the database is the reference for the written bytes. Two tests act as
 * other system accounts, because root would pass the permission checks under test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fstream>

#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/screen/StoredInvoiceActions.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "tests/support/Destinations.h"
#include "tests/support/PrivateWrites.h"
#include "tests/support/SatFiles.h"

namespace morva::invoicing::test {
namespace {

class StoredInvoiceActions : public InvoicingTest {
protected:
    // Failure is reported with EXPECT because ASSERT needs a void function; the empty invoice
    // returned then lets the caller go on to its own ASSERT on the lookup of folio 41.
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
    // A file that cannot be opened reads as empty, so a comparison with stored content fails
    // instead of stopping the test.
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
    // Removed so that its presence afterwards proves the rewrite made it, while the XML stays to
    // be replaced.
    std::filesystem::remove(pdf);
    // The XML in place of its earlier copy and the new PDF are read by the
    // server folder's group, never by others, from their first byte.
    morva::test::PrivateWriteWatch watch(QString::fromStdString(pdf.parent_path().string()));
    // Starts as true so that the later check proves the call sets it.
    bool qrMissing = true;
    const InvoiceFileNames files = rewriteInvoiceFiles(db(), *invoice, QStringLiteral("CFDI33"), serverFolder,
                                                       testDb().folder(), qrMissing);
    EXPECT_FALSE(qrMissing);
    EXPECT_EQ(files.pdf, QStringLiteral("A41_%1.pdf").arg(QString::fromStdString(invoice->uuid)));
    EXPECT_EQ(files.xml, QStringLiteral("A41_%1.xml").arg(QString::fromStdString(invoice->uuid)));
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(read(invoiceXmlPath(serverFolder, *invoice)), storedCfdi());
    EXPECT_EQ(watch.files(), (QStringList{files.pdf, files.xml}));
    for (const QString& name : {files.pdf, files.xml})
        EXPECT_EQ(std::filesystem::status(pdf.parent_path() / name.toStdString()).permissions(),
                  std::filesystem::perms(0640));
    // The filter keeps the entries that do not begin with a dot: a temporary name may change mode,
    // but a final name may not, since it could be opened before the change.
    EXPECT_TRUE(watch.modeChanges().filter(QRegularExpression(QStringLiteral("^[^.]"))).isEmpty())
        << "only an empty temporary file gets the group's read";
}

// A file "Guardar XML" may not write is left as it was, and the message
// names it with the system's reason; tried as an account without root's
// rights.
TEST_P(StoredInvoiceActions, SaveXmlLeavesAFileTheUserMayNotWrite) {
    stamp();
    const auto invoice = stampedInvoice(db(), QStringLiteral("41"));
    ASSERT_TRUE(invoice);
    const morva::test::Account user = morva::test::Account::unprivileged();
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("copia.xml"));
    morva::test::given(saved.toStdString(), "anterior", 0444);
    // With the folder its own, the account could swap the file for a new one by renaming, so this
    // also shows that the file's read-only mode is respected.
    user.own(folder.path().toStdString());
    const std::string expected = QStringLiteral("No se pudo escribir el archivo XML \"%1\": %2")
                                     .arg(saved, QString::fromStdString(
                                                     std::make_error_code(std::errc::permission_denied).message()))
                                     .toStdString();
    // The outcome leaves run as a number: 1 for the expected message, 2 for another one, 0 when
    // nothing was thrown.
    EXPECT_EQ(user.run([&] {
        try {
            saveStoredXml(*invoice, saved);
        } catch (const std::exception& error) {
            return error.what() == expected ? 1 : 2;
        }
        return 0;
    }),
              1);
    EXPECT_EQ(read(saved.toStdString()), "anterior");
}

// Invoice files in a server folder whose path is near the 255 bytes zint
// takes for the QR picture: written whole while the picture's path fits;
// past that, the message gives the system's reason.
TEST_P(StoredInvoiceActions, AServerFolderNearTheQrPathLimitTakesItsFiles) {
    stamp();
    const auto invoice = stampedInvoice(db(), QStringLiteral("41"));
    ASSERT_TRUE(invoice);
    const std::filesystem::path base = testDb().folder().toStdString();
    for (const std::size_t length : {202u, 209u, 245u}) {
        SCOPED_TRACE(length);
        // One directory name pads the path to the exact length, the 1 being the separator: a
        // 20-character base and length 202 need 181 letters, as 20 + 1 + 181 = 202.
        const std::filesystem::path folder = base / std::string(length - base.string().size() - 1, 's');
        ASSERT_EQ(folder.string().size(), length);
        const std::filesystem::path qr = invoiceQrPath(folder, *invoice);
        // The picture's full path decides, not the folder's length, because the file name adds to
        // it.
        if (qr.string().size() > 255) {
            EXPECT_THROW(
                {
                    try {
                        writeInvoiceFiles(folder, *invoice);
                    } catch (const std::runtime_error& error) {
                        EXPECT_EQ(std::string(error.what()),
                                  "No se pudo escribir el código QR " + qr.string() + ": " +
                                      std::make_error_code(std::errc::filename_too_long).message());
                        // Thrown again so that EXPECT_THROW sees it; the message has been compared
                        // by then.
                        throw;
                    }
                },
                std::runtime_error);
            continue;
        }
        writeInvoiceFiles(folder, *invoice);
        EXPECT_EQ(read(invoiceXmlPath(folder, *invoice)), storedCfdi());
        // Reading the picture back proves the QR is whole; zbarimg ends the text with a newline,
        // hence the one added below.
        const auto decoded = morva::test::run("zbarimg --raw -q " + morva::test::quoted(qr), false);
        EXPECT_EQ(decoded.output, qrText33(*invoice) + "\n");
        EXPECT_EQ(std::filesystem::status(qr).permissions(), std::filesystem::perms(0640));
    }
}

// Every workstation reads the server folder: its group reads an invoice's
// XML, PDF and QR, whoever wrote them; other accounts read none.
TEST_P(StoredInvoiceActions, TheServerFoldersGroupReadsTheInvoiceFiles) {
    if (!morva::test::Account::canSwitch()) GTEST_SKIP() << "leer como otra cuenta requiere root";
    stamp();
    const auto invoice = stampedInvoice(db(), QStringLiteral("41"));
    ASSERT_TRUE(invoice);
    // The workstations' group, the server folder's, which what is made in it takes.
    const gid_t workstations = morva::test::Account::unprivileged(3).gid;
    morva::test::Account writer = morva::test::Account::unprivileged(0);
    morva::test::Account reader = morva::test::Account::unprivileged(1);
    // Both hold the group as a supplementary one, which the outsider is not given.
    writer.groups = reader.groups = {workstations};
    const morva::test::Account outsider = morva::test::Account::unprivileged(2);
    QTemporaryDir place;
    // A QTemporaryDir is open to its owner alone; the search bit lets the other accounts pass
    // through to the folder inside without listing it.
    std::filesystem::permissions(place.path().toStdString(), std::filesystem::perms(0711));
    const std::filesystem::path shared = std::filesystem::path(place.path().toStdString()) / "Compartida";
    std::filesystem::create_directory(shared);
    morva::test::Account{writer.uid, workstations, {}}.own(shared);
    // The set-group-ID bit makes new files take the folder's group whatever the writer's own group
    // is, and the final 0 shuts out other accounts.
    std::filesystem::permissions(shared, std::filesystem::perms(02770));
    // A workstation writes the XML and the QR; root the PDF, which goes to the folder's owner.
    ASSERT_EQ(writer.run([&] {
        writeInvoiceFiles(shared, *invoice);
        return 0;
    }),
              0);
    bool qrMissing = true;
    rewriteInvoiceFiles(db(), *invoice, QStringLiteral("CFDI33"), shared, testDb().folder(), qrMissing);
    EXPECT_FALSE(qrMissing);
    const std::filesystem::path xml = invoiceXmlPath(shared, *invoice);
    const std::vector<std::filesystem::path> files = {xml, std::filesystem::path(xml).replace_extension(".pdf"),
                                                      invoiceQrPath(shared, *invoice)};
    const auto readable = [&](const morva::test::Account& account) {
        return account.run([&] {
            int count = 0;
            for (const auto& file : files) count += std::ifstream(file).is_open() ? 1 : 0;
            return count;
        });
    };
    EXPECT_EQ(readable(reader), 3);
    EXPECT_EQ(readable(outsider), 0);
    for (const auto& file : files) {
        // The folder alone already stops the outsider, so each file's own mode and group are
        // checked too; the mask below removes the file type bits.
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u) << file;
        EXPECT_EQ(status.st_gid, workstations) << file;
    }
}

TEST_P(StoredInvoiceActions, ReprintMarksOnlyACancelledLine) {
    stamp();
    const auto invoice = stampedInvoice(db(), QStringLiteral("41"));
    ASSERT_TRUE(invoice);
    bool qrMissing = true;
    EXPECT_EQ(reprintData(db(), *invoice, serverFolder, true, qrMissing).variable("cancelada").toString(), "Cancelada");
    EXPECT_FALSE(qrMissing);
    EXPECT_EQ(reprintData(db(), *invoice, serverFolder, false, qrMissing).variable("cancelada").toString(), "");
    // QString compares null and empty as equal, so this holds for either form of a missing
    // address.
    EXPECT_EQ(invoiceCustomerMail(db(), *invoice).correo, QString());
}

MORVA_ON_BOTH_ENGINES(StoredInvoiceActions);

}  // namespace
}  // namespace morva::invoicing::test
