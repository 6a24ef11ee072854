/*
 * Lays out templates with known data, writes the result as a PDF and reads it back with
 * command-line tools, so the assertions judge the finished file and not the document in memory.
 * Text comes back through pdftotext, page count and size through pdfinfo, and barcodes through
 * pdftoppm followed by zbarimg. A test that writes a file keeps it in its own temporary directory,
 * which disappears with the test. The tools must be installed: without one, runTool returns an
 * empty string and the text comparison fails.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/PrinterOutput.h"
#include "reporting/ReportError.h"
#include "reporting/tests/ReportTestSupport.h"

namespace morva::report {
namespace {

using test::pdfText;
using test::runTool;

// Collapses the runs of blanks pdftotext uses for layout.
QString simplified(const QString& text) {
    QStringList lines;
    // Split before simplifying, because QString::simplified also turns line breaks into blanks and
    // would let an expected text match across two lines.
    for (const QString& line : text.split(QLatin1Char('\n'))) lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

TEST(PdfTest, GroupedReportReadsBackWithRowsSumsAndVariable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ventas.pdf"));
    writePdf(layoutReport(test::testTemplate(QStringLiteral("VentasPorFamilia.xml")), test::salesData()), path);
    const QString text = simplified(pdfText(path));
    // The sums follow from salesData: 25.50 + 32.00 = 57.50 for the first family, 26.50 + 89.90 +
    // 12.00 = 128.40 for the second, and 185.90 together.
    for (const char* expected :
         {"Ventas de Centro", "Familia: Abarrotes", "Arroz 1 kg $25.50", "Frijol $32.00",
          "Suma Abarrotes (2 productos) $57.50", "Familia: Lácteos", "Queso $89.90",
          "Suma Lácteos (3 productos) $128.40", "Tarjeta $85.90", "Total general: $185.90", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(PdfTest, PrintingToAFileWritesEveryPageAtItsSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impreso.pdf"));
    ReportData data;
    DataSet rows({QStringLiteral("codigo"), QStringLiteral("nombre")});
    // Sixty rows are more than one page of this template holds, so the listing has to break once.
    for (int i = 1; i <= 60; ++i) rows.addRow({i, QStringLiteral("Producto %1").arg(i)});
    data.setDataSet(QStringLiteral("Productos"), std::move(rows));
    PrintOptions options;
    options.outputFile = path;
    ASSERT_TRUE(printDocument(layoutReport(test::testTemplate(QStringLiteral("Listado.xml")), data), options));
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // Letter paper is 8.5 x 11 inches, which at 72 points per inch gives 612 x 792.
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();
    // Row 60 is the last one added, so finding it shows that the listing goes on after the page
    // break.
    EXPECT_TRUE(simplified(pdfText(path)).contains(QStringLiteral("60 Producto 60")));
}

TEST(PdfTest, BarcodesAndQrDecodeToTheirTexts) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("codigos.pdf"));
    const QString url = QStringLiteral(
        "https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?"
        "re=AAA010101AAA&rr=XAXX010101000&tt=1160&id=5FB2822E-396D-4725-8521-CDC4BDD20CCF");
    ReportData data;
    // Set as text, since a number would lose its leading zeros before reaching the barcode.
    data.setVariable(QStringLiteral("Folio"), QStringLiteral("000000123"));
    data.setVariable(QStringLiteral("Url"), url);
    writePdf(layoutReport(test::testTemplate(QStringLiteral("Codigos.xml")), data), pdf);
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly
    // pagina.png, the file zbarimg opens next.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("pagina"))});
    QStringList decoded = runTool(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--quiet"), dir.filePath(QStringLiteral("pagina.png"))})
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order in which zbarimg finds the symbols is not part of the check, so both lists are in
    // sorted order. A new code must be added to the expected list at its sorted place.
    decoded.sort();
    const QStringList expected = {QStringLiteral("CODE-128:000000123"), QStringLiteral("CODE-39:ABC-123"),
                                  QStringLiteral("EAN-13:7501234567893"), QStringLiteral("QR-Code:") + url};
    EXPECT_EQ(decoded, expected);
}

TEST(PdfTest, UnwritablePathIsReported) {
    EXPECT_THROW(writePdf(Document{}, QStringLiteral("/no/existe/reporte.pdf")), ReportError);
}

}  // namespace
}  // namespace morva::report
