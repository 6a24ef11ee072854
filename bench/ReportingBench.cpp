// Lays out a 2,000-row product listing on Letter paper (40 pages of 50 rows)
// and writes it as a PDF. Reports pages and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>

#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/TemplateReader.h"

namespace {

using namespace morva::report;

// Between the margins, the page header, the column header and the footer
// there is room for 50 rows of 4.7 mm.
const char* kTemplate = R"(<report name="Catalogo" size="8">
  <page size="Letter" margins="10"/>
  <pageHeader height="10">
    <text x="0" y="0" width="195.9" height="8" size="12" bold="true" align="center">Catálogo de productos de [Sucursal]</text>
  </pageHeader>
  <data dataset="Productos">
    <columnHeader height="6">
      <text x="0" y="0" width="25" height="6" bold="true">Código</text>
      <text x="25" y="0" width="90" height="6" bold="true">Producto</text>
      <text x="115" y="0" width="35" height="6" bold="true">Familia</text>
      <text x="150" y="0" width="15" height="6" bold="true" align="right">Cant.</text>
      <text x="165" y="0" width="30.9" height="6" bold="true" align="right">Importe</text>
      <line x="0" y="6" x2="195.9" y2="6"/>
    </columnHeader>
    <row height="4.7">
      <text x="0" y="0" width="25" height="4.7">[Productos."codigo"]</text>
      <text x="25" y="0" width="90" height="4.7">[Productos."nombre"]</text>
      <text x="115" y="0" width="35" height="4.7">[Productos."familia"]</text>
      <text x="150" y="0" width="15" height="4.7" align="right">[Productos."cantidad"]</text>
      <text x="165" y="0" width="30.9" height="4.7" align="right" format="money">[Productos."importe"]</text>
    </row>
  </data>
  <pageFooter height="6">
    <text x="0" y="0" width="100" height="6" format="money">Suma de la página: [SUM(Productos."importe")]</text>
    <text x="100" y="0" width="95.9" height="6" align="right">Página [Page] de [TotalPages]</text>
  </pageFooter>
</report>)";

// Row 2000, for example, has the code 7500000002000 (750 and the number padded to ten digits),
// Familia 11, quantity 3 and amount 2,500.
ReportData catalogue() {
    ReportData data;
    // These names are the ones the template's fields ask for, and each addRow below gives its
    // values in this order.
    DataSet rows({QStringLiteral("codigo"), QStringLiteral("nombre"), QStringLiteral("familia"),
                  QStringLiteral("cantidad"), QStringLiteral("importe")});
    for (int i = 1; i <= 2000; ++i)
        rows.addRow({QStringLiteral("750%1").arg(i, 10, 10, QLatin1Char('0')),
                     QStringLiteral("Producto de prueba número %1 con descripción").arg(i),
                     QStringLiteral("Familia %1").arg(i % 17), i % 9 + 1, i * 1.25});
    // The name must match the template's dataset attribute. The rows are moved in, so the local
    // set must not be used afterwards.
    data.setDataSet(QStringLiteral("Productos"), std::move(rows));
    data.setVariable(QStringLiteral("Sucursal"), QStringLiteral("Centro"));
    return data;
}

// The peak belongs to the whole process and never goes down, so a benchmark that runs later also
// shows the memory of those before it.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_LayoutReport(benchmark::State& state) {
    // The template is read and the data built before the loop, so only the layout is timed.
    const Template report = readTemplate(QString::fromUtf8(kTemplate), QStringLiteral("Catalogo.xml"));
    const ReportData data = catalogue();
    std::size_t pages = 0;
    for (auto _ : state) {
        // The document lives for one pass, so freeing its pages is timed too.
        const Document document = layoutReport(report, data);
        pages = document.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LayoutReport)->Unit(benchmark::kMillisecond);

void BM_LayoutAndWritePdf(benchmark::State& state) {
    const Template report = readTemplate(QString::fromUtf8(kTemplate), QStringLiteral("Catalogo.xml"));
    const ReportData data = catalogue();
    QTemporaryDir dir;
    // Each pass writes to this same path, and the size is read from it after the loop, while the
    // temporary folder still exists.
    const QString path = dir.filePath(QStringLiteral("catalogo.pdf"));
    std::size_t pages = 0;
    for (auto _ : state) {
        const Document document = layoutReport(report, data);
        writePdf(document, path);
        pages = document.pages.size();
    }
    // Letter is 279.4 mm high; less margins of 20, header 10, column header 6 and footer 6, 237.4
    // mm remain. That holds 50 rows of 4.7 mm (235 mm), and 2,000 rows make 40 pages. Another
    // count means that the layout changed and the times no longer compare, so the run is reported
    // as an error.
    if (pages != 40) state.SkipWithError("the report should have 40 pages");
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["pdf_KB"] = QFileInfo(path).size() / 1024.0;
    state.counters["peak_MB"] = peakMegabytes();
}
// No iteration count is set, so the library chooses how many passes it needs for a steady time.
BENCHMARK(BM_LayoutAndWritePdf)->Unit(benchmark::kMillisecond);

}  // namespace
