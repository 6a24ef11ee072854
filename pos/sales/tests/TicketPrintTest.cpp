/*
 * Runs the printing of sale notes from settings to output and checks what comes out. Each case
 * sets the print settings in conf, calls printSaleTicket() or printNote() with a fresh context(),
 * and then looks at the jobs and previews in sink, the messages shown, or the file written to the
 * printer port. The return value tells the screen what to do next: reset, or open the invoice. The
 * later tests check the templates themselves, by reading a PDF back as text and by loading each
 * shipped file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TestPaths.h"
#include "pos/devices/PrintRule.h"
#include "pos/sales/tests/TicketFixture.h"
#include "pos/sales/tickets/TicketNote.h"
#include "pos/sales/tickets/TicketSale.h"
#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"

namespace morva::sales::test {
namespace {

QByteArray fileBytes(const QString& path) {
    // Opened without text mode, so CR LF pairs stay as they are and can be compared. A file that
    // cannot be opened gives an empty array.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ticket of note 1001 as the save asks for it.
SaleTicketRequest sale(bool credito = false) {
    SaleTicketRequest request;
    request.nota = 1001;
    request.credito = credito;
    request.total = 269.58;
    return request;
}

constexpr double kTicketWidth = 80;
constexpr double kLetterWidth = 215.9;

using TicketPrint = TicketTest;

TEST_P(TicketPrint, PlainTextTicketIsTheExactLayoutInWindows1252WithCrLf) {
    // Kind 3 is the plain text ticket, which goes to the port file. Mode 1 prints, and one copy is
    // asked for.
    conf.ConfImpVenta = 3;
    conf.ConfHImpVenta = 1;
    conf.ConfCImpVenta = 1;
    EXPECT_EQ(printSaleTicket(context(), sale()), AfterTicket::Reset);
    // A byte comparison: a different encoding of an accent, another line end or one blank more
    // makes it fail.
    EXPECT_EQ(fileBytes(path("ticket.txt")), fileBytes(QStringLiteral(MORVA_TEST_DATA_DIR "/Nota1001.txt")));
    // Then the one-page job with a "." on the default printer.
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].printer, QString());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

TEST_P(TicketPrint, AlphabeticalOrderAndTheReprintTotalChangeOnlyTheirLines) {
    conf.ConfOrdenAlfabetico = 1;
    conf.ConfPuertoImpresora = path("reimpresion.txt");
    // The 300.5 takes the place of the stored total of 269.58 on the Total line, while the product
    // lines keep their own amounts.
    NotePrint note{1001, core::TicketDocument::Venta, {3, {}, 1, 1}, 300.5, {}, 0};
    printNote(context(), note, noteReportData(context(), note));
    const QStringList lines = QString::fromLatin1(fileBytes(path("reimpresion.txt"))).split("\r\n");
    // Sorted by name, Galletas comes before Refresco although its code is higher. Each product
    // takes two lines, so the second starts at 15. The text compared stops before the accented
    // letter.
    EXPECT_TRUE(lines[13].startsWith("3     Galletas Mar"));
    EXPECT_EQ(lines[15], "2     Refresco 600ml               $232.00");
    EXPECT_EQ(lines[18], "                       Total:      $300.50");
}

// mode and copies go into the settings for cash sales, modeCredito into the one for credit sales,
// whose copies stay at 1. asked counts the prompts for the next copy.
struct CopiesCase {
    const char* name;
    bool credito;
    int mode, copies, modeCredito;
    size_t printed, previewed;
    int asked;
};

TEST_P(TicketPrint, CopiesModesAndTheCreditSettings) {
    // The prompt comes between copies, so three copies ask twice. A preview ignores the number of
    // copies. The two credit rows set the cash settings to the opposite of the expected result,
    // which shows that they are not used.
    const CopiesCase cases[] = {
        {"three copies ask twice", false, 1, 3, 1, 3, 0, 2},
        {"no copies print nothing", false, 1, 0, 1, 0, 0, 0},
        {"mode 0 prints nothing", false, 0, 2, 1, 0, 0, 0},
        {"preview once", false, 2, 3, 1, 0, 1, 0},
        {"credit sale with its mode 0", true, 1, 3, 0, 0, 0, 0},
        {"credit sale follows its own settings", true, 0, 0, 1, 1, 0, 0},
    };
    conf.ConfImpVenta = 1;
    conf.ConfImpVentaCredito = 1;
    conf.ConfCImpVentaCredito = 1;
    for (const CopiesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the jobs and messages of the previous row must go before
        // counting.
        sink = {};
        messages.texts.clear();
        conf.ConfHImpVenta = c.mode;
        conf.ConfCImpVenta = c.copies;
        conf.ConfHImpVentaCredito = c.modeCredito;
        EXPECT_EQ(printSaleTicket(context(), sale(c.credito)), AfterTicket::Reset);
        EXPECT_EQ(sink.printed.size(), c.printed);
        EXPECT_EQ(sink.previewed.size(), c.previewed);
        EXPECT_EQ(messages.texts.count(devices::kSiguienteCopia), c.asked);
        // Equal to the count above, so no message other than the copy prompt was shown.
        EXPECT_EQ(messages.texts.size(), c.asked);
    }
}

TEST_P(TicketPrint, PreviewOfThePlainTextKindShowsTheFullPage) {
    conf.ConfImpVenta = 3;
    conf.ConfHImpVenta = 2;
    printSaleTicket(context(), sale());
    // Previewing this kind uses a letter page in place of the text layout, and nothing reaches the
    // port.
    ASSERT_EQ(sink.previewed.size(), 1u);
    EXPECT_DOUBLE_EQ(pageWidth(sink.previewed[0]), kLetterWidth);
    EXPECT_FALSE(QFile::exists(path("ticket.txt")));
}

TEST_P(TicketPrint, SecondPrinterTakesOneSaleWithTheFullPage) {
    conf.ConfImpVenta = 1;
    conf.ConfHImpVenta = 1;
    conf.ConfCImpVenta = 1;
    conf.Conf2daopcionnombre = QStringLiteral("Laser Oficina");
    SaleTicketRequest request = sale();
    request.segundaImpresora = true;
    printSaleTicket(context(), request);
    // The same settings again without the flag: the second printer and its page width must last
    // for one sale only, with conf left as it was.
    request.segundaImpresora = false;
    printSaleTicket(context(), request);
    ASSERT_EQ(sink.printed.size(), 2u);
    EXPECT_EQ(sink.printed[0].printer, "Laser Oficina");
    EXPECT_DOUBLE_EQ(pageWidth(sink.printed[0]), kLetterWidth);
    EXPECT_EQ(sink.printed[1].printer, "Tickets");
    EXPECT_DOUBLE_EQ(pageWidth(sink.printed[1]), kTicketWidth);
    EXPECT_EQ(conf.ConfImpVenta, 1);
    EXPECT_EQ(conf.ConfNImpVenta, "Tickets");
}

TEST_P(TicketPrint, SaleWithoutTicketOpensTheDrawerOnlyWhenSetAndInvoiceTakesTheNote) {
    conf.ConfHImpVenta = 1;
    conf.ConfCImpVenta = 1;
    SaleTicketRequest request = sale();
    request.noImprimir = true;
    conf.ConfCajonSImpresion = QStringLiteral("0");
    EXPECT_EQ(printSaleTicket(context(), request), AfterTicket::Reset);
    EXPECT_TRUE(sink.printed.empty());
    // With "1" a sale without ticket still sends one job to the ticket printer, which is what
    // opens the drawer; with "0" it sends none.
    conf.ConfCajonSImpresion = QStringLiteral("1");
    printSaleTicket(context(), request);
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].printer, "Tickets");
    // Starts from a new request so that noImprimir is off again. Mode and copies would allow a
    // ticket here, yet the job count stays at 1.
    request = sale();
    request.facturaSinTicket = true;
    EXPECT_EQ(printSaleTicket(context(), request), AfterTicket::OpenInvoice);
    EXPECT_EQ(sink.printed.size(), 1u);
}

TEST_P(TicketPrint, AMissingTemplateIsShownAndTheScreenStillResets) {
    conf.ConfImpVenta = 1;
    conf.ConfHImpVenta = 1;
    conf.ConfCImpVenta = 1;
    // A folder that is never created, so the template lookup has nothing to find.
    shippedFolder = path("sin_plantillas");
    EXPECT_EQ(printSaleTicket(context(), sale()), AfterTicket::Reset);
    // The failure ends as one message naming the file, not as an exception out of
    // printSaleTicket().
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("NotaMini.xml"));
}

TEST_P(TicketPrint, TemplatesReadTheNoteIntoAPdf) {
    insertNote(1002, 1234.5, true, 5);
    struct Case {
        const char* plantilla;
        int nota;
        QStringList expected;
    };
    const QString letra = QStringLiteral("DOSCIENTOS SESENTA Y NUEVE PESOS 58/100 M.N.");
    const QStringList nota1001 = {"1001",   "Refresco 600ml", "Galletas Marías",  "$232.00",
                                  "$37.58", "$269.58",        "Abarrotes Lupita", letra};
    const QStringList nota1002 = {"1002", "María Cliente", "$1,234.50",
                                  "MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N."};
    for (const Case& c : {Case{"NotaMini", 1001, nota1001}, Case{"NotaLaser", 1001, nota1001},
                          Case{"NotaCreditoMini", 1002, nota1002}, Case{"NotaCreditoLaser", 1002, nota1002}}) {
        SCOPED_TRACE(c.plantilla);
        // The total passed is 0, and the stored total of the note is printed, unlike the reprint
        // with 300.5. The template is picked by name below, so Venta serves for the credit note
        // too.
        const report::ReportData data = noteReportData(context(), {c.nota, core::TicketDocument::Venta, {}, 0, {}, 0});
        const QString pdf = path(QStringLiteral("%1.pdf").arg(c.plantilla));
        report::writePdf(devices::layoutTemplate(context().locator(), c.plantilla, data), pdf);
        const QString text = pdfText(pdf);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

TEST(TicketTemplates, EveryShippedTemplateReadsAndEveryDocumentHasItsPair) {
    // The first folder does not exist, so only the shipped templates can be found.
    const report::TemplateLocator locator(QStringLiteral("/nonexistent"), report::shippedTemplatesFolder());
    // Goes by the folder's content, so a new template is covered without a change here. The
    // documents below are listed by hand, and a new one has to be added.
    for (const QString& file : QDir(report::shippedTemplatesFolder()).entryList({QStringLiteral("*.xml")})) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_NO_THROW(locator.load(file));
    }
    for (core::TicketDocument document :
         {core::TicketDocument::Venta, core::TicketDocument::VentaCredito, core::TicketDocument::Retiro,
          core::TicketDocument::Apartado, core::TicketDocument::Remision, core::TicketDocument::Traspaso}) {
        EXPECT_FALSE(locator.shippedPath(core::templatesOf(document).mini).isEmpty());
        EXPECT_FALSE(locator.shippedPath(core::templatesOf(document).laser).isEmpty());
    }
}

}  // namespace

MORVA_ON_BOTH_ENGINES(TicketPrint);

}  // namespace morva::sales::test
