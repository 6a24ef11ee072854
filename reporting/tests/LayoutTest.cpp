/*
 * Lays out small reports and checks page counts, positions and texts without drawing anything.
 * Many checks compare the strings of describe(), which give an item's kind, its geometry in
 * millimetres to one decimal and its text; others read the items themselves where exact sizes
 * matter. Positions count from the corner of the page, margins included, and follow from the band
 * heights in the template. Templates come from test files or from XML in the test, so changing a
 * height in either moves the numbers expected here.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "reporting/Layout.h"
#include "reporting/ReportError.h"
#include "reporting/tests/ReportTestSupport.h"

namespace morva::report {
namespace {

using test::salesData;
using test::testTemplate;

TEST(LayoutTest, GroupedTwoDatasetReportGivesTheExpectedItems) {
    const Document document = layoutReport(testTemplate(QStringLiteral("VentasPorFamilia.xml")), salesData());
    ASSERT_EQ(document.pages.size(), 1u);
    // Text items give left, top, width and height, a line its two end points. Each band starts
    // where the last one ended: the Abarrotes header at 26, its 5 mm rows at 32 and 37, its footer
    // at 42, and the next group at 48. The subtotals 57.50 and 128.40 add up to 185.90, as do the
    // payments of 100.00 and 85.90. The page footer keeps to the bottom: 263.4 + 6 leaves 10 mm of
    // a 279.4 mm Letter page.
    const QStringList expected = {
        QStringLiteral("text 10.0 10.0 195.9 8.0 \"Ventas de Centro\""),
        QStringLiteral("text 10.0 20.0 100.0 6.0 \"Producto\""),
        QStringLiteral("text 110.0 20.0 40.0 6.0 \"Total\""),
        QStringLiteral("line 10.0 26.0 150.0 26.0"),
        QStringLiteral("text 10.0 26.0 140.0 6.0 \"Familia: Abarrotes\""),
        QStringLiteral("text 15.0 32.0 95.0 5.0 \"Arroz 1 kg\""),
        QStringLiteral("text 110.0 32.0 40.0 5.0 \"$25.50\""),
        QStringLiteral("text 15.0 37.0 95.0 5.0 \"Frijol\""),
        QStringLiteral("text 110.0 37.0 40.0 5.0 \"$32.00\""),
        QStringLiteral("text 10.0 42.0 100.0 6.0 \"Suma Abarrotes (2 productos)\""),
        QStringLiteral("text 110.0 42.0 40.0 6.0 \"$57.50\""),
        QStringLiteral("text 10.0 48.0 140.0 6.0 \"Familia: Lácteos\""),
        QStringLiteral("text 15.0 54.0 95.0 5.0 \"Leche\""),
        QStringLiteral("text 110.0 54.0 40.0 5.0 \"$26.50\""),
        QStringLiteral("text 15.0 59.0 95.0 5.0 \"Queso\""),
        QStringLiteral("text 110.0 59.0 40.0 5.0 \"$89.90\""),
        QStringLiteral("text 15.0 64.0 95.0 5.0 \"Yogur\""),
        QStringLiteral("text 110.0 64.0 40.0 5.0 \"$12.00\""),
        QStringLiteral("text 10.0 69.0 100.0 6.0 \"Suma Lácteos (3 productos)\""),
        QStringLiteral("text 110.0 69.0 40.0 6.0 \"$128.40\""),
        QStringLiteral("text 10.0 75.0 100.0 6.0 \"Forma de pago\""),
        QStringLiteral("text 15.0 81.0 95.0 5.0 \"Efectivo\""),
        QStringLiteral("text 110.0 81.0 40.0 5.0 \"$100.00\""),
        QStringLiteral("text 15.0 86.0 95.0 5.0 \"Tarjeta\""),
        QStringLiteral("text 110.0 86.0 40.0 5.0 \"$85.90\""),
        QStringLiteral("text 10.0 91.0 140.0 8.0 \"Total general: $185.90\""),
        QStringLiteral("text 10.0 263.4 195.9 6.0 \"Página 1 de 1\""),
    };
    EXPECT_EQ(describe(document.pages[0]), expected);
}

// Codes run from 1 to `count` without gaps, so a test can tell a lost, repeated or misplaced row
// by its number.
ReportData products(int count) {
    DataSet rows({QStringLiteral("codigo"), QStringLiteral("nombre")});
    for (int i = 1; i <= count; ++i) rows.addRow({i, QStringLiteral("Producto %1").arg(i)});
    ReportData data;
    data.setDataSet(QStringLiteral("Productos"), std::move(rows));
    return data;
}

TEST(LayoutTest, LongListBreaksIntoLetterPagesWithTheColumnHeaderOnEach) {
    const Document document = layoutReport(testTemplate(QStringLiteral("Listado.xml")), products(200));
    // 247.4 mm between the top margin and the page footer: a 6 mm header and 48 rows of 5 mm.
    ASSERT_EQ(document.pages.size(), 5u);
    // Carried over from page to page: four pages of 48 rows hold 192 of the 200 codes, and the
    // fifth holds the last 8.
    int expectedCode = 1;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const QStringList items = describe(document.pages[p]);
        EXPECT_EQ(items.first(), QStringLiteral("text 10.0 10.0 30.0 6.0 \"Código\"")) << p;
        EXPECT_EQ(items.filter(QStringLiteral("\"Código\"")).size(), 1) << p;
        // The first page must already name the total of 5, which is known only once all the rows
        // are placed.
        EXPECT_EQ(items.last(), QStringLiteral("text 10.0 263.4 195.9 6.0 \"Página %1 de 5\"").arg(p + 1));
        for (const Item& item : document.pages[p].items) {
            const auto& text = std::get<TextItem>(item);
            // Keeps only the codes: the names stand at another x, while the column header at y =
            // 10 and the page footer at 263.4 share the left edge with the codes.
            if (text.rect.x() != 10.0 || text.rect.y() <= 10.0 || text.rect.y() >= 263.4) continue;
            EXPECT_EQ(text.text, QString::number(expectedCode++));
            // A row may touch the page footer but not run into it; the tolerance is for rounding
            // in the added heights.
            EXPECT_LE(text.rect.bottom(), 263.4 + 1e-9);
        }
    }
    // One past the last code, so every row was seen once and in order.
    EXPECT_EQ(expectedCode, 201);
}

TEST(LayoutTest, RowLimitAndVisibilityByExpression) {
    Template report = testTemplate(QStringLiteral("Listado.xml"));
    report.blocks[0].limit = 3;
    // The limit admits codes 1 to 3 and the condition then hides 2, so a hidden row still counts
    // towards the limit and two remain. It takes no space either: code 3 stands at 21, directly
    // below code 1 at 16.
    report.blocks[0].row.visible = parseExpression(QStringLiteral("Productos.\"codigo\" <> 2"));
    const QStringList items = describe(layoutReport(report, products(10)).pages[0]);
    EXPECT_EQ(items.filter(QStringLiteral("\"Producto ")).size(), 2);
    EXPECT_TRUE(items.contains(QStringLiteral("text 10.0 16.0 30.0 5.0 \"1\"")));
    EXPECT_TRUE(items.contains(QStringLiteral("text 10.0 21.0 30.0 5.0 \"3\"")));
}

// Each row costs 10.00, so the total is ten times `lines`. Row 2 has a name too long for one line,
// which makes its row grow.
ReportData ticketData(int lines, double monedero) {
    ReportData data;
    data.setDataSet(QStringLiteral("Empresa"),
                    DataSet({QStringLiteral("NombreEmpresa")}, {{QStringLiteral("Abarrotes La Peña")}}));
    DataSet rows(
        {QStringLiteral("Cantidad"), QStringLiteral("Nombre"), QStringLiteral("Subtotal"), QStringLiteral("Barcode")});
    for (int i = 1; i <= lines; ++i) {
        const QString name = i == 2 ? QStringLiteral(
                                          "Detergente en polvo para ropa blanca y de color, bolsa de 5 kilogramos")
                                    : QStringLiteral("Artículo %1").arg(i);
        rows.addRow({1, name, 10.0, QStringLiteral("R123")});
    }
    data.setDataSet(QStringLiteral("Fdata"), std::move(rows));
    data.setVariable(QStringLiteral("Nota"), 123);
    data.setVariable(QStringLiteral("Monedero"), monedero);
    return data;
}

TEST(LayoutTest, NarrowTicketGrowsWithItsRowsOnOnePage) {
    const Template ticket = testTemplate(QStringLiteral("TicketMini.xml"));
    // Both tickets contain the long second row, so its extra height cancels out when the page
    // heights are compared. The difference of 117 * 4 = 468 mm also means that showing the
    // e-wallet line must not lengthen the ticket.
    const Document small = layoutReport(ticket, ticketData(3, 0));
    const Document large = layoutReport(ticket, ticketData(120, 12.5));
    ASSERT_EQ(small.pages.size(), 1u);
    ASSERT_EQ(large.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(large.pages[0].width, 80);
    // 117 more rows of 4 mm, and the summary's e-wallet line is shown only with a balance.
    EXPECT_NEAR(large.pages[0].height - small.pages[0].height, 117 * 4, 1e-6);
    // 279.4 mm is the height of a Letter sheet, which does not bound a ticket: 120 rows of at
    // least 4 mm already need 480 mm.
    EXPECT_GT(large.pages[0].height, 279.4);
    const QStringList items = describe(large.pages[0]);
    EXPECT_TRUE(items.contains(QStringLiteral("text 3.0 3.0 74.0 6.0 \"Abarrotes La Peña\"")));
    EXPECT_EQ(items.filter(QStringLiteral("Monedero: $12.50")).size(), 1);
    EXPECT_EQ(describe(small.pages[0]).filter(QStringLiteral("Monedero")).size(), 0);
    EXPECT_TRUE(items.filter(QStringLiteral("Total: $1,200.00")).size() == 1);
    // The long name wraps onto a second line and pushes the next row down.
    const auto& grown = std::get<TextItem>(large.pages[0].items[6]);
    // Makes sure that index 6 is still the long name. This index and the 8 used below depend on
    // the order of items in TicketMini.xml, so adding an item ahead of them there shifts both.
    EXPECT_TRUE(grown.text.startsWith(QStringLiteral("Detergente")));
    EXPECT_GT(grown.rect.height(), 4.0);
    const auto& after = std::get<TextItem>(large.pages[0].items[8]);
    EXPECT_NEAR(after.rect.y(), grown.rect.bottom(), 1e-6);
    // The barcode closes the ticket, just above the bottom margin.
    const auto& code = std::get<BarcodeItem>(large.pages[0].items.back());
    EXPECT_EQ(code.data, QStringLiteral("R123"));
    // The 3 mm is the ticket's margin, the same that puts the first text at 3.0, 3.0.
    EXPECT_NEAR(code.rect.bottom() + 3, large.pages[0].height, 1e-6);
}

TEST(LayoutTest, DataTheTemplateNamesButTheScreenLacksIsReported) {
    // Complete sales data, except that Pagos is replaced by a set without its "importe" column.
    ReportData data = salesData();
    data.setDataSet(QStringLiteral("Pagos"), DataSet({QStringLiteral("Forma")}, {{QStringLiteral("Efectivo")}}));
    ReportData onlyVariable;
    onlyVariable.setVariable(QStringLiteral("sucursal"), QStringLiteral("Centro"));
    const Template report = testTemplate(QStringLiteral("VentasPorFamilia.xml"));
    // Each input gets the layout one step further. With no data the variable is missed first; with
    // the variable set, under a lower-case name that still matches, it is the Ventas data set;
    // with both present, it is the column of Pagos.
    const std::pair<ReportData, QString> cases[] = {
        {ReportData(), QStringLiteral("La variable \"Sucursal\" no existe.")},
        {onlyVariable, QStringLiteral("El conjunto de datos \"Ventas\" no existe.")},
        {data, QStringLiteral("El campo \"importe\" no existe en el conjunto de datos \"Pagos\".")},
    };
    for (const auto& [input, message] : cases) {
        try {
            layoutReport(report, input);
            ADD_FAILURE() << message.toStdString();
        } catch (const ReportError& error) {
            EXPECT_EQ(error.message().toStdString(), message.toStdString());
        }
    }
    ReportData noVariable = salesData();
    // The name is set and only its value is null, unlike the first case above, where the variable
    // was never set.
    noVariable.setVariable(QStringLiteral("Sucursal"), {});
    EXPECT_NO_THROW(layoutReport(report, noVariable));  // a null variable is empty text, not a fault
}

}  // namespace
}  // namespace morva::report

namespace morva::report {
namespace {

TEST(LayoutTest, PageFooterSumsItsPageAndPicturesKeepTheirProportions) {
    QTemporaryDir company;
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The layout skips a picture it cannot find, so a failed save would otherwise show up only
    // later as a missing item.
    ASSERT_TRUE(logo.save(company.filePath(QStringLiteral("logo.png"))));
    QImage chart(200, 100, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    const Template report = readTemplate(QStringLiteral(R"(<report>
  <page size="Letter" margins="10"/>
  <title height="40">
    <picture x="0" y="0" width="30" height="30" file="logo.png"/>
    <picture x="40" y="0" width="30" height="30" file="no-existe.png"/>
    <chart x="80" y="0" width="40" height="40">[Grafica]</chart>
  </title>
  <data dataset="Productos"><row height="100"><text x="0" y="0" width="30" height="5">[Productos."codigo"]</text></row></data>
  <pageFooter height="6"><text x="0" y="0" width="50" height="6">[SUM(Productos."codigo")] en [COUNT('Productos')] filas</text></pageFooter>
</report>)"),
                                         QStringLiteral("Imagenes.xml"));
    ReportData data;
    DataSet rows({QStringLiteral("codigo")});
    for (int i = 1; i <= 5; ++i) rows.addRow({i});
    data.setDataSet(QStringLiteral("Productos"), std::move(rows));
    data.setVariable(QStringLiteral("Grafica"), chart);
    // The third argument is the folder in which the template's "logo.png" is found.
    const Document document = layoutReport(report, data, company.path());
    // 229.4 mm under the title: two rows of 100 mm on the first page, and then on each page.
    ASSERT_EQ(document.pages.size(), 3u);
    const QStringList first = describe(document.pages[0]);
    // Both images are twice as wide as high: the logo fills the width of its 30 x 30 box and
    // becomes 30 x 15, and the chart becomes 40 x 20 in its 40 x 40 box. The file that does not
    // exist leaves no item, so the chart comes second.
    EXPECT_EQ(first.mid(0, 2),
              (QStringList{QStringLiteral("image 10.0 10.0 30.0 15.0"), QStringLiteral("image 90.0 10.0 40.0 20.0")}));
    // The pages hold codes 1 and 2, then 3 and 4, then 5. The footer's SUM and COUNT cover the
    // rows of their own page, hence 3, 7 and 5 and not a running total.
    EXPECT_EQ(first.last(), QStringLiteral("text 10.0 263.4 50.0 6.0 \"3 en 2 filas\""));
    EXPECT_EQ(describe(document.pages[1]).last(), QStringLiteral("text 10.0 263.4 50.0 6.0 \"7 en 2 filas\""));
    EXPECT_EQ(describe(document.pages[2]).last(), QStringLiteral("text 10.0 263.4 50.0 6.0 \"5 en 1 filas\""));
}

}  // namespace
}  // namespace morva::report

namespace morva::report {
namespace {

TEST(LayoutTest, GroupHeaderNeverEndsAPage) {
    const Template report = readTemplate(QStringLiteral(R"(<report>
  <page size="Letter" margins="10"/>
  <data dataset="Productos">
    <group field="familia"><header height="6"><text x="0" y="0" width="50" height="6">Familia [Productos."familia"]</text></header></group>
    <row height="5"><text x="0" y="0" width="50" height="5">[Productos."codigo"]</text></row>
  </data>
</report>)"),
                                         QStringLiteral("Grupos.xml"));
    ReportData data;
    DataSet rows({QStringLiteral("familia"), QStringLiteral("codigo")});
    // Integer division puts three codes in each family: 0 to 2 in family 0, 3 to 5 in family 1.
    for (int i = 0; i < 300; ++i)
        rows.addRow({i / 3, i});  // groups of 21 mm: the 13th header lands 6 mm above the bottom
    data.setDataSet(QStringLiteral("Productos"), std::move(rows));
    // Twelve groups take 252 of the 259.4 mm between the margins. The next header, 6 mm high,
    // would still fit, but not the 5 mm row after it, so the header has to move to the next page
    // with its row.
    const Document document = layoutReport(report, data);
    // Without page breaks the check below would pass and prove nothing.
    ASSERT_GT(document.pages.size(), 2u);
    int headersAtPageEnd = 0;
    for (const Page& page : document.pages) {
        // The template has no page footer, so the last item of a page is its last row or a
        // stranded header.
        const auto& last = std::get<TextItem>(page.items.back());
        // The bool adds 0 or 1, which makes this a count of the pages that end in a header.
        headersAtPageEnd += last.text.startsWith(QStringLiteral("Familia"));
    }
    EXPECT_EQ(headersAtPageEnd, 0);
}

}  // namespace
}  // namespace morva::report

namespace morva::report {
namespace {

TEST(LayoutTest, RowsInColumnsGoAcrossThenDownAndBreakPages) {
    const Template report = readTemplate(QStringLiteral(R"(<report>
  <page size="Letter" margins="10"/>
  <data dataset="Productos" columns="3">
    <row height="50"><text x="2" y="0" width="60" height="5">[Productos."codigo"]</text></row>
  </data>
  <summary height="5"><text x="0" y="0" width="50" height="5">Fin</text></summary>
</report>)"),
                                         QStringLiteral("Columnas.xml"));
    ReportData data;
    DataSet rows({QStringLiteral("codigo")});
    // Seventeen rows make five full lines of three and leave two over, so the last line is still
    // open when the summary comes.
    for (int i = 1; i <= 17; ++i) rows.addRow({i});
    data.setDataSet(QStringLiteral("Productos"), std::move(rows));
    const Document document = layoutReport(report, data);
    // 259.4 mm of page: five lines of 50 mm, 15 labels; the 16th starts page 2.
    ASSERT_EQ(document.pages.size(), 2u);
    const QStringList first = describe(document.pages[0]);
    // Stops the test here on a wrong count, before the fixed indexes below could run past the end
    // of the list.
    ASSERT_EQ(first.size(), 15);
    EXPECT_EQ(first[0], QStringLiteral("text 12.0 10.0 60.0 5.0 \"1\""));
    EXPECT_EQ(first[1], QStringLiteral("text 77.3 10.0 60.0 5.0 \"2\""));
    EXPECT_EQ(first[2], QStringLiteral("text 142.6 10.0 60.0 5.0 \"3\""));
    EXPECT_EQ(first[3], QStringLiteral("text 12.0 60.0 60.0 5.0 \"4\""));
    EXPECT_EQ(first[14], QStringLiteral("text 142.6 210.0 60.0 5.0 \"15\""));
    const QStringList second = {
        QStringLiteral("text 12.0 10.0 60.0 5.0 \"16\""), QStringLiteral("text 77.3 10.0 60.0 5.0 \"17\""),
        QStringLiteral("text 10.0 60.0 50.0 5.0 \"Fin\""),  // below the open line
    };
    // The summary starts at 60, under the full 50 mm of the line with 16 and 17, although the
    // third column there is empty.
    EXPECT_EQ(describe(document.pages[1]), second);
}

}  // namespace
}  // namespace morva::report
